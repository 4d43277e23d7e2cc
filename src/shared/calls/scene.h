// The hooks every hidden-object scene "ho_<stem>" keeps, called by the scene's stem, and the
// optional hook of whichever room is on screen, called by its name.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::calls::scene {

// The scene's own end of play, which every scene must have.
inline void hoComplete(Context& ctx, const std::string& stem) {
  ctx.rt.require("ho_" + stem, "HoComplete");
}

// The scene's optional hooks (`stage_<n>`, `win`): does it have one, and running it when it has.
inline bool hasHook(Context& ctx, const std::string& stem, const std::string& hook) {
  return ctx.rt.global("ho_" + stem).get(hook).isFunction();
}
inline void runHook(Context& ctx, const std::string& stem, const std::string& hook) {
  ctx.rt.call("ho_" + stem, hook);
}

// Once the display mode has switched outside the menu, the room on screen lays out again what
// it places by the screen's width; a room without the hook is skipped.
inline constexpr const char* kDisplayChanged = "DisplayChanged";
inline void displayChanged(Context& ctx, const std::string& room) {
  ctx.rt.call(room, kDisplayChanged);
}

}  // namespace qv::calls::scene
