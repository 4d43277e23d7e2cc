// The bag lock as a player opens it, reading the order from the lock's own table.
#include "levels/level3/rm_plateau/rm_plateau.h"

namespace qv::level3::plateau {

solve::Solver lockSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kLockWin);
    if (!board || board->length() >= static_cast<std::size_t>(kLockButtons)) return {};
    const std::string button = lockButton(kLockOrder[board->length()]);
    if (!solve::takesInput(ctx, button)) return {};
    return {solve::click(button)};
  };
}

}  // namespace qv::level3::plateau
