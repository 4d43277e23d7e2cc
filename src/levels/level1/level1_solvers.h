// Chapter 1's puzzles as a player solves them beyond the hint: each solver lives in the folder
// of the module whose puzzle it solves and works from that module's own tables and the saved
// board; `addLevel1Solvers` registers them all under "level1".
#pragma once

#include "shared/solvers.h"

namespace qv {

void addLevel1Solvers(solve::Registry& registry);

namespace level1::parkinglot {
// The repair works' circuit: the first part away from the solved board clicked, once the board
// is open.
solve::Solver circuitSolver();
// The cable scan: the detector dragged from its picture onto the hint's place above the cable.
solve::Solver scanSolver();
// Arthur's first dialogue: the click area that a press reaches now.
solve::Moves answerDialogue1(Context& ctx);
}  // namespace level1::parkinglot

namespace level1::arthursstudy {
// Arthur's second dialogue: its one picture area clicked whenever a press reaches it.
solve::Moves answerDialogue2(Context& ctx);
}  // namespace level1::arthursstudy

namespace level1::connections {
// Each card not in its solution column pressed and dragged into the first free slot there (its
// own solved slot when free).
solve::Solver solver();
// The password note of the win: clicked twice where its first click only enlarges it.
solve::Solver passwordNoteTake();
}  // namespace level1::connections

namespace level1::lookintopast {
// The clues clicked in their numbers' order, then each evidence card onto the slot of its pair's
// place in the found order, then each event onto its place on the timeline.
solve::Solver solver();
}  // namespace level1::lookintopast

namespace level1::onmap {
// The next tile of the module's own solution path clicked, one per call, while the saved path
// follows it.
solve::Solver solver();
}  // namespace level1::onmap

namespace level1::subway {
// The old carriage's panel, stage by stage from its saved state: the first switch away from the
// solved stage clicked; the first slider away from its solved slot dragged there along its
// track; the first arrow of a shortest way to a solving set of dials; the lever.
solve::Solver oldCarriageSolver();
}  // namespace level1::subway

namespace level1::guardsroom {
// The vending machine's keypad: the code's buttons not yet entered, in the code's order.
solve::Solver vendingMachineSolver();
// The monitors' camera switches: the first camera still on is switched off.
solve::Solver monitorsSolver();
}  // namespace level1::guardsroom

namespace level1::figurines {
// The module's winning clicks in order, each hand's selection together with the take or put that
// follows it; a board back at the start begins them again. Each solver made follows its own
// play.
solve::Solver makeSolver();
}  // namespace level1::figurines

namespace level1::exhibits {
// Each loose object still lying about dragged onto its use place, then each picture piece not
// yet in its slot dragged onto its mark; the finds are left to the panel.
solve::Solver solver();
}  // namespace level1::exhibits

}  // namespace qv
