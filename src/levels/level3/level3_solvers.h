// Chapter 3's puzzles as a player solves them beyond the hint: each solver lives in the folder
// of the module whose puzzle it solves; `addLevel3Solvers` registers them, and the chapter's
// background work, under "level3".
#pragma once

#include <string>

#include "levels/level3/mg_cardgame/rules.h"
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

namespace level3::plateau {
// The bag lock as a player opens it: the next button of the module's own order after the
// presses saved, once it takes input.
solve::Solver lockSolver();
}  // namespace level3::plateau

namespace level3 {
// A step whose hint names a picture that lies under the step's own click area (a card's reward,
// the dagger in the arch): the area clicked once it takes input.
solve::Solver clickSolver(std::string area);
}  // namespace level3

namespace level3::desert {
// The old well's rings, each dragged round to upright in turn.
solve::Solver oldWellSolver();
}  // namespace level3::desert

}  // namespace qv
