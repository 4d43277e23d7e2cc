// Typed access to `common_impl` for the interface: the flags its room change, input lock and
// back-key chain share with the map and the dialogs, and the hint-place search. Calls still go
// through the runtime by name; a missing module reads as its defaults.
#pragma once

#include <string>

#include "shared/context.h"
#include "shared/room_util.h"

namespace qv::calls::common_impl {

inline rt::TablePtr table(Context& ctx) {
  return ctx.rt.module("common_impl");
}
// `is_in_map`: 1 while the chapter map is open.
inline bool inMap(Context& ctx) {
  auto t = table(ctx);
  return t && t->get("is_in_map").num(0) == 1;
}
inline void setInMap(Context& ctx, bool on) {
  if (auto t = table(ctx)) t->set("is_in_map", on ? 1 : 0);
}
// `lock_state`: the input lock is held.
inline bool inputLocked(Context& ctx) {
  auto t = table(ctx);
  return t && t->get("lock_state").truthy();
}
// `go_acievements`: a trophy-room visit is under way.
inline void setTrophyVisit(Context& ctx, bool on) {
  if (auto t = table(ctx)) t->set("go_acievements", on);
}
// `dialog` of `show_hint`: the event whose hint-elsewhere dialog is open, false when closed.
inline void clearHintDialog(Context& ctx) {
  if (auto t = table(ctx)) rt::ensureTable(t, "show_hint")->set("dialog", false);
}
// The first event that can be done in `room` now; "" when none.
inline std::string currentHintPlace(Context& ctx, const std::string& room) {
  return nameOrEmpty(ctx.rt.call("common_impl", "FindCurrentHintPlace", {room}));
}

// One more on the achievement's count, announced (or held while achievements are paused).
inline void completeAchiev(Context& ctx, const std::string& name) {
  ctx.rt.call("common_impl", "CompleteAchiev", {name});
}
// `pause_achiev`: achievements wait in `paused_achiev_tab` instead of being announced.
inline bool achievementsPaused(Context& ctx) {
  auto t = table(ctx);
  return t && t->get("pause_achiev").num(0) != 0;
}
inline void holdAchievement(Context& ctx, const std::string& name) {
  if (auto t = table(ctx)) rt::ensureTable(t, "paused_achiev_tab")->push(name);
}
// `current` of `tutorial`: the tutorial page on screen ("tutor_<n>"); "" for none.
inline std::string tutorialOnScreen(Context& ctx) {
  return nameOrEmpty(rt::getPath(rt::Value(table(ctx)), {"tutorial", "current"}));
}
// `go_acievements`: a trophy-room visit is under way.
inline bool trophyVisit(Context& ctx) {
  auto t = table(ctx);
  return t && t->get("go_acievements").truthy();
}

}  // namespace qv::calls::common_impl
