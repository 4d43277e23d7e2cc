/*
 * Works out the next move of the broken plane's puzzle from its saved board, where slot 1 holds
 * the stage and slot 2 the table of placed parts. It keeps nothing between calls, and an empty
 * list means there is no move to offer now.
 */
#include "levels/level2/mod_inventory2/brokenplane.h"
#include "levels/level2/mod_inventory2/solvers.h"

namespace qv::level2::inventory2 {

solve::Solver planeSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kPlaneWin);
    if (!board) return {};
    const double stage = board->get(1).num(0);
    if (stage >= 1 && stage <= kFindStages) {
      // The finds lie on the scheme's panel, which the small scheme raises.
      if (!solve::takesInput(ctx, kSchemePanel))
        return solve::takesInput(ctx, kSmallScheme) ? solve::Moves{solve::click(kSmallScheme)}
                                                    : solve::Moves{};
      const std::string find = findOf(static_cast<int>(stage));
      if (!solve::takesInput(ctx, find)) return {};
      return {solve::click(find)};
    }
    auto placed = board->get(2).table();
    if (stage != kAssembly || !placed) return {};
    // Parts go in index order: with only part 1 marked 1, part 2 is dragged next.
    for (int i = 1; i <= kParts; ++i) {
      if (placed->get(i).num(0) == 1) continue;
      if (!solve::takesInput(ctx, planePart(i))) return {};
      return {solve::drag(planePart(i), placedPart(i))};
    }
    return {};
  };
}

}  // namespace qv::level2::inventory2
