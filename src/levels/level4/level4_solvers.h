// Chapter 4's puzzles as a player solves them beyond the hint: each solver lives in the folder
// of the module whose puzzle it solves, declared in its header; `addLevel4Solvers` registers them
// under "level4".
#pragma once

#include "shared/solvers.h"

namespace qv {

void addLevel4Solvers(solve::Registry& registry);

}  // namespace qv
