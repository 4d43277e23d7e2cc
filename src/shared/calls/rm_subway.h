// Typed calls into the subway `rm_subway`.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_subway {

// Zediza draws the pentagram; the caller has locked input, the drawing's end releases it.
inline void animDrawing(Context& ctx) {
  ctx.rt.call("rm_subway", "anim_drawing");
}

}  // namespace qv::calls::rm_subway
