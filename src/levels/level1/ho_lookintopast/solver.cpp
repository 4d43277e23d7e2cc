// Look into the past as a player solves it, from its saved stage and found order and the
// layout's slots.
#include <string>

#include "levels/level1/ho_lookintopast/ho_lookintopast.h"
#include "platform/names.h"

namespace qv::level1::lookintopast {

namespace {

constexpr int kClues = 10;
constexpr int kPairs = 5;

int listAt(const rt::TablePtr& list, int i) {
  return list ? static_cast<int>(list->get(i).integer(0)) : 0;
}

std::string num(int n) {
  return std::to_string(n);
}

}  // namespace

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    auto entry = solve::savedEntry(ctx, "win_lookintopast");
    if (!entry) return {};
    auto stage = entry->get("stage").table();
    const int s = stage ? static_cast<int>(stage->get(1).integer(1)) : 1;
    auto state = entry->get("state").table();
    auto list = [&state](int which) { return state ? state->get(which).table() : nullptr; };
    auto& pointer = ctx.pf.pointer;
    auto drag = [&pointer](const std::string& picture, const std::string& slot) -> solve::Moves {
      const auto from = pointer.centreOf(picture), to = pointer.centreOf(slot);
      if (!from || !to) return {};
      return solve::dragAlong(*from, *to);
    };
    // The clues in their numbers' order; the pairs are then completed in theirs.
    if (s == 1)
      for (int n = 1; n <= kClues; ++n) {
        const std::string clue = "spr_lookintopast_clue" + num(n);
        if (listAt(list(1), n) != 1 && ctx.pf.scene.exists(clue) &&
            ctx.pf.scene.getProp(clue, prop::input).truthy())
          return {solve::click(clue)};
      }
    // The evidence slots show the pairs' texts in the order the pairs were completed: the card
    // of the pair found i-th belongs in slot i.
    if (s == 2) {
      auto order = entry->get("found_order").table();
      for (int i = 1; i <= kPairs; ++i) {
        const int k = listAt(order, i);
        if (k >= 1 && listAt(list(2), k) != i)
          return drag("spr_lookintopast_connection" + num(k),
                      "spr_lookintopast_evidence_" + num(i));
      }
    }
    // Each event has its own place on the timeline.
    if (s == 3)
      for (int k = 1; k <= kPairs; ++k)
        if (listAt(list(3), k) != k)
          return drag("spr_lookintopast_event" + num(k), "obj_lookintopast_event_" + num(k));
    return {};
  };
}

}  // namespace qv::level1::lookintopast
