// Helping, the first game of chapter 2 in the subway: six items fly towards the amulet, red and
// yellow ones to be clicked away, violet ones to be let through; each violet arrival charges
// the amulet by one, each other arrival takes one away, and a charge of 14 wins. Its kinds,
// slots and rules are in field.h.
#pragma once

#include <string>

#include "levels/common/mg_frame/mg_frame.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level2::helping {

inline constexpr const char* kModule = "mg_helping";
inline constexpr const char* kExitRoom = "rm_subway2";
inline constexpr const char* kEntryGate = "gmg_subway2_helping";

// The scene objects of slot s: the clickable item, its picture, its click effect.
std::string item(int s);
std::string picture(int s);
std::string effect(int s);
inline constexpr const char* kTarget = "spr_helping_amulet_center";
inline constexpr const char* kItems = "obj_helping_items";
inline constexpr const char* kAmulets = "obj_helping_amulets";
inline constexpr const char* kBar = "spr_helping_line_violet";
inline constexpr const char* kFlash = "anm_helping_p_hpbar";
inline constexpr const char* kAmuletEffect = "anm_helping_amulet_effect";

// The game on the minigame frame: its event and won parts, for the chapter's checker.
mgframe::Config config();
kit::RoomDecl declaration();

// On the running clock: a red or yellow item on the field clicked where it is drawn, else a
// short wait while the violet ones fly in.
solve::Solver solver();

}  // namespace qv::level2::helping
