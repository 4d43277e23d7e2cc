// The stained glass as a player solves it: each constellation panned under the magnifier by
// holding an arrow, then its target lines drawn from star to star as a path, a new path started
// where the last one cannot go on, with its first line drawn in the same step.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "levels/level2/mg_stainedglass/mg_stainedglass.h"
#include "levels/level2/mg_stainedglass/stars.h"
#include "platform/names.h"

namespace qv::level2::stainedglass {

namespace {

// The selected star, as the marker shows it: attached to a star and lit.
int selectedStar(Context& ctx) {
  const std::string at = ctx.pf.scene.parent(kMarker);
  if (ctx.pf.scene.getProp(kMarker, prop::opacity).num(0) <= 0) return 0;
  for (int n = 1; n <= kStars; ++n)
    if (at == star(n)) return n;
  return 0;
}

std::vector<Line> savedLines(const rt::TablePtr& board) {
  std::vector<Line> out;
  const rt::Value list = board->get(3);
  if (!list.isTable()) return out;
  for (const auto& pair : list.table()->list())
    if (pair.isTable())
      out.push_back(lineOf(static_cast<int>(pair.table()->get(1).num(0)),
                           static_cast<int>(pair.table()->get(2).num(0))));
  return out;
}

// Holding arrow k for `steps` pan steps: one pointer move each.
solve::Moves hold(Context& ctx, int k, int steps) {
  const auto at = ctx.pf.pointer.centreOf(arrow(k));
  if (!at || steps <= 0) return {};
  solve::Moves out{solve::press(*at)};
  for (int i = 0; i < steps; ++i) out.push_back(solve::moveTo(*at));
  out.push_back(solve::release());
  return out;
}

}  // namespace

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, "win_stainedglass");
    if (!board || !ctx.pf.scene.exists(kGlass)) return {};
    const double stage = board->get(1).num(0);
    if (stage != 1 && stage != 2 && stage != kStages) return {};
    const int s = static_cast<int>(stage);
    const rt::Value pan = board->get(2);
    const double x = pan.isTable() ? pan.table()->get(1).num(0) : 0;
    const double y = pan.isTable() ? pan.table()->get(2).num(0) : 0;
    const pf::Vec2 want = panUnderMagnifier(s);
    if (x != want.x)
      return hold(ctx, want.x > x ? 1 : 2,
                  static_cast<int>(std::round(std::fabs(want.x - x) / kPanStep)));
    if (y != want.y)
      return hold(ctx, want.y > y ? 3 : 4,
                  static_cast<int>(std::round(std::fabs(want.y - y) / kPanStep)));
    const std::vector<Line> drawn = savedLines(board);
    std::vector<Line> left;
    for (const Line& l : constellation(s).lines)
      if (std::find(drawn.begin(), drawn.end(), l) == drawn.end()) left.push_back(l);
    if (left.empty()) return {};
    const int selected = selectedStar(ctx);
    solve::Moves out;
    if (selected != 0) {
      for (const auto& [a, b] : left)
        if (a == selected || b == selected) return {solve::click(star(a == selected ? b : a))};
      // The path cannot go on: the star let go, and the next path started in the same step.
      out.push_back(solve::click(star(selected)));
    }
    // A path starts at a star with an odd number of lines left, where there is one, and draws
    // its first line at once: a star selected alone changes nothing saved.
    std::map<int, int> degree;
    for (const auto& [a, b] : left) ++degree[a], ++degree[b];
    int start = left.front().first;
    for (const auto& [n, d] : degree)
      if (d % 2 == 1) {
        start = n;
        break;
      }
    for (const auto& [a, b] : left)
      if (a == start || b == start) {
        out.push_back(solve::click(star(start)));
        out.push_back(solve::click(star(a == start ? b : a)));
        break;
      }
    return out;
  };
}

}  // namespace qv::level2::stainedglass
