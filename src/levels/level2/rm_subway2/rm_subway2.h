// The subway at chapter 2's start: the starting items and the sand man, the helping game every
// entry leads into until it is won, Rick and Zediza's fourth conversation, the poster read in two
// clicks and its video into the getting-ready scene, and the lamp's flicker.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"

namespace qv::level2::subway2 {

inline constexpr const char* kRoom = "rm_subway2";
inline constexpr const char* kDialog = "obj_subway2_dialog_zediza4";
inline constexpr const char* kPoster = "obj_subway2_clk_readposter";
inline constexpr const char* kNote = "obj_subway2_note";

// The room's events and their parts, for the chapter's checker.
kit::RoomDecl declaration();

}  // namespace qv::level2::subway2
