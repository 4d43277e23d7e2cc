// Chapter 2's puzzles as a player solves them beyond the hint: each solver lives in the folder
// of the module whose puzzle it solves, declared in its header; `addLevel2Solvers` registers them,
// and the chapter's background work, under "level2".
#pragma once

#include "shared/solvers.h"

namespace qv {

void addLevel2Solvers(solve::Registry& registry);

}  // namespace qv
