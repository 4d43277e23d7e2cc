// The on-the-map scene in the story and in the extras room's replays: only the current phrase's
// words taking clicks, a phrase completed in either order with the car's leg before the next
// phrase, a re-entry mid-phrase, the last leg into Isaac's room, a scene entered won or past its
// last phrase, and a replay from the first phrase to the result window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level2/ho_lvl2onmap/ho_lvl2onmap.h"
#include "lvl2onmap_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/scene_standin.h"

namespace qv::test {
namespace {

// The two sounds tell an ordinary leg from the last one. The tests count how often each was
// played, and poll the second to stop the clock as soon as the last leg has begun.
constexpr const char* kMove = "aud_ho_lvl2onmap_car_move";
constexpr const char* kWin = "aud_ho_lvl2onmap_car_win";

// The fallback of -1 is no count the tests expect, so a missing value cannot pass for one or two
// words left.
double countdown(Harness& h) {
  return h.rt.global("interface_impl").get("taskpanel_countdown").num(-1);
}

TEST_F(Lvl2onmapTest, OnlyTheCurrentPhrasesWordsStillToFindAreFound) {
  enter();
  find("trail");
  // With "trail" found this reads [[1,0],[0,0],…]. Each ignored click or call below must leave the
  // saved flags exactly so.
  const std::string before = flags();
  struct Case {
    const char* what;
    const char* word;
  };
  for (const Case& c : {Case{"a word of a later phrase", "tree"},
                        Case{"a word of the last phrase", "eye"}, Case{"a word found", "trail"}}) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(props(picture(c.word)).input);
    // The click's result is not asserted, as the picture takes no input; what counts is that
    // flags, countdown and stage stay as they were.
    h->hp.pointer().click(picture(c.word));
    idle();
    // Called by name past the layout's input, it is ignored as well.
    h->run(std::string("ho_lvl2onmap.ItemFound('") + c.word + "')");
    idle();
    EXPECT_EQ(flags(), before);
    EXPECT_EQ(countdown(*h), 1);
    EXPECT_EQ(stage(), 1);
  }
  // The six phrases of two are filled by the twelve words used in these tests, so "compass"
  // belongs to none. An unknown word must change nothing, and "dead" must still take its click
  // afterwards.
  h->run("ho_lvl2onmap.ItemFound('compass')");
  idle();
  EXPECT_EQ(flags(), before);
  EXPECT_TRUE(props(picture("dead")).input);
}

TEST_F(Lvl2onmapTest, APhraseIsCompletedInEitherOrderAndTheCarDrivesItsLegBeforeTheNextPhrase) {
  for (bool deadFirst : {true, false}) {
    SCOPED_TRACE(deadFirst ? "dead, then trail" : "trail, then dead");
    // Each order needs a fresh profile, or the second round would find the first phrase already
    // completed.
    start();
    enter();
    EXPECT_EQ(parent(kCar), leg(1));
    const char* first = deadFirst ? "dead" : "trail";
    const char* second = deadFirst ? "trail" : "dead";
    ASSERT_TRUE(h->hp.pointer().click(picture(first)));
    // The flag is set at the find itself; the picture greys over 0.2 s.
    EXPECT_EQ(flags(), deadFirst ? "[[0,1],[0,0],[0,0],[0,0],[0,0],[0,0]]"
                                 : "[[1,0],[0,0],[0,0],[0,0],[0,0],[0,0]]");
    EXPECT_FALSE(props(picture(first)).input);
    // Halfway through the greying the tint must still be above its end value of 0.4, so a picture
    // that turned grey in one jump would fail here.
    h->tick(0.1);
    EXPECT_GT(props(picture(first)).tint.r, 0.4);
    idle();
    EXPECT_NEAR(props(picture(first)).tint.r, 0.4, 1e-9);
    EXPECT_EQ(countdown(*h), 1);
    EXPECT_EQ(stage(), 1);
    // The pointer is used directly because find() also runs the clock until all is still. The leg
    // would then be over, and the moment when the stage is already 2 but "tree" takes no click
    // could not be seen.
    ASSERT_TRUE(h->hp.pointer().click(picture(second)));
    // The second find raises the stage at once; the next phrase waits for the leg.
    EXPECT_EQ(stage(), 2);
    EXPECT_FALSE(props("spr_lvl2onmap_tree").input);
    idle();
    EXPECT_EQ(played(kMove), 1u);
    EXPECT_EQ(flags(), "[[1,1],[0,0],[0,0],[0,0],[0,0],[0,0]]");
    EXPECT_EQ(parent(kCar), leg(2));
    EXPECT_TRUE(props("spr_lvl2onmap_tree").input);
    EXPECT_TRUE(props("spr_lvl2onmap_burnt").input);
    EXPECT_EQ(countdown(*h), 2);
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(Lvl2onmapTest, ReEnteredAfterTreeThePhraseCountsOneWithTreeGreyAndBurntClickable) {
  for (bool reloaded : {false, true}) {
    SCOPED_TRACE(reloaded ? "after a level load" : "in the same game");
    start();
    if (reloaded) {
      saveAt(2, {"trail", "dead", "tree"});
    } else {
      enter();
      for (const char* w : {"trail", "dead", "tree"}) find(w);
      click(kExitGate);
      ASSERT_EQ(onScreen(), "rm_isaacsroom");
    }
    enter();
    // Two words less the one found: the count must come back from the saved progress and not start
    // again at 2.
    EXPECT_EQ(countdown(*h), 1);
    EXPECT_FALSE(props(picture("tree")).input);
    EXPECT_NEAR(props(picture("tree")).tint.g, 0.4, 1e-9);
    EXPECT_TRUE(props(picture("burnt")).input);
    EXPECT_NEAR(props(picture("burnt")).tint.g, 1, 1e-9);
    EXPECT_EQ(parent(kCar), leg(2));
    // The found words' flights are over, or the start part has taken them away.
    EXPECT_FALSE(exists("obj_lvl2onmap_tree"));
    EXPECT_TRUE(exists("obj_lvl2onmap_burnt"));
    find("burnt");
    EXPECT_EQ(stage(), 3);
    EXPECT_TRUE(props(picture("wind")).input);
  }
}

TEST_F(Lvl2onmapTest, TheLastPhraseDrivesTheLastLegWithItsOwnSoundBackToIsaacsRoom) {
  // Eleven of the twelve words are saved as found, so the single click on "eye" completes the last
  // phrase.
  saveAt(6, {"trail", "dead", "tree", "burnt", "wind", "words", "waters", "sunset", "caution",
             "bravest", "giants"});
  enter();
  ASSERT_TRUE(h->hp.pointer().click(picture("eye")));
  // The clock moves in steps of 0.05 s, for 5 s at most, and stops once the win sound is played.
  // Settling here would run on into Isaac's room, and the lock and the car on leg six could no
  // longer be checked.
  for (int i = 0; i < 100 && played(kWin) == 0; ++i) h->tick(0.05);
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_EQ(parent(kCar), leg(6));
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_EQ(played(kWin), 1u);
  EXPECT_EQ(played(kMove), 0u);
  EXPECT_FALSE(props("int_dialog_ho").visible);
  EXPECT_EQ(onScreen(), "rm_isaacsroom");
  EXPECT_FALSE(exists(kEntryGate));
  // The return must also reach the profile, since the room saved here is the one a later level
  // load resumes in.
  EXPECT_EQ(
      rt::getPath(rt::Value(trackCommon(currentTrack(h->pf.profiles.record()))), {"currentroom"}),
      rt::Value("rm_isaacsroom"));
}

TEST_F(Lvl2onmapTest, EnteredWonOrPastItsLastPhraseItPlaysTheLastLegAMomentLater) {
  for (bool wonAlready : {true, false}) {
    SCOPED_TRACE(wonAlready ? "won" : "past its last phrase, not yet won");
    start();
    // Stage 7 is one past the six phrases in both rounds, and only the done mark differs. No word
    // is flagged, so the last leg cannot depend on the flags.
    saveAt(7, {}, wonAlready);
    // The room change is called by name because enter() settles the clock after its click, which
    // would run past the short wait measured below.
    h->run("cmn.GotoRoom('ho_lvl2onmap')");
    for (int i = 0; i < 40 && onScreen() != kScene; ++i) h->tick(0.05);
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(parent(kCar), leg(6));
    EXPECT_EQ(played(kWin), 0u);
    // The sum grows by 0.05 after each tick. A sound on the first tick gives 0.05 and fails the
    // lower bound, one on the second gives 0.1 and passes. If none comes, the loop ends at about 1
    // and fails the upper bound.
    double after = 0;
    for (; after < 1 && played(kWin) == 0; after += 0.05) h->tick(0.05);
    EXPECT_GE(after, 0.1);
    EXPECT_LT(after, 1);
    EXPECT_TRUE(isDone(kEvent));
    idle();
    EXPECT_EQ(onScreen(), "rm_isaacsroom");
  }
}

TEST_F(Lvl2onmapTest, AReplayStartsAtPhraseOneWithTheCarOnLegOneAndEndsInTheResultWindow) {
  startInExtras(h, *dir);
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
  std::vector<std::string> raised;
  auto cmn = h->rt.module("cmn");
  const rt::Value original = cmn->get("CallEventHandler");
  // Each event name is noted and the call passed on to the original with its result, so the game
  // runs as before. The list must still be empty at the end: a replay raises no story event.
  cmn->set("CallEventHandler", rt::fn("test.CallEventHandler", [&](const rt::Args& a) {
             raised.push_back(rt::arg(a, 0).toString());
             return h->rt.callHeld(original, a);
           }));
  auto pressAt = [this](const std::string& o, double seconds) {
    ASSERT_TRUE(h->hp.pointer().click(o)) << o;
    h->tick(seconds);
  };
  pressAt("obj_extra_btn_hop", 0.5);
  // The scene is the eighth of the page.
  for (int i = 0; i < 7; ++i) pressAt("spr_extra_arr_hop_right", 0.5);
  pressAt("obj_extra_btn_play", 3);
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_EQ(parent(kCar), leg(1));
  EXPECT_EQ(props(leg(1)).frame, 0);
  for (const auto& phrase : level2::lvl2onmap::kWords)
    for (const char* w : phrase) {
      EXPECT_NEAR(props(picture(w)).tint.r, 1, 1e-9) << w;
      EXPECT_TRUE(exists(std::string("obj_lvl2onmap_") + w)) << w;
    }
  EXPECT_TRUE(props(picture("trail")).input);
  EXPECT_FALSE(props(picture("tree")).input);
  // The replay's challenge timer runs all along: the clock is moved on by hand.
  for (const auto& phrase : level2::lvl2onmap::kWords)
    for (const char* w : phrase) pressAt(picture(w), 6);
  h->tick(3);
  EXPECT_TRUE(props("int_dialog_secretroom").visible);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(raised, Strings{});
  auto story = progressTrack(h->pf.profiles.record(), "std");
  // A story track without an entry for this scene reads as 0 and passes as well; only a done mark
  // of 1 would show that the replay had touched the story.
  EXPECT_NE(rt::getPath(rt::Value(story), {kEvent, "done"}).num(0), 1);
  pressAt("obj_int_dialog_secretroom_button", 3);
  EXPECT_EQ(onScreen(), "rm_extra");
}

TEST_F(Lvl2onmapTest, ItsStandInHoldsWhatTheSceneNames) {
  // Four fixed names, six legs and two objects for each of the twelve words make 34 names to look
  // up.
  Strings named = {kExitGate, "grm_lvl2onmap_isaacsroom_focus", "tmr_lvl2onmap_timer", kCar};
  for (int i = 1; i <= 6; ++i) named.push_back(leg(i));
  for (const auto& phrase : level2::lvl2onmap::kWords)
    for (const char* w : phrase) {
      named.push_back(picture(w));
      named.push_back(std::string("obj_lvl2onmap_") + w);
    }
  enter();
  EXPECT_EQ(sceneStandInProblems(*h, level2::lvl2onmap::config(), named), Strings{});
}

}  // namespace
}  // namespace qv::test
