// Typed calls into the chapter map's implementation `int_map_impl`.
#pragma once

#include "shared/context.h"

namespace qv::calls::map {

// Closes the map at once, without its animation (a room change left it open).
inline void closeLd(Context& ctx) {
  ctx.rt.call("int_map_impl", "CloseLd");
}

}  // namespace qv::calls::map
