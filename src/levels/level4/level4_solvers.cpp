#include "levels/level4/level4_solvers.h"

namespace qv {

void addLevel4Solvers(solve::Registry& registry) {
  registry.chapter("level4");
}

}  // namespace qv
