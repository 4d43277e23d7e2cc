#include "runtime/value.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

namespace qv::rt {

Value::Value(TablePtr t) noexcept {
  if (t) type_ = Type::Table, ::new (static_cast<void*>(&t_)) TablePtr(std::move(t));
}

namespace {
// Most texts come back from the same characters again and again (literals, and the names in
// declarations built once), so where they lie finds their interned text without hashing them.
// The place may hold other characters by now: they are compared before the text is taken. Only
// interned texts are remembered here, as the dictionary keeps them for good.
class SeenTexts {
 public:
  const Text* find(std::string_view s) const {
    for (const Seen& e : bucket(s))
      if (e.at == s.data() && e.text && e.text->text.size() == s.size() &&
          std::memcmp(e.text->text.data(), s.data(), s.size()) == 0)
        return e.text;
    return nullptr;
  }
  // The newest first: a text met again soon is found at the first look.
  void note(std::string_view s, const Text* interned) {
    Bucket& b = bucket(s);
    b[1] = b[0];
    b[0] = {s.data(), interned};
  }

 private:
  struct Seen {
    const char* at;
    const Text* text;
  };
  // Two places to a bucket: of the few thousand places a level load interns from, many share
  // a bucket with another, and two that do would otherwise push each other out at every look.
  using Bucket = std::array<Seen, 2>;
  static constexpr unsigned kBits = 12;
  Bucket& bucket(std::string_view s) const {
    const auto place = reinterpret_cast<std::uintptr_t>(s.data()) + s.size();
    return buckets_[(place * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
  }
  mutable Bucket buckets_[std::size_t{1} << kBits] = {};
};
SeenTexts seenTexts;
}  // namespace

TextPtr Value::internedText(std::string_view s) {
  // Bounded in length and number, so outside text that reaches here cannot grow it without
  // end; past the bound a text is simply not shared.
  constexpr std::size_t kLongest = 32, kMost = std::size_t{1} << 16;
  if (s.size() > kLongest) return TextPtr(new Text(std::string(s)));
  if (const Text* seen = seenTexts.find(s)) {
    ++seen->refs;
    return TextPtr(seen);
  }
  // Never freed, and every text in it keeps a hold of its own: values in statics may be dropped
  // after it in any order. The keys view the texts' own characters.
  static auto& texts = *new std::unordered_map<std::string_view, const Text*>();
  if (auto it = texts.find(s); it != texts.end()) {
    seenTexts.note(s, it->second);
    ++it->second->refs;
    return TextPtr(it->second);
  }
  auto* text = new Text(std::string(s));
  if (texts.size() < kMost) {
    ++text->refs;
    texts.emplace(text->text, text);
    seenTexts.note(s, text);
  }
  return TextPtr(text);
}

void Value::freeText(const Text* t) noexcept {
  delete t;
}
void Value::freeFunction(const Function* f) noexcept {
  delete f;
}

double Value::numFromText(double def) const {
  if (isString()) {
    const std::string& s = str();
    if (s.empty()) return def;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (end && *end == '\0') return d;
  }
  return def;
}

long long Value::integer(long long def) const {
  double d = num(static_cast<double>(def));
  if (!std::isfinite(d)) return def;
  // Converting a double outside the range of long long is undefined, so clamp first.
  constexpr double kLimit = 9223372036854775807.0;  // 2^63
  if (d >= kLimit) return std::numeric_limits<long long>::max();
  if (d <= -kLimit) return std::numeric_limits<long long>::min();
  return static_cast<long long>(d);
}

std::optional<int> wholeNumber(double d) {
  // Both bounds are exact doubles, and the comparisons are false for NaN.
  if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
    return std::nullopt;
  const int n = static_cast<int>(d);
  if (n != d) return std::nullopt;
  return n;
}

const std::string& Value::emptyString() {
  static const std::string empty;
  return empty;
}

FunctionPtr Value::function() const {
  if (!isFunction()) return nullptr;
  ++f_->refs;
  return FunctionPtr(f_);
}

Value Value::call() const {
  return call(Args::none());
}

std::string excerpt(std::string_view text) {
  if (text.size() <= kExcerptLength) return std::string(text);
  std::size_t cut = kExcerptLength;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string formatNumber(double n) {
  if (std::isnan(n)) return "nan";
  if (std::isinf(n)) return n > 0 ? "inf" : "-inf";
  if (n == std::floor(n) && std::fabs(n) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
    return buf;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14g", n);
  return buf;
}

std::string Value::toString() const {
  switch (type()) {
    case Type::Nil:
      return "nil";
    case Type::Bool:
      return b_ ? "true" : "false";
    case Type::Number:
      return formatNumber(n_);
    case Type::String:
      return str();
    case Type::Table:
      return "table";
    case Type::Function: {
      return f_->name.empty() ? "function" : "function " + f_->name;
    }
  }
  return "nil";
}

Value Value::get(const Value& key) const {
  if (const Table* t = tableRef()) return t->get(key);
  return {};
}

bool Value::sameOther(const Value& o) const {
  switch (type()) {
    case Type::Nil:
      return true;
    case Type::Bool:
      return b_ == o.b_;
    case Type::Number:
      return n_ == o.n_;
    case Type::String:
      return *s_ == *o.s_;
    case Type::Table:
      return t_ == o.t_;
    case Type::Function:
      return f_ == o.f_;
  }
  return false;
}

std::ostream& operator<<(std::ostream& os, const Value& v) {
  if (v.isString()) return os << '"' << v.str() << '"';
  return os << v.toString();
}

std::size_t Value::hash() const {
  switch (type()) {
    case Type::Nil:
      return 0;
    case Type::Bool:
      return b_ ? 1 : 2;
    case Type::Number: {
      const double d = n_;
      return std::hash<double>{}(d == 0 ? 0.0 : d);
    }
    case Type::String:
      return s_->hash();
    case Type::Table:
      return std::hash<const void*>{}(t_.get());
    case Type::Function:
      return std::hash<const void*>{}(f_);
  }
  return 0;
}

// ---- Args ----

constinit const Args Args::kNone{Args::NoneTag{}};

Args& Args::operator=(const Args& other) {
  if (this == &other) return *this;
  if (borrowed_ || other.size_ > cap_) {
    Args copy(other);
    *this = std::move(copy);
    return *this;
  }
  clear();
  append(other.data_, other.size_);
  return *this;
}

Args& Args::operator=(Args&& other) noexcept {
  if (this == &other) return *this;
  release();
  data_ = inlineData();
  size_ = 0;
  cap_ = kInline;
  borrowed_ = false;
  take(other);
  return *this;
}

Args& Args::operator=(std::initializer_list<Value> values) {
  Args copy(values);
  return *this = std::move(copy);
}

const Value& Args::at(size_type i) const {
  if (i >= size_) throw std::out_of_range("Args::at");
  return data_[i];
}

Value& Args::at(size_type i) {
  if (i >= size_) throw std::out_of_range("Args::at");
  return own()[i];
}

void Args::reserve(size_type n) {
  if (!borrowed_ && n <= cap_) return;
  const size_type cap = n < kInline ? kInline : n;
  const bool toInline = cap == kInline && borrowed_;
  Value* fresh = toInline ? inlineData()
                          : static_cast<Value*>(::operator new(cap * sizeof(Value),
                                                               std::align_val_t(alignof(Value))));
  if (borrowed_) {
    // A view's values belong to the caller: copy them.
    try {
      std::uninitialized_copy(data_, data_ + size_, fresh);
    } catch (...) {
      if (!toInline) ::operator delete(fresh, std::align_val_t(alignof(Value)));
      throw;
    }
  } else {
    std::uninitialized_move(data_, data_ + size_, fresh);
    std::destroy(data_, data_ + size_);
    if (onHeap()) ::operator delete(data_, std::align_val_t(alignof(Value)));
  }
  data_ = fresh;
  cap_ = cap;
  borrowed_ = false;
}

void Args::resize(size_type n) {
  if (n < size_) {
    own();
    std::destroy(data_ + n, data_ + size_);
    size_ = n;
    return;
  }
  reserve(n);
  own();
  for (; size_ < n; ++size_) ::new (static_cast<void*>(data_ + size_)) Value();
}

void Args::clear() noexcept {
  if (borrowed_) {
    data_ = inlineData();
    cap_ = kInline;
    borrowed_ = false;
  } else {
    std::destroy(data_, data_ + size_);
  }
  size_ = 0;
}

void Args::pop_back() {
  own();
  std::destroy_at(data_ + --size_);
}

Args::iterator Args::insert(const_iterator pos, Value v) {
  const auto at = static_cast<size_type>(pos - data_);
  emplace_back(std::move(v));
  std::rotate(data_ + at, data_ + size_ - 1, data_ + size_);
  return data_ + at;
}

Args::iterator Args::erase(const_iterator first, const_iterator last) {
  const auto from = static_cast<size_type>(first - data_);
  const auto to = static_cast<size_type>(last - data_);
  own();
  if (from == to) return data_ + from;  // moving the tail onto itself would empty its values
  Value* end = std::move(data_ + to, data_ + size_, data_ + from);
  std::destroy(end, data_ + size_);
  size_ -= to - from;
  return data_ + from;
}

bool operator==(const Args& a, const Args& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

void Args::append(const Value* values, size_type n) {
  reserve(size_ + n);
  std::uninitialized_copy(values, values + n, data_ + size_);
  size_ += n;
}

void Args::take(Args& other) noexcept {
  if (other.borrowed_) {
    data_ = other.data_;
    size_ = cap_ = other.size_;
    borrowed_ = true;
    other.clear();
    return;
  }
  if (other.onHeap()) {
    data_ = other.data_;
    size_ = other.size_;
    cap_ = other.cap_;
    other.data_ = other.inlineData();
    other.size_ = 0;
    other.cap_ = kInline;
    return;
  }
  std::uninitialized_move(other.data_, other.data_ + other.size_, data_);
  size_ = other.size_;
  other.clear();
}

void Args::release() noexcept {
  if (borrowed_) return;
  std::destroy(data_, data_ + size_);
  if (onHeap()) ::operator delete(data_, std::align_val_t(alignof(Value)));
}

// ---- Table ----

namespace {
// The list slot a key addresses, or 0 when it is not a positive whole number.
std::size_t listIndex(const Value& key) {
  if (!key.isNumber()) return 0;
  double d = key.num();
  if (d < 1 || d != std::floor(d) || d > 1e15) return 0;
  return static_cast<std::size_t>(d);
}
}  // namespace

Table::Table(std::initializer_list<std::pair<Value, Value>> entries) {
  // Room for the keyed entries at once: the game builds most of its small tables this way (a
  // saved event's flags, a message's parameters), and growing one entry at a time would leave
  // each table's entries behind a chain of freed smaller blocks.
  std::size_t keyed = 0;
  for (const auto& entry : entries) keyed += entry.first.isNumber() ? 0 : 1;
  hash_.reserve(keyed);
  for (const auto& [k, v] : entries) set(k, v);
}

namespace {
// The first cell to probe: the hash's bits mixed, as pointers (tables and functions as keys)
// hash to themselves and would leave the low bits alike.
std::size_t firstCell(std::size_t hash, std::size_t mask) {
  const std::uint64_t h = static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(h ^ (h >> 32)) & mask;
}
}  // namespace

template <class Same, class Hash>
std::size_t Table::locate(const Same& same, const Hash& hash) const {
  if (hash_.size() <= kScanned) {
    for (std::size_t i = 0; i < hash_.size(); ++i)
      if (!hash_[i].second.isNil() && same(hash_[i].first)) return i;
    return kAbsent;
  }
  const std::size_t mask = index_.size() - 1;
  for (std::size_t i = firstCell(hash(), mask);; i = (i + 1) & mask) {
    const std::uint32_t cell = index_[i];
    if (cell == 0) return kAbsent;
    const auto& [k, v] = hash_[cell - 1];
    if (!v.isNil() && same(k)) return cell - 1;
  }
}

std::size_t Table::slotOf(const Value& key) const {
  // Keys are mostly texts: compared and hashed as texts, without going through the kinds.
  if (const Text* text = key.textRef())
    return locate(
        [text](const Value& k) {
          const Text* other = k.textRef();
          return other && *other == *text;
        },
        [text] { return text->hash(); });
  return locate([&key](const Value& k) { return k == key; }, [&key] { return key.hash(); });
}

const Value* Table::findText(std::string_view key) const {
  const std::size_t slot =
      locate([key](const Value& k) { return k.isString() && k.str() == key; },
             // The hash a string value's text works out for the same characters.
             [key] { return std::hash<std::string_view>{}(key); });
  return slot == kAbsent ? nullptr : &hash_[slot].second;
}

void Table::forget(std::size_t slot) {
  hash_[slot].second = Value();
  ++dead_;
}

void Table::place(std::size_t slot) {
  const std::size_t mask = index_.size() - 1;
  std::size_t i = firstCell(hash_[slot].first.hash(), mask);
  while (index_[i] != 0) i = (i + 1) & mask;
  index_[i] = static_cast<std::uint32_t>(slot + 1);
}

void Table::indexSlot(std::size_t slot) {
  if (index_.size() < 2 * hash_.size())
    reindex();
  else
    place(slot);
}

void Table::reindex() {
  index_.clear();
  if (hash_.size() <= kScanned) return;
  std::size_t cells = 32;
  while (cells < 2 * hash_.size()) cells *= 2;
  index_.assign(cells, 0);
  for (std::size_t i = 0; i < hash_.size(); ++i)
    if (!hash_[i].second.isNil()) place(i);
}

const Value* Table::find(const Value& key) const {
  if (std::size_t i = listIndex(key); i >= 1 && i <= list_.size())
    return list_[i - 1].isNil() ? nullptr : &list_[i - 1];
  if (key.isNil()) return nullptr;
  const std::size_t slot = slotOf(key);
  return slot == kAbsent ? nullptr : &hash_[slot].second;
}

const Value* Table::findNearSlow(const Value& key, std::size_t& hint) const {
  if (key.isNil() || listIndex(key) != 0) return find(key);
  const std::size_t slot = slotOf(key);
  if (slot == kAbsent) return nullptr;
  hint = slot + 1;
  return &hash_[slot].second;
}

Value Table::get(const Value& key) const {
  const Value* v = find(key);
  return v ? *v : Value();
}

void Table::set(const Value& key, Value value) {
  // NaN never equals itself, so a NaN key could be stored but never found or removed.
  if (key.isNil() || (key.isNumber() && std::isnan(key.num()))) return;
  std::size_t i = listIndex(key);
  if (i >= 1 && i <= list_.size()) {
    list_[i - 1] = std::move(value);
    while (!list_.empty() && list_.back().isNil()) list_.pop_back();
    return;
  }
  if (i == list_.size() + 1 && !value.isNil()) {
    list_.push_back(std::move(value));
    absorbFollowingKeys();
    return;
  }
  if (const std::size_t slot = slotOf(key); slot != kAbsent) {
    if (value.isNil()) {
      forget(slot);
      if (dead_ > 16 && dead_ * 2 > hash_.size()) compact();
    } else {
      hash_[slot].second = std::move(value);
    }
    return;
  }
  if (value.isNil()) return;
  // A table given one keyed entry is mostly given a few (a record, a module's operations):
  // room for four at once spares the smallest regrowths.
  if (hash_.capacity() == 0) hash_.reserve(4);
  hash_.emplace_back(key, std::move(value));
  if (hash_.size() > kScanned) indexSlot(hash_.size() - 1);
}

// Keeps the keyed part free of the key just past the list: such keys move over to the list.
void Table::absorbFollowingKeys() {
  for (;;) {
    const std::size_t slot = slotOf(Value(static_cast<double>(list_.size() + 1)));
    if (slot == kAbsent) break;
    list_.push_back(std::move(hash_[slot].second));
    forget(slot);
  }
  if (dead_ > 16 && dead_ * 2 > hash_.size()) compact();
}

void Table::compact() {
  std::vector<std::pair<Value, Value>> kept;
  kept.reserve(hash_.size() - dead_);
  for (auto& e : hash_)
    if (!e.second.isNil()) kept.push_back(std::move(e));
  hash_ = std::move(kept);
  dead_ = 0;
  reindex();
}

void Table::push(Value v) {
  // A list being built has no keyed entries: none to take over, nor any key to look up. Most
  // lists the game builds are short rows, which room for four takes at once.
  if (hash_.empty()) {
    if (v.isNil()) return;
    if (list_.capacity() == 0) list_.reserve(4);
    list_.push_back(std::move(v));
    return;
  }
  set(Value(static_cast<double>(list_.size() + 1)), std::move(v));
}

void Table::insert(std::size_t pos, Value v) {
  if (pos < 1) pos = 1;
  if (pos > list_.size()) {
    push(std::move(v));
    return;
  }
  list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(pos - 1), std::move(v));
  absorbFollowingKeys();
}

Value Table::removeAt(std::size_t pos) {
  if (pos < 1 || pos > list_.size()) return {};
  Value v = std::move(list_[pos - 1]);
  list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(pos - 1));
  while (!list_.empty() && list_.back().isNil()) list_.pop_back();
  return v;
}

std::size_t Table::size() const {
  std::size_t n = hash_.size() - dead_;
  for (const auto& v : list_)
    if (!v.isNil()) ++n;
  return n;
}

void Table::forEach(const std::function<void(const Value&, const Value&)>& f) const {
  for (std::size_t i = 0; i < list_.size(); ++i)
    if (!list_[i].isNil()) f(Value(static_cast<double>(i + 1)), list_[i]);
  for (const auto& [k, v] : hash_)
    if (!v.isNil()) f(k, v);
}

std::vector<std::pair<Value, Value>> Table::entries() const {
  std::vector<std::pair<Value, Value>> out;
  out.reserve(list_.size() + hash_.size() - dead_);
  forEach([&](const Value& k, const Value& v) { out.emplace_back(k, v); });
  return out;
}

std::vector<Value> Table::keys() const {
  std::vector<Value> out;
  for (const auto& [k, v] : hash_)
    if (!v.isNil()) out.push_back(k);
  return out;
}

void Table::clear() {
  list_.clear();
  hash_.clear();
  index_.clear();
  dead_ = 0;
}

TablePtr newTable() {
  return std::make_shared<Table>();
}
TablePtr newTable(std::initializer_list<std::pair<Value, Value>> entries) {
  return std::make_shared<Table>(entries);
}
TablePtr newList(std::initializer_list<Value> items) {
  auto t = newTable();
  for (const auto& v : items) t->push(v);
  return t;
}
FunctionPtr fn(std::string name, NativeFn f, std::shared_ptr<const void> keep) {
  return FunctionPtr(new Function{std::move(name), std::move(f), 1, std::move(keep)});
}

Value getPath(const Value& root, std::initializer_list<Value> path) {
  Value cur = root;
  for (const auto& k : path) {
    auto t = cur.table();
    if (!t) return {};
    cur = t->get(k);
  }
  return cur;
}

TablePtr ensureTable(const TablePtr& t, const Value& key) {
  if (!t) return nullptr;
  if (auto existing = t->get(key).table()) return existing;
  auto created = newTable();
  t->set(key, created);
  return created;
}

}  // namespace qv::rt
