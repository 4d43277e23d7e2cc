// Typed calls into the developer tools `cheater`, loaded only in cheat builds.
#pragma once

#include "shared/calls/module.h"

namespace qv::calls::cheater {

inline void destroy(Context& ctx) {
  if (ctx.rt.module("cheater")) ctx.rt.call("cheater", "Destroy");
}
inline void loadAndInit(Context& ctx, const std::string& path) {
  module::loadAndInit(ctx, path, "cheater");
}

// The automatic player: `autobot_is_start` while it plays; `autobot_hint_mdown` while its press
// of the hint button waits for a hint; `autobot_drag_obj`, what its next click drags first.
inline bool autobotRunning(Context& ctx) {
  auto t = ctx.rt.module("cheater");
  return t && t->get("autobot_is_start").truthy();
}
inline void clearAutobotHintPress(Context& ctx) {
  if (auto t = ctx.rt.module("cheater")) t->set("autobot_hint_mdown", false);
}
inline void setAutobotDrag(Context& ctx, const rt::Value& object) {
  if (auto t = ctx.rt.module("cheater")) t->set("autobot_drag_obj", object);
}
// Starts the automatic player, or stops it while it plays.
inline void autobotStartStop(Context& ctx) {
  ctx.rt.call("cheater", "AutoBotStart");
}
inline void autobotWait(Context& ctx) {
  ctx.rt.call("cheater", "AutoBotWait");
}
inline void autobotClick(Context& ctx, const std::string& object) {
  ctx.rt.call("cheater", "AutoBotMClick", {object});
}

}  // namespace qv::calls::cheater
