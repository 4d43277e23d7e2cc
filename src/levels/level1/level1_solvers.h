// Chapter 1's puzzles as a player solves them beyond the hint: each solver lives in the folder
// of the module whose puzzle it solves, declared in that module's header, and works from that
// module's own tables and the saved board; `addLevel1Solvers` registers them all under "level1".
#pragma once

#include "shared/solvers.h"

namespace qv {

void addLevel1Solvers(solve::Registry& registry);

}  // namespace qv
