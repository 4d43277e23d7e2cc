// On the map played on a chapter 1 profile: the tiles offered, right and wrong steps, the wipe
// with its blink, the marker, the reset and the skip, saved paths taken up on entry, the strokes
// kept between wipes, the win with its animations and the way on, replays, and the stand-in.
#include <algorithm>

#include "app/framework.h"
#include "levels/level1/mg_onmap/mg_onmap.h"
#include "onmap_fixture.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

using level1::onmap::Tile;
using Strings = std::vector<std::string>;
using Tiles = std::vector<Tile>;

constexpr const char* kWrongSound = "assets/levels/level1/audio/sfx/aud_mg_onmap_wrong";
constexpr const char* kWinSound = "assets/levels/level1/audio/sfx/aud_mg_onmap_win";
constexpr const char* kStart = "[1,[[4,3]]]";
const Tiles kAroundStart{{3, 3}, {4, 2}, {4, 4}, {5, 3}};

std::string squeeze(std::string s) {
  std::erase_if(s, [](char c) { return c == ' ' || c == '\n'; });
  return s;
}

std::size_t count(const Strings& lines, const std::string& what) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), what));
}

Tiles skippedSteps() {
  const auto path = level1::onmap::skippedPath();
  return {path.begin() + 1, path.end()};
}

TEST_F(OnmapTest, TheStartOffersItsFourNeighboursAtOnceAndNothingElseTakesAStep) {
  enter();
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(offeredTiles(), kAroundStart);
  for (const Tile& t : kAroundStart)
    EXPECT_EQ(h->props(level1::onmap::highlightName(t)).opacity, 1);
  EXPECT_EQ(h->props(level1::onmap::highlightName({1, 1})).opacity, 0);
  EXPECT_EQ(h->props("spr_onmap_hint_chosen").y, 79) << "symbol 1 comes first";
  EXPECT_EQ(h->props("spr_onmap_start_icon").opacity, 1);
  EXPECT_EQ(h->props("spr_onmap_finish_icon").opacity, 0);
  // A call by name for a tile that is not offered would break the path.
  run("mg_onmap.ChoosePath(1,1)");
  run("mg_onmap.ChoosePath(4,3)");
  run("mg_onmap.ChoosePath(5.5,3)");
  EXPECT_EQ(h->countLogged("is not offered"), 3u);
  EXPECT_EQ(board(), kStart);
  EXPECT_FALSE(h->locked());
  // The pointer over a tile shows the hand, and the default again when it leaves.
  const auto cursor = [this](const char* name) {
    return static_cast<int>(h->rt.global(name).integer(-1));
  };
  console("move 423 235");
  EXPECT_EQ(h->pf.cursors.current(), cursor("CURSOR_HAND"));
  console("move 600 700");
  EXPECT_EQ(h->pf.cursors.current(), cursor("CURSOR_DEFAULT"));
  // The hint points at the game through the near gallery's gate.
  const auto hint = rt::getPath(h->rt.global("game"), {"hint", "win_onmap"}).table();
  ASSERT_TRUE(hint);
  EXPECT_EQ(rt::dumpJson(rt::Value(hint)),
            R"({"type":"win","room":"rm_neargallery","zz":"mg_onmap",)"
            R"("zz_gate":"gmg_neargallery_onmap"})");
}

