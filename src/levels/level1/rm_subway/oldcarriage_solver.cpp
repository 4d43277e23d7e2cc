// The old carriage's panel as a player solves it, from the saved stage and the panel's own
// geometry.
#include <deque>
#include <map>
#include <string>

#include "levels/level1/rm_subway/oldcarriage.h"
#include "levels/level1/rm_subway/rm_subway.h"

namespace qv::level1::subway {

namespace {

std::string num(int n) {
  return std::to_string(n);
}

// The arrow to press first on a shortest way from the dials' values to a solving set, searched
// through the arrows' own moves; 0 when no press leads there.
int firstArrowTowardsSolved(const Values& from) {
  std::map<Values, int> first{{from, 0}};
  std::deque<Values> queue{from};
  while (!queue.empty()) {
    const Values v = queue.front();
    queue.pop_front();
    if (stageSolves(3, v)) return first[v];
    for (int arrow = 1; arrow <= 3; ++arrow) {
      Values next = v;
      for (const auto& m : arrowMoves(arrow)) {
        auto& dial = next[static_cast<std::size_t>(m.dial - 1)];
        dial = turnDial(m.dial, dial, m.by);
      }
      if (first.emplace(next, first[v] == 0 ? arrow : first[v]).second) queue.push_back(next);
    }
  }
  return 0;
}

}  // namespace

solve::Solver oldCarriageSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kOldcarriageWin);
    auto list = board ? board->get(1).table() : nullptr;
    if (!list) return {};
    const int stage = static_cast<int>(board->get(2).integer(1));
    Values v;
    for (const rt::Value& x : list->list()) v.push_back(static_cast<int>(x.integer(0)));
    if (v.size() != stageStart(stage).size()) return {};
    const Values solved = stageSolved(stage);
    if (stage == 1)
      for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] != solved[i]) return {solve::click("anm_oldcarriage_switch" + num(int(i) + 1))};
    // A slider is pressed, moved along its track by the distance between its slot and the
    // solved one, and released there.
    if (stage == 2)
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == solved[i]) continue;
        const int n = static_cast<int>(i) + 1;
        const auto& slots = track(n).slots;
        const auto from = ctx.pf.pointer.centreOf("obj_oldcarriage_minigame_2_" + num(n));
        if (!from) return {};
        const double dx = slots[static_cast<std::size_t>(solved[i] - 1)].x -
                          slots[static_cast<std::size_t>(v[i] - 1)].x;
        return {solve::press(*from), solve::moveTo({from->x + dx, from->y}), solve::release()};
      }
    if (stage == 3) {
      const int arrow = firstArrowTowardsSolved(v);
      if (arrow != 0) return {solve::click("obj_oldcarriage_minigame_3_arrow_" + num(arrow))};
    }
    if (stage == 4 && !stageSolves(4, v)) return {solve::click("obj_oldcarriage_minigame_4_1")};
    return {};
  };
}

}  // namespace qv::level1::subway
