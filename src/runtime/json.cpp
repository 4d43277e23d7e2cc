#include "runtime/json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qv::rt {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kList = "$list";
constexpr const char* kKeys = "$keys";
// A tagged table spends three JSON levels (object, "$keys", pair) on one table level.
constexpr int kMaxTextDepth = 3 * kMaxJsonDepth;
constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63

// The length of the well-formed UTF-8 sequence at `i` (shortest form, no surrogates, at most
// U+10FFFF), or 0.
std::size_t utf8Sequence(std::string_view s, std::size_t i) {
  static constexpr std::uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
  auto c = static_cast<unsigned char>(s[i]);
  std::size_t len = c < 0x80             ? 1
                    : (c & 0xE0) == 0xC0 ? 2
                    : (c & 0xF0) == 0xE0 ? 3
                    : (c & 0xF8) == 0xF0 ? 4
                                         : 0;
  if (len == 0 || i + len > s.size()) return 0;
  std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (len > 1 && (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
    return 0;
  return len;
}

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = utf8Sequence(s, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// Whole numbers in the int64 range are stored as JSON integers, so they come back whole.
bool storedAsInteger(double d) {
  return d == std::trunc(d) && !(d == 0 && std::signbit(d)) && d >= -kInt64Limit && d < kInt64Limit;
}

// A table whose keys are all strings other than the tag names is written as a JSON object.
bool plainObject(const Table& t) {
  if (!t.list().empty()) return false;
  bool plain = true;
  t.forEach([&](const Value& k, const Value&) {
    plain = plain && k.isString() && k.str() != kList && k.str() != kKeys;
  });
  return plain;
}

std::string keySegment(const Value& key) {
  if (key.isString()) return "." + key.str();
  return "[" + key.toString() + "]";
}

// Collects where a failure happened while the recursion unwinds.
class Walk {
 protected:
  bool fail(std::string problem) {
    problem_ = std::move(problem);
    return false;
  }
  // Called on the way out of a failed child: adds the child's place and fails.
  bool at(std::string segment) {
    trail_.push_back(std::move(segment));
    return false;
  }
  static std::string index(std::size_t i) { return "[" + std::to_string(i + 1) + "]"; }

 public:
  std::string error() const {
    std::string where;
    for (auto it = trail_.rbegin(); it != trail_.rend(); ++it) where += *it;
    if (!where.empty() && where[0] == '.') where.erase(0, 1);
    return where.empty() ? problem_ : problem_ + " at " + where;
  }

 private:
  std::string problem_;
  std::vector<std::string> trail_;
};

class Encoder : public Walk {
 public:
  bool value(const Value& v, Json& out, int depth) {
    switch (v.type()) {
      case Value::Type::Nil:
        out = nullptr;
        return true;
      case Value::Type::Bool:
        out = v.asBool();
        return true;
      case Value::Type::Number:
        return number(v.num(), out);
      case Value::Type::String:
        if (!validUtf8(v.str())) return fail("invalid UTF-8 in a string");
        out = v.str();
        return true;
      case Value::Type::Function:
        return fail("cannot store a function");
      case Value::Type::Table:
        return table(*v.table(), out, depth + 1);
    }
    return fail("unknown value");
  }

 private:
  bool number(double d, Json& out) {
    if (!std::isfinite(d)) return fail("cannot store the number " + formatNumber(d));
    if (storedAsInteger(d))
      out = static_cast<std::int64_t>(d);
    else
      out = d;
    return true;
  }

  bool key(const Value& k, Json& out) {
    if (k.isString() || k.isNumber() || k.isBool()) return value(k, out, 0);
    return fail("cannot store a key of type " + k.toString());
  }

  bool table(const Table& t, Json& out, int depth) {
    if (depth > kMaxJsonDepth) return fail("nesting deeper than " + std::to_string(kMaxJsonDepth));
    if (std::find(stack_.begin(), stack_.end(), &t) != stack_.end())
      return fail("a table that contains itself");
    stack_.push_back(&t);
    bool ok = contents(t, out, depth);
    stack_.pop_back();
    return ok;
  }

  bool contents(const Table& t, Json& out, int depth) {
    const auto keys = t.keys();
    if (plainObject(t)) {
      out = Json::object();
      // Table keys are unique, so members are appended without the object's linear look-up.
      auto& members = out.get_ref<Json::object_t&>();
      for (const auto& k : keys) {
        if (!validUtf8(k.str())) return fail("invalid UTF-8 in a key");
        if (!value(t.get(k), members.emplace_back(k.str(), nullptr).second, depth))
          return at(keySegment(k));
      }
      return true;
    }
    if (keys.empty()) return list(t, out, depth);
    out = Json::object();
    if (!t.list().empty() && !list(t, out[kList], depth)) return false;
    Json& pairs = out[kKeys] = Json::array();
    for (const auto& k : keys) {
      Json pair = Json::array({nullptr, nullptr});
      if (!key(k, pair[0])) return false;
      if (!value(t.get(k), pair[1], depth)) return at(keySegment(k));
      pairs.push_back(std::move(pair));
    }
    return true;
  }

  bool list(const Table& t, Json& out, int depth) {
    out = Json::array();
    const auto& items = t.list();
    for (std::size_t i = 0; i < items.size(); ++i) {
      Json item;
      if (!value(items[i], item, depth)) return at(index(i));
      out.push_back(std::move(item));
    }
    return true;
  }

  std::vector<const Table*> stack_;
};

// Writes the very text `Json::dump` makes of the document `Encoder` builds, without building
// that document: every room change saves the whole profile, and the tree's nodes, one
// allocation each, cost more than the text. Fails on what `Encoder` refuses, without saying why;
// the caller asks `Encoder` for the message.
class TextWriter {
 public:
  TextWriter(std::string& out, int indent)
      : out_(out), indent_(indent), colon_(indent < 0 ? ":" : ": ") {}

  // Leaves `out` holding the text, or partly written on failure.
  bool write(const Value& v) {
    const bool ok = value(v, 0);
    out_.resize(used_);
    return ok;
  }

 private:
  bool value(const Value& v, int depth) {
    switch (v.type()) {
      case Value::Type::Nil:
        put("null");
        return true;
      case Value::Type::Bool:
        put(v.asBool() ? "true" : "false");
        return true;
      case Value::Type::Number:
        return number(v.num());
      case Value::Type::String:
        return string(v.str());
      case Value::Type::Function:
        return false;
      case Value::Type::Table:
        return table(*v.tableRef(), depth + 1);
    }
    return false;
  }

  bool number(double d) {
    if (!std::isfinite(d)) return false;
    if (storedAsInteger(d)) {
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(d));
      put(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
    } else {
      // Fractions are rare in saved data; the library's shortest form is the one of record.
      put(Json(d).dump());
    }
    return true;
  }

  // Escapes as the library does when it leaves non-ASCII text as it is, checking the UTF-8 on
  // the same pass: a save writes thousands of short names and texts, nearly all plain ASCII.
  bool string(std::string_view s) {
    put('"');
    std::size_t from = 0;
    for (std::size_t i = 0; i < s.size();) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (kCopied[c]) {
        ++i;
        continue;
      }
      if (c >= 0x80) {
        const std::size_t len = utf8Sequence(s, i);
        if (len == 0) return false;
        i += len;
        continue;
      }
      put(s.substr(from, i - from));
      from = ++i;
      escape(c);
    }
    put(s.substr(from));
    put('"');
    return true;
  }

  void escape(unsigned char c) {
    switch (c) {
      case '"':
        put("\\\"");
        break;
      case '\\':
        put("\\\\");
        break;
      case '\b':
        put("\\b");
        break;
      case '\t':
        put("\\t");
        break;
      case '\n':
        put("\\n");
        break;
      case '\f':
        put("\\f");
        break;
      case '\r':
        put("\\r");
        break;
      default: {
        char code[7];
        std::snprintf(code, sizeof code, "\\u%04x", c);
        put(code);
      }
    }
  }

  bool key(const Value& k) {
    if (k.isString() || k.isNumber() || k.isBool()) return value(k, 0);
    return false;
  }

  bool table(const Table& t, int depth) {
    if (depth > kMaxJsonDepth) return false;
    if (std::find(stack_.begin(), stack_.end(), &t) != stack_.end()) return false;
    stack_.push_back(&t);
    const bool ok = contents(t, depth);
    stack_.pop_back();
    return ok;
  }

  bool contents(const Table& t, int depth) {
    if (t.list().empty()) {
      // Nearly every table saved is keyed by names only: it is written as an object as its keys
      // are met, and the rare one that turns out to need the tagged form is written again.
      const std::size_t mark = used_;
      const int level = level_;
      const bool first = first_;
      switch (object(t, depth)) {
        case Written::Done:
          return true;
        case Written::Failed:
          return false;
        case Written::NotPlain:
          break;
      }
      used_ = mark;
      level_ = level;
      first_ = first;
    }
    const auto keys = t.keys();
    if (keys.empty()) return list(t, depth);
    open('{');
    if (!t.list().empty()) {
      item();
      put(kListMember);
      put(colon_);
      if (!list(t, depth)) return false;
    }
    item();
    put(kKeysMember);
    put(colon_);
    open('[');
    for (const auto& k : keys) {
      item();
      open('[');
      item();
      if (!key(k)) return false;
      item();
      if (!value(*t.find(k), depth)) return false;
      close(']');
    }
    close(']');
    close('}');
    return true;
  }

  enum class Written { Done, Failed, NotPlain };

  // A table without a list part as a JSON object, unless a key is no string or is a tag name.
  Written object(const Table& t, int depth) {
    struct Pass {
      TextWriter& w;
      int depth;
      Written result = Written::Done;
      bool opened = false;
    } walk{*this, depth};
    // Captures one reference, so the callback needs no allocation of its own.
    t.forEach([&walk](const Value& k, const Value& v) {
      if (walk.result != Written::Done) return;
      if (!k.isString() || isTagName(k.str())) {
        walk.result = Written::NotPlain;
        return;
      }
      TextWriter& w = walk.w;
      if (!walk.opened) w.open('{');
      walk.opened = true;
      w.item();
      const bool ok = w.string(k.str());
      w.put(w.colon_);
      if (!ok || !w.value(v, walk.depth)) walk.result = Written::Failed;
    });
    if (walk.result != Written::Done) return walk.result;
    if (walk.opened)
      close('}');
    else
      put("{}");
    return Written::Done;
  }

  static bool isTagName(const std::string& k) {
    return !k.empty() && k[0] == '$' && (k == kList || k == kKeys);
  }

  // Only called on a list that is not empty.
  bool list(const Table& t, int depth) {
    open('[');
    for (const auto& v : t.list()) {
      item();
      if (!value(v, depth)) return false;
    }
    close(']');
    return true;
  }

  // Containers that are not empty: each item on a line of its own when indented.
  void open(char bracket) {
    put(bracket);
    ++level_;
    first_ = true;
  }
  void item() {
    if (!first_) put(',');
    first_ = false;
    newLine();
  }
  void close(char bracket) {
    --level_;
    newLine();
    put(bracket);
    first_ = false;
  }
  void newLine() {
    if (indent_ < 0) return;
    const auto spaces = static_cast<std::size_t>(level_ * indent_);
    char* at = room(1 + spaces);
    *at++ = '\n';
    // In whole blocks, which `room` leaves space for past what it hands out.
    for (std::size_t done = 0; done < spaces; done += kSlack)
      std::memcpy(at + done, kSpaces, kSlack);
  }

  // The text goes into `out_` through a cursor, the string grown ahead of it and cut to the
  // text at the end: each piece costs a bound check and a copy instead of a call that grows the
  // string by exactly that piece. There are always kSlack bytes to spare past the piece.
  char* room(std::size_t n) {
    if (out_.size() - used_ < n + kSlack) grow(n);
    char* at = out_.data() + used_;
    used_ += n;
    return at;
  }
  [[gnu::noinline]] void grow(std::size_t n) {
    out_.resize(std::max(2 * out_.size(), used_ + n + kSlack + 1024));
  }
  void put(char c) { *room(1) = c; }
  void put(std::string_view piece) {
    if (!piece.empty()) std::memcpy(room(piece.size()), piece.data(), piece.size());
  }

  static constexpr std::string_view kListMember = "\"$list\"";
  static constexpr std::string_view kKeysMember = "\"$keys\"";
  // The ASCII characters a string's text keeps as they are.
  static constexpr auto kCopied = [] {
    std::array<bool, 256> copied{};
    for (int c = 0x20; c < 0x80; ++c) copied[c] = c != '"' && c != '\\';
    return copied;
  }();
  static constexpr std::size_t kSlack = 16;
  static constexpr char kSpaces[kSlack + 1] = "                ";

  std::string& out_;
  std::size_t used_ = 0;
  const int indent_;
  const std::string_view colon_;
  int level_ = 0;
  bool first_ = false;
  std::vector<const Table*> stack_;
};

class Decoder : public Walk {
 public:
  bool value(const Json& j, Value& out, int depth) {
    switch (j.type()) {
      case Json::value_t::null:
      case Json::value_t::discarded:
        out = Value();
        return true;
      case Json::value_t::boolean:
        out = Value(j.get<bool>());
        return true;
      case Json::value_t::number_integer:
        out = Value(static_cast<double>(j.get<std::int64_t>()));
        return true;
      case Json::value_t::number_unsigned:
        out = Value(static_cast<double>(j.get<std::uint64_t>()));
        return true;
      case Json::value_t::number_float:
        out = Value(j.get<double>());
        return true;
      case Json::value_t::string:
        out = Value(j.get_ref<const std::string&>());
        return true;
      case Json::value_t::array:
      case Json::value_t::object:
        return table(j, out, depth + 1);
      case Json::value_t::binary:
        break;
    }
    return fail("unsupported JSON value");
  }

 private:
  bool table(const Json& j, Value& out, int depth) {
    if (depth > kMaxJsonDepth) return fail("nesting deeper than " + std::to_string(kMaxJsonDepth));
    auto t = newTable();
    out = Value(t);
    if (j.is_array()) return list(j, *t, depth);
    if (!j.contains(kList) && !j.contains(kKeys)) {
      for (const auto& [k, v] : j.items()) {
        Value item;
        if (!value(v, item, depth)) return at("." + k);
        // Interned: a saved track repeats "done" and "start" in every entry.
        t->set(Value::interned(k), std::move(item));
      }
      return true;
    }
    return tagged(j, *t, depth);
  }

  bool tagged(const Json& j, Table& t, int depth) {
    for (const auto& [k, v] : j.items())
      if (k != kList && k != kKeys) return fail("unexpected member '" + k + "' in a tagged table");
    // The list goes first, so numeric keys past it stay keys.
    if (auto it = j.find(kList); it != j.end()) {
      if (!it->is_array()) return fail("\"$list\" is not an array");
      if (!list(*it, t, depth)) return false;
    }
    auto it = j.find(kKeys);
    if (it == j.end()) return true;
    if (!it->is_array()) return fail("\"$keys\" is not an array");
    for (const auto& pair : *it) {
      if (!pair.is_array() || pair.size() != 2) return fail("a \"$keys\" entry is not a pair");
      const Json& k = pair[0];
      if (!k.is_string() && !k.is_number() && !k.is_boolean())
        return fail("a key is neither a string, a number nor a boolean");
      Value key, item;
      value(k, key, depth);
      if (!value(pair[1], item, depth)) return at(keySegment(key));
      t.set(key, std::move(item));
    }
    return true;
  }

  bool list(const Json& j, Table& t, int depth) {
    // A nil cannot be appended, so holes are filled first and emptied once the list stands.
    std::vector<std::size_t> holes;
    for (std::size_t i = 0; i < j.size(); ++i) {
      Value item;
      if (!value(j[i], item, depth)) return at(index(i));
      if (item.isNil()) {
        holes.push_back(i + 1);
        item = Value(false);
      }
      t.push(std::move(item));
    }
    for (auto it = holes.rbegin(); it != holes.rend(); ++it)
      t.set(Value(static_cast<double>(*it)), Value());
    return true;
  }
};

// Builds the values straight from the parser's events, for the natural forms only, which are
// what a saved profile is made of: every node of the library's document would cost one more
// allocation and a copy of its text, and every level load reads the profile. Anything else (a
// tag name as a key, a null member, nesting past the bound, malformed text)
// stops it, and the document path decides, so both read the same values and refuse alike.
class DirectReader {
 public:
  bool null() { return put(Value(), true); }
  bool boolean(bool b) { return put(Value(b)); }
  bool number_integer(std::int64_t i) { return put(Value(static_cast<double>(i))); }
  bool number_unsigned(std::uint64_t u) { return put(Value(static_cast<double>(u))); }
  bool number_float(double d, const std::string&) { return put(Value(d)); }
  bool string(std::string& s) { return put(Value(s)); }
  bool binary(Json::binary_t&) { return false; }
  bool start_object(std::size_t) { return open(false); }
  bool key(std::string& k) {
    if (k == kList || k == kKeys) return false;
    // Interned: a saved track repeats "done" and "start" in every entry.
    frames_.back().key = Value::interned(k);
    return true;
  }
  bool end_object() {
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return open(true); }
  bool end_array() {
    // A nil cannot be appended, so holes were filled and are emptied once the list stands.
    Frame& f = frames_.back();
    for (auto it = f.holes.rbegin(); it != f.holes.rend(); ++it)
      f.table->set(Value(static_cast<double>(*it)), Value());
    frames_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

  Value& result() { return root_; }

 private:
  struct Frame {
    TablePtr table;
    bool array = false;
    Value key{};
    std::vector<std::size_t> holes{};
  };

  bool open(bool array) {
    if (frames_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) return false;
    auto t = newTable();
    if (!put(Value(t))) return false;
    frames_.push_back({std::move(t), array});
    return true;
  }

  bool put(Value v, bool isNull = false) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Frame& f = frames_.back();
    if (f.array) {
      if (isNull) {
        f.holes.push_back(f.table->length() + 1);
        v = Value(false);
      }
      f.table->push(std::move(v));
      return true;
    }
    // A member written again takes the place of its first writing, as in the document; a null
    // one would take the first out of its place, hence the document path then.
    if (isNull) return false;
    f.table->set(f.key, std::move(v));
    return true;
  }

  std::vector<Frame> frames_;
  Value root_;
};

}  // namespace

bool toJson(const Value& v, nlohmann::ordered_json& out, std::string& err) {
  Encoder e;
  if (e.value(v, out, 0)) return true;
  err = e.error();
  return false;
}

bool fromJson(const nlohmann::ordered_json& j, Value& out, std::string& err) {
  Decoder d;
  if (d.value(j, out, 0)) return true;
  err = d.error();
  out = Value();
  return false;
}

bool parseJsonText(std::string_view text, Value& out, std::string& err) {
  out = Value();
  if (DirectReader direct; Json::sax_parse(text.begin(), text.end(), &direct)) {
    out = std::move(direct.result());
    return true;
  }
  Json j;
  // The parser itself does not recurse, but refusing early keeps a hostile file from building
  // a huge tree first.
  if (!parseJsonBounded(text, j, kMaxTextDepth, err)) {
    if (err.starts_with("nesting")) err = "nesting deeper than " + std::to_string(kMaxJsonDepth);
    return false;
  }
  return fromJson(j, out, err);
}

bool dumpJson(const Value& v, std::string& out, std::string& err, int indent) {
  std::string text;
  if (!TextWriter(text, indent).write(v)) {
    // Only the encoder says why; should the two ever disagree, its text is the one of record.
    Json j;
    if (!toJson(v, j, err)) return false;
    text = j.dump(indent);
  }
  out = std::move(text);
  return true;
}

std::string dumpJson(const Value& v, int indent) {
  std::string out, err;
  return dumpJson(v, out, err, indent) ? out : std::string();
}

}  // namespace qv::rt
