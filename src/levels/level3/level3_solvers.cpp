#include "levels/level3/level3_solvers.h"

namespace qv {

void addLevel3Solvers(solve::Registry& registry) {
  solve::ChapterSolvers& c = registry.chapter("level3");
  // The desert's tumbleweeds and gopher roll and dig after pauses drawn at random, round and
  // round; the earth shakes on from the activated globe's take until the deactivation.
  for (const char* ambient :
       {"anm_desert_tumbleweed_1", "anm_desert_tumbleweed_2", "anm_desert_gopher",
        "tmr_desert_timer", "tmr_desert_timer_2", "anm_desert_tremor"})
    c.background(ambient);
  // The door scene's gates blink on for as long as the level runs.
  c.background("tmr_doors_gates_blink");
  c.solver("mg_cardgame", level3::cardgame::solver());
}

}  // namespace qv
