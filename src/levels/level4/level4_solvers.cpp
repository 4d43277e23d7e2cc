#include "levels/level4/level4_solvers.h"

#include "levels/level4/ho_lvl4exhibit/ho_lvl4exhibit.h"
#include "levels/level4/ho_ricksbag/ho_ricksbag.h"
#include "levels/level4/mg_onedge/mg_onedge.h"
#include "levels/level4/mg_passtrap/mg_passtrap.h"
#include "levels/level4/mg_recording/mg_recording.h"
#include "levels/level4/mod_inventory4/solvers.h"
#include "levels/level4/rm_cave/rm_cave.h"
#include "levels/level4/rm_lvl4arthursstudy/rm_lvl4arthursstudy.h"
#include "levels/level4/rm_lvl4parkinglot/rm_lvl4parkinglot.h"
#include "levels/level4/rm_lvl4plateau/rm_lvl4plateau.h"
#include "levels/level4/rm_zedizasdesk/rm_zedizasdesk.h"

namespace qv {

void addLevel4Solvers(solve::Registry& registry) {
  solve::ChapterSolvers& c = registry.chapter("level4");
  c.answer(level4::zedizasdesk::eMailClose());
  c.solver("win_antiquebox", level4::inventory4::antiqueBoxSolver());
  c.solver("win_buildingdoor", level4::parkinglot::keypadSolver());
  c.solver("win_zedizascar", level4::parkinglot::stickerCaseSolver());
  c.solver("win_tablewithartifacts", level4::arthursstudy::searchSolver());
  c.solver("mg_onedge", level4::onedge::solver());
  c.solver("win_recording", level4::recording::solver());
  c.solver("mg_passtrap", level4::passtrap::solver());
  // The desert's eagle crosses the sky after pauses drawn at random, for as long as the level
  // runs.
  for (const char* ambient : {"anm_lvl4desert_eagle", "tmr_lvl4desert_timer_eagle"})
    c.background(ambient);
  c.solver("ho_ricksbag", level4::ricksbag::solver());
  c.solver("win_roots", level4::cave::discsSolver());
  // The cave's insects crawl after pauses drawn at random, for as long as the level runs.
  for (const char* ambient : {"anm_cave_bug_1", "anm_cave_bug_2", "tmr_cave_timer_bugs"})
    c.background(ambient);
  c.solver("ho_lvl4exhibit", level4::lvl4exhibit::solver());
  // A won recording's lever video loops until the player leaves the gramophone.
  c.background("vid_recording_lever_3");
  c.solver("win_fallentree", level4::plateau::fallenTreeSolver());
  c.solver("win_orderexit", level4::plateau::orderExitSolver());
}

}  // namespace qv
