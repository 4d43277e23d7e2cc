// The order exit from prepared profiles: the guardians' symbol sliding the panel in, the seven
// glow lines found in any order with the hint after each, a saved full board winning on opening,
// the map's task taken once across a reload, and the zone's closing into the flashback and
// Zediza's room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level4/rm_lvl4plateau/rm_lvl4plateau.h"
#include "plateau_fixture.h"
#include "runtime/random.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using level4::plateau::lineClick;

constexpr const char* kExit = "zz_orderexit";
constexpr const char* kFlashbackMusic = "aud_vid_flashbackzediza2_mus";

Strings symbolHeld() {
  return plus(plateauAt(5), {"get_stonespider", "use_stonespider", "get_guardianssymbol"});
}
Strings symbolPlaced() {
  return plus(symbolHeld(), {"use_guardianssymbol"});
}

// The symbol wakes the amulet and slides the panel in over 1 s; only then is the use done and
// the lines take clicks.
TEST_F(PlateauTest, TheGuardiansSymbolSlidesThePanelInBeforeItsUseIsDone) {
  resume(symbolHeld());
  hold("inv_guardianssymbol");
  openZone(kExit);
  wrongUses();
  drop("inv_guardianssymbol", "obj_orderexit_use_guardianssymbol");
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_TRUE(isDone("use_guardianssymbol"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(h->props("spr_orderexit_miniho_panel").x, 0);
  EXPECT_EQ(h->props("obj_orderexit_miniho_panel").x, 0);
  EXPECT_TRUE(input("obj_orderexit_miniho_container"));
  EXPECT_EQ(opacity("spr_lvl4plateau_orderexit_amulet"), 1);
  expectReplaySame(kExit);
}

class OrderExitFinds : public PlateauTest,
                       public ::testing::WithParamInterface<std::vector<int>> {};

// Lines found in any order: each lights, its symbol fades and its click area goes; the hint names
// the lowest line still dark after each; the seventh wins, closes the zone, takes the plateau's
// map task and plays the flashback into Zediza's room.
TEST_P(OrderExitFinds, LinesFoundInAnyOrderWinWithTheHintOnTheFirstLeft) {
  const auto& order = GetParam();
  resume(symbolPlaced());
  openZone(kExit);
  std::vector<bool> found(8, false);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int i = order[k];
    press(lineClick(i));
    found[static_cast<std::size_t>(i)] = true;
    if (k + 1 == order.size()) break;
    EXPECT_EQ(opacity("spr_orderexit_miniho_glow_line" + std::to_string(i)), 1) << i;
    EXPECT_EQ(opacity("spr_orderexit_miniho_symbol" + std::to_string(i)), 0) << i;
    EXPECT_FALSE(input(lineClick(i))) << i;
    int first = 1;
    while (found[static_cast<std::size_t>(first)]) ++first;
    EXPECT_EQ(hintOf("win_orderexit", "use_place"), lineClick(first)) << i;
    EXPECT_FALSE(locked());
  }
  idle();
  EXPECT_TRUE(isDone("win_orderexit"));
  EXPECT_TRUE(isDone("opn_lvl4plateauafterguardiansymb"));
  EXPECT_EQ(timesPlayed(*h, kFlashbackMusic), 1u);
  EXPECT_EQ(mapRecord("rm_lvl4plateau"), "[1,1,0,0,3]");
  EXPECT_EQ(onScreen(), "rm_zedizasroom");
  EXPECT_FALSE(exists("gzz_lvl4plateau_orderexit"));
}

INSTANTIATE_TEST_SUITE_P(Orders, OrderExitFinds,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4, 5, 6, 7},
                                           std::vector<int>{7, 6, 5, 4, 3, 2, 1},
                                           std::vector<int>{4, 1, 7, 2, 6, 3, 5}),
                         [](const auto& info) {
                           std::string n = "Order";
                           for (int i : info.param) n += std::to_string(i);
                           return n;
                         });

