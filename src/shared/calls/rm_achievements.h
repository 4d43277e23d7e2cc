// Typed calls into the achievements room `rm_achievements`, whose table also holds the visit
// flags that the three trophy rooms, the extras room and the bonus counter share. Skipped while
// the room is not loaded (the standard edition).
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_achievements {

// `in_rm_acievements`: a trophy room is shown, or in the menu level was left for the extras room.
inline bool inTrophyRoom(Context& ctx) {
  return ctx.rt.global("rm_achievements").get("in_rm_acievements").truthy();
}
inline void setInTrophyRoom(Context& ctx, bool on) {
  if (auto t = ctx.rt.module("rm_achievements")) t->set("in_rm_acievements", on);
}
// `from_int_bonus`: the bonus counter's way into the bonus picture room.
inline void setFromBonus(Context& ctx, bool on) {
  if (auto t = ctx.rt.module("rm_achievements")) t->set("from_int_bonus", on);
}

}  // namespace qv::calls::rm_achievements
