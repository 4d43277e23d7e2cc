// How a player solves the antique box's slot puzzle beyond the hint, from its own table and the
// saved board.
#pragma once

#include "shared/solvers.h"

namespace qv::level4::inventory4 {

// The antique box's slots: each piece not on its winning slot dragged onto it, from its own
// table, while the puzzle is on screen.
solve::Solver antiqueBoxSolver();

}  // namespace qv::level4::inventory4