// Each find plays one of the four shine sounds, drawn anew each time.
TEST_F(PlateauTest, EachFindPlaysTheShineDrawnForIt) {
  auto random = std::make_shared<rt::ScriptedRandom>();
  standIns = [random](Harness& g) { g.rt.setRandom(random); };
  resume(symbolPlaced());
  openZone(kExit);
  for (int n : {3, 1, 4}) random->queueRange(n);
  newSounds();
  for (int i : {1, 2, 3}) press(lineClick(i));
  const auto sounds = newSounds();
  std::vector<std::string> shines;
  for (const auto& s : sounds)
    if (s.rfind("aud_zz_orderexit_shine_", 0) == 0) shines.push_back(s);
  EXPECT_EQ(shines,
            (std::vector<std::string>{"aud_zz_orderexit_shine_3", "aud_zz_orderexit_shine_1",
                                      "aud_zz_orderexit_shine_4"}));
}

// Finds are kept across a visit and a reload; the hint names line 1 again after the reload until
// the zone is opened. A saved board with all seven found wins as the zone opens.
TEST_F(PlateauTest, FindsAreKeptAndAFullSavedBoardWinsOnOpening) {
  resume(symbolPlaced());
  openZone(kExit);
  for (int i : {1, 2, 3, 4, 5, 6}) press(lineClick(i));
  closeZone();
  reload();
  EXPECT_EQ(hintOf("win_orderexit", "use_place"), lineClick(1));
  openZone(kExit);
  EXPECT_EQ(hintOf("win_orderexit", "use_place"), lineClick(7));
  EXPECT_FALSE(input(lineClick(3)));
  EXPECT_EQ(opacity("spr_orderexit_miniho_glow_line3"), 1);
  closeZone();
  // The seventh find saved, as a game left at its line's animation keeps it.
  rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())), {"win_orderexit", "state"})
      .table()
      ->set(7, 1);
  reload();
  run("cmn.GotoSubRoom('zz_orderexit')");
  idle();
  EXPECT_TRUE(isDone("win_orderexit"));
  EXPECT_EQ(timesPlayed(*h, "aud_game_miniho_win"), 1u);
  EXPECT_EQ(onScreen(), "rm_zedizasroom");
}

// The win takes the plateau's one map task once: a reload rebuilds the map and the replay
// takes it again, never twice.
TEST_F(PlateauTest, TheMapTaskIsTakenOnceAcrossAReload) {
  resume(plus(symbolPlaced(), {"win_orderexit", "opn_lvl4plateauafterguardiansymb"}));
  EXPECT_EQ(mapRecord("rm_lvl4plateau"), "[1,1,0,0,3]");
  reload();
  EXPECT_EQ(mapRecord("rm_lvl4plateau"), "[1,1,0,0,3]");
}

// Clicks from the code strings are checked: a line out of range or found already does nothing.
TEST_F(PlateauTest, AFindOutOfRangeOrFoundAlreadyDoesNothing) {
  resume(symbolPlaced());
  openZone(kExit);
  press(lineClick(2));
  const std::string before = board("win_orderexit");
  for (const char* code :
       {"rm_lvl4plateau.zz_orderexit.ItemFound(0)", "rm_lvl4plateau.zz_orderexit.ItemFound(8)",
        "rm_lvl4plateau.zz_orderexit.ItemFound(2)"})
    run(code);
  idle();
  EXPECT_EQ(board("win_orderexit"), before);
  EXPECT_FALSE(locked());
}

// The solver clicks the first line left until the mini-HO is won.
TEST_F(PlateauTest, TheOrderExitsSolverFindsEveryLine) {
  resume(symbolPlaced());
  openZone(kExit);
  const auto solve = level4::plateau::orderExitSolver();
  for (int step = 0; step < 20 && !isDone("win_orderexit"); ++step) {
    const auto moves = solve(h->game.ctx());
    if (moves.empty()) break;
    for (const auto& m : moves) console(m.line());
    idle();
  }
  EXPECT_TRUE(isDone("win_orderexit"));
}

}  // namespace
}  // namespace qv::test
