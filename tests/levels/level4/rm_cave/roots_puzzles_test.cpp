// The roots' two puzzles as a person plays them: the discs dragged about their centres (the
// discs each drag turns, the wrap of a stored angle, the pointer's jump across the line left of a
// disc, a click band sounding once), reset and skip, a board that opens solved, the solver; the
// mini-HO's finds counted while they play, a reload after four finds, all found with the crystal
// still to light.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "cave_fixture.h"
#include "levels/level4/rm_cave/rm_cave.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

using level4::cave::disc;
using level4::cave::discCentre;
using level4::cave::kDiscs;
constexpr double kTurn = 2 * std::numbers::pi;
constexpr const char* kRoots = "zz_roots";
constexpr const char* kMoveSound = "aud_mmg_puzzle_circle_move_";

const Strings kDiscsReady = {"opn_cave", "use_woodendisk"};
const Strings kMiniHoReady = {"opn_cave",      "use_woodendisk", "win_roots",       "get_keypart3",
                              "get_stonepart", "use_icespell",   "use_staffoftruth"};

class RootsPuzzles : public CaveTest {
 protected:
  rt::TablePtr saved(const std::string& event) const {
    return rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "ext", event}).table();
  }
  std::vector<double> angles() const {
    std::vector<double> out;
    auto s = saved("win_roots")->get("state").table();
    for (int k = 1; k <= kDiscs; ++k) out.push_back(s->get(k).num());
    return out;
  }
  // The saved discs set before the zone is opened (disc 1 at 0 leaves the others at their rest
  // places on screen).
  void setAngles(const std::vector<double>& a) {
    auto s = saved("win_roots")->get("state").table();
    for (int k = 1; k <= kDiscs; ++k) s->set(k, a[static_cast<std::size_t>(k - 1)]);
  }
  // A press on disc k beside its centre, moves turning the pointer about the disc's centre by
  // each of `turns` in turn (from the press), and the release.
  void turn(int k, const std::vector<double>& turns, double from = 0.3) {
    const pf::Vec2 c = discCentre(k, angles()[0]);
    auto at = [&c](double a) { return pf::Vec2{c.x + 20 * std::cos(a), c.y - 20 * std::sin(a)}; };
    auto& p = h->hp.pointer();
    const pf::Vec2 start = at(from);
    p.press(start.x, start.y);
    tick(0.05);
    for (double d : turns) {
      const pf::Vec2 q = at(from + d);
      p.move(q.x, q.y);
      tick(0.05);
    }
    p.release();
    idle();
  }
  int moveSounds() {
    int n = 0;
    for (const auto& s : heard()) n += s.rfind(kMoveSound, 0) == 0;
    return n;
  }
};

// ---- the discs ----

struct LinkCase {
  int disc;
  std::vector<int> moved;
};

class DiscLinks : public RootsPuzzles, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(DiscLinks, EachDragTurnsItsDiscAndTheDiscsLinkedToIt) {
  const auto& c = GetParam();
  resume(kDiscsReady);
  const std::vector<double> start = {0, 4.22, 3.78, -3.67};
  setAngles(start);
  openZone(kRoots);
  turn(c.disc, {0.25, 0.5});
  const auto now = angles();
  for (int k = 1; k <= kDiscs; ++k) {
    const bool moved = std::find(c.moved.begin(), c.moved.end(), k) != c.moved.end();
    const auto i = static_cast<std::size_t>(k - 1);
    EXPECT_NEAR(now[i], start[i] + (moved ? 0.5 : 0), 1e-6) << "disc " << k;
    EXPECT_NEAR(h->props(disc(k)).angle, now[i], 1e-6) << "disc " << k << "'s picture";
  }
  EXPECT_FALSE(isDone("win_roots"));
  EXPECT_FALSE(locked());
}

