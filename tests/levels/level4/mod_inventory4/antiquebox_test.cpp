// The antique box's slot puzzle on its card: drops by their windows, the board kept across a
// close and a reload, reset and skip, the win with and without skip, the card opened from a
// zone whose own puzzle has the buttons up, and the solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards4_fixture.h"
#include "levels/level4/mod_inventory4/inventory4.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

using level4::inventory4::kPieceStarts;
using level4::inventory4::kSlotPlaces;
using level4::inventory4::piece;

bool has(const std::vector<std::string>& list, const std::string& x) {
  return std::find(list.begin(), list.end(), x) != list.end();
}

struct BoxTest : Cards4Test {
  void SetUp() override {
    Cards4Test::SetUp();
    boxToPuzzle();
  }
  // The saved board drawn by a fresh opening of the card.
  void reopenWith(std::vector<int> slots) {
    close();
    saveBoard(std::move(slots));
    open("antiquebox");
  }
  pf::Vec2 at(int i) { return {h->props(piece(i)).x, h->props(piece(i)).y}; }
  pf::Vec2 slot(int s) { return kSlotPlaces[s - 1]; }
  // The drag mode last asked of the device: 0 off, 1 on.
  double dragMode() {
    const auto devices = h->pf.mobile.history();
    for (auto it = devices.rbegin(); it != devices.rend(); ++it)
      if (it->op == "drag_mode") return it->args[0].num();
    return -1;
  }
};

// ---- drops ----

struct DropCase {
  const char* name;
  std::vector<int> board;  // before the drop
  int piece;
  pf::Vec2 to;        // the drop point in the puzzle's space
  std::string after;  // the board after it
  bool wrong;
};

const DropCase kDrops[] = {
    {"OntoItsWinningSlot", {0, 0, 0, 0, 0, 0, 0}, 1, {533, 248}, "[1,0,0,0,0,0,0]", false},
    {"WithinTheWindow", {0, 0, 0, 0, 0, 0, 0}, 1, {533 + 29, 248 - 29}, "[1,0,0,0,0,0,0]", false},
    {"OnTheWindowsEdge", {0, 0, 0, 0, 0, 0, 0}, 1, {533 - 30, 248 - 30}, "[0,0,0,0,0,0,0]", true},
    {"OntoTheSlotItHolds", {5, 0, 0, 0, 0, 0, 0}, 1, {758, 246}, "[5,0,0,0,0,0,0]", false},
    {"OntoASlotAnotherHolds", {0, 5, 0, 0, 0, 0, 0}, 1, {758, 246}, "[0,5,0,0,0,0,0]", true},
    // Slots 1 and 2 lie 55 px apart: both windows hold the point, the lower slot wins.
    {"InsideTwoWindows", {0, 0, 0, 0, 0, 0, 0}, 3, {560, 248}, "[0,0,1,0,0,0,0]", false},
    {"InNoWindow", {0, 0, 0, 0, 0, 0, 0}, 2, {400, 600}, "[0,0,0,0,0,0,0]", true},
    {"APlacedPieceIntoEmptySpace", {5, 0, 0, 0, 0, 0, 0}, 1, {400, 600}, "[0,0,0,0,0,0,0]", true},
};

struct BoxDropTest : BoxTest, ::testing::WithParamInterface<DropCase> {};

TEST_P(BoxDropTest, APieceLandsOnAFreeSlotWhoseWindowHoldsThePointElseGoesHome) {
  const DropCase& c = GetParam();
  reopenWith(c.board);
  wrongUses();
  dragPiece(c.piece, c.to);
  EXPECT_EQ(board(), c.after);
  EXPECT_EQ(wrongUses(), c.wrong ? 1 : 0);
  const int landed = entryField("win_antiquebox", "state").get(c.piece).integer(0);
  const pf::Vec2 expected = landed ? slot(landed) : kPieceStarts[c.piece - 1];
  EXPECT_EQ(at(c.piece).x, expected.x);
  EXPECT_EQ(at(c.piece).y, expected.y);
  EXPECT_EQ(h->hp.scene().parent(piece(c.piece)), "obj_complex_antiquebox_minigame");
  EXPECT_EQ(opacity("spr_complex_antiquebox_minigame_item_" + std::to_string(c.piece) + "_sh"), 1);
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(done("win_antiquebox"));
}

