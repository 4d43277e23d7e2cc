#include "levels/level2/mod_inventory2/boxwithsecret.h"
#include "levels/level2/mod_inventory2/solvers.h"

namespace qv::level2::inventory2 {

solve::Solver boxSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kBoxWin);
    if (!board || board->length() >= std::size(kOpeningOrder)) return {};
    // A list that left the order waits for the reset, which empties it.
    for (std::size_t i = 1; i <= board->length(); ++i)
      if (board->get(rt::Value(static_cast<double>(i))).num(0) != kOpeningOrder[i - 1]) return {};
    const std::string next = lever(kOpeningOrder[board->length()]);
    if (!solve::takesInput(ctx, next)) return {};
    return {solve::click(next)};
  };
}

}  // namespace qv::level2::inventory2
