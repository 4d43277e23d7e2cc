// On the map, the old map behind the near gallery's hatch: a path traced from the start tile to
// the goal one step at a time, the symbols stepped on following the cycle 1 to 5; a wrong
// symbol or a dead end blinks the path and wipes it. The board is in board.h.
#pragma once

#include <string>

#include "levels/common/mg_frame/mg_frame.h"
#include "levels/level1/mg_onmap/board.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level1::onmap {

inline constexpr const char* kModule = "mg_onmap";
// The scene objects of a tile, its highlight and the stroke that joins path tiles i and i + 1.
std::string tileName(Tile t);
std::string highlightName(Tile t);
std::string strokeName(int i);

// The game on the minigame frame: its event, for the chapter's checker.
mgframe::Config config();
kit::RoomDecl declaration();

// The next tile of the module's own solution path clicked, one per call, while the saved path
// follows it.
solve::Solver solver();

}  // namespace qv::level1::onmap