// A disc turned by the hand from its start: a mark on its own x axis, where the press gripped it,
// ends under the pointer, and the discs riding on disc 1 go round with it to where the pointer's
// geometry puts their centres and hit testing finds them.
TEST_F(RootsPuzzles, ADiscsGripEndsUnderThePointerAndDiscOneCarriesTheOthers) {
  struct Case {
    int disc;
    double turn;
  };
  const Case cases[] = {{1, 0.6}, {1, -1.2}, {2, 0.8}, {3, 0.7}, {4, -1.5}};
  constexpr const char* kMark = "spr_test_disc_mark";
  for (const auto& c : cases) {
    SCOPED_TRACE("disc " + std::to_string(c.disc) + " by " + std::to_string(c.turn));
    resume(kDiscsReady);
    openZone(kRoots);
    const double before = angles()[static_cast<std::size_t>(c.disc - 1)];
    ASSERT_TRUE(h->pf.scene.create(kMark, pf::ObjKind::Sprite, disc(c.disc)));
    h->pf.scene.set(kMark, rt::Table{{"x", 20}, {"width", 2}, {"height", 2}, {"input", false}});
    // The press lands on the mark, 20 px from the centre at the disc's angle, which for a disc
    // riding on disc 1 adds disc 1's.
    turn(c.disc, {c.turn / 2, c.turn}, before + (c.disc == 1 ? 0 : angles()[0]));
    const pf::Vec2 hand = h->hp.pointer().position();
    // Stored within a turn either way: the same angle, a whole turn apart at most.
    const double after = angles()[static_cast<std::size_t>(c.disc - 1)];
    EXPECT_NEAR(std::remainder(after - before - c.turn, kTurn), 0, 1e-6);
    const auto mark = h->hp.pointer().centreOf(kMark);
    ASSERT_TRUE(mark);
    EXPECT_NEAR(mark->x, hand.x, 1e-6);
    EXPECT_NEAR(mark->y, hand.y, 1e-6);
    for (int k = 2; k <= kDiscs; ++k) {
      const pf::Vec2 centre = discCentre(k, angles()[0]);
      EXPECT_EQ(h->hp.pointer().objectAt(centre.x, centre.y), disc(k)) << "disc " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Discs, DiscLinks,
                         ::testing::Values(LinkCase{1, {1, 2, 4}}, LinkCase{2, {2, 3}},
                                           LinkCase{3, {3, 4}}, LinkCase{4, {4}}),
                         [](const auto& info) { return "disc" + std::to_string(info.param.disc); });

TEST(DiscRules, AStoredAngleWrapsIntoOneTurnEitherWayAndWinsNearEveryWholeTurn) {
  using level4::cave::solved;
  using level4::cave::wrapped;
  struct Wrap {
    double drop, stored;
  };
  for (const Wrap& w : {Wrap{-kTurn, kTurn}, Wrap{-kTurn - 0.1, kTurn - 0.1}, Wrap{kTurn, 0},
                        Wrap{kTurn + 0.1, 0.1}, Wrap{-kTurn + 0.1, -kTurn + 0.1}, Wrap{1, 1}})
    EXPECT_NEAR(wrapped(w.drop), w.stored, 1e-12) << w.drop;
  struct Win {
    double angle;
    bool wins;
  };
  for (const Win& w : {Win{kTurn - 0.1, true}, Win{0.15, true}, Win{-kTurn + 0.14, true},
                       Win{-0.2, false}, Win{kTurn - 0.2, false}, Win{std::numbers::pi, false}})
    EXPECT_EQ(solved({w.angle}), w.wins) << w.angle;
}

TEST_F(RootsPuzzles, ThePointerCrossingTheLineLeftOfADiscJumpsAndTheDropWrapsTheStoredAngle) {
  resume(kDiscsReady);
  setAngles({0, 4.22, 3.78, -3.67});
  openZone(kRoots);
  // From 3.0 to -3.0 about disc 4's centre, going round through the left: a turn of +0.28.
  turn(4, {0.1, 0.2, 0.28}, 3.0);
  const double stored = angles()[3];
  EXPECT_NEAR(stored, -3.67 + 0.28 + kTurn, 1e-6);
  EXPECT_GT(stored, -kTurn);
  EXPECT_LE(stored, kTurn);
  EXPECT_NEAR(h->props(disc(4)).angle, stored, 1e-6);
}

TEST_F(RootsPuzzles, AClickSoundsOnceForEachStepBandTheDiscEnters) {
  resume(kDiscsReady);
  setAngles({0, 4.22, 3.78, -3.67});
  openZone(kRoots);
  heard();
  // Disc 4 from -3.67: its band of mark -9 steps begins at -3.5336; back and forth in it.
  auto& p = h->hp.pointer();
  const pf::Vec2 c = discCentre(4, 0);
  auto at = [&c](double a) { return pf::Vec2{c.x + 20 * std::cos(a), c.y - 20 * std::sin(a)}; };
  p.press(at(0).x, at(0).y);
  tick(0.05);
  for (double a : {0.05, 0.10, 0.14, 0.18, 0.15, 0.20, 0.16}) {
    p.move(at(a).x, at(a).y);
    tick(0.05);
  }
  EXPECT_EQ(moveSounds(), 1);
  // On into the next band.
  for (double a : {0.3, 0.45, 0.55}) {
    p.move(at(a).x, at(a).y);
    tick(0.05);
  }
  EXPECT_EQ(moveSounds(), 1);
  p.release();
  idle();
}

TEST_F(RootsPuzzles, ResetSweepsMovedDiscsBackAndDoesNothingWhenNoneMoved) {
  resume(kDiscsReady);
  openZone(kRoots);
  saved("win_roots")->set("skip", 1);
  heard();
  run("rm_cave.zz_roots.Reset()");
  tick(0.05);
  EXPECT_FALSE(locked());
  EXPECT_EQ(moveSounds(), 0);
  EXPECT_EQ(saved("win_roots")->get("skip").num(), 1) << "untouched";

  // Disc 1 is turned 0.4 from its start, carrying discs 2 and 4: 0.1 s per radian back.
  turn(1, {0.2, 0.4});
  heard();
  run("rm_cave.zz_roots.Reset()");
  tick(0.02);
  EXPECT_TRUE(locked());
  EXPECT_EQ(moveSounds(), 1);
  EXPECT_EQ(saved("win_roots")->get("skip").num(), 0);
  const std::vector<double> start = {-0.75, 4.22, 3.78, -3.67};
  for (int k = 1; k <= kDiscs; ++k)
    EXPECT_NEAR(angles()[static_cast<std::size_t>(k - 1)], start[static_cast<std::size_t>(k - 1)],
                1e-9);
  tick(0.03);
  EXPECT_FALSE(locked());
  EXPECT_NEAR(h->props(disc(1)).angle, -0.75, 1e-6);
}

TEST_F(RootsPuzzles, SkipWithEveryDiscHomeStillEndsItsTimerAndWinsWithoutTheNoSkipMark) {
  resume(kDiscsReady);
  openZone(kRoots);
  setAngles({0, 0, 0, 0});
  run("rm_cave.zz_roots.Skip()");
  idle();
  EXPECT_TRUE(isDone("win_roots"));
  EXPECT_EQ(saved("win_roots")->get("skip").num(), 1);
  EXPECT_TRUE(
      rt::getPath(rt::Value(h->pf.profiles.record()), {"noskipgames", "win_roots"}).isNil());
  EXPECT_FALSE(exists("anm_roots_woodenbase"));
  EXPECT_TRUE(input("spr_roots_keypart3"));
  EXPECT_FALSE(locked());
}

TEST_F(RootsPuzzles, ABoardThatOpensSolvedWinsAtOnceWithTheSnapAndTheBase) {
  resume(kDiscsReady);
  setAngles({0.1, kTurn - 0.05, -kTurn + 0.1, 0.05});
  run("cmn.GotoSubRoom('zz_roots')");
  // The zone grows, then its opening judges the saved discs.
  while (!isDone("win_roots") && played("aud_mmg_puzzle_circle_win") == 0) tick(0.05);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(isDone("win_roots")) << "the snap and the base's opening first";
  idle();
  EXPECT_TRUE(isDone("win_roots"));
  EXPECT_EQ(played("aud_mmg_puzzle_circle_win"), 1);
  EXPECT_FALSE(locked());
  EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()), {"noskipgames", "win_roots"}).num(0),
            1);
  EXPECT_FALSE(exists("spr_cave_roots_mmg"));
  EXPECT_TRUE(input("spr_roots_stonepart"));
  expectReplaySame();
}

