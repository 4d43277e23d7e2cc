// Typed calls into the achievements room `rm_achievements`, whose table also holds the visit
// flags that the three trophy rooms, the extras room and the bonus counter share. Nothing answers
// while the room is not loaded.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_achievements {

// `in_rm_acievements`: set at every trophy room's entry. In the menu level it stays set on the
// way back, so the extras room knows it comes back from a trophy room; in a chapter the room's
// exit clears it.
inline bool returning(Context& ctx) {
  return ctx.rt.global("rm_achievements").get("in_rm_acievements").truthy();
}
inline void setReturning(Context& ctx, bool on) {
  if (auto t = ctx.rt.module("rm_achievements")) t->set("in_rm_acievements", on);
}
// `from_int_bonus`: the bonus counter's way into the bonus picture room.
inline void setFromBonus(Context& ctx, bool on) {
  if (auto t = ctx.rt.module("rm_achievements")) t->set("from_int_bonus", on);
}

}  // namespace qv::calls::rm_achievements
