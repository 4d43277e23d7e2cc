/*
 * Fills the "level2" chapter of the solver registry with puzzle solvers, one answer and the
 * objects whose motion keeps renewing itself. The keys are plain strings that the compiler can't
 * check: module names for the minigames and the getting-ready scene, "zz_" names, and "win_" names
 * that also stand as steps in the chapter's progress list. A step, module or object renamed
 * elsewhere therefore has to be renamed here too.
 */
#include "levels/level2/level2_solvers.h"

#include "levels/level2/ho_gettingready/ho_gettingready.h"
#include "levels/level2/mg_helping/mg_helping.h"
#include "levels/level2/mg_stainedglass/mg_stainedglass.h"
#include "levels/level2/mg_videogame/mg_videogame.h"
#include "levels/level2/mod_inventory2/solvers.h"
#include "levels/level2/rm_galleryhall/rm_galleryhall.h"
#include "levels/level2/rm_party/rm_party.h"
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "levels/level2/rm_ruins/rm_ruins.h"

namespace qv {

void addLevel2Solvers(solve::Registry& registry) {
  // Held by reference, so the calls below fill the registry's own chapter; a copy would be dropped
  // on return.
  solve::ChapterSolvers& c = registry.chapter("level2");
  c.solver("mg_helping", level2::helping::solver());
  c.solver("ho_gettingready", level2::gettingready::solver());
  c.solver("mg_videogame", level2::videogame::solver());
  c.solver("zz_servicedoor", level2::party::serviceDoorSolver());
  c.solver("zz_stageplatform", level2::party::stagePlatformSolver());
  c.solver("win_boxwithsecret", level2::inventory2::boxSolver());
  c.solver("win_brokenplane", level2::inventory2::planeSolver());
  c.solver("win_tabletphoto", level2::inventory2::tabletSolver());
  c.solver("mg_stainedglass", level2::stainedglass::solver());
  c.solver("zz_altarofelements", level2::ruins::altarSolver());
  c.solver("zz_basrelief", level2::ruins::basreliefSolver());
  c.solver("win_ruinsdialog", level2::ruins::ruinsDialogSolver());
  c.solver("zz_tree", level2::ridezovsstudy::treeSolver());
  c.solver("win_ridezov2", level2::ridezovsstudy::ridezov2Solver());
  c.answer(level2::ridezovsstudy::ridezov2Continue());
  c.solver("win_plane", level2::galleryhall::planeFlightSolver());
  // The subway's lamp flickers after pauses drawn at random, round and round; the helping
  // game's items are refilled from the ends of their own flights.
  for (const char* lamp : {"anm_subway2_lamp", "tmr_subway2_timer_lamps"}) c.background(lamp);
  // These are the names `item(s)` builds in mg_helping.cpp, and 6 is `kSlots` written out, so a
  // change to either must be repeated here.
  for (int s = 1; s <= 6; ++s) c.background("obj_helping_item_" + std::to_string(s));
  // The plane's camera sways until the flight is won.
  c.background("obj_galleryhall_plane_back");
}

}  // namespace qv
