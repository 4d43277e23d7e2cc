// The box's lever puzzle as the player pulls the levers: the opening order judged only with the
// fourth lever down, the hint on the next lever, the wrong-order reset on its clock, a saved board
// drawn and judged at the opening, and the won box at every later opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards2_fixture.h"
#include "levels/level2/mod_inventory2/boxwithsecret.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using level2::inventory2::lever;

std::string animation(int n) {
  return "anm_complex_boxwithsecret_lever_" + std::to_string(n);
}

struct BoxLeversTest : CardPuzzlesTest {
  // Figurines and card in: the lever panel is open.
  void openPanel() {
    give("get_boxwithsecret", "inv_boxwithsecret", true);
    giveParts("elementalfigurine", 4);
    give("get_predictioncard", "inv_predictioncard");
    open("boxwithsecret");
    drop("inv_elementalfigurine", "obj_complex_boxwithsecret_use_elementalfigurine");
    drop("inv_predictioncard", "obj_complex_boxwithsecret_use_predictioncard");
    ASSERT_TRUE(input("obj_complex_boxwithsecret_minigame"));
  }
  // The look of a lever pulled down and left there.
  void expectDown(int n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(input(lever(n)));
    EXPECT_EQ(opacity(lever(n)), 1);
    EXPECT_EQ(h->props(animation(n)).sequence, "func_lever_close_" + std::to_string(7 - n));
  }
  void expectWonBox() {
    for (int n : level2::inventory2::kOpeningOrder) expectDown(n);
    EXPECT_FALSE(exists("anm_complex_boxwithsecret_elementalfigurine"));
    EXPECT_FALSE(input("obj_complex_boxwithsecret_minigame"));
    EXPECT_FALSE(input("obj_complex_boxwithsecret_predictioncard_small"));
    EXPECT_TRUE(input("anm_complex_boxwithsecret_doors"));
    EXPECT_EQ(h->props("anm_complex_boxwithsecret_doors").sequence, "func_doors_open");
  }
};

struct PressCase {
  const char* name;
  std::vector<int> presses;
  const char* board;  // after the last press has played out
  int hinted;         // 0: the puzzle is won
};

struct BoxPressTest : BoxLeversTest, ::testing::WithParamInterface<PressCase> {};

TEST_P(BoxPressTest, TheOrderIsJudgedWithTheFourthLeverDown) {
  const PressCase& c = GetParam();
  openPanel();
  for (int n : c.presses) click(lever(n));
  EXPECT_EQ(board("win_boxwithsecret"), c.board);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(done("win_boxwithsecret"), c.hinted == 0);
  if (c.hinted == 0) return expectWonBox();
  EXPECT_EQ(hintField("win_boxwithsecret", "use_place"), lever(c.hinted));
  const bool reset = c.presses.size() == 4;
  for (int n : c.presses) {
    if (!reset) {
      expectDown(n);
      continue;
    }
    EXPECT_TRUE(input(lever(n))) << n;
    EXPECT_EQ(h->props(animation(n)).sequence, "func_lever_open_" + std::to_string(7 - n));
  }
}

const PressCase kPresses[] = {
    {"TheFirstThreeAreNeverRejected", {1, 2, 5}, "[1,2,5]", 6},
    {"AWrongFirstHintsTheOrdersFirst", {1}, "[1]", 6},
    {"AfterAWrongOneTheOrdersLeversNotYetDown", {1, 6}, "[1,6]", 4},
    {"TwoRightHintTheThird", {6, 4}, "[6,4]", 1},
    {"TheOrdersLeversInAnotherOrderStartAgain", {4, 6, 1, 3}, "{}", 6},
    {"FourWrongStartAgain", {2, 5, 4, 1}, "{}", 6},
    {"TheOpeningOrderWins", {6, 4, 1, 3}, "[6,4,1,3]", 0},
};

INSTANTIATE_TEST_SUITE_P(Box, BoxPressTest, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxLeversTest, ALeverDownTakesNoClickUntilTheResetLiftsIt) {
  openPanel();
  click(lever(2));
  h->hp.pointer().click(lever(2));
  idle();
  EXPECT_EQ(board("win_boxwithsecret"), "[2]");
  // Nor by a call by name: the list keeps each lever once, and only levers that exist.
  call("inventory2.complex_boxwithsecret.ClickLever(2)");
  call("inventory2.complex_boxwithsecret.ClickLever(7)");
  EXPECT_EQ(board("win_boxwithsecret"), "[2]");
  EXPECT_TRUE(h->logged("no lever 7"));
  EXPECT_FALSE(h->locked());
}

