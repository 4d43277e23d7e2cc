// The dating machine's switches from prepared profiles: the bounces and directions as one table
// across a reload, a switch at its target clicked away, the board drawn before the machine is
// live, and the win's timeline to the second conversation with the lab's map task counted once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab_fixture.h"
#include "platform/headless/pointer.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

constexpr const char* kMachine = "zz_radioactivitydatingmachine";
constexpr const char* kWin = "win_radioactivitydatingmachine";

std::string switchObject(int k) {
  return "obj_radioactivitydatingmachine_minigame_switch_" + std::to_string(k);
}
std::string screen(int k) {
  return "spr_radioactivitydatingmachine_minigame_screen_" + std::to_string(k);
}

Strings machineLive() {
  return plus(afterTheKey(), {"use_machinekey", "use_importantartifacts", "use_machineinstruction",
                              "use_chemicalsolution"});
}

class LabSwitches : public LabTest {
 protected:
  std::string board() const {
    return canonical(
        rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "ext", kWin, "state"}));
  }
  std::string hinted() const {
    return rt::getPath(h->rt.global("game"), {"hint", kWin, "use_place"}).toString();
  }
};

TEST_F(LabSwitches, EachSwitchBouncesBetweenItsEndsKeepingItsDirectionAcrossAReload) {
  struct Click {
    int sw;  // 0: a reload in place of a click
    const char* board;
    const char* picture;
  };
  const Click clicks[] = {
      {1, "[4,2,[1,1]]", "noise4"},  {1, "[3,2,[-1,1]]", "noise3"}, {0, "[3,2,[-1,1]]", ""},
      {1, "[2,2,[-1,1]]", "noise2"}, {1, "[1,2,[-1,1]]", "noise1"}, {1, "[2,2,[1,1]]", "noise2"},
      {2, "[2,3,[1,1]]", "color3"},  {0, "[2,3,[1,1]]", ""},        {2, "[2,2,[1,-1]]", "color2"},
  };
  resume(machineLive());
  openZone(kMachine);
  EXPECT_EQ(board(), "[3,2,[1,1]]");
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.board);
    if (c.sw == 0) {
      closeZone();
      reload();
      openZone(kMachine);
      EXPECT_EQ(board(), c.board);
      continue;
    }
    heard();
    press(switchObject(c.sw));
    EXPECT_EQ(board(), c.board);
    EXPECT_EQ(heard(), Strings{"aud_zz_radioactivitydatingmachine_clickswitch"});
    const std::string res = h->props(screen(c.sw)).resource;
    EXPECT_EQ(res.substr(res.rfind('_') + 1), c.picture);
    EXPECT_EQ(opacity(screen(c.sw)), 1);
    EXPECT_FALSE(h->locked());
    EXPECT_FALSE(isDone(kWin));
  }
}

// The check follows every click: a switch moved off its target takes the hint back.
TEST_F(LabSwitches, ASwitchAtItsTargetClickedAwayTakesTheHintBack) {
  resume(machineLive());
  openZone(kMachine);
  EXPECT_EQ(hinted(), switchObject(1));
  press(switchObject(1));
  EXPECT_EQ(hinted(), switchObject(2));
  press(switchObject(1));
  EXPECT_EQ(hinted(), switchObject(1));
  // The turn takes 0.3 s under the lock.
  EXPECT_TRUE(h->hp.pointer().click(switchObject(2)));
  tick(0.25);
  EXPECT_TRUE(h->locked());
  tick(0.1);
  EXPECT_FALSE(h->locked());
}

TEST_F(LabSwitches, TheBoardIsDrawnBeforeTheMachineIsLiveWithoutACheck) {
  resume(plus(afterTheKey(), {"use_machinekey"}));
  openZone(kMachine);
  EXPECT_DOUBLE_EQ(h->props(switchObject(1)).angle, -3.86);
  EXPECT_DOUBLE_EQ(h->props(switchObject(2)).angle, -3.15);
  const std::string res = h->props(screen(1)).resource;
  EXPECT_EQ(res.substr(res.rfind('_') + 1), "noise3");
  EXPECT_FALSE(input("obj_radioactivitydatingmachine_minigame"));
  EXPECT_FALSE(h->locked());
}

TEST_F(LabSwitches, TheWinRunsTheMachineClosesTheZoneAndLeadsIntoTheSecondConversationOnce) {
  resume(machineLive());
  const std::string before = mapRecord("rm_arthurslab");
  openZone(kMachine);
  for (int sw : {1, 2, 2}) press(switchObject(sw));
  EXPECT_TRUE(h->hp.pointer().click(switchObject(2)));
  tick(0.35);
  EXPECT_TRUE(isDone(kWin));
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(h->props("anm_radioactivitydatingmachine_artifacts").sequence, "func_stage2");
  EXPECT_LT(opacity("obj_radioactivitydatingmachine_minigame_screen"), 1);
  EXPECT_EQ(opacity("txt_radioactivitydatingmachine_screen_text"), 0);
  tick(1.5);
  EXPECT_GT(opacity("txt_radioactivitydatingmachine_screen_text"), 0);
  EXPECT_EQ(zone(), kMachine);
  EXPECT_FALSE(isDone("opn_arthurslabdlg"));
  tick(3);
  // Closed: the second conversation begins under the lock, which its strip releases.
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists("gzz_arthurslab_radioactivitydatingmachine"));
  EXPECT_TRUE(isDone("opn_arthurslabdlg"));
  EXPECT_EQ(opacity("spr_arthurslab_radioactivitydatingmachine_artifacts_3"), 1);
  const std::string after = mapRecord("rm_arthurslab");
  EXPECT_NE(after, before);
  tick(1);
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(shownText("dlg_darinaandarthur2_phrase_1"));
  // A reload counts the lab's task once.
  reload();
  EXPECT_EQ(mapRecord("rm_arthurslab"), after);
}

// At the console after the three items, as a person clicks: each switch turns its picture in
// 0.3 s with position and direction saved, and after the win's result the zone closes with
// input locked until the second conversation's strip is up.
TEST_F(LabSwitches, TheConsolesClicksTurnTheSwitchesAndTheWinLeadsIntoTheSecondConversation) {
  resume(machineLive());
  console("click gzz_arthurslab_radioactivitydatingmachine");
  console("tick 1");
  ASSERT_EQ(zone(), kMachine);
  const char* const boards[] = {"[4,2,[1,1]]", "[4,3,[1,1]]", "[4,2,[1,-1]]"};
  int k = 0;
  for (int sw : {1, 2, 2}) {
    console("click " + switchObject(sw));
    console("tick 0.2");
    EXPECT_TRUE(h->locked()) << "turning";
    console("tick 0.1");
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(board(), boards[k++]);
  }
  console("click " + switchObject(2));
  console("tick 0.3");
  EXPECT_NE(console(std::string("state progress.ext.") + kWin).find("\"done\": 1"),
            std::string::npos);
  for (int i = 0; i < 60 && !zone().empty(); ++i) {
    console("tick 0.1");
    EXPECT_TRUE(h->locked()) << "the machine's result on screen";
  }
  EXPECT_EQ(zone(), "");
  EXPECT_TRUE(h->locked());
  EXPECT_NE(console("state progress.ext.opn_arthurslabdlg").find("\"done\": 1"), std::string::npos);
  for (int i = 0; i < 20 && h->locked(); ++i) console("tick 0.1");
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(shownText("dlg_darinaandarthur2_phrase_1"));
}

}  // namespace
}  // namespace qv::test
