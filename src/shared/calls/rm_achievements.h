// Typed calls into the achievements room `rm_achievements`: its field that marks the way back
// from a trophy room. Nothing answers while the room is not loaded.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_achievements {

// `in_rm_acievements`: a trophy-room visit is on its way back to the room it left.
inline bool returning(Context& ctx) {
  return ctx.rt.global("rm_achievements").get("in_rm_acievements").truthy();
}
inline void setReturning(Context& ctx, bool on) {
  if (auto t = ctx.rt.module("rm_achievements")) t->set("in_rm_acievements", on);
}

}  // namespace qv::calls::rm_achievements
