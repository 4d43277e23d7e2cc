// Small pieces shared by the room switch, the zoom zones, the gates and the item services: flag
// arguments, points, key-frame lists and guarded reads of other modules' fields.
#pragma once

#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/bind.h"
#include "shared/context.h"

namespace qv {

// Script flags: nil, false and 0 are off, everything else is on (callers pass 0/1 and booleans).
// A level, room or chapter name that may become part of an asset path: letters, digits and
// "_" only, at most 64 of them.
inline bool plainName(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

inline bool flagOn(const rt::Value& v) {
  return rt::Flag::of(v);
}

// A point given as a pair {x, y} or a record {x = .., y = ..}; false and nil are no point.
inline bool readPoint(const rt::Value& v, pf::Vec2& out) {
  auto t = v.table();
  if (!t) return false;
  rt::Value x = t->get(1), y = t->get(2);
  if (!x.isNumber() || !y.isNumber()) x = t->get("x"), y = t->get("y");
  if (!x.isNumber() || !y.isNumber()) return false;
  out = {x.num(), y.num()};
  return true;
}
inline rt::Value pointRecord(pf::Vec2 p) {
  return rt::newTable({{"x", p.x}, {"y", p.y}});
}

// A track of two keys, from `from` at 0 s to `to` at `time`.
inline std::vector<pf::Key> twoKeys(double time, int fromCode, std::vector<double> from, int toCode,
                                    std::vector<double> to) {
  return {pf::Key{0, fromCode, std::move(from)}, pf::Key{time, toCode, std::move(to)}};
}

// The key list as the frame widget receives it: a list of {time, code, value, ...}.
inline rt::Value keyList(const std::vector<pf::Key>& keys) {
  auto list = rt::newTable();
  for (const auto& k : keys) {
    auto row = rt::newList({k.time, k.interp});
    for (double v : k.values) row->push(v);
    list->push(rt::Value(row));
  }
  return rt::Value(list);
}

// Sets the pointer's cursor: a cursor code, or the name of its constant ("CURSOR_HAND"); nil is
// the default cursor. Anything else leaves the cursor as it is.
inline void setCursor(Context& ctx, const rt::Value& cursor) {
  const rt::Value n = cursor.isNil()      ? ctx.rt.global("CURSOR_DEFAULT")
                      : cursor.isString() ? ctx.rt.global(cursor.str())
                                          : cursor;
  if (n.isNumber()) ctx.pf.cursors.set(static_cast<int>(n.integer()));
}

// The room of the running chapter's map whose scene holds `object`, "" when none does (or the
// object is gone).
inline std::string mapRoomHolding(Context& ctx, const std::string& object) {
  const rt::TablePtr rooms = ctx.rt.global("game").get("map_rooms").table();
  if (!rooms || !ctx.pf.scene.exists(object)) return "";
  for (std::string o = object; !o.empty(); o = ctx.pf.scene.parent(o))
    if (rooms->has(o)) return o;
  return "";
}

// A field of a module table, nil when the module is not loaded.
inline rt::Value moduleField(Context& ctx, const std::string& module, const char* field) {
  return ctx.rt.global(module).get(field);
}

// Registers a module whose state outlives its table: one `State` per registration, which the
// module's `Init` starts afresh.
template <typename State, typename Build>
void registerWithState(Context& ctx, const char* path, const char* name, Build build) {
  auto st = std::make_shared<State>();
  ctx.rt.registerModule(path, name, [&ctx, st, build](rt::Runtime&) { return build(ctx, st); });
}

// An answer that is a name or nothing: nil counts as "".
inline std::string nameOrEmpty(const rt::Value& v) {
  return v.isString() ? v.str() : "";
}

}  // namespace qv
