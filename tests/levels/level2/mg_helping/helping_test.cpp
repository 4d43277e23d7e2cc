// Helping played on a chapter 2 profile with scripted draws: the charge rules and flight times,
// arrivals and clicks with their sounds, the bar and the amulet's effect, the arrival that wins,
// leaving and coming back, a saved win, the reset during the first fill, the skip, the win's
// lock handed on to the subway, and the replay.
#include <set>

#include "helping_fixture.h"
#include "levels/level2/mg_helping/field.h"
#include "levels/level2/mg_helping/mg_helping.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "shared/solvers.h"

namespace qv::test {
namespace {

using level2::helping::item;
using level2::helping::picture;

constexpr int kRed = 1, kYellow = 5, kViolet = 9;

TEST(HelpingRules, ArrivalsChangeTheChargeByOneNeverBelowZero) {
  struct Case {
    int charge, kind, after;
  };
  const Case cases[] = {{0, kViolet, 1}, {13, 12, 14}, {0, kRed, 0},
                        {0, kYellow, 0}, {5, 4, 4},    {5, 8, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(level2::helping::chargeAfterArrival(c.charge, c.kind), c.after)
        << c.charge << " kind " << c.kind;
}

TEST(HelpingRules, FlightsGrowFasterAtEveryFourthCharge) {
  const std::pair<int, double> cases[] = {{0, 7.5},  {3, 7.5},   {4, 5},  {7, 5},
                                          {8, 3.75}, {11, 3.75}, {12, 3}, {13, 3}};
  for (const auto& [charge, seconds] : cases)
    EXPECT_DOUBLE_EQ(level2::helping::flightTime(charge), seconds) << charge;
}

// Slot 1's item arrives one flight time after it sets off; slot 2's 0.9 s later.
struct ArrivalCase {
  const char* what;
  int charge, kind;
  int after;
  const char* sound;
};

struct HelpingArrival : HelpingTest, ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(HelpingArrival, ChangesTheChargeWithItsEffectBarAndFlash) {
  const auto& c = GetParam();
  setCharge(c.charge);
  draw({c.kind});
  enter();
  // The item takes its kind's picture and hit rectangle.
  const auto& kind = level2::helping::kKindTable[static_cast<std::size_t>(c.kind - 1)];
  EXPECT_EQ(h->props(picture(1)).resource,
            "assets/levels/level2/mg_helping/" + level2::helping::pictureOf(c.kind));
  ASSERT_TRUE(h->props(item(1)).hit);
  EXPECT_EQ(h->props(item(1)).hit->w, kind.width);
  EXPECT_EQ(h->props(item(1)).hit->x, kind.x);
  const double t = level2::helping::flightTime(c.charge);
  tick(t - 0.05);
  EXPECT_EQ(charge(), c.charge);
  tick(0.1);
  EXPECT_EQ(charge(), c.after);
  EXPECT_EQ(sounds(c.sound), 1);
  EXPECT_EQ(h->props(level2::helping::kAmuletEffect).sequence,
            level2::helping::violet(c.kind) ? "func_big_violet" : "func_big_red");
  tick(0.1);
  EXPECT_DOUBLE_EQ(h->props(level2::helping::kBar).scale_x, c.after / 16.0);
  if (level2::helping::violet(c.kind)) {
    EXPECT_DOUBLE_EQ(h->props(level2::helping::kFlash).x, 363 + 358 * c.after / 16.0);
  }
  // The arrived item is refilled and sets off again.
  tick(0.05);
  EXPECT_EQ(h->props(item(1)).opacity, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HelpingArrival,
                         ::testing::Values(ArrivalCase{"violet", 0, kViolet, 1, "violetitem"},
                                           ArrivalCase{"red_at_zero", 0, kRed, 0, "reditem"},
                                           ArrivalCase{"yellow", 3, kYellow, 2, "reditem"},
                                           ArrivalCase{"violet_faster", 5, 11, 6, "violetitem"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(HelpingTest, AClickedItemChangesNothingWhateverItsColour) {
  draw({kViolet, 2, 3, 4, 6, 7});
  enter();
  tick(4);
  h->hp.pointer().click(item(1));
  EXPECT_EQ(sounds("click_"), 1);
  EXPECT_FALSE(h->props(item(1)).input);
  tick(0.35);
  // Refilled: a new flight from the slot's start.
  EXPECT_EQ(h->props(item(1)).opacity, 1);
  EXPECT_TRUE(h->props(item(1)).input);
  tick(3.3);
  EXPECT_EQ(charge(), 0);
  EXPECT_EQ(sounds("violetitem"), 0);
  // A number that names no slot is refused.
  run("mg_helping.ClickItem(7)");
  EXPECT_TRUE(h->logged("mg_helping.ClickItem: no slot numbered 7"));
}

TEST_F(HelpingTest, ArrivalsDuringTheEffectChangeTheChargeSilently) {
  draw({kViolet, 10, 2, 3, 4, 6}, 0.1);
  enter();
  tick(7.65);
  EXPECT_EQ(charge(), 2);
  EXPECT_EQ(sounds("violetitem"), 1);
  EXPECT_EQ(sounds("reditem"), 0);
}

// The arrival that makes 14 ends play: the items fade, the fill stops, the bar rests at 14/16
// and a later arrival changes nothing; the win's sequence then hands its lock to the subway.
TEST_F(HelpingTest, TheArrivalMaking14WinsAndHandsTheLockToTheSubway) {
  setCharge(13);
  draw({kViolet, 10, 2, 3, 4, 6}, 0.1);
  enter();
  tick(3.05);
  EXPECT_EQ(charge(), 14);
  tick(0.1);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(charge(), 14);  // slot 2's violet arrived too, ignored
  EXPECT_DOUBLE_EQ(h->props(level2::helping::kBar).scale_x, 14 / 16.0);
  EXPECT_LT(h->props(level2::helping::kItems).opacity, 1);
  EXPECT_FALSE(isDone("win_helping"));
  tick(1);
  EXPECT_EQ(sounds("win"), 1);
  tick(3);
  EXPECT_TRUE(isDone("win_helping"));
  EXPECT_EQ(onScreen(), "rm_subway2");
  EXPECT_TRUE(h->locked());
  // The won parts: the sand man leaves the subway, whose miniature changes.
  EXPECT_FALSE(h->hp.scene().exists("anm_subway2_sandman"));
  EXPECT_EQ(
      rt::getPath(rt::Value(h->pf.profiles.record()), {"rooms_minibacks", "rm_subway2"}).num(0), 2);
  EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()), {"noskipgames", "win_helping"}).num(0),
            1);
}

TEST_F(HelpingTest, LeavingAndComingBackKeepsTheChargeAndRefillsAllSixSlots) {
  setCharge(5);
  enter();
  tick(2);
  for (int visit = 0; visit < 3; ++visit) {
    leave();
    // All six set off well before the first can arrive (5 s at this charge).
    draw({kRed, 2, 6, 7, kViolet, 10}, 0.5);
    enter();
    tick(4.5);
    EXPECT_EQ(charge(), 5) << visit;
    EXPECT_DOUBLE_EQ(h->props(level2::helping::kBar).scale_x, 5 / 16.0);
    std::set<std::string> kinds;
    for (int s = 1; s <= level2::helping::kSlots; ++s) {
      EXPECT_EQ(h->props(item(s)).opacity, 1) << s;
      kinds.insert(h->props(picture(s)).resource);
    }
    EXPECT_EQ(kinds.size(), 6u) << visit;
  }
  reload();
  EXPECT_EQ(charge(), 5);
}

TEST_F(HelpingTest, ASavedChargeOf14WinsOnEntering) {
  setCharge(14);
  enter();
  EXPECT_TRUE(h->locked());
  tick(4);
  EXPECT_TRUE(isDone("win_helping"));
  EXPECT_EQ(onScreen(), "rm_subway2");
}

TEST_F(HelpingTest, AResetDuringTheFirstFillStartsItAgainAtSlotOne) {
  setCharge(4);
  draw({kViolet, 10, 11}, 0.4);
  enter();
  tick(0.5);
  run("mg_helping.Reset()");
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(charge(), 0);
  draw({kRed, 2, 3, 4, 6, 7}, 0.5);
  tick(0.31);
  EXPECT_FALSE(h->locked());
  EXPECT_DOUBLE_EQ(h->props(level2::helping::kBar).scale_x, 0);
  EXPECT_EQ(h->props(level2::helping::kItems).opacity, 1);
  // Slot 1 has set off again; the others wait out of sight for their turn.
  EXPECT_TRUE(h->pf.anim.running(item(1), pf::Channel::Position));
  EXPECT_EQ(h->props(item(6)).x, -1000);
  EXPECT_EQ(h->props(item(3)).y, -1000);
  tick(7.5);
  EXPECT_EQ(charge(), 0);  // the violets of the first fill never arrived
}

TEST_F(HelpingTest, ASkipFillsTheBarAndWinsWithoutTheNoSkipMark) {
  setCharge(3);
  enter();
  tick(1);
  run("mg_helping.Skip()");
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(charge(), 14);
  EXPECT_EQ(entry()->get("skip").num(0), 1);
  tick(0.35);
  EXPECT_DOUBLE_EQ(h->props(level2::helping::kBar).scale_x, 1);
  tick(4);
  EXPECT_TRUE(isDone("win_helping"));
  EXPECT_EQ(onScreen(), "rm_subway2");
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(
      rt::getPath(rt::Value(h->pf.profiles.record()), {"noskipgames", "win_helping"}).truthy());
}

// The exit gate lies clear of the HUD: in the story's game the inventory bar lies over the
// field's foot, in the extras room's replay it does not; a press at the gate's centre is its own
// in both.
TEST_F(HelpingTest, TheExitGatesCentreIsItsOwnInTheStoryAndTheReplay) {
  for (bool replay : {false, true}) {
    SCOPED_TRACE(replay ? "replay" : "story");
    if (replay) {
      h->pf.profiles.saveAll();
      startReplay();
    } else {
      enter();
    }
    tick(2);
    EXPECT_TRUE(solve::reachable(h->game.ctx(), "grm_helping_subway2"));
  }
}

TEST_F(HelpingTest, AReplayStartsAtZeroAndLeavesTheStoryUntouched) {
  setCharge(6);
  h->pf.profiles.saveAll();
  startReplay();
  tick(2);
  EXPECT_EQ(charge("secret"), 0);
  run("mg_helping.Skip()");
  tick(4);
  EXPECT_TRUE(rt::getPath(rt::Value(entry("secret")), {"done"}).num(0) == 1);
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(h->props("grm_helping_subway2").input);
  EXPECT_EQ(charge("std"), 6);
  auto std = rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", "win_helping"});
  EXPECT_EQ(std.get("done").num(0), 0);
  EXPECT_EQ(std.get("skip").num(0), 0);
}

}  // namespace
}  // namespace qv::test
