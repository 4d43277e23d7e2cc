// Typed calls into the extras room `rm_extra`, through the runtime by name: skipped while the
// room is not loaded.
#pragma once

#include "shared/context.h"

namespace qv::calls::rm_extra {

// `count_timer`: the whole minutes of the running replay.
inline long long replayMinutes(Context& ctx) {
  auto extra = ctx.rt.module("rm_extra");
  return extra ? extra->get("count_timer").integer(0) : 0;
}
// Ends a replay: back to the extras room on the story track.
inline void endReplay(Context& ctx) {
  ctx.rt.call("rm_extra", "GoToSecretroom_end");
}
// A replayed minigame's visit: the info and reset buttons come and go, and the first visit marks
// the minigame started. Each answers whether it did so (false while the room is not loaded).
inline bool miniGameShow(Context& ctx) {
  return ctx.rt.call("rm_extra", "MiniGameShow").truthy();
}
inline bool miniGameHide(Context& ctx) {
  return ctx.rt.call("rm_extra", "MiniGameHide").truthy();
}
}  // namespace qv::calls::rm_extra
