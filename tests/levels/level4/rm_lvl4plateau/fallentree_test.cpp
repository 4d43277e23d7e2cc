// The fallen tree's timing puzzle from prepared profiles: the targets' windows as one table, the
// resin from the second cut, a cut again, the reset and the skip from each count of cuts, a save
// during the skip's falls, a saved full board, the no-skip mark, a visit left while the second
// arrow sweeps, the solver on the clock; and the damaged boards of both of the plateau's puzzles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level4/rm_lvl4plateau/rm_lvl4plateau.h"
#include "plateau_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using level4::plateau::arrow;
using level4::plateau::kTargetPos;

constexpr const char* kTree = "zz_fallentree";
constexpr const char* kClick = "obj_fallentree_minigame_click";
constexpr const char* kResin = "anm_fallentree_resin";
constexpr const char* kBranches = "anm_fallentree_branches";
constexpr const char* kRight = "aud_mmg_zz_fallentree_right";
constexpr const char* kWrong = "aud_mmg_zz_fallentree_wrong";

class FallenTree : public PlateauTest {
 public:
  // The puzzle started by the hatchet, its zone open, with the cuts of `board` saved.
  void start(const char* savedBoard = nullptr, Strings more = {}) {
    Strings done = plus(plateauAt(1), {"use_hatchet1"});
    for (auto& m : more) done.push_back(m);
    dir = std::make_unique<TempDir>();
    launch(true);
    for (const auto& e : done) h->run("cmn.SetEventDone('" + e + "')");
    auto track = currentTrack(h->pf.profiles.record());
    trackCommon(track)->set("currentroom", "rm_lvl4plateau");
    if (savedBoard) {
      rt::Value parsed;
      std::string err;
      ASSERT_TRUE(rt::parseJsonText(savedBoard, parsed, err)) << err;
      track->get("win_fallentree").table()->set("state", parsed);
    }
    reload();
    openZone(kTree);
    newSounds();
  }
  // A person's click at the moment the sweeping arrow stands at `at`.
  void stopAt(int n, double at) {
    h->pf.anim.stop(arrow(n), n == 1 ? pf::Channel::X : pf::Channel::Y);
    h->hp.scene().setProp(arrow(n), n == 1 ? "x" : "y", rt::Value(at));
    ASSERT_TRUE(h->hp.pointer().click(kClick));
    tick(0.02);
  }
  void aim(double x, double y) {
    stopAt(1, x);
    stopAt(2, y);
    idle();
  }
  void cut(int target) { aim(kTargetPos[target - 1][0], kTargetPos[target - 1][1]); }
  // The entry's skip mark, -1 without one.
  double skipMark() const {
    return rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())), {"win_fallentree", "skip"})
        .num(-1);
  }
  // The profile's no-skip mark of the puzzle.
  bool noSkipMark() const {
    return noSkipGames(h->pf.profiles.record())->get("win_fallentree").num(0) == 1;
  }
  bool sweeping(int n) const {
    return h->pf.anim.running(arrow(n), n == 1 ? pf::Channel::X : pf::Channel::Y);
  }
};

struct WindowCase {
  const char* name;
  double x, y;
  const char* board;  // the saved cuts after the click
};

class FallenTreeWindows : public FallenTree, public ::testing::WithParamInterface<WindowCase> {};

