// On the edge as a player plays it: the saved row sorted by neighbour swaps, the left stone of
// the first pair out of order clicked each time the stones answer.
#include "levels/level4/mg_onedge/mg_onedge.h"

namespace qv::level4::onedge {

namespace {

constexpr const char* kEvent = "win_onedge";
constexpr double kWatch = 0.5;

}  // namespace

int nextClick(const Board& b) {
  for (int slot = 1; slot < b.count(); ++slot)
    if (b.stoneIn(slot) > b.stoneIn(slot + 1)) return b.stoneIn(slot);
  return 0;
}

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    const auto state = solve::savedBoard(ctx, kEvent);
    if (!state || !Board(state).sound()) return {solve::wait(kWatch)};
    const Board b(state);
    const int stone = nextClick(b);
    if (!stone) return {};
    const std::string group = stoneGroup(b.stageNumber(), stone);
    if (solve::reachable(ctx, group)) return {solve::click(group)};
    return {solve::wait(kWatch)};
  };
}

}  // namespace qv::level4::onedge
