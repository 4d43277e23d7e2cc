// The desert: the room's declaration (its takes, uses and clicks, the ends of its zones, the
// first click and the chapter's start), which is also what the chapter's event-list checker
// reads.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "shared/solvers.h"

namespace qv::level3::desert {

inline constexpr const char* kRoom = "rm_desert";
inline constexpr const char* kStoneArch = "zz_stonearch";
inline constexpr const char* kStoneArchGate = "gzz_desert_stonearch";
inline constexpr const char* kThicket = "zz_thicket";
inline constexpr const char* kThicketGate = "gzz_desert_thicket";
inline constexpr const char* kOldWell = "zz_oldwell";
inline constexpr const char* kOldWellGate = "gzz_desert_oldwell";
inline constexpr const char* kWaggon = "zz_waggon";
inline constexpr const char* kWaggonGate = "gzz_desert_waggon";
inline constexpr const char* kTotem = "zz_ancienttotem";
inline constexpr const char* kTotemGate = "gzz_desert_ancienttotem";

// The lighter's places in the two other rooms it serves.
inline constexpr const char* kCatacombsPlace = "obj_catacombs_use_oldlighter2";
inline constexpr const char* kCatacombsLight = "obj_catacombs_lighter";
inline constexpr const char* kPedestalGate = "gzz_lvl3ruins_pedestal";
inline constexpr const char* kPedestal = "zz_pedestal";
inline constexpr const char* kPedestalPlace = "obj_pedestal_use_oldlighter3";

// The desert's 22 takes, 18 uses and three clicks in the order its Init writes them, then the
// chapter's start, the first click and the barrier's beat, with the zone ends and handler rows.
kit::RoomDecl declaration();

// The old well's rings, each dragged round to upright in turn.
solve::Solver oldWellSolver();

}  // namespace qv::level3::desert
