/*
 * Checks the stone-sorting game at two levels: the board's arithmetic on bare tables, then the
 * whole game played through the pointer, the script calls and the clock. The board tests need no
 * harness; the others save a row, enter, act, move the clock by a known amount and compare the
 * saved state with what the objects show. State is saved ahead of the animations, so many checks
 * come right after a click and again once the movement has ended. The later tests cover reset,
 * skip, reloads in awkward places, a damaged save and the replay, whose progress is kept apart
 * from the story's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level4/mg_onedge/mg_onedge.h"
#include "onedge_fixture.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {
namespace {

using level4::onedge::Board;
using level4::onedge::container;
using level4::onedge::stoneGlow;
using level4::onedge::stoneGroup;
using level4::onedge::stoneLight;
using level4::onedge::stonePicture;

constexpr const char* kSwap = "aud_mg_onedge_switchstones";
constexpr const char* kRight = "aud_mg_onedge_right";
constexpr const char* kInfo = "int_button_info_impl";
constexpr const char* kReset = "int_button_reset_impl";
// The buttons themselves, which slide away and hide.
constexpr const char* kButtons[] = {"int_button_info", "int_button_reset", "int_button_skip"};

// Gives the slot positions for an order straight from the board, with no game running. The stones
// are set by slot from 1, and packing follows once the whole row is known.
std::vector<double> packed(int s, const std::vector<int>& order) {
  auto t = Board::fresh();
  Board b(t);
  b.beginStage(s);
  for (std::size_t k = 0; k < order.size(); ++k) b.setStone(static_cast<int>(k) + 1, order[k]);
  b.pack();
  std::vector<double> xs;
  for (int slot = 1; slot <= b.count(); ++slot) xs.push_back(b.x(slot));
  return xs;
}

TEST(OnedgeBoard, PacksEachRowFromItsStagesOriginAndTheStonesExtents) {
  struct Case {
    int stage;
    std::vector<int> order;
    std::vector<double> xs;
  };
  // The origin is fixed but the first position is not, since it depends on the stone in slot 1: in
  // stage 1 stone 3 there gives -228, stone 2 gives -227 and stone 1 gives -216.
  for (const Case& c : {
           Case{1, {3, 1, 4, 2}, {-228, -52, 135, 318}},
           Case{2, {2, 5, 4, 3, 1}, {-289, -103, 82, 230, 403}},
           Case{3, {5, 3, 1, 6, 4, 2}, {-454, -298, -132, 22, 197, 379}},
           // The wrap-around swap of stage 1's start moves every stone.
           Case{1, {2, 1, 4, 3}, {-227, -44, 143, 325}},
           Case{1, {1, 2, 3, 4}, {-216, -48, 123, 307}},
           Case{2, {1, 2, 3, 4, 5}, {-273, -106, 48, 216, 396}},
           // Stage 3 in order packs off the skip's own table.
           Case{3, {1, 2, 3, 4, 5, 6}, {-446, -289, -146, 34, 215, 371}},
       }) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(packed(c.stage, c.order), c.xs);
  }
}

TEST(OnedgeBoard, ABoardIsSoundOnlyWithItsStagesStonesOnceEach) {
  struct Case {
    const char* what;
    rt::Value stage;
    std::vector<rt::Value> stones;
    bool sound;
  };
  // Each refused case breaks one rule at a time, so a failure names the rule that was lost. A list
  // may be longer than its stage needs: stage 2 has five stones, and the sixth entry doesn't make
  // the board unsound.
  for (const Case& c : {
           Case{"the start", 1, {3, 1, 4, 2}, true},
           Case{"stage 2 on a longer list", 2, {2, 5, 4, 3, 1, 6}, true},
           Case{"no such stage", 4, {3, 1, 4, 2}, false},
           Case{"a stage that is not whole", 1.5, {3, 1, 4, 2}, false},
           Case{"a stage as text", "1", {3, 1, 4, 2}, false},
           Case{"a stone twice", 1, {3, 3, 4, 2}, false},
           Case{"a stone of another stage", 1, {3, 1, 5, 2}, false},
           Case{"a list too short", 2, {2, 5, 4, 3}, false},
       }) {
    SCOPED_TRACE(c.what);
    auto t = Board::fresh();
    auto stones = rt::newList({});
    auto xs = rt::newList({});
    for (const auto& v : c.stones) {
      stones->push(v);
      xs->push(0);
    }
    // The values go straight into the table, past the board's setters, because a text or
    // fractional stage has to arrive as a damaged save would bring it. Positions are list 1 and
    // stones list 2 of the record; the stage number sits beside the record.
    auto record = t->get(1).table();
    record->set(1, xs);
    record->set(2, stones);
    t->set(2, c.stage);
    EXPECT_EQ(Board(t).sound(), c.sound);
  }
}

TEST(OnedgeBoard, TheSolverSortsEveryStartRowByNeighbourSwaps) {
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    auto t = Board::fresh();
    Board b(t);
    b.beginStage(s);
    int clicks = 0;
    // The solver answers 0 when there is nothing left to click, which ends the loop. The swap is
    // done by hand here, so this tests the choice of stone and not the game's click.
    while (const int stone = level4::onedge::nextClick(b)) {
      const int slot = b.slotOf(stone);
      // A stone in the last slot would swap with the first one, which is no neighbour swap and
      // would also read past the row in the next line.
      ASSERT_LT(slot, b.count());
      b.setStone(slot, b.stoneIn(slot + 1));
      b.setStone(slot + 1, stone);
      // The limit turns a solver that goes round in circles into a failure instead of a hang.
      // Neighbour swaps needed equal the pairs out of order: stage 2's start, 2 5 4 3 1, has
      // seven.
      ASSERT_LT(++clicks, 20);
    }
    EXPECT_TRUE(b.solved());
  }
}

TEST_F(OnedgeTest, AClickSwapsTheStoneWithItsRightNeighbourAlongTwoArcs) {
  enter();
  ASSERT_FALSE(h->locked());
  // Stone 1 stands in slot 2 of the starting row 3 1 4 2 and changes places with stone 4 in slot
  // 3, which gives 3 4 1 2.
  tapStone(1, 1);
  // The order is saved at once, packed again; the others keep their places.
  EXPECT_EQ(order(), (std::vector<int>{3, 4, 1, 2}));
  EXPECT_EQ(slotsX(), (std::vector<double>{-228, -44, 150, 318}));
  EXPECT_EQ(played(kSwap), 1u);
  EXPECT_TRUE(h->locked());
  // Both moving stones leave the resting depth of 10 for depths of their own, and the checks after
  // the landing make sure they return to it.
  EXPECT_EQ(props(stoneGroup(1, 1)).depth, 20);
  EXPECT_EQ(props(stoneGroup(1, 4)).depth, 15);
  h->tick(0.5);
  // Half way the clicked stone is high over the row and the other low under it.
  EXPECT_LT(props(stoneGroup(1, 1)).y, 10);
  EXPECT_GT(props(stoneGroup(1, 4)).y, 180);
  EXPECT_GT(props(stoneGroup(1, 1)).x, -52);
  EXPECT_LT(props(stoneGroup(1, 1)).x, 150);
  EXPECT_TRUE(h->locked());
  // One second has now passed, while the hop takes 19 × 0.05 + 0.1 = 1.05 s, so the input must
  // still be held.
  h->tick(0.5);
  EXPECT_TRUE(h->locked()) << "the landing is still to come";
  h->tick(kHop - 1);
  for (const auto& [stone, x] :
       std::vector<std::pair<int, double>>{{3, -228}, {4, -44}, {1, 150}, {2, 318}}) {
    EXPECT_EQ(props(stoneGroup(1, stone)).x, x) << stone;
    EXPECT_EQ(props(stoneGroup(1, stone)).y, 95) << stone;
    EXPECT_EQ(props(stoneGroup(1, stone)).depth, 10) << stone;
  }
  // Nothing came into place: no light, no sound of it, input back at the landing.
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(played(kRight), 0u);
  // The floating moves the picture inside the group, not the group itself, which is why the
  // group's position can be compared exactly while the stone floats.
  EXPECT_TRUE(h->pf.anim.running(stonePicture(1, 1), pf::Channel::Y)) << "floats again";
}

TEST_F(OnedgeTest, TheLastStoneSwapsWithTheFirstAndTheStonesBetweenCloseUp) {
  enter();
  // Stone 2 is in the last slot of 3 1 4 2, so its right neighbour is the first slot: stones 2 and
  // 3 change ends and the row becomes 2 1 4 3. The new end stones differ in extent, so stones 1
  // and 4 shift too, from -52 to -44 and from 135 to 143.
  tapStone(1, 2);
  EXPECT_EQ(order(), (std::vector<int>{2, 1, 4, 3}));
  h->tick(0.25);
  // The clicked stone rises over the row to slot 1; the first dips under it to the last slot.
  EXPECT_LT(props(stoneGroup(1, 2)).y, 95);
  EXPECT_GT(props(stoneGroup(1, 3)).y, 95);
  const double halfWay = props(stoneGroup(1, 1)).x;
  EXPECT_GT(halfWay, -52);
  EXPECT_LT(halfWay, -44);
  // At 0.51 s the stones between have already reached their places, while the two that change ends
  // need the full hop.
  h->tick(0.26);
  EXPECT_EQ(props(stoneGroup(1, 1)).x, -44);
  EXPECT_EQ(props(stoneGroup(1, 4)).x, 143);
  h->tick(kHop - 0.51);
  EXPECT_EQ(props(stoneGroup(1, 2)).x, -227);
  EXPECT_EQ(props(stoneGroup(1, 3)).x, 325);
  EXPECT_FALSE(h->locked());
}

TEST_F(OnedgeTest, StonesThatLandInTheirSlotsLightUpWithOneSound) {
  struct Case {
    const char* what;
    int stage;
    std::vector<int> saved;
    int click;
    std::vector<int> lit;
  };
  // The clicked stone need not be the one that lights. In the second case stone 3 leaves slot 1
  // and stone 1 lands there. In the third, stones 1 and 2 both land with a single sound, and stone
  // 3, already in its slot when the board was saved, stays lit.
  for (const Case& c : {
           Case{"none", 1, {3, 1, 4, 2}, 1, {0, 0, 0, 0}},
           Case{"one", 1, {3, 1, 4, 2}, 3, {1, 0, 0, 0}},
           Case{"two", 2, {2, 1, 3, 5, 4}, 2, {1, 1, 1, 0, 0}},
       }) {
    SCOPED_TRACE(c.what);
    start();
    saveBoard(c.stage, c.saved);
    enter();
    tapStone(c.stage, c.click);
    h->tick(kHop);
    EXPECT_EQ(lights(), c.lit);
    // Slot 1 can speak for the whole row because in these cases it is lit exactly when the click
    // has put a stone in place.
    const bool any = c.lit[0] == 1;
    EXPECT_EQ(played(kRight), any ? 1u : 0u);
    EXPECT_EQ(h->locked(), any) << "the pause before the win test";
    h->tick(kLight);
    EXPECT_FALSE(h->locked());
    for (int i = 1; i <= static_cast<int>(c.lit.size()); ++i) {
      EXPECT_EQ(props(stoneLight(c.stage, i)).opacity, c.lit[static_cast<std::size_t>(i - 1)]) << i;
      EXPECT_EQ(props(stoneGlow(c.stage, i)).opacity, c.lit[static_cast<std::size_t>(i - 1)]) << i;
    }
  }
  // A lit stone moved away loses its light as its hop starts.
  tapStone(2, 1);
  EXPECT_EQ(props(stoneLight(2, 1)).opacity, 0);
  EXPECT_EQ(lights()[0], 0);
  h->tick(kHop);
  EXPECT_TRUE(h->pf.anim.running(stonePicture(2, 1), pf::Channel::Y));
}

TEST_F(OnedgeTest, ASolvedStageIsSavedAtTheNextStageBeforeItsAnimationEnds) {
  for (const bool reloaded : {false, true}) {
    SCOPED_TRACE(reloaded ? "reloaded" : "live");
    start();
    // One swap short of solved: clicking stone 2 puts the row in order.
    saveBoard(1, {2, 1, 3, 4});
    enter();
    tapStone(1, 2);
    h->tick(kHop + kLight);
    EXPECT_EQ(played("aud_mg_onedge_winstage_1"), 1u);
    // The clock stands just after the win test, before the stage's animation and scroll. The save
    // already names stage 2 with its starting row, so leaving now can't lose the solved stage or
    // save a half-finished change.
    EXPECT_EQ(stage(), 2);
    EXPECT_EQ(order(), (std::vector<int>{2, 5, 4, 3, 1}));
    EXPECT_EQ(lights(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(props(container(1)).input);
    EXPECT_TRUE(h->locked());
    // Both ways must end in the same picture: the live game gets there by animation and scroll,
    // the reloaded one by laying stage 2 out from the save.
    if (reloaded) {
      reload();
      enter();
    } else {
      h->tick(kStageTime + kScroll);
      EXPECT_EQ(props(kStageAnim).x, -1537);
      EXPECT_EQ(props(container(1)).x, -817);
    }
    EXPECT_FALSE(h->locked());
    // The stage in play has its container at 549, and one scroll moves things 1366 to the left:
    // 549 - 1366 = -817 for the container left behind, 512 - 1366 = -854 for its background.
    EXPECT_EQ(props(container(2)).x, 549);
    EXPECT_EQ(props(container(2)).opacity, 1);
    EXPECT_TRUE(props(container(2)).input);
    EXPECT_EQ(props("spr_onedge_back1").x, 512);
    EXPECT_EQ(props("spr_onedge_back0").x, -854);
    EXPECT_EQ(props(kStageAnim).sequence, "func_stage_2");
    EXPECT_EQ(props(stoneGroup(2, 1)).x, 403);
    // A click on the new stage shows that its stones answer and that the game no longer works on
    // stage 1: 2 5 4 3 1 becomes 2 5 3 4 1.
    tapStone(2, 4);
    h->tick(kHop);
    EXPECT_EQ(order(), (std::vector<int>{2, 5, 3, 4, 1}));
  }
}

TEST_F(OnedgeTest, AResetRestartsOnlyTheStageOnScreen) {
  struct Case {
    int stage;
    std::vector<int> saved;
  };
  // Both rows hold stone 1 in slot 1, so a light is on before the reset and its going out can be
  // seen.
  for (const Case& c : {Case{2, {1, 5, 4, 3, 2}}, Case{3, {1, 3, 5, 6, 4, 2}}}) {
    SCOPED_TRACE(c.stage);
    start();
    saveBoard(c.stage, c.saved);
    enter();
    EXPECT_EQ(props(stoneLight(c.stage, 1)).opacity, 1);
    h->run("mg_onedge.Reset()");
    EXPECT_TRUE(h->locked());
    // The container takes a second to fade out, the row is put back while it can't be seen, and a
    // second fade brings it in again. This tick stops just past the turn.
    h->tick(1.01);
    EXPECT_NEAR(props(container(c.stage)).opacity, 0, 0.02) << "the fade back has just begun";
    const auto& st = level4::onedge::stage(c.stage);
    // The first count entries are the stage's own, so the comparison stops there.
    EXPECT_EQ(order(), std::vector<int>(st.startOrder.begin(), st.startOrder.begin() + st.count));
    h->tick(1);
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(stage(), c.stage);
    EXPECT_EQ(props(container(c.stage)).opacity, 1);
    EXPECT_EQ(slotsX(), std::vector<double>(st.startX.begin(), st.startX.begin() + st.count));
    EXPECT_EQ(props(stoneLight(c.stage, 1)).opacity, 0);
    EXPECT_EQ(props(stoneGroup(c.stage, st.startOrder[0])).x, st.startX[0]);
  }
}

TEST_F(OnedgeTest, ASkipSolvesEveryStageLeftScrollsOnceAndWinsWithoutTheMark) {
  for (int from = 1; from <= 3; ++from) {
    SCOPED_TRACE(from);
    start();
    if (from > 1) {
      const auto& st = level4::onedge::stage(from);
      saveBoard(from, std::vector<int>(st.startOrder.begin(), st.startOrder.begin() + st.count));
    }
    enter();
    h->run("mg_onedge.Skip()");
    h->tick(1.01);
    // Wherever the skip began, the board goes straight to stage 3 in order, saved before any
    // scroll has run.
    EXPECT_EQ(stage(), 3);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(entry()->get("skip").num(-1), 1);
    EXPECT_FALSE(props("int_button_skip").input) << "the win's closing steps ran at the skip";
    // The skip places the stones from its own table: packing the same order would put stone 4 at
    // 34, as the board test above shows, and not at 49.
    EXPECT_EQ(props(stoneGroup(3, 4)).x, 49);
    // From stage 1 or 2 there is one scroll to wait for; at stage 3 there is none, as its
    // container is already in place.
    h->tick(0.5 + (from < 3 ? kScroll : 0));
    EXPECT_EQ(props(container(3)).x, 549);
    EXPECT_EQ(props("spr_onedge_back2").x, 512);
    if (from == 1) {
      // A single scroll carries stage 1 past two widths: 549 - 2 × 1366 = -2183.
      EXPECT_EQ(props(container(1)).x, -2183);
    }
    if (from == 2) {
      EXPECT_EQ(props(container(2)).x, -817);
    }
    idle();
    EXPECT_TRUE(isDone(kEvent));
    EXPECT_EQ(onScreen(), "rm_lvl4plateau");
    EXPECT_EQ(played("aud_mg_onedge_winstage_2"), 1u);
    auto record = h->pf.profiles.record();
    EXPECT_TRUE(rt::getPath(rt::Value(record), {"noskipgames", kEvent}).isNil());
    EXPECT_EQ(timedVisits(), Strings{});
    EXPECT_FALSE(h->locked());
  }
}

// A skipped game left during its closing reopens with stage 3 solved and `skip` 1: its win
// runs once more in that opening, so the buttons go and the visit's count ends.
TEST_F(OnedgeTest, ASkippedGameReopenedDuringItsClosingStillTakesTheButtonsDown) {
  enter();
  ASSERT_EQ(timedVisits(), Strings{kGame});
  h->run("mg_onedge.Skip()");
  // About seven seconds in, the scroll is over but the win has not been recorded, which the two
  // checks below confirm before the reload.
  h->tick(1.01 + 0.5 + kScroll + 0.5 + kStageTime + 1);
  ASSERT_EQ(onScreen(), kGame);
  ASSERT_FALSE(isDone(kEvent));
  // The profile resumes inside the game, whose opening plays the last stage's win again.
  reload();
  EXPECT_EQ(played("aud_mg_onedge_winstage_2"), 1u);
  EXPECT_EQ(stage(), 3);
  EXPECT_EQ(onScreen(), "rm_lvl4plateau");
  EXPECT_TRUE(isDone(kEvent));
  for (const char* b : kButtons) EXPECT_FALSE(props(b).visible) << b;
  // The info button's look is back down from where the game raised it.
  EXPECT_EQ(props(kInfo).y, 440);
  EXPECT_EQ(timedVisits(), Strings{});
  EXPECT_TRUE(rt::getPath(rt::Value(h->pf.profiles.record()), {"noskipgames", kEvent}).isNil());
  EXPECT_FALSE(h->locked());
}

TEST_F(OnedgeTest, TheRowPutInOrderWinsIntoThePlateauAndOpensTheDesertsWayOn) {
  enter();
  EXPECT_EQ(props(kInfo).y, 200);
  EXPECT_EQ(props(kReset).y, 280);
  // The board is read afresh from the save each turn, because a click can finish a stage and bring
  // up another row. Waiting until all is quiet lets that change finish before the next tap, and
  // the limit keeps a game that never wins from looping for ever.
  for (int clicks = 0; !isDone(kEvent) && clicks < 40; ++clicks) {
    const Board b(entry()->get("state").table());
    const int stone = level4::onedge::nextClick(b);
    // A 0 here would mean that the row is in order and yet the game has not won.
    ASSERT_NE(stone, 0);
    tapStone(b.stageNumber(), stone);
    idle();
  }
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_EQ(onScreen(), "rm_lvl4plateau");
  EXPECT_EQ(props(kInfo).y, 440);
  EXPECT_EQ(props(kReset).y, 520);
  for (const char* b : kButtons) EXPECT_FALSE(props(b).visible) << b;
  auto record = h->pf.profiles.record();
  EXPECT_EQ(rt::getPath(rt::Value(record), {"noskipgames", kEvent}).num(0), 1);
  EXPECT_EQ(timedVisits(), Strings{});
  // The win's effects on the desert are seen by going back there: the gate into the game is gone
  // and the way to the plateau is visible and takes input.
  h->run("cmn.GotoRoom('rm_lvl4desert')");
  idle();
  EXPECT_FALSE(exists(kEntryGate));
  EXPECT_EQ(props(kPlateauGate).opacity, 1);
  EXPECT_TRUE(props(kPlateauGate).input);
}

TEST_F(OnedgeTest, LeavingThroughTheExitGatePutsTheButtonsBackAndKeepsTheRow) {
  enter();
  tapStone(1, 1);
  idle();
  tap(kExitGate);
  idle();
  ASSERT_EQ(onScreen(), "rm_lvl4desert");
  EXPECT_EQ(props(kInfo).y, 440);
  EXPECT_EQ(props(kReset).y, 520);
  reload();
  enter();
  EXPECT_EQ(order(), (std::vector<int>{3, 4, 1, 2}));
  EXPECT_EQ(props(stoneGroup(1, 1)).x, 150);
}

TEST_F(OnedgeTest, ADamagedSavedBoardIsLoggedOnceAndStartsAfresh) {
  auto e = entry("ext");
  ASSERT_TRUE(e);
  // Damaged in two ways: the record has no lists, and there is no stage 7.
  e->set("state", rt::newList({rt::newList({}), 7}));
  reload();
  enter();
  EXPECT_EQ(h->countLogged("mg_onedge: the saved board is damaged"), 1u);
  EXPECT_EQ(stage(), 1);
  EXPECT_EQ(order(), (std::vector<int>{3, 1, 4, 2}));
  // Stage 1 has stones 1 to 4, so the call is refused with a log line and must not leave the input
  // locked.
  h->run("mg_onedge.StoneClick(5)");
  EXPECT_EQ(h->countLogged("stage 1 has no stone 5"), 1u);
  EXPECT_FALSE(h->locked());
}

TEST_F(OnedgeTest, AReplayStartsAtStageOneAndEndsInTheResultWindow) {
  const auto& st = level4::onedge::stage(3);
  // The story's board is put at stage 3 so that a replay reading the wrong track would show at
  // once. The last checks find it still there.
  saveBoard(3, std::vector<int>(st.startOrder.begin(), st.startOrder.begin() + st.count));
  enterReplay(*h, "assets/levels/level4/mg_onedge/mod_onedge", "mg_onedge");
  h->tick(1.5);
  ASSERT_EQ(onScreen(), kGame);
  EXPECT_EQ(stage(), 1);
  EXPECT_EQ(props(container(1)).x, 549);
  EXPECT_TRUE(props(container(1)).input);
  EXPECT_EQ(props(container(3)).x, 1915);
  EXPECT_EQ(props("spr_onedge_back0").x, 512);
  EXPECT_TRUE(props(kExitGate).input);
  h->run("mg_onedge.Skip()");
  idle();
  EXPECT_EQ(entry("secret")->get("done").num(0), 1);
  EXPECT_EQ(onScreen(), kGame);
  EXPECT_FALSE(props(kExitGate).input);
  // The story's row is left alone.
  EXPECT_EQ(entry("ext")->get("state").get(2).num(0), 3);
  EXPECT_FALSE(entry("ext")->get("done").num(0) == 1);
}

TEST_F(OnedgeTest, ItsStandInHoldsWhatTheGameNamesAndBinds) {
  enter();
  Strings named = {kStageAnim, "anm_onedge_inthedistance", "tmr_onedge_timer", kExitGate,
                   "grm_onedge_lvl4desert_focus"};
  for (int s = 1; s <= 3; ++s) {
    named.push_back(container(s));
    named.push_back(level4::onedge::background(s));
    for (int i = 1; i <= level4::onedge::stage(s).count; ++i)
      for (const auto& o :
           {stoneGroup(s, i), stonePicture(s, i), stoneLight(s, i), stoneGlow(s, i)})
        named.push_back(o);
  }
  for (const auto& o : named) EXPECT_TRUE(exists(o)) << o;
  // The check returns the mismatches it finds, so an empty list is a pass.
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(),
                              kit::RoomView(mgframe::declaration(level4::onedge::config())), {}),
            Strings{});
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), kit::RoomView(kit::RoomDecl{.room = kGame}), {}),
            Strings{});
  // The handler passes the stone's number without its stage, so the game has to take the stage
  // from the board.
  EXPECT_EQ(h->hp.scene().handler(stoneGroup(3, 6), pf::PointerEvent::Down).toString(),
            "mg_onedge.StoneClick(6)");
}

}  // namespace
}  // namespace qv::test