INSTANTIATE_TEST_SUITE_P(Box, BoxDropTest, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

// Seven pieces on the seven winning slots with two of them swapped is no win.
TEST_F(BoxTest, TwoPiecesSwappedOnTheWinningSlotsIsNoWin) {
  reopenWith({3, 1, 6, 13, 19, 35, 0});
  dragPiece(7, slot(36));
  EXPECT_EQ(board(), "[3,1,6,13,19,35,36]");
  EXPECT_FALSE(done("win_antiquebox"));
  EXPECT_FALSE(h->locked());
}

// ---- the board kept ----

TEST_F(BoxTest, ReopenedMidPuzzleThePiecesStandWhereTheyWereWithTheButtonsAndTheirTime) {
  EXPECT_TRUE(buttonsUp());
  EXPECT_EQ(dragMode(), 0);
  EXPECT_EQ(entryField("win_antiquebox", "start").num(0), 1);
  dragPiece(1, slot(1));
  dragPiece(4, slot(20));
  h->run("interface.ButtonSkipReload(0.5)");
  close();
  EXPECT_FALSE(buttonsUp());
  EXPECT_EQ(dragMode(), 1);
  EXPECT_EQ(entryField("win_antiquebox", "skiptimer").num(-1), 0.5);
  EXPECT_EQ(board(), "[1,0,0,20,0,0,0]");
  // Nothing is collected from an unsolved box.
  EXPECT_TRUE(has(inventory(), "inv_antiquebox"));
  for (int i : {1, 4}) h->hp.scene().set(piece(i), rt::Table{{"x", 0}, {"y", 0}});
  open("antiquebox");
  EXPECT_TRUE(buttonsUp());
  EXPECT_EQ(dragMode(), 0);
  EXPECT_EQ(at(1).x, slot(1).x);
  EXPECT_EQ(at(4).y, slot(20).y);
  EXPECT_EQ(skipReloadedWith(), 0.5);
  reload();
  open("antiquebox");
  EXPECT_EQ(board(), "[1,0,0,20,0,0,0]");
  EXPECT_EQ(at(4).x, slot(20).x);
  EXPECT_TRUE(buttonsUp());
}

// ---- reset and skip ----

TEST_F(BoxTest, AResetWithNothingPlacedOnlyUnlocks) {
  const auto saved = entryField("win_antiquebox", "state");
  h->run("inventory4.complex_antiquebox.Reset()");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(entryField("win_antiquebox", "state"), saved);
  EXPECT_TRUE(h->pendingOneShots().empty());
}

TEST_F(BoxTest, AResetSendsThePlacedPiecesHomeUnderAFreshBoard) {
  reopenWith({4, 0, 0, 0, 9, 0, 0});
  const auto saved = entryField("win_antiquebox", "state");
  h->run("inventory4.complex_antiquebox.Reset()");
  EXPECT_TRUE(h->locked());
  EXPECT_NE(entryField("win_antiquebox", "state"), saved);
  EXPECT_EQ(board(), "[0,0,0,0,0,0,0]");
  idle();
  EXPECT_FALSE(h->locked());
  for (int i : {1, 5}) {
    EXPECT_EQ(at(i).x, kPieceStarts[i - 1].x);
    EXPECT_EQ(opacity(piece(i)), 1);
  }
  // The view plays on the new board.
  dragPiece(2, slot(3));
  EXPECT_EQ(board(), "[0,3,0,0,0,0,0]");
}

TEST_F(BoxTest, ASkipMovesOnlyTheMisplacedPiecesAndWinsWithoutTheNoSkipMark) {
  reopenWith({1, 3, 0, 0, 0, 0, 0});
  h->run("inventory4.complex_antiquebox.Skip()");
  std::vector<std::string> fading;
  for (const auto& w : h->pendingOneShots())
    if (w.name.starts_with("obj_complex_antiquebox_minigame_item_")) fading.push_back(w.name);
  std::sort(fading.begin(), fading.end());
  EXPECT_EQ(fading, (std::vector<std::string>{piece(3), piece(4), piece(5), piece(6), piece(7)}));
  idle();
  EXPECT_TRUE(done("win_antiquebox"));
  EXPECT_EQ(entryField("win_antiquebox", "skip").num(0), 1);
  EXPECT_FALSE(noSkipGames(h->pf.profiles.record())->has("win_antiquebox"));
  EXPECT_FALSE(exists("obj_complex_antiquebox_minigame"));
  EXPECT_FALSE(buttonsUp());
  EXPECT_EQ(dragMode(), 1);
  EXPECT_FALSE(h->locked());
}

// ---- the win ----

TEST_F(BoxTest, TheLastPieceWinsOnceForTheNoSkipMarkAndFreesTheRewards) {
  reopenWith({1, 3, 6, 13, 19, 35, 0});
  dragPiece(7, slot(36));
  EXPECT_TRUE(done("win_antiquebox"));
  EXPECT_EQ(noSkipGames(h->pf.profiles.record())->get("win_antiquebox").num(0), 1);
  EXPECT_EQ(played("assets/levels/level4/audio/sfx/aud_mmg_inv_antiquebox_win"), 1);
  EXPECT_FALSE(buttonsUp());
  EXPECT_FALSE(exists("obj_complex_antiquebox_minigame"));
  EXPECT_TRUE(input("obj_complex_antiquebox_fishornament"));
  EXPECT_TRUE(input("obj_complex_antiquebox_magefigurine"));
  EXPECT_EQ(openCard(), "inv_complex_antiquebox");
  EXPECT_FALSE(h->locked());
  close();
  EXPECT_TRUE(has(inventory(), "inv_fishornament"));
  EXPECT_TRUE(has(inventory(), "inv_magefigurine"));
  EXPECT_FALSE(has(inventory(), "inv_antiquebox"));
}

// A board saved winning but not yet won (a game left in the win) wins as the card opens.
TEST_F(BoxTest, ASavedWinningBoardWinsAsTheCardOpens) {
  reopenWith({1, 3, 6, 13, 19, 35, 36});
  EXPECT_TRUE(done("win_antiquebox"));
  EXPECT_FALSE(h->locked());
}

TEST_F(BoxTest, TheSolverDragsEveryPieceOntoItsSlot) {
  dragPiece(6, slot(1));
  playBoxSolver();
  EXPECT_EQ(board(), "[1,3,6,13,19,35,36]");
}

TEST_F(BoxTest, TheMageTakesTheAngleItIsDrawnWithBeforeItsFlight) {
  saveBoard({1, 3, 6, 13, 19, 35, 36});
  close();
  open("antiquebox");
  ASSERT_TRUE(done("win_antiquebox"));
  h->hp.scene().set("inv_complex_antiquebox", rt::Table{{"angle", 0.25}});
  h->run("inventory4.get_magefigurine()");
  EXPECT_DOUBLE_EQ(h->props("obj_complex_antiquebox_magefigurine").angle, 0.25);
}

// ---- inside a zone whose puzzle has the buttons up ----

TEST_F(Cards4Test, OpenedFromAZoneWithButtonsUpTheBoxEndsWithItsOwnButtonsAndTime) {
  boxToPuzzle();
  h->run("interface.ButtonSkipReload(0.5)");
  close();
  enterCaveZone();
  h->run("interface.ButtonSkipReload(0.25)");
  h->run("inventory4.opn_antiquebox()");
  h->tick(0.6);
  EXPECT_EQ(openCard(), "inv_complex_antiquebox");
  EXPECT_EQ(h->rt.call("subroom", "GetCurrent").toString(), "");
  EXPECT_TRUE(buttonsUp());
  EXPECT_FALSE(h->locked());
  // The roots kept the time their zone left them, the box shows its own.
  const double rootsTime = entryField("win_roots", "skiptimer").num(-1);
  EXPECT_GT(rootsTime, 0.2);
  EXPECT_LE(rootsTime, 0.25);
  EXPECT_EQ(skipReloadedWith(), 0.5);
  h->run("interface.ComplexInvHide()");
  EXPECT_NEAR(entryField("win_antiquebox", "skiptimer").num(-1), 0.5, 0.01);
  idle();
  EXPECT_EQ(entryField("win_roots", "skiptimer").num(-1), rootsTime);
}

}  // namespace
}  // namespace qv::test
