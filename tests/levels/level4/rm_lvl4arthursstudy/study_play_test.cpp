// The study played through by the hint-following player: every event of the chapter but the
// study's is saved done, the things the other rooms would have handed over lie in the bar, and
// the player follows the hint (and the search's solver) until the study has nothing left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level4/level4_tables.h"
#include "levels/level4/rm_lvl4arthursstudy/rm_lvl4arthursstudy.h"
#include "study_fixture.h"
#include "support/hint_player.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

Strings studyEvents() {
  Strings out = {"win_tablewithartifacts"};
  const kit::RoomView view(level4::arthursstudy::declaration());
  for (const auto& e : view.events()) out.push_back(e.name);
  return out;
}

TEST_F(StudyTest, TheHintFollowingPlayerPlaysTheStudyToItsEnd) {
  const Strings study = studyEvents();
  Strings others;
  for (const char* e : level4::tables().progressNames)
    if (std::find(study.begin(), study.end(), e) == study.end()) others.push_back(e);
  resume(others);
  // What the cave hands over for the plateau, which would have taken it again: while the plateau
  // is not built its uses leave these in the bar, whose slots the study's items then lie beyond.
  for (const char* item :
       {"inv_beastfang", "inv_beasteye", "inv_potionvial", "inv_guardianssymbol"})
    run("interface.InventoryItemRemove('" + std::string(item) + "')");
  // What the car park, the lab and the recording would have handed over.
  for (const char* item :
       {"inv_archaeologistbrush", "inv_tribalnecklace", "inv_antiquemagnifier", "inv_compass",
        "inv_seastarornament", "inv_screwdriver", "inv_gramophonehandle"})
    give(item);
  for (const char* item : {"inv_lvl4mayamask", "inv_fishornament", "inv_lvl4artifactlist"})
    if (!inBar(item)) give(item);
  HintPlayer player(*h);
  const auto allDone = [&study](Harness& g) {
    return std::all_of(study.begin(), study.end(),
                       [&g](const std::string& e) { return test::isDone(g, e); });
  };
  EXPECT_TRUE(player.play(600, allDone)) << player.stop().text();
  for (const auto& e : study) EXPECT_TRUE(isDone(e)) << e;
  for (const char* gate :
       {"gzz_lvl4arthursstudy_tablewithartifacts", "gzz_lvl4arthursstudy_labdoor",
        "gzz_lvl4arthursstudy_lockers", "gzz_lvl4arthursstudy_skeletons"})
    EXPECT_FALSE(exists(gate)) << gate;
  EXPECT_TRUE(input("grm_lvl4arthursstudy_arthurslab"));
  EXPECT_TRUE(input("gmg_lvl4arthursstudy_recording"));
  EXPECT_EQ(player.offCentre(), Strings{});
}

}  // namespace
}  // namespace qv::test
