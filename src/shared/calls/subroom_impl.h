// Typed calls into `subroom_impl`, the frame that grows a zone out of its room and back.
#pragma once

#include "shared/context.h"

namespace qv::calls::subroom_impl {

inline void show(Context& ctx, const rt::Value& zone, const rt::Value& beg, const rt::Value& end,
                 const rt::Value& free) {
  ctx.rt.call("subroom_impl", "Show", {"show", zone, beg, end, free});
}
inline void hide(Context& ctx, const rt::Value& zone, const rt::Value& beg, const rt::Value& end) {
  ctx.rt.call("subroom_impl", "Hide", {"hide", zone, beg, end});
}

}  // namespace qv::calls::subroom_impl
