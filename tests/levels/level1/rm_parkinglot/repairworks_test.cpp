// The repair works' circuit board: which arrangements light which wires, the turns and their
// sounds, reset and skip, and the board's opening and win on a saved profile.
#include <numbers>

#include "levels/level1/rm_parkinglot/puzzles_fixture.h"
#include "levels/level1/rm_parkinglot/repairworks.h"
#include "runtime/random.h"

namespace qv::test {
namespace {

// Angles in the scene are in radians. A part has three positions, so one turn is 2 * kPi / 3, and
// position n is drawn at -n * 2 * kPi / 3 or a whole turn away from that.
constexpr double kPi = std::numbers::pi;
constexpr const char* kSfx = "aud_mmg_zz_repairworks_";

// Parts are numbered from 1 in object names and handler calls, while a Board is indexed from 0,
// hence the shifts by one in the tests below.
std::string part(int i) {
  return "obj_repairworks_part_" + std::to_string(i);
}

// Walks all 81 arrangements. The comparison in the loop rejects any other fully lit board, and the
// count proves that the solved one was really met. The start board must light nothing, which the
// zero-filled Wires{} stands for.
TEST(CircuitLinesTest, OnlyTheSolvedArrangementLightsAllNineWires) {
  int lit = 0;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      for (int c = 0; c < 3; ++c)
        for (int d = 0; d < 3; ++d) {
          const level1::parkinglot::Board board = {a, b, c, d};
          const auto w = level1::parkinglot::circuitLines(board);
          if (std::all_of(w.begin(), w.end(), [](int v) { return v == 1; })) {
            ++lit;
            EXPECT_EQ(board, level1::parkinglot::kSolvedBoard);
          }
        }
  EXPECT_EQ(lit, 1);
  EXPECT_EQ(level1::parkinglot::circuitLines(level1::parkinglot::kStartBoard),
            level1::parkinglot::Wires{});
}

// Power enters at part 4 and has to pass each joint in turn. The last two cases differ only in
// part 2: at 0 it lights the fourth wire, at 2 the first and the seventh instead.
TEST(CircuitLinesTest, PowerStopsAtTheFirstJointThatDoesNotConduct) {
  struct Case {
    level1::parkinglot::Board board;
    level1::parkinglot::Wires wires;
  };
  const Case cases[] = {
      // Part 4 turned away from the source: nothing at all.
      {{0, 0, 2, 0}, {}},
      // Part 3 breaks the chain: only part 4's feed, its output and part 3's feed stay lit.
      {{1, 1, 0, 2}, {0, 1, 0, 0, 0, 1, 0, 1, 1}},
      {{1, 0, 2, 2}, {0, 1, 0, 1, 1, 1, 0, 1, 1}},
      {{1, 2, 2, 2}, {1, 1, 0, 0, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(level1::parkinglot::circuitLines(c.board), c.wires);
}

class RepairworksTest : public PuzzlesTest {
 protected:
  // Opens the zone and lets it settle. An empty answer from idle() means that nothing live is
  // pending and that the input lock is free, so these helpers check the lock's release as well. A
  // failed ASSERT leaves the helper, not the test that called it.
  void enterZone() {
    h->run("cmn.GotoSubRoom('zz_repairworks')");
    EXPECT_EQ(idle(), "");
    ASSERT_EQ(h->rt.call("subroom", "GetCurrent"), rt::Value("zz_repairworks"));
  }
  void leaveZone() {
    h->run("common.CloseSubRoom()");
    EXPECT_EQ(idle(), "");
  }
  // The live board set in place and drawn by the zone's opening.
  void setBoard(const level1::parkinglot::Board& b) {
    // Writes straight into the profile's state list, which counts from 1. Nothing is redrawn here,
    // so tests set the board while the zone is closed and enter it afterwards.
    auto state = entry("win_repairworks")->get("state").table();
    ASSERT_TRUE(state);
    for (int i = 0; i < 4; ++i) state->set(i + 1, b[static_cast<std::size_t>(i)]);
  }
  level1::parkinglot::Board board() {
    auto state = entry("win_repairworks")->get("state").table();
    level1::parkinglot::Board b{};
    // An entry that is not a number reads as -1, which equals none of the positions 0 to 2, so a
    // broken list cannot pass for a valid board.
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = int(state->get(i + 1).num(-1));
    return b;
  }
  void open() {
    h->run("rm_parkinglot.zz_repairworks.OpenMmg()");
    EXPECT_EQ(idle(), "");
  }
  void rotate(int num) {
    h->run("rm_parkinglot.zz_repairworks.RotatePart(" + std::to_string(num) + ")");
    EXPECT_EQ(idle(), "");
  }
};

TEST_F(RepairworksTest, AFreshProfileStartsFromTheStartArrangement) {
  EXPECT_EQ(board(), level1::parkinglot::kStartBoard);
  EXPECT_EQ(entry("win_repairworks")->get("skip"), rt::Value(0));
}

// Each case turns a different part, so the earlier turns do not disturb its start position. Part 2
// goes from 2 to 0 by finishing the circle at -2 * kPi instead of jumping back to 0; the plain 0
// appears once the zone is opened again.
TEST_F(RepairworksTest, EveryTurnGoesTheSameWayAndAFullTurnIsDrawnAtZeroAfterwards) {
  struct Case {
    int num;
    int after;
    double angle;
  };
  // From the start arrangement (1, 2, 0, 1).
  const Case cases[] = {{1, 2, -4 * kPi / 3}, {2, 0, -2 * kPi}, {3, 1, -2 * kPi / 3}};
  enterZone();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.num);
    rotate(c.num);
    EXPECT_EQ(board()[static_cast<std::size_t>(c.num - 1)], c.after);
    EXPECT_NEAR(props(part(c.num)).angle, c.angle, 1e-9);
  }
  leaveZone();
  enterZone();
  EXPECT_EQ(props(part(2)).angle, 0);
  EXPECT_FALSE(h->locked());
}

// Sounds follow the difference between the wires before and after a turn. In the third case part 2
// goes from 2 to 0: the fourth wire lights while the first and seventh darken, so both sounds
// play, and lamp 2 stays lit without a sound of its own.
TEST_F(RepairworksTest, ATurnSoundsForWiresLitAndDarkenedAndThenForTheLamps) {
  struct Case {
    level1::parkinglot::Board board;
    int num;
    bool connect, disconnect, red, redOff;
    double lamp2;
  };
  const Case cases[] = {
      {{1, 2, 0, 1}, 1, false, false, false, false, 0},
      {{1, 0, 2, 1}, 4, true, false, true, false, 1},
      {{1, 2, 2, 2}, 2, true, true, false, false, 1},
      {{1, 0, 2, 2}, 4, false, true, false, true, 0},
      {{1, 1, 2, 2}, 3, true, true, false, true, 0},
  };
  enterZone();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.num);
    // The zone must be closed and opened around the change, since its opening is what draws the
    // new board. The entry before the loop gives the first pass a zone to leave.
    leaveZone();
    setBoard(c.board);
    enterZone();
    // Counts the sounds played so far, so calling it again after the turn and subtracting leaves
    // that turn's own sounds. The full prefix matters: a bare "connect" would also match
    // "disconnection".
    const auto before = [&](const char* s) { return played(std::string(kSfx) + s); };
    const std::size_t con = before("connect"), dis = before("disconnection"), red = before("red"),
                      off = before("red_off");
    rotate(c.num);
    EXPECT_EQ(before("connect") - con, c.connect ? 1u : 0u);
    EXPECT_EQ(before("disconnection") - dis, c.disconnect ? 1u : 0u);
    // "red" also counts the "red_off" paths.
    EXPECT_EQ(before("red") - red - (before("red_off") - off), c.red ? 1u : 0u);
    EXPECT_EQ(before("red_off") - off, c.redOff ? 1u : 0u);
    EXPECT_EQ(opacity("spr_repairworks_lamp_2_win"), c.lamp2);
    EXPECT_EQ(opacity("spr_repairworks_lamp_1_win"), 0);
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(RepairworksTest, TheClickSoundIsTheDrawnOne) {
  enterZone();
  auto random = std::make_shared<rt::ScriptedRandom>();
  // Queued after the zone has opened, so that no draw made by the opening can use up the 3 meant
  // for the click.
  random->queueRange(3);
  h->rt.setRandom(random);
  rotate(1);
  EXPECT_EQ(played(std::string(kSfx) + "click_3"), 1u);
  EXPECT_EQ(played(std::string(kSfx) + "click_1") + played(std::string(kSfx) + "click_2"), 0u);
}

// A full fade takes 0.3 s, and a fade that starts halfway takes 0.15 s. Checking 0.02 s before the
// end and again at the end pins the duration from both sides.
TEST_F(RepairworksTest, AHoverHighlightTakesTheShareOfItsTimeThatIsLeft) {
  struct Case {
    double from;
    int inout;
    double after;  // seconds until it reaches its end
  };
  const Case cases[] = {{0, 1, 0.3}, {0.5, 1, 0.15}, {1, 0, 0.3}, {0.5, 0, 0.15}};
  const std::string focus = "spr_repairworks_part_1_focus";
  enterZone();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.inout));
    h->game.ctx().pf.scene.setProp(focus, "opacity", c.from);
    h->run("rm_parkinglot.zz_repairworks.FocusPart(1," + std::to_string(c.inout) + ")");
    h->tick(c.after - 0.02);
    EXPECT_NE(opacity(focus), c.inout);
    h->tick(0.02);
    EXPECT_EQ(opacity(focus), c.inout);
  }
}

