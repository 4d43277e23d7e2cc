// The fire circle from prepared profiles: each phase of the finale at the entry, the guardian's
// click into the card game and back, each dialogue continued and skipped, Zediza's lip-sync, the
// end of the story into the credits and the menu, and a game resumed after the crossing began,
// which ends the story again.
#include <gtest/gtest.h>

#include <string>

#include "firecircle_fixture.h"
#include "levels/level3/rm_firecircle/rm_firecircle.h"
#include "platform/headless/pointer.h"
#include "runtime/json.h"
#include "shared/calls/room.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

using namespace level3::firecircle;

constexpr const char* kTension = "aud_tension_vox_loop_mus";
constexpr const char* kFireEnv = "aud_rm_firecircle_fire_env";
constexpr const char* kCrossingMusic = "aud_vid_throughfire_mus";
constexpr const char* kOutroMusic = "aud_vid_lvl3outro_mus";

// ---- the phases ----

struct PhaseCase {
  const char* name;
  int phase;
  const char* screen;  // where the entry leaves the player
  const char* voice;   // the guardian's line the entry starts, "" none
};

class FirecirclePhases : public FirecircleTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(FirecirclePhases, EachEntryPlaysItsPhaseFromTheSavedEvents) {
  const auto& c = GetParam();
  resume(firecirclePhase(c.phase));
  EXPECT_EQ(onScreen(), c.screen);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(played("aud_rm_firecircle_fire_appears"), c.phase == 1 ? 1 : 0);
  for (const char* voice : {"aud_3lvl_guardian_4_voc", "aud_3lvl_guardian_5_voc"})
    EXPECT_EQ(played(voice), std::string(c.voice) == voice ? 1 : 0) << voice;
  EXPECT_EQ(played("aud_rm_firecircle_table_diss"), c.phase == 4 ? 1 : 0);
  EXPECT_EQ(played(kOutroMusic), c.phase == 5 ? 1 : 0);
  // The tension loop plays from the first entry until the crossing, once.
  EXPECT_EQ(played(kTension), c.phase == 5 ? 0 : 1);
  if (c.phase < 5) {
    EXPECT_TRUE(isDone("opn_firecircle"));
  } else {
    // Resumed after the crossing began: the room black, the outro, the story ended again.
    EXPECT_TRUE(storyWon());
    EXPECT_TRUE(h->pf.profiles.record()->get("global_gamewin").truthy());
    EXPECT_FALSE(inProgress());
    EXPECT_EQ(resumeRoom(), "rm_firecircle");
  }
}

