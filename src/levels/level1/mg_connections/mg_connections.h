// Connections, the detective board of Arthur's study: three boards of picture cards dragged into
// the slots of columns, a note per board, and the password note and the first clue as the win's
// reward. Its geometry and solution are in boards.h.
#pragma once

#include <string>

#include "levels/common/mg_frame/mg_frame.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level1::connections {

inline constexpr const char* kModule = "mg_connections";
// The names of the scene objects of board s and its card p.
std::string cardGroup(int s, int p);
std::string cardSprite(int s, int p);

// The game on the minigame frame: its event and pick-ups, for the chapter's checker.
mgframe::Config config();
kit::RoomDecl declaration();

// Each card not in its solution column pressed and dragged into the first free slot there (its
// own solved slot when free).
solve::Solver solver();
// The password note of the win: clicked twice where its first click only enlarges it.
solve::Solver passwordNoteTake();

}  // namespace qv::level1::connections
