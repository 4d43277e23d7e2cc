// Played live, saved and loaded in a fresh game: the map in its third phrase with "wind" found is
// what the progress replay and the scene's drawing rebuild.
#include <algorithm>

#include "lvl2onmap_fixture.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

// Left out: the gate highlights, which glow on a loop of their own on touch screens whenever a
// room is entered, and the task panel's own lines, which the panel draws.
Strings steady(Harness& h) {
  Strings out = levelState(h, kScene, {});
  std::erase_if(out, [](const std::string& line) {
    return line.find("_focus ") != line.npos || line.rfind("obj_int_taskpanel_", 0) == 0;
  });
  return out;
}

TEST_F(Lvl2onmapTest, TheThirdPhraseWithWindFoundIsTheSceneAsRebuilt) {
  enter();
  for (const char* w : {"dead", "trail", "tree", "burnt", "wind"}) find(w);
  ASSERT_EQ(onScreen(), kScene);
  ASSERT_EQ(stage(), 3);
  EXPECT_EQ(rebuiltDifferences(
                h, steady, [this] { reload(); }, "spr_lvl2onmap_wind"),
            Strings{});
}

}  // namespace
}  // namespace qv::test
