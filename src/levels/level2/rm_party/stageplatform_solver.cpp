// The stage platform as a player solves it: the lowest unplaced item dragged onto its own place.
#include "levels/level2/rm_party/rm_party.h"
#include "levels/level2/rm_party/stageplatform.h"

namespace qv::level2::party {

solve::Solver stagePlatformSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kStageplatformWin);
    if (!board) return {};
    for (int n = 1; n <= kStageItems; ++n) {
      if (board->get(n).num(0) == 1) continue;
      if (!solve::takesInput(ctx, stageItemPicture(n))) return {};
      return {solve::drag(stageItemPicture(n), stageItemPlace(n))};
    }
    return {};
  };
}

}  // namespace qv::level2::party
