#include "levels/level1/level1_solvers.h"

#include "levels/level1/rm_guardsroom/rm_guardsroom.h"
#include "levels/level1/rm_subway/oldcarriage.h"

namespace qv {

void addLevel1Solvers(solve::Registry& registry) {
  solve::ChapterSolvers& c = registry.chapter("level1");
  c.solver("win_repairworks", parking::circuitSolver());
  c.solver("use_researcherswin", parking::scanSolver());
  c.answer(parking::answerDialogue1);
  c.answer(study::answerDialogue2);
  c.solver("mg_connections", connections::solver());
  c.solver("get_notewithpassword", connections::passwordNoteTake());
  c.solver("ho_lookintopast", lookintopast::solver());
  c.solver("mg_onmap", onmap::solver());
  c.solver(subway::kOldcarriage, subway::oldCarriageSolver());
  c.solver(guards::kVendingWin, guards::vendingMachineSolver());
  c.solver(guards::kMonitorsWin, guards::monitorsSolver());
  c.solverMadeEach("mg_figurines", figurines::makeSolver);
  c.solver("ho_exhibits", exhibits::solver());
  // The lamps flicker after pauses drawn at random, round and round.
  for (const char* lamp : {"anm_subway_lamp", "anm_subway_lamp_red", "tmr_subway_timer_lamps"})
    c.background(lamp);
}

}  // namespace qv
