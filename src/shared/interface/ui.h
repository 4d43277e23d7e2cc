// Typed calls into the `interface` facade. Each goes through the runtime by name, so a facade
// entry replaced at run time takes effect and a missing one is skipped, as for any call by name;
// callers write the job, never the name string.
#pragma once

#include <string>
#include <utility>

#include "shared/context.h"

namespace qv::ui {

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
// Adds a custom widget (the chapters' and the editions' single-module widgets) under the
// constant named `identifier`, its module `module` loaded from `path`.
inline void customWidgetAdd(Context& ctx, const char* identifier, const char* path,
                            const char* module, rt::Value depth) {
  ctx.rt.call("interface", "CustomWidgetAdd",
              {ctx.rt.global(identifier), path, module, std::move(depth)});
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

}  // namespace qv::ui