TEST_F(OnmapTest, AWrongSymbolOrABlankBlinksThePathAndWipesItBackToTheStart) {
  struct Case {
    const char* what;
    Tiles right;  // steps before the wrong one
    Tile wrong;
  };
  const Case cases[] = {
      {"symbol 4 where 1 is expected", {}, {3, 3}},
      {"a blank", {{4, 2}}, {3, 2}},
      {"symbol 5 where 3 is expected, two steps on", {{5, 3}, {6, 3}}, {6, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    for (const Tile& t : c.right) step(t);
    ASSERT_FALSE(h->locked());
    const std::size_t wrongBefore = count(h->soundsPlayed(), kWrongSound);
    step(c.wrong, 0.1);
    EXPECT_TRUE(h->locked()) << "the blink holds input";
    EXPECT_EQ(count(h->soundsPlayed(), kWrongSound), wrongBefore + 1);
    EXPECT_EQ(strokesShown().size(), c.right.size() + 1);
    tick(0.1);
    EXPECT_LT(h->props("obj_onmap_path").opacity, 0.5) << "near the first blink's dark end";
    tick(1.4);
    EXPECT_EQ(board(), kStart);
    EXPECT_EQ(entry()->get("skip"), rt::Value(0));
    EXPECT_EQ(strokesShown(), Strings{});
    EXPECT_EQ(h->props("obj_onmap_path").opacity, 1);
    EXPECT_EQ(offeredTiles(), kAroundStart);
    EXPECT_EQ(h->props("spr_onmap_hint_chosen").y, 79);
    EXPECT_FALSE(h->locked());
    // The board takes a step again at once.
    step({5, 3});
    EXPECT_EQ(board(), "[2,[[4,3],[5,3]]]");
  }
}

TEST_F(OnmapTest, TheMarkerPointsAtTheNextSymbolAfterStepsAResetAndASkip) {
  struct Case {
    const char* what;
    Tiles steps;
    const char* action;  // "" none, "Reset", "Skip"
    double markerY;
    bool markerFades;  // within 0.1 s of the action
  };
  const Case cases[] = {
      {"two right steps", {{5, 3}, {6, 3}}, "", 236, false},
      {"a reset after two steps", {{5, 3}, {6, 3}}, "Reset", 79, true},
      {"a reset at the start", {}, "Reset", 79, false},
      {"a skip from symbol 2", {{5, 3}}, "Skip", 394, true},
      {"a skip with symbol 5 next", {{5, 3}, {6, 3}, {7, 3}, {8, 3}}, "Skip", 394, false},
      {"the goal reached", skippedSteps(), "", 394, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    for (const Tile& t : c.steps) step(t);
    if (*c.action) {
      run(std::string("mg_onmap.") + c.action + "()");
      tick(0.1);
      EXPECT_EQ(h->props("spr_onmap_hint_chosen").opacity < 1, c.markerFades);
      tick(0.9);
    }
    EXPECT_EQ(h->props("spr_onmap_hint_chosen").y, c.markerY);
    EXPECT_EQ(h->props("spr_onmap_hint_chosen").opacity, 1);
  }
}

TEST_F(OnmapTest, AResetWipesTheWholeEntryButAtTheStartChangesNothing) {
  enter();
  entry()->set("skip", 1);
  run("mg_onmap.Reset()");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(entry()->get("skip"), rt::Value(1)) << "nothing to reset";
  EXPECT_EQ(board(), kStart);
  step({5, 3});
  step({6, 3});
  entry()->set("skip", 1);
  run("mg_onmap.Reset()");
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(entry()->get("skip"), rt::Value(0));
  EXPECT_EQ(board(), kStart) << "stored at once";
  tick(0.2);
  EXPECT_EQ(strokesShown().size(), 2u) << "the strokes fade out for 0.4 s";
  tick(0.3);
  EXPECT_EQ(strokesShown(), Strings{});
  EXPECT_EQ(offeredTiles(), kAroundStart);
  tick(0.4);
  EXPECT_FALSE(h->locked());
}

TEST_F(OnmapTest, ASavedPathIsTakenUpWhereItWasLeftOrWipedOrWonOnEntry) {
  struct Case {
    const char* what;
    level1::onmap::Model saved;
    const char* after;  // the board after entry and its follow-up
    Tiles offered;
    bool won;
  };
  level1::onmap::Model goal = level1::onmap::skippedModel();
  goal.next = 5;
  // Every step of it right, and no free tile around its end.
  const level1::onmap::Model deadEnd{
      1, {{4, 3}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {1, 1}, {2, 1}}};
  const Case cases[] = {
      {"on the way",
       {3, {{4, 3}, {5, 3}, {6, 3}}},
       "[3,[[4,3],[5,3],[6,3]]]",
       {{6, 2}, {6, 4}, {7, 3}},
       false},
      {"on a wrong symbol, closed during the blink",
       {1, {{4, 3}, {3, 3}}},
       kStart,
       kAroundStart,
       false},
      {"in a dead end", deadEnd, kStart, kAroundStart, false},
      {"at the goal before the win was recorded", goal, nullptr, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    saveBoard(c.saved);
    enter();
    tick(3);
    if (c.won) {
      // The way on is taken: the subway's first entry holds the lock through Zediza's scare.
      EXPECT_EQ(h->runUntilIdle(60, "vid_int_button_"), "");
      EXPECT_TRUE(done("win_onmap"));
      EXPECT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_subway");
      continue;
    }
    EXPECT_FALSE(h->locked());
    EXPECT_FALSE(done("win_onmap"));
    EXPECT_EQ(board(), c.after);
    EXPECT_EQ(offeredTiles(), c.offered);
    EXPECT_EQ(strokesShown().size(), c.offered == kAroundStart ? 0u : 2u);
    for (const Tile& t : c.offered) EXPECT_EQ(h->props(level1::onmap::highlightName(t)).opacity, 1);
  }
}

TEST_F(OnmapTest, AStrokeIsMadeOncePerIndexTakenOffAtAWipeAndAttachedAgain) {
  enter();
  step({5, 3});
  const std::string first = level1::onmap::strokeName(1);
  ASSERT_EQ(h->hp.scene().parent(first), "obj_onmap_path");
  EXPECT_EQ(h->props(first).resource, "assets/levels/level1/mg_onmap/stroke");
  EXPECT_EQ((pf::Vec2{h->props(first).x, h->props(first).y}), (pf::Vec2{385, 235}));
  EXPECT_EQ(h->props(first).angle, 0);
  EXPECT_EQ(h->props(first).opacity, 1);
  // Marked, so that the same object is known again.
  h->pf.scene.setProp(first, "depth", 7);
  step({5, 2}, 1.6);
  ASSERT_EQ(board(), kStart);
  for (int i : {1, 2}) {
    EXPECT_TRUE(h->hp.scene().exists(level1::onmap::strokeName(i)));
    EXPECT_EQ(h->hp.scene().parent(level1::onmap::strokeName(i)), "");
  }
  step({4, 4});
  EXPECT_EQ(h->hp.scene().parent(first), "obj_onmap_path");
  EXPECT_EQ(h->props(first).depth, 7);
  EXPECT_EQ((pf::Vec2{h->props(first).x, h->props(first).y}), (pf::Vec2{346, 274}));
  EXPECT_EQ(h->props(first).angle, 1.57);
  EXPECT_EQ(h->props(first).opacity, 1);
  EXPECT_EQ(h->hp.scene().parent(level1::onmap::strokeName(2)), "");
}

TEST_F(OnmapTest, TheWinPlaysItsAnimationsMarksTheGameAndGoesOnToTheSubway) {
  struct Case {
    const char* what;
    bool skip;
  };
  const Case cases[] = {{"won by play", false}, {"won by a skip", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    if (c.skip) {
      step({5, 3});
      run("mg_onmap.Skip()");
      tick(0.65);
      EXPECT_EQ(strokesShown().size(), 20u);
      EXPECT_EQ(
          board(),
          squeeze(rt::dumpJson(rt::Value(level1::onmap::newState(level1::onmap::skippedModel())))));
    } else {
      for (const Tile& t : skippedSteps()) step(t, t == level1::onmap::kGoal ? 0.05 : 0.4);
    }
    EXPECT_TRUE(h->locked());
    EXPECT_FALSE(h->props("obj_onmap_tiles").input);
    EXPECT_FALSE(done("win_onmap"));
    tick(1.05);
    EXPECT_EQ(count(h->soundsPlayed(), kWinSound), 1u);
    tick(1.0);
    EXPECT_EQ(h->props("spr_onmap_start_icon").opacity, 0);
    tick(1.1);
    // Still fading in as the way goes on to the subway.
    EXPECT_GT(h->props("spr_onmap_finish_icon").opacity, 0);
    tick(0.5);
    ASSERT_TRUE(done("win_onmap"));
    for (const char* anim : {"anm_onmap_win_1", "anm_onmap_win_2", "anm_onmap_win"}) {
      EXPECT_EQ(h->props(anim).frame, 0) << anim;
      EXPECT_EQ(h->props(anim).sequence, "") << anim;
    }
    // The way goes on to the subway, whose first entry holds the lock through Zediza's scare.
    EXPECT_EQ(h->runUntilIdle(60, "vid_int_button_"), "");
    EXPECT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_subway");
    auto record = h->pf.profiles.record();
    EXPECT_EQ(rt::getPath(rt::Value(record), {"noskipgames", "win_onmap"}).isNil(), c.skip);
    const auto waiting = h->game.core().common.events.pending();
    EXPECT_EQ(std::count(waiting.begin(), waiting.end(),
                         EventQueue::Pending{"win_onmap", "rm_neargallery"}),
              1)
        << "the near gallery's part waits for it";
    // The progress replay gives the won board back on the next level load.
    reload();
    enter();
    EXPECT_FALSE(h->props("obj_onmap_tiles").input);
    EXPECT_FALSE(h->locked());
  }
}

// Inside the chapter, as the extras room would enter it: the replay plays on its own track and
// the story's board stays as the player left it.
TEST_F(OnmapTest, AReplayStartsFromTheStartAndLeavesTheStorysBoardAlone) {
  enter();
  step({5, 3});
  step({6, 3});
  leave();
  startReplay();
  EXPECT_EQ(board("secret"), kStart);
  EXPECT_EQ(offeredTiles(), kAroundStart);
  EXPECT_EQ(h->props("spr_onmap_hint_chosen").y, 79);
  step({4, 4});
  EXPECT_EQ(board("secret"), "[2,[[4,3],[4,4]]]");
  leave();
  EXPECT_EQ(board("std"), "[3,[[4,3],[5,3],[6,3]]]");
  EXPECT_EQ(entry("std")->get("done"), rt::Value(0));
}

// Two replays in one stay of the menu level, where the game is loaded for the first: each starts
// at the start tile with no stroke and takes its first step, ends in the result window, and
// takes its strokes off the board when it is left, though the track is the story's again then.
TEST_F(OnmapTest, EveryReplayFromTheExtrasRoomStartsCleanAndEndsInTheResultWindow) {
  startExtras();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("replay " + std::to_string(visit));
    console("click obj_extra_btn_minigame");
    if (visit == 1) console("click spr_extra_arr_minigame_right");
    console("click obj_extra_btn_play");
    tick(3);
    ASSERT_EQ(onScreen(), "mg_onmap");
    EXPECT_EQ(board("secret"), kStart);
    EXPECT_EQ(strokesShown(), Strings{});
    EXPECT_EQ(offeredTiles(), kAroundStart);
    EXPECT_TRUE(h->props("obj_onmap_tiles").input);
    const Tiles steps = skippedSteps();
    step(steps.front());
    EXPECT_EQ(board("secret"), "[2,[[4,3],[5,3]]]");
    for (std::size_t i = 1; i < steps.size(); ++i) step(steps[i]);
    tick(4);
    EXPECT_TRUE(done("win_onmap"));
    EXPECT_TRUE(h->props("int_dialog_secretroom").visible);
    EXPECT_FALSE(h->props("grm_onmap_neargallery").input);
    EXPECT_FALSE(h->locked());
    console("click obj_int_dialog_secretroom_button");
    tick(3);
    ASSERT_EQ(onScreen(), "rm_extra");
    EXPECT_EQ(strokesShown(), Strings{}) << "a replay's strokes leave with it";
  }
}

TEST_F(OnmapTest, AtTheConsoleARightStepIsSavedAndAWrongOneWipedAfterItsBlink) {
  enter();
  console("click spr_onmap_tiles_5_3");
  tick(1);
  EXPECT_NE(squeeze(console("state progress.std.win_onmap.state")).find("[2,[[4,3],[5,3]]]"),
            std::string::npos);
  console("click spr_onmap_tiles_5_2");
  EXPECT_TRUE(h->locked());
  console("tick 2");
  EXPECT_NE(squeeze(console("state progress.std.win_onmap.state")).find(kStart), std::string::npos);
  EXPECT_FALSE(h->locked());
}

TEST_F(OnmapTest, TheStandInHoldsEveryObjectTheGameNames) {
  enter();
  kit::RoomDecl d = level1::onmap::declaration();
  d.room = level1::onmap::kModule;
  const kit::RoomView view(d);
  // The entry gate, the hatch and the subway's gate lie in the near gallery.
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view,
                              {"gmg_neargallery_onmap", "spr_neargallery_hatch_oldmap",
                               "grm_neargallery_subway", "grm_neargallery_subway_focus"}),
            Strings{});
  for (int x = 1; x <= level1::onmap::kColumns; ++x)
    for (int y = 1; y <= level1::onmap::kRows; ++y) {
      const Tile t{x, y};
      const pf::Vec2 at = level1::onmap::centre(t);
      EXPECT_EQ((pf::Vec2{h->props(level1::onmap::tileName(t)).x,
                          h->props(level1::onmap::tileName(t)).y}),
                at);
      EXPECT_TRUE(h->hp.scene().exists(level1::onmap::highlightName(t)));
    }
}

}  // namespace
}  // namespace qv::test
