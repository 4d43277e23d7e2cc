// Rick's bag beyond what the panel's lead gives a player: a tool the pair hint shows dragged onto
// its lock, and the counted batteries and candies, whose five hint groups each the panel's lead
// would take for a pair, clicked one by one.
#include "levels/level4/ho_ricksbag/ho_ricksbag.h"

namespace qv::level4::ricksbag {

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    if (auto pairs = rt::getPath(ctx.rt.global("game"), {kStem, "double_hint"}).table())
      for (const rt::Value& p : pairs->list()) {
        const std::string tool = p.get(1).toString(), place = p.get(2).toString();
        if (solve::reachable(ctx, tool) && solve::takesInput(ctx, place))
          return {solve::drag(tool, place)};
      }
    auto entry = solve::savedEntry(ctx, kEvent);
    if (!entry || rt::getPath(rt::Value(entry), {"stage", 1}).num(1) != 1) return {};
    for (const char* kind : {"battery", "candy"})
      for (int i = 1; i <= kCounted; ++i)
        if (solve::reachable(ctx, counted(kind, i))) return {solve::click(counted(kind, i))};
    return {};
  };
}

}  // namespace qv::level4::ricksbag
