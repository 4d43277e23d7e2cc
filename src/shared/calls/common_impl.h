// Typed calls into the gameplay services `common_impl`: the room change, the input lock, the
// back-key chain, the tutorials and the hint-place search. Each goes through the runtime by name,
// so a service replaced at run time takes effect and a missing one is skipped (or reads as its
// default).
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

// Hides the close-up item panel.
// Opens the close-up card "inv_complex_<stem>" (its waiting parts run first), or closes the open
// one.
inline void showComplexItem(Context& ctx, const std::string& stem) {
  ctx.rt.call("common_impl", "ShowComplexItem", {stem});
}
inline void hideComplexItem(Context& ctx) {
  ctx.rt.call("common_impl", "HideComplexItem");
}
inline void playAudio(Context& ctx, const rt::Value& kind, const rt::Value& path) {
  ctx.rt.call("common_impl", "PlayAudio", {kind, path});
}
inline void playAudio(Context& ctx, const rt::Value& kind, const rt::Value& path,
                      const rt::Value& loop, const rt::Value& keepOld) {
  ctx.rt.call("common_impl", "PlayAudio", {kind, path, loop, keepOld});
}
// Stops the music; `noTimer` leaves the rotation armed, `keepAdditional` the track under it.
inline void stopAllMus(Context& ctx, bool noTimer, bool keepAdditional) {
  ctx.rt.call("common_impl", "StopAllMus", {noTimer, keepAdditional});
}
// Restarts the background-music rotation with a soundtrack not played in this cycle;
// `keepAdditional` leaves the track under the music playing.
inline void playBackgroundMusic(Context& ctx, bool keepAdditional = false) {
  ctx.rt.call("common_impl", "PlayBackgroundMusic", {keepAdditional});
}
// Collectable `n` of the collector's edition is still to be found in the room on screen.
inline bool isCollectableAvailable(Context& ctx, int n) {
  return ctx.rt.call("common_impl", "IsCollectableAvailible", {n}).truthy();
}
// The custom dialog's rows drawn again from the options.
inline void dialogCustomUpdate(Context& ctx) {
  ctx.rt.call("common_impl", "DialogCustomUpdate");
}
// Morph object `n` of the collector's edition is still to be found; its cross-fade.
inline bool isMorphAvailable(Context& ctx, int n) {
  return ctx.rt.call("common_impl", "IsMorphAvailible", {n}).truthy();
}
inline void animMorphObject(Context& ctx, int n) {
  ctx.rt.call("common_impl", "AnimMorphObject", {n});
}
// `current_dialog`: the character dialogue's group that refuses every drop; "" for none.
inline void setCurrentDialog(Context& ctx, const std::string& group) {
  if (auto impl = table(ctx)) impl->set("current_dialog", group);
}
// `hint_dont_close_note`: a hint leaves the open note open.
inline void setHintKeepsNote(Context& ctx, bool on) {
  if (auto impl = table(ctx)) impl->set("hint_dont_close_note", on);
}
// The music track playing now; "" when none.
inline std::string currentMusic(Context& ctx) {
  return nameOrEmpty(ctx.rt.call("common_impl", "GetCurrentMusic"));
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
// The scroll button that brings `target` into the scrolling zone's window; nil when it is there.
inline rt::Value scrollSubroomHintButton(Context& ctx, const rt::Value& zone,
                                         const rt::Value& orient, const rt::Value& target) {
  return ctx.rt.call("common_impl", "CheckScrollSubroomHintPos", {zone, orient, target});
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
// Hands a start of a chapter from the menu to the menu-to-game transition, which runs it.
inline void menuMorph(Context& ctx, const rt::Value& start) {
  ctx.rt.call("common_impl", "MenuMorph", {start});
}
// `dialog` of `common_impl`: the system dialogs' shared record (`is_open`, `is_reset`).
inline rt::TablePtr dialogState(Context& ctx) {
  auto t = table(ctx);
  return t ? rt::ensureTable(t, "dialog") : nullptr;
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

inline void inventoryComplexItemAdd(Context& ctx, const rt::Value& item, const rt::Value& from) {
  ctx.rt.call("common_impl", "InventoryComplexItemAdd", {item, from});
}
inline void changeRoomMiniback(Context& ctx, const rt::Value& room, const rt::Value& variant) {
  ctx.rt.call("common_impl", "ChangeRoomMiniback", {room, variant});
}
// The progress type the event flags read and write ("std", "ext", "secret").
inline void setCurrentProgress(Context& ctx, const rt::Value& type) {
  ctx.rt.call("common_impl", "SetCurrentProgress", {type});
}
// The caption "pop_<id>".
inline void popupShow(Context& ctx, const rt::Value& id) {
  ctx.rt.call("common_impl", "PopupShow", {id});
}
inline void createMenuProgress(Context& ctx, const rt::Value& type) {
  ctx.rt.call("common_impl", "CreateMenuProgress", {type});
}
// The click of a dialog control, before the dialog's own handler runs.
inline void dialogButtonMouseDown(Context& ctx, const rt::Value& dialog, const rt::Value& button,
                                  const rt::Value& param) {
  ctx.rt.call("common_impl", "DialogButtonMouseDown", {dialog, button, param});
}
inline rt::Value dialogCommonThxPlaying(Context& ctx) {
  return ctx.rt.call("common_impl", "DialogCommonThxPlaying");
}
inline void loadStandardCursors(Context& ctx) {
  ctx.rt.require("common_impl", "LoadStandardCursors");
}

// A re-entered scene without the objects of its recorded finds (and their shadows).
inline void processHoStart(Context& ctx, const std::string& stem, bool shadows) {
  ctx.rt.call("common_impl", "ProcessHoStart", {stem, shadows});
}
// Holds achievement pop-ups back (true), or shows every held one (false).
inline void pauseAchiev(Context& ctx, bool on) {
  ctx.rt.call("common_impl", "PauseAchiev", {on ? 1 : 0});
}
// One step on the no-skip ("mg") or no-hint ("ho") series.
inline void checkAchiev(Context& ctx, const char* kind) {
  ctx.rt.call("common_impl", "CheckAchiev", {kind});
}
// The fast-find stopwatch of the scene closed, and its list of find times emptied.
inline void stopwatchHoClose(Context& ctx) {
  ctx.rt.call("common_impl", "StopwatchHoClose");
  if (auto a = rt::getPath(rt::Value(table(ctx)), {"achiev"}).table())
    a->set("stopwatch", rt::newTable());
}
// The pointer's leave of a gate: its highlight fades and the popup goes.
inline void gateMouseLeave(Context& ctx, const std::string& gate) {
  ctx.rt.call("common_impl", "GateMouseLeave", {gate});
}
// The dialogue strip of the conversation "obj_<place>_dialog_<speaker>": its buttons (2: continue
// and skip), its skip bound to "rm_<place>.skip_dlg_<speaker>()", and `current_dialog` naming it.
inline void characterDialogButtonsShow(Context& ctx, const std::string& place,
                                       const std::string& speaker, int buttons) {
  ctx.rt.call("common_impl", "CharacterDialogButtonsShow", {place, speaker, buttons});
}
inline void characterDialogButtonsHide(Context& ctx) {
  ctx.rt.call("common_impl", "CharacterDialogButtonsHide");
}
inline std::string currentDialog(Context& ctx) {
  auto t = table(ctx);
  const rt::Value v = t ? t->get("current_dialog") : rt::Value();
  return v.isString() ? v.str() : std::string();
}
}  // namespace qv::calls::common_impl
