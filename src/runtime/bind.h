// The one way to publish a native operation: a name and a typed C++ function. The binder decodes
// each argument by the parameter's declared type, answers `void` as nil and any other result as
// a value, and turns a wrong argument into an error that names the operation; the runtime's call
// boundary reports it like any other script error, so it never crosses the game loop.
//
//   rt::Binder ops(table, "common_impl");
//   ops("IsEventDone", [&ctx](const std::string& event) { return isEventDone(ctx, event); });
//   ops("SetRoomHint", [&](const rt::Value& room, rt::Flag on) { ... });       // void -> nil
//   ops("Fade", [&](double to, std::optional<double> time) { use(time.value_or(0.3)); });
//   ops("Show", [this](const rt::Args& all) { show(all); });                  // every argument
//
// Parameter types and what they accept (nil, and a missing argument, read as the empty value):
//   const std::string& / std::string / std::string_view   a string
//   double                     a number
//   int, long long, rt::Whole  a whole number within int's range (an index, a count); any
//                              other number (a fraction, 4.3e51, infinity) refuses the call
//   rt::Numeric                a number or a string that reads fully as one
//   bool                       anything, by the game's truth test (only nil and false are false)
//   rt::Flag                   true/false or 1/0: nil, false and 0 are off, the rest on
//   rt::TablePtr               a table
//   const rt::Value& / rt::Value   anything
//   std::optional<T>           nil or missing gives nullopt, otherwise as T: trailing defaults
//   const rt::Args&            the whole argument list, for operations that pass it on
//
// Decoding copies nothing it can point at: a string parameter taken by const reference refers to
// the argument's own text.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "runtime/value.h"