TEST_F(RootsPuzzles, TheSolverTurnsTheDiscsOneToFourHome) {
  resume(kDiscsReady);
  openZone(kRoots);
  const solve::Solver solver = level4::cave::discsSolver();
  for (int round = 0; round < 8 && !isDone("win_roots"); ++round) {
    for (const auto& m : solver(h->game.ctx())) console(m.line());
    idle();
  }
  EXPECT_TRUE(isDone("win_roots"));
  EXPECT_EQ(wrongUses(), 0);
}

// ---- the mini-HO ----

TEST_F(RootsPuzzles, FindsWithinASecondKeepTheInterfaceOffUntilTheLastEndsAndTestOnce) {
  resume(kMiniHoReady);
  openZone(kRoots);
  EXPECT_EQ(hintField("win_roots2", "use_place"), "spr_roots_miniho_item_1");
  auto interfaceInput = [this] { return h->props(pf::roots::kInterfaceHub).input; };
  EXPECT_TRUE(interfaceInput());
  for (int i : {1, 2, 3}) {
    EXPECT_TRUE(h->hp.pointer().click("spr_roots_miniho_item_" + std::to_string(i)));
    tick(0.3);
    EXPECT_FALSE(interfaceInput());
  }
  // 0.9 s after the first find; the third ends 1.2 s after its click.
  EXPECT_EQ(hintField("win_roots2", "use_place"), "spr_roots_miniho_item_1");
  tick(0.8);
  EXPECT_FALSE(interfaceInput());
  tick(0.15);
  EXPECT_TRUE(interfaceInput());
  EXPECT_EQ(hintField("win_roots2", "use_place"), "spr_roots_miniho_item_4");
  EXPECT_EQ(opacity("spr_roots_miniho_item_2_right"), 1);
  EXPECT_FALSE(input("spr_roots_miniho_item_1"));
  EXPECT_FALSE(locked());
}

