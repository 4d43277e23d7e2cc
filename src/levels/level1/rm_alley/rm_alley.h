// The alley: the room's declaration (events, zone ends, the casket, the awl, the fangs and the
// fingers, handler rows), which is also what the chapter's event-list checker reads.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "levels/level1/chapter_assets.h"
#include "shared/context.h"

namespace qv::level1::alley {

inline constexpr const char* kRoom = "rm_alley";
inline constexpr const char* kVan = "zz_van";
inline constexpr const char* kVanGate = "gzz_alley_van";
inline constexpr const char* kBars = "zz_bars";
inline constexpr const char* kBarsGate = "gzz_alley_bars";
inline constexpr const char* kSand = "zz_sand";
inline constexpr const char* kSandGate = "gzz_alley_sand";
inline constexpr const char* kDialog = "obj_alley_dialog_zediza1";
inline const std::string kEnv = level1::env("aud_rm_alley_env");

// The room's 22 events in the order Init declares them, with their shared steps and rows.
kit::RoomDecl declaration();

}  // namespace qv::level1::alley
