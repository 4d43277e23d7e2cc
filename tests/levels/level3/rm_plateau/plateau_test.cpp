// The plateau from prepared profiles: each phase of its story at the entry, the first entry's
// parts, the debris uses in either order, the globe with the bell and with the symbol left, a
// reload during each conversation, the tremor and the eagle; the two conversations continued
// and skipped in each phrase; the bag lock's presses, its hint and its saved presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level3/rm_plateau/rm_plateau.h"
#include "plateau_fixture.h"
#include "platform/headless/pointer.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

using level3::plateau::lockButton;

constexpr const char* kStuff = "zz_zedizasstuff";
constexpr const char* kStuffGate = "gzz_plateau_zedizasstuff";
constexpr const char* kDebris = "zz_debris";
constexpr const char* kDebrisGate = "gzz_plateau_debris";
constexpr const char* kGameGate = "gmg_plateau_deactivation";
constexpr const char* kDialog1 = "obj_plateau_dialog_zedizaandridezov1";
constexpr const char* kDialog2 = "obj_plateau_dialog_zedizaandridezov2";
constexpr const char* kTake = "aud_game_take_stuff";
constexpr const char* kVideoMusic[] = {"aud_vid_zedizastrap_mus", "aud_vid_tookover_mus",
                                       "aud_vid_activation_mus", "aud_vid_transition_mus"};

// Phase 4 with the code in the bar and the lock still to press.
Strings codeTaken() {
  return plus(plateauPhase(4), {"use_ancientscroll", "get_bagcode"});
}
// Phase 4 with the plate moved: the bell and the globe lie open.
Strings plateMoved() {
  return plus(codeTaken(), {"use_bagcode", "win_zedizasstuff", "clk_moveawayplate"});
}

// ---- the phases ----

struct PhaseCase {
  const char* name;
  int phase;
  const char* music;  // the entry's video's, "" for none
  const char* screen;
};

