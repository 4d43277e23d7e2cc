// The recording as a player plays it: the speed lever clicked until it stands at its right
// position, then the pitch lever; the rewards are left to the hint.
#include "levels/level4/mg_recording/mg_recording.h"
#include "shared/common/common.h"

namespace qv::level4::recording {

namespace {

constexpr double kWatch = 0.5;

}  // namespace

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    const auto state = solve::savedBoard(ctx, "win_recording");
    // Away from the gramophone the hint leads to its gate; inside, the board comes with the game.
    if (roomOnScreen(ctx) != "mg_recording") return {};
    if (!state) return {solve::wait(kWatch)};
    const Levers b(state);
    if (b.solved()) return {};
    for (int num = 1; num <= kLevers; ++num) {
      if (b.position(num) == kRight[static_cast<std::size_t>(num - 1)]) continue;
      if (solve::reachable(ctx, lever(num))) return {solve::click(lever(num))};
      break;
    }
    return {solve::wait(kWatch)};
  };
}

}  // namespace qv::level4::recording
