// Typed calls into the alley `rm_alley`: its own takes, for a step that hands an item on (the
// fang in front of the van's doors, the fang on the finger, the red button behind the panel).
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_alley {

inline void takeFang1(Context& ctx) {
  ctx.rt.call("rm_alley", "get_fang1");
}
inline void takeFang3(Context& ctx) {
  ctx.rt.call("rm_alley", "get_fang3");
}
inline void takeRedButton(Context& ctx) {
  ctx.rt.call("rm_alley", "get_redbutton");
}

}  // namespace qv::calls::rm_alley
