// Dynamic values for the parts of the game that are dynamic by nature: the saved state,
// message parameters, module tables and calls by name. Everything else is typed C++.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv::rt {

class Value;
class Table;
class Args;
struct Function;

// An owning handle on an object that counts its own holders (`refs`, 1 when made). The game
// runs its logic on one thread, so the count is a plain integer: copying a string or function
// value, which every call by value and every table read does, costs one increment.
template <class T>
class Shared {
 public:
  Shared() noexcept = default;
  Shared(std::nullptr_t) noexcept {}
  // Takes over a fresh object (its count at 1).
  explicit Shared(T* fresh) noexcept : p_(fresh) {}
  Shared(const Shared& o) noexcept : p_(o.p_) {
    if (p_) ++p_->refs;
  }
  Shared(Shared&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Shared& operator=(Shared o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Shared() {
    if (p_ && --p_->refs == 0) delete p_;
  }
  T* get() const noexcept { return p_; }
  // Gives up the hold without dropping the count: the caller keeps it.
  T* release() noexcept { return std::exchange(p_, nullptr); }
  T& operator*() const noexcept { return *p_; }
  T* operator->() const noexcept { return p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  friend bool operator==(const Shared& a, const Shared& b) noexcept { return a.p_ == b.p_; }
  friend bool operator==(const Shared& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

using TablePtr = std::shared_ptr<Table>;
using FunctionPtr = Shared<const Function>;
using NativeFn = std::function<Value(const Args&)>;

// A callable with a name, so log lines and `tree` output can say what a handler is.
struct Function {
  std::string name;
  NativeFn fn;
  mutable std::uint32_t refs = 1;
  // An owner the function keeps alive (a module object behind its table). Held here rather than
  // in `fn`'s closure, which then mostly fits the function's inline storage.
  std::shared_ptr<const void> keep{};
};

// The text of a string value, shared by its copies and never changed: a copy takes a hold
// instead of copying the characters, and the hash is worked out once, at the first look-up.
struct Text {
  explicit Text(std::string s) : text(std::move(s)) {}
  std::size_t hash() const {
    if (!hashed_) {
      hash_ = std::hash<std::string_view>{}(text);
      hashed_ = true;
    }
    return hash_;
  }
  bool operator==(const Text& o) const {
    if (this == &o) return true;
    if (text.size() != o.text.size() || (hashed_ && o.hashed_ && hash_ != o.hash_)) return false;
    return text == o.text;
  }
  const std::string text;
  mutable std::uint32_t refs = 1;
  // The number a dictionary of names gave this text, and which dictionary (0 for none): the
  // dictionary that looks it up again reads the number instead of hashing and probing. One
  // dictionary at a time; another one simply writes its own.
  mutable std::uint64_t memoOwner = 0;
  mutable std::uint32_t memoId = 0;

 private:
  mutable bool hashed_ = false;
  mutable std::size_t hash_ = 0;
};
using TextPtr = Shared<const Text>;

class Value {
 public:
  enum class Type : std::uint8_t { Nil, Bool, Number, String, Table, Function };

  Value() noexcept {}
  Value(std::nullptr_t) noexcept {}
  Value(bool b) noexcept : type_(Type::Bool) { b_ = b; }
  template <typename T,
            typename = std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>
  Value(T n) noexcept : type_(Type::Number) {
    n_ = static_cast<double>(n);
  }
  // Texts written in the code: short ones are interned (see `interned`).
  Value(const char* s) : Value(internedText(s)) {}
  Value(std::string s) : Value(TextPtr(new Text(std::move(s)))) {}
  Value(std::string_view s) : Value(TextPtr(new Text(std::string(s)))) {}
  Value(TablePtr t) noexcept;
  Value(FunctionPtr f) noexcept {
    if (f) type_ = Type::Function, f_ = f.release();
  }
  // A string value sharing one text with every other value interned from the same characters:
  // the keys and names the game writes in its code and reads from a profile ("done", "start",
  // a room's name) recur in every table, and two values of one interned text compare equal
  // without reading the characters. Long texts, and any text once the run has interned tens of
  // thousands, get a text of their own, as `Value(std::string)` does.
  static Value interned(std::string_view s) { return Value(internedText(s)); }

  // Every call by value copies and drops its arguments, and every table read its result: the
  // kind is a plain tag, so a copy of a number costs a store and a copy of a string one
  // increment, without a visit over the kinds.
  Value(const Value& o) noexcept : type_(o.type_) { copyPayload(o); }
  Value(Value&& o) noexcept : type_(o.type_) { takePayload(o); }
  Value& operator=(const Value& o) noexcept {
    // Copied first: `o` may live inside what this value holds (a table's own entry).
    Value copy(o);
    return *this = std::move(copy);
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      Value gone(std::move(*this));
      type_ = o.type_;
      takePayload(o);
    }
    return *this;
  }
  ~Value() {
    if (type_ >= Type::String) drop();
  }

  Type type() const { return type_; }
  bool isNil() const { return type_ == Type::Nil; }
  bool isBool() const { return type_ == Type::Bool; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isString() const { return type_ == Type::String; }
  bool isTable() const { return type_ == Type::Table; }
  bool isFunction() const { return type_ == Type::Function; }

  // The game's truth test: only nil and false are false.
  bool truthy() const { return type_ == Type::Bool ? b_ : type_ != Type::Nil; }
  bool asBool() const { return isBool() && b_; }
  // Numbers, and strings that read fully as numbers, convert; anything else gives `def`.
  double num(double def = 0) const { return isNumber() ? n_ : numFromText(def); }
  long long integer(long long def = 0) const;
  // The string itself, or an empty string for other kinds.
  const std::string& str() const { return isString() ? s_->text : emptyString(); }
  // The shared text of a string, nullptr for other kinds: its cached hash serves look-ups.
  const Text* textRef() const { return isString() ? s_ : nullptr; }
  TablePtr table() const { return isTable() ? t_ : nullptr; }
  FunctionPtr function() const;
  // Borrowed looks, valid while this value holds the table or function: no hold is taken.
  Table* tableRef() const { return isTable() ? t_.get() : nullptr; }
  const Function* functionRef() const { return isFunction() ? f_ : nullptr; }

  // Calls a function value; anything else answers nil. The caller keeps the value alive for
  // the call (the call takes no hold of its own); a braced list lends the callee the caller's
  // values without copying them into the arguments.
  Value call() const;
  Value call(const Args& args) const;
  Value call(std::initializer_list<Value> args) const;
  // The same with the caller's own values lent as they are, without the copies a braced list
  // makes: for a caller that keeps every one of them alive and unchanged for the call.
  // Always inline: the lend is a few stores that the call would otherwise wrap in a frame.
  template <std::same_as<Value>... A>
  requires(sizeof...(A) > 0) [[gnu::always_inline]] Value call(const A&... args) const;

  // Text as the original runtime printed it: "1" for whole numbers, up to 14 significant digits
  // otherwise, "true"/"false"/"nil", "table"/"function" for references.
  std::string toString() const;

  // Table convenience: a missing table or key answers nil.
  Value get(const Value& key) const;
  Value operator[](const Value& key) const { return get(key); }
  Value operator[](const char* key) const { return get(Value(key)); }

  // Raw equality: tables and functions compare by identity.
  bool operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    // Inline for the common case of look-ups: keys and names are mostly one shared text (an
    // interned name, a list's own key), which is equal without reading the characters.
    if (type_ == Type::String && s_ == o.s_) return true;
    return sameOther(o);
  }
  bool operator!=(const Value& o) const { return !(*this == o); }

  std::size_t hash() const;

 private:
  explicit Value(TextPtr s) noexcept : type_(Type::String) { s_ = s.release(); }
  // A copy that takes no hold of anything, for `LentValues`: the payload's words as they are, a
  // table's handle included, without looking at the kind. Such a copy is never destroyed (it
  // has nothing of its own to drop); a copy made of it is an ordinary value with its own hold.
  struct LendTag {};
  Value(LendTag, const Value& o) noexcept : type_(o.type_) {
    std::memcpy(static_cast<void*>(&t_), static_cast<const void*>(&o.t_), sizeof t_);
  }
  template <std::size_t N>
  friend class LentValues;
  static TextPtr internedText(std::string_view s);
  static const std::string& emptyString();
  double numFromText(double def) const;
  // Equality of two values of one kind.
  bool sameOther(const Value& o) const;
  // The payload of `o`, of the kind already in `type_`, without a hold of a text or function.
  // Every kind but a table is one word, copied as it is.
  void lendPayload(const Value& o) noexcept {
    if (type_ == Type::Table)
      ::new (static_cast<void*>(&t_)) TablePtr(o.t_);
    else
      std::memcpy(static_cast<void*>(&n_), static_cast<const void*>(&o.n_), sizeof n_);
  }
  // The same with a hold of its own.
  void copyPayload(const Value& o) noexcept {
    lendPayload(o);
    if (type_ == Type::String)
      ++s_->refs;
    else if (type_ == Type::Function)
      ++f_->refs;
  }
  // The same, taking over the hold of `o`, which is left nil.
  void takePayload(Value& o) noexcept {
    if (type_ == Type::Table) {
      ::new (static_cast<void*>(&t_)) TablePtr(std::move(o.t_));
      o.t_.~TablePtr();
    } else {
      std::memcpy(static_cast<void*>(&n_), static_cast<const void*>(&o.n_), sizeof n_);
    }
    o.type_ = Type::Nil;
  }
  // Lets go of a string, table or function; the last holder of a text or function frees it.
  void drop() noexcept {
    if (type_ == Type::String) {
      if (--s_->refs == 0) freeText(s_);
    } else if (type_ == Type::Function) {
      if (--f_->refs == 0) freeFunction(f_);
    } else {
      t_.~TablePtr();
    }
  }
  static void freeText(const Text* t) noexcept;
  static void freeFunction(const Function* f) noexcept;

  // A string or function value holds one count of its text or function (`refs`); a table value
  // a shared owner. Strings and functions are never null: an empty handle makes a nil value.
  union {
    bool b_;
    double n_;  // first, and as wide as a pointer: the word every kind but a table fits in
    const Text* s_;
    const Function* f_;
    TablePtr t_;
  };
  Type type_ = Type::Nil;
};
static_assert(sizeof(double) >= sizeof(const Text*), "the one-word kinds share the number's word");

// An object built in place whose destructor never runs: for a lend that took no hold, whose
// destruction would only drop what it never took.
template <class T>
class Undestroyed {
 public:
  // Built from what `make()` answers, in place, without a move.
  template <class Make>
  explicit Undestroyed(Make&& make) noexcept {
    ::new (static_cast<void*>(&v_)) T(make());
  }
  ~Undestroyed() {}
  Undestroyed(const Undestroyed&) = delete;
  Undestroyed& operator=(const Undestroyed&) = delete;
  const T& get() const noexcept { return v_; }

 private:
  union {
    T v_;
  };
};

// A function value lent for a call without a hold of its own: for a caller that keeps the
// function alive by other means for as long as the value is used, where a hold would only be
// counted up and down around the call. A copy of it is an ordinary value with its own hold.
class LentFunction : Undestroyed<Value> {
 public:
  explicit LentFunction(const Function* f) noexcept
      : Undestroyed([f] { return Value(FunctionPtr(f)); }) {}
  const Value& value() const noexcept { return get(); }
};

// A caller's values lent to one call as one list, for `Value::call(a, b, …)`: every kind
// without a hold of its own, as the caller keeps them alive for the call, so lending is a copy
// of their words and ending the lend does nothing. The callee sees them through a view
// (`Args::borrow`), so one that keeps an argument copies it with a hold.
template <std::size_t N>
class LentValues {
 public:
  template <std::same_as<Value>... A>
  explicit LentValues(const A&... values) noexcept {
    Value* at = v_;
    ((::new (static_cast<void*>(at++)) Value(Value::LendTag{}, values)), ...);
  }
  ~LentValues() {}  // the lent copies are not destroyed: none took a hold
  LentValues(const LentValues&) = delete;
  LentValues& operator=(const LentValues&) = delete;
  const Value* data() const noexcept { return v_; }

 private:
  union {
    Value v_[N];
  };
};

// For log lines and test failure messages: the value's text, strings in quotes.
std::ostream& operator<<(std::ostream& os, const Value& v);

// The arguments of a call by value, with the interface of a vector. A few values fit inline,
// so building the arguments of a call does not touch the heap. `borrow` makes a view over
// values the caller keeps alive for the call instead: a view copies them into storage of its
// own before any change, and a copy of a view owns its values, so a callee that keeps its
// arguments keeps values, never the caller's.
class Args {
 public:
  using value_type = Value;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = Value&;
  using const_reference = const Value&;
  using pointer = Value*;
  using const_pointer = const Value*;
  using iterator = Value*;
  using const_iterator = const Value*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  static constexpr size_type kInline = 4;

  Args() noexcept {}
  Args(std::initializer_list<Value> values) { append(values.begin(), values.size()); }
  template <std::input_iterator It, std::sentinel_for<It> S>
  Args(It first, S last) {
    if constexpr (std::sized_sentinel_for<S, It>) reserve(static_cast<size_type>(last - first));
    for (; first != last; ++first) emplace_back(*first);
  }
  Args(const std::vector<Value>& values) { append(values.data(), values.size()); }
  Args(const Args& other) { append(other.data_, other.size_); }
  Args(Args&& other) noexcept { take(other); }
  Args& operator=(const Args& other);
  Args& operator=(Args&& other) noexcept;
  Args& operator=(std::initializer_list<Value> values);
  ~Args() {
    if (!borrowed_ && (size_ != 0 || onHeap())) release();
  }
  // An empty list to lend, for calls without arguments.
  static const Args& none() noexcept;

  static Args borrow(const Value* values, size_type n) noexcept {
    Args a;
    a.data_ = const_cast<Value*>(values);
    a.size_ = a.cap_ = n;
    a.borrowed_ = true;
    return a;
  }

  size_type size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  size_type capacity() const noexcept { return cap_; }

  const Value& operator[](size_type i) const { return data_[i]; }
  Value& operator[](size_type i) { return own()[i]; }
  const Value& at(size_type i) const;
  Value& at(size_type i);
  const Value& front() const { return data_[0]; }
  Value& front() { return own()[0]; }
  const Value& back() const { return data_[size_ - 1]; }
  Value& back() { return own()[size_ - 1]; }
  const Value* data() const noexcept { return data_; }
  Value* data() { return own(); }

  const_iterator begin() const noexcept { return data_; }
  const_iterator end() const noexcept { return data_ + size_; }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }
  iterator begin() { return own(); }
  iterator end() { return own() + size_; }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }

  void reserve(size_type n);
  void resize(size_type n);
  void clear() noexcept;
  void push_back(const Value& v) { emplace_back(v); }
  void push_back(Value&& v) { emplace_back(std::move(v)); }
  template <typename... A>
  Value& emplace_back(A&&... a) {
    // Built first: an argument may refer to a value of this list, which growing would move.
    Value v(std::forward<A>(a)...);
    if (size_ == cap_ || borrowed_) reserve(size_ + 1 > cap_ ? cap_ * 2 : cap_);
    Value* slot = ::new (static_cast<void*>(data_ + size_)) Value(std::move(v));
    ++size_;
    return *slot;
  }
  void pop_back();
  iterator insert(const_iterator pos, Value v);
  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  iterator erase(const_iterator first, const_iterator last);

  friend bool operator==(const Args& a, const Args& b);

 private:
  Value* inlineData() noexcept { return reinterpret_cast<Value*>(inline_); }
  bool onHeap() const noexcept {
    return !borrowed_ && data_ != reinterpret_cast<const Value*>(inline_);
  }
  // Turns a view into a list of its own; answers the writable values.
  Value* own() {
    if (borrowed_) reserve(cap_);
    return data_;
  }
  void append(const Value* values, size_type n);
  void take(Args& other) noexcept;
  void release() noexcept;

  // The empty view behind `none`, set up before the program runs: every call without
  // arguments lends it, and a function-local one would be checked for its set-up each time.
  struct NoneTag {};
  constexpr explicit Args(NoneTag) noexcept
      : inline_{}, data_(nullptr), size_(0), cap_(0), borrowed_(true) {}
  static const Args kNone;

  alignas(Value) unsigned char inline_[kInline * sizeof(Value)];
  Value* data_ = reinterpret_cast<Value*>(inline_);
  size_type size_ = 0;
  size_type cap_ = kInline;
  bool borrowed_ = false;
};

inline const Args& Args::none() noexcept {
  return kNone;
}

// A view lent to one call as a constant list: the callee cannot turn it into a list of its
// own, so there is never anything to release after the call, and no destructor re-reads the
// view's state that the call might have changed.
class LentArgs : Undestroyed<Args> {
 public:
  LentArgs(const Value* values, Args::size_type n) noexcept
      : Undestroyed([=] { return Args::borrow(values, n); }) {}
  const Args& args() const noexcept { return get(); }
};

// Inline, as every call by value starts here.
inline Value Value::call(const Args& args) const {
  // A borrowed look at the function: copying its pointer would only count a hold up and down.
  if (const Function* f = functionRef(); f && f->fn) return f->fn(args);
  return {};
}
inline Value Value::call(std::initializer_list<Value> args) const {
  return call(LentArgs(args.begin(), args.size()).args());
}
template <std::same_as<Value>... A>
requires(sizeof...(A) > 0) [[gnu::always_inline]] inline Value Value::call(const A&... args) const {
  const LentValues<sizeof...(A)> lent(args...);
  return call(LentArgs(lent.data(), sizeof...(A)).args());
}

struct ValueHash {
  std::size_t operator()(const Value& v) const { return v.hash(); }
};

// Hashes texts of every kind alike, so maps keyed by std::string find a std::string_view
// without building a string (with std::equal_to<>).
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  // A text whose hash is known already (a string value's, see `Text::hash`).
  struct Hashed {
    std::string_view text;
    std::size_t hash;
    friend bool operator==(const Hashed& a, std::string_view b) { return a.text == b; }
  };
  std::size_t operator()(const Hashed& h) const { return h.hash; }
};

std::string formatNumber(double n);

// The int that `d` is exactly, or nullopt for a fraction, NaN, an infinity or a number outside
// int's range: the check that must come before any conversion, which would be undefined then.
std::optional<int> wholeNumber(double d);

// Outside text as a log line quotes it: whole up to kExcerptLength bytes, else its first
// kExcerptLength bytes (never splitting a UTF-8 sequence), "..." and its length, so a hostile
// megabyte does not become a megabyte of log.
inline constexpr std::size_t kExcerptLength = 200;
std::string excerpt(std::string_view text);

// A table with a 1-based list part and a keyed part that iterates in insertion order, so every
// walk over saved data is deterministic.
class Table {
 public:
  Table() = default;
  Table(std::initializer_list<std::pair<Value, Value>> entries);

