// The ritual in the story and in the extras room's replay: the tile panel and its flips, the
// board's saved form, the water before and after the board, the trios, the second pouring, the
// amulet, the win on entry, reset and skip, the take back to the sanctuary, the chapter's rule
// playing it, and replays that start afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level3/mg_lvl3ritual/mg_lvl3ritual.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "ritual_fixture.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

constexpr const char* kRight = "aud_mg_lvl3ritual_rightitems";
constexpr const char* kWrong = "aud_mg_lvl3ritual_wrongitems";
constexpr const char* kWater1 = "aud_mg_lvl3ritual_water1";
constexpr const char* kWater2 = "aud_mg_lvl3ritual_water2";

// Number 0 is the picture shared by the tiles that are down; 1 to 9 are the faces of the tiles
// that are up.
std::string picturePath(int n) {
  return "assets/levels/level3/mg_lvl3ritual/part_" + std::to_string(n);
}

// A click turns the tile and its side neighbours, so only the parity of clicks counts, not their
// order. With each tile clicked once, a corner turns 3 times, the centre 5 and an edge 4: the
// corners and centre go from 0 to 1, the edges stay 1, and the board is all ones.
TEST_F(RitualTest, TheStartBoardIsSolvedByEachTileOnceInAnyOrder) {
  const std::vector<std::vector<int>> orders = {
      {1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {5, 1, 9, 3, 7, 2, 8, 4, 6}};
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    // A new profile for each order; without it the second order would meet a solved board and a
    // panel that no longer opens.
    start();
    enter();
    EXPECT_EQ(tiles(), "010101010");
    openPanel();
    clickTiles(std::vector<int>(order.begin(), order.end() - 1));
    // The click left out is still owed. In the first order that is tile 9, so tiles 6, 8 and 9 are
    // down and the board reads 111110100.
    EXPECT_NE(tiles(), "solved") << "no eight of them solve it";
    EXPECT_EQ(props(kPanel).opacity, 1);
    clickTiles({order.back()});
    EXPECT_EQ(tiles(), "solved");
    // The -1 is what a missing field would give. It differs from both 0 and 1, so an unsaved value
    // cannot pass either check; later tests use it the same way.
    EXPECT_EQ(field(1).num(-1), 1) << "saved as the number 1";
    EXPECT_EQ(played("aud_mg_lvl3ritual_mmg_win"), 1u);
    EXPECT_EQ(props(kPanel).opacity, 0);
    EXPECT_FALSE(props(kPanel).input);
    EXPECT_FALSE(props(kLeftVase).input) << "the panel no longer opens";
    EXPECT_EQ(entry()->get("stage").num(0), 1);
    EXPECT_FALSE(h->locked());
  }
  // Solved, the saved board stays a number across a reload, and the water works.
  reload();
  enter();
  EXPECT_EQ(field(1).num(-1), 1);
  EXPECT_FALSE(props(kLeftVase).input);
  pourFirst();
}

