// Zediza's third conversation, back in the showroom from the won Exhibits: her one phrase, its
// continue and its skip, and a game left during it.
#include "levels/level1/rm_showroom/rm_showroom.h"
#include "platform/headless/media.h"
#include "platform/headless/video.h"
#include "platform/types.h"
#include "showroom_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kVoice = "assets/levels/level1/audio/voc/aud_1lvl_zediza_7_voc";
constexpr const char* kTalkMusic = "assets/levels/common/audio/aud_talk_1_mus";
constexpr const char* kClick = "assets/levels/common/audio/aud_menu_clk";
constexpr const char* kClip = "vid_showroom_dialog_zediza3_lipsync1";
constexpr const char* kHead = "anm_showroom_dialog_zediza3_head";

class TalkTest : public ShowroomTest {
 protected:
  // Back from the won scene: the group fades in and her phrase begins.
  void startTalk() {
    start(kSceneWon);
    h->run("cmn.GotoRoom('rm_showroom')");
    for (int i = 0; i < 50 && currentDialog() != level1::showroom::kDialog; ++i) h->tick(0.1);
    ASSERT_EQ(currentDialog(), level1::showroom::kDialog);
    ASSERT_FALSE(locked());
  }
  double voiceStopFade() {
    double fade = -1;
    for (const auto& e : h->hp.sound().history())
      if (e.op == "stop" && e.path == kVoice) fade = e.fade;
    return fade;
  }
  bool interfaceInput() { return h->props(pf::roots::kInterfaceHub).input; }
  // What both ways out leave: Zediza waiting with her head shown, the notebook's place live.
  void expectTalkOver() {
    EXPECT_FALSE(locked());
    EXPECT_FALSE(exists(kClip));
    EXPECT_DOUBLE_EQ(h->props(kHead).opacity, 1);
    EXPECT_DOUBLE_EQ(h->props(level1::showroom::kDialog).opacity, 1);
    EXPECT_TRUE(h->props(level1::showroom::kDialog).input);
    EXPECT_DOUBLE_EQ(h->props(level1::showroom::kNotebookPlace).opacity, 1);
    EXPECT_TRUE(h->props(level1::showroom::kNotebookPlace).input);
    EXPECT_EQ(h->hp.scene().parent(level1::showroom::kDialog), level1::showroom::kRoom);
    EXPECT_TRUE(shownText("showroom_after_dialog"));
    EXPECT_EQ(currentDialog(), level1::showroom::kDialog) << "she stays until her items are taken";
    EXPECT_TRUE(interfaceInput());
  }
};

TEST_F(TalkTest, BackFromTheSceneZedizaSpeaksWithTheStrip) {
  startTalk();
  EXPECT_TRUE(done("opn_showroomafterho")) << "set as the talk starts";
  EXPECT_EQ(count(h->soundsPlayed(), kTalkMusic), 1);
  EXPECT_DOUBLE_EQ(h->props(level1::showroom::kDialog).opacity, 1);
  EXPECT_TRUE(shownText("dlg_zediza3_phrase_1"));
  EXPECT_TRUE(h->hp.video().playing(kClip));
  EXPECT_EQ(currentDialog(), level1::showroom::kDialog);
  EXPECT_FALSE(interfaceInput());
  EXPECT_EQ(h->hp.scene().handler("spr_character_dialog_continue", pf::PointerEvent::Up).toString(),
            "rm_showroom.dlg_zediza3_continue(1)");
  EXPECT_EQ(h->hp.scene().handler("spr_character_dialog_skip", pf::PointerEvent::Down).toString(),
            "rm_showroom.skip_dlg_zediza3()");
  EXPECT_FALSE(h->props(level1::showroom::kNotebookPlace).input) << "not before the talk's end";
}

TEST_F(TalkTest, TheContinueClosesTheTalkAndLeavesZedizaWaiting) {
  startTalk();
  h->run("rm_showroom.dlg_zediza3_continue(1)");
  EXPECT_FALSE(exists(kClip));
  EXPECT_EQ(voiceStopFade(), 0.5);
  idle();
  expectTalkOver();
}

// A skip while her mouth still moves takes the clip away at once; once the phrase timer has
// ended it, there is no clip left to take.
TEST_F(TalkTest, ASkipDuringOrAfterTheClipEndsLikeTheContinue) {
  for (double at : {1.0, 9.5}) {
    SCOPED_TRACE(at);
    startTalk();
    h->tick(at);
    EXPECT_EQ(exists(kClip), at < 9);
    newSounds();
    h->run("rm_showroom.skip_dlg_zediza3()");
    EXPECT_EQ(count(newSounds(), kClick), 1);
    EXPECT_EQ(voiceStopFade(), 1);
    EXPECT_FALSE(exists(kClip));
    EXPECT_DOUBLE_EQ(h->props(kHead).opacity, 1);
    // Input stays locked until the notebook's place has faded in.
    h->tick(0.25);
    EXPECT_TRUE(locked());
    idle();
    expectTalkOver();
    // A second skip or a late continue finds nothing to end.
    newSounds();
    h->run("rm_showroom.skip_dlg_zediza3()");
    h->run("rm_showroom.dlg_zediza3_continue(1)");
    EXPECT_EQ(count(newSounds(), kClick), 0);
  }
}

TEST_F(TalkTest, AGameLeftDuringTheTalkResumesInItsEnd) {
  startTalk();
  reload();
  enter();
  EXPECT_EQ(count(h->soundsPlayed(), kTalkMusic), 0) << "the talk is not played again";
  EXPECT_FALSE(exists(kClip));
  EXPECT_DOUBLE_EQ(h->props(kHead).opacity, 1);
  EXPECT_TRUE(h->props(level1::showroom::kDialog).input);
  EXPECT_TRUE(h->props(level1::showroom::kNotebookPlace).input);
  EXPECT_EQ(currentDialog(), level1::showroom::kDialog);
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace qv::test
