// Typed calls into `room_impl`, the black curtain between rooms.
#pragma once

#include "shared/context.h"

namespace qv::calls::room_impl {

inline void showBlack(Context& ctx, const rt::Value& hide) {
  ctx.rt.call("room_impl", "ShowBlack", {hide});
}
inline void hideBlack(Context& ctx, const rt::Value& show) {
  ctx.rt.call("room_impl", "HideBlack", {show});
}

}  // namespace qv::calls::room_impl
