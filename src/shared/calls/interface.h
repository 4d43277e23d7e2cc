// Typed calls into the `interface` facade. Each goes through the runtime by name, so a facade
// entry replaced at run time takes effect and a missing one is skipped, as for any call by name;
// callers write the job, never the name string.
#pragma once

#include <string>
#include <utility>

#include "shared/context.h"

namespace qv::calls::interface {

inline void popupShow(Context& ctx, const rt::Value& text) {
  ctx.rt.call("interface", "PopupShow", {text});
}
inline void popupHide(Context& ctx) {
  ctx.rt.call("interface", "PopupHide");
}
// The window stack of open dialogs: the one on top takes the back button and the hotkeys.
inline void addIntToList(Context& ctx, const std::string& widget) {
  ctx.rt.call("interface", "AddIntToList", {widget});
}
inline void removeIntFromList(Context& ctx) {
  ctx.rt.call("interface", "RemoveIntFromList");
}
inline void complexInvHide(Context& ctx) {
  ctx.rt.call("interface", "ComplexInvHide");
}
// `widget` is the widget's constant (InterfaceWidget_Inventory ...), looked up by its name.
inline void widgetSetInput(Context& ctx, const char* widget, bool on) {
  ctx.rt.call("interface", "WidgetSetInput", {ctx.rt.global(widget), on});
}
// Adds a widget by its constant; a nil depth takes the count-based default, a nil path the
// front end's own.
inline void widgetAdd(Context& ctx, const rt::Value& widget, const rt::Value& depth,
                      const rt::Value& path) {
  ctx.rt.call("interface", "WidgetAdd", {widget, depth, path});
}
// Adds a custom widget (the chapters' and the editions' single-module widgets) under the
// constant named `identifier`, its module `module` loaded from `path`.
inline void customWidgetAdd(Context& ctx, const char* identifier, const char* path,
                            const char* module, rt::Value depth) {
  ctx.rt.call("interface", "CustomWidgetAdd",
              {ctx.rt.global(identifier), path, module, std::move(depth)});
}
// The whole interface shown or hidden, with its 0.6 s fade when `fade`.
inline void interfaceSetVisible(Context& ctx, bool visible, bool fade) {
  ctx.rt.call("interface", "InterfaceSetVisible", {visible, fade});
}
inline void interfaceSetInput(Context& ctx, bool on) {
  ctx.rt.call("interface", "InterfaceSetInput", {on ? 1 : 0});
}
// "casual" in game mode 0, else "adv": the mode under which recharge times are configured.
inline std::string gameModeDesc(Context& ctx) {
  const rt::Value desc = ctx.rt.call("interface", "GetGameModeDesc");
  return desc.isString() ? desc.str() : "adv";
}
// The close-up item on screen ("inv_complex_<item>"); "" when none.
inline std::string currentComplexInv(Context& ctx) {
  const rt::Value inv = ctx.rt.call("interface", "GetCurrentComplexInv");
  return inv.isString() ? inv.str() : "";
}
// The same with the widget's constant already looked up.
inline void widgetSetInput(Context& ctx, const rt::Value& widget, bool on) {
  ctx.rt.call("interface", "WidgetSetInput", {widget, on});
}
inline void widgetSetVisible(Context& ctx, const rt::Value& widget, bool visible, bool instant) {
  ctx.rt.call("interface", "WidgetSetVisible", {widget, visible, instant});
}
inline void enableZoom(Context& ctx, bool on) {
  ctx.rt.call("interface", "EnableZoom", {on});
}
inline void taskPanelHide(Context& ctx) {
  ctx.rt.call("interface", "TaskPanelHide");
}
// The task's panel line is shown unmarked again.
inline void taskPanelTaskUnmark(Context& ctx, const std::string& stem, const std::string& task) {
  ctx.rt.call("interface", "TaskPanelTaskUnmark", {stem, task});
}
// The item panel of a hidden-object scene: its count of items left, the inventory's input and
// level zoom go with it.
inline void itemPanelShow(Context& ctx, const rt::Value& items) {
  ctx.rt.call("interface", "ItemPanelShow", {items});
}
inline void itemPanelHide(Context& ctx) {
  ctx.rt.call("interface", "ItemPanelHide");
}
// Asks the item panel to end the scene when it holds no item any more.
inline void itemPanelTryToComplete(Context& ctx) {
  ctx.rt.call("interface", "ItemPanelTryToComplete");
}
inline void complexInvShow(Context& ctx, const std::string& object) {
  ctx.rt.call("interface", "ComplexInvShow", {object});
}
inline void inventoryItemAdd(Context& ctx, const rt::Value& item, const rt::Value& from,
                             const rt::Value& param) {
  ctx.rt.call("interface", "InventoryItemAdd", {item, from, param});
}
inline void inventoryOpen(Context& ctx) {
  ctx.rt.call("interface", "InventoryOpen");
}
inline void inventoryClose(Context& ctx) {
  ctx.rt.call("interface", "InventoryClose");
}
// Pages the inventory bar so that the item's slot is in sight.
inline void inventoryShowObject(Context& ctx, const std::string& item) {
  ctx.rt.call("interface", "InventoryShowObject", {item});
}
// The plain text dialog with the string `text` at (x, y).
inline void dialogShow(Context& ctx, const std::string& text, double x, double y) {
  ctx.rt.call("interface", "DialogShow", {text, x, y});
}
// The hidden-object panels' own hints.
inline void taskPanelHoHintShow(Context& ctx) {
  ctx.rt.call("interface", "TaskPanelHoHintShow");
}
inline void itemPanelHoHintShow(Context& ctx) {
  ctx.rt.call("interface", "ItemPanelHoHintShow");
}
// The inventory's auto-hide switch, and its keeping in the saved record across a level load.
inline bool inventoryAutoHide(Context& ctx) {
  return ctx.rt.call("interface", "InventoryAutoHideGet").truthy();
}
inline void setInventoryAutoHide(Context& ctx, bool on) {
  ctx.rt.call("interface", "InventoryAutoHideSet", {on});
}
inline void inventoryAutoHideSave(Context& ctx) {
  ctx.rt.call("interface", "InventoryAutoHideSave");
}
inline void inventoryAutoHideLoad(Context& ctx) {
  ctx.rt.call("interface", "InventoryAutoHideLoad");
}
inline void strategyGuideShow(Context& ctx) {
  ctx.rt.call("interface", "StrategyGuideShow");
}
inline void bbtShow(Context& ctx, const std::string& id) {
  ctx.rt.call("interface", "BBTShow", {id});
}
inline void buttonHintReload(Context& ctx, const rt::Value& time) {
  ctx.rt.call("interface", "ButtonHintReload", {time});
}
inline void buttonHintHide(Context& ctx) {
  ctx.rt.call("interface", "ButtonHintHide");
}
inline void buttonHintShow(Context& ctx) {
  ctx.rt.call("interface", "ButtonHintShow");
}
// The puzzle buttons: info (its hide also closes the rules it opened), reset and skip.
inline void buttonInfoShow(Context& ctx) {
  ctx.rt.call("interface", "ButtonInfoShow");
}
inline void buttonInfoHide(Context& ctx) {
  ctx.rt.call("interface", "ButtonInfoHide");
}
inline void buttonResetShow(Context& ctx) {
  ctx.rt.call("interface", "ButtonResetShow");
}
inline void buttonResetHide(Context& ctx) {
  ctx.rt.call("interface", "ButtonResetHide");
}
inline void buttonSkipShow(Context& ctx) {
  ctx.rt.call("interface", "ButtonSkipShow");
}
inline void buttonSkipHide(Context& ctx) {
  ctx.rt.call("interface", "ButtonSkipHide");
}
// Recharges the skip button from `share` of its full time (0: ready at once).
inline void buttonSkipReload(Context& ctx, const rt::Value& share, const rt::Value& speed) {
  ctx.rt.call("interface", "ButtonSkipReload", {share, speed});
}
// The completion dialog of the scene on screen, with its picture "spr_<stem>_win".
inline void dialogHoShow(Context& ctx) {
  ctx.rt.call("interface", "DialogHoShow");
}
// What is still to run of the hint and skip buttons' recharges; nil when absent.
inline rt::Value buttonHintTime(Context& ctx) {
  return ctx.rt.call("interface", "ButtonHintGetTime");
}
inline rt::Value buttonSkipTime(Context& ctx) {
  return ctx.rt.call("interface", "ButtonSkipGetTime");
}
// Restarts the skip button's recharge with `share` of its full time still to run.
inline void buttonSkipReload(Context& ctx, double share) {
  ctx.rt.call("interface", "ButtonSkipReload", {share});
}
// The developer's overlay: which room and zone are on screen.
inline void cheaterUpdateRoom(Context& ctx, const rt::Value& room) {
  ctx.rt.call("interface", "CheaterUpdateRoom", {room});
}
inline void cheaterUpdateSubroom(Context& ctx, const rt::Value& zone) {
  ctx.rt.call("interface", "CheaterUpdateSubroom", {zone});
}
// A system dialog's window, opened by `common` from `common_impl`'s stand-in.
inline void windowShow(Context& ctx, const char* path, const char* module,
                       const std::string& window, const rt::Value& open) {
  ctx.rt.call("interface", "WindowShow", {path, module, window, open});
}
// The frame around an open zone, and its grow and shrink beside the zone's own key lists.
inline void constructFrameSubroom(Context& ctx, double w, double h, const rt::Value& free) {
  ctx.rt.call("interface", "ConstructFrameSubroom", {w, h, rt::Value(), free});
}
inline void showFrameSubroom(Context& ctx, const rt::Value& opacity, const rt::Value& position,
                             const rt::Value& scale) {
  ctx.rt.call("interface", "ShowFrameSubroom", {opacity, position, scale});
}
inline void hideFrameSubroom(Context& ctx, const rt::Value& opacity, const rt::Value& position,
                             const rt::Value& scale) {
  ctx.rt.call("interface", "HideFrameSubroom", {opacity, position, scale});
}
// A frame's size around content of `w` by `h` in `impl`'s grid, and its laying out (logged when
// the facade is missing: a frame without it is drawn wrong).
inline rt::Value paramsForGrid(Context& ctx, const std::string& impl, double w, double h) {
  return ctx.rt.require("interface", "GetParamsForGrid", {impl, w, h});
}
inline void frameGridSet(Context& ctx, const std::string& grid, const rt::Value& params) {
  ctx.rt.require("interface", "FrameGridSet", {grid, params});
}
// Loads a widget's implementation module (logged when the facade is missing).
inline void loadImplementation(Context& ctx, const rt::Value& kind, const rt::Value& module) {
  ctx.rt.require("interface", "LoadImplementation", {kind, module});
}
inline void wideScreenUpdate(Context& ctx, const std::string& kind) {
  ctx.rt.call("interface", "WideScreenUpdate", {kind});
}
// A window of `owner` on the window stack, flying from `from` to `to`; `opening` runs as it
// opens.
inline void windowShow(Context& ctx, const std::string& ownerPath, const std::string& owner,
                       const std::string& window, rt::Value opening, rt::Value from, rt::Value to) {
  ctx.rt.call("interface", "WindowShow",
              {ownerPath, owner, window, std::move(opening), std::move(from), std::move(to)});
}
inline void windowHide(Context& ctx, const std::string& window) {
  ctx.rt.call("interface", "WindowHide", {window});
}
// Lays the nine-slice frame "grd_<grid>" out at w x h with its corner and middle pieces.
inline void frameGridSet(Context& ctx, const std::string& grid, double w, double h, double cornerW,
                         double cornerH, double midW, double midH) {
  ctx.rt.call("interface", "FrameGridSet",
              {grid, rt::newTable({{"grid_w", w},
                                   {"grid_h", h},
                                   {"corner_w", cornerW},
                                   {"corner_h", cornerH},
                                   {"mid_w", midW},
                                   {"mid_h", midH}})});
}

inline void inventoryItemRemove(Context& ctx, const rt::Value& item) {
  ctx.rt.call("interface", "InventoryItemRemove", {item});
}
// The full-screen video dialog over `group`; `end` runs when the video ends, the skip shows
// after `skipAfter` seconds.
inline void dialogVideoShow(Context& ctx, const rt::Value& group, const rt::Value& input,
                            const rt::Value& end, const rt::Value& skipAfter) {
  ctx.rt.call("interface", "DialogVideoShow", {group, input, end, skipAfter});
}
inline void dialogVideoHide(Context& ctx) {
  ctx.rt.call("interface", "DialogVideoHide");
}
// A task appended to a scene's task list: its name, count, marked flag and the hint objects
// of each of its finds.
inline void taskPanelTaskAdd(Context& ctx, const rt::Value& tasks, const std::string& task,
                             double count, bool marked, const rt::Value& hints) {
  ctx.rt.call("interface", "TaskPanelTaskAdd", {tasks, task, count, marked ? 1 : 0, hints});
}
}  // namespace qv::calls::interface
