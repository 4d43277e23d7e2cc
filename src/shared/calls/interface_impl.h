// Typed calls into `interface_impl`, through the runtime by name: the operations that the
// hidden-object glue adds are skipped while it is not there.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::calls::interface_impl {

// Hides the hint-elsewhere dialog; harmless while it is hidden.
inline void dialogHintHide(Context& ctx) {
  ctx.rt.call("interface_impl", "DialogHintHide");
}
// Shows the hint-elsewhere dialog with the miniature of `room`.
inline void dialogHintShow(Context& ctx, const std::string& room) {
  ctx.rt.call("interface_impl", "DialogHintShow", {room});
}

// The achievement strip's panel `close_id` has finished its display time: it slides back.
inline void hideAchiev(Context& ctx) {
  ctx.rt.call("interface_impl", "HideAchiev");
}

// The achievement strip pops `name` up when its count has just reached the target.
inline void showAchiev(Context& ctx, const std::string& name) {
  ctx.rt.call("interface_impl", "ShowAchiev", {name});
}

// The chapter's achievement page (`page` 11, 21, 25 or 28) shown beside strip panel `panel`.
inline void showAchieveTutor(Context& ctx, int panel, int page) {
  ctx.rt.call("interface_impl", "ShowAchieveTutor", {panel, page});
}

// A find handed to the panel glue: it counts the stage down and flies the object.
inline void taskPanelTaskComplete(Context& ctx, const std::string& scene, const std::string& task,
                                  const rt::Value& object, const rt::Value& onDone) {
  ctx.rt.call("interface_impl", "TaskPanelTaskComplete", {scene, task, object, onDone});
}
inline void itemPanelItemComplete(Context& ctx, const std::string& scene, const rt::Value& object,
                                  const std::string& picture) {
  ctx.rt.call("interface_impl", "ItemPanelItemComplete", {scene, object, picture});
}
// Takes a picture off the item panel; `complete` false leaves the scene's end to the caller.
inline void itemPanelItemRemove(Context& ctx, const std::string& picture, double countdown,
                                bool complete) {
  ctx.rt.call("interface_impl", "ItemPanelItemRemove", {picture, countdown, complete});
}
// The panel's own request: the glue asks for the scene's end itself.
inline void itemPanelItemRemove(Context& ctx, const rt::Value& picture,
                                const rt::Value& countdown) {
  ctx.rt.call("interface_impl", "ItemPanelItemRemove", {picture, countdown});
}
inline void itemPanelItemEnableToUse(Context& ctx, const rt::Value& picture) {
  ctx.rt.call("interface_impl", "ItemPanelItemEnableToUse", {picture});
}
inline void itemPanelHide(Context& ctx) {
  ctx.rt.call("interface_impl", "ItemPanelHide");
}
// An item appended to a scene's item list unless it is found already; its hint object takes
// input while it is in view.
inline void itemPanelItemAdd(Context& ctx, const rt::Value& items, const std::string& item,
                             bool marked, const std::string& hint) {
  ctx.rt.call("interface_impl", "ItemPanelItemAdd", {items, item, marked ? 1 : 0, hint});
}
// The switches between the two panels inside one scene.
inline void changeTaskPanelToItemPanel(Context& ctx, const rt::Value& items) {
  ctx.rt.call("interface_impl", "ChangeTaskPanelToItemPanel", {items});
}
inline void changeItemPanelToTaskPanel(Context& ctx, const rt::Value& tasks) {
  ctx.rt.call("interface_impl", "ChangeItemPanelToTaskPanel", {tasks});
}

inline void setCurrentGlobalTask(Context& ctx, const rt::Value& task) {
  ctx.rt.call("interface_impl", "SetCurrentGlobalTask", {task});
}
// The global-task panel comes up with the current task.
inline void showGlobalTask(Context& ctx) {
  ctx.rt.call("interface_impl", "ShowGlobalTask");
}
// The menu level's extra widgets: the replay result window, the bonus counter, the pop-ups.
inline void secretroomAdd(Context& ctx) {
  ctx.rt.call("interface_impl", "SecretroomAdd");
}
inline void bonusAdd(Context& ctx) {
  ctx.rt.call("interface_impl", "BonusAdd");
}
inline void popupAchievementAdd(Context& ctx) {
  ctx.rt.call("interface_impl", "PopupAchievementAdd");
}

// A scene's list on the task panel as it opens, the next stage's list, and the panel hidden.
inline void taskPanelShow(Context& ctx, const rt::Value& tasks) {
  ctx.rt.call("interface_impl", "TaskPanelShow", {tasks});
}
inline void taskPanelSetNewTask(Context& ctx, const rt::Value& tasks) {
  ctx.rt.call("interface_impl", "TaskPanelSetNewTask", {tasks});
}
inline void taskPanelHide(Context& ctx) {
  ctx.rt.call("interface_impl", "TaskPanelHide");
}
inline void itemPanelShow(Context& ctx, const rt::Value& items) {
  ctx.rt.call("interface_impl", "ItemPanelShow", {items});
}
// The replay's result window.
inline void showStarsWindow(Context& ctx) {
  ctx.rt.call("interface_impl", "ShowStarsWindow");
}
// The achievement tooltip: a list of entries {str_1, str_2, color_r_1 ...}, shown after its
// delay at the pointer; the hide is harmless while none is shown.
inline void popupAchievementShow(Context& ctx, const rt::Value& entries) {
  ctx.rt.call("interface_impl", "PopupAchievementShow", {entries});
}
inline void popupAchievementHide(Context& ctx) {
  ctx.rt.call("interface_impl", "PopupAchievementHide");
}
}  // namespace qv::calls::interface_impl
