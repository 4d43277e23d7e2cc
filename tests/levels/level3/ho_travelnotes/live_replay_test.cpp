// Played live, saved and loaded in a fresh game: the log on its second page with "storm" found is
// what the progress replay and the scene's drawing rebuild, the phrase on the page included.
#include <algorithm>

#include "support/live_replay.h"
#include "travelnotes_fixture.h"

namespace qv::test {
namespace {

// Left out: the gate highlights, which glow on a loop of their own on touch screens whenever a
// room is entered; the task panel's own lines, which the panel draws; and the page turn, hidden
// between turns at whatever frame the last turn left it.
Strings steady(Harness& h) {
  Strings out = levelState(h, kScene, {});
  std::erase_if(out, [](const std::string& line) {
    return line.find("_focus ") != line.npos || line.rfind("obj_int_taskpanel_", 0) == 0 ||
           line.rfind("txt_int_taskpanel_", 0) == 0 || line.rfind("spr_int_taskpanel_", 0) == 0 ||
           line.rfind("anm_travelnotes_change ", 0) == 0;
  });
  return out;
}

TEST_F(TravelnotesTest, TheSecondPageWithStormFoundIsTheSceneAsRebuilt) {
  enterFrom("rm_catacombs");
  for (const char* w : {"sailing", "bard", "key", "storm"}) find(w);
  ASSERT_EQ(room(), kScene);
  ASSERT_EQ(stage(), 2);
  EXPECT_EQ(rebuiltDifferences(
                h, steady, [this] { reload(); }, "spr_travelnotes_attacked"),
            Strings{});
}

}  // namespace
}  // namespace qv::test
