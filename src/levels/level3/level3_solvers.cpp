#include "levels/level3/level3_solvers.h"

#include <string>

#include "levels/level3/ho_doors/ho_doors.h"
#include "levels/level3/ho_intrap/ho_intrap.h"
#include "levels/level3/mg_amuletcharging/mg_amuletcharging.h"
#include "levels/level3/mg_cardgame/mg_cardgame.h"
#include "levels/level3/mg_deactivation/mg_deactivation.h"
#include "levels/level3/mg_lvl3ritual/mg_lvl3ritual.h"
#include "levels/level3/rm_catacombs/rm_catacombs.h"
#include "levels/level3/rm_desert/rm_desert.h"
#include "levels/level3/rm_lvl3ruins/rm_lvl3ruins.h"
#include "levels/level3/rm_plateau/rm_plateau.h"

namespace qv {
namespace {

// A step whose hint names a picture that lies over the step's own click area and takes no press
// (the dagger in the arch): the area clicked once it takes input.
solve::Solver clickSolver(std::string area) {
  return [area](Context& ctx) -> solve::Moves {
    if (!solve::takesInput(ctx, area)) return {};
    return {solve::click(area)};
  };
}

}  // namespace

void addLevel3Solvers(solve::Registry& registry) {
  solve::ChapterSolvers& c = registry.chapter("level3");
  // The desert's tumbleweeds and gopher roll and dig after pauses drawn at random, round and
  // round; the earth shakes on from the activated globe's take until the deactivation.
  for (const char* ambient :
       {"anm_desert_tumbleweed_1", "anm_desert_tumbleweed_2", "anm_desert_gopher",
        "tmr_desert_timer", "tmr_desert_timer_2", "anm_desert_tremor"})
    c.background(ambient);
  // The plateau's eagle flies after pauses drawn at random; its ground shakes like the desert's.
  for (const char* ambient : {"anm_plateau_eagle", "tmr_plateau_timer", "anm_plateau_tremor"})
    c.background(ambient);
  // The door scene's gates blink on for as long as the level runs.
  c.background("tmr_doors_gates_blink");
  c.solver("mg_cardgame", level3::cardgame::solver());
  c.solver("mg_deactivation", level3::deactivation::solver());
  c.solver("ho_intrap", level3::intrap::solver());
  c.solver("zz_zedizasstuff", level3::plateau::lockSolver());
  c.solver("zz_oldwell", level3::desert::oldWellSolver());
  c.solver("clk_ritualdagger", clickSolver("anm_stonearch_stonearch"));
  // The amulet charging's stay at the top runs down on its timer and bar while the player flips
  // the arrows: waiting for it to end would bring the player back down first.
  for (const char* stay :
       {"tmr_amuletcharging_timebar_timer", "spr_amuletcharging_timebar_timeline"})
    c.background(stay);
  c.solver("mg_amuletcharging", level3::amuletcharging::solver());
  // The catacombs' light follows the pointer on its timer until the room is lit.
  c.background("tmr_catacombs_timer");
  c.answer(level3::catacombs::guardContinue());
  c.solver("win_lvl3guard", level3::catacombs::guardSolver());
  c.solver("win_pedestal2", level3::ruins::coverSolver());
  c.solver("ho_doors", level3::doors::solver());
  c.solver("mg_lvl3ritual", level3::lvl3ritual::solver());
}

}  // namespace qv
