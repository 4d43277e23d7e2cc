// Typed calls into the framework's `cmn` services, through the runtime by name so that a service
// replaced at run time (a test's stand-in, a cheat) takes effect and a missing one is skipped.
#pragma once

#include <string>
#include <utility>

#include "shared/context.h"

namespace qv::calls::cmn {

// The event flag as `cmn` answers it: done only when the current track's entry says so.
inline bool isEventDone(Context& ctx, const rt::Value& event) {
  return ctx.rt.call("cmn", "IsEventDone", {event}).truthy();
}
inline void setEventDone(Context& ctx, const rt::Value& event) {
  ctx.rt.call("cmn", "SetEventDone", {event});
}
inline void setEventStart(Context& ctx, const rt::Value& event) {
  ctx.rt.call("cmn", "SetEventStart", {event});
}
inline bool isEventStart(Context& ctx, const rt::Value& event) {
  return ctx.rt.call("cmn", "IsEventStart", {event}).truthy();
}
// Queues the event's subscribers; those of `place` and the instant ones run now.
inline void callEventHandler(Context& ctx, const rt::Value& event, const rt::Value& place) {
  ctx.rt.call("cmn", "CallEventHandler", {event, place});
}

inline void playAudio(Context& ctx, const rt::Value& kind, const rt::Value& path) {
  ctx.rt.call("cmn", "PlayAudio", {kind, path});
}
inline void playAudio(Context& ctx, const rt::Value& kind, const rt::Value& path, bool loop) {
  ctx.rt.call("cmn", "PlayAudio", {kind, path, loop});
}
// Music played once; the background-music rotation resumes `seconds` after its start.
inline void playMusicOnce(Context& ctx, const rt::Value& path, double seconds) {
  ctx.rt.call("cmn", "PlayAudio", {"mus", path, false, false, seconds});
}
// Stop every tracked ambience, or the tracked music, each with its fade.
inline void stopAllEnv(Context& ctx) {
  ctx.rt.call("cmn", "StopAllEnv");
}
// Every tracked ambience but `keep`.
inline void stopAllEnvBut(Context& ctx, const std::string& keep) {
  ctx.rt.call("cmn", "StopAllEnv", {keep});
}
inline void stopAllMus(Context& ctx) {
  ctx.rt.call("cmn", "StopAllMus");
}
// Asks the tutorial chain for a page at (x, y); in the modes without tutorials it only marks the
// page's event done.
inline void tutorialShow(Context& ctx, const std::string& page, double x, double y,
                         rt::Value arrows = {}) {
  ctx.rt.call("cmn", "TutorialShow", {page, false, x, y, std::move(arrows)});
}
// The same at the overlay's own default place, the centre of the field.
inline void tutorialShowAtDefault(Context& ctx, const std::string& page) {
  ctx.rt.call("cmn", "TutorialShow", {page, false});
}
// The black-bar text "bbt_<id>"; the game mode's text switch and the wrong-use pause apply.
inline void showBbt(Context& ctx, const std::string& id) {
  ctx.rt.call("cmn", "ShowBbt", {id});
}
// A dialogue line's black-bar text "bbt_<id>", whatever the game mode.
inline void showDlgBbt(Context& ctx, const std::string& id) {
  ctx.rt.call("cmn", "ShowDlgBbt", {id});
}
// The full-screen video with its music; `after` runs when it ends or is skipped.
inline void playFullscreenVideo(Context& ctx, const std::string& video, const rt::Value& after,
                                const std::string& music) {
  ctx.rt.call("cmn", "PlayFullscreenVideo", {video, after, music});
}
// The same with its voice track.
inline void playFullscreenVideo(Context& ctx, const std::string& video, const rt::Value& after,
                                const std::string& music, const std::string& voice) {
  ctx.rt.call("cmn", "PlayFullscreenVideo", {video, after, music, voice});
}
inline void gotoRoom(Context& ctx, const rt::Value& room) {
  ctx.rt.call("cmn", "GotoRoom", {room});
}
// A zone gate's opening: the zone grows from the pointer (no start point) to `end`, with the
// gate's frame flag.
inline void gotoSubRoom(Context& ctx, const rt::Value& zone, const rt::Value& end,
                        const rt::Value& free) {
  ctx.rt.call("cmn", "GotoSubRoom", {zone, rt::Value(), end, free});
}
// The note on screen; nil or "" when none.
inline rt::Value currentNote(Context& ctx) {
  return ctx.rt.call("cmn", "GetCurrentNote");
}
// Closes the open note with its fade and paper sound; `keepCursor` leaves the cursor as it is.
inline void hideNote(Context& ctx, bool keepCursor) {
  ctx.rt.call("cmn", "HideNote", {1, false, keepCursor});
}
// Shows the note `note` as the current one with the default paper sound and its black-bar text
// "bbt_<note>".
inline void showNote(Context& ctx, const std::string& note) {
  ctx.rt.call("cmn", "ShowNote", {note, rt::Value(), rt::Value(), true});
}
// The note `note` with its own opening sound and no backdrop.
inline void showNote(Context& ctx, const std::string& note, const std::string& sound) {
  ctx.rt.call("cmn", "ShowNote", {note, rt::Value(), sound, true});
}
// Closes the open note with its fade and its own closing sound.
inline void closeNote(Context& ctx, const std::string& sound) {
  ctx.rt.call("cmn", "HideNote", {1, sound});
}
// Closes the open note with its paper sound, fading when `fade`, else at once.
inline void closeNote(Context& ctx, bool fade) {
  ctx.rt.call("cmn", "HideNote", {fade ? 1 : 0});
}

// Queues every part subscribed under `event` without running any.
inline void addSubscribersToQueue(Context& ctx, const rt::Value& event) {
  ctx.rt.call("cmn", "AddSubscribersToQueue", {event});
}
// Runs the queued parts bound to `room` and the instant ones.
inline void executeQueue(Context& ctx, const rt::Value& room) {
  ctx.rt.call("cmn", "ExecuteQueue", {room});
}
// Queues the event's subscribers as `CallEventHandler` does without a place.
inline void callEventHandler(Context& ctx, const rt::Value& event) {
  ctx.rt.call("cmn", "CallEventHandler", {event});
}
inline void addSubscriber(Context& ctx, const rt::Value& event, const rt::Value& part,
                          const rt::Value& place) {
  ctx.rt.call("cmn", "AddSubscriber", {event, part, place});
}
// `cmn.AddSubscriber` as it stands now, for a caller that registers many parts in a row: one
// look-up for all of them. Nil when it is missing, which `addSubscriberWith` skips as `call` does.
inline rt::Value addSubscriberFunction(Context& ctx) {
  return ctx.rt.global("cmn").get("AddSubscriber");
}
inline void addSubscriberWith(Context& ctx, const rt::Value& addSubscriber, const rt::Value& event,
                              const rt::Value& part, const rt::Value& place) {
  ctx.rt.callHeld(addSubscriber, {event, part, place});
}
inline bool applyObj(Context& ctx, const rt::Value& item, const rt::Value& area) {
  return ctx.rt.call("cmn", "ApplyObj", {item, area}).truthy();
}
inline void gotoSubRoom(Context& ctx, const rt::Value& zone) {
  ctx.rt.call("cmn", "GotoSubRoom", {zone});
}
// The zone opened from the pointer to its default end point, carrying its own frame.
inline void gotoFreeSubRoom(Context& ctx, const rt::Value& zone) {
  ctx.rt.call("cmn", "GotoSubRoom", {zone, rt::Value(), rt::Value(), true});
}
// Does the dragged item overlap the place on the close-up card the place's name belongs to, while
// that card is open.
inline bool objIntersectCheck(Context& ctx, const rt::Value& item, const rt::Value& place) {
  return ctx.rt.call("cmn", "ObjIntersectCheck", {item, place}).truthy();
}
inline void wrongApply(Context& ctx) {
  ctx.rt.call("cmn", "WrongApply");
}
// The wrong-use reaction without its sound, for a caller that plays its own.
inline void wrongApply(Context& ctx, bool noSound) {
  ctx.rt.call("cmn", "WrongApply", {noSound});
}
// The multi-part item: are `count` parts of `stem` gathered, and the slot redrawn for them.
inline bool checkMultiObject(Context& ctx, const rt::Value& stem, const rt::Value& count) {
  return ctx.rt.call("cmn", "CheckMultiObject", {stem, count}).truthy();
}
inline void getMultyObject(Context& ctx, const rt::Value& stem, const rt::Value& count) {
  ctx.rt.call("cmn", "GetMultyObject", {stem, count});
}

// A scene's first entry: its entry is started and its finds and marks emptied.
inline void initHo(Context& ctx, const std::string& stem) {
  ctx.rt.call("cmn", "InitHo", {stem});
}
// The timed visit of a scene or minigame for the achievements.
inline void startTimePassing(Context& ctx, const std::string& room) {
  ctx.rt.call("cmn", "StartTimePassing", {room});
}
inline void endTimePassing(Context& ctx, const std::string& room) {
  ctx.rt.call("cmn", "EndTimePassing", {room});
}
// The hidden-object flow of the scene on screen: a task object or an item found (`showName` 1
// shows the find caption; in a colour-in scene the object is the item's place in the scene's
// `items` and `part` the part found), a found item used in a use-items scene, and the bracket
// around a puzzle visit (nil names the room on screen).
inline void hoTaskFind(Context& ctx, const rt::Value& object, const rt::Value& task,
                       int showName = 0) {
  ctx.rt.call("cmn", "HoTaskFind", {object, task, showName});
}
// The same with the caption shown at `at` rather than at the object.
inline void hoTaskFind(Context& ctx, const rt::Value& object, const rt::Value& task, int showName,
                       pf::Vec2 at) {
  ctx.rt.call("cmn", "HoTaskFind", {object, task, showName, rt::newList({at.x, at.y})});
}
// A task of the scene that takes no find until an action in the scene frees it, and the action
// done.
inline void setMarkedTask(Context& ctx, const std::string& stem, const std::string& task) {
  ctx.rt.call("cmn", "SetMarkedTask", {stem, task});
}
inline void unmarkTask(Context& ctx, const std::string& stem, const std::string& task) {
  ctx.rt.call("cmn", "UnmarkTask", {stem, task});
}
inline void hoItemFind(Context& ctx, const rt::Value& object, int showName = 0,
                       const rt::Value& part = {}) {
  ctx.rt.call("cmn", "HoItemFind", {object, showName, false, part});
}
// ... with its caption at `namePos` rather than at the object.
inline void hoItemFindAt(Context& ctx, const rt::Value& object, int showName, pf::Vec2 namePos) {
  ctx.rt.call("cmn", "HoItemFind",
              {object, showName, false, rt::Value(),
               rt::Value(rt::newTable({{"x", namePos.x}, {"y", namePos.y}}))});
}
inline void hoItemUse(Context& ctx, const rt::Value& item) {
  ctx.rt.call("cmn", "HoItemUse", {item});
}
// True when this is the puzzle's first visit (`Show`), or when a started, unsolved puzzle's
// visit was closed (`Hide`).
inline bool miniGameShow(Context& ctx, const rt::Value& name = {}) {
  return ctx.rt.call("cmn", "MiniGameShow", {name}).truthy();
}
inline bool miniGameHide(Context& ctx, const rt::Value& name = {}) {
  return ctx.rt.call("cmn", "MiniGameHide", {name}).truthy();
}
}  // namespace qv::calls::cmn
