// Typed reads of the collectables room `rm_collectable`, skipped while it is not loaded (the
// standard edition).
#pragma once

#include <cstddef>

#include "shared/context.h"

namespace qv::calls::rm_collectable {

// The number of collectables, the length of `rm_collectable_state`; 0 while the room is not
// loaded.
inline std::size_t slots(Context& ctx) {
  auto state = ctx.rt.global("rm_collectable").get("rm_collectable_state").table();
  return state ? state->length() : 0;
}

}  // namespace qv::calls::rm_collectable
