// In the trap as a player plays it beyond the panel's lead: Ridezov's bag onto its place, and in
// each stone stage the two stones of the first pair of the stage still to be matched. The finds
// of stage 1 follow the panel's markers.
#include <string>

#include "levels/level3/ho_intrap/ho_intrap.h"
#include "shared/calls/cmn.h"

namespace qv::level3::intrap {

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    if (!calls::cmn::isEventDone(ctx, kBagUse))
      return solve::takesInput(ctx, kBagPlace) ? solve::Moves{solve::drag(kBag, kBagPlace)}
                                               : solve::Moves{};
    auto entry = solve::savedEntry(ctx, "win_intrap");
    if (!entry) return {};
    const int stage = static_cast<int>(rt::getPath(rt::Value(entry), {"stage", 1}).num(1));
    if (stage != 2 && stage != 3) return {};
    const rt::Value complete = entry->get("complete");
    for (int p = stage == 2 ? 1 : 5, last = p + 3; p <= last; ++p) {
      if (complete.get(p).num(0) == 1) continue;
      if (!solve::takesInput(ctx, pairStone(p, 1)) || !solve::takesInput(ctx, pairStone(p, 2)))
        return {};
      return {solve::click(pairStone(p, 1)), solve::click(pairStone(p, 2))};
    }
    return {};
  };
}

}  // namespace qv::level3::intrap
