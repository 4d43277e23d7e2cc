// Deactivation as a player solves it: the board laid out in its solved arrangement around a spot
// well inside the field, stone by stone, each drop tried first on the module's own rules so that
// a stone is only set down where it lands exactly; a stone that crowds another's place is moved
// aside first.
#include <cmath>
#include <string>
#include <vector>

#include "levels/level3/mg_deactivation/boards.h"
#include "levels/level3/mg_deactivation/mg_deactivation.h"

namespace qv::level3::deactivation {

namespace {

// Where stone 1 goes: every solved place then lies inside the field with room to spare.
pf::Vec2 anchor(int b) {
  return b == 2 ? pf::Vec2{462, 379} : pf::Vec2{700, 130};
}

// A drop there sets the stone exactly there, clear of every other stone.
bool landsAt(int b, int n, pf::Vec2 at, const Positions& saved) {
  const Drop d = drop(b, n, at, at, saved);
  return !d.crowded && !d.outside && d.at == at;
}

}  // namespace

Plan plan(int b, const Positions& at) {
  const Board& g = geometry(b);
  const pf::Vec2 a = anchor(b);
  std::vector<pf::Vec2> targets;
  for (const pf::Vec2& offset : g.solved) targets.push_back({a.x + offset.x, a.y + offset.y});
  const int count = static_cast<int>(g.stones.size());
  auto misplaced = [&](int n) { return !(at[static_cast<std::size_t>(n - 1)] == targets[n - 1]); };
  for (int n = 1; n <= count; ++n)
    if (misplaced(n) && landsAt(b, n, targets[static_cast<std::size_t>(n - 1)], at))
      return {n, targets[static_cast<std::size_t>(n - 1)]};
  // Every misplaced stone is kept from its place: one of them is moved to a free spot away from
  // every solved place.
  auto clearOfTargets = [&](pf::Vec2 p) {
    for (const pf::Vec2& t : targets)
      if (std::abs(p.x - t.x) <= kCrowding + kSnap && std::abs(p.y - t.y) <= kCrowding + kSnap)
        return false;
    return true;
  };
  for (int n = 1; n <= count; ++n) {
    if (!misplaced(n)) continue;
    // Spots kept off the field's edges, where the game's buttons and exit stand.
    for (double y = kFieldTop + 50; y <= kFieldBottom - 50; y += 50)
      for (double x = kFieldLeft + 100; x <= kFieldRight - 100; x += 50) {
        const pf::Vec2 p{x, y};
        if (clearOfTargets(p) && landsAt(b, n, p, at)) return {n, p};
      }
  }
  return {};
}

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    auto state = solve::savedBoard(ctx, "win_deactivation");
    if (!state) return {};
    const int b = savedBoard(state);
    const Positions at = savedPositions(state);
    const Plan p = plan(b, at);
    if (p.stone == 0) return {};
    const std::string s = stone(b, p.stone);
    if (!solve::takesInput(ctx, stoneContainer(b))) return {};
    const auto from = ctx.pf.pointer.centreOf(s);
    if (!from) return {};
    return solve::dragAlong(*from, p.to);
  };
}

}  // namespace qv::level3::deactivation
