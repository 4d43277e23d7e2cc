/*
 * Fills the "level1" entry of the solver registry from functions and key constants that the
 * chapter's modules export. It holds no solving logic itself, only the link between a key and the
 * module that solves it.
 */
#include "levels/level1/level1_solvers.h"

#include "levels/level1/ho_exhibits/ho_exhibits.h"
#include "levels/level1/ho_lookintopast/ho_lookintopast.h"
#include "levels/level1/mg_connections/mg_connections.h"
#include "levels/level1/mg_figurines/mg_figurines.h"
#include "levels/level1/mg_onmap/mg_onmap.h"
#include "levels/level1/rm_arthursstudy/rm_arthursstudy.h"
#include "levels/level1/rm_guardsroom/rm_guardsroom.h"
#include "levels/level1/rm_parkinglot/rm_parkinglot.h"
#include "levels/level1/rm_subway/oldcarriage.h"
#include "levels/level1/rm_subway/rm_subway.h"

namespace qv {

// `c` must stay a reference, since a copy would take the registrations and then vanish. Most
// solvers are built by the call written here, but `makeSolver` is handed over uncalled, as are the
// two dialogue answers, which also carry no key. Where a module exports its key as a constant,
// using it keeps both sides in step.
void addLevel1Solvers(solve::Registry& registry) {
  solve::ChapterSolvers& c = registry.chapter("level1");
  c.solver("win_repairworks", level1::parkinglot::circuitSolver());
  c.solver("use_researcherswin", level1::parkinglot::scanSolver());
  c.answer(level1::parkinglot::answerDialogue1);
  c.answer(level1::arthursstudy::answerDialogue2);
  c.solver("mg_connections", level1::connections::solver());
  c.solver("get_notewithpassword", level1::connections::passwordNoteTake());
  c.solver("ho_lookintopast", level1::lookintopast::solver());
  c.solver("mg_onmap", level1::onmap::solver());
  c.solver(level1::subway::kOldcarriage, level1::subway::oldCarriageSolver());
  c.solver(level1::guardsroom::kVendingWin, level1::guardsroom::vendingMachineSolver());
  c.solver(level1::guardsroom::kMonitorsWin, level1::guardsroom::monitorsSolver());
  c.solverMadeEach("mg_figurines", level1::figurines::makeSolver);
  c.solver("ho_exhibits", level1::exhibits::solver());
  // The lamps flicker after pauses drawn at random, round and round.
  for (const char* lamp : {"anm_subway_lamp", "anm_subway_lamp_red", "tmr_subway_timer_lamps"})
    c.background(lamp);
}

}  // namespace qv
