#include "runtime/runtime.h"

#include <cctype>
#include <charconv>
#include <exception>
#include <utility>

namespace qv::rt {

namespace {

// Code strings come from layouts and the game itself, so distinct texts are few and short; the
// caps only bound memory should something build texts on the fly (those are then parsed at
// each run): at most kMaxCachedPrograms texts of at most kMaxCachedText bytes each.
constexpr std::size_t kMaxCachedPrograms = 4096;
constexpr std::size_t kMaxCachedText = 1024;

// Runs `body`, turning anything it throws into a reported error and an empty answer. `what`
// names the body in the report.
template <typename F>
auto guarded(Runtime& rt, std::string_view what, F&& body) -> decltype(body()) {
  try {
    return body();
  } catch (...) {
    rt.reportThrown(what);
  }
  return {};
}

bool isIdentStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isKeyword(std::string_view s) {
  return s == "true" || s == "false" || s == "nil";
}

class CodeParser {
 public:
  CodeParser(std::string_view text, const Table& globals) : s_(text), globals_(globals) {}

  bool program(CodeProgram& out, std::string& error) {
    out.calls.clear();
    for (;;) {
      skipSpace();
      if (atEnd()) break;
      if (peek() == ';') {
        ++pos_;
        continue;
      }
      CodeCall call;
      if (!parseCall(call)) break;
      out.calls.push_back(std::move(call));
      skipSpace();
      if (atEnd()) break;
      if (peek() != ';') {
        fail("expected ';'");
        break;
      }
      ++pos_;
    }
    if (error_.empty()) return true;
    error = std::move(error_);
    out.calls.clear();
    return false;
  }

