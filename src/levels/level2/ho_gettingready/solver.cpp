// The getting-ready scene's three in-scene clicks as a player makes them: the panel's tasks are
// found from their hints, but the papers, the keyboard and the phone's connector are hinted
// only through the scene's click events, in their order.
#include <string>

#include "levels/level2/ho_gettingready/ho_gettingready.h"
#include "runtime/value.h"

namespace qv::level2::gettingready {

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    auto names = ctx.rt.global("ho_gettingready").get("ho_hint_progress_names").table();
    if (!names) return {};
    for (const rt::Value& v : names->list()) {
      const std::string event = v.toString();
      auto entry = solve::savedEntry(ctx, event);
      if (entry && entry->get("done").num(0) == 1) continue;
      // The first click not done yet, where the hint shows it, once the chain has reached it.
      const rt::Value place = rt::getPath(ctx.rt.global("game"), {"hint", event, "use_place"});
      const std::string target = place.isString() ? place.str() : "";
      const auto at = ctx.pf.pointer.centreOf(target);
      if (target.empty() || !at || ctx.pf.pointer.objectAt(at->x, at->y) != target) return {};
      return {solve::click(target)};
    }
    return {};
  };
}

}  // namespace qv::level2::gettingready
