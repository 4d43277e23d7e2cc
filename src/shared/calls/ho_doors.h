// Typed calls into the door scene `ho_doors`.
#pragma once

#include "shared/context.h"

namespace qv::calls::ho_doors {

// The scene lays its gates out again after the screen changed.
inline void setGates(Context& ctx) {
  ctx.rt.call("ho_doors", "SetGates");
}

}  // namespace qv::calls::ho_doors
