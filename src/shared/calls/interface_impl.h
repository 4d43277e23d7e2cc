// Typed calls into `interface_impl`, through the runtime by name: the operations that the
// hidden-object glue adds are skipped while it is not there.
#pragma once

#include "shared/context.h"

namespace qv::calls::interface_impl {

// Hides the hint-elsewhere dialog; harmless while it is hidden.
inline void dialogHintHide(Context& ctx) {
  ctx.rt.call("interface_impl", "DialogHintHide");
}

// The achievement strip's panel `close_id` has finished its display time: it slides back.
inline void hideAchiev(Context& ctx) {
  ctx.rt.call("interface_impl", "HideAchiev");
}

// The item panel's glue: a found picture taken off with the glue's count after this find, a found
// picture left on the panel to be used in the scene, and the panel closed.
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

}  // namespace qv::calls::interface_impl
