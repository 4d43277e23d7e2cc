// On the map as a player solves it: the module's own solution path, one tile a call.
#include <algorithm>

#include "levels/level1/mg_onmap/mg_onmap.h"

namespace qv::level1::onmap {

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    auto saved = solve::savedBoard(ctx, "win_onmap");
    std::string problem;
    const Model m = saved ? readState(*saved, problem) : startingModel();
    const auto way = skippedPath();
    // A path that left the solution is wiped by the game itself; the player waits for that.
    if (m.path.size() >= way.size() || !std::equal(m.path.begin(), m.path.end(), way.begin()))
      return {};
    return {solve::click(tileName(way[m.path.size()]))};
  };
}

}  // namespace qv::level1::onmap
