// Isaac's story in the story and in the extras room's replays: the scene's own counter and the
// task panel's first line lent to it, the phrase held after each picture, a re-entry, a scene
// entered won or past its last stage, and a replay from the feathers to the result window.
#include <gtest/gtest.h>

#include <algorithm>

#include "isaacsstory_fixture.h"
#include "levels/level2/ho_isaacsstory/ho_isaacsstory.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/scene_standin.h"

namespace qv::test {
namespace {

constexpr const char* kSwitch = "aud_ho_isaacsstory_switch";
// Seconds a phrase stays when nobody clicks it away.
constexpr double kHold = 5;

// Gives "feather_3" for ("feather", 3); callers put "spr_isaacsstory_" in front to get the
// picture's object.
std::string thing(const char* item, int k) {
  return std::string(item) + "_" + std::to_string(k);
}

// Both ways in must end alike: three finds played and left through the gate, or the same three
// read from a saved profile. Four feathers less three leaves a count of one.
TEST_F(IsaacsstoryTest, ThreeFeathersFoundAreGoneOnReturnWithTheCountAtOneAndThePanelLentBack) {
  for (bool reloaded : {false, true}) {
    SCOPED_TRACE(reloaded ? "after a level load" : "in the same game");
    start();
    if (reloaded) {
      saveAt(1, {"feather_1", "feather_2", "feather_4"});
    } else {
      enter();
      EXPECT_EQ(counterText(1), "x 4");
      // While the scene is up, the panel's first task line hangs in the scene's own container and
      // the panel itself is transparent.
      EXPECT_EQ(parent("obj_int_taskpanel_task_1"), "obj_isaacsstory_task_con");
      EXPECT_EQ(props("int_taskpanel_impl").opacity, 0);
      for (int k : {1, 2, 4}) click("spr_isaacsstory_" + thing("feather", k));
      EXPECT_EQ(counterText(1), "x 1");
      click(kExitGate);
      ASSERT_EQ(onScreen(), "rm_isaacsroom");
      // The task panel has its own look back once the scene is left.
      EXPECT_EQ(parent("obj_int_taskpanel_task_1"), "obj_int_taskpanel_tasks_line_1");
      EXPECT_EQ(props("obj_int_taskpanel_task_1").opacity, 1);
      EXPECT_EQ(props("int_taskpanel_impl").opacity, 1);
      EXPECT_TRUE(props("int_taskpanel_impl").input);
    }
    enter();
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_EQ(counterText(1), "x 1");
    EXPECT_EQ(h->rt.global("interface_impl").get("taskpanel_countdown"), rt::Value(1));
    // Feathers 1, 2 and 4 are gone and 3 remains, so the redraw has to go by the recorded names;
    // removing the first three would fail.
    for (int k : {1, 2, 4}) {
      EXPECT_FALSE(exists("spr_isaacsstory_" + thing("feather", k))) << k;
      EXPECT_FALSE(exists("spr_isaacsstory_" + thing("feather", k) + "_shadow")) << k;
    }
    EXPECT_TRUE(props("spr_isaacsstory_feather_3").input);
  }
}

TEST_F(IsaacsstoryTest, APhraseIsHeldFiveSecondsOrUntilClickedAndEndsOnce) {
  struct Case {
    const char* what;
    double clickAt;  // 0: not clicked
  };
  for (const Case& c : {Case{"untouched", 0}, Case{"clicked after 2 s", 2}}) {
    SCOPED_TRACE(c.what);
    start();
    // Three finds are saved so that a single press completes the stage and brings its phrase.
    saveAt(1, {"feather_1", "feather_2", "feather_3"});
    enter();
    // press() does not settle the game, so the hold can still be watched from its start.
    press(thing("feather", 4));
    ASSERT_GE(untilHeld(), 0);
    EXPECT_EQ(props("txt_isaacsstory_phrase_1").opacity, 1);
    EXPECT_TRUE(h->locked());
    if (c.clickAt > 0) {
      h->tick(c.clickAt);
      ASSERT_TRUE(h->hp.pointer().click(kSkip));
      // Checked without a tick in between: the click itself ends the hold.
      EXPECT_FALSE(held());
    } else {
      // The clock moves in steps of 0.05 s, so the measured time may be off by one step.
      EXPECT_NEAR(whileHeld(), kHold, 0.06);
    }
    // The timer does not end the hold a second time.
    h->tick(kHold + 1);
    idle();
    // The switch to the next stage sounds once per ended hold; a second end by the timer would
    // make it two.
    EXPECT_EQ(played(kSwitch), 1u);
    // The click area returns from the top layer to the scene, and the finished stage's picture
    // goes back among the stored ones.
    EXPECT_EQ(parent(kSkip), kScene);
    EXPECT_EQ(parent("anm_isaacsstory_stage_2_scene"), kScene);
    EXPECT_EQ(parent("anm_isaacsstory_stage_1_scene"), "obj_isaacsstory_stages");
    EXPECT_EQ(props("spr_isaacsstory_task_2").opacity, 1);
    EXPECT_EQ(props("txt_isaacsstory_phrase_1").opacity, 0);
    EXPECT_FALSE(h->locked());
    EXPECT_TRUE(props("spr_isaacsstory_bottle_1").input);
  }
}

// The whole story untouched: each of the four phrases stays its five seconds, the win's last.
TEST_F(IsaacsstoryTest, EveryPhraseIsHeldFiveSecondsAndTheWinLeadsBackToIsaacsRoom) {
  enter();
  for (const char* item : level2::isaacsstory::kStageItems) {
    SCOPED_TRACE(item);
    for (int k = 1; k <= 4; ++k) {
      ASSERT_TRUE(h->hp.pointer().click("spr_isaacsstory_" + thing(item, k))) << k;
      // No settling after the fourth picture, or the phrase would be over before it could be
      // timed.
      if (k < 4) idle();
    }
    ASSERT_GE(untilHeld(), 0);
    EXPECT_NEAR(whileHeld(), kHold, 0.06);
    // After the last item the game is not settled either, so that the win can be seen recorded
    // before the scene is left.
    if (std::string(item) != "magnifier") idle();
  }
  EXPECT_TRUE(isDone(kEvent));
  idle();
  EXPECT_EQ(onScreen(), "rm_isaacsroom");
  EXPECT_FALSE(exists(kEntryGate));
  EXPECT_NE(std::find(h->texts().begin(), h->texts().end(), "bbt_isaacsstory_after_win"),
            h->texts().end());
  EXPECT_FALSE(h->locked());
}

TEST_F(IsaacsstoryTest, EnteredWonOrPastItsLastStageItWinsAMomentLaterWithTheFourthPhrase) {
  for (bool wonAlready : {true, false}) {
    SCOPED_TRACE(wonAlready ? "won" : "past its last stage, not yet won");
    start();
    // Stage 5 of 4 is past the end. With or without `done`, the entry has to run the win.
    saveAt(5, {}, wonAlready);
    h->run("cmn.GotoRoom('ho_isaacsstory')");
    // Small steps, at most 2 s in all, because enter() settles the game and would run past the
    // phrase.
    for (int i = 0; i < 40 && onScreen() != kScene; ++i) h->tick(0.05);
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(parent("anm_isaacsstory_stage_4_scene"), kScene);
    // The win waits a moment after the scene appears, so the phrase must come neither at once nor
    // later than a second.
    const double after = untilHeld();
    EXPECT_GE(after, 0.1);
    EXPECT_LT(after, 1);
    EXPECT_EQ(props("txt_isaacsstory_phrase_4").opacity, 1);
    EXPECT_TRUE(isDone(kEvent));
    idle();
    EXPECT_EQ(onScreen(), "rm_isaacsroom");
  }
}

TEST_F(IsaacsstoryTest, AReplayStartsAtTheFeathersAndEndsInTheResultWindowWithoutRaisingTheWin) {
  startInExtras(h, *dir);
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
  std::vector<std::string> raised;
  auto cmn = h->rt.module("cmn");
  // Fetched before the replacement goes in; taken afterwards, the recorder would call itself
  // without end.
  const rt::Value original = cmn->get("CallEventHandler");
  // Notes the name of each raised event and passes the call on with its arguments, so the game
  // behaves as before.
  cmn->set("CallEventHandler", rt::fn("test.CallEventHandler", [&](const rt::Args& a) {
             raised.push_back(rt::arg(a, 0).toString());
             return h->rt.callHeld(original, a);
           }));
  auto pressAt = [this](const std::string& o, double seconds) {
    ASSERT_TRUE(h->hp.pointer().click(o)) << o;
    h->tick(seconds);
  };
  pressAt("obj_extra_btn_hop", 0.5);
  // The scene is the seventh of the page.
  for (int i = 0; i < 6; ++i) pressAt("spr_extra_arr_hop_right", 0.5);
  pressAt("obj_extra_btn_play", 3);
  ASSERT_EQ(onScreen(), kScene);
  // All four counters start full, not just that of the stage on screen.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(counterText(i), "x 4") << i;
  EXPECT_EQ(parent("anm_isaacsstory_stage_1_scene"), kScene);
  // The replay's challenge timer runs all along: the clock is moved on by hand.
  for (const char* item : level2::isaacsstory::kStageItems) {
    SCOPED_TRACE(item);
    for (int k = 1; k <= 4; ++k) pressAt("spr_isaacsstory_" + thing(item, k), 2);
    // The skip area must have come up to the top before it is clicked, which ends the phrase
    // without its five seconds.
    ASSERT_GE(untilHeld(), 0);
    pressAt(kSkip, 3);
  }
  EXPECT_TRUE(props("int_dialog_secretroom").visible);
  EXPECT_FALSE(h->locked());
  // No event at all may be raised in a replay, and the story's track must not show the win either.
  EXPECT_EQ(raised, Strings{});
  auto story = progressTrack(h->pf.profiles.record(), "std");
  EXPECT_NE(rt::getPath(rt::Value(story), {kEvent, "done"}).num(0), 1);
  pressAt("obj_int_dialog_secretroom_button", 3);
  EXPECT_EQ(onScreen(), "rm_extra");
}

TEST_F(IsaacsstoryTest, ItsStandInHoldsWhatTheSceneNames) {
  Strings named = {kExitGate,
                   "grm_isaacsstory_isaacsroom_focus",
                   "tmr_isaacsstory_timer",
                   "obj_isaacsstory_taskpanel",
                   "obj_isaacsstory_task_con",
                   "obj_isaacsstory_stages",
                   kPhrasePanel,
                   kSkip};
  // Only the names that begin with 'a' get the "_scene" ending: for 1 that gives
  // "anm_isaacsstory_stage_1_scene" but "spr_isaacsstory_task_1".
  for (int i = 1; i <= 4; ++i)
    for (const char* o : {"anm_isaacsstory_stage_", "spr_isaacsstory_task_",
                          "txt_isaacsstory_task_", "txt_isaacsstory_phrase_"})
      named.push_back(o + std::to_string(i) + (o[0] == 'a' ? "_scene" : ""));
  for (const auto& task : level2::isaacsstory::config().tasks)
    for (const auto& o : task.objects) named.push_back(o);
  enter();
  EXPECT_EQ(sceneStandInProblems(*h, level2::isaacsstory::config(), named), Strings{});
}

}  // namespace
}  // namespace qv::test
