// The desert beyond the ruins: the room's declaration (the wreckage, the precipice, the circle of
// stones and the stone debris with their takes, uses and touches; the bells as one item of five
// parts; the runes' pair freeing the levitation stone; each zone's gate going with the last step
// the story needs from it), which is also what the chapter's event-list checker reads.
#pragma once

#include "levels/common/room_kit/vocabulary.h"

namespace qv::level4::desert {

inline constexpr const char* kRoom = "rm_lvl4desert";
inline constexpr const char* kWreckage = "zz_lvl4wreckage";
inline constexpr const char* kWreckageGate = "gzz_lvl4desert_lvl4wreckage";
inline constexpr const char* kPrecipice = "zz_precipice";
inline constexpr const char* kPrecipiceGate = "gzz_lvl4desert_precipice";
inline constexpr const char* kCircle = "zz_circleofstones";
inline constexpr const char* kCircleGate = "gzz_lvl4desert_circleofstones";
inline constexpr const char* kDebris = "zz_stonedebris";
inline constexpr const char* kDebrisGate = "gzz_lvl4desert_stonedebris";

inline constexpr const char* kOnEdgeGate = "gmg_lvl4desert_onedge";
inline constexpr const char* kPlateauGate = "grm_lvl4desert_lvl4plateau";
inline constexpr const char* kCaveGate = "grm_lvl4desert_cave";

inline constexpr const char* kShield = "anm_circleofstones_shield";
inline constexpr const char* kEagle = "anm_lvl4desert_eagle";
inline constexpr const char* kEagleTimer = "tmr_lvl4desert_timer_eagle";
inline constexpr int kBells = 5;

// The takes the story needs from each zone that closes for good with the last of them.
inline constexpr const char* kWreckageTakes[] = {"get_bell1",      "get_lvl4chisel",
                                                 "get_beastskull", "get_hatchet",
                                                 "get_oldmirror",  "get_waterdragonstatuette"};
inline constexpr const char* kCircleTakes[] = {"get_levitationstone", "get_oldbackpack",
                                               "get_lvl4sand",        "get_sandpaper",
                                               "get_lvl4stoneheart",  "get_glassstopper"};

// The desert's 14 takes, 9 uses and its opening in the order its Init writes them, with the
// zone ends, the bells and the handler rows.
kit::RoomDecl declaration();

}  // namespace qv::level4::desert
