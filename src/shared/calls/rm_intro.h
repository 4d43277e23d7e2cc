// Typed calls into the intro room `rm_intro`.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_intro {

// Consent given: the intro goes on with its logos.
inline void gdprAcceptNextStep(Context& ctx) {
  ctx.rt.require("rm_intro", "gdprAcceptNextStep");
}

}  // namespace qv::calls::rm_intro
