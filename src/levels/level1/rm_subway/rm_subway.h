// The subway: the room's declaration (events, zone ends, the offerings, handler rows), which is
// also what the chapter's event-list checker reads; the old carriage's win is declared with its
// panel (oldcarriage.h).
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "levels/level1/chapter_assets.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level1::subway {

inline constexpr const char* kRoom = "rm_subway";
inline constexpr const char* kTurnstile = "zz_turnstile";
inline constexpr const char* kTurnstileGate = "gzz_subway_turnstile";
inline constexpr const char* kSemaphore = "zz_semaphore";
inline constexpr const char* kSemaphoreGate = "gzz_subway_semaphore";
inline constexpr const char* kBooth = "zz_booth";
inline constexpr const char* kBoothGate = "gzz_subway_booth";
inline constexpr const char* kRitualPlace = "zz_placeforritual";
inline constexpr const char* kRitualPlaceGate = "gzz_subway_placeforritual";
inline constexpr const char* kDialog = "obj_subway_dialog_zediza2";
inline constexpr const char* kBraceletPlace = "obj_subway_use_zedizasbracelet";
inline const std::string kEnv = level1::env("aud_rm_subway_env");

// The room's 26 events in the order Init declares them, with the zones' ends and the rows.
kit::RoomDecl declaration();

// The old carriage's panel, stage by stage from its saved state: the first switch away from the
// solved stage clicked; the first slider away from its solved slot dragged there along its
// track; the first arrow of a shortest way to a solving set of dials; the lever.
solve::Solver oldCarriageSolver();

}  // namespace qv::level1::subway
