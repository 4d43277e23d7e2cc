// Played live, saved and loaded in a fresh game: the scene and the minigame leave their exit
// room, the map's records, the miniatures and the saved progress as the progress replay
// rebuilds them, and a scene left in a stage is rebuilt object for object.
#include "support/live_replay.h"
#include "frames_fixture.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

class LiveReplay : public FramesTest {
 protected:
  void winShelf() {
    through("gho_porch_shelf");
    find("cup");
    find("bell");
    tick(1);
    find("key");
    tick(2);
    tick(1);
    through("obj_int_dialog_ho_exit");
  }
  void winDial() {
    through("gmg_porch_dial");
    for (const char* knob : {"1", "1", "2"}) run(std::string("mg_dial.Turn(") + knob + ")");
    tick(1.5);
    through("grm_dial_porch");
  }
};

TEST_F(LiveReplay, TheWinsLeaveTheExitRoomTheMapTheMiniaturesAndTheSavedProgressAsReplayed) {
  winShelf();
  winDial();
  ASSERT_EQ(onScreen(), "rm_porch");
  const Strings live = levelState(*h, "rm_porch", {});
  // The fixture's wins do reach every part of the check.
  const auto holds = [&live](const std::string& line) {
    return std::find(live.begin(), live.end(), line) != live.end();
  };
  EXPECT_TRUE(holds("map rm_porch [1,0,1,0,0]"));
  EXPECT_TRUE(holds("map rm_garden [1,0,99,0,0]"));
  EXPECT_TRUE(holds("miniature rm_porch 2"));

  reload();
  ASSERT_EQ(onScreen(), "rm_porch");
  EXPECT_EQ(differences(live, levelState(*h, "rm_porch", {})), Strings{});
}

TEST_F(LiveReplay, ASceneLeftInAStageIsRebuiltAsItWasLeft) {
  through("gho_porch_shelf");
  find("cup");
  find("bell");
  tick(1);
  const Strings live = levelState(*h, "ho_shelf", {});
  through("grm_shelf_porch");

  reload();
  through("gho_porch_shelf");
  EXPECT_EQ(differences(live, levelState(*h, "ho_shelf", {})), Strings{});
}

}  // namespace
}  // namespace qv::test
