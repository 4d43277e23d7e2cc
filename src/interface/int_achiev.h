// Typed calls into the achievement strip `int_achiev`, by name through the runtime, and its
// public fields: the queue `stack_name` that `ShowAchiev` appends to and `close_id`.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::achiev {

inline constexpr const char* kWidget = "int_achiev";

// The queue of names waiting for a panel; null while the strip is not added.
inline rt::TablePtr queue(Context& ctx) {
  return ctx.rt.global(kWidget).get("stack_name").table();
}
// The first free panel takes the queue's head.
inline void setAchiev(Context& ctx, const std::string& name) {
  ctx.rt.call(kWidget, "SetAchiev", {name});
}
// From a tutorial: no cursor change on enter, an immediate end of the display on leave.
inline void mouseEnter(Context& ctx, int panel, bool fromTutor) {
  ctx.rt.call(kWidget, "AchMouseEnter", {panel, fromTutor});
}
inline void mouseLeave(Context& ctx, int panel, bool fromTutor) {
  ctx.rt.call(kWidget, "AchMouseLeave", {panel, fromTutor});
}
// Holds the panel for the next name it takes, without moving it.
inline void mouseEnterSet(Context& ctx, int panel) {
  ctx.rt.call(kWidget, "AchMouseEnterSet", {panel});
}
// Slides back the panel whose display time ended last (`close_id`).
inline void hideClosing(Context& ctx) {
  ctx.rt.call(kWidget, "HideAnim", {"show", ctx.rt.global(kWidget).get("close_id")});
}
// The strip's constants (`SHOW_ANIM_TIME`, `HIDE_ANIM_TIME`); `fallback` while it is missing.
inline double constant(Context& ctx, const char* name, double fallback) {
  return ctx.rt.global(kWidget).get(name).num(fallback);
}

}  // namespace qv::achiev
