// Keeps the rules: a chapter's typed calls into its own rooms call by name.
#pragma once

#include "shared/context.h"

inline void takeRope(Context& ctx) {
  ctx.rt.call("rm_yard", "get_rope");
}
