// Small steps the menu rooms share: a fade from where an object stands in a fixed time, and the
// hover of an exit button (its highlight and the hand cursor).
#pragma once

#include <string>

#include "platform/names.h"
#include "shared/context.h"
#include "shared/room_util.h"

namespace qv::menu {

inline void fadeTo(Context& ctx, const std::string& object, double to, double seconds,
                   int interp = 0) {
  const double from = ctx.pf.scene.getProp(object, prop::opacity).num(to);
  ctx.pf.anim.animate(object, pf::Channel::Opacity, twoKeys(seconds, interp, {from}, interp, {to}),
                      false, {});
}

// The highlight fades in or out in `seconds` whatever its opacity, with the hand cursor on enter
// and the default one on leave.
inline void exitHover(Context& ctx, const std::string& focus, bool enter, double seconds = 0.3) {
  setCursor(ctx, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  fadeTo(ctx, focus, enter ? 1 : 0, seconds);
}

}  // namespace qv::menu
