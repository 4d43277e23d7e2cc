// The ruins played through by the hint-following player from their first entry: every event
// listed before it saved done, the player follows the hint (and pass-the-trap's solver) through
// the zones, the game, the guardian's conversation and the car until the sand leads to the desert.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level4/level4_tables.h"
#include "levels/level4/rm_lvl4ruins/rm_lvl4ruins.h"
#include "ruins_fixture.h"
#include "support/hint_player.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

TEST_F(RuinsTest, TheHintFollowingPlayerPlaysTheRuinsOnToTheDesert) {
  Strings before;
  for (const char* e : level4::tables().progressNames) {
    if (std::string(e) == "opn_lvl4ruins") break;
    before.push_back(e);
  }
  resume(before);
  Strings ruins;
  const kit::RoomView view(level4::ruins::declaration());
  for (const auto& e : view.events()) ruins.push_back(e.name);
  HintPlayer player(*h);
  const auto gone = [](Harness& g) { return test::isDone(g, "use_lvl4magicsand"); };
  EXPECT_TRUE(player.play(600, gone)) << player.stop().text();
  idle();
  for (const auto& e : ruins) EXPECT_TRUE(isDone(e)) << e;
  for (const char* e : {"opn_lvl4trapfirst", "win_passtrap", "get_lvl4allseeingeye"})
    EXPECT_TRUE(isDone(e)) << e;
  EXPECT_EQ(onScreen(), "rm_lvl4desert");
  EXPECT_EQ(player.offCentre(), Strings{});
  // Every object the ruins name while they play stands in their layout (the rooms not built yet
  // log theirs).
  Strings missing;
  for (const auto& line : h->log()) {
    if (line.find("no object") == std::string::npos) continue;
    for (const char* stem :
         {"lvl4ruins", "lvl4basrelief", "lvl4trap", "lvl4fountain", "lvl4fontain"})
      if (line.find(stem) != std::string::npos) missing.push_back(line);
  }
  EXPECT_EQ(missing, Strings{});
}

}  // namespace
}  // namespace qv::test
