// Typed calls into the fire circle `rm_firecircle`: its flag `mus_play`, with which the card
// game and the room start the tension music once per level, whichever of the two opens first.
#pragma once

#include "shared/context.h"
#include "shared/room_util.h"

namespace qv::calls::rm_firecircle {

inline bool musicPlaying(Context& ctx) {
  return moduleField(ctx, "rm_firecircle", "mus_play").truthy();
}
// Kept only where the room is loaded.
inline void setMusicPlaying(Context& ctx, bool on) {
  if (auto room = ctx.rt.global("rm_firecircle").table()) room->set("mus_play", on);
}

}  // namespace qv::calls::rm_firecircle
