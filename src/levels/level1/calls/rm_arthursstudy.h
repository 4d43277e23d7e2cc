// Typed calls into Arthur's study `rm_arthursstudy`: its own take of the necklace, which the
// African mask's use hands on while the necklace still lies in the box.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_arthursstudy {

inline void takeNecklace(Context& ctx) {
  ctx.rt.call("rm_arthursstudy", "get_necklace");
}

}  // namespace qv::calls::rm_arthursstudy
