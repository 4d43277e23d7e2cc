// The ruins, begun: the guardian's conversation in its two parts, before and after the ruins
// dialogue puzzle.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"

namespace qv::level2::ruins {

inline constexpr const char* kRoom = "rm_ruins";
inline constexpr const char* kDialog = "obj_ruins_dialog_guardian1";

kit::RoomDecl declaration();

}  // namespace qv::level2::ruins
