// Chapter 2's puzzles as a player solves them beyond the hint: each solver lives in the folder
// of the module whose puzzle it solves; `addLevel2Solvers` registers them, and the chapter's
// background work, under "level2".
#pragma once

#include "shared/solvers.h"

namespace qv {

void addLevel2Solvers(solve::Registry& registry);

namespace level2::helping {
// On the running clock: a red or yellow item on the field clicked where it is drawn, else a
// short wait while the violet ones fly in.
solve::Solver solver();
}  // namespace level2::helping

namespace level2::gettingready {
// The scene's in-scene clicks (the papers, the keys the keyboard's hint names, the phone's
// connector), each once the chain has made it reachable; the panel's tasks are left to the hint.
solve::Solver solver();
}  // namespace level2::gettingready

namespace level2::videogame {
// On the running clock, by one fixed plan: the start, the red fighter, and a punch whenever the
// buttons take one; the duel may be lost, which ends the game as well.
solve::Solver solver();
}  // namespace level2::videogame

namespace level2::party {
// The service door's keypad: the code's next digit after those entered.
solve::Solver serviceDoorSolver();
// The stage platform: the lowest unplaced item dragged onto its own place.
solve::Solver stagePlatformSolver();
}  // namespace level2::party

namespace level2::inventory2 {
// The box's levers: the opening order's next lever after those pulled.
solve::Solver boxSolver();
// The broken plane's scheme: the find of each find stage, then the lowest unplaced part dragged
// onto its place.
solve::Solver planeSolver();
// The tablet photo: for the first mark not found, its note turned to the mark's step, laid on
// the mark's target, and the mark's light switched on.
solve::Solver tabletSolver();
}  // namespace level2::inventory2
namespace level2::stainedglass {
// Each constellation panned under the magnifier by holding an arrow, then its target lines drawn
// as paths from star to star.
solve::Solver solver();
}  // namespace level2::stainedglass
namespace level2::ruins {
// The altar of elements: the next action's object dragged onto its target.
solve::Solver altarSolver();
// The bas-relief: the current stage's first part clicked, or its first loose piece dragged onto
// its place.
solve::Solver basreliefSolver();
// The guardian's dialogue puzzle: option 1 clicked away at the choice, then the kept picture's
// first loose part dragged onto its target.
solve::Solver ruinsDialogSolver();
}  // namespace level2::ruins
namespace level2::ridezovsstudy {
// The lamp tree: the lowest lamp not in place selected, then swapped with the one on its
// socket.
solve::Solver treeSolver();
// Ridezov's sentence puzzle: the right picture of the first frame not yet right dragged onto
// it; and, answered before any hint, its continue area whenever a press reaches it.
solve::Solver ridezov2Solver();
solve::Solver ridezov2Continue();
}  // namespace level2::ridezovsstudy
namespace level2::galleryhall {
// The plane's flight: an arrow toward the window held for the drag updates that bring the view
// inside it, one axis after the other, then the lift button.
solve::Solver planeFlightSolver();
}  // namespace level2::galleryhall

}  // namespace qv
