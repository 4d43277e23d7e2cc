// The altar as a player solves it: the next action's object dragged onto its target.
#include "levels/level2/rm_ruins/altarofelements.h"
#include "levels/level2/rm_ruins/rm_ruins.h"

namespace qv::level2::ruins {

solve::Solver altarSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kAltarWin);
    if (!board) return {};
    const double action = board->get(1).num(0);
    if (action < 1 || action > kAltarActions || action != static_cast<int>(action)) return {};
    const AltarAction& a = altarAction(static_cast<int>(action));
    if (!solve::takesInput(ctx, altarPicture(a.object))) return {};
    return {solve::drag(altarPicture(a.object), a.target)};
  };
}

}  // namespace qv::level2::ruins
