// Typed calls into the guards' room `rm_guardsroom`: its own take of the matches, which lie in
// the table soccer handle's way.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_guardsroom {

inline void takeMatches(Context& ctx) {
  ctx.rt.call("rm_guardsroom", "get_matches");
}

}  // namespace qv::calls::rm_guardsroom
