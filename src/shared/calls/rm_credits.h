// Typed calls into the credits room `rm_credits`.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_credits {

inline void exit(Context& ctx) {
  ctx.rt.call("rm_credits", "Exit");
}

}  // namespace qv::calls::rm_credits
