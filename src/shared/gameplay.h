// Typed calls into the gameplay services (`common_impl`), through the runtime by name so that a
// service replaced at run time takes effect and a missing one is skipped.
#pragma once

#include "shared/context.h"

namespace qv::gameplay {

// Hides the close-up item panel.
inline void hideComplexItem(Context& ctx) {
  ctx.rt.call("common_impl", "HideComplexItem");
}
inline void playAudio(Context& ctx, const rt::Value& kind, const rt::Value& path) {
  ctx.rt.call("common_impl", "PlayAudio", {kind, path});
}
// The chapter's own part of a room change and of opening a zone.
inline void gotoRoom(Context& ctx, const rt::Value& room, const rt::Value& fade,
                     const rt::Value& dontsave) {
  ctx.rt.call("common_impl", "GotoRoom", {room, fade, dontsave});
}
inline void gotoSubRoom(Context& ctx, const rt::Value& zone, const rt::Value& from,
                        const rt::Value& to) {
  ctx.rt.call("common_impl", "GotoSubRoom", {zone, from, to});
}
// A scrolling zone's orientation (1 across), and its scroll buttons set for it.
inline rt::Value scrollSubroomOrient(Context& ctx, const rt::Value& zone) {
  return ctx.rt.call("common_impl", "GetScrollSubroomOrient", {zone});
}
inline void subroomScrollButtSet(Context& ctx, const rt::Value& orient, const rt::Value& zone) {
  ctx.rt.call("common_impl", "SubroomScrollButtSet", {orient, zone});
}
inline void dialogHoShow(Context& ctx, bool on) {
  ctx.rt.call("common_impl", "DialogHo_Show", {on});
}
inline void hintShowPlace(Context& ctx, const rt::Value& target) {
  ctx.rt.call("common_impl", "HintShowPlace", {target});
}
inline void tutorialClick(Context& ctx, const rt::Value& button) {
  ctx.rt.call("common_impl", "Tutorial_Click", {button});
}
// The profile's start-time defaults, and a progress track started over (`save` kept when given).
inline void profileInit(Context& ctx) {
  ctx.rt.call("common_impl", "ProfileInit");
}
inline void progressReset(Context& ctx, const rt::Value& type, const rt::Value& save) {
  ctx.rt.call("common_impl", "ProgressReset", {type, save});
}
inline void saveInterfaceTimers(Context& ctx) {
  ctx.rt.call("common_impl", "SaveInterfaceTimers");
}
inline void updateGameMode(Context& ctx, const rt::Value& mode) {
  ctx.rt.call("common_impl", "UpdateGameMode", {mode});
}
inline void cheaterKeyPress(Context& ctx, const rt::Value& key) {
  ctx.rt.call("common_impl", "CheaterKeyPress", {key});
}
// The application's messages as the gameplay services take them.
inline void applicationClosing(Context& ctx) {
  ctx.rt.call("common_impl", "Application_Closing");
}
inline void applicationUnpaused(Context& ctx) {
  ctx.rt.call("common_impl", "Application_Unpaused");
}
inline void gotoMainMenu(Context& ctx) {
  ctx.rt.call("common_impl", "GotoMainMenu");
}
inline void androidBackPressed(Context& ctx) {
  ctx.rt.call("common_impl", "AndroidBackPressed");
}

}  // namespace qv::gameplay
