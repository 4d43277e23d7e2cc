// The ruins the tablet's vision leads into: the wreckage, the altar of elements and the
// bas-relief, the guardian raised by the all-seeing eye, his conversation in two parts around the
// dialogue puzzle, and the magic sand that takes the player back to Isaac's room.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level2::ruins {

inline constexpr const char* kRoom = "rm_ruins";
inline constexpr const char* kDialog = "obj_ruins_dialog_guardian1";
inline constexpr const char* kWreckage = "zz_wreckage";
inline constexpr const char* kWreckageGate = "gzz_ruins_wreckage";
inline constexpr const char* kMinigame = "obj_basrelief_minigame";
inline constexpr const char* kSand = "spr_ruins_magicsand";
inline constexpr const char* kEye = "anm_ruins_use_eye";
inline constexpr const char* kGuardian = "anm_ruins_guardian";
inline constexpr const char* kStones = "anm_wreckage_stones";
inline constexpr const char* kFireSphere = "anm_altarofelements_fire_sphere";
inline constexpr const char* kIceSphere = "anm_altarofelements_ice_sphere";
// The ruins' own ambience, which plays on while a zone's ambience comes and goes.
inline constexpr const char* kRuinsEnv = "aud_rm_ruins_env";
inline constexpr const char* kAltarEnv = "aud_zz_altarofelements_env";
// The four uses that ready the altar's puzzle, in any order.
inline constexpr const char* kAltarItems[] = {"use_moonmetal", "use_firesphere", "use_icesphere",
                                              "use_lvl2historytextbook"};

// The room's 19 events in the order Init declares them (the three puzzles' wins are declared by
// the puzzles themselves), with their zone ends and handler rows. The eye's use and the sand's
// take have rows that name their places only: their live sequences are the module's.
kit::RoomDecl declaration();

// A placed sphere starts turning; the fire sphere brings the altar's ambience.
void sphereLit(Context& ctx, bool fire);

// The altar of elements: the next action's object dragged onto its target.
solve::Solver altarSolver();
// The bas-relief: the current stage's first part clicked, or its first loose piece dragged onto
// its place.
solve::Solver basreliefSolver();
// The guardian's dialogue puzzle: option 1 clicked away at the choice, then the kept picture's
// first loose part dragged onto its target.
solve::Solver ruinsDialogSolver();

}  // namespace qv::level2::ruins