// Both stops strictly within 20 of a target cut it: its mark goes and a branch falls; exactly 20
// off on either axis, or the arrows' rest, is a miss that blinks both arrows and changes nothing.
TEST_P(FallenTreeWindows, APairOfStopsCutsOnlyStrictlyInsideATargetsWindow) {
  const auto& c = GetParam();
  start();
  aim(c.x, c.y);
  EXPECT_EQ(board("win_fallentree"), c.board);
  const bool cut = std::string(c.board) != "[0,0,0,0]";
  const auto sounds = newSounds();
  EXPECT_EQ(countOf(sounds, kRight), cut ? 1 : 0);
  EXPECT_EQ(countOf(sounds, kWrong), cut ? 0 : 1);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(sweeping(1));
  EXPECT_FALSE(sweeping(2));
  EXPECT_EQ(opacity(arrow(1)), 1);
  EXPECT_EQ(h->props(arrow(2)).y, 80);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FallenTreeWindows,
    ::testing::Values(WindowCase{"InsideOne", -177 + 19.9, 131 - 19.9, "[1,0,0,0]"},
                      WindowCase{"InsideTwo", -111 - 19.9, 100 + 19.9, "[0,1,0,0]"},
                      WindowCase{"InsideThree", -129, 170, "[0,0,1,0]"},
                      WindowCase{"InsideFour", -189 + 19.9, 190 - 19.9, "[0,0,0,1]"},
                      WindowCase{"TwentyOffOnX", -177 + 20, 131, "[0,0,0,0]"},
                      WindowCase{"TwentyOffOnY", -111, 100 - 20, "[0,0,0,0]"},
                      WindowCase{"TwentyOffOnBoth", -129 - 20, 170 + 20, "[0,0,0,0]"},
                      WindowCase{"TheArrowsRest", -210, 80, "[0,0,0,0]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first click stops arrow 1 and sets arrow 2 sweeping; the miss blinks both arrows on the
// clock before they go home.
TEST_F(FallenTree, AMissBlinksBothArrowsBeforeTheyGoHome) {
  start();
  stopAt(1, -150);
  EXPECT_FALSE(sweeping(1));
  EXPECT_TRUE(sweeping(2));
  EXPECT_FALSE(locked());
  stopAt(2, 200);
  tick(0.13);
  EXPECT_LT(opacity(arrow(1)), 0.3);
  EXPECT_LT(opacity(arrow(2)), 0.3);
  tick(0.15);
  EXPECT_GT(opacity(arrow(2)), 0.7);
  EXPECT_TRUE(locked());
  idle();
  EXPECT_EQ(board("win_fallentree"), "[0,0,0,0]");
  EXPECT_EQ(h->props(arrow(1)).opacity, 1);
}

// The resin starts to run after the second cut, whichever two; a target cut again plays its cut
// again and changes nothing.
TEST_F(FallenTree, TheResinRunsFromTheSecondCutAndACutAgainChangesNothing) {
  start();
  cut(3);
  EXPECT_EQ(h->props(kBranches).sequence, "func_branch_1_off");
  EXPECT_NE(h->props(kResin).sequence, "func_resin_cycle");
  cut(3);
  EXPECT_EQ(board("win_fallentree"), "[0,0,1,0]");
  EXPECT_EQ(countOf(newSounds(), kRight), 2);
  EXPECT_EQ(h->props(kBranches).sequence, "func_branch_1_off");
  EXPECT_EQ(opacity("spr_fallentree_minigame_item_3"), 0);
  cut(1);
  EXPECT_EQ(board("win_fallentree"), "[1,0,1,0]");
  EXPECT_EQ(h->props(kBranches).sequence, "func_branch_2_off");
  EXPECT_EQ(h->props(kResin).sequence, "func_resin_cycle");
  EXPECT_FALSE(locked());
}

struct ResetCase {
  const char* name;
  const char* saved;
  bool secondSweeping;
};

class FallenTreeReset : public FallenTree, public ::testing::WithParamInterface<ResetCase> {};

// A reset with nothing cut only locks and unlocks (a sweeping arrow 2 sweeps on); with cuts the
// board starts again, the marks come back, the branches stand up and arrow 1 sweeps from home;
// the resin fades only after two or more cuts and is left at rest.
TEST_P(FallenTreeReset, AResetStartsTheBoardAgainOnlyWhenSomethingWasCut) {
  const auto& c = GetParam();
  start(c.saved);
  if (c.secondSweeping) stopAt(1, -150);
  const bool anyCut = std::string(c.saved) != "[0,0,0,0]";
  run("rm_lvl4plateau.zz_fallentree.Reset()");
  if (anyCut) {
    tick(0.15);
    EXPECT_TRUE(locked());
    const bool twoOrMore = std::string(c.saved) == "[1,1,0,1]";
    EXPECT_EQ(opacity(kResin) < 1, twoOrMore);
  }
  idle();
  EXPECT_FALSE(locked());
  EXPECT_EQ(board("win_fallentree"), "[0,0,0,0]");
  EXPECT_EQ(skipMark(), 0);
  if (!anyCut) {
    EXPECT_EQ(sweeping(2), c.secondSweeping);
    return;
  }
  EXPECT_TRUE(sweeping(1));
  EXPECT_FALSE(sweeping(2));
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(opacity("spr_fallentree_minigame_item_" + std::to_string(i)), 1) << i;
  EXPECT_EQ(h->props(kBranches).sequence, "func_branches_xx");
  EXPECT_EQ(h->props(kResin).sequence, "func_resin");
  EXPECT_FALSE(h->props(kResin).playing);
  EXPECT_EQ(opacity(kResin), 1);
  // The next cut goes into the new board the profile keeps.
  cut(2);
  EXPECT_EQ(board("win_fallentree"), "[0,1,0,0]");
}

INSTANTIATE_TEST_SUITE_P(Counts, FallenTreeReset,
                         ::testing::Values(ResetCase{"NoneCut", "[0,0,0,0]", false},
                                           ResetCase{"NoneCutArrowTwoSweeping", "[0,0,0,0]", true},
                                           ResetCase{"OneCut", "[0,1,0,0]", false},
                                           ResetCase{"ThreeCutArrowTwoSweeping", "[1,1,0,1]",
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SkipCase {
  const char* name;
  const char* saved;
  std::vector<std::string> falls;
};

class FallenTreeSkip : public FallenTree, public ::testing::WithParamInterface<SkipCase> {};

// The skip plays the falls still missing in order, the resin starting with the second; it wins
// with the skip marked and no no-skip mark.
TEST_P(FallenTreeSkip, TheSkipPlaysTheMissingFallsAndWinsWithoutTheMark) {
  const auto& c = GetParam();
  start(c.saved);
  run("rm_lvl4plateau.zz_fallentree.Skip()");
  std::vector<std::string> seen;
  for (int i = 0; i < 400 && !isDone("win_fallentree"); ++i) {
    const std::string s = h->props(kBranches).sequence;
    if (seen.empty() || seen.back() != s) seen.push_back(s);
    tick(0.05);
  }
  if (!seen.empty() && seen.front() != c.falls.front()) seen.erase(seen.begin());
  EXPECT_EQ(seen, c.falls);
  EXPECT_EQ(countOf(newSounds(), kRight), static_cast<int>(c.falls.size()));
  idle();
  EXPECT_TRUE(isDone("win_fallentree"));
  EXPECT_EQ(skipMark(), 1);
  EXPECT_FALSE(noSkipMark());
  EXPECT_FALSE(exists("obj_fallentree_minigame"));
  EXPECT_TRUE(input("obj_fallentree_use_soulvessel2"));
  expectReplaySame(kTree);
}

INSTANTIATE_TEST_SUITE_P(Counts, FallenTreeSkip,
                         ::testing::Values(SkipCase{"NoneCut",
                                                    "[0,0,0,0]",
                                                    {"func_branch_1_off", "func_branch_2_off",
                                                     "func_branch_3_off", "func_branch_4_off"}},
                                           SkipCase{
                                               "ThreeCut", "[1,0,1,1]", {"func_branch_4_off"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game saved during the skip's falls holds the solved board and the skip: the next opening
// shows four branches down and wins at once, with no achievement.
TEST_F(FallenTree, AGameSavedDuringTheSkipWinsOnTheNextOpening) {
  start();
  run("rm_lvl4plateau.zz_fallentree.Skip()");
  tick(0.5);
  EXPECT_FALSE(isDone("win_fallentree"));
  EXPECT_EQ(board("win_fallentree"), "[1,1,1,1]");
  reload();
  openZone(kTree);
  idle();
  EXPECT_TRUE(isDone("win_fallentree"));
  EXPECT_EQ(h->props(kBranches).sequence, "func_branch_4_off");
  EXPECT_FALSE(noSkipMark());
}

// A saved board with every target cut wins as the zone opens; the no-skip mark is given once.
TEST_F(FallenTree, AFullSavedBoardWinsOnOpeningAndMarksTheWinOnce) {
  start("[1,1,1,1]");
  idle();
  EXPECT_TRUE(isDone("win_fallentree"));
  EXPECT_EQ(timesPlayed(*h, "aud_mmg_zz_fallentree_skeleton"), 1u);
  EXPECT_TRUE(noSkipMark());
  EXPECT_FALSE(exists("obj_fallentree_minigame"));
  EXPECT_EQ(zone(), kTree);
  EXPECT_FALSE(locked());
  expectReplaySame(kTree);
}

// Left while arrow 2 sweeps and opened again in the same run: arrow 1 sweeps again with its first
// stop still kept, so the next click stops arrow 2 and is judged against the kept x.
TEST_F(FallenTree, LeftWhileArrowTwoSweepsTheNextClickIsJudgedAgainstTheKeptStop) {
  start();
  stopAt(1, kTargetPos[1][0]);
  closeZone();
  openZone(kTree);
  EXPECT_TRUE(sweeping(1));
  stopAt(2, kTargetPos[1][1]);
  idle();
  EXPECT_EQ(board("win_fallentree"), "[0,1,0,0]");
}

// The solver watches the moving arrow on the clock and clicks inside a window left, to the win.
TEST_F(FallenTree, TheSolverCutsAllFourOnTheClock) {
  start();
  const auto solve = level4::plateau::fallenTreeSolver();
  for (int step = 0; step < 3000 && !isDone("win_fallentree"); ++step) {
    const auto moves = solve(h->game.ctx());
    if (moves.empty()) {
      tick(0.05);
      continue;
    }
    for (const auto& m : moves) console(m.line());
  }
  idle();
  EXPECT_TRUE(isDone("win_fallentree"));
  EXPECT_EQ(countOf(newSounds(), kWrong), 0);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

struct DamagedCase {
  const char* name;
  const char* event;
  const char* saved;
  const char* fresh;
};

class DamagedBoards : public PlateauTest, public ::testing::WithParamInterface<DamagedCase> {};

// A saved board the puzzles cannot read (not a list, flags other than 0 and 1, the wrong length)
// starts afresh with a warning instead of indexing a mark or a line that is not there.
TEST_P(DamagedBoards, ADamagedSavedBoardStartsAfreshWithAWarning) {
  const auto& c = GetParam();
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : plateauAt(1)) h->run("cmn.SetEventDone('" + e + "')");
  auto track = currentTrack(h->pf.profiles.record());
  trackCommon(track)->set("currentroom", "rm_lvl4plateau");
  rt::Value parsed;
  std::string err;
  ASSERT_TRUE(rt::parseJsonText(c.saved, parsed, err)) << err;
  track->get(c.event).table()->set("state", parsed);
  reload();
  EXPECT_EQ(board(c.event), c.fresh);
  EXPECT_EQ(h->countLogged("[warning]"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DamagedBoards,
    ::testing::Values(
        DamagedCase{"TreeNotAList", "win_fallentree", "\"cut\"", "[0,0,0,0]"},
        DamagedCase{"TreeFlagTwo", "win_fallentree", "[1,2,0,0]", "[0,0,0,0]"},
        DamagedCase{"TreeTooShort", "win_fallentree", "[1,1]", "[0,0,0,0]"},
        DamagedCase{"ExitTooLong", "win_orderexit", "[1,1,1,1,1,1,1,1]", "[0,0,0,0,0,0,0]"},
        DamagedCase{"ExitFraction", "win_orderexit", "[0.5,0,0,0,0,0,0]", "[0,0,0,0,0,0,0]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
