// Typed calls into single widgets and their looks, made by the framework and the facade by fixed
// names: through the runtime by name, so a widget that is not loaded is skipped and a replaced
// entry takes effect. Calls within one widget's own front end and look stay on the protocol.
#pragma once

#include <string>
#include <vector>

#include "shared/context.h"

namespace qv::calls::widgets {

inline void complexInvHide(Context& ctx) {
  ctx.rt.call("int_complex_inv", "Hide");
}
// The close-up item's name as the card answers it; nil when none.
inline rt::Value complexInvName(Context& ctx) {
  return ctx.rt.call("int_complex_inv", "GetCurrentName");
}
// The task panel's tasks and the item panel's pictures as their front ends list them; nil when
// the panel is not there.
inline rt::Value taskPanelTasks(Context& ctx) {
  return ctx.rt.call("int_taskpanel", "GetTaskList");
}
inline rt::Value itemPanelItems(Context& ctx) {
  return ctx.rt.call("int_itempanel", "GetItemList");
}
// The info button blinks: the rules text it shows has changed.
inline void infoButtonBlink(Context& ctx) {
  ctx.rt.call("int_button_info_impl", "AnimChangeInfo");
}
inline void blackbartextHide(Context& ctx) {
  ctx.rt.call("int_blackbartext", "Hide");
}
inline void strategyGuideHide(Context& ctx) {
  ctx.rt.call("int_strategy_guide", "Hide");
}
// The guide's page that shows the room, 0 when none does (or the guide is not loaded).
inline long long strategyGuidePageOfRoom(Context& ctx, const std::string& room) {
  return ctx.rt.call("int_strategy_guide", "PageOfRoom", {rt::Value(room)}).integer(0);
}
inline void mapClose(Context& ctx) {
  ctx.rt.call("int_map", "Close");
}
inline void mapCloseLd(Context& ctx) {
  ctx.rt.call("int_map_impl", "CloseLd");
}
inline void mapSetButtonsScreen(Context& ctx) {
  ctx.rt.call("int_map_impl", "SetButtonsScreen");
}
// The game's widgets that stand still under the in-game options: the hint and skip buttons and
// the zoom-zone frame, each frozen only when it is loaded and active, and only those released.
inline constexpr const char* kFrozenByOptions[] = {"int_button_hint_impl", "int_button_skip_impl",
                                                   "int_frame_subroom_impl"};
inline void freezeForOptions(Context& ctx) {
  for (const char* w : kFrozenByOptions) ctx.rt.call(w, "DisableActivityWhenOpenGameOptions");
}
inline void thawAfterOptions(Context& ctx) {
  for (const char* w : kFrozenByOptions) ctx.rt.call(w, "EnableActivityWhenCloseGameOptions");
}
// The object of the video the video dialog frames now; nil when none.
inline rt::Value dialogVideoActive(Context& ctx) {
  return ctx.rt.call("int_dialog_video", "GetDialogVideoActive");
}
// The video dialog's skip, as its skip button gives it.
inline void dialogVideoSkip(Context& ctx) {
  ctx.rt.call("int_dialog_video", "SkipClick");
}
// A press of the inventory's lock button, as a person gives it; nothing without the button.
inline void lockButtonDown(Context& ctx) {
  if (ctx.rt.module("int_button_lock")) ctx.rt.call("int_button_lock", "MouseDown");
}
inline void taskHeaderMouseDown(Context& ctx, const char* from) {
  ctx.rt.call("int_taskheader", "MouseDown", {from});
}
inline void taskPanelShow(Context& ctx, const rt::Value& tasks, bool instant, bool fromHeader) {
  ctx.rt.call("int_taskpanel", "Show", {tasks, instant, fromHeader});
}
inline bool allPanelDoorsItemsUsed(Context& ctx, const rt::Value& stem) {
  return ctx.rt.call("int_taskpanel_impl", "IsAllPanelDoorsItmUsed", {stem}).truthy();
}
// The inventory bar's look slides in by itself; its front end still counts the bar as closed.
inline void inventoryLookShow(Context& ctx) {
  ctx.rt.call("int_inventory_impl", "ShowAnim", {"show"});
}
// `already_hide` of the item panel: true while no item panel is in use.
inline bool itemPanelUnused(Context& ctx) {
  return ctx.rt.global("int_itempanel").get("already_hide").asBool();
}
inline rt::Value inventoryAutohide(Context& ctx) {
  return ctx.rt.call("int_inventory", "GetAutohide");
}
inline void inventorySetAutohide(Context& ctx, bool on, bool force) {
  ctx.rt.call("int_inventory", "SetAutohide", {on, force});
}
// The bar opens (or, with `over` false and nothing holding it, asks to close).
inline void inventoryShow(Context& ctx, bool over) {
  ctx.rt.call("int_inventory", "Show", {over});
}
inline void inventoryHide(Context& ctx, bool over) {
  ctx.rt.call("int_inventory", "Hide", {over});
}
// The inventory item being dragged; "" when none.
inline std::string inventoryDragged(Context& ctx) {
  const rt::Value v = ctx.rt.call("int_inventory", "GetDraggingObject");
  return v.isString() ? v.str() : "";
}
// The hint button's ready look, with its sound where the chapter and the game mode ask for it.
inline void buttonHintToStatic(Context& ctx) {
  ctx.rt.call("int_button_hint_impl", "ChangeToStatic");
}
inline rt::Value buttonHintTime(Context& ctx) {
  return ctx.rt.call("int_button_hint", "GetTime");
}
// Does a window of the window stack show now.
inline bool windowShown(Context& ctx) {
  return ctx.rt.call("int_window", "GetIntShown").truthy();
}
// The windows on the window stack, the bottom one first; none while the window widget is not
// part of the running level.
inline std::vector<std::string> openWindows(Context& ctx) {
  std::vector<std::string> out;
  if (!ctx.pf.scene.exists("int_window")) return out;
  const rt::Value list = ctx.rt.call("int_window", "GetWindows");
  if (auto t = list.table())
    for (const rt::Value& window : t->list()) out.push_back(window.toString());
  return out;
}
// The loading screen's check that the level's files are there.
inline void loadingCheckLevel(Context& ctx, const rt::Value& level) {
  ctx.rt.call("int_loading_impl", "CheckLevel", {level});
}
// The screen-size checks of the widgets that lay themselves out for wide screen.
inline void globalTaskCheckScreen(Context& ctx) {
  ctx.rt.call("int_global_task", "CheckScreen");
}
inline void achievCheckScreen(Context& ctx) {
  ctx.rt.call("int_achiev", "CheckScreen");
}
inline void bonusCheckScreen(Context& ctx) {
  ctx.rt.call("int_bonus", "CheckScreen");
}
inline void achievMouseLeave(Context& ctx, int panel) {
  ctx.rt.call("int_achiev", "AchMouseLeave", {panel});
}
// The achievement strip leaves for its trophy rooms.
inline void achievGotoAchievements(Context& ctx) {
  ctx.rt.call("int_achiev", "GotoAchievements");
}
inline void achievGotoCollectable(Context& ctx) {
  ctx.rt.call("int_achiev", "GotoCollectable");
}

// The task panel's small counter of a scene that shows it: tasks less the finds.
inline void showedTaskCountNumSet(Context& ctx, const std::string& stem) {
  ctx.rt.call("int_taskpanel_impl", "ShowedTaskCountNumSet", {stem});
}
// A colour-in part flies to its item's picture and colours it in.
inline void hoItemColorFindAnim(Context& ctx, const rt::Value& part, const std::string& picture,
                                double index, double countdown, double fill) {
  ctx.rt.call("int_itempanel_impl", "HoItemColorFindAnim", {part, picture, index, countdown, fill});
}

inline void pauseHide(Context& ctx) {
  ctx.rt.call("int_pause", "Hide");
}
// The item panel's look flies a found object to its picture; `left` finds remain after it.
inline void itemPanelContourFindAnim(Context& ctx, const rt::Value& object,
                                     const rt::Value& picture, const rt::Value& left,
                                     const rt::Value& useItems) {
  ctx.rt.call("int_itempanel_impl", "HoItemContourFindAnim", {object, picture, left, useItems});
}
}  // namespace qv::calls::widgets
