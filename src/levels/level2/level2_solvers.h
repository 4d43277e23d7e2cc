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

namespace level2::galleryhall {
// The plane's flight: an arrow toward the window held for the drag updates that bring the view
// inside it, one axis after the other, then the lift button.
solve::Solver planeFlightSolver();
}  // namespace level2::galleryhall

}  // namespace qv