  Value get(const Value& key) const;
  Value get(const char* key) const { return get(Value(key)); }
  // The value stored under the key without copying it, or nullptr when absent; valid until
  // the table changes.
  const Value* find(const Value& key) const;
  // The same for a string key given as characters: calls by name look up module and function
  // names this way, without making a string value to look for.
  const Value* findText(std::string_view key) const;
  // The same, for walks that look keys up in about the order they were set (a saved track read
  // along its event list): `hint` is where the last look-up left off, and a key found there is
  // not hashed. Start it at 0.
  // Inline for the hit at the hint, which a walk along the order of writing mostly makes.
  const Value* findNear(const Value& key, std::size_t& hint) const {
    // A key of the keyed part never addresses the list: the list takes such keys over as it grows.
    // Compared as positions: the entries' size is no power of two, their count a division.
    if (const auto* at = hash_.data() + hint; at < hash_.data() + hash_.size()) {
      if (!at->second.isNil() && at->first == key) return ++hint, &at->second;
    }
    return findNearSlow(key, hint);
  }
  // Setting nil removes the key.
  void set(const Value& key, Value value);

  // Length of the list part (1..n).
  std::size_t length() const { return list_.size(); }
  // Appends at the end of the list part (table.insert(t, v)).
  void push(Value v);
  // Inserts at 1-based `pos`, shifting the rest (table.insert(t, pos, v)).
  void insert(std::size_t pos, Value v);
  // Removes at 1-based `pos` and answers it (table.remove(t, pos)).
  Value removeAt(std::size_t pos);
  const std::vector<Value>& list() const { return list_; }

