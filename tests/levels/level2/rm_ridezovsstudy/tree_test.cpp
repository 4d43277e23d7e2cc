// The lamp tree on saved profiles with the coloured lamps hung: swaps in the saved table and
// the lights in the zone and the room, the win with its achievement, Reset in its three cases
// with the swaps after it kept through a reload, Skip, and the selection's life.
#include <algorithm>

#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "levels/level2/rm_ridezovsstudy/tree.h"
#include "platform/headless/pointer.h"
#include "shared/saved_state.h"
#include "study_fixture.h"

namespace qv::test {

namespace {

using namespace level2::ridezovsstudy;

const Numbers kStart = {4, 3, 5, 1, 2};

std::string light(const std::string& lamp) {
  return lamp + "_light";
}
std::string mark(int lamp) {
  return zoneLamp(lamp) + "_select";
}

class TreeTest : public StudyTest {
 public:
  void openTree() {
    play(kTreeLive);
    openZone(kTree);
  }
  void lamp(int n) { click(zoneLamp(n)); }
  void swap(int a, int b) {
    lamp(a);
    lamp(b);
  }
  // Each lamp hangs in the zone and in the room on the socket the saved table names, lit just
  // where it is in place.
  void expectHungAsSaved() {
    const Numbers s = board(kTreeWin);
    ASSERT_EQ(s.size(), 5u);
    for (int i = 1; i <= 5; ++i) {
      SCOPED_TRACE(i);
      const int at = static_cast<int>(s[static_cast<std::size_t>(i - 1)]);
      EXPECT_EQ(parent(zoneLamp(i)), zoneSocket(at));
      EXPECT_EQ(parent(roomLamp(i)), roomSocket(at));
      EXPECT_EQ(props(light(zoneLamp(i))).opacity, at == i ? 1 : 0);
      EXPECT_EQ(props(light(roomLamp(i))).opacity, at == i ? 1 : 0);
      EXPECT_EQ(props(zoneLamp(i)).input, at != i);
    }
  }
};

}  // namespace

TEST_F(TreeTest, ThreeSwapsSolveTheTreeAndTheWinCountsOnceWithoutSkip) {
  openTree();
  EXPECT_TRUE(h->rt.call("cmn", "IsEventStart", {"win_tree"}).truthy());
  const struct {
    int a, b;
    Numbers after;
  } swaps[] = {{1, 4, {1, 3, 5, 4, 2}}, {2, 5, {1, 2, 5, 4, 3}}, {3, 5, {1, 2, 3, 4, 5}}};
  for (const auto& s : swaps) {
    SCOPED_TRACE(s.a);
    swap(s.a, s.b);
    EXPECT_EQ(board(kTreeWin), s.after);
    if (s.b != 5 || s.a != 3) expectHungAsSaved();
  }
  EXPECT_TRUE(isDone(kTreeWin));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(exists(kTreeGate));
  EXPECT_FALSE(exists(roomSocket(1)));
  EXPECT_EQ(props("anm_ridezovsstudy_tree_light").opacity, 1);
  EXPECT_EQ(played("aud_mmg_zz_tree_win"), 1u);
  EXPECT_EQ(achievements(), (Strings{"pause 1", "pause 0", "check mg"}));
  EXPECT_EQ(noSkipGames(savedState(h->game.ctx()))->get(kTreeWin), rt::Value(1));
  // The won tree's lamps hang lit in place, also as a restart rebuilds the study.
  const auto lampsInPlace = [this] {
    for (int i = 1; i <= 5; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(parent(zoneLamp(i)), zoneSocket(i));
      EXPECT_EQ(props(light(zoneLamp(i))).opacity, 1);
      EXPECT_FALSE(props(zoneLamp(i)).input);
    }
  };
  lampsInPlace();
  resume();
  lampsInPlace();
}

TEST_F(TreeTest, ASwapLightingNothingIsJudgedAtOnceAndALitOneAfterTheLightsWait) {
  struct Case {
    const char* name;
    int a, b;
    bool lit;
  };
  const Case cases[] = {{"lamps 1 and 2, neither in place", 1, 2, false},
                        {"lamps 1 and 4, both in place", 1, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openTree();
    lamp(c.a);
    ASSERT_TRUE(h->hp.pointer().click(zoneLamp(c.b)));
    // The two fades of 0.2 s, then the light's 0.3 s wait when a lamp lit.
    tick(0.45);
    EXPECT_EQ(h->locked(), c.lit);
    tick(0.3);
    EXPECT_FALSE(h->locked());
    expectHungAsSaved();
    EXPECT_EQ(props(mark(c.a)).opacity, 0);
  }
}

// A press selects with the mark's 0.2 s fade; a swap fades both lamps out in 0.2 s, hangs them on
// their new sockets and fades them in for 0.2 s; a lamp come into place is lit in the room at
// once and in the zone over 0.3 s, and the win is judged after the light's wait.
TEST_F(TreeTest, TheSelectionAndASwapRunOnTheirFadesTimes) {
  openTree();
  ASSERT_TRUE(h->hp.pointer().click(zoneLamp(1)));
  tick(0.1);
  EXPECT_NEAR(props(mark(1)).opacity, 0.5, 0.01);
  EXPECT_TRUE(h->locked());
  tick(0.15);
  EXPECT_EQ(props(mark(1)).opacity, 1);
  EXPECT_FALSE(h->locked());

  // Lamp 1 hangs on socket 4 and lamp 4 on socket 1: the swap puts both in place.
  ASSERT_TRUE(h->hp.pointer().click(zoneLamp(4)));
  const struct {
    double after;  // seconds since the second press
    double lamps;
    bool moved;
    double mark, zoneLights, roomLights;
    bool locked;
  } samples[] = {{0.1, 0.5, false, 1, 0, 0, true},
                 {0.3, 0.5, true, 0, 0, 0, true},
                 {0.55, 1, true, 0, 0.5, 1, true},
                 {0.75, 1, true, 0, 1, 1, false}};
  double now = 0;
  for (const auto& s : samples) {
    SCOPED_TRACE(s.after);
    tick(s.after - now);
    now = s.after;
    for (int lamp : {1, 4}) {
      SCOPED_TRACE(lamp);
      EXPECT_NEAR(props(zoneLamp(lamp)).opacity, s.lamps, 0.01);
      EXPECT_EQ(parent(zoneLamp(lamp)), zoneSocket(s.moved ? lamp : 5 - lamp));
      EXPECT_EQ(parent(roomLamp(lamp)), roomSocket(s.moved ? lamp : 5 - lamp));
      EXPECT_NEAR(props(light(zoneLamp(lamp))).opacity, s.zoneLights, 0.01);
      EXPECT_EQ(props(light(roomLamp(lamp))).opacity, s.roomLights);
    }
    EXPECT_EQ(props(mark(1)).opacity, s.mark);
    EXPECT_EQ(h->locked(), s.locked);
  }
  EXPECT_EQ(board(kTreeWin), (Numbers{1, 3, 5, 4, 2}));
}

TEST_F(TreeTest, TheSelectedLampDeselectsAndALitLampTakesNoClick) {
  openTree();
  lamp(2);
  EXPECT_EQ(props(mark(2)).opacity, 1);
  lamp(2);
  EXPECT_EQ(props(mark(2)).opacity, 0);
  EXPECT_EQ(board(kTreeWin), kStart);
  swap(1, 4);
  const std::size_t clicks = played("aud_mmg_zz_tree_click");
  lamp(1);
  run("rm_ridezovsstudy.zz_tree.ClickLamp(4)");
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(played("aud_mmg_zz_tree_click"), clicks);
  EXPECT_EQ(props(mark(1)).opacity, 0);
  // Nothing is selected: the next lamp is selected, not swapped.
  lamp(2);
  EXPECT_EQ(board(kTreeWin), (Numbers{1, 3, 5, 4, 2}));
}

// A reset stores a fresh start table; every later swap must reach the profile through it, so
// the swapped table is what a reload finds, whatever the reset found to undo.
TEST_F(TreeTest, AResetInEachCaseKeepsTheLaterSwapsThroughAReload) {
  struct Case {
    const char* name;
    std::vector<int> before;  // lamps clicked before the reset
  };
  const Case cases[] = {{"lamps moved and lit", {1, 4}},
                        {"lamps moved and one selected", {1, 4, 2}},
                        {"only a selection", {1}},
                        {"nothing", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openTree();
    for (int n : c.before) lamp(n);
    run("rm_ridezovsstudy.zz_tree.Reset()");
    EXPECT_EQ(idle(), "");
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(board(kTreeWin), kStart);
    EXPECT_EQ(entryOf(kTreeWin)->get("skip"), rt::Value(0));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(props(mark(i)).opacity, 0) << i;
    expectHungAsSaved();
    swap(1, 4);
    closeZone();
    resume();
    EXPECT_EQ(board(kTreeWin), (Numbers{1, 3, 5, 4, 2}));
    openZone(kTree);
    expectHungAsSaved();
  }
}

TEST_F(TreeTest, SkipLightsEveryLampInZoneAndRoomAndWinsWithoutCounting) {
  openTree();
  swap(1, 4);
  lamp(2);
  run("rm_ridezovsstudy.zz_tree.Skip()");
  tick(0.45);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(parent(zoneLamp(i)), zoneSocket(i)) << i;
    EXPECT_EQ(parent(roomLamp(i)), roomSocket(i)) << i;
    EXPECT_EQ(props(light(roomLamp(i))).opacity, 1) << i;
  }
  EXPECT_EQ(props(mark(2)).opacity, 0);
  EXPECT_EQ(idle(), "");
  EXPECT_TRUE(isDone(kTreeWin));
  EXPECT_EQ(entryOf(kTreeWin)->get("skip"), rt::Value(1));
  EXPECT_EQ(board(kTreeWin), (Numbers{1, 2, 3, 4, 5}));
  EXPECT_EQ(zone(), "");
  EXPECT_TRUE(noSkipGames(savedState(h->game.ctx()))->get(kTreeWin).isNil());
  EXPECT_EQ(std::count(achievements().begin(), achievements().end(), "check mg"), 0);
}

TEST_F(TreeTest, TheSelectionOutlivesClosingTheZoneButNotALevelLoad) {
  openTree();
  lamp(1);
  closeZone();
  openZone(kTree);
  EXPECT_EQ(props(mark(1)).opacity, 1);
  lamp(4);
  EXPECT_EQ(board(kTreeWin), (Numbers{1, 3, 5, 4, 2}));
  lamp(2);
  closeZone();
  resume();
  openZone(kTree);
  EXPECT_EQ(props(mark(2)).opacity, 0);
  lamp(3);
  EXPECT_EQ(board(kTreeWin), (Numbers{1, 3, 5, 4, 2}));
  EXPECT_EQ(props(mark(3)).opacity, 1);
}

TEST_F(TreeTest, ADamagedSavedTableStartsAgainWithAWarning) {
  play(kTreeLive, {{kTreeWin, {1, 1, 9, 2, 3}}});
  EXPECT_EQ(board(kTreeWin), kStart);
  EXPECT_EQ(h->countLogged("puzzle 'win_tree': the saved lamps are damaged"), 1u);
  openZone(kTree);
  expectHungAsSaved();
}

// Each step is a whole swap, the selection and the lamp on its socket, since a selection alone
// changes nothing the game keeps; a lamp already selected is swapped by the one click left.
TEST_F(TreeTest, TheSolverHangsEachLampInPlaceOneSwapAtATime) {
  openTree();
  const auto solver = level2::ridezovsstudy::treeSolver();
  lamp(1);
  auto next = solver(h->game.ctx());
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].line(), "click " + zoneLamp(4));
  lamp(1);
  int steps = 0;
  for (; steps < 6 && !isDone(kTreeWin); ++steps) {
    next = solver(h->game.ctx());
    ASSERT_EQ(next.size(), 2u);
    for (const auto& move : next) {
      console(move.line());
      EXPECT_EQ(idle(), "");
    }
  }
  EXPECT_TRUE(isDone(kTreeWin));
  EXPECT_EQ(steps, 3);
}

}  // namespace qv::test
