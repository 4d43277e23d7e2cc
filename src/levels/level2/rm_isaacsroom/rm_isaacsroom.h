// Isaac's room, begun: Ridezov's third conversation, after the on-the-map scene's win.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"

namespace qv::level2::isaacsroom {

inline constexpr const char* kRoom = "rm_isaacsroom";
inline constexpr const char* kDialog = "obj_isaacsroom_dialog_ridezov3";

kit::RoomDecl declaration();

}  // namespace qv::level2::isaacsroom