  // Number of non-nil entries in both parts.
  std::size_t size() const;
  bool empty() const { return size() == 0; }
  bool has(const Value& key) const { return !get(key).isNil(); }

  // Every entry: the list in order, then keys in insertion order. The callback must not
  // change the table; take `entries()` first to mutate while walking.
  void forEach(const std::function<void(const Value&, const Value&)>& f) const;
  std::vector<std::pair<Value, Value>> entries() const;
  // Keys of the keyed part in insertion order.
  std::vector<Value> keys() const;

  void clear();

 private:
  // Most tables of the game (event entries, records, parameters) hold a handful of keys: those
  // are found by a scan, cheaper than hashing the key; the index exists past that size only.
  static constexpr std::size_t kScanned = 8;
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
  // The position in `hash_` of the key's live entry, or kAbsent.
  std::size_t slotOf(const Value& key) const;
  // The same for the key that `same` recognises, whose hash `hash()` works out when the
  // index is read.
  template <class Same, class Hash>
  std::size_t locate(const Same& same, const Hash& hash) const;
  void indexSlot(std::size_t slot);
  void place(std::size_t slot);
  const Value* findNearSlow(const Value& key, std::size_t& hint) const;
  void forget(std::size_t slot);
  void reindex();
  void compact();
  void absorbFollowingKeys();
  std::vector<Value> list_;
  std::vector<std::pair<Value, Value>> hash_;  // removed entries keep a nil value until compaction
  // Open addressing over `hash_`, by the keys' hashes: each cell a position in `hash_` plus one,
  // 0 a free cell. Module tables, which every level load builds afresh, and saved tracks are
  // indexed without a node per key. A removed entry's cell stays until compaction and is probed
  // past; there are at least twice as many cells as entries. Empty while `hash_` is scanned.
  std::vector<std::uint32_t> index_;
  std::size_t dead_ = 0;
};

// Shorthands used all over the game code.
TablePtr newTable();
TablePtr newTable(std::initializer_list<std::pair<Value, Value>> entries);
TablePtr newList(std::initializer_list<Value> items);
// `keep` is an owner the function keeps alive (see `Function::keep`).
FunctionPtr fn(std::string name, NativeFn f, std::shared_ptr<const void> keep = nullptr);
// Argument access that answers nil past the end, as the game's calls expect.
inline const Value& arg(const Args& a, std::size_t i) {
  static const Value nil;
  return i < a.size() ? a[i] : nil;
}

// Walks a path of keys ("progress", "std", "common") through nested tables; nil when any step
// is missing.
Value getPath(const Value& root, std::initializer_list<Value> path);
// Answers the table at `key`, creating an empty one when absent or not a table.
TablePtr ensureTable(const TablePtr& t, const Value& key);

}  // namespace qv::rt