TEST_F(RitualTest, ACornerAnEdgeAndTheCentreTurnThreeFourAndFiveTiles) {
  struct Case {
    int tile;
    const char* after;  // the board from 010101010
  };
  // Tile 2 turns 1, 2, 3 and 5: from 010101010 tile 1 goes up, 2 down, 3 up and 5 up, which gives
  // 101111010. Tile 9 turns only 6, 8 and 9.
  const Case cases[] = {{1, "100001010"}, {2, "101111010"}, {5, "000010000"}, {9, "010100001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    start();
    enter();
    openPanel();
    tap(tile(c.tile));
    // Read before any time passes: the board is saved at the click, while the pictures follow with
    // the flip.
    EXPECT_EQ(tiles(), c.after) << "changed at the click";
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(played("aud_mg_lvl3ritual_tiles"), 1u);
    h->tick(0.35);
    EXPECT_FALSE(h->locked());
    for (int n = 1; n <= 9; ++n) {
      const bool up = c.after[n - 1] == '1';
      EXPECT_EQ(props(tile(n)).resource, picturePath(up ? n : 0)) << n;
      // The selection overlay has to carry the same picture as its tile, or a highlight would show
      // the wrong side.
      EXPECT_EQ(props(tile(n) + "_select").resource, props(tile(n)).resource) << n;
      EXPECT_EQ(props(tile(n)).opacity, 1) << n;
    }
    // Clicked again, it undoes itself.
    tap(tile(c.tile));
    h->tick(0.35);
    EXPECT_EQ(tiles(), "010101010");
  }
}

TEST_F(RitualTest, ThePanelOpensAtStageTwoClosesAtStageOneAndShowsTheBoardItWasLeftWith) {
  constexpr const char* kInfoBlink = "spr_int_button_info_focus";
  enter();
  openPanel();
  EXPECT_EQ(entry()->get("stage").num(0), 2);
  EXPECT_TRUE(props(kPanel).input);
  EXPECT_EQ(played("aud_mg_lvl3ritual_mmg_appear"), 1u);
  // Opening has already taken 0.55 s, so this looks at the blink partway, hence a bound and not an
  // exact opacity.
  h->tick(0.25);
  EXPECT_GT(props(kInfoBlink).opacity, 0.5) << "the info button blinks at the fade's end";
  // Time for the first blink to run out, so the one seen after the close is a new one.
  h->tick(1.2);
  clickTiles({1});
  tap("btn_lvl3ritual_bowlminigame_close");
  EXPECT_TRUE(h->locked());
  h->tick(0.55);
  EXPECT_EQ(entry()->get("stage").num(0), 1);
  h->tick(0.25);
  EXPECT_GT(props(kInfoBlink).opacity, 0.5);
  EXPECT_EQ(props(kPanel).opacity, 0);
  EXPECT_FALSE(props(kPanel).input);
  EXPECT_EQ(played("aud_mg_lvl3ritual_mmg_appear"), 1u) << "no sound at the close";
  EXPECT_FALSE(h->locked());
  // Left and reloaded, the panel is closed and opens on the board kept.
  reload();
  enter();
  EXPECT_EQ(props(kPanel).opacity, 0);
  openPanel();
  EXPECT_EQ(tiles(), "100001010");
  // Tile 1 started down and tile 2 up, so these two pictures show that the kept board is drawn and
  // not the start board.
  EXPECT_EQ(props(tile(1)).resource, picturePath(1));
  EXPECT_EQ(props(tile(2)).resource, picturePath(0));
}

// Each highlight takes the rest of its 0.3 s from where it stands: the tile's focus and its
// neighbours' selections.
TEST_F(RitualTest, AHoverHighlightsTheTileAndTheNeighboursThatWouldTurnWithIt) {
  enter();
  openPanel();
  const auto at = h->pf.pointer.centreOf(tile(5));
  ASSERT_TRUE(at);
  h->hp.pointer().move(at->x, at->y);
  EXPECT_EQ(h->pf.cursors.current(), h->rt.global("CURSOR_HAND").integer());
  // Just past the 0.3 s of a highlight, so the opacities have reached their ends and can be
  // compared exactly.
  h->tick(0.31);
  EXPECT_EQ(props(tile(5) + "_focus").opacity, 1);
  for (int m : {2, 4, 6, 8}) EXPECT_EQ(props(tile(m) + "_select").opacity, 1) << m;
  // Tile 5 itself is in this list: the tile under the pointer is marked by its focus, and only its
  // neighbours by the selection.
  for (int m : {1, 3, 5, 7, 9}) EXPECT_EQ(props(tile(m) + "_select").opacity, 0) << m;
  h->hp.pointer().move(at->x + 120, at->y);
  EXPECT_EQ(h->pf.cursors.current(), h->rt.global("CURSOR_HAND").integer()) << "onto tile 6";
  h->tick(0.31);
  EXPECT_EQ(props(tile(5) + "_focus").opacity, 0);
  EXPECT_EQ(props(tile(6) + "_focus").opacity, 1);
  // The neighbours of tile 6 are 3, 5 and 9. Tile 5 changes from focus to selection, while 2, 4
  // and 8 belonged only to tile 5 and fade.
  for (int m : {3, 5, 9}) EXPECT_EQ(props(tile(m) + "_select").opacity, 1) << m;
  for (int m : {2, 4, 8}) EXPECT_EQ(props(tile(m) + "_select").opacity, 0) << m;
}

TEST_F(RitualTest, TheWaterBeforeTheBoardOnlySaysSoAndPoursOnceItIsSolved) {
  enter();
  const auto at = h->pf.pointer.centreOf(kWater);
  ASSERT_TRUE(at);
  h->hp.pointer().move(at->x, at->y);
  EXPECT_EQ(h->pf.cursors.current(), h->rt.global("CURSOR_QUESTION").integer());
  tap(kWater);
  idle();
  EXPECT_TRUE(textShown(*h, "obj_lvl3ritual_clk_water"));
  EXPECT_EQ(field(2).num(-1), 0);
  EXPECT_EQ(played(kWater1), 0u);
  // The handler is called directly, past the pointer, so the refusal must come from the function
  // itself and not from the object's input flag.
  h->run("mg_lvl3ritual.clk_water()");
  EXPECT_EQ(field(2).num(-1), 0) << "a call by name is refused too";
  solveBoard();
  // The pointer is taken off the water and brought back, so the cursor is chosen by a fresh hover
  // now that the board is solved.
  h->hp.pointer().move(512, 700);
  h->hp.pointer().move(at->x, at->y);
  EXPECT_EQ(h->pf.cursors.current(), h->rt.global("CURSOR_HAND").integer());
  tap(kWater);
  EXPECT_TRUE(h->locked());
  // Saved at the press, while the scene is still locked, so the pouring counts before its
  // animation has ended.
  EXPECT_EQ(field(2).num(-1), 1);
  idle();
  EXPECT_EQ(played(kWater1), 1u);
  EXPECT_FALSE(props(kWater).input);
  EXPECT_EQ(props(kBowls).sequence, "func_water_bowl");
  EXPECT_EQ(props(kBowls).frame, 0);
  EXPECT_EQ(props("anm_lvl3ritual_bowl_left_fx").opacity, 1);
  EXPECT_FALSE(props(kBowls).input) << "no trio yet";
}

// Order matters as much as content: grass, mushroom, blackberry holds the right three and is still
// refused. Nothing is judged until the third drop.
TEST_F(RitualTest, TheVaseJudgesEachTrioInDropOrderAndAWrongOneEmptiesIt) {
  struct Case {
    const char* what;
    std::vector<int> drops;
    bool right;
  };
  const Case cases[] = {
      {"mushroom, grass, blackberry", {3, 2, 1}, true},
      {"grass, mushroom, blackberry", {2, 3, 1}, false},
      {"blackberry, grass, mushroom", {1, 2, 3}, false},
      {"the decoy last", {3, 2, 4}, false},
      {"the decoy first", {4, 2, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    enter();
    // An ingredient can be dragged only after it has been picked, so all the picks come before the
    // first drop.
    for (int k : c.drops) pick(k);
    for (std::size_t i = 0; i < c.drops.size(); ++i) {
      const int k = c.drops[i];
      dropInVase(k);
      if (i + 1 < c.drops.size()) {
        EXPECT_EQ(vase().size(), i + 1);
        EXPECT_EQ(props(sprite(k)).opacity, 0) << "in the vase";
        // Neither verdict may sound while the vase holds one or two.
        EXPECT_EQ(played(kRight) + played(kWrong), 0u);
      }
    }
    EXPECT_EQ(played(kRight), c.right ? 1u : 0u);
    EXPECT_EQ(played(kWrong), c.right ? 0u : 1u);
    EXPECT_FALSE(h->locked());
    if (c.right) {
      EXPECT_EQ(vase(), (std::vector<int>{3, 2, 1}));
      for (int k = 1; k <= 4; ++k) EXPECT_FALSE(props(picking(k)).input) << k;
      EXPECT_FALSE(props(clickArea(4)).input) << "the decoy can no longer be picked";
    } else {
      EXPECT_EQ(vase(), std::vector<int>{});
      for (int k : c.drops) {
        EXPECT_EQ(props(sprite(k)).opacity, 1) << k;
        EXPECT_TRUE(props(sprite(k)).input) << k;
        // Emptying the vase leaves the picked flags alone; if they were cleared, the sprites would
        // have to be picked again before another drag.
        EXPECT_EQ(field(3).get(k).num(0), 1) << "still picked";
      }
      // Dragged again at once, the right three win through.
      for (int k : {3, 2, 1}) {
        // Needed where the wrong trio held the decoy: after 3, 2, 4 the blackberry was never
        // picked, and after 4, 2, 1 the mushroom was not.
        if (!field(3).get(k).num(0)) pick(k);
        dropInVase(k);
      }
      EXPECT_EQ(played(kRight), 1u);
    }
    EXPECT_EQ(props("anm_lvl3ritual_bowl_right_fx").opacity, 0);
  }
}

// The vase is saved as a list in drop order, so after a reload the next drop is judged as if there
// had been no break: with the mushroom kept, grass and blackberry must follow.
TEST_F(RitualTest, OneOrTwoIngredientsStayInTheVaseAcrossAReloadAndTheTrioGoesOnInOrder) {
  for (int kept : {1, 2}) {
    SCOPED_TRACE(kept);
    start();
    enter();
    for (int k : {3, 2, 1}) pick(k);
    dropInVase(3);
    if (kept == 2) dropInVase(2);
    reload();
    enter();
    EXPECT_EQ(vase().size(), static_cast<std::size_t>(kept));
    EXPECT_EQ(props(sprite(3)).opacity, 0);
    EXPECT_EQ(props(sprite(2)).opacity, kept == 2 ? 0 : 1);
    EXPECT_TRUE(props(picking(1)).input) << "picked, so draggable";
    // Once picked, the click area gives way to the picking animation, and that has to be restored
    // from the saved flag.
    EXPECT_FALSE(props(clickArea(1)).input);
    if (kept == 1) dropInVase(2);
    dropInVase(1);
    EXPECT_EQ(vase(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(played(kRight), 1u);
  }
}

// Saved while a wrong trio was being turned away, the vase held three that a later entry would
// have drawn as the right trio, with nothing left to drag and the bowls refusing the click.
TEST_F(RitualTest, AWrongTrioSavedInTheVaseComesBackOutAtTheNextEntry) {
  // Board solved, first pouring done, all four picked, and the right three in the wrong order.
  saveState(board({1}, 1, {1, 1, 1, 1}, {2, 3, 1}, 0, 0));
  enter();
  EXPECT_EQ(h->countLogged("a wrong trio was saved in the vase"), 1u);
  EXPECT_EQ(vase(), std::vector<int>{});
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(props(sprite(k)).opacity, 1) << k;
    EXPECT_TRUE(props(picking(k)).input) << k;
  }
  EXPECT_FALSE(props(kBowls).input);
  for (int k : {3, 2, 1}) dropInVase(k);
  EXPECT_EQ(played(kRight), 1u);
  // The bowls open as soon as the trio is right, because the first pouring was already in the
  // saved board.
  EXPECT_TRUE(props(kBowls).input);
}

TEST_F(RitualTest, AnIngredientDroppedElsewhereGoesBackWithTheWrongUseText) {
  enter();
  pick(2);
  const pf::ObjectProps before = props(sprite(2));
  ASSERT_TRUE(h->hp.pointer().drag(sprite(2), kWater));
  idle();
  EXPECT_EQ(props(sprite(2)).x, before.x);
  EXPECT_EQ(props(sprite(2)).y, before.y);
  // The sprite must be back inside its own holder as well as at its old coordinates, with its
  // shadow shown again.
  EXPECT_EQ(h->hp.scene().parent(sprite(2)), "obj_lvl3ritual_grass");
  EXPECT_EQ(props(sprite(2) + "_sh").opacity, 1);
  EXPECT_TRUE(textShown(*h, "wrongapply"));
  EXPECT_EQ(played("aud_aud_mg_lvl3ritual_take_tablet_drop_object"), 1u);
  EXPECT_EQ(vase(), std::vector<int>{});
  // Not picked, its sprite cannot be dragged at all.
  ASSERT_TRUE(h->hp.pointer().drag(sprite(1), kRightVase));
  idle();
  EXPECT_EQ(vase(), std::vector<int>{});
}

// The two conditions may be met in either order, so whichever comes second has to open the bowls;
// both orders are played.
TEST_F(RitualTest, TheBowlsTakeTheSecondPouringOnlyOnceTheFirstAndTheRightTrioAreDone) {
  for (bool trioFirst : {true, false}) {
    SCOPED_TRACE(trioFirst ? "the trio before the first pouring" : "the pouring first");
    start();
    enter();
    if (!trioFirst) {
      solveBoard();
      pourFirst();
      EXPECT_FALSE(props(kBowls).input);
    }
    for (int k : {3, 2, 1}) pick(k);
    for (int k : {3, 2, 1}) dropInVase(k);
    if (trioFirst) {
      EXPECT_FALSE(props(kBowls).input) << "no first pouring yet";
      // Called by name with the trio right but no first pouring: the function checks the saved
      // steps itself, and field 5 stays 0.
      h->run("mg_lvl3ritual.clk_water_2()");
      EXPECT_EQ(field(5).num(-1), 0);
      solveBoard();
      pourFirst();
    }
    EXPECT_TRUE(props(kBowls).input);
    tap(kBowls);
    EXPECT_EQ(field(5).num(-1), 1);
    idle();
    EXPECT_EQ(played(kWater2), 1u);
    EXPECT_FALSE(props(kBowls).input);
    // The second pouring moves the mushroom's animation to depth 4; the reset test expects 6
    // again.
    EXPECT_EQ(props(picking(3)).depth, 4);
    EXPECT_TRUE(props("obj_lvl3ritual_clk_water2").input);
  }
}

TEST_F(RitualTest, TheAmuletBeforeTheSecondPouringGoesBackAndAfterItWinsTheRitual) {
  // Everything is done except the second pouring and the amulet, and the decoy is not picked.
  saveState(board({1}, 1, {1, 1, 1, 0}, {3, 2, 1}, 0, 0));
  enter();
  const pf::ObjectProps before = props(kAmulet);
  // The same amulet and the same vase as in the winning drag further down; only the second pouring
  // makes the difference.
  ASSERT_TRUE(h->hp.pointer().drag(kAmulet, kRightVase));
  idle();
  EXPECT_EQ(played("aud_mg_lvl3ritual_amulet_take"), 1u);
  EXPECT_EQ(played("aud_mg_lvl3ritual_click_place"), 1u);
  EXPECT_TRUE(textShown(*h, "wrongapply"));
  EXPECT_EQ(props(kAmulet).x, before.x);
  EXPECT_EQ(props(kAmulet).depth, 2);
  EXPECT_EQ(field(6).num(-1), 0);
  EXPECT_FALSE(done(kEvent));
  tap(kBowls);
  idle();
  ASSERT_TRUE(h->hp.pointer().drag(kAmulet, kRightVase));
  EXPECT_TRUE(h->locked());
  // The amulet is saved at the drop, but the win is recorded only after the animation. A game left
  // in between is what the next test enters.
  EXPECT_EQ(field(6).num(-1), 1);
  EXPECT_EQ(played("aud_use_item"), 1u);
  EXPECT_EQ(played("aud_mg_lvl3ritual_amulet_use"), 1u);
  idle();
  EXPECT_TRUE(done(kEvent));
  auto record = h->pf.profiles.record();
  // A win by play is noted here; the skip test expects no such note.
  EXPECT_EQ(rt::getPath(rt::Value(record), {"noskipgames", kEvent}).num(0), 1);
  EXPECT_FALSE(exists(kAmulet));
  EXPECT_FALSE(exists(kRightVase));
  EXPECT_TRUE(props(kBowlWithAmulet).input);
  EXPECT_EQ(props(kBowlWithAmulet).opacity, 1);
  EXPECT_TRUE(props("gfx_lvl3ritual_chargedguardianamulet").visible);
  EXPECT_FALSE(props("spr_lvl3ritual_tablet_small").input);
  EXPECT_FALSE(h->locked());
}

TEST_F(RitualTest, EnteredWithTheAmuletPlacedAndTheWinNotRecordedItWinsAtOnce) {
  // All six fields are finished, but the win event is absent from the profile.
  saveState(board({1}, 1, {1, 1, 1, 1}, {3, 2, 1}, 1, 1));
  enter();
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_TRUE(done(kEvent));
  EXPECT_EQ(played("aud_use_item"), 1u);
  EXPECT_EQ(played("aud_mg_lvl3ritual_amulet_use"), 1u);
  EXPECT_TRUE(props(kBowlWithAmulet).input);
  // Won, a reload draws it won and plays nothing again.
  reload();
  enter();
  idle();
  // The sound count starts over with the reload, so 0 means that the second entry stayed silent.
  EXPECT_EQ(played("aud_mg_lvl3ritual_amulet_use"), 0u);
  EXPECT_FALSE(exists(kAmulet));
  EXPECT_TRUE(props(kBowlWithAmulet).input);
  EXPECT_TRUE(props("gfx_lvl3ritual_chargedguardianamulet").visible);
}

TEST_F(RitualTest, AResetAfterBothPouringsAndTheTrioStartsOverAndKeepsTheAmulet) {
  saveState(board({1}, 1, {1, 1, 1, 1}, {3, 2, 1}, 1, 0));
  enter();
  EXPECT_FALSE(props(kBowls).input);
  ASSERT_TRUE(props("obj_lvl3ritual_clk_water2").input);
  h->run("mg_lvl3ritual.Reset()");
  EXPECT_TRUE(h->locked());
  // The start board is in the save before the animations run, so leaving during the 0.7 s below
  // would still keep the reset.
  EXPECT_EQ(tiles(), "010101010") << "saved at once";
  EXPECT_EQ(entry()->get("skip").num(-1), 0);
  h->tick(0.7);
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(props(kLeftVase).input);
  EXPECT_TRUE(props(kWater).input);
  EXPECT_FALSE(props(kBowls).input);
  // This is the sequence of the bowls before any pouring; after the first one it is
  // func_water_bowl.
  EXPECT_EQ(props(kBowls).sequence, "func_water_use");
  EXPECT_EQ(props(kBowls).opacity, 1);
  EXPECT_EQ(props("anm_lvl3ritual_bowl_left_fx").opacity, 0);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(props(clickArea(k)).input) << k;
    EXPECT_FALSE(props(picking(k)).input) << k;
    EXPECT_EQ(props(picking(k)).opacity, 1) << k;
    EXPECT_EQ(props(sprite(k)).opacity, 1) << k;
  }
  EXPECT_EQ(props(picking(3)).depth, 6);
  EXPECT_EQ(h->hp.scene().parent(picking(1)), "obj_lvl3ritual_blackberry_hub");
  EXPECT_TRUE(props(kAmulet).input) << "the amulet is left as it was";
  EXPECT_TRUE(props("obj_lvl3ritual_clk_water2").input);
  // The water asks for the board again, and the bowls wait for both steps again.
  tap(kWater);
  idle();
  EXPECT_EQ(field(2).num(-1), 0);
  solveBoard();
  pourFirst();
  // The first pouring alone must not open the bowls: the trio from before the reset no longer
  // counts.
  EXPECT_FALSE(props(kBowls).input);
  for (int k : {3, 2, 1}) pick(k);
  for (int k : {3, 2, 1}) dropInVase(k);
  EXPECT_TRUE(props(kBowls).input);
}

TEST_F(RitualTest, AResetWithTheNoteOpenClosesItWithItsSound) {
  enter();
  tap("spr_lvl3ritual_tablet_small");
  h->tick(0.55);
  ASSERT_EQ(props(kNote).opacity, 1);
  EXPECT_EQ(played("aud_mg_lvl3ritual_take_tablet"), 1u);
  h->run("mg_lvl3ritual.Reset()");
  EXPECT_EQ(played("aud_mg_lvl3ritual_drop_tablet"), 1u);
  idle();
  EXPECT_EQ(props(kNote).opacity, 0);
  EXPECT_FALSE(props(kNote).input);
  // The note opens again from the tablet and closes by a press on it.
  tap("spr_lvl3ritual_tablet_small");
  h->tick(0.55);
  tap(kNote);
  h->tick(0.55);
  EXPECT_EQ(props(kNote).opacity, 0);
  // Two in all: one from the reset that closed the note and one from the press on it.
  EXPECT_EQ(played("aud_mg_lvl3ritual_drop_tablet"), 2u);
}

TEST_F(RitualTest, ASkipPlaysOnlyWhatIsMissingKeepsTheDecoysFlagAndWins) {
  struct Case {
    const char* what;
    rt::TablePtr state;
    bool panelOpen;
    std::size_t water1, water2;
    int decoy;
  };
  // The water counts follow from the saved board. With the first pouring done and two in the vase,
  // only the second sounds (0 and 1); with both done, neither does.
  const Case cases[] = {
      {"from the start", nullptr, false, 1, 1, 0},
      {"the panel open", nullptr, true, 1, 1, 0},
      {"poured, two in the vase, the decoy picked", board({1}, 1, {0, 1, 1, 1}, {3, 2}, 0, 0),
       false, 0, 1, 1},
      {"after the second pouring", board({1}, 1, {1, 1, 1, 0}, {3, 2, 1}, 1, 0), false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    if (c.state) saveState(c.state);
    enter();
    if (c.panelOpen) openPanel();
    h->run("mg_lvl3ritual.Skip()");
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(entry()->get("skip").num(-1), 1);
    // The saved board goes to its end at once, before any animation has played, so an interrupted
    // skip is still a finished ritual.
    EXPECT_EQ(tiles(), "solved");
    EXPECT_EQ(vase(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(field(3).get(4).num(-1), c.decoy) << "the decoy's flag kept";
    EXPECT_EQ(field(6).num(-1), 1);
    idle();
    EXPECT_EQ(played(kWater1), c.water1);
    EXPECT_EQ(played(kWater2), c.water2);
    EXPECT_TRUE(done(kEvent));
    EXPECT_EQ(props(kPanel).opacity, 0);
    auto record = h->pf.profiles.record();
    // A skipped game gets no entry here, unlike the one won by play.
    EXPECT_TRUE(rt::getPath(rt::Value(record), {"noskipgames", kEvent}).isNil());
    EXPECT_TRUE(props(kBowlWithAmulet).input);
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(RitualTest, TheTakeCarriesTheChargedAmuletBackToTheSanctuary) {
  // The amulet is placed and the win not recorded, so entering wins by itself and the test can go
  // straight to the take.
  saveState(board({1}, 1, {1, 1, 1, 0}, {3, 2, 1}, 1, 1));
  Strings lowered;
  auto map = h->rt.module("int_map_impl");
  const rt::Value original = map->get("DecreaseRoomTasks");
  // The wrapper notes the room and hands the call on to the original, so the map still does its
  // own work while the test counts the calls.
  map->set("DecreaseRoomTasks", rt::fn("test.DecreaseRoomTasks", [&](const rt::Args& a) {
             lowered.push_back(rt::arg(a, 0).toString());
             return h->rt.callHeld(original, a);
           }));
  enter();
  idle();
  ASSERT_TRUE(done(kEvent));
  tap(kTakeObject);
  idle();
  EXPECT_TRUE(done(kTake));
  EXPECT_EQ(room(), "rm_sanctuary");
  EXPECT_EQ(played("aud_game_take_stuff"), 1u);
  EXPECT_EQ(lowered, Strings{"rm_sanctuary"});
  const Strings items = inventoryItems(*h);
  EXPECT_NE(std::find(items.begin(), items.end(), "inv_chargedguardianamulet"), items.end());
  // After the take the gate and the amulet on the altar are gone, while the water stays visible.
  EXPECT_FALSE(exists(kEntryGate));
  EXPECT_FALSE(exists("anm_sanctuary_ancientaltar_amulet"));
  EXPECT_EQ(props("spr_sanctuary_ancientaltar_mg_water").opacity, 1);
  EXPECT_FALSE(exists("gfx_lvl3ritual_chargedguardianamulet"));
}

TEST_F(RitualTest, LeftThroughItsGateAndEnteredAgainItGoesOnWhereItWasLeft) {
  enter();
  solveBoard();
  for (int k : {3, 4}) pick(k);
  dropInVase(3);
  tap("spr_lvl3ritual_tablet_small");
  h->tick(0.55);
  tap(kNote);
  h->tick(0.55);
  tap(kExitGate);
  idle();
  ASSERT_EQ(room(), "rm_sanctuary");
  tap(kEntryGate);
  idle();
  ASSERT_EQ(room(), kGame);
  EXPECT_EQ(tiles(), "solved");
  EXPECT_FALSE(props(kLeftVase).input);
  EXPECT_EQ(vase(), std::vector<int>{3});
  EXPECT_EQ(props(sprite(3)).opacity, 0);
  EXPECT_TRUE(props(picking(4)).input) << "the decoy picked stays draggable";
  EXPECT_EQ(entry()->get("stage").num(0), 1);
  // The vase goes on in drop order, and the water still pours.
  for (int k : {2, 1}) pick(k);
  for (int k : {2, 1}) dropInVase(k);
  EXPECT_EQ(played(kRight), 1u);
  // The pouring comes after the trio this time, and the bowls still open.
  pourFirst();
  EXPECT_TRUE(props(kBowls).input);
}

TEST_F(RitualTest, TheSanctuaryShowsTheWonAltarOnceTheRitualIsWon) {
  // Only the win is in the profile, not the take, so the altar shows the amulet as well as the
  // water and the gate is still there.
  start({kEvent});
  h->run("cmn.GotoRoom('rm_sanctuary')");
  idle();
  EXPECT_EQ(props("spr_sanctuary_ancientaltar_mg_water").opacity, 1);
  EXPECT_EQ(props("anm_sanctuary_ancientaltar_amulet").opacity, 1);
  EXPECT_TRUE(exists(kEntryGate));
}

// The chapter's rule through the pointer, as the chapter's run plays it.
TEST_F(RitualTest, TheChaptersRuleWinsTheRitualAlsoFromAVaseBegunWrongly) {
  for (bool begunWrongly : {false, true}) {
    SCOPED_TRACE(begunWrongly ? "the decoy in the vase" : "from the start");
    start();
    // An unsolved board with the decoy already in the vase. No right trio can start with it, so
    // the rule has to fill the vase and let it be emptied, which is the one wrong sound expected
    // below.
    if (begunWrongly) saveState(board({0, 0, 1, 0, 1, 1, 0, 1, 0}, 0, {0, 0, 1, 1}, {4}, 0, 0));
    enter();
    const auto solve = level3::lvl3ritual::solver();
    // The cap makes a rule that gets stuck fail the test instead of running forever.
    for (int step = 0; step < 200 && !done(kEvent); ++step) {
      // The rule is asked again on each step from the state as it stands. An empty answer before
      // the win means waiting, here half a second.
      const auto moves = solve(h->game.ctx());
      if (moves.empty()) h->tick(0.5);
      for (const auto& m : moves) {
        if (m.kind == solve::Move::Kind::Click)
          tap(m.object);
        else if (m.kind == solve::Move::Kind::Drag)
          ASSERT_TRUE(h->hp.pointer().drag(m.object, m.onto));
        else
          h->tick(m.seconds);
      }
    }
    idle();
    EXPECT_TRUE(done(kEvent));
    EXPECT_EQ(played(kWrong), begunWrongly ? 1u : 0u);
    EXPECT_TRUE(solve(h->game.ctx()).empty()) << "the take is the hint's";
  }
}

TEST_F(RitualTest, EveryReplayStartsAfreshWinsIntoTheResultWindowAndTakesNothing) {
  startInExtras(h, *dir);
  // From here on idle() lets a fixed 3 s pass.
  inReplay = true;
  auto record = h->pf.profiles.record();
  rt::ensureTable(record, "playedgames")->set(kEvent, 1);
  auto press = [this](const std::string& o, double seconds) {
    tap(o);
    h->tick(seconds);
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    press("obj_extra_btn_minigame", 0.5);
    // The game is the ninth of the page, which keeps the one last shown.
    if (round == 1)
      for (int i = 0; i < 8; ++i) press("spr_extra_arr_minigame_right", 0.5);
    press("obj_extra_btn_play", 3);
    ASSERT_EQ(room(), kGame);
    // In round 2 these checks follow a replay left with the board solved, the water poured and an
    // ingredient in the vase, so anything carried over would show here.
    EXPECT_EQ(tiles(), "010101010");
    EXPECT_EQ(vase(), std::vector<int>{});
    EXPECT_TRUE(props(kLeftVase).input);
    EXPECT_TRUE(props(kWater).input);
    EXPECT_TRUE(props(kExitGate).input);
    EXPECT_EQ(props(kPanel).opacity, 0);
    EXPECT_EQ(props(kBowls).sequence, "func_water_use");
    EXPECT_EQ(props("anm_lvl3ritual_bowl_left_fx").opacity, 0);
    EXPECT_TRUE(props(kAmulet).input);
    EXPECT_EQ(props(kAmulet).opacity, 1);
    EXPECT_EQ(props(kBowlWithAmulet).opacity, 0);
    EXPECT_FALSE(props("gfx_lvl3ritual_chargedguardianamulet").visible);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(props(sprite(k)).opacity, 1) << k;
      EXPECT_TRUE(props(clickArea(k)).input) << k;
      EXPECT_FALSE(props(picking(k)).input) << k;
    }
    EXPECT_EQ(h->hp.scene().parent(picking(1)), "obj_lvl3ritual_blackberry_hub");
    solveBoard();
    pourFirst();
    for (int k : {3, 2, 1}) pick(k);
    dropInVase(3);
    if (round == 1) {
      // Left halfway, through the gate and the leave dialog.
      press(kExitGate, 0.5);
      press("dialog_common_button_left", 3);
      ASSERT_EQ(room(), "rm_extra");
      // Round 1 stops here; only round 2 goes on to the win.
      continue;
    }
    for (int k : {2, 1}) dropInVase(k);
    tap(kBowls);
    idle();
    ASSERT_TRUE(h->hp.pointer().drag(kAmulet, kRightVase));
    h->tick(5);
    // A replay is recorded on the track named secret. The checks at the end make sure that the
    // story's track has no win and that noskipgames has no entry either.
    EXPECT_EQ(entry("secret")->get("done").num(0), 1);
    EXPECT_TRUE(props("int_dialog_secretroom").visible);
    EXPECT_FALSE(props(kExitGate).input);
    EXPECT_FALSE(props(kGame).input) << "the charged amulet cannot be taken";
  }
  auto story = progressTrack(record, "std");
  EXPECT_FALSE(story && story->get(kEvent).get("done").num(0) == 1);
  EXPECT_TRUE(rt::getPath(rt::Value(record), {"noskipgames", kEvent}).isNil());
}

TEST_F(RitualTest, ItsStandInHoldsWhatTheGameNamesAndBinds) {
  enter();
  Strings named = {kLeftVase,
                   kRightVase,
                   kPanel,
                   "spr_lvl3ritual_tablet_small",
                   kNote,
                   kWater,
                   "obj_lvl3ritual_clk_water2",
                   kBowls,
                   "anm_lvl3ritual_bowl_left_fx",
                   "anm_lvl3ritual_bowl_right_fx",
                   "obj_lvl3ritual_blackberry_hub",
                   "obj_lvl3ritual_dragitem",
                   kAmulet,
                   "spr_lvl3ritual_chargedguardianamulet_sh",
                   kBowlWithAmulet,
                   "gfx_lvl3ritual_chargedguardianamulet",
                   kTakeObject,
                   "tmr_lvl3ritual_timer",
                   kExitGate,
                   "grm_lvl3ritual_sanctuary_focus",
                   "anm_lvl3ritual_mushrooms1"};
  // Three names for each of the 9 tiles and four for each of the 4 ingredients, with the 21 above:
  // 64 objects in all.
  for (int n = 1; n <= 9; ++n)
    for (const char* part : {"", "_select", "_focus"}) named.push_back(tile(n) + part);
  for (int k = 1; k <= 4; ++k)
    for (const std::string& o : {clickArea(k), picking(k), sprite(k), sprite(k) + "_sh"})
      named.push_back(o);
  for (const auto& o : named) EXPECT_TRUE(exists(o)) << o;
  // Each ingredient's sprite lies inside its holder inside its picking animation.
  for (int k = 1; k <= 4; ++k) {
    // For the grass the chain runs from spr_lvl3ritual_grass to obj_lvl3ritual_grass to
    // anm_lvl3ritual_grass.
    EXPECT_EQ(h->hp.scene().parent(sprite(k)), "obj_lvl3ritual_" + level3::lvl3ritual::itemName(k));
    EXPECT_EQ(h->hp.scene().parent(h->hp.scene().parent(sprite(k))), picking(k));
  }
  // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
  // strings that came back.
  EXPECT_EQ(
      kit::checkStandIn(h->game.ctx(),
                        kit::RoomView(mgframe::declaration(level3::lvl3ritual::config())), {}),
      Strings{});
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), kit::RoomView(kit::RoomDecl{.room = kGame}), {}),
            Strings{});
}

}  // namespace
}  // namespace qv::test
