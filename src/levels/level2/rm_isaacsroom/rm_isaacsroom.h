// Isaac's room: the room's declaration (its nine hinted events and the three steps of its
// opening, the ends of its two zones, the handler rows), which is also what the chapter's
// event-list checker reads.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"

namespace qv::level2::isaacsroom {

inline constexpr const char* kRoom = "rm_isaacsroom";
inline constexpr const char* kDialog = "obj_isaacsroom_dialog_ridezov3";
inline constexpr const char* kShelf = "zz_lvl2figurines";
inline constexpr const char* kShelfGate = "gzz_isaacsroom_lvl2figurines";
inline constexpr const char* kTable = "zz_developingtable";
inline constexpr const char* kTableGate = "gzz_isaacsroom_developingtable";
inline constexpr const char* kStoryGate = "gho_isaacsroom_isaacsstory";
inline constexpr const char* kMapGate = "gho_isaacsroom_lvl2onmap";
inline constexpr const char* kKnight = "anm_lvl2figurines_dragonknight";

kit::RoomDecl declaration();

}  // namespace qv::level2::isaacsroom
