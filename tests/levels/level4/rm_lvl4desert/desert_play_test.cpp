// The desert played through by the hint-following player: every event of the chapter before the
// desert's first entry is saved done, and so is what the other rooms and the cards hand over for
// it; the things the plateau would have handed over lie in the bar; the player follows the hint
// until the desert has nothing left but the game on the edge; and the first visit as the chapter
// plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desert_fixture.h"
#include "levels/level4/level4_tables.h"
#include "levels/level4/rm_lvl4desert/rm_lvl4desert.h"
#include "shared/common/common.h"
#include "support/hint_player.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

Strings desertEvents() {
  Strings out;
  const kit::RoomView view(level4::desert::declaration());
  for (const auto& e : view.events()) out.push_back(e.name);
  return out;
}

TEST_F(DesertTest, TheHintFollowingPlayerPlaysTheDesertToItsEnd) {
  const Strings desert = desertEvents();
  Strings others;
  for (const char* e : level4::tables().progressNames)
    if (std::find(desert.begin(), desert.end(), e) == desert.end() &&
        std::string(e) != "win_onedge")
      others.push_back(e);
  resume(others);
  // What the plateau would have handed over.
  for (const char* item : {"inv_chesspiece", "inv_woodenladle"}) give(item);
  for (const char* item : {"inv_woodenhandle", "inv_unusuallockpick", "inv_airrune"})
    if (!inBar(item)) give(item);
  HintPlayer player(*h);
  const auto allDone = [&desert](Harness& g) {
    return std::all_of(desert.begin(), desert.end(),
                       [&g](const std::string& e) { return test::isDone(g, e); });
  };
  EXPECT_TRUE(player.play(600, allDone)) << player.stop().text();
  for (const auto& e : desert) EXPECT_TRUE(isDone(e)) << e;
  for (const char* gate : {"gzz_lvl4desert_lvl4wreckage", "gzz_lvl4desert_precipice",
                           "gzz_lvl4desert_circleofstones", "gzz_lvl4desert_stonedebris"})
    EXPECT_FALSE(exists(gate)) << gate;
  EXPECT_TRUE(input("gmg_lvl4desert_onedge"));
  EXPECT_TRUE(input("grm_lvl4desert_cave"));
  EXPECT_EQ(player.offCentre(), Strings{});
  // Every name the desert's code touches is in its stand-ins (the rooms not built yet lack
  // theirs).
  for (const auto& l : h->log())
    if (l.find("no object") != std::string::npos)
      for (const char* stem : {"lvl4desert", "lvl4wreckage", "wreskage", "precipice",
                               "circleofstones", "stonedebris", "inv_"})
        if (l.find(stem) != std::string::npos) ADD_FAILURE() << l;
}

// The first visit as the chapter plays it: everything listed before the desert's first entry
// done, the player takes what lies free, works the old backpack's card for the air rune and the
// second bell, sets both runes and the levitation stone, and plays the game on the edge onto the
// plateau.
TEST_F(DesertTest, TheHintFollowingPlayerPlaysTheFirstVisitUpToTheGameOnTheEdge) {
  Strings before;
  for (const char* e : level4::tables().progressNames) {
    if (std::string(e) == "opn_lvl4desert") break;
    before.push_back(e);
  }
  resume(before);
  HintPlayer player(*h);
  const auto raised = [](Harness& g) { return test::isDone(g, "use_levitationstone"); };
  EXPECT_TRUE(player.play(600, raised)) << player.stop().text();
  for (const char* e : {"opn_lvl4desert", "get_oldbackpack", "use_ancientpin", "get_airrune",
                        "get_bell2", "use_earthrune", "use_airrune", "get_levitationstone"})
    EXPECT_TRUE(isDone(e)) << e;
  EXPECT_TRUE(input("gmg_lvl4desert_onedge"));
  EXPECT_TRUE(exists("gzz_lvl4desert_lvl4wreckage"));
  EXPECT_TRUE(exists("gzz_lvl4desert_circleofstones"));
  // From the desert the player goes into the game on the edge, whose solver orders the rows, and
  // its win leads onto the plateau.
  const auto onThePlateau = [](Harness& g) {
    return test::isDone(g, "win_onedge") && roomOnScreen(g.game.ctx()) == "rm_lvl4plateau" &&
           !g.locked();
  };
  EXPECT_TRUE(player.play(600, onThePlateau)) << player.stop().text();
  EXPECT_EQ(player.offCentre(), Strings{});
}

}  // namespace
}  // namespace qv::test