// Angles equal up to a whole turn show the same picture. Part 2 goes from 0 to 2 and ends at 2 *
// kPi / 3, which looks like -4 * kPi / 3; part 3 goes from 1 to 0 and ends at -2 * kPi.
TEST_F(RepairworksTest, ResetTurnsEachPartBackToItsStartPicture) {
  enterZone();
  leaveZone();
  setBoard({0, 0, 1, 2});
  enterZone();
  h->run("rm_parkinglot.zz_repairworks.Reset()");
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(idle(), "");
  const double angles[] = {-2 * kPi / 3, 2 * kPi / 3, -2 * kPi, -2 * kPi / 3};
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(props(part(i)).angle, angles[i - 1], 1e-9) << i;
  EXPECT_EQ(board(), level1::parkinglot::kStartBoard);
  EXPECT_EQ(opacity("spr_repairworks_connect_04"), 0);
  EXPECT_EQ(entry("win_repairworks")->get("skip"), rt::Value(0));
}

// With no part to turn, the reset must not take the lock or start any timed work, as nothing would
// follow to release it.
TEST_F(RepairworksTest, ResetOnTheStartArrangementDoesNothing) {
  enterZone();
  h->run("rm_parkinglot.zz_repairworks.Reset()");
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(busy());
}

// The wrench is not marked as taken, so the opening adds its own step; that is why the alarm step
// is counted by name here rather than by comparing the whole list.
TEST_F(RepairworksTest, SkipTurnsToTheSolvedPicturesAndWinsWithoutTheNoSkipRecord) {
  h->run("cmn.SetEventDone('use_accesscard')");
  enterZone();
  open();
  h->run("rm_parkinglot.zz_repairworks.Skip()");
  // The angles are read while the parts are at their solved pictures, before idle() runs the win
  // to its end and the board is removed.
  h->tick(0.35);
  const double angles[] = {-2 * kPi, -2 * kPi, 2 * kPi / 3, -4 * kPi / 3};
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(props(part(i)).angle, angles[i - 1], 1e-9) << i;
  EXPECT_EQ(entry("win_repairworks")->get("skip"), rt::Value(1));
  EXPECT_EQ(idle(), "");
  EXPECT_TRUE(done("win_repairworks"));
  EXPECT_FALSE(noSkip("win_repairworks").truthy());
  EXPECT_EQ(stepsNamed("alarmOff"), 1u);
}

