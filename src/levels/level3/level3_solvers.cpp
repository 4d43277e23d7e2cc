#include "levels/level3/level3_solvers.h"

namespace qv {

void addLevel3Solvers(solve::Registry& registry) {
  solve::ChapterSolvers& c = registry.chapter("level3");
  c.solver("mg_cardgame", level3::cardgame::solver());
}

}  // namespace qv
