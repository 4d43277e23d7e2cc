// The public per-panel lists of the bonus counter `int_bonus` (`show_bonus`, `iter`, `state`,
// `fly`, `event_id`: one entry per panel, 1 morph objects, 2 eye objects), which the pick-up in
// `interface_impl` reads and writes as the counter does.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::bonus {

inline constexpr const char* kWidget = "int_bonus";

// One of the lists, by panel; 0 while the widget or the list is missing.
inline long long panelValue(Context& ctx, const char* list, int panel) {
  return rt::getPath(ctx.rt.global(kWidget), {list, panel}).integer(0);
}
inline void setPanelValue(Context& ctx, const char* list, int panel, long long v) {
  if (auto t = ctx.rt.module(kWidget)) rt::ensureTable(t, list)->set(panel, v);
}

// The panel's objects.
inline std::string panelSprite(int p) {
  return "spr_int_bonus" + std::to_string(p);
}
inline std::string holdTimer(int p) {
  return "tmr_bonus" + std::to_string(p);
}
// Strip A of wheel d (1 hundreds, 2 tens, 3 units), or its copy B.
inline std::string strip(int p, int d, bool copy) {
  return "spr_int_bonus" + std::to_string(p) + "_count_" + std::to_string(d) + (copy ? "_1" : "");
}

// The panel's steps, called by name.
inline void showAnim(Context& ctx, int p) {
  ctx.rt.call(kWidget, "ShowAnim", {"show", p});
}
inline void hideAnim(Context& ctx, int p) {
  ctx.rt.call(kWidget, "HideAnim", {"hide", p});
}
inline void waitAnim(Context& ctx, int p) {
  ctx.rt.call(kWidget, "WaitAnim", {"show", p});
}
// A flight has ended: the counter rolls on to its target.
inline void countTotal(Context& ctx, int p) {
  ctx.rt.call(kWidget, "CountTotal", {"increase", p});
}
inline void checkScreen(Context& ctx) {
  ctx.rt.call(kWidget, "CheckScreen");
}

}  // namespace qv::bonus
