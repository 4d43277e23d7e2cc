/*
 * Maps property names to typed access on `ObjectProps`: one table row per property holds its name,
 * its type and a pair of plain functions that read and write it. A write goes in two steps: the
 * value is first tested against the row's type, and only then handed to the row's writer, which
 * converts without testing again. Lookups by name go through a hash index built from the table at
 * first use. Row positions matter beyond this code, since the store keeps them as slots of
 * prepared properties and pairs them with the key list when it takes a snapshot.
 */
#include "platform/headless/scene_props.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qv::pf::headless {

namespace {

Value colorValue(const Color& c) {
  return Value(rt::newList({c.r, c.g, c.b}));
}
// Indexes three entries unchecked, so the value must have passed the Color test in `typeProblem`.
Color toColor(const Value& v) {
  const auto& l = v.table()->list();
  return {l[0].num(), l[1].num(), l[2].num()};
}
// No rectangle reads as nil, and `rectOf` turns nil back into none, so the two are inverses.
Value rectValue(const std::optional<Rect>& r) {
  if (!r) return {};
  return Value(rt::newTable({{"x", r->x}, {"y", r->y}, {"w", r->w}, {"h", r->h}}));
}

// The member is a template argument, so each instance is an ordinary function whose address fits
// the table's function pointers.
template <auto M>
Value getField(const ObjectProps& p) {
  return Value(p.*M);
}
template <auto M>
void putNum(ObjectProps& p, const Value& v) {
  p.*M = v.num();
}
template <auto M>
void putBool(ObjectProps& p, const Value& v) {
  p.*M = v.asBool();
}
// Assigned from the value's own text rather than from a copy of it, so a string that already
// has the room (a node's buffer kept from the object it held before) takes it without allocating.
template <auto M>
void putStr(ObjectProps& p, const Value& v) {
  // A Text property also accepts numbers, which are stored here in their text form.
  if (v.isString())
    p.*M = v.str();
  else
    p.*M = v.toString();
}
template <auto M>
Value getColor(const ObjectProps& p) {
  return colorValue(p.*M);
}
template <auto M>
void putColor(ObjectProps& p, const Value& v) {
  p.*M = toColor(v);
}
template <auto M>
Value getRect(const ObjectProps& p) {
  return rectValue(p.*M);
}
template <auto M>
void putRect(ObjectProps& p, const Value& v) {
  p.*M = rectOf(v);
}
template <auto M>
void putHandler(ObjectProps& p, const Value& v) {
  p.*M = v;
}
// The pointer events share one row of handlers, indexed by the enum's value; the store's `handler`
// and `setHandler` use the same index.
template <PointerEvent E>
Value getEvent(const ObjectProps& p) {
  return p.handlers[static_cast<int>(E)];
}
template <PointerEvent E>
void putEvent(ObjectProps& p, const Value& v) {
  p.handlers.set(static_cast<int>(E), v);
}

// Lists every parameter slot, the unset ones included, so the result has the same length whatever
// was written.
Value getParams(const ObjectProps& p) {
  auto t = rt::newTable();
  for (const auto& s : p.text_params) t->push(Value(s));
  return Value(t);
}
void putParams(ObjectProps& p, const Value& v) {
  // Cleared first, so a shorter list leaves nothing behind: after six parameters, writing two
  // resets the other four.
  p.text_params = {};
  if (v.isNil()) return;
  const auto& l = v.table()->list();
  for (std::size_t i = 0; i < l.size() && i < p.text_params.size(); ++i)
    p.text_params.set(i, l[i].isString() ? l[i].str() : l[i].toString());
}

using P = ObjectProps;
// A row's position is its identity: `prepare` stores it as a slot and `setPrepared` indexes with
// it. Rows whose value can be unset read as nil then, and their writers take nil to clear it.
const PropDesc kProps[] = {
    {"x", PType::Number, getField<&P::x>, putNum<&P::x>},
    {"y", PType::Number, getField<&P::y>, putNum<&P::y>},
    {"depth", PType::Number, getField<&P::depth>, putNum<&P::depth>},
    {"angle", PType::Number, getField<&P::angle>, putNum<&P::angle>},
    {"scale_x", PType::Number, getField<&P::scale_x>, putNum<&P::scale_x>},
    {"scale_y", PType::Number, getField<&P::scale_y>, putNum<&P::scale_y>},
    {"opacity", PType::Number, getField<&P::opacity>, putNum<&P::opacity>},
    {"visible", PType::Bool, getField<&P::visible>, putBool<&P::visible>},
    {"active", PType::Bool, getField<&P::active>, putBool<&P::active>},
    {"input", PType::Bool, getField<&P::input>, putBool<&P::input>},
    {"resource", PType::String, getField<&P::resource>, putStr<&P::resource>},
    {"tint", PType::Color, getColor<&P::tint>, putColor<&P::tint>},
    {"font_color", PType::Color, getColor<&P::font_color>, putColor<&P::font_color>},
    {"text", PType::Text, getField<&P::text>, putStr<&P::text>},
    {"text_params", PType::Params, getParams, putParams},
    {"font_size", PType::Number, getField<&P::font_size>, putNum<&P::font_size>},
    {"wrap_width", PType::Number, getField<&P::wrap_width>, putNum<&P::wrap_width>},
    {"clip", PType::Rect, getRect<&P::clip>, putRect<&P::clip>},
    {"hit", PType::Rect, getRect<&P::hit>, putRect<&P::hit>},
    {"offset_x", PType::Number, [](const P& p) { return Value(p.offset.x); },
     [](P& p, const Value& v) { p.offset.x = v.num(); }},
    {"offset_y", PType::Number, [](const P& p) { return Value(p.offset.y); },
     [](P& p, const Value& v) { p.offset.y = v.num(); }},
    {"width", PType::Number, getField<&P::width>, putNum<&P::width>},
    {"height", PType::Number, getField<&P::height>, putNum<&P::height>},
    {"frame", PType::Int, getField<&P::frame>,
     [](P& p, const Value& v) {
       // Checked before the conversion: a double beyond int's range (or NaN) has no int.
       const double f = std::floor(v.num());
       // Rounds down and clamps: 3.7 gives 3, 0.5 and -2 give 0, and 3e9 gives 2147483647. NaN
       // fails the first comparison and gives 0.
       p.frame = f >= 1 ? (f < 2147483647.0 ? static_cast<int>(f) : 2147483647) : 0;
     }},
    {"sequence", PType::String, getField<&P::sequence>, putStr<&P::sequence>},
    {"playing", PType::Bool, getField<&P::playing>, putBool<&P::playing>},
    {"end_trigger", PType::Handler, getField<&P::end_trigger>, putHandler<&P::end_trigger>},
    {"seconds", PType::Number, getField<&P::seconds>, putNum<&P::seconds>},
    {"stopwatch", PType::Bool, getField<&P::stopwatch>, putBool<&P::stopwatch>},
    {"cached", PType::Bool, getField<&P::cached>, putBool<&P::cached>},
    {"drag_enabled", PType::Bool, getField<&P::drag_enabled>, putBool<&P::drag_enabled>},
    {"pinch_enabled", PType::Bool, getField<&P::pinch_enabled>, putBool<&P::pinch_enabled>},
    {"video_length", PType::Number, getField<&P::video_length>, putNum<&P::video_length>},
    {"max_bytes", PType::Int, getField<&P::max_bytes>,
     [](P& p, const Value& v) {
       const double b = std::floor(v.num());
       // Rounds down and clamps to 0 through 65536: 100.9 gives 100, -5 gives 0 and 70000 gives
       // 65536.
       p.max_bytes = b >= 1 ? (b < 65536.0 ? static_cast<int>(b) : 65536) : 0;
     }},
    {"vertices", PType::Points,
     [](const P& p) {
       if (p.vertices.empty()) return Value();
       auto t = rt::newTable();
       for (const auto& v : p.vertices) t->push(Value(rt::newTable({{"x", v.x}, {"y", v.y}})));
       return Value(t);
     },
     [](P& p, const Value& v) {
       p.vertices.clear();
       // Nil has no table, so writing nil only clears the points.
       if (auto l = v.table())
         for (const auto& e : l->list()) p.vertices.push_back({e["x"].num(), e["y"].num()});
     }},
    {"on_down", PType::Handler, getEvent<PointerEvent::Down>, putEvent<PointerEvent::Down>},
    {"on_up", PType::Handler, getEvent<PointerEvent::Up>, putEvent<PointerEvent::Up>},
    {"on_enter", PType::Handler, getEvent<PointerEvent::Enter>, putEvent<PointerEvent::Enter>},
    {"on_leave", PType::Handler, getEvent<PointerEvent::Leave>, putEvent<PointerEvent::Leave>},
    {"on_drag_start", PType::Handler, getEvent<PointerEvent::DragStart>,
     putEvent<PointerEvent::DragStart>},
    {"on_drag", PType::Handler, getEvent<PointerEvent::Drag>, putEvent<PointerEvent::Drag>},
    {"on_drag_end", PType::Handler, getEvent<PointerEvent::DragEnd>,
     putEvent<PointerEvent::DragEnd>},
    {"on_confirm", PType::Handler, getEvent<PointerEvent::Confirm>,
     putEvent<PointerEvent::Confirm>},
};

constexpr std::size_t kPropCount = std::size(kProps);

// Every set and get looks a property up by its name, so names are found through a small open
// table keyed by length and the first and last letters: one or two comparisons, not a scan.
// The names are held as views, so a probe that meets another name mostly tells by its length
// without reading the letters.
struct PropIndex {
  // A free slot holds -1; the others hold a row number of `kProps`.
  static constexpr std::size_t kSlots = 128;
  std::array<std::int8_t, kSlots> slot;
  std::array<std::string_view, kPropCount> names;
  // Needs a non-empty name, since it reads the first and last letters. For "x" the sum is 31 + 840
  // + 120 = 991, which lands in slot 95.
  static std::size_t place(std::string_view n) {
    return (n.size() * 31 + static_cast<unsigned char>(n.front()) * 7 +
            static_cast<unsigned char>(n.back())) %
           kSlots;
  }
  PropIndex() {
    slot.fill(-1);
    for (std::size_t i = 0; i < kPropCount; ++i) {
      names[i] = kProps[i].name;
      // On a collision the name takes the next free slot, wrapping at the end; `find` walks the
      // same path.
      std::size_t at = place(names[i]);
      while (slot[at] >= 0) at = (at + 1) % kSlots;
      slot[at] = static_cast<std::int8_t>(i);
    }
  }
  const PropDesc* find(std::string_view n) const {
    if (n.empty()) return nullptr;
    // A free slot ends the search, as insertion would have used it for this name. This holds
    // because names are never taken out of the index.
    for (std::size_t at = place(n); slot[at] >= 0; at = (at + 1) % kSlots)
      if (n == names[slot[at]]) return &kProps[slot[at]];
    return nullptr;
  }
};
// This also guarantees free slots, without which a search for an unknown name would not end, and
// keeps row numbers below 64, within the range of `std::int8_t`.
static_assert(kPropCount < PropIndex::kSlots / 2, "the index keeps its probes short");

// Infinities and NaN are refused here, so they do not reach an object's numbers through a checked
// write.
bool finiteNumber(const Value& v) {
  return v.isNumber() && std::isfinite(v.num());
}

}  // namespace

