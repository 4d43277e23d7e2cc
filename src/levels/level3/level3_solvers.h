// Chapter 3's puzzles as a player solves them beyond the hint: each solver lives in the folder
// of the module whose puzzle it solves; `addLevel3Solvers` registers them, and the chapter's
// background work, under "level3".
#pragma once

#include <string>

#include "levels/level3/mg_cardgame/rules.h"
#include "levels/level3/mg_deactivation/boards.h"
#include "shared/solvers.h"

namespace qv {

void addLevel3Solvers(solve::Registry& registry);

namespace level3::cardgame {
// The player's rule over the rules: the first hand card whose laying leads to a take, a burn or
// a trade, else the one of the kind the player's table holds most of (slot 1 on a tie); 0 for
// an empty hand.
int playerSlot(const Board& b);
// In the player's turn, the card the rule lays, clicked; else a short wait while the table
// moves.
solve::Solver solver();
}  // namespace level3::cardgame

namespace level3::deactivation {
// The next drop: which stone (0 for none) goes where.
struct Plan {
  int stone = 0;
  pf::Vec2 to{};
};
// The next stone laid out towards the solved arrangement on board b, or one moved aside where
// every misplaced stone is crowded from its place.
Plan plan(int b, const Positions& at);
// Each planned drop as a drag of the stone from where it stands.
solve::Solver solver();
}  // namespace level3::deactivation

namespace level3::intrap {
// The bag onto its place, then in each stone stage the first unmatched pair's two stones.
solve::Solver solver();
}  // namespace level3::intrap

namespace level3::plateau {
// The bag lock as a player opens it: the next button of the module's own order after the
// presses saved, once it takes input.
solve::Solver lockSolver();
}  // namespace level3::plateau

namespace level3 {
// A step whose hint names a picture that lies over the step's own click area and takes no press
// (the dagger in the arch): the area clicked once it takes input.
solve::Solver clickSolver(std::string area);
}  // namespace level3

namespace level3::desert {
// The old well's rings, each dragged round to upright in turn.
solve::Solver oldWellSolver();
}  // namespace level3::desert

namespace level3::catacombs {
// The guardian's encounter as a player plays it: the continue control pressed whenever a press
// reaches it, and the first item of the current scene not yet placed dragged onto its own target.
solve::Solver guardContinue();
solve::Solver guardSolver();
}  // namespace level3::catacombs

namespace level3::doors {
// Zediza's note clicked while she holds it out, before the scene shows its task list.
solve::Solver solver();
}  // namespace level3::doors

namespace level3::ruins {
// The pedestal's cover: the first part off its win place dragged onto that place.
solve::Solver coverSolver();
}  // namespace level3::ruins

namespace level3::amuletcharging {
// The side in view turned away from once it matches, else climbed, and at the top its first
// arrow off the pattern flipped; nothing to say once the amulet is charged.
solve::Solver solver();
}  // namespace level3::amuletcharging

namespace level3::lvl3ritual {
// The board by its one set of tiles, the first pouring, the right trio in its order, the second
// pouring and the amulet into the vase; nothing to say once the amulet is in.
solve::Solver solver();
}  // namespace level3::lvl3ritual

}  // namespace qv
