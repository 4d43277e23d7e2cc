// How a player solves the inventory's three close-up puzzles beyond the hint, each from its
// puzzle's own tables and the saved board.
#pragma once

#include "shared/solvers.h"

namespace qv::level2::inventory2 {

// The box's levers: the opening order's next lever after those pulled.
solve::Solver boxSolver();
// The broken plane's scheme: the find of each find stage, then the lowest unplaced part dragged
// onto its place.
solve::Solver planeSolver();
// The tablet photo: for the first mark not found, its note turned to the mark's step, laid on
// the mark's target, and the mark's light switched on.
solve::Solver tabletSolver();

}  // namespace qv::level2::inventory2
