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

// Every chapter 1 solver built so far, under its place or event.
void addLevel1Solvers(HintPlayer& player);

}  // namespace qv::test
