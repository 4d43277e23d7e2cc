// Played live, saved and loaded in a fresh game: the story in its second picture with two bottles
// found is what the progress replay and the scene's drawing rebuild.
#include <algorithm>

#include "isaacsstory_fixture.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

// Left out: the gate highlights, which glow on a loop of their own on touch screens whenever a
// room is entered; what a finished stage leaves unseen (its picture in the hidden holder, at the
// end of its change or back at its idle sequence, and its count under its faded counter
// picture); and the task panel's own line, which the panel draws.
Strings steady(Harness& h) {
  Strings out = levelState(h, kScene, {});
  std::erase_if(out, [](const std::string& line) {
    return line.find("_focus ") != line.npos ||
           line.find(" parent=obj_isaacsstory_stages ") != line.npos ||
           line.find(" parent=spr_isaacsstory_task_1 ") != line.npos ||
           line.rfind("obj_int_taskpanel_", 0) == 0;
  });
  return out;
}

TEST_F(IsaacsstoryTest, TheSecondPictureWithTwoBottlesIsTheSceneAsRebuilt) {
  enter();
  for (int k = 1; k <= 4; ++k) click("spr_isaacsstory_feather_" + std::to_string(k));
  for (int k : {2, 3}) click("spr_isaacsstory_bottle_" + std::to_string(k));
  ASSERT_EQ(onScreen(), kScene);
  ASSERT_EQ(counterText(2), "x 2");
  EXPECT_EQ(rebuiltDifferences(
                h, steady, [this] { reload(); }, "spr_isaacsstory_bottle_1"),
            Strings{});
}

}  // namespace
}  // namespace qv::test
