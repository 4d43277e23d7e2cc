// The stained glass of Ridezov's study: a map of 32 stars on the glass, panned by four arrows
// under a magnifier that shows the constellation asked for. Lines drawn from star to star copy
// it; three constellations of 8, 12 and 16 lines are asked for in turn, a full set that is not
// right blinks and is cleared, and after the third the glass slides away from the ancient tablet
// and the fossilized egg. Its stars, constellations and line geometry are in stars.h.
#pragma once

#include <string>

#include "levels/common/mg_frame/mg_frame.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level2::stainedglass {

inline constexpr const char* kModule = "mg_stainedglass";
inline constexpr const char* kExitRoom = "rm_ridezovsstudy";
inline constexpr const char* kEntryGate = "gmg_ridezovsstudy_stainedglass";
inline constexpr const char* kExitGate = "grm_stainedglass_ridezovsstudy";

inline constexpr const char* kGlass = "obj_stainedglass_glass";
inline constexpr const char* kBackground = "spr_stainedglass_minigame_back_1";
inline constexpr const char* kStarLayer = "obj_stainedglass_stars";
inline constexpr const char* kMarker = "anm_stainedglass_starcursor";
inline constexpr const char* kMagnifierTasks = "obj_stainedglass_magnifier_task";
inline constexpr const char* kFollower = "obj_stainedglass_magnifier_arrow";
inline constexpr const char* kFrame = "anm_stainedglass_frame";
inline constexpr const char* kItems = "anm_stainedglass_items";
inline constexpr const char* kTablet = "obj_stainedglass_ancienttablet2_get";
inline constexpr const char* kEgg = "spr_stainedglass_fossilizedegg";
inline constexpr const char* kTabletTake = "get_ancienttablet2";
inline constexpr const char* kEggTake = "get_fossilizedegg";

// Scene objects by star n, stage i and arrow k.
std::string star(int n);
std::string starHighlight(int n);
std::string light(int n);
std::string linePicture(int a, int b);
std::string magnifierTask(int i);
std::string solvedMark(int i);
std::string arrow(int k);
std::string arrowPressed(int k);
std::string arrowFocus(int k);

// The game on the minigame frame: its event, won parts and pick-ups, for the chapter's checker.
mgframe::Config config();
kit::RoomDecl declaration();

// Each constellation panned under the magnifier by holding an arrow, then its target lines drawn
// as paths from star to star.
solve::Solver solver();

}  // namespace qv::level2::stainedglass
