// Typed calls into the `common` module. Each goes through the runtime by name, also from inside
// `common`, so an entry replaced at run time (a chapter's or a test's) takes effect and a missing
// one is skipped; callers write the job, never the name string.
#pragma once

#include <string>

#include "shared/context.h"
#include "shared/room_util.h"

namespace qv::calls::common {

// Opens a system dialog from the screen's centre.
inline void dialogWindowShow(Context& ctx, const rt::Value& name, const rt::Value& param) {
  ctx.rt.call("common", "DialogWindowShow", {name, param});
}
// Opens a system dialog grown from the pointer.
inline void dialogWindowShowFromPointer(Context& ctx, const rt::Value& name,
                                        const rt::Value& param) {
  ctx.rt.call("common", "DialogWindowShow", {name, param, true});
}
inline void dialogWindowHide(Context& ctx, const rt::Value& name) {
  ctx.rt.call("common", "DialogWindowHide", {name});
}

// The record of a system dialog in `common.dialog` (nil when none).
inline rt::Value dialogRecord(Context& ctx, const std::string& dialog) {
  return rt::getPath(ctx.rt.global("common"), {"dialog", dialog});
}
// Runs an operation of a system dialog's record; a missing one is logged and skipped.
inline rt::Value dialogRun(Context& ctx, const std::string& dialog, const std::string& op,
                           const rt::Args& args = {}) {
  const rt::Value f = dialogRecord(ctx, dialog).get(op);
  if (!f.isFunction()) {
    ctx.pf.log.write("common.dialog." + dialog + ": there is no " + op + "; skipped");
    return {};
  }
  return ctx.rt.runHandler(f, args);
}
// Shows the standard buttons of `dialog` that `layouts` gives for `key`, hides the others.
inline void dialogButtonsSet(Context& ctx, const std::string& dialog, const rt::Value& layouts,
                             const rt::Value& key) {
  ctx.rt.runHandler(rt::getPath(ctx.rt.global("common"), {"dialog", "ButtonsSet"}),
                    {dialog, layouts, key});
}

inline void gotoRoom(Context& ctx, const rt::Value& room) {
  ctx.rt.call("common", "GotoRoom", {room});
}
// `fade` as `GotoRoom` takes it: 0 switches without the black.
inline void gotoRoom(Context& ctx, const rt::Value& room, const rt::Value& fade) {
  ctx.rt.call("common", "GotoRoom", {room, fade});
}
// Passes a call's own arguments on, as a later call of the same request.
inline rt::Value gotoRoomWith(Context& ctx, const rt::Args& args) {
  return ctx.rt.call("common", "GotoRoom", args);
}
inline void gotoStartRoom(Context& ctx, const rt::Value& room) {
  ctx.rt.call("common", "GotoStartRoom", {room});
}
inline void gotoSubRoom(Context& ctx, const rt::Value& zone, const rt::Value& from) {
  ctx.rt.call("common", "GotoSubRoom", {zone, from});
}
inline void closeSubRoom(Context& ctx) {
  ctx.rt.call("common", "CloseSubRoom");
}
inline bool isInSubRoom(Context& ctx) {
  return ctx.rt.call("common", "IsInSubRoom").truthy();
}
// The room and zone as `common` records them (nil or "" when none).
inline rt::Value currentRoom(Context& ctx) {
  return ctx.rt.call("common", "GetCurrentRoom");
}
inline rt::Value prevRoom(Context& ctx) {
  return ctx.rt.call("common", "GetPrevRoom");
}
inline rt::Value currentSubRoom(Context& ctx) {
  return ctx.rt.call("common", "GetCurrentSubRoom");
}
inline void callRoomEventHandlers(Context& ctx, const rt::Value& place) {
  ctx.rt.call("common", "CallRoomEventHandlers", {place});
}
// Writes `text` to the debug log when the trace level reaches `level`.
inline void logTrace(Context& ctx, int level, const std::string& text) {
  ctx.rt.call("common", "LogTrace", {level, text});
}
// Queues every part subscribed under `event` without running any.
inline void addSubscribersToQueue(Context& ctx, const rt::Value& event) {
  ctx.rt.call("common", "AddSubscribersToQueue", {event});
}
// Makes `profile` current with a fresh saved state and saves every profile; `skipCheck` leaves
// the framework's profile checks out.
inline void profileSetIos(Context& ctx, const std::string& profile, bool skipCheck) {
  ctx.rt.call("common", "ProfileSetIos", {profile, skipCheck});
}

// The item-drop test: may `item` be used on `area` now.
inline bool applyObj(Context& ctx, const rt::Value& item, const rt::Value& area) {
  return ctx.rt.call("common", "ApplyObj", {item, area}).truthy();
}
inline void updateGameMode(Context& ctx, const rt::Value& mode) {
  ctx.rt.call("common", "UpdateGameMode", {mode});
}
inline void levelSwitch(Context& ctx, const rt::Value& level, const rt::Value& param) {
  ctx.rt.call("common", "LevelSwitch", {level, param});
}
// Stores what the application would lose on closing (the recharges, the inventory auto-hide).
inline void applicationClose(Context& ctx) {
  ctx.rt.call("common", "ApplicationClose");
}
inline void menuQuit(Context& ctx) {
  ctx.rt.call("common", "MenuQuit");
}
inline void buttonClickSound(Context& ctx) {
  ctx.rt.call("common", "button_click_sound");
}
inline void cursorLoad(Context& ctx, const rt::Value& name, const rt::Value& image,
                       const rt::Value& fallback) {
  ctx.rt.call("common", "CursorLoad", {name, image, fallback});
}
inline void setCheaterKeyF(Context& ctx, const rt::Value& n, const rt::Value& level) {
  ctx.rt.call("common", "SetCheaterKeyF", {n, level});
}

// The rooms' names, "" when none.
inline std::string currentRoomName(Context& ctx) {
  return nameOrEmpty(currentRoom(ctx));
}
inline std::string prevRoomName(Context& ctx) {
  return nameOrEmpty(prevRoom(ctx));
}
// A room change that leaves the resume room as it is (`dontsave`).
inline void gotoRoomKeepingResume(Context& ctx, const std::string& room, const rt::Value& fade) {
  ctx.rt.call("common", "GotoRoom", {room, fade, 1});
}
// The room the chapter map marks as the one before.
inline void setPreviousRoom(Context& ctx, const rt::Value& room) {
  ctx.rt.call("common", "SetPreviousRoom", {room});
}
// Closes an open zoom zone; nothing when none is open.
inline void closeOpenZone(Context& ctx) {
  if (isInSubRoom(ctx)) closeSubRoom(ctx);
}

// `beforeStartRoom`, when a function, runs once the profile and the level's modules are loaded,
// before the start room opens.
inline void levelLoad(Context& ctx, const rt::Value& level, const rt::Value& track,
                      const rt::Value& room, const rt::Value& param,
                      const rt::Value& beforeStartRoom = {}) {
  ctx.rt.call("common", "LevelLoad", {level, track, room, param, beforeStartRoom});
}
inline void menuLoad(Context& ctx, const rt::Value& param, const rt::Value& rooms) {
  ctx.rt.require("common", "MenuLoad", {param, rooms});
}
inline void projectSet(Context& ctx) {
  ctx.rt.require("common", "ProjectSet");
}
// The main menu's buttons.
inline void menuPlay(Context& ctx) {
  ctx.rt.require("common", "MenuPlay");
}
inline void menuOptions(Context& ctx) {
  ctx.rt.require("common", "MenuOptions");
}
inline void menuProfile(Context& ctx) {
  ctx.rt.require("common", "MenuProfile");
}
inline void menuCredits(Context& ctx) {
  ctx.rt.require("common", "MenuCredits");
}
inline void menuExtra(Context& ctx) {
  ctx.rt.require("common", "MenuExtra");
}
inline void menuAchievements(Context& ctx) {
  ctx.rt.require("common", "MenuAchievements");
}
inline void menuSneakPeak(Context& ctx) {
  ctx.rt.require("common", "MenuSneakPeak");
}
inline void menuSave50(Context& ctx) {
  ctx.rt.require("common", "MenuSave50");
}
}  // namespace qv::calls::common
