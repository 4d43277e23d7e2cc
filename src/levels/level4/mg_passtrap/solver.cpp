// Pass-the-trap as a player crosses it: the safe path's next tile from the saved counter,
// pressed once the figure stands still; the eye is left to the hint.
#include "levels/level4/mg_passtrap/mg_passtrap.h"

namespace qv::level4::passtrap {

namespace {

constexpr const char* kEvent = "win_passtrap";
constexpr double kWatch = 0.5;

}  // namespace

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    const auto state = solve::savedBoard(ctx, kEvent);
    if (!state) return {solve::wait(kWatch)};
    const int c = Board(state).counter();
    if (c >= kCrossed) return {};
    const std::string next = tile(safeTile(c));
    if (solve::reachable(ctx, next)) return {solve::click(next)};
    return {solve::wait(kWatch)};
  };
}

}  // namespace qv::level4::passtrap
