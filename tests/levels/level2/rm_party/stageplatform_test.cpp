// The stage platform on saved profiles: items dragged at their pictures onto places, the hint on
// the lowest unplaced item, the drawing of a saved board and a saved complete board winning.
#include "levels/level2/rm_party/rm_party.h"
#include "party_fixture.h"
#include "platform/headless/pointer.h"

namespace qv::test {

namespace {

using Flags = std::vector<double>;
using level2::party::stageItem;
using level2::party::stageItemPicture;
using level2::party::stageItemPlace;

// Built from the picture's name. Item 4 has no shadow object, so callers must not read its
// properties.
std::string shadow(int n) {
  return stageItemPicture(n) + "_sh";
}

}  // namespace

TEST_F(PartyTest, TheStandInHoldsWhatThePlatformAndItsWinName) {
  play(kPlatformLive);
  Strings problems =
      kit::checkStandIn(h->game.ctx(), kit::RoomView(level2::party::stagePlatformWinDecl()), {});
  // The same filter as for the service door: binding problems outside this zone are dropped, all
  // others are kept.
  std::erase_if(problems, [](const std::string& p) {
    return p.find(": binding ") != p.npos && p.find("zz_stageplatform.") == p.npos;
  });
  EXPECT_EQ(problems, Strings{});
}

// A drop is checked twice: at once for what is saved and for the lock, then after idle() for where
// the picture, its layer and its shadow end up.
TEST_F(PartyTest, AnItemDroppedIsKeptOnlyOnItsOwnPlace) {
  struct Case {
    const char* name;
    int item;
    int onto;
    bool hit;
  };
  // Items 1 and 2 have shadows and item 4 has none, so a hit and a miss are tried both with and
  // without one.
  const Case cases[] = {
      {"own place", 1, 1, true},
      {"another item's place", 2, 3, false},
      {"item 4 on its place", 4, 4, true},
      {"item 4 elsewhere", 4, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(kPlatformLive);
    openZone(level2::party::kStageplatform);
    const std::string picture = stageItemPicture(c.item);
    const bool shadowed = c.item != 4;
    dropOn(c.item, stageItemPlace(c.onto));
    // Each placement is saved at its drop, before the item has moved.
    Flags expected(5, 0);
    if (c.hit) expected[static_cast<std::size_t>(c.item - 1)] = 1;
    EXPECT_EQ(placed(), expected);
    // The lock covers the item's way to its place or back home, so no other item can be taken up
    // meanwhile. Positions are read after idle(), when it has arrived.
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(idle(), "");
    const pf::Vec2 at = c.hit ? stageItem(c.item).place : stageItem(c.item).home;
    EXPECT_EQ(props(picture).x, at.x);
    EXPECT_EQ(props(picture).y, at.y);
    // A placed item stays on the fly layer and stops taking input, so it cannot be dragged off
    // again. A missed one goes back under the game object and can be tried again.
    EXPECT_EQ(parent(picture),
              c.hit ? "obj_stageplatform_minigame_fly" : "obj_stageplatform_minigame");
    EXPECT_EQ(props(picture).input, !c.hit);
    // A missed item gets its shadow back. Item 1 keeps its shadow even when placed, moved to a
    // point of its own.
    if (shadowed) {
      EXPECT_EQ(props(shadow(c.item)).opacity, c.hit && c.item != 1 ? 0 : 1);
    }
    if (c.hit && c.item == 1) {
      EXPECT_EQ(props(shadow(1)).x, stageItem(1).shadow.x);
    }
    EXPECT_EQ(played("aud_mmg_zz_stageplatform_correct"), c.hit ? 1u : 0u);
    if (!shadowed) {
      EXPECT_FALSE(exists(shadow(4)));
    }
  }
}

TEST_F(PartyTest, ADraggedItemRidesTheFlyLayerWithItsShadowFadedOut) {
  play(kPlatformLive);
  openZone(level2::party::kStageplatform);
  auto& pointer = h->hp.pointer();
  const auto at = pointer.centreOf(stageItemPicture(2));
  ASSERT_TRUE(at);
  // Pressed and moved without a release, so that the state in the middle of a drag can be read.
  pointer.press(at->x, at->y);
  pointer.move(at->x + 5, at->y);
  pointer.move(at->x + 30, at->y - 40);
  h->tick(0.2);
  EXPECT_EQ(parent(stageItemPicture(2)), "obj_stageplatform_minigame_fly");
  EXPECT_EQ(props(shadow(2)).opacity, 0);
  EXPECT_EQ(played("aud_game_take_stuff"), 1u);
  // Let go away from the item's place, this counts as a miss: the layer and the shadow are
  // restored and nothing is saved.
  pointer.release();
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(parent(stageItemPicture(2)), "obj_stageplatform_minigame");
  EXPECT_EQ(props(shadow(2)).opacity, 1);
  EXPECT_EQ(placed(), Flags(5, 0));
}

TEST_F(PartyTest, TheHintStaysOnTheLowestUnplacedItem) {
  play(kPlatformLive);
  openZone(level2::party::kStageplatform);
  // The order matters. After 1 the lowest free item is 2, and placing 3 does not change that.
  // Placing 2 then moves the hint past 3, already placed, to 4.
  for (int n : {1, 3, 2}) {
    dropOn(n, stageItemPlace(n));
    EXPECT_EQ(idle(), "");
  }
  EXPECT_EQ(hintField("win_stageplatform", "use_place"), stageItemPlace(4));
  EXPECT_EQ(hintField("win_stageplatform", "inv_obj"), stageItemPicture(4));
}

TEST_F(PartyTest, ReopeningWithThreePlacedDrawsThemAtTheirPlaces) {
  playPlaced({1, 0, 1, 0, 1});
  openZone(level2::party::kStageplatform);
  for (int n : {1, 3, 5}) {
    SCOPED_TRACE(n);
    // A place that is taken is gone from the scene, so nothing can be dropped on it.
    EXPECT_FALSE(exists(stageItemPlace(n)));
    EXPECT_EQ(props(stageItemPicture(n)).x, stageItem(n).place.x);
    EXPECT_FALSE(props(stageItemPicture(n)).input);
  }
  // Shadows of placed items differ: those of 1 and 5 lie at their own points, while that of 3 is
  // removed. The unplaced item 2 still has its shadow.
  EXPECT_EQ(props(shadow(1)).x, stageItem(1).shadow.x);
  EXPECT_EQ(props(shadow(5)).y, stageItem(5).shadow.y);
  EXPECT_FALSE(exists(shadow(3)));
  EXPECT_TRUE(exists(shadow(2)));
  EXPECT_EQ(hintField("win_stageplatform", "use_place"), stageItemPlace(2));
  // A saved board is drawn at once, with no flight of the items and so no lock.
  EXPECT_FALSE(h->locked());
}

TEST_F(PartyTest, TheLastPlacementOrASavedFullBoardWinsAndClosesTheZoneASecondLater) {
  // Both ways must end alike. From 1 1 1 1 0 the drop of item 5 completes the board; from 1 1 1 1
  // 1 the opening alone does.
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved full board" : "last drop");
    playPlaced(saved ? Flags{1, 1, 1, 1, 1} : Flags{1, 1, 1, 1, 0});
    h->run("cmn.GotoSubRoom('zz_stageplatform')");
    if (!saved) {
      EXPECT_EQ(idle(), "");
      dropOn(5, stageItemPlace(5));
    }
    // Small steps, at most 2.5 s in all, stop within 0.05 s of the win. A longer step could run
    // past the wait that is checked next.
    for (int i = 0; i < 50 && !isDone("win_stageplatform"); ++i) h->tick(0.05);
    ASSERT_TRUE(isDone("win_stageplatform"));
    // Half a second after the win the solved board is still on view under the lock; idle() then
    // runs out the rest and the zone closes.
    h->tick(0.5);
    EXPECT_EQ(zone(), "zz_stageplatform");
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(idle(), "");
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(exists("obj_stageplatform_minigame"));
    EXPECT_TRUE(props("obj_stageplatform_layer1").input);
    EXPECT_EQ(props("spr_stageplatform_screen").resource,
              "assets/levels/level2/rm_party/zz_stageplatform/screen_on2");
  }
}

TEST_F(PartyTest, TheDragModeIsOffWhileThePuzzleIsOnScreen) {
  // Joins the drag mode calls from the platform's history into one string, so that their order and
  // any repeated call are checked together.
  const auto modes = [this] {
    std::string out;
    for (const auto& call : h->pf.mobile.history())
      if (call.op == "drag_mode")
        out += std::string(out.empty() ? "" : " ") + (call.args.at(0).truthy() ? "on" : "off");
    return out;
  };
  playPlaced({1, 1, 1, 1, 0});
  openZone(level2::party::kStageplatform);
  EXPECT_EQ(modes(), "off");
  closeZone();
  EXPECT_EQ(modes(), "off on");
  openZone(level2::party::kStageplatform);
  // The win closes the zone by itself, with no closeZone(), and must switch the mode back on just
  // the same.
  dropOn(5, stageItemPlace(5));
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(zone(), "");
  EXPECT_EQ(modes(), "off on off on");
}

TEST_F(PartyTest, ASolvedPlatformReopenedShowsTheSolvedScreen) {
  // The win is already in the profile, so the zone opens on the solved screen and the game object
  // is not there, although the board is saved full.
  playPlaced({1, 1, 1, 1, 1}, {"use_backstagebadge", "use_flashdrive", "win_stageplatform"});
  openZone(level2::party::kStageplatform);
  EXPECT_FALSE(exists("obj_stageplatform_minigame"));
  EXPECT_EQ(props("spr_stageplatform_screen").resource,
            "assets/levels/level2/rm_party/zz_stageplatform/screen_on2");
}

TEST_F(PartyTest, ADamagedSavedBoardStartsAgain) {
  // One board is too short, the other holds a 2 where 0 or 1 belongs. Either way the whole board
  // goes back to zeros, including the good marks, unlike the keypad, which keeps the digits it can
  // read.
  for (const Flags& saved : {Flags{1, 1}, Flags{1, 2, 0, 0, 0}}) {
    playPlaced(saved);
    EXPECT_EQ(placed(), Flags(5, 0));
    EXPECT_TRUE(h->logged("the saved board is damaged"));
  }
}

TEST_F(PartyTest, TheSolverPlacesEveryItem) {
  // Item 2 is already placed, so the solver has to pass over it and needs four moves; the limit of
  // six ends the loop if it stalls.
  playPlaced({0, 1, 0, 0, 0});
  openZone(level2::party::kStageplatform);
  const auto solver = level2::party::stagePlatformSolver();
  for (int i = 0; i < 6 && !isDone("win_stageplatform"); ++i) {
    const auto moves = solver(h->game.ctx());
    ASSERT_EQ(moves.size(), 1u);
    console(moves[0].line());
    EXPECT_EQ(idle(), "");
  }
  EXPECT_TRUE(isDone("win_stageplatform"));
}

}  // namespace qv::test
