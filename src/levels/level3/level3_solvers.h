// Chapter 3's puzzles as a player solves them beyond the hint: each solver lives in the folder
// of the module whose puzzle it solves, declared in its header; `addLevel3Solvers` registers them,
// and the chapter's background work, under "level3".
#pragma once

#include "shared/solvers.h"

namespace qv {

void addLevel3Solvers(solve::Registry& registry);

}  // namespace qv
