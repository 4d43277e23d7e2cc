// The input lock under its one name.
#pragma once

#include "shared/context.h"

namespace qv::calls::cmn {

// How far the lock reaches: over whatever room is on screen, a scene's included (the room
// option), or as a plain room step takes it (none in a hidden-object scene).
enum class LockReach { Room, Plain };

inline void lockInput(Context& ctx, bool on, LockReach reach = LockReach::Room) {
  if (on && reach == LockReach::Room)
    ctx.rt.call("cmn", "Lock", {1, rt::newTable({{"room", true}})});
  else
    ctx.rt.call("cmn", "Lock", {on ? 1 : 0});
}

}  // namespace qv::calls::cmn
