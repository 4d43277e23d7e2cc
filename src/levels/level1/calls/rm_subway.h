// Typed calls into the subway `rm_subway`.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_subway {

// Zediza draws the pentagram; the caller has locked input, the drawing's end releases it.
inline void animDrawing(Context& ctx) {
  ctx.rt.call("rm_subway", "anim_drawing");
}
// The room's own takes, for a step that hands the item on before its own animation: the stick
// in the fuel's way, the bulb freed from the semaphore.
inline void takeStick(Context& ctx) {
  ctx.rt.call("rm_subway", "get_stick");
}
inline void takeBulb(Context& ctx) {
  ctx.rt.call("rm_subway", "get_bulb");
}

}  // namespace qv::calls::rm_subway
