// Figurines, the installation by the near gallery: two mechanical hands, each reaching two of
// three stands and the bowl, move heads until every body carries its own, then whole figurines
// until each stands on its own stand; the soccer figurine on the middle stand is the reward. Its
// places, rules and solution are in board.h.
#pragma once

#include <string>

#include "levels/common/mg_frame/mg_frame.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level1::figurines {

inline constexpr const char* kModule = "mg_figurines";
inline constexpr const char* kExitRoom = "rm_neargallery";
inline constexpr const char* kEntryGate = "gmg_neargallery_figurines";

// The scene objects: piece n, figurine group k, stand i and its legs, hand h and its outline.
std::string piece(int n);
std::string group(int k);
std::string stand(int i);
std::string legs(int i);
std::string hand(int h);
std::string outline(int h);

// The game on the minigame frame: its event and pick-up, for the chapter's checker.
mgframe::Config config();
kit::RoomDecl declaration();

// The module's winning clicks in order, each hand's selection together with the take or put that
// follows it; a board back at the start begins them again. Each solver made follows its own
// play.
solve::Solver makeSolver();

}  // namespace qv::level1::figurines
