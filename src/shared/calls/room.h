// Typed calls into the `room` module, through the runtime by name so that an entry replaced at
// run time takes effect and a missing module is skipped.
#pragma once

#include "shared/context.h"

namespace qv::calls::room {

// The room on screen, as `room` answers it (nil before the first switch).
inline rt::Value current(Context& ctx) {
  return ctx.rt.call("room", "GetCurrent");
}
inline void switchTo(Context& ctx, const rt::Value& room) {
  ctx.rt.call("room", "Switch", {room});
}
inline bool isSwitching(Context& ctx) {
  return ctx.rt.call("room", "IsSwitching").truthy();
}
// Runs `then` once the switch under way has ended.
inline void afterSwitch(Context& ctx, const rt::Value& then) {
  ctx.rt.call("room", "AfterSwitch", {then});
}
// Ends a step of the room's show and hide (`id` is the step).
inline rt::Value eventAnimEnd(Context& ctx, const rt::Value& id) {
  return ctx.rt.call("room", "EventAnimEnd", {id});
}
inline void setAutosave(Context& ctx, bool on) {
  ctx.rt.call("room", "SetAutosave", {on});
}
inline void setCurrentRoomActive(Context& ctx, bool on) {
  ctx.rt.call("room", "SetCurrentRoomActive", {on});
}
inline void setCurrentRoomInput(Context& ctx, bool on) {
  ctx.rt.call("room", "SetCurrentRoomInput", {on});
}

inline void define(Context& ctx, const rt::Value& room) {
  ctx.rt.call("room", "Define", {room});
}
}  // namespace qv::calls::room
