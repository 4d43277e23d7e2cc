// Typed calls into the port's `port` module (phones and tablets): its answers and the language of
// localised content, through the runtime by name so that a missing port is skipped and a replaced
// entry takes effect.
#pragma once

#include <string>

#include "shared/context.h"
#include "shared/room_util.h"

namespace qv::calls::port {

// The port's answer as it gives it (1/0 or true/false); nil without a port.
inline rt::Value isPortable(Context& ctx) {
  return ctx.rt.call("port", "isPortable");
}
inline bool checkIphoneX(Context& ctx) {
  return ctx.rt.call("port", "checkIphoneX").truthy();
}
inline void checkGrmInput(Context& ctx, const rt::Value& on) {
  ctx.rt.call("port", "checkGrmInput", {on});
}
inline void showPopUp(Context& ctx) {
  ctx.rt.call("port", "ShowPopUp");
}
inline void grmLightOn(Context& ctx, const rt::Value& room) {
  ctx.rt.call("port", "GrmLightOn", {room});
}
inline void videoResizeInRoom(Context& ctx, const rt::Value& room) {
  ctx.rt.call("port", "VideoResizeInRoom", {room});
}
// The zoom of the screen: `enable` 1 or 0, for `room` when given.
inline void scale(Context& ctx, double enable) {
  ctx.rt.call("port", "Scale", {enable});
}
inline void scale(Context& ctx, double enable, const rt::Value& room) {
  ctx.rt.call("port", "Scale", {enable, room});
}
// Blocks taps for `seconds`; `tapDownEnd` lifts the block.
inline void tapDown(Context& ctx, double seconds) {
  ctx.rt.call("port", "TapDown", {seconds});
}
// Blocks taps for `seconds`, then runs `then`.
inline void tapDownTimer(Context& ctx, double seconds, const rt::Value& then) {
  ctx.rt.call("port", "TapDownTimer", {seconds, then});
}
inline void tapDownEnd(Context& ctx) {
  ctx.rt.call("port", "TapDownEnd");
}

// The two-letter language of localised content ("fr" on the desktop); "" while the port layer
// is not loaded.
inline std::string language(Context& ctx) {
  return nameOrEmpty(ctx.rt.call("port", "ios_lang"));
}

// `sbbu_alp`: 1 while a trophy room has made the bottom background strip transparent, -1 once it
// has made it opaque again; nil until a trophy room sets it.
inline rt::Value bottomStripMemo(Context& ctx) {
  return ctx.rt.global("port").get("sbbu_alp");
}
inline void setBottomStripMemo(Context& ctx, double memo) {
  if (auto t = ctx.rt.module("port")) t->set("sbbu_alp", memo);
}

inline void grmEventLightOn(Context& ctx, const rt::Value& gate) {
  ctx.rt.call("port", "GrmEventLightOn", {gate});
}
// Runs `then` once, `seconds` from now; blocks no input.
inline void callFuncTimer(Context& ctx, double seconds, const rt::Value& then) {
  ctx.rt.call("port", "callFuncTimer", {seconds, then});
}
// The chapter inventory's hub on touch screens: its children open their pop-ups on a press.
inline void inventoryPopupInit(Context& ctx, const std::string& hub) {
  ctx.rt.call("port", "InventoryPopupInit", {hub});
}
inline void fixUI(Context& ctx) {
  ctx.rt.call("port", "fixUI");
}

}  // namespace qv::calls::port
