// The module `room` ("assets/shared/mod_room"): the room on screen and every change of it through
// the black screen, with the hooks of the room left and of the room entered and the autosave.
#pragma once

#include "shared/context.h"

namespace qv {

// Registers `room`, `subroom` and their transition modules `room_impl` and `subroom_impl`.
void registerRoomModules(Context& ctx);

void registerRoom(Context& ctx);
void registerSubroom(Context& ctx);

}  // namespace qv
