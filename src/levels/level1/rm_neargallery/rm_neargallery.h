// The near gallery: the room's declaration (events, zone ends, the boat, the hand, the tower
// door, handler rows), which is also what the chapter's event-list checker reads.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "levels/level1/chapter_assets.h"
#include "shared/context.h"

namespace qv::level1::neargallery {

inline constexpr const char* kRoom = "rm_neargallery";
inline constexpr const char* kInstallation = "zz_installation";
inline constexpr const char* kInstallationGate = "gzz_neargallery_installation";
inline constexpr const char* kPier = "zz_pier";
inline constexpr const char* kPierGate = "gzz_neargallery_pier";
inline constexpr const char* kTower = "zz_transmissiontower";
inline constexpr const char* kTowerGate = "gzz_neargallery_transmissiontower";
inline constexpr const char* kHatch = "zz_hatch";
inline constexpr const char* kHatchGate = "gzz_neargallery_hatch";
inline constexpr const char* kDialog = "obj_neargallery_dialog_guard";
inline const std::string kEnv = level1::env("aud_rm_neargallery_env");

// Where the chain with carabiners was fixed first: the hatch (also when nothing is saved) or
// the boat. Kept in the story track's entry of "use_chainwithcarabiners".
enum class ChainEnd { Hatch = 1, Boat = 2 };
ChainEnd chainFixedAt(Context& ctx);
void setChainFixedAt(Context& ctx, ChainEnd end);

// Points the connection's hint at the end of the chain still to be connected.
void aimConnectHint(Context& ctx);

// The room's 27 events in the order Init declares them, with their shared steps and rows.
kit::RoomDecl declaration();

}  // namespace qv::level1::neargallery
