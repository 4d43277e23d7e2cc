// The script-facing core: one namespace of globals (module tables and constants), the registry
// of compiled-in modules by asset path, calls by name and the code-string runner.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/random.h"
#include "runtime/value.h"

namespace qv::rt {

// A parsed code string: `;`-separated calls, each `name(args)` or `module.name(args)`.
struct CodeCall {
  std::string module;  // empty for a global function
  std::string name;
  Args args;
  std::string table;  // a table inside the module ("common.dialog.ButtonMouseDown"), or empty
};
struct CodeProgram {
  std::vector<CodeCall> calls;
};

// Parses a code string. Constants (`CURSOR_*`, `InterfaceWidget_*`, `Event_*` ...) are looked up
// in `globals` at parse time; anything outside the grammar fails with a message in `error`.
bool parseCode(std::string_view code, const Table& globals, CodeProgram& out, std::string& error);

class Runtime {
 public:
  // Builds a module's table. Called at every load, so a reload starts from a fresh table.
  using Factory = std::function<TablePtr(Runtime&)>;
  using LogFn = std::function<void(const std::string&)>;

  Runtime();

  // ---- globals ----
  Table& globals() { return *globals_; }
  const TablePtr& globalsPtr() const { return globals_; }
  // Globals are the modules and constants, found and set by the characters of their names
  // (calls by name read them all the time).
  Value global(std::string_view name) const {
    const Value* v = globals_->findText(name);
    return v ? *v : Value();
  }
  void setGlobal(std::string_view name, Value v) {
    globals_->set(Value::interned(name), std::move(v));
  }
  // Registers a constant usable in code strings; by convention its value is its own name.
  void defineConstant(const std::string& name, Value v) { setGlobal(name, std::move(v)); }

  // ---- modules ----
  void registerModule(const std::string& assetPath, const std::string& name, Factory factory);
  bool hasModuleFor(const std::string& assetPath) const;
  // The module name registered for a path, or "" when none.
  std::string moduleNameFor(const std::string& assetPath) const;
  // The factory registered for the path (empty when none), to register a wrapped one.
  Factory factoryFor(const std::string& assetPath) const;
  // Constructs the module registered for the path and (re)publishes it under its name. Logs and
  // answers false when nothing is registered for the path.
  bool load(const std::string& assetPath);
  void publish(const std::string& name, TablePtr table) {
    setGlobal(name, Value(std::move(table)));
  }
  TablePtr module(const std::string& name) const { return global(name).table(); }
  // True when the module is published and `fn` is a function in it.
  bool has(std::string_view module, std::string_view fn) const;

  // Guarded call: skipped (answers nil) when the module or the function is absent. A braced
  // list of arguments is lent to the callee, not copied. Names are looked at, never kept, so a
  // call from the code's own literals builds no string.
  Value call(std::string_view module, std::string_view fn, const Args& args = {});
  Value call(std::string_view module, std::string_view fn, std::initializer_list<Value> args) {
    return call(module, fn, Args::borrow(args.begin(), args.size()));
  }
  // Required call: like `call`, but an absent module or function is logged as an error.
  Value require(std::string_view module, std::string_view fn, const Args& args = {});
  Value require(std::string_view module, std::string_view fn, std::initializer_list<Value> args) {
    return require(module, fn, Args::borrow(args.begin(), args.size()));
  }

  // ---- handlers and code strings ----
  // Runs a handler value: a function is called, a code string is parsed and run, nil and the
  // empty string do nothing. Answers the last call's result.
  Value runHandler(const Value& handler, const Args& args = {});
  Value runHandler(const Value& handler, std::initializer_list<Value> args) {
    return runHandler(handler, Args::borrow(args.begin(), args.size()));
  }
  // Calls a function value that the caller holds for the whole call, without a hold of its
  // own; errors are caught and reported as for every call. Anything else answers nil.
  // Inline, as every queued part runs through here.
  Value callHeld(const Value& f, const Args& args = Args::none()) {
    const Function* fn = f.functionRef();
    if (!fn || !fn->fn) return {};
    if (depth_ >= kMaxDepth) [[unlikely]]
      return refuseTooDeep(fn->name);
    const Nested nested(*this);
    try {
      return fn->fn(args);
    } catch (...) {
      reportThrown(fn->name);
      return {};
    }
  }
  // Runs a code string. A string outside the grammar is refused whole with a logged error.
  Value runCode(std::string_view code);

  // Calls and code strings run inside each other at most this deep: a handler that runs
  // another one (a wrapper of a wrapper, two handlers calling each other) is refused below it,
  // with one log line per outermost run, instead of overflowing the stack.
  static constexpr int kMaxDepth = 200;

  // ---- services ----
  Random& random() { return *random_; }
  void setRandom(std::shared_ptr<Random> r) { random_ = std::move(r); }
  void setLogger(LogFn f) { log_ = std::move(f); }
  void log(const std::string& line) const {
    if (log_) log_(line);
  }
  // Errors raised by native code inside a call are caught here and reported, never thrown
  // through the game loop.
  void setErrorHandler(LogFn f) { onError_ = std::move(f); }
  void reportError(const std::string& message);
  // Reports the exception being handled, from inside a catch; `what` names what threw.
  void reportThrown(std::string_view what);

 private:
  TablePtr globals_;
  struct Entry {
    std::string name;
    Factory factory;
    Value key;  // `name` interned once, the global every load of the module publishes under
  };
  // Shared, so that a load holds its entry without copying it (see `load`).
  std::unordered_map<std::string, std::shared_ptr<const Entry>> registry_;
  std::unordered_map<std::string, CodeProgram, TextHash, std::equal_to<>> parsed_;
  std::shared_ptr<Random> random_;
  LogFn log_;
  LogFn onError_;
  int depth_ = 0;
  bool refusedDeep_ = false;  // this outermost run logged its refusal
  struct Nested {
    explicit Nested(Runtime& rt) : rt_(rt) { ++rt_.depth_; }
    ~Nested() {
      if (--rt_.depth_ == 0) rt_.refusedDeep_ = false;
    }
    Runtime& rt_;
  };
  Value refuseTooDeep(std::string_view what);
};

}  // namespace qv::rt
