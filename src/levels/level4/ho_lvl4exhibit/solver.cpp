// The exhibit as the hint plays it: the things in view by the panel's order (the player's own),
// and a cover, the first closed one in cover order, only when nothing is left to find.
#include <string>

#include "levels/level4/ho_lvl4exhibit/ho_lvl4exhibit.h"

namespace qv::level4::lvl4exhibit {

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    for (const char* task : kTasks)
      if (solve::reachable(ctx, std::string("spr_lvl4exhibit_") + task)) return {};
    if (solve::reachable(ctx, "spr_lvl4exhibit_icespell")) return {};
    for (const auto& c : kCovers)
      if (solve::reachable(ctx, coverArea(c))) return {solve::click(coverArea(c))};
    return {};
  };
}

}  // namespace qv::level4::lvl4exhibit
