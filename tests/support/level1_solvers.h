// What the hint-following player needs to know of chapter 1's puzzles beyond the hint: the
// console lines that solve each one, worked out from its saved board and the module's own
// solution table or layout, never by calling a handler.
#pragma once

#include "support/hint_player.h"

namespace qv::test {

// Connections: each card not in its solution column pressed and dragged into the first free
// slot there (its own solved slot when free).
HintPlayer::Solver connectionsSolver();
// Look into the past: the clues clicked in their numbers' order, then each evidence card onto
// the slot of its pair's place in the found order, then each event onto its place on the
// timeline.
HintPlayer::Solver lookIntoPastSolver();

// On the map: the next tile of the module's own solution path clicked, one per call, while the
// saved path follows it.
HintPlayer::Solver onMapSolver();

// The old carriage's panel, stage by stage from its saved state: the first switch away from the
// solved stage clicked; the first slider away from its solved slot dragged there along its
// track; the first arrow of a shortest way to a solving set of dials; the lever.
HintPlayer::Solver oldCarriageSolver();

// The password note of Connections' win: clicked twice where its first click only enlarges it.
HintPlayer::Solver passwordNoteTake();

// The vending machine's keypad: the code's buttons not yet entered, in the code's order.
HintPlayer::Solver vendingMachineSolver();
// The monitors' camera switches: the first camera still on is switched off.
HintPlayer::Solver monitorsSolver();
// Figurines: the module's winning clicks in order, each hand's selection together with the
// take or put that follows it; a board back at the start begins them again.
HintPlayer::Solver figurinesSolver();
// Exhibits: each loose object still lying about dragged onto its use place, then each picture
// piece not yet in its slot dragged onto its mark; the finds are left to the panel.
HintPlayer::Solver exhibitsSolver();

// Arthur's second dialogue in the study: its one picture area clicked whenever it takes input.
std::vector<std::string> answerArthursSecondDialogue(Harness& h);

// Every chapter 1 solver built so far, under its place or event, and the answers to the
// dialogues that the hint alone does not move on.
void addLevel1Solvers(HintPlayer& player);

}  // namespace qv::test
