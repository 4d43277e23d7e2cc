/*
 * Each call reads the saved board afresh and returns the next move for the first mark not found: a
 * turn, a drag or a press of the light. Nothing is remembered between calls, so a note needing
 * three turns gets one click per call.
 */
#include <cmath>

#include "levels/level2/mod_inventory2/solvers.h"
#include "levels/level2/mod_inventory2/tabletphoto.h"
#include "runtime/runtime.h"

namespace qv::level2::inventory2 {

solve::Solver tabletSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kTabletWin);
    if (!board) return {};
    auto flags = board->get(1).table();
    for (int m = 1; m <= kMarks && flags; ++m) {
      if (flags->get(m).num(0) == 1) continue;
      const Mark& mark = kMarkTable[m - 1];
      const std::string picture = note(mark.note);
      if (!solve::takesInput(ctx, picture)) return {};
      // Turned to its step first, then laid on its target, then the light switched on over it.
      if (rt::getPath(board->get(3), {mark.note}).num(0) != mark.step)
        return {solve::click(picture)};
      const rt::Value at = rt::getPath(board->get(2), {mark.note});
      if (std::abs(at.get(1).num(0) - mark.target.x) >= kMarkTolerance ||
          std::abs(at.get(2).num(0) - mark.target.y) >= kMarkTolerance) {
        // Board places are relative to the field centre, so the centre is added for the pointer:
        // mark 1's target (85, -297) becomes (597, 87).
        const pf::Vec2 from = {512 + at.get(1).num(0), 384 + at.get(2).num(0)};
        return solve::dragAlong(from, {512 + mark.target.x, 384 + mark.target.y});
      }
      const std::string button = lightButton(mark.light);
      if (!solve::takesInput(ctx, button)) return {};
      return {solve::click(button)};
    }
    return {};
  };
}

}  // namespace qv::level2::inventory2
