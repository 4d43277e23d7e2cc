// The plane's flight as a player flies it: an arrow toward the window held for as many drag
// updates as bring the view inside it on that axis, then the other axis, then the lift button.
#include <cmath>

#include "levels/level2/rm_galleryhall/plane_flight.h"
#include "levels/level2/rm_galleryhall/rm_galleryhall.h"
#include "shared/saved_state.h"

namespace qv::level2::galleryhall {

namespace {

// The drag updates that bring `v` strictly inside (-50, 50) by steps of 3 toward the centre.
int updatesInto(double v) {
  const double d = std::abs(v) - 50;
  return d < 0 ? 0 : static_cast<int>(std::floor(d / kPlaneStep)) + 1;
}

}  // namespace

solve::Solver planeFlightSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kPlaneWin);
    if (!board) return {};
    if (board->get(1).num(0) == 2) {
      if (!solve::takesInput(ctx, kLiftButton)) return {};
      return {solve::click(kLiftButton)};
    }
    auto at = board->get(2).table();
    if (!at) return {};
    const pf::Vec2 p{at->get(1).num(0), at->get(2).num(0)};
    const bool xOut = std::abs(p.x) >= 50;
    const int arrow = xOut ? (p.x > 0 ? 3 : 1) : (p.y > 0 ? 4 : 2);
    const int updates = std::max(1, updatesInto(xOut ? p.x : p.y));
    const std::string button = arrowButton(arrow);
    const auto from = ctx.pf.pointer.centreOf(button);
    if (!from || !solve::takesInput(ctx, button)) return {};
    // The hand stays on the arrow, trembling a pixel, while the view pans.
    solve::Moves moves = {solve::press(*from)};
    for (int i = 0; i < updates; ++i)
      moves.push_back(solve::moveTo({from->x + (i % 2 == 0 ? 1 : 0), from->y}));
    moves.push_back(solve::release());
    return moves;
  };
}

}  // namespace qv::level2::galleryhall
