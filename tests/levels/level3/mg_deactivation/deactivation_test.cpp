// Deactivation: the drop rules as a table of cases on the boards alone, the solver's plan laying
// out either board, and the game played through the pointer: a pick-up breaking connections and
// a snap back relighting them, both boards solved into the globe and its take, the reset on each
// board, the skip with its one time-passing end, board 2 reopened, and the replay from the
// extras room.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "deactivation_fixture.h"
#include "levels/level3/mg_deactivation/boards.h"
#include "levels/level3/mg_deactivation/mg_deactivation.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {
namespace {

using namespace level3::deactivation;
using Strings = std::vector<std::string>;

constexpr double kIdle = 60;

// Board 1 laid out solved with stone 1 at (700, 130).
Positions solvedBoard1() {
  Positions out;
  for (const pf::Vec2& o : geometry(1).solved) out.push_back({700 + o.x, 130 + o.y});
  return out;
}

bool allLit(const std::vector<std::vector<bool>>& lines) {
  return std::all_of(lines.begin(), lines.end(), [](const std::vector<bool>& l) {
    return std::all_of(l.begin(), l.end(), [](bool b) { return b; });
  });
}
bool noneLit(const std::vector<std::vector<bool>>& lines) {
  return std::none_of(lines.begin(), lines.end(), [](const std::vector<bool>& l) {
    return std::any_of(l.begin(), l.end(), [](bool b) { return b; });
  });
}

TEST(DeactivationBoards, EveryLineRestsOnAHoleOnlyInTheSolvedArrangement) {
  for (int b = 1; b <= kBoards; ++b) {
    SCOPED_TRACE(b);
    EXPECT_TRUE(noneLit(connections(b, startPositions(b))));
    EXPECT_FALSE(solved(b, startPositions(b)));
  }
  EXPECT_TRUE(allLit(connections(1, solvedBoard1())));
  EXPECT_TRUE(solved(1, solvedBoard1()));
  EXPECT_TRUE(allLit(connections(2, finishPositions())));
  EXPECT_TRUE(solved(2, finishPositions()));
  // One pixel off breaks the arrangement.
  Positions off = finishPositions();
  off[8].y += 1;
  EXPECT_FALSE(solved(2, off));
}

// Drops on board 1 with every stone at its start: the crowding distance and snap window with
// their bounds, the field's clamp, the stone's own former hole and the search order.
struct DropCase {
  const char* what;
  int stone;
  pf::Vec2 pointer, dragged;
  pf::Vec2 at;
  bool crowded, outside, snapped;
};

const DropCase kDrops[] = {
    {"a tip 20 px off a hole on both axes snaps onto it",
     4,
     {723, 248},
     {723, 248},
     {703, 228},
     false,
     false,
     true},
    {"21 px off on y does not snap", 4, {703, 249}, {703, 249}, {703, 249}, false, false, false},
    {"21 px off on x does not snap", 4, {724, 228}, {724, 228}, {724, 228}, false, false, false},
    {"100 px from another stone on both axes is crowded: the drag's place is kept",
     2,
     {839, 171},
     {845, 175},
     {845, 175},
     true,
     false,
     false},
    {"101 px on x is not crowded", 2, {840, 171}, {846, 175}, {840, 171}, false, false, false},
    {"left of the field: clamped to x 0", 5, {-5, 300}, {-5, 300}, {0, 300}, false, true, false},
    {"below the field: clamped to y 550",
     2,
     {368, 600},
     {368, 600},
     {368, 550},
     false,
     true,
     false},
    {"above the field and crowded: clamped all the same",
     2,
     {700, 40},
     {702, 44},
     {700, 50},
     true,
     true,
     false},
    {"a tip near the stone's own hole as it stood before the pick-up",
     6,
     {112, 480},
     {112, 480},
     {92, 460},
     false,
     false,
     true},
    {"own tips are tried before own holes",
     1,
     {162, 218},
     {162, 218},
     {180, 238},
     false,
     false,
     true},
    {"own slot 1 is tried before slot 2, whatever the stones' numbers",
     2,
     {555, 140},
     {555, 140},
     {573, 160},
     false,
     false,
     true},
};

TEST(DeactivationBoards, DropsFollowCrowdingBoundsAndSnapInTheirOrder) {
  for (const auto& c : kDrops) {
    SCOPED_TRACE(c.what);
    const Drop d = drop(1, c.stone, c.pointer, c.dragged, startPositions(1));
    EXPECT_EQ(d.at.x, c.at.x);
    EXPECT_EQ(d.at.y, c.at.y);
    EXPECT_EQ(d.crowded, c.crowded);
    EXPECT_EQ(d.outside, c.outside);
    EXPECT_EQ(d.snapped, c.snapped);
  }
}

TEST(DeactivationBoards, ASnapMaySetAStoneBeyondTheField) {
  // Stone 1 dropped on the field's top edge, its tip 20 px below stone 3's hole: it is pulled up
  // onto the hole, above the field, and left there.
  Positions at = startPositions(1);
  at[2] = {254, 232};
  const Drop d = drop(1, 1, {355, 50}, {355, 50}, at);
  EXPECT_TRUE(d.snapped);
  EXPECT_FALSE(d.outside);
  EXPECT_EQ(d.at, (pf::Vec2{355, 30}));
}

TEST(DeactivationBoards, ThePlanLaysOutEitherBoardByDropsThatLandWhereAimed) {
  for (int b = 1; b <= kBoards; ++b) {
    SCOPED_TRACE(b);
    Positions at = startPositions(b);
    int drops = 0;
    while (!solved(b, at) && drops < 40) {
      const Plan p = plan(b, at);
      ASSERT_NE(p.stone, 0);
      const Drop d = drop(b, p.stone, p.to, p.to, at);
      EXPECT_EQ(d.at, p.to);
      at[static_cast<std::size_t>(p.stone - 1)] = d.at;
      ++drops;
    }
    EXPECT_TRUE(solved(b, at));
  }
}

TEST_F(DeactivationTest, APickUpDarkensItsConnectionsAndASnapBackRelightsThemWithOneSound) {
  // Board 1 solved but for stone 6, which waits at its start.
  Positions at = solvedBoard1();
  at[5] = geometry(1).stones[5].start;
  saveBoard(1, at);
  enter();
  const Strings before = {"1_1_1", "1_3_1", "1_4_1", "1_4_2", "1_5_1"};
  EXPECT_EQ(lit(), before);
  // The first drawing after a load lights with the sound.
  EXPECT_EQ(sounds("aud_aud_mg_deactivation_click_divide"), 1);
  const pf::Vec2 home = at[2];
  pickUp(3, {home.x + 5, home.y + 5});
  // Its own line and stone 1's line resting in its hole go dark at once.
  EXPECT_EQ(lit(), (Strings{"1_4_1", "1_4_2", "1_5_1"}));
  EXPECT_EQ(h->hp.scene().parent(line(1, 3, 1)), stone(1, 3));
  EXPECT_EQ(h->hp.scene().parent(stone(1, 3)), kDragLayer);
  letGo();
  EXPECT_EQ(positions()[2], home);
  EXPECT_EQ(lit(), before);
  EXPECT_EQ(sounds("aud_aud_mg_deactivation_click_divide"), 2);
  EXPECT_EQ(h->hp.scene().parent(line(1, 3, 1)), lineContainer(1));
  EXPECT_EQ(h->props(line(1, 3, 1)).x, home.x + geometry(1).stones[2].lines[0].picture.x);
  EXPECT_EQ(h->hp.scene().parent(stone(1, 3)), stoneContainer(1));
}

// Each board laid out by the player's plan through the pointer; board 1 passes into board 2 with
// its wave, board 2's win frees the globe, and its take goes back to the plateau.
TEST_F(DeactivationTest, BothBoardsSolvedFreeTheGlobeWhoseTakeLeadsBackToThePlateau) {
  enter();
  for (int i = 0; i < 40 && board() == 1; ++i) {
    const Plan p = plan(1, positions());
    ASSERT_NE(p.stone, 0);
    dragStone(p.stone, p.to);
  }
  ASSERT_EQ(board(), 2);
  EXPECT_EQ(positions(), startPositions(2));
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(sounds("aud_aud_mg_deactivation_click_win_anim"), 1);
  tick(2.6);
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(h->props(stoneContainer(1)).input);
  EXPECT_TRUE(h->props(stoneContainer(2)).visible);
  EXPECT_EQ(h->props(kLight).sequence, kSecondWave);
  tick(1);
  EXPECT_EQ(h->props(stoneContainer(2)).opacity, 1);
  for (int i = 0; i < 60 && !solved(2, positions()); ++i) {
    const Plan p = plan(2, positions());
    ASSERT_NE(p.stone, 0);
    dragStone(p.stone, p.to);
  }
  ASSERT_TRUE(solved(2, positions()));
  EXPECT_EQ(lit().size(), 12u);
  EXPECT_FALSE(done("win_deactivation"));
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_TRUE(done("win_deactivation"));
  EXPECT_EQ(timePassingEnds, 1);
  EXPECT_TRUE(noSkipGames(h->pf.profiles.record())->has("win_deactivation"));
  EXPECT_FALSE(h->hp.scene().exists(stoneContainer(2)));
  EXPECT_FALSE(h->hp.scene().exists(kSphereCycle));
  EXPECT_TRUE(h->props(kGlobe).visible);
  EXPECT_EQ(h->hp.scene().parent(kGlobeGroup), kLight);
  ASSERT_TRUE(h->hp.pointer().click(kGlobe));
  EXPECT_EQ(h->runUntilIdle(kIdle), "");
  EXPECT_TRUE(done(kGlobeTake));
  EXPECT_EQ(onScreen(), kExitRoom);
  EXPECT_FALSE(h->hp.scene().exists(kEntryGate));
  // Reloaded and entered again, the won game shows nothing of its boards and no globe.
  reload();
  enter();
  EXPECT_FALSE(h->hp.scene().exists(stoneContainer(1)));
  EXPECT_FALSE(h->hp.scene().exists(kGlobeGlint));
}

struct ResetCase {
  const char* what;
  int board;
  std::vector<int> moved;
};

const ResetCase kResets[] = {
    {"board 1 with nothing moved", 1, {}},
    {"board 1 with two stones moved", 1, {2, 5}},
    {"board 2 with nothing moved", 2, {}},
    {"board 2 with one stone moved", 2, {7}},
};

struct DeactivationReset : DeactivationTest, ::testing::WithParamInterface<ResetCase> {};

TEST_P(DeactivationReset, ReturnsOnlyTheMovedStonesOnTheSameBoard) {
  const auto& c = GetParam();
  Positions at = startPositions(c.board);
  for (int n : c.moved) at[static_cast<std::size_t>(n - 1)] = {500, 300};
  saveBoard(c.board, at);
  enter();
  run("mg_deactivation.Reset()");
  EXPECT_EQ(h->locked(), !c.moved.empty());
  EXPECT_EQ(positions(), startPositions(c.board));
  tick(0.6);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(board(), c.board);
  for (int n : c.moved) {
    const pf::Vec2 start = startPositions(c.board)[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(h->props(stone(c.board, n)).x, start.x);
    EXPECT_EQ(h->props(stone(c.board, n)).y, start.y);
    EXPECT_EQ(h->hp.scene().parent(line(c.board, n, 1)), lineContainer(c.board));
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, DeactivationReset, ::testing::ValuesIn(kResets),
                         [](const auto& info) {
                           std::string n;
                           for (const char* p = info.param.what; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

// The skip ends the timed visit once: at once, so that it is seen as skipped, and not again at
// the board-2 win that follows.
TEST_F(DeactivationTest, ASkipFromBoard1LightsBoard2InItsFinishAndEndsTheVisitOnce) {
  enter();
  run("mg_deactivation.Skip()");
  EXPECT_EQ(timePassingEnds, 1);
  EXPECT_EQ(entry()->get("skip").num(), 1);
  const int divides = sounds("aud_aud_mg_deactivation_click_divide");
  tick(0.55);
  EXPECT_FALSE(h->hp.scene().exists(stoneContainer(1)));
  EXPECT_EQ(positions(), finishPositions());
  EXPECT_EQ(lit().size(), 12u);
  EXPECT_EQ(sounds("aud_aud_mg_deactivation_click_divide"), divides + 1);
  tick(4.45);
  EXPECT_TRUE(done("win_deactivation"));
  EXPECT_EQ(timePassingEnds, 1);
  EXPECT_FALSE(noSkipGames(h->pf.profiles.record())->has("win_deactivation"));
  EXPECT_FALSE(h->locked());
}

TEST_F(DeactivationTest, Board2ReopensAtItsSavedPositionsWithTheSecondWave) {
  Positions at = startPositions(2);
  at[3] = {450, 200};
  saveBoard(2, at);
  enter();
  EXPECT_FALSE(h->props(stoneContainer(1)).visible);
  EXPECT_TRUE(h->props(stoneContainer(2)).visible);
  EXPECT_TRUE(h->props(stoneContainer(2)).input);
  EXPECT_EQ(h->props(stone(2, 4)).x, 450);
  EXPECT_EQ(h->props(line(2, 4, 1)).x, 450 + 87);
  EXPECT_EQ(h->props(kLight).sequence, kSecondWave);
  EXPECT_EQ(h->props(kLight).frame, 0);
  // A stone number beyond the board is refused.
  run("mg_deactivation.StartDragSprite(10)");
  EXPECT_TRUE(h->logged("mg_deactivation.StartDragSprite: no stone 10 on board 2; ignored"));
  // Left by its exit and entered again, the board is as it was left; the phone's drag mode is
  // off only while the game is on screen.
  const auto modes = [this] {
    std::string out;
    for (const auto& call : h->pf.mobile.history())
      if (call.op == "drag_mode") out += rt::formatNumber(call.args.at(0).num());
    return out;
  };
  EXPECT_EQ(modes(), "0");
  ASSERT_TRUE(h->hp.pointer().click(kExitGate));
  tick(2);
  EXPECT_EQ(onScreen(), kExitRoom);
  EXPECT_EQ(modes(), "01");
  enter();
  EXPECT_EQ(board(), 2);
  EXPECT_EQ(h->props(stone(2, 4)).x, 450);
}

// A damaged saved board plays on as board 1, every unreadable position at its stone's start.
TEST_F(DeactivationTest, ADamagedSavedBoardPlaysOnFromWhatCanBeRead) {
  auto e = entry();
  ASSERT_TRUE(e);
  e->set("state", rt::newList({rt::newList({rt::newList({"left", 300}), 7}), "two"}));
  reload();
  enter();
  EXPECT_TRUE(h->logged("mg_deactivation: a damaged saved board: board two played as board 1"));
  EXPECT_EQ(board(), 1);
  Positions expected = startPositions(1);
  EXPECT_EQ(positions(), expected);
  EXPECT_EQ(h->props(stone(1, 2)).x, expected[1].x);
  EXPECT_EQ(rt::getPath(rt::Value(entry()), {"state", 1, 1}).table()->length(), 6u);
}

// From the extras room, as a player starts the replay: board 1 opens at the finish table's
// coordinates and resets to the story's starts; solved, it ends in the result window with no
// globe and leads back to the extras room.
TEST(DeactivationReplay, FromTheExtrasRoomOpensAtTheFinishCoordinatesAndEndsInTheResultWindow) {
  TempDir dir;
  std::unique_ptr<Harness> h;
  startInExtras(h, dir);
  rt::ensureTable(h->pf.profiles.record(), "playedgames")->set("win_deactivation", 1);
  auto console = [&h](const std::string& line) {
    std::ostringstream out;
    app::Console c(h->game, out);
    EXPECT_TRUE(c.execute(line)) << line;
  };
  console("click obj_extra_btn_minigame");
  // Deactivation is the seventh minigame of the replay pages.
  for (int page = 1; page < 7; ++page) console("click spr_extra_arr_minigame_right");
  console("click obj_extra_btn_play");
  h->tick(3);
  ASSERT_EQ(h->rt.call("room", "GetCurrent").toString(), kModule);
  auto secret = [&h] {
    return rt::getPath(rt::Value(h->pf.profiles.record()),
                       {"progress", "secret", "win_deactivation", "state"})
        .table();
  };
  const Positions opened = savedPositions(secret());
  EXPECT_EQ(opened, Positions(finishPositions().begin(), finishPositions().begin() + 6));
  EXPECT_EQ(h->props(stone(1, 1)).x, 462);
  EXPECT_EQ(h->props(stone(2, 1)).x, 540);
  h->run("mg_deactivation.Reset()");
  h->tick(0.6);
  EXPECT_EQ(savedPositions(secret()), startPositions(1));
  for (int b = 1; b <= kBoards; ++b) {
    for (int i = 0; i < 60 && savedBoard(secret()) == b && !solved(b, savedPositions(secret()));
         ++i) {
      const Plan p = plan(b, savedPositions(secret()));
      ASSERT_NE(p.stone, 0);
      const auto from = h->pf.pointer.centreOf(stone(b, p.stone));
      ASSERT_TRUE(from);
      for (const auto& m : solve::dragAlong(*from, p.to)) console(m.line());
      h->tick(0.01);
    }
    EXPECT_EQ(h->runUntilIdle(kIdle, "tmr_extra_challenge"), "");
  }
  EXPECT_TRUE(h->props("int_dialog_secretroom").visible);
  EXPECT_FALSE(h->props(kExitGate).input);
  EXPECT_FALSE(h->props(kGlobe).visible);
  EXPECT_FALSE(
      rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", "win_deactivation"})
          .truthy());
  console("click obj_int_dialog_secretroom_button");
  h->tick(3);
  EXPECT_EQ(h->rt.call("room", "GetCurrent").toString(), "rm_extra");
}

}  // namespace
}  // namespace qv::test