namespace qv::rt {

// A wrong argument, raised by the binder and reported at the runtime's call boundary.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A switch as the game passes it: true/false or 1/0. Nil, false and 0 are off; anything else
// is on, as the truth test has it.
struct Flag {
  bool on = false;
  operator bool() const { return on; }
  static bool of(const Value& v) { return v.truthy() && !(v.isNumber() && v.num() == 0); }
};

// A number that may also come as its text ("3", "0.5"), where the game passes either.
struct Numeric {
  double value = 0;
  operator double() const { return value; }
};

// A number that must be a whole number an int can hold: an index or a count from a code string.
// Anything else (a fraction, 1e10, infinity, NaN) refuses the call before any conversion, since
// converting an out-of-range double to int is undefined.
struct Whole {
  int value = 0;
  operator int() const { return value; }
};

namespace bind_detail {

inline const std::string& emptyString() {
  static const std::string empty;
  return empty;
}

// Param<T>: what a parameter of type T accepts (`read` false means a wrong argument), what it
// holds while the call runs, and what it hands the function.
template <class T, class = void>
struct Param;

template <class S>
struct StringParam {
  using Held = const std::string*;
  static constexpr const char* kExpected = "a string";
  static bool read(const Value& v, Held& out) {
    if (v.isString()) return out = &v.str(), true;
    if (v.isNil()) return out = &emptyString(), true;
    return false;
  }
  static S pass(Held h) { return S(*h); }
};
template <>
struct Param<std::string> : StringParam<const std::string&> {};
template <>
struct Param<std::string_view> : StringParam<std::string_view> {};

template <class N>
struct Param<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
  using Held = N;
  static constexpr const char* kExpected =
      std::is_floating_point_v<N> ? "a number" : "a whole number";
  static bool read(const Value& v, Held& out) {
    if (v.isNil()) return out = N(0), true;
    if (!v.isNumber()) return false;
    if constexpr (std::is_floating_point_v<N>) {
      out = static_cast<N>(v.num());
    } else {
      // Integer parameters are indexes and counts: a fraction would be cut silently, and a
      // number past int's range would overflow the arithmetic done with it.
      const auto n = wholeNumber(v.num());
      if (!n || !std::in_range<N>(*n)) return false;
      out = static_cast<N>(*n);
    }
    return true;
  }
  static N pass(Held h) { return h; }
};

template <>
struct Param<bool> {
  using Held = bool;
  static constexpr const char* kExpected = "a truth value";
  static bool read(const Value& v, Held& out) { return out = v.truthy(), true; }
  static bool pass(Held h) { return h; }
};

template <>
struct Param<Flag> {
  using Held = Flag;
  static constexpr const char* kExpected = "a flag";
  static bool read(const Value& v, Held& out) { return out = Flag{Flag::of(v)}, true; }
  static Flag pass(Held h) { return h; }
};

template <>
struct Param<Numeric> {
  using Held = Numeric;
  static constexpr const char* kExpected = "a number or numeric text";
  static bool read(const Value& v, Held& out) {
    if (v.isNil()) return out = Numeric{0}, true;
    if (v.isNumber()) return out = Numeric{v.num()}, true;
    if (!v.isString()) return false;
    // NaN as the fallback tells text that is not a number from text that reads as one.
    const double d = v.num(std::numeric_limits<double>::quiet_NaN());
    if (d != d) return false;
    return out = Numeric{d}, true;
  }
  static Numeric pass(Held h) { return h; }
};

template <>
struct Param<Whole> {
  using Held = Whole;
  static constexpr const char* kExpected = "a whole number";
  static bool read(const Value& v, Held& out) {
    if (v.isNil()) return out = Whole{0}, true;
    if (!v.isNumber()) return false;
    const auto n = wholeNumber(v.num());
    if (!n) return false;
    return out = Whole{*n}, true;
  }
  static Whole pass(Held h) { return h; }
};

template <>
struct Param<TablePtr> {
  using Held = const Value*;
  static constexpr const char* kExpected = "a table";
  static bool read(const Value& v, Held& out) { return out = &v, v.isNil() || v.isTable(); }
  static TablePtr pass(Held h) { return h->table(); }
};

template <>
struct Param<Value> {
  using Held = const Value*;
  static constexpr const char* kExpected = "a value";
  static bool read(const Value& v, Held& out) { return out = &v, true; }
  static const Value& pass(Held h) { return *h; }
};

template <class T>
struct Param<std::optional<T>> {
  using Inner = Param<T>;
  using Held = std::optional<typename Inner::Held>;
  static constexpr const char* kExpected = Inner::kExpected;
  static bool read(const Value& v, Held& out) {
    if (v.isNil()) return out.reset(), true;
    typename Inner::Held h{};
    if (!Inner::read(v, h)) return false;
    return out = h, true;
  }
  static std::optional<T> pass(const Held& h) {
    if (!h) return std::nullopt;
    return std::optional<T>(Inner::pass(*h));
  }
};

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

template <class T>
inline constexpr bool kIsArgs = std::is_same_v<Bare<T>, Args>;

// The signature of a callable: its parameters and its result.
template <class F>
struct Signature : Signature<decltype(&F::operator())> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) const> {
  using Result = R;
  using Params = std::tuple<P...>;
};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...)> : Signature<R (C::*)(P...) const> {};
template <class R, class... P>
struct Signature<R (*)(P...)> {
  using Result = R;
  using Params = std::tuple<P...>;
};

[[noreturn]] inline void wrongArgument(const std::string& op, std::size_t index,
                                       const char* expected, const Value& got) {
  throw ArgumentError(op + ": argument " + std::to_string(index + 1) + ": expected " + expected +
                      ", got " +
                      (got.isString() ? "'" + excerpt(got.str()) + "'" : excerpt(got.toString())));
}

// Holds one decoded argument: the whole list for `const Args&`, the parameter's Held otherwise.
template <class P>
struct Slot {
  typename Param<Bare<P>>::Held held{};
  void read(const std::string& op, const Args&, const Value& v, std::size_t i) {
    if (!Param<Bare<P>>::read(v, held)) wrongArgument(op, i, Param<Bare<P>>::kExpected, v);
  }
  decltype(auto) pass() const { return Param<Bare<P>>::pass(held); }
};
template <class P>
requires kIsArgs<P>
struct Slot<P> {
  const Args* all = nullptr;
  void read(const std::string&, const Args& a, const Value&, std::size_t) { all = &a; }
  const Args& pass() const { return *all; }
};

