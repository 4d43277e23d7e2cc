// `room_impl` ("assets/levels/common/mod_room_impl") and `subroom_impl`
// ("assets/levels/common/mod_subroom_impl"): this game's transition effects for the room switch
// (the black screen) and for the zoom zones (grow, shrink and the dim).
#pragma once

#include <string>

#include "shared/context.h"

namespace qv {

void registerRoomImpl(Context& ctx);
// Puts the black screen where it always stands: a 64-pixel square stretched over 1366 by 768.
void placeRoomBlack(Context& ctx, const std::string& black);
void registerSubroomImpl(Context& ctx);

}  // namespace qv
