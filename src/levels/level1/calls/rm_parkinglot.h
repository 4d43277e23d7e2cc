// Typed calls into the car park `rm_parkinglot`, chapter 1's start room.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_parkinglot {

// The car park's collectable tutorials, or its opening text once none is due.
inline void showTutorsColl(Context& ctx) {
  ctx.rt.call("rm_parkinglot", "ShowTutorsColl");
}

}  // namespace qv::calls::rm_parkinglot
