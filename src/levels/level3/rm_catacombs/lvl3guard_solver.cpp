// The guardian's encounter as a player plays it, reading the items from the saved board.
#include "levels/level3/rm_catacombs/rm_catacombs.h"

namespace qv::level3::catacombs {

solve::Solver guardContinue() {
  return [](Context& ctx) -> solve::Moves {
    // An unlock while a phrase waits (a scene item dropped wrongly) gives the interface its input
    // back, and the bar then covers the control: the scene's items lead on from there.
    if (!solve::reachable(ctx, kContinue)) return {};
    return {solve::click(kContinue)};
  };
}

solve::Solver guardSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kGuardWin);
    if (!board) return {};
    const int s = board->get(1) == rt::Value(2) ? 2 : 1;
    auto flags = board->get(s + 1).table();
    if (!flags) return {};
    for (int i = 1; i <= kGuardItems; ++i) {
      if (flags->get(i) == rt::Value(1)) continue;
      if (!solve::takesInput(ctx, guardItem(s, i))) return {};
      return {solve::drag(guardItem(s, i), guardTarget(s, i))};
    }
    return {};
  };
}

}  // namespace qv::level3::catacombs
