// The guardian's puzzle as a player solves it: option 1 clicked away at the choice (its hint
// names a use of one option on the other, which no drag plays), then the kept picture's first
// loose part dragged onto its target.
#include "levels/level2/rm_ruins/rm_ruins.h"
#include "levels/level2/rm_ruins/ruinsdialog.h"

namespace qv::level2::ruins {

solve::Solver ruinsDialogSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kDialogWin);
    if (!board) return {};
    const double kept = board->get(1).num(-1);
    if (kept == 0)
      return solve::takesInput(ctx, dialogOption(1)) ? solve::Moves{solve::click(dialogOption(1))}
                                                     : solve::Moves{};
    if (kept != 1 && kept != 2) return {};
    const int k = static_cast<int>(kept);
    auto parts = board->get(k + 1).table();
    for (int i = 1; parts && i <= kDialogParts; ++i) {
      if (parts->get(i).num(0) != kLoose) continue;
      if (!solve::takesInput(ctx, dialogPart(k, i))) return {};
      return {solve::drag(dialogPart(k, i), dialogTarget(k, i))};
    }
    return {};
  };
}

}  // namespace qv::level2::ruins