// The board is one turn from solved: part 4 goes from 1 to 2. The wrench is already taken, so the
// alarm step must be the single entry in the list.
TEST_F(RepairworksTest, TheLastTurnWinsClosesTheZoneAndHandsTheLockToTheAlarmOff) {
  h->run("cmn.SetEventDone('use_accesscard')");
  h->run("cmn.SetEventDone('get_wrench')");
  enterZone();
  leaveZone();
  setBoard({0, 0, 2, 1});
  enterZone();
  open();
  // Called directly because rotate() would wait for everything to settle, and the lock held in the
  // middle of the win could not be seen.
  h->run("rm_parkinglot.zz_repairworks.RotatePart(4)");
  h->tick(1.5);
  // The win sequence holds the lock until the alarm-off sequence releases it.
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(exists("gmg_repairworks_alarm"));
  EXPECT_EQ(idle(), "");
  EXPECT_TRUE(done("win_repairworks"));
  EXPECT_EQ(noSkip("win_repairworks"), rt::Value(1));
  EXPECT_NE(h->rt.call("subroom", "GetCurrent"), rt::Value("zz_repairworks"));
  EXPECT_FALSE(exists("obj_repairworks_game"));
  EXPECT_EQ(steps, (Strings{"alarmOff"}));
}

TEST_F(RepairworksTest, OpeningTakesTheWrenchFirstWhenItStillLiesInTheBox) {
  struct Case {
    bool wrenchTaken;
    Strings steps;
  };
  const Case cases[] = {{false, {"take get_wrench"}}, {true, {}}};
  for (const auto& c : cases) {
    start(true);
    // The list belongs to the fixture and outlives the game that start() replaces, so the first
    // case's step would otherwise show up in the second.
    steps.clear();
    if (c.wrenchTaken) h->run("cmn.SetEventDone('get_wrench')");
    enterZone();
    h->run("rm_parkinglot.zz_repairworks.OpenMmg()");
    // Checked before any time passes: the wrench is taken within the call itself, not at the end
    // of the opening's animation.
    EXPECT_EQ(steps, c.steps);
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(idle(), "");
    EXPECT_EQ(opacity("obj_repairworks_game"), 1);
    EXPECT_TRUE(props("obj_repairworks_game").input);
    EXPECT_EQ(props("obj_repairworks_inside").scale_x, 1);
    EXPECT_TRUE(h->rt.call("cmn", "IsEventStart", {"win_repairworks"}).truthy());
  }
}

