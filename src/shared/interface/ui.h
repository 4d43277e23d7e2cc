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

}  // namespace qv::ui
