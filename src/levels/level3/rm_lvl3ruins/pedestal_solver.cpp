// The pedestal's cover as a player solves it: the first part off its win place dragged onto that
// place, which always swaps it with the part lying there.
#include "levels/level3/rm_lvl3ruins/rm_lvl3ruins.h"
#include "shared/calls/subroom.h"

namespace qv::level3::ruins {

solve::Solver coverSolver() {
  return [](Context& ctx) -> solve::Moves {
    // The parts lie in the pedestal's zone: from anywhere else the way there is the hint's gate.
    if (calls::subroom::current(ctx) != rt::Value(kPedestal)) return {};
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
