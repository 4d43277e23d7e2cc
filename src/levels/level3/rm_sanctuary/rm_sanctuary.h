// The sanctuary: the room's declaration (its takes, the fountain, the trap, the niche and the
// altar with their uses, the trap's first click and the two story steps of its entries).
#pragma once

#include "levels/common/room_kit/room_kit.h"

namespace qv::level3::sanctuary {

inline constexpr const char* kRoom = "rm_sanctuary";
inline constexpr const char* kFountain = "zz_oldfountain";
inline constexpr const char* kFountainGate = "gzz_sanctuary_oldfountain";
inline constexpr const char* kAltar = "zz_ancientaltar";
inline constexpr const char* kAltarGate = "gzz_sanctuary_ancientaltar";
inline constexpr const char* kTrap = "zz_trap";
inline constexpr const char* kTrapGate = "gzz_sanctuary_trap";
inline constexpr const char* kNiche = "zz_niche";
inline constexpr const char* kNicheGate = "gzz_sanctuary_niche";
inline constexpr const char* kGameGate = "gmg_sanctuary_lvl3ritual";
inline constexpr const char* kRitual = "mg_lvl3ritual";
// Set once both the crown and the magic fire are in the fountain.
inline constexpr const char* kCrownFire = "use_crownfire";
inline constexpr const char* kLionWater = "anm_oldfountain_lionwater";
inline constexpr const char* kWater2 = "anm_oldfountain_water2";
inline constexpr const char* kWaterLoop = "func_anm_blackwater";

// The sanctuary's takes, uses and click in the order its Init writes them, then its story steps.
kit::RoomDecl declaration();

}  // namespace qv::level3::sanctuary