INSTANTIATE_TEST_SUITE_P(Finale, FirecirclePhases,
                         ::testing::Values(PhaseCase{"TheFireFlaresUp", 1, "rm_firecircle", ""},
                                           PhaseCase{"TheGuardianWaits", 2, "rm_firecircle", ""},
                                           PhaseCase{"OnIntoTheCardGame", 3, "mg_cardgame", ""},
                                           PhaseCase{"TheTableDissolves", 4, "rm_firecircle",
                                                     "aud_3lvl_guardian_5_voc"},
                                           PhaseCase{"TheOutroAgain", 5, "rm_menu", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first entry's parts: the guardian in the fire with the sand at his feet, the map and the
// miniatures, and the ruins and the sanctuary emptied once they are next entered.
TEST_F(FirecircleTest, TheFlareLeavesTheGuardianInTheFireAndEmptiesTheRuinsAndTheSanctuary) {
  resume(firecirclePhase(1));
  EXPECT_FALSE(exists("anm_firecircle_fire_first"));
  EXPECT_EQ(opacity("anm_firecircle_fire"), 1);
  EXPECT_EQ(opacity("anm_firecircle_guardian"), 1);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(parent("obj_firecircle_guardian_sand_" + std::to_string(n)),
              "anm_firecircle_guardian");
  EXPECT_TRUE(shownText("bbt_firecircle_open"));
  EXPECT_TRUE(tracked(kFireEnv));
  EXPECT_TRUE(tracked(kTension));
  auto record = h->pf.profiles.record();
  for (const char* room : {"rm_lvl3ruins", "rm_sanctuary"})
    EXPECT_EQ(minibackVariant(record, room).num(0), 2) << room;
  EXPECT_EQ(rt::dumpJson(rt::getPath(h->rt.global("game"), {"map_rooms", kRoom})).substr(0, 2),
            "[1");
  expectReplaySame();
  EXPECT_TRUE(exists("obj_lvl3ruins_guardian"));
  enterRoom("rm_lvl3ruins");
  EXPECT_FALSE(exists("obj_lvl3ruins_guardian"));
  EXPECT_FALSE(exists("obj_lvl3ruins_zediza"));
  enterRoom("rm_sanctuary");
  EXPECT_FALSE(exists("obj_sanctuary_rick"));
  // Back in the fire circle the loop goes on: it is not started again.
  enterRoom(kRoom);
  EXPECT_EQ(played(kTension), 1);
}

// ---- the guardian and the card game ----

TEST_F(FirecircleTest, TheClickOpensTheTableIntoTheCardGameAndLeavingItUnsolvedComesBack) {
  resume(firecirclePhase(2));
  press(kClickArea);
  EXPECT_TRUE(isDone("clk_onguardian"));
  EXPECT_FALSE(exists(kClickArea));
  EXPECT_EQ(played("aud_clk_onguardian"), 1);
  EXPECT_EQ(played("aud_3lvl_guardian_4_voc"), 1);
  EXPECT_EQ(currentDialog(), kGuardianDialog);
  EXPECT_EQ(opacity(kGuardianDialog), 1);
  EXPECT_EQ(onScreen(), kRoom);
  continueDialogue();
  EXPECT_EQ(played("aud_rm_firecircle_guard_desk"), 1);
  EXPECT_EQ(onScreen(), kGame);
  EXPECT_EQ(currentDialog(), "");
  EXPECT_EQ(opacity(kBodyWithTable), 1);
  EXPECT_EQ(opacity(kBody), 0);
  // Left unsolved, the game is entered again a moment after the fire circle's entry, the
  // dialogue not repeated.
  press("grm_cardgame_firecircle");
  EXPECT_EQ(onScreen(), kGame);
  EXPECT_EQ(played("aud_3lvl_guardian_4_voc"), 1);
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(isDone("win_cardgame"));
}

TEST_F(FirecircleTest, TheCardGameLeftReturnsToTheGameAfterAFifthOfASecond) {
  resume(firecirclePhase(3));
  ASSERT_EQ(onScreen(), kGame);
  run("cmn.GotoRoom('rm_firecircle')");
  // The switch's black, then the room's wait behind the lock, then the way on.
  auto& ctx = h->game.ctx();
  for (int i = 0; i < 300 && (onScreen() != kRoom || calls::room::isSwitching(ctx)); ++i)
    tick(0.01);
  ASSERT_EQ(onScreen(), kRoom);
  EXPECT_TRUE(h->locked());
  tick(0.15);
  EXPECT_EQ(onScreen(), kRoom);
  EXPECT_FALSE(calls::room::isSwitching(ctx));
  tick(0.1);
  EXPECT_TRUE(calls::room::isSwitching(ctx));
  idle();
  EXPECT_EQ(onScreen(), kGame);
  EXPECT_FALSE(h->locked());
}

// ---- the dialogues skipped ----

struct SkipCase {
  const char* name;
  int phase;
  bool click;             // the guardian clicked first
  int continues;          // lines continued before the skip
  const char* screen;     // where the skip leads
  const char* dialog;     // the current dialogue then
  const char* nextVoice;  // a voice the skip's way on plays, "" none
};

class FirecircleSkips : public FirecircleTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(FirecircleSkips, ASkipEndsTheDialogueAsItsLastContinueWould) {
  const auto& c = GetParam();
  resume(firecirclePhase(c.phase));
  if (c.click) press(kClickArea);
  for (int n = 0; n < c.continues; ++n) continueDialogue();
  skipDialogue();
  EXPECT_EQ(onScreen(), c.screen);
  EXPECT_EQ(currentDialog(), c.dialog);
  EXPECT_FALSE(h->locked());
  if (*c.nextVoice) {
    EXPECT_EQ(played(c.nextVoice), 1);
  }
  EXPECT_EQ(played("aud_menu_clk"), 1);
}

INSTANTIATE_TEST_SUITE_P(Dialogues, FirecircleSkips,
                         ::testing::Values(
                             // Into the game with the table open.
                             SkipCase{"TheFirstGuardianLine", 2, true, 0, "mg_cardgame", "", ""},
                             // Into the crossing and on to the guardian and Zediza.
                             SkipCase{"TheSecondGuardianLine", 4, false, 0, "rm_firecircle",
                                      kLastDialog, "aud_3lvl_guardian_6_voc"},
                             // Each line of the last dialogue into the outro and the end.
                             SkipCase{"TheLastDialoguesFirstLine", 4, false, 1, "rm_menu", "", ""},
                             SkipCase{"TheLastDialoguesSecondLine", 4, false, 2, "rm_menu", "", ""},
                             SkipCase{"TheLastDialoguesThirdLine", 4, false, 3, "rm_menu", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Zediza's clip goes when its timer ends and again at the third line, where there is nothing
// left to delete; continued early, the third line takes it.
TEST_F(FirecircleTest, ZedizasClipGoesWithItsTimerOrAtTheThirdLine) {
  for (bool early : {false, true}) {
    SCOPED_TRACE(early ? "continued before the timer" : "after the timer");
    resume(firecirclePhase(4));
    continueDialogue();  // the guardian's second line: the crossing and the last dialogue
    ASSERT_EQ(played(kCrossingMusic), 1);
    ASSERT_EQ(currentDialog(), kLastDialog);
    ASSERT_TRUE(h->hp.pointer().click("spr_character_dialog_continue"));
    tick(0.1);
    EXPECT_EQ(parent(kLipsync), "obj_firecircle_dialog_guardianandzediza_zediza_head");
    EXPECT_EQ(opacity(kZedizaHead), 0);
    if (!early) {
      tick(kLipsyncTime);
      EXPECT_FALSE(exists(kLipsync));
      EXPECT_EQ(opacity(kZedizaHead), 1);
    }
    ASSERT_TRUE(h->hp.pointer().click("spr_character_dialog_continue"));
    tick(0.1);
    EXPECT_FALSE(exists(kLipsync));
    EXPECT_EQ(opacity(kZedizaHead), 1);
    EXPECT_EQ(played("aud_3lvl_guardian_7_voc"), 1);
    tick(kLipsyncTime);
    EXPECT_EQ(opacity(kZedizaHead), 1);
    EXPECT_EQ(h->countLogged("script error"), 0u);
  }
}

// ---- the end of the story ----

// The whole finale from the click, the game won, each line continued, to the menu; a game
// resumed then plays the outro and ends the story again with the same saved progress.
TEST_F(FirecircleTest, TheFinaleEndsInTheMenuAndAResumedGameEndsItAgainTheSameWay) {
  resume(firecirclePhase(2));
  press(kClickArea);
  continueDialogue();
  ASSERT_EQ(onScreen(), kGame);
  run("mg_cardgame.Skip()");
  settle();
  ASSERT_TRUE(isDone("win_cardgame"));
  EXPECT_EQ(onScreen(), kRoom);
  EXPECT_EQ(played("aud_rm_firecircle_table_diss"), 1);
  expectReplaySame();
  continueDialogue();
  EXPECT_TRUE(isDone("opn_firecircleaftermg"));
  EXPECT_FALSE(inProgress());
  EXPECT_FALSE(exists("anm_firecircle_rick"));
  EXPECT_EQ(opacity("anm_firecircle_zediza"), 1);
  EXPECT_EQ(parent(kGuardianDialog), "");
  EXPECT_EQ(opacity(kLastDialog), 1);
  for (int line = 1; line <= 3; ++line) continueDialogue();
  EXPECT_EQ(played(kOutroMusic), 1);
  EXPECT_EQ(onScreen(), "rm_menu");
  EXPECT_TRUE(storyWon());
  EXPECT_TRUE(h->pf.profiles.record()->get("global_gamewin").truthy());
  EXPECT_EQ(resumeRoom(), kRoom);
  const std::string saved = rt::dumpJson(progressTrack(h->pf.profiles.record(), "std"));
  replay();
  EXPECT_EQ(played(kOutroMusic), 1);
  EXPECT_EQ(played(kCrossingMusic), 0);
  EXPECT_EQ(onScreen(), "rm_menu");
  EXPECT_EQ(rt::dumpJson(progressTrack(h->pf.profiles.record(), "std")), saved);
}

// The story's track is won whichever track the end runs under, the HUD goes at once, and the
// credits' switch leaves the resume room where it was.
TEST_F(FirecircleTest, TheEndWinsTheStoryTrackUnderAnotherCurrentTrack) {
  resume(firecirclePhase(2));
  auto record = h->pf.profiles.record();
  setCurrentProgress(record, "ext");
  const char* const hud[] = {"int_inventory", "int_button_hint", "int_button_guide",
                             "int_button_map", "int_button_menu"};
  // The strategy guide's button is the collector's edition's.
  for (const char* widget : hud) {
    if (std::string(widget) != "int_button_guide") {
      ASSERT_TRUE(h->props(widget).input) << widget;
    }
  }
  run("rm_firecircle.end_level()");
  // The HUD is off and gone at once, before the switch.
  for (const char* widget : hud) {
    EXPECT_FALSE(h->props(widget).visible && h->props(widget).opacity > 0) << widget;
    EXPECT_FALSE(h->props(widget).input) << widget;
  }
  for (int i = 0; i < 300 && onScreen() != "rm_credits"; ++i) tick(0.01);
  EXPECT_EQ(onScreen(), "rm_credits");
  EXPECT_TRUE(storyWon());
  auto ext = trackCommon(progressTrack(record, "ext"));
  EXPECT_FALSE(ext && ext->get("gamewin").truthy());
  EXPECT_TRUE(record->get("global_gamewin").truthy());
  EXPECT_EQ(resumeRoom(), kRoom);
}

}  // namespace
}  // namespace qv::test
