// The magnifier search as a player plays it beyond the hint: while the hint names the glass, the
// map dragged until its offset lies in the window of the first item not yet found, whose click
// area the hint names from then on.
#include <algorithm>
#include <cmath>

#include "levels/level4/rm_lvl4arthursstudy/rm_lvl4arthursstudy.h"
#include "runtime/value.h"

namespace qv::level4::arthursstudy {

solve::Solver searchSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kSearchWin);
    if (!board || !solve::takesInput(ctx, kSearch) ||
        ctx.pf.scene.getProp(kSearch, prop::opacity).num(0) < 1)
      return {};
    int next = 0;
    for (int i = kItems; i >= 1; --i)
      if (board->get(i).num(0) != 1) next = i;
    if (!next) return {};
    const auto at = board->get(kItems + 1).table();
    if (!at) return {};
    const pf::Vec2 now = {at->get(1).num(0), at->get(2).num(0)};
    const pf::Vec2 h = kHintOffsets[next - 1];
    const auto hint = rt::getPath(ctx.rt.global("game"), {"hint", kSearchWin, "use_place"});
    if (hint != rt::Value(kGlass)) return {};
    // The nearest offset to the item's own that the map can take.
    const pf::Vec2 to = {std::clamp(h.x, kMinX + 1, kMaxX - 1),
                         std::clamp(h.y, kMinY + 1, kMaxY - 1)};
    pf::Vec2 by = {to.x - now.x, to.y - now.y};
    // A press on the map itself, placed so that the whole drag stays on the field. The map shows
    // only in the zone's window, so a way longer than a hand's reach across it (from one corner
    // of the range to the other) is gone in shorter drags, asked for again after each.
    for (int part = 0; part < 4; ++part, by = {by.x / 2, by.y / 2}) {
      for (double dy = 0; dy <= 300; dy += 30)
        for (double dx = 0; dx <= 300; dx += 30)
          for (const pf::Vec2 side :
               {pf::Vec2{1, 1}, pf::Vec2{-1, 1}, pf::Vec2{1, -1}, pf::Vec2{-1, -1}}) {
            const pf::Vec2 from = {std::floor(512 - by.x / 2 + side.x * dx),
                                   std::floor(384 - by.y / 2 + side.y * dy)};
            const pf::Vec2 end = {from.x + by.x, from.y + by.y};
            if (end.x < 0 || end.x > pf::kFieldWidth || end.y < 0 || end.y > pf::kFieldHeight)
              continue;
            if (ctx.pf.pointer.objectAt(from.x, from.y) == kMap) return solve::dragAlong(from, end);
          }
    }
    return {};
  };
}

}  // namespace qv::level4::arthursstudy
