// The pedestal's cover as a player solves it: the first part off its win place dragged onto that
// place, which always swaps it with the part lying there.
#include "levels/level3/level3_solvers.h"
#include "levels/level3/rm_lvl3ruins/rm_lvl3ruins.h"

namespace qv::level3::ruins {

solve::Solver coverSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kCoverWin);
    if (!board) return {};
    for (int n = 1; n <= kCoverParts; ++n) {
      if (board->get(n).num(0) == kCoverSolved[n - 1]) continue;
      const auto from = ctx.pf.pointer.centreOf(coverPart(n));
      const auto to = ctx.pf.pointer.centreOf(coverTarget(n));
      if (!from || !to || !solve::takesInput(ctx, coverPart(n))) return {};
      return solve::dragAlong(*from, *to);
    }
    return {};
  };
}

}  // namespace qv::level3::ruins