// Decodes `v`, which holds a value for every parameter, and calls `f`.
template <class F, class... P, std::size_t... I>
Value invokeOn(const F& f, const std::string& op, const Args& a, const Value* v,
               std::index_sequence<I...>) {
  std::tuple<Slot<P>...> slots;
  (std::get<I>(slots).read(op, a, v[I], I), ...);
  using R = std::invoke_result_t<const F&, P...>;
  if constexpr (std::is_void_v<R>) {
    f(std::get<I>(slots).pass()...);
    return {};
  } else {
    return Value(f(std::get<I>(slots).pass()...));
  }
}

// A call with fewer arguments than parameters reads the missing ones as nil; kept out of the
// common path, which decodes straight from the caller's values.
template <class F, class... P, std::size_t... I>
[[gnu::noinline]] Value invokePadded(const F& f, const std::string& op, const Args& a,
                                     std::index_sequence<I...> seq) {
  const Value padded[] = {(I < a.size() ? a[I] : Value())...};
  return invokeOn<F, P...>(f, op, a, padded, seq);
}

template <class F, class... P, std::size_t... I>
Value invoke(const F& f, const std::string& op, const Args& a, std::index_sequence<I...> seq) {
  if constexpr (sizeof...(P) == 0) {
    return invokeOn<F>(f, op, a, nullptr, seq);
  } else {
    if (a.size() < sizeof...(P)) [[unlikely]]
      return invokePadded<F, P...>(f, op, a, seq);
    return invokeOn<F, P...>(f, op, a, a.data(), seq);
  }
}

template <class F, class Tuple>
struct Invoker;
template <class F, class... P>
struct Invoker<F, std::tuple<P...>> {
  static Value run(const F& f, const std::string& op, const Args& a) {
    return invoke<F, P...>(f, op, a, std::index_sequence_for<P...>{});
  }
};

}  // namespace bind_detail

// A named function value whose arguments are decoded by `f`'s parameter types. `keep` (any
// shared owner) lives as long as the function value: a module object behind its table.
template <class F>
FunctionPtr bind(std::string name, F f, std::shared_ptr<const void> keep = nullptr) {
  using Params = typename bind_detail::Signature<F>::Params;
  // The closure names the operation by the function's own name, which lives as long as it does:
  // a module's tables are bound afresh at every level load, and a second copy of every name and
  // an owner in every closure would cost allocations there.
  auto* made = new Function{std::move(name), {}, 1, std::move(keep)};
  FunctionPtr out(made);
  made->fn = [f = std::move(f), op = &made->name](const Args& a) -> Value {
    return bind_detail::Invoker<F, Params>::run(f, *op, a);
  };
  return out;
}

// A named end trigger (of an animation, a timer, a video): the platform calls it with whatever it
// passes and ignores its answer, so it runs `f` and answers nil.
inline Value trigger(std::string name, std::function<void()> f) {
  return Value(fn(std::move(name), [f = std::move(f)](const Args&) {
    f();
    return Value();
  }));
}

// The binding table of one module: each row a name and a typed function, published as
// "<module>.<name>" for log lines and `tree`.
class Binder {
 public:
  Binder(Table& table, std::string module, std::shared_ptr<const void> keep = nullptr)
      : table_(table), module_(std::move(module)), keep_(std::move(keep)) {}

  template <class F>
  void operator()(std::string_view name, F f) const {
    std::string full;
    full.reserve(module_.size() + 1 + name.size());
    full.append(module_).append(1, '.').append(name);
    // Operation names are the code's own, so their texts are shared across loads.
    table_.set(Value::interned(name), bind(std::move(full), std::move(f), keep_));
  }

  Table& table() const { return table_; }
  const std::string& module() const { return module_; }

 private:
  Table& table_;
  std::string module_;
  std::shared_ptr<const void> keep_;
};

}  // namespace qv::rt
