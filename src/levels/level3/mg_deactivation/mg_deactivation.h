// Deactivation, the plateau's linking puzzle: stones dragged over the field on two boards in
// turn, each line glowing while its tip rests on a hole. Board 1 solved brings board 2; board 2
// solved frees the magic globe, whose take returns the player to the plateau. The boards'
// geometry and rules are in boards.h.
#pragma once

#include <string>

#include "levels/common/mg_frame/mg_frame.h"
#include "levels/common/room_kit/room_kit.h"
#include "levels/level3/mg_deactivation/boards.h"
#include "shared/solvers.h"

namespace qv::level3::deactivation {

inline constexpr const char* kModule = "mg_deactivation";
inline constexpr const char* kExitRoom = "rm_plateau";
inline constexpr const char* kEntryGate = "gmg_plateau_deactivation";
inline constexpr const char* kExitGate = "grm_deactivation_plateau";
inline constexpr const char* kGlobeTake = "get_magicglobe";
inline constexpr const char* kGlobe = "spr_deactivation_magicglobe";
inline constexpr const char* kGlobeGroup = "obj_deactivation_magicglobe";
inline constexpr const char* kGlobeGlint = "gfx_deactivation_magicglobe";
inline constexpr const char* kDragLayer = "obj_drag_container";
inline constexpr const char* kLight = "anm_deactivation_light";
inline constexpr const char* kSecondWave = "func_fx_sphere_light_wave_2";
inline constexpr const char* kSphereCycle = "anm_deactivation_sphere_cycle";

// Scene objects by board b, stone n and line k.
std::string stoneContainer(int b);
std::string lineContainer(int b);
std::string stone(int b, int n);
std::string line(int b, int n, int k);
std::string glow(int b, int n, int k);
std::string highlight(int b, int n);

mgframe::Config config();
kit::RoomDecl declaration();

// The next drop: which stone (0 for none) goes where.
struct Plan {
  int stone = 0;
  pf::Vec2 to{};
};
// The next stone laid out towards the solved arrangement on board b, or one moved aside where
// every misplaced stone is crowded from its place.
Plan plan(int b, const Positions& at);
// Each planned drop as a drag of the stone from where it stands.
solve::Solver solver();

}  // namespace qv::level3::deactivation
