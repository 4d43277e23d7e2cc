// The building door's keypad: presses as one table, the hint after each check, the input
// windows on the clock, the digits kept across a visit and a reload, a zone that does nothing
// before the code note, the win live and rebuilt, and the console's way through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carpark_fixture.h"
#include "levels/level4/rm_lvl4parkinglot/rm_lvl4parkinglot.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using level4::parkinglot::keyFocus;
using level4::parkinglot::keyObject;

constexpr const char* kDoor = "zz_buildingdoor";
constexpr const char* kDoorGate = "gzz_lvl4parkinglot_buildingdoor";
constexpr const char* kStudyGate = "grm_lvl4parkinglot_lvl4arthursstudy";
constexpr const char* kWrongSound = "aud_zz_buildingdoor_wrong";

std::string number(int i) {
  return "txt_buildingdoor_number_" + std::to_string(i);
}

class Keypad : public CarParkTest {
 public:
  void SetUp() override {
    resume(carParkAt(2));
    openZone(kDoor);
    wrongUses();
    newSounds();
  }
  void key(int digit) { press(keyObject(digit)); }
};

struct PressCase {
  const char* name;
  std::vector<int> presses;
  const char* board;  // the saved digits after them
  int next;           // the digit whose key the hint names, -1 once won
  int wrongs;
};

class KeypadPresses : public Keypad, public ::testing::WithParamInterface<PressCase> {};

