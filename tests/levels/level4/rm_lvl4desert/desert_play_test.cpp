// The desert played through by the hint-following player: every event of the chapter before the
// desert's first entry is saved done, and so is what the other rooms and the cards hand over for
// it; the things the plateau would have handed over lie in the bar; the player follows the hint
// until the desert has nothing left but the game on the edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desert_fixture.h"
#include "levels/level4/level4_tables.h"
#include "levels/level4/rm_lvl4desert/rm_lvl4desert.h"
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

}  // namespace
}  // namespace qv::test
