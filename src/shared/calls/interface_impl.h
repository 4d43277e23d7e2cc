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

}  // namespace qv::calls::interface_impl
