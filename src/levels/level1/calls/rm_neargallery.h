// Typed calls into the near gallery `rm_neargallery`: its own handlers that a step hands on to
// (the fang of the opened hand, the lever thrown by the token's take, the freed carabiners).
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_neargallery {

inline void takeFang2(Context& ctx) {
  ctx.rt.call("rm_neargallery", "get_fang2");
}
inline void powerOn(Context& ctx) {
  ctx.rt.call("rm_neargallery", "clk_poweron");
}
inline void takeCarabiners(Context& ctx) {
  ctx.rt.call("rm_neargallery", "get_carabiners");
}

}  // namespace qv::calls::rm_neargallery