TEST_F(BoxLeversTest, AWrongOrderBlinksTheMarksAndLiftsTheLeversOnItsClock) {
  openPanel();
  for (int n : {4, 6, 1}) click(lever(n));
  const long wrong = played("assets/levels/level2/audio/sfx/aud_mmg_inv_boxwithsecret_wrong");
  ASSERT_TRUE(h->hp.pointer().click(lever(3)));
  // The fade (0.15 s) and the lever's way down (0.6 s), then the judgement.
  h->tick(0.76);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(played("assets/levels/level2/audio/sfx/aud_mmg_inv_boxwithsecret_wrong") - wrong, 1);
  h->tick(0.2);
  for (int n : {4, 6, 1, 3})
    EXPECT_GT(opacity("spr_complex_boxwithsecret_lever_" + std::to_string(n) + "_false"), 0.5) << n;
  h->tick(0.58);
  EXPECT_FALSE(input(lever(4)));
  h->tick(0.04);
  for (int n : {4, 6, 1, 3}) {
    EXPECT_TRUE(input(lever(n))) << n;
    EXPECT_EQ(opacity("spr_complex_boxwithsecret_lever_" + std::to_string(n) + "_false"), 0);
  }
  EXPECT_EQ(board("win_boxwithsecret"), "[4,6,1,3]");
  h->tick(0.45);
  EXPECT_TRUE(h->locked());
  h->tick(0.04);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(board("win_boxwithsecret"), "{}");
  EXPECT_EQ(hintField("win_boxwithsecret", "use_place"), lever(6));
}

TEST_F(BoxLeversTest, ASavedWrongFourIsResetWhenTheBoxOpens) {
  openPanel();
  close();
  saveBoard("win_boxwithsecret", rt::newList({4, 6, 1, 3}));
  reload();
  h->run("inventory2.opn_boxwithsecret()");
  // Drawn down as saved, and the reset plays at once.
  for (int n : {4, 6, 1, 3}) expectDown(n);
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_EQ(board("win_boxwithsecret"), "{}");
  for (int n : {4, 6, 1, 3}) EXPECT_TRUE(input(lever(n))) << n;
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(done("win_boxwithsecret"));
}

TEST_F(BoxLeversTest, ASavedBoardIsDrawnWithTheHintOnTheNextLever) {
  openPanel();
  click(lever(6));
  click(lever(4));
  close();
  reload();
  open("boxwithsecret");
  expectDown(6);
  expectDown(4);
  EXPECT_TRUE(input(lever(1)));
  EXPECT_EQ(hintField("win_boxwithsecret", "use_place"), lever(1));
  EXPECT_FALSE(h->locked());
}

TEST_F(BoxLeversTest, ADamagedSavedBoardKeepsTheLeversItCanRead) {
  openPanel();
  close();
  saveBoard("win_boxwithsecret", rt::newList({6, 6, "x", 9, 4, 1.5}));
  reload();
  open("boxwithsecret");
  EXPECT_EQ(board("win_boxwithsecret"), "[6,4]");
  EXPECT_TRUE(h->logged("[warning] puzzle 'win_boxwithsecret'"));
  expectDown(6);
  expectDown(4);
}

TEST_F(BoxLeversTest, TheWonBoxOpensWithItsDoorsOpenAndThePanelDead) {
  openPanel();
  for (int n : level2::inventory2::kOpeningOrder) click(lever(n));
  ASSERT_TRUE(done("win_boxwithsecret"));
  expectWonBox();
  // The focus pictures follow the pointer, which a reload does not restore.
  auto unhovered = [this] {
    auto lines = card("boxwithsecret");
    std::erase_if(lines,
                  [](const std::string& l) { return l.find("_focus ") != std::string::npos; });
    return lines;
  };
  const auto live = unhovered();
  // The game stopped with the rewards still in the box: the replayed win rebuilds it, at every
  // opening.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    reload();
    open("boxwithsecret");
    expectWonBox();
    EXPECT_EQ(differences(live, unhovered()), std::vector<std::string>{});
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(BoxLeversTest, TheSolverPullsTheOpeningOrder) {
  openPanel();
  click(lever(6));
  playSolver("win_boxwithsecret", 4);
}

}  // namespace
}  // namespace qv::test