 private:
  bool atEnd() const { return pos_ >= s_.size(); }
  char peek() const { return atEnd() ? '\0' : s_[pos_]; }
  void skipSpace() {
    while (!atEnd() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  bool fail(const std::string& what) { return failAt(what, pos_); }
  bool failAt(const std::string& what, std::size_t at) {
    error_ = what + " at " + std::to_string(at + 1);
    return false;
  }

  std::string_view ident() {
    std::size_t start = pos_;
    if (!isIdentStart(peek())) return {};
    while (!atEnd() && isIdentChar(s_[pos_])) ++pos_;
    return s_.substr(start, pos_ - start);
  }

  bool callName(std::string& out) {
    std::size_t at = pos_;
    std::string_view name = ident();
    if (name.empty()) return fail("expected a call");
    if (isKeyword(name)) return failAt("unexpected '" + std::string(name) + "'", at);
    out = name;
    return true;
  }

  bool parseCall(CodeCall& call) {
    if (!callName(call.name)) return false;
    if (peek() == '.') {
      ++pos_;
      call.module = std::move(call.name);
      if (!callName(call.name)) return false;
      if (peek() == '.') {
        ++pos_;
        call.table = std::move(call.name);
        if (!callName(call.name)) return false;
      }
    }
    skipSpace();
    if (peek() != '(') return fail("expected '('");
    ++pos_;
    skipSpace();
    if (peek() == ')') {
      ++pos_;
      return true;
    }
    for (;;) {
      Value v;
      if (!argument(v)) return false;
      call.args.push_back(std::move(v));
      skipSpace();
      char c = peek();
      ++pos_;
      if (c == ')') return true;
      if (c != ',') return failAt("expected ',' or ')'", pos_ - 1);
      skipSpace();
    }
  }

  bool argument(Value& out) {
    char c = peek();
    if (c == '\'' || c == '"') return stringLiteral(out);
    if (isDigit(c) || c == '.' || c == '+' || c == '-') return number(out);
    std::size_t at = pos_;
    std::string_view name = ident();
    if (name.empty()) return fail(atEnd() ? "unexpected end" : "unexpected character");
    if (name == "true" || name == "false") {
      out = Value(name == "true");
      return true;
    }
    if (name == "nil") {
      out = Value();
      return true;
    }
    // Only registered constants: a table or a function here would reach into the game state.
    Value v = globals_.get(Value(name));
    if (v.isNil()) return failAt("undefined constant '" + std::string(name) + "'", at);
    if (v.isTable() || v.isFunction())
      return failAt("'" + std::string(name) + "' is not a constant", at);
    out = std::move(v);
    return true;
  }

  bool stringLiteral(Value& out) {
    std::size_t at = pos_;
    char quote = s_[pos_++];
    std::string text;
    while (!atEnd()) {
      char c = s_[pos_++];
      if (c == quote) {
        out = Value(std::move(text));
        return true;
      }
      if (c != '\\') {
        text += c;
        continue;
      }
      if (atEnd()) break;
      switch (char e = s_[pos_++]) {
        case '\\':
        case '\'':
        case '"':
          text += e;
          break;
        case 'n':
          text += '\n';
          break;
        case 't':
          text += '\t';
          break;
        default:
          return failAt("unknown escape", pos_ - 2);
      }
    }
    return failAt("unterminated string", at);
  }

  bool number(Value& out) {
    std::size_t at = pos_;
    bool negative = peek() == '-';
    if (peek() == '+' || peek() == '-') ++pos_;
    std::size_t start = pos_, digits = 0;
    auto skipDigits = [&] {
      while (isDigit(peek())) ++pos_, ++digits;
    };
    skipDigits();
    if (peek() == '.') ++pos_, skipDigits();
    if (digits == 0) return failAt("malformed number", at);
    if (peek() == 'e' || peek() == 'E') {
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      digits = 0;
      skipDigits();
      if (digits == 0) return failAt("malformed number", at);
    }
    double d = 0;
    auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + pos_, d);
    if (ec == std::errc::result_out_of_range) return failAt("number out of range", at);
    if (ec != std::errc() || end != s_.data() + pos_) return failAt("malformed number", at);
    out = Value(negative ? -d : d);
    return true;
  }

  std::string_view s_;
  const Table& globals_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

bool parseCode(std::string_view code, const Table& globals, CodeProgram& out, std::string& error) {
  return CodeParser(code, globals).program(out, error);
}

Runtime::Runtime() : globals_(newTable()), random_(std::make_shared<Random>()) {}

void Runtime::registerModule(const std::string& assetPath, const std::string& name,
                             Factory factory) {
  registry_[assetPath] =
      std::make_shared<const Entry>(Entry{name, std::move(factory), Value::interned(name)});
}

bool Runtime::hasModuleFor(const std::string& assetPath) const {
  return registry_.count(assetPath) != 0;
}

std::string Runtime::moduleNameFor(const std::string& assetPath) const {
  auto it = registry_.find(assetPath);
  return it == registry_.end() ? std::string() : it->second->name;
}

Runtime::Factory Runtime::factoryFor(const std::string& assetPath) const {
  auto it = registry_.find(assetPath);
  return it == registry_.end() ? Factory() : it->second->factory;
}

bool Runtime::load(const std::string& assetPath) {
  auto it = registry_.find(assetPath);
  if (it == registry_.end() || !it->second->factory) {
    log("module not found: " + assetPath);
    return false;
  }
  // A hold of its own: the factory may register modules itself, even re-register this path.
  const std::shared_ptr<const Entry> entry = it->second;
  TablePtr table = guarded(*this, entry->name, [&] { return entry->factory(*this); });
  if (!table) {
    log("module failed to load: " + assetPath);
    return false;
  }
  globals_->set(entry->key, Value(std::move(table)));
  return true;
}

namespace {
// A borrowed look at module.fn, or nullptr: valid until the module's table or the globals
// change, so callers copy it before they call it.
const Value* memberRef(const Table& globals, std::string_view module, std::string_view fn) {
  const Value* m = globals.findText(module);
  const Table* t = m ? m->tableRef() : nullptr;
  return t ? t->findText(fn) : nullptr;
}
Value member(const Runtime& rt, std::string_view module, std::string_view fn) {
  const Value* v = memberRef(*rt.globalsPtr(), module, fn);
  return v ? *v : Value();
}
}  // namespace

bool Runtime::has(std::string_view module, std::string_view fn) const {
  const Value* v = memberRef(*globals_, module, fn);
  return v && v->isFunction();
}

Value Runtime::call(std::string_view module, std::string_view fn, const Args& args) {
  Value f = member(*this, module, fn);
  return callHeld(f, args);
}

Value Runtime::require(std::string_view module, std::string_view fn, const Args& args) {
  Value f = member(*this, module, fn);
  if (!f.isFunction()) {
    log("required function missing: " + std::string(module) + "." + std::string(fn));
    return {};
  }
  return callHeld(f, args);
}

Value Runtime::runHandler(const Value& handler, const Args& args) {
  if (handler.isFunction()) {
    Value f = handler;  // the call may drop the caller's last hold on it
    return callHeld(f, args);
  }
  if (handler.isString()) return runCode(handler.str());
  if (!handler.isNil())
    log("handler is neither a function nor a code string: " + handler.toString());
  return {};
}

Value Runtime::refuseTooDeep(std::string_view what) {
  if (!refusedDeep_) {
    refusedDeep_ = true;
    log("call refused: calls nest deeper than " + std::to_string(kMaxDepth) + " at " +
        excerpt(what));
  }
  return {};
}

Value Runtime::runCode(std::string_view code) {
  if (depth_ >= kMaxDepth) [[unlikely]]
    return refuseTooDeep(code);
  const Nested nested(*this);
  CodeProgram uncached;
  const CodeProgram* program = &uncached;
  // The text for a report: the cache's key, which stays while the calls may replace the
  // handler that held `code`, or a copy when the program is not cached.
  const std::string* text = nullptr;
  std::string copy;
  // Entries are never evicted, so the program stays valid while its calls run more code.
  if (auto it = parsed_.find(code); it != parsed_.end()) {
    program = &it->second;
    text = &it->first;
  } else {
    std::string error;
    if (!parseCode(code, *globals_, uncached, error)) {
      log("code string refused: " + error + ": " + excerpt(code));
      return {};
    }
    if (parsed_.size() < kMaxCachedPrograms && code.size() <= kMaxCachedText) {
      auto added = parsed_.emplace(std::string(code), std::move(uncached)).first;
      program = &added->second;
      text = &added->first;
    } else {
      copy = code;
      text = &copy;
    }
  }
  // A throwing call ends the string: the calls after it may rely on what it did.
  return guarded(*this, *text, [&] {
    Value result;
    for (const CodeCall& c : program->calls) {
      Value f = c.module.empty()  ? global(c.name)
                : c.table.empty() ? member(*this, c.module, c.name)
                                  : member(*this, c.module, c.table).get(Value(c.name));
      if (!f.isFunction()) {
        log("code string: " +
            (c.module.empty()  ? c.name
             : c.table.empty() ? c.module + "." + c.name
                               : c.module + "." + c.table + "." + c.name) +
            " is not defined");
        result = Value();
        continue;
      }
      result = f.call(c.args);
    }
    return result;
  });
}

void Runtime::reportError(const std::string& message) {
  if (onError_) {
    try {
      onError_(message);
      return;
    } catch (...) {
      // The handler failed on this error: an error raised while reporting is dropped, but
      // the original one still reaches the log.
    }
  }
  log("script error: " + message);
}

void Runtime::reportThrown(std::string_view what) {
  try {
    throw;
  } catch (const std::exception& e) {
    reportError(e.what());
  } catch (...) {
    reportError("unknown exception in " + excerpt(what));
  }
}

}  // namespace qv::rt
