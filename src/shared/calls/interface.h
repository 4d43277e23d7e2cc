// Typed calls into `interface`: the widget registry, widget input, popups and the
// shown-interfaces list. Each still goes through the runtime by name.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::calls::interface {

inline void customWidgetAdd(Context& ctx, const char* identifier, const char* path,
                            const char* module, rt::Value depth) {
  ctx.rt.call("interface", "CustomWidgetAdd", {identifier, path, module, std::move(depth)});
}
inline void widgetSetInput(Context& ctx, const char* identifier, bool on) {
  ctx.rt.call("interface", "WidgetSetInput", {identifier, on});
}
inline void popupShow(Context& ctx, const std::string& text) {
  ctx.rt.call("interface", "PopupShow", {text});
}
inline void popupHide(Context& ctx) {
  ctx.rt.call("interface", "PopupHide");
}
inline void addIntToList(Context& ctx, const std::string& widget) {
  ctx.rt.call("interface", "AddIntToList", {widget});
}
inline void removeIntFromList(Context& ctx) {
  ctx.rt.call("interface", "RemoveIntFromList");
}

}  // namespace qv::calls::interface
