// Played live, saved and loaded in a fresh game: the scene halfway, and the party after the win
// with and without the wine glass taken, are what the progress replay and the scene rebuild.
#include <algorithm>

#include "levels/level2/ho_snacks/ho_snacks.h"
#include "snacks_fixture.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

// Left out: the gate highlights, which glow on a loop of their own on touch screens whenever a
// room is entered, and the scene's icon holder, which the item panel keeps lent to the interface
// once it has shown it.
Strings steady(Harness& h, const std::string& root) {
  Strings out = levelState(h, root, {});
  std::erase_if(out, [](const std::string& line) {
    return line.find("_focus ") != line.npos || line.rfind("obj_snacks_items ", 0) == 0;
  });
  return out;
}

TEST_F(SnacksTest, TheSceneHalfwayIsTheSceneAsRebuilt) {
  enter();
  for (const char* item : {"cocktail1", "canape", "apple", "donuts"}) find(item);
  EXPECT_EQ(rebuiltDifferences(
                h, [](Harness& g) { return steady(g, kScene); }, [this] { reload(); },
                "spr_snacks_pineapple"),
            Strings{});
}

TEST_F(SnacksTest, ThePartyAfterTheWinIsWhatTheReplayRebuilds) {
  for (bool glassTaken : {false, true}) {
    SCOPED_TRACE(glassTaken ? "the wine glass taken" : "the wine glass still at the bar");
    start(glassTaken ? Strings{"get_wineglass"} : Strings{});
    enter();
    for (const char* item : level2::snacks::kItems) find(item);
    closeCompletion();
    ASSERT_EQ(onScreen(), "rm_party");
    EXPECT_EQ(
        rebuiltDifferences(
            h, [](Harness& g) { return steady(g, "rm_party"); }, [this] { reload(); }, kBarGate),
        Strings{});
  }
}

}  // namespace
}  // namespace qv::test
