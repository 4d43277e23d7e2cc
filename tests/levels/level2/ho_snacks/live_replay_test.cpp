// Played live, saved and loaded in a fresh game: the scene halfway, and the party after the win
// with and without the wine glass taken, are what the progress replay and the scene rebuild.
#include <algorithm>

#include "levels/level2/ho_snacks/ho_snacks.h"
#include "platform/headless/pointer.h"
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
  h->hp.pointer().move(512, 20);
  idle();
  const Strings live = steady(*h, kScene);
  ASSERT_TRUE(std::any_of(live.begin(), live.end(), [](const std::string& l) {
    return l.rfind("spr_snacks_pineapple ", 0) == 0;
  })) << "the scene's objects are compared";
  reload();
  ASSERT_EQ(room(), kScene);
  h->hp.pointer().move(512, 20);
  idle();
  EXPECT_EQ(differences(live, steady(*h, kScene)), Strings{});
}

TEST_F(SnacksTest, ThePartyAfterTheWinIsWhatTheReplayRebuilds) {
  for (bool glassTaken : {false, true}) {
    SCOPED_TRACE(glassTaken ? "the wine glass taken" : "the wine glass still at the bar");
    start(glassTaken ? Strings{"get_wineglass"} : Strings{});
    enter();
    for (const char* item : level2::snacks::kItems) find(item);
    closeCompletion();
    ASSERT_EQ(room(), "rm_party");
    h->hp.pointer().move(512, 20);
    idle();
    const Strings live = steady(*h, "rm_party");
    ASSERT_TRUE(std::any_of(live.begin(), live.end(), [](const std::string& l) {
      return l.rfind(std::string(kBarGate) + " ", 0) == 0;
    })) << "the bar's zone gate is compared";
    reload();
    ASSERT_EQ(room(), "rm_party");
    h->hp.pointer().move(512, 20);
    idle();
    EXPECT_EQ(differences(live, steady(*h, "rm_party")), Strings{});
  }
}

}  // namespace
}  // namespace qv::test