TEST_F(RootsPuzzles, AReloadAfterFourFindsShowsOnlyTheFifthAndItsHint) {
  resume(kMiniHoReady);
  openZone(kRoots);
  for (int i : {1, 2, 3, 4}) press("spr_roots_miniho_item_" + std::to_string(i));
  closeZone();
  reload();
  openZone(kRoots);
  for (int i : {1, 2, 3, 4}) EXPECT_FALSE(exists("spr_roots_miniho_item_" + std::to_string(i)));
  for (int i : {1, 2})
    EXPECT_EQ(opacity("spr_roots_miniho_item_" + std::to_string(i) + "_right"), 1);
  EXPECT_EQ(opacity("spr_roots_miniho_item_5_right"), 0);
  EXPECT_EQ(hintField("win_roots2", "use_place"), "spr_roots_miniho_item_5");
  press("spr_roots_miniho_item_5");
  EXPECT_TRUE(isDone("win_roots2"));
  EXPECT_TRUE(input("anm_roots_litcrystal"));
  EXPECT_EQ(opacity("anm_cave_roots_litcrystal"), 1);
  EXPECT_EQ(played("aud_zz_roots_crystalappear"), 1);
  EXPECT_EQ(h->props("anm_roots_litcrystal").sequence, "func_litcrystal_anm");
}

TEST_F(RootsPuzzles, AllFoundWithTheCrystalUnlitWinsOnTheNextOpening) {
  resume(kMiniHoReady);
  auto s = saved("win_roots2")->get("state").table();
  for (int i = 1; i <= 5; ++i) s->set(i, 1);
  openZone(kRoots);
  EXPECT_EQ(played("aud_zz_roots_crystalappear"), 1);
  EXPECT_TRUE(isDone("win_roots2"));
  EXPECT_FALSE(locked());
  press("spr_roots_litcrystal");
  EXPECT_TRUE(isDone("get_litcrystal"));
  EXPECT_TRUE(inBar("inv_litcrystal"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists("gzz_cave_roots"));
  expectReplaySame();
}

}  // namespace
}  // namespace qv::test
