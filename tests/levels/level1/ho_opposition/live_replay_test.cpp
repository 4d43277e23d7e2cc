// Played live, saved and loaded in a fresh game: the scene in each stage, and the alley after the
// win, are what the progress replay and the scene's drawing rebuild.
#include <algorithm>

#include "opposition_fixture.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

// Left out: the gate highlights, which glow on a loop of their own on touch screens whenever a
// room is entered, and the scene's item holder, which the item panel keeps lent to the interface
// once it has shown it (hidden, holding only the icons of items not yet found).
Strings steady(Harness& h, const std::string& root, const Strings& zones) {
  Strings out = levelState(h, root, zones);
  std::erase_if(out, [](const std::string& line) {
    return line.find("_focus ") != line.npos || line.rfind("obj_opposition_items ", 0) == 0;
  });
  return out;
}

TEST_F(OppositionTest, TheSceneAsPlayedIsTheSceneAsRebuilt) {
  struct Case {
    const char* what;
    Strings first, second;
  };
  const Case cases[] = {
      {"stage 1 with the brick", {"brick", "boot"}, {}},
      {"stage 2", kFirstStage, {"lid", "scarf", "wheel"}},
      {"stage 3", kFirstStage, kSecondStage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    findFirst(c.first);
    findSecond(c.second);
    ASSERT_EQ(onScreen(), kScene);
    const Strings live = steady(*h, kScene, {});
    ASSERT_TRUE(std::any_of(live.begin(), live.end(), [](const std::string& l) {
      return l.rfind("anm_opposition_zediza_2 ", 0) == 0;
    })) << "the scene's objects are compared";
    reload();
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_EQ(differences(live, steady(*h, kScene, {})), Strings{});
  }
}

TEST_F(OppositionTest, TheAlleyAfterTheWinIsWhatTheReplayRebuilds) {
  const Strings zones = {"zz_van", "zz_bars", "zz_sand"};
  enter();
  toStage(3);
  click("spr_opposition_globe_2");
  idle();
  h->run("int_dialog_ho.MouseDown()");
  idle();
  ASSERT_EQ(onScreen(), "rm_alley");
  h->hp.pointer().move(512, 20);
  idle();
  const Strings live = steady(*h, "rm_alley", zones);
  reload();
  ASSERT_EQ(onScreen(), "rm_alley");
  EXPECT_EQ(differences(live, steady(*h, "rm_alley", zones)), Strings{});
}

}  // namespace
}  // namespace qv::test
