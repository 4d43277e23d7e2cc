// Ridezov's sentence puzzle as a player plays it: the continue area pressed whenever a press
// reaches it, as a conversation is continued (his lines and Rick's answers run on after the
// puzzle's win is set), and the right picture of the first frame not yet right dragged onto that
// frame.
#include "levels/level2/rm_ridezovsstudy/ridezov2_puzzle.h"
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"

namespace qv::level2::ridezovsstudy {

solve::Solver ridezov2Continue() {
  return [](Context& ctx) -> solve::Moves {
    // A stage's win gives the continue its input while the stage still fades out under the
    // input lock: a press then reaches the lock, not the area.
    if (!solve::reachable(ctx, kRidezov2Continue)) return {};
    return {solve::click(kRidezov2Continue)};
  };
}

solve::Solver ridezov2Solver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kRidezov2Win);
    if (!board) return {};
    const double stage = board->get(3).num(0);
    if (stage < 1 || stage > kRidezov2Stages) return {};
    const int s = static_cast<int>(stage);
    for (int f = 1; f <= 2; ++f) {
      const int right = ridezov2Right(s, f);
      if (board->get(f).num(0) == right) continue;
      if (!solve::takesInput(ctx, ridezov2PictureGroup(right))) return {};
      return {solve::drag(ridezov2PictureGroup(right), ridezov2Frame(f))};
    }
    return {};
  };
}

}  // namespace qv::level2::ridezovsstudy
