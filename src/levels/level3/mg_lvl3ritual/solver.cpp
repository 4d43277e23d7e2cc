// The ritual as a player plays it: the board solved by its one set of tiles, the first pouring,
// the right trio picked and dropped in its order (a vase begun wrongly filled up so that it
// empties), the second pouring and the amulet into the vase; the charged amulet is left to the
// hint.
#include <algorithm>

#include "levels/level3/mg_lvl3ritual/mg_lvl3ritual.h"

namespace qv::level3::lvl3ritual {

namespace {

constexpr const char* kEvent = "win_lvl3ritual";
constexpr const char* kPanel = "obj_lvl3ritual_bowlminigame";
constexpr const char* kRightVase = "obj_lvl3ritual_rightvase";
constexpr double kWatch = 0.5;

solve::Moves pressWhenFree(Context& ctx, const std::string& o) {
  if (solve::reachable(ctx, o)) return {solve::click(o)};
  return {solve::wait(kWatch)};
}

solve::Moves dropWhenFree(Context& ctx, const std::string& o) {
  if (solve::reachable(ctx, o)) return {solve::drag(o, kRightVase)};
  return {solve::wait(kWatch)};
}

// The ingredient the vase takes next: the right one after a right beginning, else any picked
// one not in it yet, which completes a wrong trio that empties the vase.
int nextIngredient(const Ritual& r) {
  const auto in = r.vase();
  if (std::equal(in.begin(), in.end(), kRightSeq.begin())) return kRightSeq[in.size()];
  for (int k = 1; k <= kIngredients; ++k)
    if (r.picked(k) && std::find(in.begin(), in.end(), k) == in.end()) return k;
  return 0;
}

}  // namespace

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    const auto state = solve::savedBoard(ctx, kEvent);
    if (!state) return {solve::wait(kWatch)};
    const Ritual r(state);
    if (r.amuletPlaced()) return {};
    if (!r.boardSolved()) {
      if (!solve::takesInput(ctx, kPanel)) return pressWhenFree(ctx, "obj_lvl3ritual_leftvase");
      const auto clicks = solution(r);
      if (clicks.empty()) return {solve::wait(kWatch)};
      return pressWhenFree(ctx, tile(clicks.front()));
    }
    if (!r.poured1()) return pressWhenFree(ctx, "obj_lvl3ritual_clk_water");
    for (int k : kRightSeq)
      if (!r.picked(k)) return pressWhenFree(ctx, "obj_lvl3ritual_clk_" + itemName(k));
    if (!r.rightTrio()) {
      const int k = nextIngredient(r);
      if (k == 0) return {solve::wait(kWatch)};
      return dropWhenFree(ctx, "spr_lvl3ritual_" + itemName(k));
    }
    if (!r.poured2()) return pressWhenFree(ctx, "anm_lvl3ritual_bowls");
    return dropWhenFree(ctx, "spr_lvl3ritual_chargedguardianamulet");
  };
}

}  // namespace qv::level3::lvl3ritual
