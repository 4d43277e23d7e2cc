// Typed calls into the catacombs `rm_catacombs`: the lighter's light, which the desert's lighter
// handler starts there.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_catacombs {

// From now on the light object follows the pointer.
inline void moveLighter(Context& ctx) {
  ctx.rt.call("rm_catacombs", "move_lighter");
}

}  // namespace qv::calls::rm_catacombs
