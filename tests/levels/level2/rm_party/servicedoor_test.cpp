// The service door's keypad on saved profiles: digits pressed at their buttons, the cut-back of
// a wrong code, Reset and Skip, the win and its achievement, and saved entries judged on opening.
#include <algorithm>

#include "levels/level2/rm_party/rm_party.h"
#include "party_fixture.h"
#include "platform/headless/pointer.h"
#include "shared/saved_state.h"

namespace qv::test {

namespace {

using Digits = std::vector<double>;
constexpr const char* kWrong = "aud_mmg_zz_servicedoor_wrong";

// Slot names count from 1, while the vector from digits() counts from 0, so digit i of an entry is
// drawn in slot(i + 1).
std::string slot(int i) {
  return "txt_servicedoor_game_code_" + std::to_string(i);
}

}  // namespace

TEST_F(PartyTest, TheStandInHoldsWhatTheKeypadAndItsWinName) {
  play();
  Strings problems =
      kit::checkStandIn(h->game.ctx(), kit::RoomView(level2::party::serviceDoorWinDecl()), {});
  // Drops the binding problems that do not mention the door's own zone, so the rest of the room
  // cannot fail this test. Problems of any other kind are kept, wherever they come from.
  std::erase_if(problems, [](const std::string& p) {
    return p.find(": binding ") != p.npos && p.find("zz_servicedoor.") == p.npos;
  });
  EXPECT_EQ(problems, Strings{});
}

// Each row gives the buttons pressed and the entry left afterwards. Judging waits for the fifth
// digit: 2 7 4 9 makes no sound and loses nothing, though it is no win either.
TEST_F(PartyTest, AFullEntryIsJudgedAndAWrongOneCutBackFromItsFirstWrongDigit) {
  struct Case {
    const char* name;
    std::vector<int> pressed;
    Digits kept;
    bool blinked, won;
  };
  // Against the code 2 7 4 9 3, the entry 2 7 5 9 3 first differs at its third digit, so 2 7 is
  // kept. The 9 and 3 after it are dropped too, although both are right for their places.
  const Case cases[] = {
      {"the code", {2, 7, 4, 9, 3}, {2, 7, 4, 9, 3}, false, true},
      {"third digit wrong", {2, 7, 5, 9, 3}, {2, 7}, true, false},
      {"first digit wrong", {1, 7, 4, 9, 3}, {}, true, false},
      {"four digits only", {2, 7, 4, 9}, {2, 7, 4, 9}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts a new play, because the sound count and the win flag are compared as
    // absolute values and not as differences.
    play();
    openZone();
    pressAll(c.pressed);
    EXPECT_EQ(digits(), c.kept);
    EXPECT_EQ(played(kWrong), c.blinked ? 1u : 0u);
    EXPECT_EQ(isDone("win_servicedoor"), c.won);
    EXPECT_FALSE(h->locked());
    // A win shuts the zone, removes its gate object and shows the gallery hall ready for input.
    // The slot checks below are for entries that stay on the keypad, hence the continue.
    if (c.won) {
      EXPECT_EQ(zone(), "");
      EXPECT_FALSE(exists("gzz_party_servicedoor"));
      EXPECT_EQ(props("grm_party_galleryhall").opacity, 1);
      EXPECT_TRUE(props("grm_party_galleryhall").input);
      EXPECT_EQ(props("spr_party_servicedoor_open").opacity, 1);
      continue;
    }
    // The slots must agree with the stored entry: with 2 7 kept, slots 1 and 2 are fully shown and
    // 3 to 5 are transparent.
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(props(slot(i)).opacity, i <= static_cast<int>(c.kept.size()) ? 1 : 0) << i;
    // The stored digits are doubles. Without the cast to int, std::to_string would give "2.000000"
    // and not the "2" that the slot shows.
    for (std::size_t i = 0; i < c.kept.size(); ++i)
      EXPECT_EQ(props(slot(static_cast<int>(i + 1))).text, std::to_string(int(c.kept[i])));
  }
}

// Starts from a wrong entry already cut back to 2 7, so the next digit has to land in slot 3 and
// not in slot 1 or 6.
TEST_F(PartyTest, APressHoldsTheLockThroughItsSlotsFadeAndTheNextDigitGoesAfterTheKeptOnes) {
  play();
  openZone();
  pressAll({2, 7, 5, 9, 3});
  // Clicked through the pointer itself so that the lock can be seen right after the press, before
  // anything has run the fade to its end.
  ASSERT_TRUE(h->hp.pointer().click(level2::party::digitButton(4)));
  EXPECT_TRUE(h->locked());
  h->tick(0.1);
  // A press while the lock holds is not taken.
  h->hp.pointer().click(level2::party::digitButton(9));
  // The fade has to finish before the slot is read. The entry then holds the 4 and no 9, which
  // shows that the second click was ignored and not queued.
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(digits(), (Digits{2, 7, 4}));
  EXPECT_EQ(props(slot(3)).text, "4");
  EXPECT_EQ(props(slot(3)).opacity, 1);
}

TEST_F(PartyTest, ResetClearsEnteredDigitsAndDoesNothingOnAnEmptyKeypad) {
  play();
  openZone();
  // With no digit entered there is nothing to fade, so Reset must not take the lock; it is checked
  // at once, with no waiting in between.
  h->run("rm_party.zz_servicedoor.Reset()");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(digits(), Digits{});
  pressAll({2, 7, 4});
  h->run("rm_party.zz_servicedoor.Reset()");
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(digits(), Digits{});
  // Clearing the keypad is not skipping it: the skip mark stays 0, so a later win can still count
  // for the achievement.
  EXPECT_EQ(doorEntry()->get("skip"), rt::Value(0));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(props(slot(i)).opacity, 0) << i;
  // The first press after a reset begins a new entry at the front.
  press(2);
  EXPECT_EQ(digits(), Digits{2});
}

TEST_F(PartyTest, SkipKeepsTheRightDigitsRedrawsTheRestAndCountsNoAchievement) {
  play();
  openZone();
  // One right digit and one wrong: Skip has to treat the two slots differently, and then fill
  // slots 3 to 5 as well.
  pressAll({2, 1});
  h->run("rm_party.zz_servicedoor.Skip()");
  EXPECT_TRUE(h->locked());
  // Stops in the middle of the animation; after idle() slots 1 and 2 would both be fully shown and
  // the difference would be lost.
  h->tick(0.15);
  // The right first digit stays; the wrong second one fades before the code's comes back.
  EXPECT_EQ(props(slot(1)).opacity, 1);
  EXPECT_LT(props(slot(2)).opacity, 1);
  EXPECT_EQ(idle(), "");
  EXPECT_TRUE(isDone("win_servicedoor"));
  EXPECT_EQ(doorEntry()->get("skip"), rt::Value(1));
  EXPECT_EQ(digits(), (Digits{2, 7, 4, 9, 3}));
  EXPECT_EQ(zone(), "");
  // The game is recorded as won but not among those won without a skip, and the achievement check
  // is not called.
  EXPECT_TRUE(noSkipGames(savedState(h->game.ctx()))->get("win_servicedoor").isNil());
  EXPECT_EQ(std::count(achievements().begin(), achievements().end(), "check mg"), 0);
}

TEST_F(PartyTest, AFirstWinWithoutSkipCountsOnceWithThePopUpsReleasedFirst) {
  play();
  openZone();
  pressAll({2, 7, 4, 9, 3});
  // The whole list is compared, so the order matters: pop-ups are paused, released, and the check
  // comes last. A second check would fail here too.
  EXPECT_EQ(achievements(), (Strings{"pause 1", "pause 0", "check mg"}));
  EXPECT_EQ(noSkipGames(savedState(h->game.ctx()))->get("win_servicedoor"), rt::Value(1));
}

// The won keypad is out of reach behind the open door; a restart rebuilds it as the win left
// it: the code in its slots and no button lit, though the last press left its highlight on.
TEST_F(PartyTest, TheWonKeypadShowsTheCodeAndNoLitButtonLiveAndAfterARestart) {
  play();
  openZone();
  pressAll({2, 7, 4, 9, 3});
  ASSERT_TRUE(isDone("win_servicedoor"));
  // Shared by both checks, so the keypad rebuilt from the save is held to exactly what the live
  // one showed.
  const auto asWon = [this] {
    const char* code[] = {"2", "7", "4", "9", "3"};
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(props(slot(i)).text, code[i - 1]) << i;
      EXPECT_EQ(props(slot(i)).opacity, 1) << i;
    }
    for (int d = 0; d <= 9; ++d)
      EXPECT_EQ(props("spr_servicedoor_game_button_" + std::to_string(d)).opacity, 0) << d;
  };
  asWon();
  resume();
  asWon();
}

TEST_F(PartyTest, ASavedFullCodeOrSkipWinsOnTheNextOpening) {
  struct Case {
    const char* name;
    Digits saved;
    int skip;
    std::size_t checks;
  };
  // Both profiles hold the full code and differ in the skip mark alone, which decides whether the
  // achievement is checked once or not at all.
  const Case cases[] = {{"the code entered", {2, 7, 4, 9, 3}, 0, 1},
                        {"skipped", {2, 7, 4, 9, 3}, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    playWith(c.saved, c.skip);
    // The win follows from the opening itself, with no digit pressed. The test looks 0.1 s in,
    // while the slots can still be read, and then lets the win close the zone.
    h->run("cmn.GotoSubRoom('zz_servicedoor')");
    h->tick(0.1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(props(slot(i)).opacity, 1) << i;
    EXPECT_EQ(idle(), "");
    EXPECT_TRUE(isDone("win_servicedoor"));
    EXPECT_EQ(zone(), "");
    EXPECT_EQ(static_cast<std::size_t>(
                  std::count(achievements().begin(), achievements().end(), "check mg")),
              c.checks);
  }
}

TEST_F(PartyTest, TheEnteredDigitsTheButtonsAndTheSkipTimeOutliveClosingAndARestart) {
  play();
  openZone();
  // The event has to have started here, since the skip time checked after closing belongs to it.
  EXPECT_TRUE(h->rt.call("cmn", "IsEventStart", {"win_servicedoor"}).truthy());
  pressAll({2, 7});
  closeZone();
  EXPECT_FALSE(doorEntry()->get("skiptimer").isNil());
  resume();
  openZone();
  EXPECT_EQ(digits(), (Digits{2, 7}));
  EXPECT_EQ(props(slot(2)).text, "7");
  EXPECT_EQ(props(slot(2)).opacity, 1);
  EXPECT_EQ(props(slot(3)).opacity, 0);
  // The three missing digits are enough: 2 7 from the save and 4 9 3 make the full code.
  pressAll({4, 9, 3});
  EXPECT_TRUE(isDone("win_servicedoor"));
}

TEST_F(PartyTest, AKeypadNotYetLiveShowsNoButtonsAndTakesNoDigit) {
  // With these two uses done the win's event has not started. The zone opens all the same, but its
  // game object takes no input.
  play({"use_lvl2accesscard", "use_cake"});
  openZone();
  EXPECT_FALSE(h->rt.call("cmn", "IsEventStart", {"win_servicedoor"}).truthy());
  EXPECT_FALSE(props("obj_servicedoor_game").input);
  h->hp.pointer().click(level2::party::digitButton(2));
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(digits(), Digits{});
  // No click sound either, so the press did not reach the keypad at all, as opposed to being taken
  // and then refused.
  EXPECT_EQ(played("aud_mmg_zz_servicedoor_click"), 0u);
}

TEST_F(PartyTest, TheCodeEnteredAtTheConsoleOpensTheDoorAndAWrongOneKeepsItsRightDigits) {
  // A second passes after each click so that the lock of one digit is gone before the next; a
  // click under the lock would be lost.
  const auto enter = [this](const std::vector<int>& ds) {
    for (int d : ds) {
      console("click " + level2::party::digitButton(d));
      console("tick 1");
    }
  };
  play();
  openZone();
  enter({2, 7, 5, 9, 3});
  EXPECT_EQ(played(kWrong), 1u);
  EXPECT_EQ(digits(), (Digits{2, 7}));
  // The blink and the slots' fade hold the keypad a little longer than a second.
  console("tick 1");
  enter({4, 9, 3});
  EXPECT_TRUE(isDone("win_servicedoor"));
  EXPECT_EQ(props("grm_party_galleryhall").opacity, 1);
}

TEST_F(PartyTest, ADamagedSavedEntryKeepsOnlyTheDigitsItCanRead) {
  struct Case {
    const char* name;
    std::vector<rt::Value> saved;
    Digits kept;
  };
  // Reading drops the word and keeps the 7 behind it, and stops at five digits. In the last row 12
  // is above 9, -1 is below 0 and 2.5 is not whole. The full entry 2 7 4 9 1 is wrong, yet it is
  // not cut back on loading.
  const Case cases[] = {
      {"a word among digits", {2, "x", 7}, {2, 7}},
      {"more digits than the code", {2, 7, 4, 9, 1, 1, 1}, {2, 7, 4, 9, 1}},
      {"no digit", {12, -1, 2.5}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play();
    auto list = rt::newTable();
    for (const auto& v : c.saved) list->push(v);
    // Written straight into the saved entry, then reloaded, because the list is checked on
    // loading; digits() is read without opening the zone.
    doorEntry()->set("state", list);
    resume();
    EXPECT_EQ(digits(), c.kept);
    EXPECT_TRUE(h->logged("saved entries that are no digit dropped"));
  }
}

TEST_F(PartyTest, TheSolverEntersTheCodeFromWhereverTheEntryStands) {
  playWith({2, 7});
  openZone();
  const auto solver = level2::party::serviceDoorSolver();
  // From 2 7 three moves are needed. The limit of six ends the loop if the solver stops making
  // progress.
  for (int i = 0; i < 6 && !isDone("win_servicedoor"); ++i) {
    const auto moves = solver(h->game.ctx());
    // The solver gives one move at a time and is asked again after each, so it works from the
    // entry as it stands.
    ASSERT_EQ(moves.size(), 1u);
    console(moves[0].line());
    EXPECT_EQ(idle(), "");
  }
  EXPECT_TRUE(isDone("win_servicedoor"));
}

}  // namespace qv::test
