// Typed calls into the plateau `rm_lvl4plateau`.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_lvl4plateau {

// The third soul taken from the fallen tree after the vessel's use there: the part counted in
// the bar, the take sound, the fallen tree's zone closed.
inline void takeSoulvessel3(Context& ctx) {
  ctx.rt.require("rm_lvl4plateau", "get_soulvessel3");
}

}  // namespace qv::calls::rm_lvl4plateau