// Each digit is judged as it shows: a wrong one alone goes, the right ones before it stay, and
// the hint names the key of the digit due next.
TEST_P(KeypadPresses, EachDigitIsJudgedAsItShows) {
  const auto& c = GetParam();
  for (int d : c.presses) key(d);
  EXPECT_EQ(board("win_buildingdoor"), c.board);
  EXPECT_EQ(countOf(newSounds(), kWrongSound), c.wrongs);
  EXPECT_FALSE(locked());
  if (c.next < 0) {
    EXPECT_TRUE(isDone("win_buildingdoor"));
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(exists("gzz_lvl4parkinglot_buildingdoor"));
    EXPECT_EQ(opacity(kStudyGate), 1);
    EXPECT_TRUE(input(kStudyGate));
    EXPECT_EQ(opacity("spr_lvl4parkinglot_buildingdoor_door_open"), 1);
    EXPECT_FALSE(exists("spr_lvl4parkinglot_buildingdoor_door_close"));
    EXPECT_EQ(parent("anm_buildingdoor_door"), "obj_buildingdoor_inside");
    return;
  }
  EXPECT_FALSE(isDone("win_buildingdoor"));
  EXPECT_EQ(hintOf("win_buildingdoor", "use_place"), keyFocus(c.next));
  const std::string saved = c.board;
  const auto kept =
      std::count_if(saved.begin(), saved.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(opacity(number(i)), i <= kept ? 1 : 0) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeypadPresses,
    ::testing::Values(PressCase{"TheCode", {6, 9, 3, 8}, "[6,9,3,8]", -1, 0},
                      PressCase{"AWrongFirstDigit", {5}, "{}", 6, 1},
                      PressCase{"TwoRight", {6, 9}, "[6,9]", 3, 0},
                      PressCase{"AWrongThirdAfterTwoRight", {6, 9, 1}, "[6,9]", 3, 1},
                      PressCase{"WrongThenRightGoesOn", {6, 0, 9, 3}, "[6,9,3]", 8, 1},
                      PressCase{"TheCodeAfterAWrongLast", {6, 9, 3, 2, 8}, "[6,9,3,8]", -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The code entered with the necklace still by the door: the door's opening hands it over, as
// the win takes the zone it lies in away, live and in a game rebuilt from the profile.
TEST_F(CarParkTest, TheDoorsOpeningHandsOverTheNecklaceLeftByIt) {
  Strings events = carParkAt(2);
  std::erase(events, "get_tribalnecklace");
  resume(events);
  openZone(kDoor);
  for (int d : {6, 9, 3, 8}) press(keyObject(d));
  EXPECT_TRUE(isDone("win_buildingdoor"));
  EXPECT_TRUE(isDone("get_tribalnecklace"));
  EXPECT_TRUE(inBar("inv_tribalnecklace"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kDoorGate));
  EXPECT_TRUE(input(kStudyGate));
  EXPECT_FALSE(locked());
  expectReplaySame();
}

// A game saved with the door open and the necklace left by it, as an earlier build let it: the
// door's zone stays, and the necklace's take ends it.
TEST_F(CarParkTest, AGameSavedWithTheNecklaceLeftKeepsTheDoorsZoneUntilItIsTaken) {
  Strings events = plus(carParkAt(2), {"win_buildingdoor"});
  std::erase(events, "get_tribalnecklace");
  resume(events);
  ASSERT_TRUE(exists(kDoorGate));
  EXPECT_EQ(h->rt.call("common_impl", "FindCurrentHintPlace", {"rm_lvl4parkinglot"}).toString(),
            "get_tribalnecklace");
  openZone(kDoor);
  press("spr_buildingdoor_tribalnecklace");
  EXPECT_TRUE(isDone("get_tribalnecklace"));
  EXPECT_TRUE(inBar("inv_tribalnecklace"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kDoorGate));
  EXPECT_TRUE(input(kStudyGate));
  expectReplaySame();
}

// A right digit keeps input for its 0.3 s fade; a wrong one blinks three times and is gone after
// another 0.75 s while the error light blinks twice.
TEST_F(Keypad, AWrongDigitBlinksAwayWhileTheErrorLightBlinks) {
  ASSERT_TRUE(h->hp.pointer().click(keyObject(6)));
  tick(0.25);
  EXPECT_TRUE(locked());
  tick(0.1);
  EXPECT_FALSE(locked());
  ASSERT_TRUE(h->hp.pointer().click(keyObject(4)));
  tick(0.32);  // shown and judged
  EXPECT_EQ(board("win_buildingdoor"), "[6]");
  tick(0.13);  // 0.15 s into the blink
  EXPECT_LT(opacity(number(2)), 0.2);
  EXPECT_GT(opacity("spr_buildingdoor_screen_wrong"), 0.8);
  tick(0.15);
  EXPECT_GT(opacity(number(2)), 0.8);
  EXPECT_LT(opacity("spr_buildingdoor_screen_wrong"), 0.2);
  EXPECT_TRUE(locked());
  tick(0.4);
  EXPECT_TRUE(locked());
  tick(0.1);
  EXPECT_FALSE(locked());
  EXPECT_EQ(opacity(number(2)), 0);
  EXPECT_EQ(opacity("spr_buildingdoor_screen_wrong"), 0);
  EXPECT_EQ(opacity(number(1)), 1);
}

// Two right digits stay on the display across a visit and a reload, and the opening's check
// points the hint at the third.
TEST_F(Keypad, DigitsEnteredStayAcrossAVisitAndAReload) {
  key(6);
  key(9);
  closeZone();
  kit::setHintField(h->game.ctx(), "win_buildingdoor", "use_place", "nowhere");
  openZone(kDoor);
  EXPECT_EQ(hintOf("win_buildingdoor", "use_place"), keyFocus(3));
  reload();
  EXPECT_EQ(hintOf("win_buildingdoor", "use_place"), keyFocus(6));
  openZone(kDoor);
  EXPECT_EQ(hintOf("win_buildingdoor", "use_place"), keyFocus(3));
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(opacity(number(i)), 1) << i;
  EXPECT_EQ(h->props(number(2)).text, "9");
  EXPECT_EQ(opacity(number(3)), 0);
  key(3);
  key(8);
  EXPECT_TRUE(isDone("win_buildingdoor"));
}

// Before the code note the keys take nothing and opening the zone judges nothing.
TEST_F(CarParkTest, BeforeTheCodeNoteTheKeypadTakesNothing) {
  resume(carParkAt(1));
  openZone(kDoor);
  EXPECT_FALSE(input("obj_buildingdoor_minigame"));
  run("rm_lvl4parkinglot.zz_buildingdoor.ClickCode(6)");
  idle();
  EXPECT_EQ(board("win_buildingdoor"), "{}");
  EXPECT_FALSE(locked());
}

// The win leaves the car park as a game rebuilt from the profile shows it.
TEST_F(Keypad, TheWinIsTheSameLiveAndRebuilt) {
  for (int d : {6, 9, 3, 8}) key(d);
  ASSERT_TRUE(isDone("win_buildingdoor"));
  expectReplaySame();
  EXPECT_TRUE(input(kStudyGate));
}

// A saved digit list that no press could have left keeps only its beginning of the code.
TEST_F(CarParkTest, ASavedListOffTheCodeKeepsOnlyItsRightBeginning) {
  resume(carParkAt(2));
  rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())), {"win_buildingdoor"})
      .table()
      ->set("state", rt::newList({6, 9, 7, "x"}));
  reload();
  EXPECT_EQ(board("win_buildingdoor"), "[6,9]");
  EXPECT_GE(h->countLogged("saved digits off the code dropped"), 1u);
}

// At the console, as a person types it: the keys clicked with a second between them.
TEST_F(Keypad, TheConsolesClicksOpenTheDoorAndAWrongFirstDigitLeavesTheListEmpty) {
  console("click " + keyObject(1));
  console("tick 1");
  EXPECT_EQ(console("state progress.ext.win_buildingdoor.state"), "{}\n");
  console("tick 1");
  for (int d : {6, 9, 3, 8}) {
    console("click " + keyObject(d));
    console("tick 1");
  }
  console("tick 2");
  EXPECT_NE(console("state progress.ext.win_buildingdoor").find("\"done\": 1"), std::string::npos);
  const std::string gate = console(std::string("get ") + kStudyGate);
  EXPECT_NE(gate.find(". opacity = 1\n"), std::string::npos) << gate;
  EXPECT_NE(gate.find(". input = true\n"), std::string::npos) << gate;
}

// The player's solver presses the key of the digit due next.
TEST_F(Keypad, TheSolverPressesTheCodeAfterAWrongDigit) {
  key(2);
  const auto solver = level4::parkinglot::keypadSolver();
  for (int i = 0; i < 6 && !isDone("win_buildingdoor"); ++i) {
    for (const auto& m : solver(h->game.ctx())) console(m.line());
    idle();
  }
  EXPECT_TRUE(isDone("win_buildingdoor"));
}

// In a game resumed in the car park, the door's zone not opened yet, the keys take input but a
// press there enters nothing: the solver has no say then, or its press changed nothing and
// stranded the hint-following player, where the hint's way is the door's gate.
TEST_F(CarParkTest, TheKeypadsSolverWaitsForTheDoorsZone) {
  resume(carParkAt(2));
  ASSERT_EQ(zone(), "");
  const auto solver = level4::parkinglot::keypadSolver();
  EXPECT_TRUE(solver(h->game.ctx()).empty());
  openZone(kDoor);
  EXPECT_FALSE(solver(h->game.ctx()).empty());
}

}  // namespace
}  // namespace qv::test
