// Amulet charging as a player plays it: a side that matches is turned away from, a side that
// does not is climbed, and at the top the arrows that differ from the side's pattern are flipped
// one at a time; the charged amulet is left to the hint.
#include "levels/level3/mg_amuletcharging/mg_amuletcharging.h"
#include "platform/names.h"

namespace qv::level3::amuletcharging {

namespace {

constexpr const char* kEvent = "win_amuletcharging";
constexpr double kWatch = 0.5;
constexpr double kTop = 722;

}  // namespace

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    const auto state = solve::savedBoard(ctx, kEvent);
    if (!state) return {solve::wait(kWatch)};
    const Board b(state);
    if (b.allMatch()) return {};
    const int s = b.inView();
    if (b.matches(s)) {
      if (solve::reachable(ctx, interfaceArrow(3))) return {solve::click(interfaceArrow(3))};
      return {solve::wait(kWatch)};
    }
    if (ctx.pf.scene.getProp("obj_amuletcharging_back", prop::y).num(0) < kTop) {
      // The climb saves nothing: the stay at the top is a clock the player watches run.
      if (solve::reachable(ctx, interfaceArrow(1)))
        return {solve::click(interfaceArrow(1)), solve::wait(kWatch)};
      return {solve::wait(kWatch)};
    }
    const auto& pattern = kPatterns[static_cast<std::size_t>(s - 1)];
    for (int j = 1; j <= kArrows; ++j)
      if (b.state(s, j) != pattern[static_cast<std::size_t>(j - 1)]) {
        if (solve::reachable(ctx, arrow(s, j))) return {solve::click(arrow(s, j))};
        break;
      }
    return {solve::wait(kWatch)};
  };
}

}  // namespace qv::level3::amuletcharging