// Each page places its two pictures beside the board; the turn page's answer leads to the rules
// page, placed the same way.
TEST_F(RepairworksTest, OpeningShowsTheTurnPageFirstAndTheRulesPageNext) {
  const auto placed = [this](const char* page, double left, double right) {
    EXPECT_EQ(props(std::string("obj_tutorial_") + page).x, left) << page;
    EXPECT_EQ(props(std::string("obj_tutorial_") + page + "_1").x, right) << page;
  };
  enterZone();
  open();
  ASSERT_FALSE(h->tutorials().empty());
  EXPECT_EQ(h->tutorials().back(), "str_tutor_13");
  placed("tutor_13", -512, 940);
  h->run("common_impl.Tutorial_Click('ok')");
  h->tick(1);
  EXPECT_EQ(h->tutorials().back(), "str_tutor_12");
  placed("tutor_12", -512, 936);
  // Catches a placement aimed at a page picture that the scene does not hold, which shows up in
  // the log.
  EXPECT_FALSE(h->logged("no object 'obj_tutorial_"));
}

// The turn page is marked done by its flag instead of being answered, so the rules page has to
// come from the second opening and not from the answer.
TEST_F(RepairworksTest, TheRulesPageFollowsOnTheNextOpeningOnceTheTurnPageIsDone) {
  enterZone();
  open();
  h->run("cmn.SetEventDone('tutor_13')");
  leaveZone();
  enterZone();
  open();
  EXPECT_EQ(h->tutorials().back(), "str_tutor_12");
  EXPECT_EQ(props("obj_tutorial_tutor_12").x, -512);
}

// No part is turned here. The solved board goes through a save and a load, and opening it must be
// enough to notice the win.
TEST_F(RepairworksTest, ASavedSolvedBoardWinsOnOpening) {
  h->run("cmn.SetEventDone('use_accesscard')");
  setBoard(level1::parkinglot::kSolvedBoard);
  replay({"get_wrench"});
  enterZone();
  open();
  EXPECT_TRUE(done("win_repairworks"));
  EXPECT_EQ(stepsNamed("alarmOff"), 1u);
}

// One turn of part 1 makes (1, 2, 0, 1) into (2, 2, 0, 1), and that board must survive both
// leaving the zone and loading the profile anew.
TEST_F(RepairworksTest, LeavingTheOpenBoardUnsolvedKeepsItsArrangementAndHidesIt) {
  h->run("cmn.SetEventDone('use_accesscard')");
  enterZone();
  open();
  rotate(1);
  leaveZone();
  EXPECT_EQ(opacity("obj_repairworks_game"), 0);
  EXPECT_FALSE(props("obj_repairworks_game").input);
  EXPECT_TRUE(entry("win_repairworks")->get("skiptimer").isNumber());
  h->pf.profiles.saveAll();
  start(false);
  EXPECT_EQ(board(), (level1::parkinglot::Board{2, 2, 0, 1}));
}

// The list is damaged in several ways: two entries instead of four, one that is no number and one
// outside 0 to 2. It is saved first because the check happens on loading.
TEST_F(RepairworksTest, ADamagedSavedBoardStartsAgain) {
  entry("win_repairworks")->set("state", rt::newList({"x", 7}));
  h->pf.profiles.saveAll();
  start(false);
  EXPECT_EQ(board(), level1::parkinglot::kStartBoard);
  EXPECT_TRUE(h->logged("saved board is damaged"));
}

// The events are merely marked, so no win sequence has run in either game; the objects are gone
// because loading reads the flag and removes them.
TEST_F(RepairworksTest, TheWonPartClearsTheBoardOnEveryLoad) {
  replay({"win_repairworks", "get_wrench"});
  h->run("cmn.GotoRoom('rm_parkinglot')");
  h->tick(1);
  EXPECT_FALSE(exists("gmg_repairworks_alarm"));
  EXPECT_FALSE(exists("obj_repairworks_game"));
}

// The layout holds the room's own objects as well, bound to the room module's handlers, which
// this fixture's stand-in of the module does not install: the check runs on the real room, so
// that the back door and the zone's gate the win names are looked for too.
TEST_F(RepairworksTest, TheStandInHoldsWhatTheWinNamesAndEveryBindingReachesAHandler) {
  puzzles.reset();
  h.reset();
  dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  h->startLevel("level1", "tester", true);
  h->tick(3);
  const kit::RoomView view(level1::parkinglot::repairworksWinDecl());
  // The empty last argument exempts no object, and comparing with an empty list makes a failure
  // print the entries it found.
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view, {}), Strings{});
}

}  // namespace
}  // namespace qv::test