class PlateauPhases : public PlateauTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PlateauPhases, EachEntryPlaysItsPhasesStepFromTheSavedEvents) {
  const auto& c = GetParam();
  resume(plateauPhase(c.phase));
  for (const char* music : kVideoMusic)
    EXPECT_EQ(played(music), std::string(c.music) == music ? 1 : 0) << music;
  EXPECT_EQ(onScreen(), c.screen);
  EXPECT_FALSE(h->locked());
  const bool dark = c.phase <= 2 || c.phase == 7;
  EXPECT_EQ(h->props("rm_plateau").tint, dark ? (pf::Color{0, 0, 0}) : (pf::Color{1, 1, 1}));
  EXPECT_EQ(tracked("aud_rm_plateau_fight_env"), c.phase == 3 || c.phase == 4);
  EXPECT_EQ(tracked("aud_fight_1_mus"), c.phase == 3 || c.phase == 4);
  EXPECT_EQ(h->props("anm_plateau_tremor").playing, c.phase == 6);
  EXPECT_EQ(tracked("aud_rm_plateau_quake_env"), c.phase == 5 || c.phase == 6);
  if (c.phase == 7) {
    EXPECT_TRUE(isDone("opn_plateauaftermg"));
    // Every entry from now on takes the player on again.
    enterRoom("rm_plateau");
    EXPECT_EQ(played("aud_vid_transition_mus"), 2);
    EXPECT_EQ(onScreen(), "rm_catacombs");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Story, PlateauPhases,
    ::testing::Values(
        PhaseCase{"BeforeTheTrap", 1, "aud_vid_zedizastrap_mus", "ho_intrap"},
        PhaseCase{"InTheTrapTheVideoAgain", 2, "aud_vid_zedizastrap_mus", "ho_intrap"},
        PhaseCase{"TakenOver", 3, "aud_vid_tookover_mus", "rm_plateau"},
        PhaseCase{"Searching", 4, "", "rm_plateau"},
        PhaseCase{"GlobeTaken", 5, "aud_vid_activation_mus", "rm_plateau"},
        PhaseCase{"TremblingWithoutAVideo", 6, "", "rm_plateau"},
        PhaseCase{"LeavingAtEveryEntry", 7, "aud_vid_transition_mus", "rm_catacombs"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first entry: the map swaps the desert for the plateau and Ridezov leaves the desert once
// it is next entered.
TEST_F(PlateauTest, TheFirstEntrysPartsBlockTheDesertAndTakeRidezovAwayAtTheNextDesertEntry) {
  resume(plateauPhase(1));
  EXPECT_TRUE(isDone("opn_plateau"));
  EXPECT_EQ(mapRecord("rm_plateau").substr(0, 2), "[1");
  EXPECT_EQ(mapRecord("rm_desert").substr(0, 8), "[1,0,1,1");
  EXPECT_EQ(miniature("rm_desert"), 2);
  EXPECT_TRUE(exists("obj_desert_ridezov"));
  enterRoom("rm_desert");
  EXPECT_FALSE(exists("obj_desert_ridezov"));
}

// After the take-over the room opens up, and the state the video's end leaves is the one the
// replay rebuilds.
TEST_F(PlateauTest, TheTakeOverOpensTheZonesAndTheScrollsPlaceAndSetsTheTask) {
  resume(plateauPhase(3));
  for (const char* gate : {kStuffGate, kDebrisGate}) {
    EXPECT_TRUE(input(gate)) << gate;
    EXPECT_EQ(opacity(gate), 1) << gate;
  }
  EXPECT_TRUE(input("obj_plateau_use_ancientscroll"));
  EXPECT_EQ(h->props("obj_plateau_back").y, 520);
  EXPECT_EQ(h->props("obj_plateau_back").scale_x, 1);
  EXPECT_EQ(opacity("obj_plateau_characters_1"), 1);
  EXPECT_EQ(currentTask(), 23);
  expectReplaySame();
}

// ---- the debris ----

struct DebrisCase {
  const char* name;
  const char* first;
  const char* second;
};

class PlateauDebris : public PlateauTest, public ::testing::WithParamInterface<DebrisCase> {};

TEST_P(PlateauDebris, TheSecondUseOpensTheMinigameWhicheverComesFirst) {
  const auto& c = GetParam();
  auto place = [](const std::string& item) { return "obj_debris_use_" + item.substr(4); };
  auto event = [](const std::string& item) { return "use_" + item.substr(4); };
  resume(plus(plateauPhase(6), {"get_magicpaint"}));
  drop(c.first, kDebrisGate);
  EXPECT_EQ(zone(), kDebris);
  drop(c.first, place(c.first));
  EXPECT_TRUE(isDone(event(c.first)));
  EXPECT_FALSE(inBar(c.first));
  EXPECT_EQ(zone(), kDebris);
  EXPECT_TRUE(exists(kDebrisGate));
  EXPECT_EQ(opacity(kGameGate), 0);
  expectReplaySame(kDebris);
  drop(c.second, place(c.second));
  EXPECT_TRUE(isDone(event(c.second)));
  EXPECT_EQ(onScreen(), "mg_deactivation");
  EXPECT_FALSE(exists(kDebrisGate));
  EXPECT_EQ(opacity(kGameGate), 1);
  EXPECT_TRUE(input(kGameGate));
  EXPECT_EQ(wrongUses(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Order, PlateauDebris,
    ::testing::Values(DebrisCase{"PaintFirst", "inv_magicpaint", "inv_lvl3activatedglobe"},
                      DebrisCase{"GlobeFirst", "inv_lvl3activatedglobe", "inv_magicpaint"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the globe ----

// The bell beside the globe flies with it, with one take sound; the fourth bell lights the
// staff's marker.
TEST_F(PlateauTest, TheGlobeTakenWithTheBellStillThereTakesTheBellToo) {
  resume(plus(plateMoved(), {"get_jinglebell1", "get_jinglebell3", "get_jinglebell4"}));
  openZone(kStuff);
  press("obj_zedizasstuff_lvl3deactivatedglobe");
  EXPECT_TRUE(isDone("get_jinglebell2"));
  EXPECT_TRUE(inBar("inv_jinglebell"));
  EXPECT_EQ(opacity("inv_unusualstaff_star_light"), 1);
  EXPECT_EQ(count(kTake), 1);
  EXPECT_FALSE(exists("spr_plateau_zedizasstuff_jinglebell2"));
}

// The bell taken on its own is taken once; the globe then comes alone.
TEST_F(PlateauTest, TheBellTakenFirstIsTakenOnceAndTheGlobeThenComesAlone) {
  resume(plateMoved());
  openZone(kStuff);
  press("obj_zedizasstuff_jinglebell2");
  EXPECT_TRUE(isDone("get_jinglebell2"));
  EXPECT_FALSE(input("obj_zedizasstuff_jinglebell2"));
  EXPECT_EQ(zone(), kStuff);
  press("obj_zedizasstuff_lvl3deactivatedglobe");
  EXPECT_EQ(count(kTake), 2);
  EXPECT_TRUE(inBar("inv_lvl3activatedglobe"));
  skipDialogue();
  idle();
  expectReplaySame();
}

// The waggon's case still needs the second symbol: the globe's take leaves the gate, the
// activation plays, and the symbol's take then takes the gate and closes the zone.
TEST_F(PlateauTest, TheGlobeTakenWithTheSymbolLeftKeepsTheGateUntilTheSymbolsTake) {
  resume(plateMoved());
  openZone(kStuff);
  press("obj_zedizasstuff_lvl3deactivatedglobe");
  EXPECT_EQ(zone(), "");
  for (const char* e : {"get_jinglebell2", "get_lvl3deactivatedglobe", "get_lvl3activatedglobe"})
    EXPECT_TRUE(isDone(e)) << e;
  EXPECT_EQ(played("aud_vid_activation_mus"), 1);
  EXPECT_TRUE(exists(kStuffGate));
  skipDialogue();
  idle();
  expectReplaySame();
  openZone(kStuff);
  press("obj_zedizasstuff_mayasymbol2");
  EXPECT_TRUE(inBar("inv_mayasymbol2"));
  EXPECT_FALSE(exists(kStuffGate));
  EXPECT_EQ(zone(), "");
  expectReplaySame();
}

// ---- reloads inside the sequences ----

// Left during the first conversation: the code waits in Rick's hand, and every drop is refused
// until it is taken, here and not after leaving.
TEST_F(PlateauTest, AReloadDuringTheFirstDialogueRefusesDropsUntilTheCodeIsTaken) {
  resume(plus(plateauPhase(4), {"get_magicpaint", "use_ancientscroll"}));
  EXPECT_EQ(parent("spr_plateau_bagcode"), "obj_plateau_bagcode_2");
  EXPECT_TRUE(input("spr_plateau_bagcode"));
  EXPECT_EQ(opacity("spr_plateau_bagcode"), 1);
  EXPECT_FALSE(exists("anm_plateau_dialog_zedizaandridezov1_zedizaandridezov_body"));
  EXPECT_EQ(currentDialog(), kDialog1);
  drop("inv_magicpaint", kDebrisGate);
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_EQ(zone(), "");
  press("spr_plateau_bagcode");
  EXPECT_TRUE(isDone("get_bagcode"));
  EXPECT_TRUE(inBar("inv_bagcode"));
  EXPECT_FALSE(exists(kDialog1));
  EXPECT_EQ(currentDialog(), "");
  drop("inv_magicpaint", kDebrisGate);
  EXPECT_EQ(zone(), kDebris);
  expectReplaySame();
}

// Left during the activation: the globe is active, the characters in their second pose, the
// ground cracked here and in the desert, and the entry plays nothing.
TEST_F(PlateauTest, AReloadDuringTheActivationLoadsItsEndWithoutAVideo) {
  resume(plateauPhase(6));
  EXPECT_TRUE(inBar("inv_lvl3activatedglobe"));
  EXPECT_FALSE(inBar("inv_lvl3deactivatedglobe"));
  EXPECT_FALSE(exists(kDialog2));
  EXPECT_FALSE(exists("obj_plateau_characters_1"));
  EXPECT_EQ(opacity("obj_plateau_characters_2"), 1);
  EXPECT_EQ(opacity("obj_plateau_cracks"), 1);
  EXPECT_EQ(currentTask(), 24);
  EXPECT_EQ(miniature("rm_plateau"), 3);
  enterRoom("rm_desert");
  EXPECT_EQ(opacity("obj_desert_cracks"), 1);
}

// ---- the tremor and the eagle ----

TEST_F(PlateauTest, TheTremorStartsOncePerLoadAndStandsStillFromTheEntryAfterTheWin) {
  resume(plateauPhase(6));
  ASSERT_TRUE(h->props("anm_plateau_tremor").playing);
  tick(3);
  const int frame = h->props("anm_plateau_tremor").frame;
  enterRoom("rm_desert");
  enterRoom("rm_plateau");
  EXPECT_TRUE(h->props("anm_plateau_tremor").playing);
  EXPECT_GE(h->props("anm_plateau_tremor").frame, frame);
  run("cmn.SetEventDone('win_deactivation')");
  enterRoom("rm_desert");
  enterRoom("rm_plateau");
  EXPECT_FALSE(h->props("anm_plateau_tremor").playing);
  EXPECT_EQ(h->props("anm_plateau_tremor").frame, 0);
  EXPECT_FALSE(tracked("aud_rm_plateau_quake_env"));
}

// The eagle flies after each pause drawn, whole seconds from 8 to 12: draws beyond either end
// land on it.
TEST_F(PlateauTest, TheEagleFliesAfterEachPauseDrawnFrom8To12) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : plateauPhase(4)) run("cmn.SetEventDone('" + e + "')");
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", "rm_plateau");
  reload();
  const std::string eagle = "anm_plateau_eagle";
  // The seconds until the eagle flies, or until it has flown.
  auto until = [this, &eagle](bool flying) {
    double t = 0;
    while (h->props(eagle).playing != flying && t < 20) {
      tick(0.1);
      t += 0.1;
    }
    return t;
  };
  until(true);
  for (long long draw : {0, 99}) {
    random->queueRange(draw);
    ASSERT_GT(until(false), 0);
    EXPECT_NEAR(until(true), draw == 0 ? 8 : 12, 0.15) << draw;
  }
}

// ---- the conversations ----

// Phrase 1 of dialogue n on screen: the scroll used for the first, the activation for the
// second.
void startDialogue(PlateauTest& t, int n) {
  if (n == 1) {
    t.resume(plus(plateauPhase(4), {"get_ancientscroll"}));
    t.drop("inv_ancientscroll", "obj_plateau_use_ancientscroll");
    EXPECT_TRUE(t.isDone("use_ancientscroll"));
    EXPECT_FALSE(t.exists("obj_plateau_use_ancientscroll"));
  } else {
    t.resume(plateauPhase(5));
  }
  EXPECT_TRUE(t.shownText("dlg_zedizaandridezov" + std::to_string(n) + "_phrase_1"));
  EXPECT_FALSE(t.h->locked());
}

Strings headsOf(int n) {
  if (n == 1)
    return {"anm_plateau_dialog_zedizaandridezov1_head",
            "anm_plateau_dialog_zedizaandridezov1_zedizaandridezov_head"};
  return {"anm_plateau_dialog_zedizaandridezov2_head"};
}

std::string lipsyncOf(int n) {
  return "vid_plateau_dialog_zedizaandridezov" + std::to_string(n) + "_lipsync1";
}

// What each conversation's end leaves, continued or skipped.
void expectEnded(PlateauTest& t, int n) {
  EXPECT_FALSE(t.h->locked());
  EXPECT_FALSE(t.exists(lipsyncOf(n)));
  EXPECT_EQ(t.currentDialog(), "");
  if (n == 1) {
    EXPECT_TRUE(t.shownText("plateau_after_dialog"));
    EXPECT_EQ(t.parent("spr_plateau_bagcode"), "obj_plateau_bagcode_2");
    EXPECT_TRUE(t.input("spr_plateau_bagcode"));
    EXPECT_EQ(t.opacity("anm_plateau_dialog_zedizaandridezov1_zedizaandridezov_body_2"), 1);
    EXPECT_EQ(t.count("aud_rm_plateau_fight_take"), 1);
    for (const auto& head : headsOf(1)) EXPECT_EQ(t.opacity(head), 1) << head;
  } else {
    EXPECT_TRUE(t.shownText("plateau_after_dialog_2"));
    EXPECT_FALSE(t.exists(kDialog2));
    EXPECT_FALSE(t.exists("obj_plateau_characters_1"));
    EXPECT_EQ(t.opacity("obj_plateau_characters_2"), 1);
    EXPECT_EQ(t.opacity("obj_plateau_cracks"), 1);
    EXPECT_TRUE(t.h->props("anm_plateau_tremor").playing);
    EXPECT_TRUE(t.inBar("inv_lvl3activatedglobe"));
  }
}

struct ContinueCase {
  const char* name;
  int dialogue;
  double wait;  // in the second phrase before the continue
  bool lipsyncOver;
};

class PlateauContinue : public PlateauTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(PlateauContinue, TheSecondPhraseHidesTheHeadWhileTheLipSyncPlaysAndTheContinueCloses) {
  const auto& c = GetParam();
  startDialogue(*this, c.dialogue);
  continueDialogue();
  EXPECT_TRUE(shownText("dlg_zedizaandridezov" + std::to_string(c.dialogue) + "_phrase_2"));
  ASSERT_TRUE(exists(lipsyncOf(c.dialogue)));
  EXPECT_EQ(parent(lipsyncOf(c.dialogue)),
            c.dialogue == 1 ? "obj_plateau_dialog_zedizaandridezov1_zedizaandridezov_head"
                            : "obj_plateau_dialog_zedizaandridezov2_zediza_head");
  for (const auto& head : headsOf(c.dialogue)) EXPECT_EQ(opacity(head), 0) << head;
  tick(c.wait);
  EXPECT_EQ(exists(lipsyncOf(c.dialogue)), !c.lipsyncOver);
  for (const auto& head : headsOf(c.dialogue))
    EXPECT_EQ(opacity(head), c.lipsyncOver ? 1 : 0) << head;
  continueDialogue();
  idle();
  expectEnded(*this, c.dialogue);
  expectReplaySame();
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, PlateauContinue,
    ::testing::Values(ContinueCase{"FirstBeforeTheLipSyncEnds", 1, 7.8, false},
                      ContinueCase{"FirstAfterTheLipSyncEnds", 1, 8.2, true},
                      ContinueCase{"SecondBeforeTheLipSyncEnds", 2, 9.8, false},
                      ContinueCase{"SecondAfterTheLipSyncEnds", 2, 10.2, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct SkipCase {
  const char* name;
  int dialogue;
  int phrase;
};

class PlateauSkip : public PlateauTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(PlateauSkip, ASkipInEitherPhraseEndsTheDialogueAsItsClosingDoes) {
  const auto& c = GetParam();
  startDialogue(*this, c.dialogue);
  if (c.phrase == 2) continueDialogue();
  skipDialogue();
  EXPECT_EQ(count("aud_menu_clk"), 1);
  EXPECT_EQ(h->props("anm_plateau_tremor").playing, c.dialogue == 2);
  idle();
  expectEnded(*this, c.dialogue);
  EXPECT_EQ(currentTask(), c.dialogue == 2 ? 24 : 23);
}

INSTANTIATE_TEST_SUITE_P(Phrases, PlateauSkip,
                         ::testing::Values(SkipCase{"FirstInPhraseOne", 1, 1},
                                           SkipCase{"FirstInPhraseTwo", 1, 2},
                                           SkipCase{"SecondInPhraseOne", 2, 1},
                                           SkipCase{"SecondInPhraseTwo", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the bag lock ----

std::string savedPresses(PlateauTest& t) {
  return canonical(rt::getPath(rt::Value(t.h->pf.profiles.record()),
                               {"progress", "std", "win_zedizasstuff", "state"}));
}
std::string hintSpot(PlateauTest& t) {
  return rt::getPath(t.h->rt.global("game"), {"hint", "win_zedizasstuff", "use_place"}).toString();
}

// The code used on the bag, live: from here the buttons answer.
void codeUsed(PlateauTest& t) {
  t.resume(codeTaken());
  t.drop("inv_bagcode", kStuffGate);
  ASSERT_EQ(t.zone(), kStuff);
  // Before the code the buttons take no press.
  t.h->hp.pointer().click(lockButton(2));
  t.idle();
  EXPECT_EQ(savedPresses(t), "{}");
  t.drop("inv_bagcode", "obj_zedizasstuff_use_bagcode");
  EXPECT_TRUE(t.isDone("use_bagcode"));
  EXPECT_EQ(t.opacity("spr_plateau_zedizasstuff_bagcode"), 1);
  EXPECT_EQ(hintSpot(t), lockButton(2));
}

struct PressCase {
  const char* name;
  std::vector<int> presses;
  const char* saved;
  bool won;
};

class PlateauLock : public PlateauTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PlateauLock, RightPressesAreSavedAtOnceAndAWrongOneOnlyShakes) {
  const auto& c = GetParam();
  codeUsed(*this);
  for (int n : c.presses) press(lockButton(n));
  EXPECT_EQ(savedPresses(*this), c.saved);
  EXPECT_EQ(isDone("win_zedizasstuff"), c.won);
  EXPECT_EQ(count("aud_win_zedizasstuff"), c.won ? 1 : 0);
  if (c.won) {
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(exists(lockButton(n))) << n;
    EXPECT_TRUE(input("obj_zedizasstuff_clk_moveawayplate"));
    EXPECT_EQ(opacity("obj_plateau_zedizasstuff_bag_2"), 1);
    EXPECT_FALSE(exists("spr_plateau_zedizasstuff_bag_1"));
  } else {
    // Every button not saved stands up and answers.
    for (int n = 1; n <= 4; ++n) {
      const bool sunk = std::string(c.saved).find(std::to_string(n)) != std::string::npos;
      EXPECT_EQ(h->props(lockButton(n)).x, sunk ? 5 : 0) << n;
      EXPECT_EQ(h->props(lockButton(n)).y, sunk ? 18 : 0) << n;
      EXPECT_EQ(input(lockButton(n)), !sunk) << n;
    }
  }
  EXPECT_FALSE(h->locked());
  expectReplaySame(kStuff);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PlateauLock,
    ::testing::Values(PressCase{"InOrder", {2, 4, 1, 3}, "[2,4,1,3]", true},
                      PressCase{"WrongAfterTwoRight", {2, 4, 3}, "[2,4]", false},
                      PressCase{"WrongFirst", {1}, "{}", false},
                      PressCase{"WrongThenTheRestInOrder", {2, 1, 4, 1, 3}, "[2,4,1,3]", true},
                      PressCase{"ARightButtonTwice", {2, 2}, "[2]", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The hint points at the next button after each right press, and a reopened zone, also after a
// reload, shows the saved presses sunk.
TEST_F(PlateauTest, TheLocksHintFollowsTheNextButtonAndAReopenedZoneShowsTheSunkButtons) {
  codeUsed(*this);
  press(lockButton(2));
  EXPECT_EQ(hintSpot(*this), lockButton(4));
  press(lockButton(4));
  EXPECT_EQ(hintSpot(*this), lockButton(1));
  for (int reload_ = 0; reload_ < 2; ++reload_) {
    closeZone();
    if (reload_) reload();
    openZone(kStuff);
    for (int n : {2, 4}) {
      EXPECT_EQ(h->props(lockButton(n)).x, 5) << n;
      EXPECT_EQ(h->props(lockButton(n)).y, 18) << n;
      EXPECT_FALSE(input(lockButton(n))) << n;
    }
    EXPECT_EQ(hintSpot(*this), lockButton(1));
  }
}

// A full sequence saved without the win (the game left during the last button's move) opens
// the bag at the zone's next opening; presses off the order in a damaged profile are dropped.
TEST_F(PlateauTest, ASavedFullSequenceOpensTheBagAtTheZonesOpening) {
  resume(plus(codeTaken(), {"use_bagcode"}));
  auto entry =
      rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", "win_zedizasstuff"})
          .table();
  ASSERT_TRUE(entry);
  entry->set("state", rt::newList({2, 4, 1, 3}));
  reload();
  EXPECT_FALSE(isDone("win_zedizasstuff"));
  openZone(kStuff);
  EXPECT_TRUE(isDone("win_zedizasstuff"));
  EXPECT_TRUE(input("obj_zedizasstuff_clk_moveawayplate"));
}

TEST_F(PlateauTest, SavedPressesOffTheOrderAreDroppedAtTheLoad) {
  resume(plus(codeTaken(), {"use_bagcode"}));
  auto entry =
      rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", "win_zedizasstuff"})
          .table();
  ASSERT_TRUE(entry);
  entry->set("state", rt::newList({2, 3, "x"}));
  reload();
  EXPECT_EQ(savedPresses(*this), "[2]");
  openZone(kStuff);
  EXPECT_EQ(h->props(lockButton(2)).y, 18);
  EXPECT_EQ(h->props(lockButton(3)).y, 0);
  EXPECT_EQ(hintSpot(*this), lockButton(4));
}

// ---- the plate, the scales and the touches ----

TEST_F(PlateauTest, ThePlateSlidesAsideAndUncoversTheBellAndTheGlobe) {
  resume(plus(codeTaken(), {"use_bagcode", "win_zedizasstuff"}));
  openZone(kStuff);
  press("obj_zedizasstuff_clk_moveawayplate");
  EXPECT_TRUE(isDone("clk_moveawayplate"));
  EXPECT_EQ(h->props("spr_zedizasstuff_zedizasbag_plate").x, -70);
  EXPECT_EQ(h->props("spr_zedizasstuff_zedizasbag_plate").y, 40);
  EXPECT_TRUE(input("obj_zedizasstuff_jinglebell2"));
  EXPECT_TRUE(input("obj_zedizasstuff_lvl3deactivatedglobe"));
  EXPECT_EQ(count("aud_zz_zedizasstuff_move_tablet"), 1);
  closeZone();
  openZone(kDebris);
  press("spr_debris_snakescales");
  EXPECT_TRUE(inBar("inv_snakescales"));
  EXPECT_FALSE(exists("gfx_debris_snakescales"));
  expectReplaySame(kStuff);
}

struct TouchCase {
  const char* spot;
  const char* zone;
  const char* sound;
  const char* text;
};

class PlateauTouches : public PlateauTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(PlateauTouches, ATouchSaysWhatTheSpotWaitsForAndReleasesTheLock) {
  const auto& c = GetParam();
  resume(plateauPhase(4));
  openZone(c.zone);
  EXPECT_TRUE(h->hp.pointer().click(c.spot));
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(count(c.sound), 1);
  EXPECT_TRUE(shownText(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Spots, PlateauTouches,
    ::testing::Values(TouchCase{"obj_zedizasstuff_touch_bag", kStuff, "aud_xx_zz_zedizasstuff_bag",
                                "obj_zedizasstuff_use_bagcode"},
                      TouchCase{"obj_debris_touch_sphereplace", kDebris,
                                "aud_xx_zz_debris_sphereplace",
                                "obj_debris_use_lvl3activatedglobe"},
                      TouchCase{"obj_debris_touch_symbols", kDebris, "aud_xx_zz_debris_symbols",
                                "obj_debris_use_magicpaint"}),
    [](const auto& info) { return std::string(info.param.spot); });

}  // namespace
}  // namespace qv::test
