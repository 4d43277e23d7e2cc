// The lab's two conversations played on the strip as a person plays them: each phrase with its
// line, voice and lip-sync, a continue before and after a phrase's time, a skip in each phrase,
// and what each leaves behind (Darina holding the key out, or the wait into the observation).
#include <gtest/gtest.h>

#include <string>

#include "lab_fixture.h"
#include "platform/headless/media.h"
#include "platform/headless/pointer.h"
#include "platform/headless/timers.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

constexpr const char* kDialog1 = "obj_arthurslab_dialog_darinaandarthur1";
constexpr const char* kDialog2 = "obj_arthurslab_dialog_darinaandarthur2";
constexpr const char* kKeyBody = "anm_arthurslab_dialog_darinaandarthur1_darina_body_2";
constexpr const char* kContinue = "obj_character_dialog_continue";
constexpr const char* kSkip = "spr_character_dialog_skip";

std::string part(int n, const std::string& rest) {
  return "_arthurslab_dialog_darinaandarthur" + std::to_string(n) + "_" + rest;
}

class LabDialogues : public LabTest {
 protected:
  // A press on the strip with the clock moved on a little, so the next step is seen as it starts.
  void click(const char* button) {
    EXPECT_TRUE(h->hp.pointer().click(button)) << button;
    tick(0.05);
  }
  // Darina at the key as the first conversation leaves her.
  void expectKeyHeldOut() {
    EXPECT_TRUE(isDone("opn_arthurslab"));
    EXPECT_EQ(opacity(kKeyBody), 1);
    EXPECT_TRUE(input(kKeyBody));
    EXPECT_EQ(parent("obj_arthurslab_machinekey"), kKeyBody);
    EXPECT_EQ(currentDialog(), kDialog1);
    EXPECT_EQ(currentTask(), 42);
    EXPECT_EQ(textCount("arthurslab_after_dialog"), 1);
    EXPECT_FALSE(h->locked());
  }
};

TEST_F(LabDialogues, TheFirstConversationPlaysEachPhraseAndEndsWithTheKeyHeldOut) {
  resume(toTheLab());
  EXPECT_TRUE(isDone("opn_arthurslab"));
  EXPECT_EQ(played("aud_talk_1_mus"), 1);
  EXPECT_EQ(parent(kDialog1), "rm_arthurslab");
  EXPECT_EQ(opacity(kDialog1), 1);
  EXPECT_TRUE(shownText("dlg_darinaandarthur1_phrase_1"));
  EXPECT_EQ(played("aud_4lvl_arthur_1_voc"), 1);
  EXPECT_EQ(currentDialog(), kDialog1);
  EXPECT_FALSE(h->locked());
  // Past phrase 1's 12 s the mouth is gone and Arthur's head is back; nothing advances.
  EXPECT_FALSE(exists("vid" + part(1, "lipsync1")));
  EXPECT_EQ(opacity("anm" + part(1, "arthur_head")), 1);
  EXPECT_FALSE(shownText("dlg_darinaandarthur1_phrase_2"));

  click(kContinue);
  EXPECT_TRUE(shownText("dlg_darinaandarthur1_phrase_2"));
  EXPECT_EQ(played("aud_4lvl_darina_1_voc"), 1);
  EXPECT_EQ(parent("vid" + part(1, "lipsync2")), "obj" + part(1, "darina_head"));
  EXPECT_EQ(opacity("anm" + part(1, "darina_head")), 0);
  EXPECT_EQ(opacity("anm" + part(1, "arthur_head")), 1);
  // Continue before phrase 2's 11 s: its mouth goes at once, and Darina hands the key over.
  tick(5);
  ASSERT_TRUE(exists("vid" + part(1, "lipsync2")));
  EXPECT_FALSE(isDone("get_machinekey"));
  click(kContinue);
  EXPECT_FALSE(exists("vid" + part(1, "lipsync2")));
  EXPECT_EQ(played("aud_rm_arthurslab_take_stuff_darina"), 1);
  EXPECT_EQ(opacity("anm" + part(1, "darina_head")), 1);
  EXPECT_EQ(h->props("anm" + part(1, "darina_body")).sequence, "func_darina_gives_key");
  idle();
  expectKeyHeldOut();
  expectReplaySame();
}

// Phrase 2 left to run past its 11 s: the mouth stops and Darina's head comes back, and the
// continue still hands the key over.
TEST_F(LabDialogues, AContinueAfterPhraseTwoTimedOutStillHandsTheKeyOver) {
  resume(toTheLab());
  click(kContinue);
  ASSERT_TRUE(exists("vid" + part(1, "lipsync2")));
  tick(11.5);
  EXPECT_FALSE(exists("vid" + part(1, "lipsync2")));
  EXPECT_EQ(opacity("anm" + part(1, "darina_head")), 1);
  EXPECT_TRUE(shownText("dlg_darinaandarthur1_phrase_2"));
  EXPECT_FALSE(isDone("get_machinekey"));
  click(kContinue);
  EXPECT_EQ(played("aud_rm_arthurslab_take_stuff_darina"), 1);
  EXPECT_EQ(h->props("anm" + part(1, "darina_body")).sequence, "func_darina_gives_key");
  idle();
  expectKeyHeldOut();
}

