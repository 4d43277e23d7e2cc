// The bas-relief as a player solves it: the current stage's first part clicked, or its first
// loose piece dragged onto its place.
#include "levels/level2/rm_ruins/basrelief.h"
#include "levels/level2/rm_ruins/rm_ruins.h"

namespace qv::level2::ruins {

solve::Solver basreliefSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kBasreliefWin);
    auto flags = board ? board->get(2).table() : nullptr;
    if (!flags) return {};
    const double stage = board->get(1).num(0);
    if (stage != 1 && stage != 2 && stage != 3) return {};
    const int s = static_cast<int>(stage);
    for (int i = 1; i <= stageParts(s); ++i) {
      if (flags->get(i).num(0) == 1) continue;
      const std::string part = s == 1 ? stage1Click(i) : reliefPiece(s, i);
      if (!solve::takesInput(ctx, part)) return {};
      if (s == 1) return {solve::click(part)};
      return {solve::drag(part, reliefPlace(s, i))};
    }
    return {};
  };
}

}  // namespace qv::level2::ruins
