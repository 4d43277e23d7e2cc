// Chapter 4's puzzles as a player solves them beyond the hint: each solver lives in the folder
// of the module whose puzzle it solves; `addLevel4Solvers` registers them under "level4".
#pragma once

#include "shared/solvers.h"

namespace qv {

void addLevel4Solvers(solve::Registry& registry);

namespace level4::inventory4 {
// The antique box's slots: each piece not on its winning slot dragged onto it, from its own
// table, while the puzzle is on screen.
solve::Solver antiqueBoxSolver();
}  // namespace level4::inventory4

namespace level4::zedizasdesk {
// The read e-mail's close clicked while a press reaches it and the map is not over the desk.
solve::Solver eMailClose();
}  // namespace level4::zedizasdesk

namespace level4::parkinglot {
// The keypad: the key of the code's next digit pressed while the keys answer.
solve::Solver keypadSolver();
// The sticker case: the lowest sticker out of its slot, then the one standing in that slot.
solve::Solver stickerCaseSolver();
}  // namespace level4::parkinglot

namespace level4::arthursstudy {
// The magnifier search: while the hint names the glass, the map dragged until its offset lies in
// the first unfound item's window.
solve::Solver searchSolver();
}  // namespace level4::arthursstudy

namespace level4::onedge {
class Board;
// The stone to click next on the saved row: the left one of the first pair out of order (0 once
// the row is in order).
int nextClick(const Board& b);
// The ledge's stones: that stone clicked while the row answers, stage after stage.
solve::Solver solver();
}  // namespace level4::onedge

namespace level4::recording {
// The gramophone's levers: the speed lever clicked to its right position, then the pitch lever.
solve::Solver solver();
}  // namespace level4::recording

namespace level4::passtrap {
// Pass-the-trap: the safe path's tile for the saved counter pressed while the tiles answer.
solve::Solver solver();
}  // namespace level4::passtrap

namespace level4::ricksbag {
// Rick's bag: a tool the pair hint shows dragged onto its lock, else the next counted battery or
// candy within reach clicked.
solve::Solver solver();
}  // namespace level4::ricksbag

namespace level4::cave {
// The roots' discs: the first disc (1 to 4) not at a whole turn gripped near its centre and
// turned the short way to one.
solve::Solver discsSolver();
}  // namespace level4::cave

namespace level4::lvl4exhibit {
// The exhibit: the first closed cover clicked once no thing of the scene can be found.
solve::Solver solver();
}  // namespace level4::lvl4exhibit

namespace level4::plateau {
// The fallen tree: the panel clicked while the moving arrow stands well inside the window of a
// target left, read from its position as the clock runs.
solve::Solver fallenTreeSolver();
// The order exit: the first glow line not yet found clicked.
solve::Solver orderExitSolver();
}  // namespace level4::plateau

}  // namespace qv