// The talk music plays once with the first conversation, and the background music comes back
// 63 s after it began; the second conversation has none.
TEST_F(LabDialogues, TheFirstConversationsMusicGivesTheBackgroundBackAfter63Seconds) {
  constexpr const char* kTalk = "assets/levels/common/audio/aud_talk_1_mus";
  constexpr const char* kBack = "tmr_common_music_back";
  resume(toTheLab());
  double began = -1;
  for (const auto& e : h->hp.sound().history())
    if (e.op == "play" && e.channel == "mus" && e.path == kTalk) {
      EXPECT_FALSE(e.loop);
      began = e.time;
    }
  ASSERT_GE(began, 0) << "no talk music";
  ASSERT_TRUE(h->hp.timers().running(kBack));
  const double left = h->hp.timers().remaining(kBack);
  EXPECT_NEAR(h->hp.clock().now() - began + left, 63, 0.011);
  EXPECT_EQ(h->rt.call("common_impl", "GetCurrentMusic"), rt::Value(kTalk));
  tick(left + 0.1);
  EXPECT_NE(h->rt.call("common_impl", "GetCurrentMusic"), rt::Value(kTalk));
}

// Texts off in the custom mode: the phrases' lines still show on the strip, the remark after the
// first conversation does not.
TEST_F(LabDialogues, WithTextsOffTheLinesShowAndTheClosingRemarkDoesNot) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : toTheLab()) h->run("cmn.SetEventDone('" + e + "')");
  auto record = h->pf.profiles.record();
  record->set("gamemode", 3);
  record->set("custom_gamemode", rt::newTable({{"texts", 0}}));
  trackCommon(currentTrack(record))->set("currentroom", "rm_arthurslab");
  reload();
  EXPECT_TRUE(shownText("dlg_darinaandarthur1_phrase_1"));
  click(kContinue);
  EXPECT_TRUE(shownText("dlg_darinaandarthur1_phrase_2"));
  click(kContinue);
  idle();
  EXPECT_EQ(textCount("arthurslab_after_dialog"), 0);
  EXPECT_EQ(currentDialog(), kDialog1);
  EXPECT_EQ(opacity(kKeyBody), 1);
  EXPECT_FALSE(h->locked());
}

TEST_F(LabDialogues, ASkipInEitherPhraseOfTheFirstEndsItAsAPlayedOneDoes) {
  for (int phrase : {1, 2}) {
    SCOPED_TRACE("phrase " + std::to_string(phrase));
    resume(toTheLab());
    if (phrase == 2) click(kContinue);
    const int clicks = played("aud_menu_clk");
    click(kSkip);
    EXPECT_TRUE(h->locked());
    EXPECT_FALSE(exists("vid" + part(1, phrase == 1 ? "lipsync1" : "lipsync2")));
    EXPECT_EQ(played("aud_menu_clk"), clicks + 1);
    idle();
    expectKeyHeldOut();
  }
}

TEST_F(LabDialogues, TheSecondConversationEndsInTheWaitAndTheObservation) {
  for (bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "played");
    resume(plus(afterTheKey(), {"win_radioactivitydatingmachine"}));
    EXPECT_TRUE(isDone("opn_arthurslabdlg"));
    EXPECT_EQ(played("aud_talk_1_mus"), 0);
    EXPECT_TRUE(shownText("dlg_darinaandarthur2_phrase_1"));
    EXPECT_EQ(played("aud_4lvl_arthur_3_voc"), 1);
    if (skipped) {
      click(kSkip);
    } else {
      click(kContinue);
      EXPECT_TRUE(shownText("dlg_darinaandarthur2_phrase_2"));
      EXPECT_EQ(played("aud_4lvl_darina_2_voc"), 1);
      click(kContinue);
    }
    EXPECT_GT(opacity(kDialog2), 0) << "fading out over 0.6 s";
    tick(0.6);
    EXPECT_EQ(played("aud_zediza_anim_car_outside"), 1);
    EXPECT_EQ(played("aud_vid_waiting_voc"), 1);
    EXPECT_EQ(onScreen(), "rm_arthurslab");
    idle();
    EXPECT_EQ(onScreen(), "ho_observation");
    EXPECT_EQ(currentDialog(), "");
    EXPECT_FALSE(h->locked());
  }
}

}  // namespace
}  // namespace qv::test
