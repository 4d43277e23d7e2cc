// The chapter 2 subway from each saved state: the first start with the starting items and the
// sand man, the entries that lead back into the helping game, Rick and Zediza's conversation
// after the win (continued, waited out, skipped), the poster's two clicks and a reload between
// them, the video into the getting-ready scene, and the lamp's one cycle.
#include <algorithm>

#include "levels/level2/mg_helping/mg_helping.h"
#include "levels/level2/rm_subway2/rm_subway2.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "subway2_fixture.h"

namespace qv::test {
namespace {

using level2::subway2::kDialog;
using level2::subway2::kNote;
using level2::subway2::kPoster;

constexpr const char* kClip1 = "vid_subway2_dialog_zediza4_lipsync1";
constexpr const char* kClip2 = "vid_subway2_dialog_zediza4_lipsync2";
constexpr const char* kHead = "anm_subway2_dialog_zediza4_head";
constexpr const char* kHeadGroup = "obj_subway2_dialog_zediza4_head";
constexpr const char* kBody = "anm_subway2_dialog_zediza4_body";
constexpr const char* kBody2 = "anm_subway2_dialog_zediza4_body_2";
constexpr const char* kLamp = "anm_subway2_lamp";
constexpr const char* kLampTimer = "tmr_subway2_timer_lamps";

int count(const Strings& list, const std::string& s) {
  return static_cast<int>(std::count(list.begin(), list.end(), s));
}

TEST_F(Subway2Test, AFirstStartGivesTheItemsOncePlaysTheSandManAndOpensTheGame) {
  start({});
  // The level load has opened the room: the items are in before it fades in.
  const Strings items = {"inv_lvl2historytextbook", "inv_deactivatedglobe",
                         "inv_lvl2mysteriousmirror"};
  EXPECT_EQ(bar(), items);
  h->tick(3);
  EXPECT_TRUE(isDone("beg_level2"));
  EXPECT_EQ(onScreen(), "mg_helping");
  EXPECT_TRUE(shownText("subway2_open"));
  EXPECT_EQ(bar(), items);  // the second run only raised the counts
  auto game = h->rt.global("game");
  EXPECT_EQ(rt::getPath(game, {"map_rooms", "rm_subway2", 1}).num(0), 1);
  EXPECT_EQ(h->pf.profiles.record()->get("global_task_first").num(0), 11);
}

TEST_F(Subway2Test, BeforeTheWinEveryEntryLeadsStraightBackIntoTheGame) {
  start(kGameWaits);
  // The saved room is the subway, which the level load opens.
  h->tick(3);
  EXPECT_EQ(onScreen(), "mg_helping");
  EXPECT_TRUE(shownText("subway2_open"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(count(h->soundsPlayed(), "assets/levels/level2/audio/sfx/aud_rm_subway2_anim_sand"), 0);
  // The game's way out leads back here, and so back in.
  h->run("cmn.GotoRoom('rm_subway2')");
  h->tick(3);
  EXPECT_EQ(onScreen(), "mg_helping");
}

struct Zediza4 : Subway2Test {
  void toThePhrase() {
    start(kGameWon);
    h->run("cmn.GotoRoom('rm_subway2')");
    h->tick(0.1);
    // Rick's pose, the lock held through his sequence and the group's fade.
    EXPECT_EQ(h->props("anm_subway2_rick").sequence, "func_get_paper");
    EXPECT_TRUE(locked());
    untilLine("dlg_zediza4_phrase_1");
    EXPECT_FALSE(locked());
    EXPECT_FALSE(interfaceInput());
    EXPECT_EQ(currentDialog(), kDialog);
    EXPECT_EQ(h->hp.scene().handler("spr_character_dialog_skip", pf::PointerEvent::Down).toString(),
              "rm_subway2.skip_dlg_zediza4()");
  }
  // The end state of the conversation, after its last continue or a skip alike.
  void expectEnd() {
    idle();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(interfaceInput());
    EXPECT_TRUE(shownText("subway2_after_dialog"));
    EXPECT_FALSE(exists(kBody));
    EXPECT_FALSE(exists(kClip1));
    EXPECT_EQ(opacity(kBody2), 1);
    EXPECT_EQ(h->props(kBody2).frame, 0);
    EXPECT_EQ(h->hp.scene().parent(kHead), "obj_subway2_dialog_zediza4_head_2");
    EXPECT_TRUE(takesInput(kPoster));
    EXPECT_EQ(opacity(kPoster), 1);
    EXPECT_EQ(currentDialog(), kDialog);
    EXPECT_TRUE(isDone("opn_subway2aftermg"));
  }
};

TEST_F(Zediza4, ContinuedBeforeThePhraseTimers) {
  toThePhrase();
  EXPECT_TRUE(h->pf.video.playing(kClip1));
  h->run("rm_subway2.dlg_zediza4_continue(1)");
  EXPECT_FALSE(exists(kClip1));
  EXPECT_EQ(h->hp.scene().parent(kClip2), kHeadGroup);
  EXPECT_EQ(opacity(kHead), 0);
  // A second press of the same continue does nothing.
  h->run("rm_subway2.dlg_zediza4_continue(1)");
  EXPECT_TRUE(shownText("dlg_zediza4_phrase_2"));
  h->run("rm_subway2.dlg_zediza4_continue(2)");
  EXPECT_FALSE(exists(kClip2));
  expectEnd();
}

TEST_F(Zediza4, ContinuedAfterThePhraseTimers) {
  toThePhrase();
  h->tick(11);
  EXPECT_FALSE(exists(kClip1));
  EXPECT_EQ(opacity(kHead), 1);
  h->run("rm_subway2.dlg_zediza4_continue(1)");
  EXPECT_EQ(opacity(kHead), 0);
  h->tick(8.5);
  EXPECT_FALSE(exists(kClip2));
  EXPECT_EQ(opacity(kHead), 1);
  h->run("rm_subway2.dlg_zediza4_continue(2)");
  expectEnd();
}

TEST_F(Zediza4, ASkipInEitherPhraseReachesTheSameEnd) {
  for (int phrase : {1, 2}) {
    SCOPED_TRACE(phrase);
    toThePhrase();
    if (phrase == 2) h->run("rm_subway2.dlg_zediza4_continue(1)");
    h->run("rm_subway2.skip_dlg_zediza4()");
    EXPECT_TRUE(locked());
    EXPECT_EQ(opacity(kHead), 1);
    expectEnd();
    EXPECT_EQ(shownText("dlg_zediza4_phrase_2"), phrase == 2);
  }
}

TEST_F(Zediza4, DropsAreRefusedFromTheWinUntilThePostersVideo) {
  toThePhrase();
  h->run("rm_subway2.skip_dlg_zediza4()");
  idle();
  EXPECT_FALSE(h->rt.call("cmn", "ApplyObj", {"inv_deactivatedglobe", kPoster}).truthy());
  reload();
  enter();
  EXPECT_EQ(currentDialog(), kDialog);
}

TEST_F(Subway2Test, ThePosterOpensTheNoteAgainAfterAReloadAndTheNoteLeadsIntoTheScene) {
  start(kPosterWaits);
  enter();
  EXPECT_TRUE(takesInput(kPoster));
  EXPECT_FALSE(exists(kClip1));
  h->hp.pointer().click(kPoster);
  idle();
  EXPECT_EQ(opacity(kNote), 1);
  EXPECT_TRUE(takesInput(kNote));
  EXPECT_FALSE(takesInput(kPoster));
  EXPECT_TRUE(shownText("subway2_note"));
  EXPECT_EQ(rt::getPath(h->rt.global("game"), {"hint", "clk_readposter", "use_place"}).toString(),
            kNote);
  EXPECT_FALSE(isDone("clk_readposter"));

  reload();
  enter();
  EXPECT_TRUE(takesInput(kPoster));
  EXPECT_EQ(rt::getPath(h->rt.global("game"), {"hint", "clk_readposter", "use_place"}).toString(),
            kPoster);
  h->hp.pointer().click(kPoster);
  idle();
  EXPECT_TRUE(takesInput(kNote));
  // The poster's area takes no second click; the note, over the room's gates, does.
  h->hp.pointer().click(kPoster);
  EXPECT_FALSE(isDone("clk_readposter"));
  h->hp.pointer().click(kNote);
  EXPECT_TRUE(isDone("clk_readposter"));
  h->tick(0.5);
  EXPECT_EQ(currentDialog(), kDialog);  // until the video has ended
  EXPECT_EQ(count(h->soundsPlayed(), "assets/levels/level2/audio/mus/aud_vid_tozediza_mus"), 1);
  idle();
  EXPECT_EQ(onScreen(), "ho_gettingready");
  EXPECT_EQ(currentDialog(), "");
  EXPECT_FALSE(exists(kDialog));
  EXPECT_EQ(h->props("rm_subway2").tint, (pf::Color{0, 0, 0}));
}

// A press where the helping game's gate stood, once the game is won and Zediza has spoken,
// leaves the player in the subway with the input free: the won game entered again held its
// win's lock for good.
TEST_F(Subway2Test, TheWonGamesGateIsGoneOnceZedizaHasSpoken) {
  start(kPosterWaits);
  enter();
  idle();
  EXPECT_FALSE(exists(level2::helping::kEntryGate));
  h->hp.pointer().press(520, 330);
  h->hp.pointer().release();
  idle();
  EXPECT_EQ(onScreen(), "rm_subway2");
  EXPECT_FALSE(locked());
}

// The scene is entered by the poster's video: a press where its gate stands, during Zediza's
// talk or after it with the poster unread, leaves the player in the subway with the poster
// still to read.
TEST_F(Zediza4, TheScenesGateTakesNoPressBeforeThePostersVideo) {
  constexpr pf::Vec2 kSceneGate{300, 420};
  toThePhrase();
  for (bool talkOver : {false, true}) {
    SCOPED_TRACE(talkOver ? "after the talk" : "during the talk");
    if (talkOver) {
      h->run("rm_subway2.skip_dlg_zediza4()");
      idle();
    }
    h->hp.pointer().press(kSceneGate.x, kSceneGate.y);
    h->hp.pointer().release();
    h->tick(3);
    EXPECT_EQ(onScreen(), "rm_subway2");
    EXPECT_FALSE(isDone("opn_gettingready"));
    EXPECT_FALSE(isDone("clk_readposter"));
  }
  EXPECT_TRUE(takesInput(kPoster));
}

TEST_F(Subway2Test, WithThePosterReadAnEntryReplaysTheVideoIntoTheScene) {
  start(kPosterRead);
  // The level load resumes in the subway.
  idle();
  EXPECT_EQ(onScreen(), "ho_gettingready");
  EXPECT_FALSE(locked());
  EXPECT_EQ(count(h->soundsPlayed(), "assets/levels/level2/audio/mus/aud_vid_tozediza_mus"), 1);
}

// Each entry restarts the one cycle: the pause already armed is stopped, the lamp plays from
// its first frame, and the next pause is a whole number of seconds from 3 to 7.
TEST_F(Subway2Test, TheLampKeepsOneCycleAcrossEntries) {
  start(kPosterWaits);
  random->queueRange(9);
  enter();
  h->tick(1.1);
  ASSERT_TRUE(h->pf.timers.running(kLampTimer));
  EXPECT_NEAR(h->pf.timers.remaining(kLampTimer), 7 - 0.1, 0.05);
  enter("ho_gettingready");
  enter();
  EXPECT_FALSE(h->pf.timers.running(kLampTimer));
  EXPECT_TRUE(h->props(kLamp).playing);
  random->queueRange(3);
  h->tick(1.05);
  EXPECT_NEAR(h->pf.timers.remaining(kLampTimer), 3 - 0.05, 0.05);
}

}  // namespace
}  // namespace qv::test