std::optional<Rect> rectOf(const Value& v) {
  if (v.isNil()) return std::nullopt;
  // Made once: the keys are looked up for every rectangle written.
  static const Value x("x"), y("y"), w("w"), h("h");
  // Reads the four fields unchecked; the record must have passed the Rect test first.
  return Rect{v[x].num(), v[y].num(), v[w].num(), v[h].num()};
}

std::span<const PropDesc> sceneProps() {
  return kProps;
}

const PropDesc* findProp(std::string_view name) {
  // Built on the first call and only read afterwards. The answer points into `kProps` itself,
  // which lets `prepare` get the slot by subtracting the table's start.
  static const PropIndex index;
  return index.find(name);
}

// The property names as values, made once per thread: a snapshot is a record of every property,
// and building its keys afresh each time would allocate them all again.
std::span<const Value> propKeys() {
  thread_local const std::array<Value, kPropCount> keys = [] {
    std::array<Value, kPropCount> k;
    // Key i names row i, which a snapshot relies on when it walks both side by side. The span
    // returned borrows this thread's array and must not outlive the thread.
    for (std::size_t i = 0; i < kPropCount; ++i) k[i] = Value(kProps[i].name);
    return k;
  }();
  return keys;
}

// "" when the value suits the type, else what the property takes.
const char* typeProblem(PType t, const Value& v) {
  // Each answer is a string literal, so nothing is allocated for a value that suits, and callers
  // test just the first character. Number and Int share a test: a fraction is accepted for an Int
  // and rounded down by its writer.
  switch (t) {
    case PType::Number:
    case PType::Int:
      return finiteNumber(v) ? "" : "takes a number";
    case PType::Bool:
      return v.isBool() ? "" : "takes true or false";
    case PType::String:
      return v.isString() ? "" : "takes a string";
    case PType::Text:
      return v.isString() || finiteNumber(v) ? "" : "takes a string";
    case PType::Color: {
      auto t3 = v.table();
      // Both tests are needed: `toColor` reads exactly three entries and takes each as a number.
      bool ok = t3 && t3->length() == 3 &&
                std::all_of(t3->list().begin(), t3->list().end(), finiteNumber);
      return ok ? "" : "takes a list of three numbers";
    }
    case PType::Params: {
      if (v.isNil()) return "";
      auto l = v.table();
      // Six matches the placeholders %0 to %5 that `shownText` fills in.
      bool ok = l && l->length() <= 6 &&
                std::all_of(l->list().begin(), l->list().end(),
                            [](auto& e) { return e.isString() || finiteNumber(e); });
      return ok ? "" : "takes a list of up to six strings or numbers";
    }
    case PType::Rect: {
      if (v.isNil()) return "";
      // The table test comes first, so the fields are looked up only on a table.
      bool ok = v.isTable() && finiteNumber(v["x"]) && finiteNumber(v["y"]) &&
                finiteNumber(v["w"]) && finiteNumber(v["h"]);
      return ok ? "" : "takes a record {x, y, w, h} or nil";
    }
    case PType::Handler:
      // Nil is accepted because it removes the handler; a code string is not examined here.
      return v.isNil() || v.isString() || v.isFunction() ? "" : "takes a function or a code string";
    case PType::Points: {
      if (v.isNil()) return "";
      auto l = v.table();
      bool ok = l && std::all_of(l->list().begin(), l->list().end(), [](auto& e) {
                  return e.isTable() && finiteNumber(e["x"]) && finiteNumber(e["y"]);
                });
      return ok ? "" : "takes a list of points {x, y}";
    }
  }
  return "";
}

std::string propProblem(const PropDesc* d, std::string_view prop, const Value& v) {
  // Must come first, as the type is read through `d` next.
  if (!d) return "unknown property '" + std::string(prop) + "'";
  const char* problem = typeProblem(d->type, v);
  // Suitable values leave before any message is built, so the usual case costs no string work.
  if (!*problem) return {};
  return "property '" + std::string(prop) + "' " + problem + ", got " + v.toString();
}

}  // namespace qv::pf::headless
