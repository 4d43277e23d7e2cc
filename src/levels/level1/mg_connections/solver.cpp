// Connections as a player solves it, from the saved boards and the module's own solution, and
// the password note its win leaves.
#include <string>

#include "levels/level1/mg_connections/boards.h"
#include "levels/level1/mg_connections/mg_connections.h"
#include "platform/names.h"

namespace qv::level1::connections {

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    auto saved = solve::savedBoard(ctx, "win_connections");
    const Model m = saved ? readState(*saved) : startingModel();
    const int s = m.current;
    const auto& g = board(s);
    const auto& p = m.boards[static_cast<std::size_t>(s) - 1];
    for (int card = 1; card <= g.cards(); ++card) {
      const int column = g.solutionColumn(card);
      if (column == 0 || p.columnHolding(card) == column) continue;
      const auto& slots = p.slots[static_cast<std::size_t>(column) - 1];
      const auto& solved = g.solution[static_cast<std::size_t>(column) - 1];
      std::size_t slot = slots.size();
      for (std::size_t i = 0; i < solved.size() && i < slots.size(); ++i)
        if (solved[i] == card && slots[i] == 0) slot = i;
      for (std::size_t i = 0; i < slots.size() && slot == slots.size(); ++i)
        if (slots[i] == 0) slot = i;
      if (slot == slots.size()) return {};
      const int held = p.columnHolding(card);
      const pf::Vec2 from = held == 0 ? g.pool[static_cast<std::size_t>(card) - 1]
                                      : g.slots[static_cast<std::size_t>(held) - 1]
                                               [static_cast<std::size_t>(p.slotHolding(card)) - 1];
      return solve::dragAlong(from, g.slots[static_cast<std::size_t>(column) - 1][slot]);
    }
    return {};
  };
}

solve::Solver passwordNoteTake() {
  return [](Context& ctx) -> solve::Moves {
    const std::string note = "spr_connections_notewithpassword";
    if (!solve::takesInput(ctx, note)) return {};
    // The first click only brings the note up to be read; the next takes it.
    if (ctx.pf.scene.getProp(note, prop::scaleX).num(1) < 1)
      return {solve::click(note), solve::click(note)};
    return {solve::click(note)};
  };
}

}  // namespace qv::level1::connections
