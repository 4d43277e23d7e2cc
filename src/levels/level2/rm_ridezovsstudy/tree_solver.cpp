// The lamp tree as a player solves it: the lowest lamp not in place is selected, then the lamp
// hanging on its socket is clicked, which swaps the two and lights the first. Both clicks are one
// step: a selection alone changes nothing the game keeps.
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "levels/level2/rm_ridezovsstudy/tree.h"
#include "platform/names.h"

namespace qv::level2::ridezovsstudy {

solve::Solver treeSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kTreeWin);
    if (!board) return {};
    for (int i = 1; i <= kLamps; ++i) {
      if (board->get(i).num(0) == i) continue;
      const std::string lamp = zoneLamp(i);
      if (!solve::takesInput(ctx, lamp)) return {};
      for (int j = 1; j <= kLamps; ++j) {
        if (board->get(j).num(0) != i) continue;
        if (ctx.pf.scene.getProp(lamp + "_select", prop::opacity).num(0) < 1)
          return {solve::click(lamp), solve::click(zoneLamp(j))};
        return {solve::click(zoneLamp(j))};
      }
      return {};
    }
    return {};
  };
}

}  // namespace qv::level2::ridezovsstudy
