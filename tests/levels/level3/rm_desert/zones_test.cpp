// The desert's zone puzzles from prepared profiles: the old well's rings (the drag's turn, its
// move sounds, normalisation and the win test, the win's timeline, reset and skip, the zone's
// opening), the totem's berries, the thicket's search, and the zones' touch reactions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "desert_fixture.h"
#include "levels/level3/rm_desert/oldwell.h"
#include "levels/level3/rm_desert/rm_desert.h"
#include "platform/headless/pointer.h"
#include "runtime/json.h"
#include "runtime/random.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/strings.h"

namespace qv::test {
namespace {

using level3::desert::dragTurn;
using level3::desert::normalizedAngle;
using level3::desert::ring;

constexpr double kPi = std::numbers::pi;
// The drag tests give every point as an offset from this centre in screen pixels, with y growing
// downwards, so {-90, 0} lies left of the rings' centre and {0, 90} below it.
constexpr pf::Vec2 kCentre = level3::desert::kRingCentre;
const Strings kStarted = {"beg_level3", "clk_desertfirst"};
// All three uses must be done before the well's puzzle can be played. With use_lvl3coloredglass
// left out, opening the zone neither starts the puzzle nor judges the rings, as a later test
// checks.
const Strings kWellReady = {"beg_level3", "clk_desertfirst", "use_poisonousjuice",
                            "use_lvl3coloredglass", "use_mechanismpart"};

// Counts the names that begin with the stem. rfind limited to position 0 can match only at the
// start, so a stem in the middle of a name adds nothing. Numbered variants of one sound are
// counted together this way.
int countStarting(const Strings& all, const std::string& stem) {
  int n = 0;
  for (const auto& s : all) n += s.rfind(stem, 0) == 0;
  return n;
}

class DesertZones : public DesertTest {
 protected:
  DesertZones() {
    // The harness gets the same generator object that the test holds, so a number queued on
    // `random` later in a test is the one the game draws.
    standIns = [this](Harness& g) { g.rt.setRandom(random); };
  }

  // The saved board of a win written as the profile keeps it, then played from that save.
  void saveBoard(const std::string& win, const std::string& json) {
    rt::Value v;
    std::string err;
    ASSERT_TRUE(rt::parseJsonText(json, v, err)) << err;
    auto track = currentTrack(h->pf.profiles.record());
    ASSERT_TRUE(track);
    track->get(win).table()->set("state", v);
    reload();
  }
  // Gives the saved board as canonical text, so a test can compare a whole board with one string
  // such as "[0,0,1]".
  std::string board(const std::string& win) const {
    return canonical(
        rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", win}).get("state"));
  }
  // Reads the saved angle, not the one on screen; n counts from 1, as in ring(n). The fallback of
  // -100 is far from any angle the tests expect, so a missing entry fails the comparison instead
  // of passing as an upright ring at 0.
  double ringAngle(int n) const {
    return rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", "win_oldwell"})
        .get("state")
        .get(n)
        .num(-100);
  }
  // The value is 1 after the puzzle is won by hand and stays nil after a skip.
  rt::Value noSkip() const {
    return rt::getPath(rt::Value(h->pf.profiles.record()), {"noskipgames", "win_oldwell"});
  }
  // The history is walked to its end and each drag_mode call overwrites the one before, so the
  // last one counts. An empty string means that the mode was never set, which differs from "off".
  std::string lastDragMode() const {
    std::string out;
    for (const auto& call : h->pf.mobile.history())
      if (call.op == "drag_mode") out = call.args.at(0).truthy() ? "on" : "off";
    return out;
  }
  // The well on screen with its puzzle available and the rings as given.
  void wellWith(const std::string& rings) {
    // The order matters: the uses make the puzzle available, the board must be saved and reloaded
    // next, and the zone comes last because its opening already judges the saved rings. Rings that
    // are all within tolerance therefore win here, before a test has touched anything.
    start(kWellReady);
    saveBoard("win_oldwell", rings);
    openZone("zz_oldwell");
  }
  pf::headless::HeadlessPointer& pointer() { return h->hp.pointer(); }
  // A hand presses ring n on its band and moves, each point given from the rings' centre.
  void grip(int n) {
    const auto at = pointer().centreOf(ring(n));
    ASSERT_TRUE(at);
    pointer().press(at->x, at->y);
    tick(0.05);
  }
  void moveBy(pf::Vec2 d) {
    // The half pixel puts the pointer in the middle of a pixel, so that rounding down gives back
    // the whole offset. turnBy relies on this when it floors the position.
    pointer().move(kCentre.x + d.x + 0.5, kCentre.y + d.y + 0.5);
    tick(0.05);
  }
  // The pointer taken round the centre from where the press was by `turn` (counter-clockwise
  // on screen positive).
  void turnBy(double turn) {
    const pf::Vec2 p = pointer().position();
    const pf::Vec2 s = {std::floor(p.x) - kCentre.x, std::floor(p.y) - kCentre.y};
    moveBy({s.x * std::cos(turn) + s.y * std::sin(turn),
            -s.x * std::sin(turn) + s.y * std::cos(turn)});
  }
  // The tick lets the release be handled, and with it the win test, before the caller looks at the
  // result.
  void letGo() {
    pointer().release();
    tick(0.05);
  }

  std::shared_ptr<rt::ScriptedRandom> random = std::make_shared<rt::ScriptedRandom>();
};

// ---- the old well ----

TEST(OldWellTurn, IsTheAngleFromTheDragsStartSignedByTheWayRound) {
  struct Case {
    const char* name;
    pf::Vec2 start, now;
    double turn;
  };
  // A point on the centre has no direction, so the turn is 0 there. Exactly opposite points could
  // be reached either way round, so the sign is settled by the start: -pi from the left, pi from
  // the right and pi from below. The rows fix that choice, which decides whether a stored angle
  // grows or shrinks by half a turn.
  const Case cases[] = {
      {"StartOnTheCentrePixel", {0, 0}, {40, 40}, 0},
      {"NowOnTheCentrePixel", {-90, 0}, {0, 0}, 0},
      {"CounterClockwiseOnScreen", {-90, 0}, {0, 90}, kPi / 2},
      {"ClockwiseOnScreen", {-90, 0}, {0, -90}, -kPi / 2},
      {"SameDirection", {-90, 0}, {-30, 0}, 0},
      {"OppositeFromTheLeft", {-90, 0}, {90, 0}, -kPi},
      {"OppositeFromTheRight", {90, 0}, {-90, 0}, kPi},
      {"OppositeOnTheVertical", {0, 60}, {0, -60}, kPi},
  };
  for (const auto& c : cases) EXPECT_NEAR(dragTurn(c.start, c.now), c.turn, 1e-12) << c.name;
}

TEST(OldWellNormalisation, TakesWholeTurnsOffAndOnlyTheLastTenthOfATurnToZero) {
  struct Case {
    double stored, normal;
  };
  // A whole turn is about 6.283. 6.15 is 0.133 short of it and stays as it is, while 6.25 is 0.033
  // short and becomes -0.033. Beyond a turn, 4 pi + 0.05 loses two turns and gives 0.05. The
  // negative rows mirror this.
  const Case cases[] = {
      {6.15, 6.15},           {6.25, 6.25 - 2 * kPi}, {-6.15, -6.15}, {-6.25, 2 * kPi - 6.25},
      {4 * kPi + 0.05, 0.05}, {-6 * kPi - 0.1, -0.1}, {2 * kPi, 0},   {3, 3},
  };
  for (const auto& c : cases) EXPECT_NEAR(normalizedAngle(c.stored), c.normal, 1e-9) << c.stored;
}

// A hand's drags on ring 1, which stands at angle 0 (its band to the left of the centre) or half
// a turn (to the right); every other ring is out, so a release never wins.
TEST_F(DesertZones, ADragTurnsTheRingByTheAngleFromItsStartAndSoundsPastEachTwelfthOfATurn) {
  struct Case {
    const char* name;
    double ring1;
    std::vector<pf::Vec2> moves;
    // The angle is as the drag leaves it, with no whole turns taken off: a ring at pi turned by
    // another pi is stored as 2 pi, not 0.
    double angle;  // stored after the drag
    int sounds;
  };
  // About 3.03 rad, the turn from the left of the centre to {89, 10}. The next point, {89, -10},
  // lies just past the opposite side, where the turn from the start is shorter the other way
  // round, so the angle goes from 3.03 to -3.03. That jump is also more than a twelfth of a turn,
  // which makes the third sound.
  const double nearlyHalf = kPi - std::atan2(10, 89);
  // In "OverTheCentre" the pointer ends on the centre, where dragTurn gives 0, yet the ring must
  // keep the pi/2 it had and not spring back to its start. Moving along the start's own direction
  // turns nothing and makes no sound.
  const Case cases[] = {
      {"CounterClockwise", 0, {{0, 90}}, kPi / 2, 1},
      {"Clockwise", 0, {{0, -90}}, -kPi / 2, 1},
      {"OverTheCentre", 0, {{0, 90}, {0, 0}}, kPi / 2, 1},
      {"AcrossTheOppositePoint", 0, {{0, 90}, {89, 10}, {89, -10}}, -nearlyHalf, 3},
      {"AlongItsStart", 0, {{-30, 0}}, 0, 0},
      {"OppositeFromTheLeft", 0, {{90, 0}}, -kPi, 1},
      {"OppositeFromTheRight", kPi, {{-90, 0}}, 2 * kPi, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wellWith("[" + std::to_string(c.ring1) + ",2,3]");
    // Empties the list of sounds, so that those made while the zone opened are not counted with
    // the drag's.
    newSounds();
    grip(1);
    for (const auto& m : c.moves) moveBy(m);
    // Both the saved angle and the one on screen are read before the release, because the release
    // runs the win test, and that normalises the rings it reaches. The tolerance allows for the
    // press falling on a whole pixel near the band's centre.
    EXPECT_NEAR(ringAngle(1), c.angle, 0.02);
    EXPECT_NEAR(h->props(ring(1)).angle, c.angle, 0.02);
    letGo();
    const Strings sounds = newSounds();
    EXPECT_EQ(countStarting(sounds, "aud_mmg_zz_oldwell_clickcircle"), 1);
    EXPECT_EQ(countStarting(sounds, "aud_mmg_zz_oldwell_move_"), c.sounds);
    EXPECT_FALSE(h->locked());
    EXPECT_FALSE(isDone("win_oldwell"));
  }
}

// A ring turned by the hand: its band, the handle its hit area is, ends under the pointer, where
// hit testing finds it, whichever way and however far the ring was turned.
TEST_F(DesertZones, ARingsHandleEndsUnderThePointerThatTurnedIt) {
  struct Case {
    int ring;
    double turn;
  };
  const Case cases[] = {{1, kPi / 2}, {1, -kPi / 2}, {2, 2.5}, {2, -1}, {3, 0.4}, {3, -2.8}};
  for (const auto& c : cases) {
    SCOPED_TRACE("ring " + std::to_string(c.ring) + " by " + std::to_string(c.turn));
    wellWith("[1,2,3]");
    grip(c.ring);
    turnBy(c.turn);
    // Taken while the button is still down: the place where the hand stopped is what the ring's
    // band must match after the release. The 2 pixels allowed below cover rounding in the
    // pointer's path and in the band's centre.
    const pf::Vec2 hand = pointer().position();
    letGo();
    EXPECT_EQ(pointer().objectAt(hand.x, hand.y), ring(c.ring));
    const auto handle = pointer().centreOf(ring(c.ring));
    ASSERT_TRUE(handle);
    EXPECT_NEAR(handle->x, hand.x, 2);
    EXPECT_NEAR(handle->y, hand.y, 2);
  }
}

TEST_F(DesertZones, TheMoveSoundIsDrawnAndComesAgainOnlyAfterAFurtherTwelfthOfATurn) {
  wellWith("[0,2,3]");
  // The two queued numbers pick the variants, so the names heard must end in 5 and then 8. This
  // also shows that a number is drawn per sound played, not per move.
  random->queueRange(5);
  random->queueRange(8);
  newSounds();
  grip(1);
  Strings heard;
  // Ten small steps of 0.12 rad counter-clockwise: a sound at 0.6, the next only past 1.12.
  for (int i = 1; i <= 10; ++i) {
    const double a = 0.12 * i;
    // Each point is worked out from the drag's start and not from the last position, so rounding
    // does not build up over the ten steps. A twelfth of a turn is 0.524 rad: step 4 is at 0.48
    // and silent, step 5 at 0.60 sounds, and the next is due past 1.124, which step 9 at 1.08
    // misses and step 10 at 1.20 passes.
    moveBy({-90 * std::cos(a), 90 * std::sin(a)});
    for (const auto& s : newSounds())
      if (s.rfind("aud_mmg_zz_oldwell_move_", 0) == 0) heard.push_back(std::to_string(i) + s);
  }
  letGo();
  // The step number in front of each name checks when a sound came as well as which one it was.
  EXPECT_EQ(heard, (Strings{"5aud_mmg_zz_oldwell_move_5", "10aud_mmg_zz_oldwell_move_8"}));
}

// A highlight fades in over what is left below 0.8 and out over what it shows; coming back above
// 0.8 it stands at full at once.
TEST_F(DesertZones, ARingsHighlightTakesTheShareOfItsFadeThatIsLeft) {
  struct Case {
    double from;
    int inout;
    double after;  // seconds until it reaches its end
  };
  // Fading in takes 0.24 s from 0 to 0.8, so from 0.5 it takes 0.24 * 0.3 / 0.8 = 0.09 s. Fading
  // out takes 0.3 s from full, so from 0.5 it takes 0.15 s.
  const Case cases[] = {{0, 1, 0.24}, {0.5, 1, 0.09}, {0.9, 1, 0}, {1, 0, 0.3}, {0.5, 0, 0.15}};
  wellWith("[1,2,3]");
  const std::string focus = ring(2) + "_focus";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.inout));
    h->game.ctx().pf.scene.setProp(focus, "opacity", c.from);
    run("rm_desert.zz_oldwell.FocusCircle(2," + std::to_string(c.inout) + ")");
    if (c.after > 0) {
      // Looking 0.02 s before the end and again at the end pins the length from both sides: a fade
      // that is too short fails the first check and one that is too long fails the second.
      tick(c.after - 0.02);
      EXPECT_NE(opacity(focus), c.inout);
    }
    tick(0.02);
    EXPECT_EQ(opacity(focus), c.inout);
  }
}

// The rings are tested in order, each normalised first; the first one out ends the test.
TEST_F(DesertZones, OpeningTheWellJudgesTheSavedRingsAndWinsOnlyWhenAllThreeStandUpright) {
  struct Case {
    const char* rings;
    bool wins;
    const char* saved;  // after the opening's test, for the unsolved ones
  };
  // Upright allows 0.2 either way, but 6.15 is still out, since normalising leaves it alone
  // although it is only 0.133 short of a whole turn. 12.6 becomes 0.034 and -25.1 becomes 0.033,
  // so both pass. In the last row ring 1 ends the test at once, and the 6.25 and 12.6 behind it
  // stay in the save unnormalised.
  const Case cases[] = {
      {"[0.1,6.25,-0.15]", true, ""}, {"[0,6.15,0]", false, "[0,6.15,0]"},
      {"[-6.25,0.2,-0.2]", true, ""}, {"[0,-6.15,0]", false, "[0,-6.15,0]"},
      {"[12.6,-25.1,0]", true, ""},   {"[1,6.25,12.6]", false, "[1,6.25,12.6]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rings);
    wellWith(c.rings);
    idle();
    EXPECT_EQ(isDone("win_oldwell"), c.wins);
    EXPECT_FALSE(h->locked());
    if (c.wins) {
      EXPECT_FALSE(exists("obj_oldwell_minigame"));
      // With the puzzle gone, the skeleton's hands take clicks; while it is unsolved, the rings
      // do.
      EXPECT_TRUE(input("obj_oldwell_clk_unclasphands"));
    } else {
      EXPECT_EQ(board("win_oldwell"), c.saved);
      EXPECT_TRUE(input(ring(1)));
    }
  }
}

TEST_F(DesertZones, AWinningReleaseTurnsTheRingsUprightOpensTheMechanismAndFreesTheHands) {
  // Rings 1 and 2 already stand upright, so the release of ring 3 alone decides the win. Turning
  // it by -0.95 leaves about 0.05, within tolerance but not 0, which gives the closing turn
  // something to do.
  wellWith("[0,0,1]");
  EXPECT_TRUE(started("win_oldwell"));
  EXPECT_EQ(lastDragMode(), "off");
  newSounds();
  grip(3);
  turnBy(-0.95);
  // Kept from before the release, because the win then turns the ring from this angle to 0.
  const double left = ringAngle(3);
  EXPECT_NEAR(left, 0, 0.1);
  letGo();
  EXPECT_TRUE(h->locked());
  tick(0.15);
  EXPECT_NEAR(h->props(ring(3)).angle, left / 2, 0.02);
  tick(0.2);
  // The rings stand at 0 and the mechanism opens.
  EXPECT_EQ(h->props(ring(3)).angle, 0);
  // Reading the sounds also empties the list, so the later check for the final win sound sees only
  // what was played after this point.
  EXPECT_EQ(countStarting(newSounds(), "amd_mmg_zz_oldwell_win_1"), 1);
  EXPECT_EQ(opacity("obj_oldwell_minigame_mechanism"), 0);
  EXPECT_EQ(opacity("spr_oldwell_mechanism_win"), 1);
  EXPECT_EQ(h->props("anm_oldwell_minigame_mechanism_left").sequence, "func_mmg_win");
  tick(1.1);
  // The views cross-fade: the outside back in 0.2 s, the puzzle out in 0.5 s.
  tick(0.2);
  EXPECT_EQ(opacity("obj_oldwell_outside"), 1);
  EXPECT_GT(opacity("obj_oldwell_minigame"), 0);
  EXPECT_TRUE(h->locked());
  tick(0.4);
  EXPECT_EQ(countStarting(newSounds(), "aud_mmg_zz_oldwell_win"), 1);
  idle();
  EXPECT_TRUE(isDone("win_oldwell"));
  EXPECT_FALSE(h->locked());
  // A win by hand leaves this record and turns drag mode back on, after the open puzzle had turned
  // it off.
  EXPECT_EQ(noSkip(), rt::Value(1));
  EXPECT_EQ(lastDragMode(), "on");
  EXPECT_FALSE(exists("obj_oldwell_minigame"));
  EXPECT_FALSE(exists("obj_oldwell_skeleton_bbt"));
  EXPECT_TRUE(input("obj_oldwell_clk_unclasphands"));
  for (const char* m : {"spr_desert_oldwell_skeleton", "spr_desert_oldwell_scroll"})
    EXPECT_EQ(opacity(m), 1) << m;
  // The win's part rebuilds the same well on the next load.
  expectReplaySame("zz_oldwell");
  press("obj_oldwell_clk_unclasphands");
  EXPECT_TRUE(isDone("clk_unclasphands"));
}

TEST_F(DesertZones, ResetTurnsOnlyTheMovedRingsBackAndLocksWhileTheyTurn) {
  struct Case {
    const char* rings;
    bool moves;
  };
  // The starting board is [1,2,3], so in the first row only ring 2 has to go back, and in the
  // second none does. With nothing to turn there must be no lock, as no turn would come to an end
  // and lift it.
  for (const auto& c : {Case{"[1,2.5,3]", true}, Case{"[1,2,3]", false}}) {
    SCOPED_TRACE(c.rings);
    wellWith(c.rings);
    run("rm_desert.zz_oldwell.Reset()");
    EXPECT_EQ(h->locked(), c.moves);
    // The save holds the starting board at once, while ring 2 is still turning on screen. Leaving
    // during the turn therefore loses nothing.
    EXPECT_EQ(board("win_oldwell"), "[1,2,3]");
    if (c.moves) {
      tick(0.15);
      // Halfway from 2.5 to 2 after 0.15 s, so the turn back takes 0.3 s at an even pace.
      EXPECT_NEAR(h->props(ring(2)).angle, 2.25, 0.02);
      EXPECT_EQ(h->props(ring(1)).angle, 1);
    }
    idle();
    EXPECT_FALSE(h->locked());
    EXPECT_NEAR(h->props(ring(2)).angle, 2, 1e-9);
    // Turns after the reset are saved.
    grip(1);
    // Ring 1 goes from 1 to 1.5. The reset replaces the board's values, and this shows that later
    // drags still reach the board in the save.
    turnBy(0.5);
    letGo();
    EXPECT_NEAR(ringAngle(1), 1.5, 0.02);
  }
}

TEST_F(DesertZones, SkipTurnsOnlyTheRingsOutOfToleranceAndWinsWithoutTheNoSkipRecord) {
  // 0.1 is within tolerance and 6.25 counts as -0.033, so only ring 2 is out and has to turn.
  wellWith("[0.1,3,6.25]");
  run("rm_desert.zz_oldwell.Skip()");
  EXPECT_TRUE(h->locked());
  // All three are saved as 0 and the skip is noted before any ring has moved on screen, where
  // rings 1 and 3 stay at 0.1 and 6.25 and ring 2 passes 1.5 on its way from 3.
  EXPECT_EQ(board("win_oldwell"), "[0,0,0]");
  EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", "win_oldwell"})
                .get("skip"),
            rt::Value(1));
  tick(0.15);
  EXPECT_EQ(h->props(ring(1)).angle, 0.1);
  EXPECT_NEAR(h->props(ring(2)).angle, 1.5, 0.02);
  EXPECT_NEAR(h->props(ring(3)).angle, 6.25, 1e-9);
  idle();
  EXPECT_TRUE(isDone("win_oldwell"));
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(noSkip().isNil());
}

TEST_F(DesertZones, BeforeItsThreeThingsTheWellNeitherShowsTheButtonsNorJudgesTheRings) {
  start(plus(kStarted, {"use_poisonousjuice", "use_mechanismpart"}));
  // The rings are saved upright on purpose: if the zone judged them without the coloured glass,
  // the puzzle would be won as it opened.
  saveBoard("win_oldwell", "[0,0,0]");
  openZone("zz_oldwell");
  EXPECT_FALSE(isDone("win_oldwell"));
  EXPECT_FALSE(started("win_oldwell"));
  EXPECT_EQ(lastDragMode(), "");
}

// The player's drags, made at the console as a person's moves, from rings turned either way and
// by more than a turn.
TEST_F(DesertZones, TheWellsSolverDragsEachRingUpright) {
  // Each ring needs another kind of drag: 3 is nearly half a turn, -2.5 is turned the other way
  // and 7.5 is more than a whole turn.
  wellWith("[3,-2.5,7.5]");
  const auto solver = level3::desert::oldWellSolver();
  // The solver is asked again each round and works from the rings as they then stand. Four rounds
  // are the limit, so a solver that never wins fails the test instead of running on for ever.
  for (int i = 0; i < 4 && !isDone("win_oldwell"); ++i) {
    const auto moves = solver(h->game.ctx());
    ASSERT_FALSE(moves.empty());
    for (const auto& m : moves) console(m.line());
    idle();
  }
  EXPECT_TRUE(isDone("win_oldwell"));
}

// ---- the totem ----

TEST_F(DesertZones, BerriesGatheredInAnyOrderFlyToTheirPlacesAndTheThirdWins) {
  start(plus(kStarted, {"use_longbranch"}));
  openZone("zz_ancienttotem");
  // The last berry goes first to show that the list is kept by berry number and not by order of
  // gathering: the save reads [0,0,1]. The hint still points to berry 1, the lowest one left.
  press("spr_ancienttotem_berry_3");
  EXPECT_EQ(board("win_ancienttotem"), "[0,0,1]");
  EXPECT_EQ(canonical(rt::getPath(h->rt.global("game"), {"hint", "win_ancienttotem", "use_place"})),
            "\"spr_ancienttotem_berry_1\"");
  EXPECT_FALSE(exists("spr_desert_ancienttotem_berry_3_2"));
  EXPECT_EQ(opacity("spr_ancienttotem_berry_2_3"), 1);
  EXPECT_EQ(h->props("spr_ancienttotem_berry_3").x, 324);
  EXPECT_EQ(opacity("spr_ancienttotem_berries_sh"), 0);
  press("spr_ancienttotem_berry_1");
  EXPECT_EQ(opacity("spr_ancienttotem_berries_sh"), 0);
  // Clicked without waiting for the flight to end, so that the ticks below can look at the win
  // while it runs. The shadow is still hidden after 0.3 s and has begun to show by 0.45 s.
  EXPECT_TRUE(h->hp.pointer().click("spr_ancienttotem_berry_2"));
  tick(0.3);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(opacity("spr_ancienttotem_berries_sh"), 0);
  tick(0.15);
  EXPECT_GT(opacity("spr_ancienttotem_berries_sh"), 0);
  idle();
  EXPECT_TRUE(isDone("win_ancienttotem"));
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(countStarting(newSounds(), "aud_mmg_zz_ancienttotem_clickberry"), 3);
  EXPECT_FALSE(exists("spr_ancienttotem_berry_1"));
  EXPECT_TRUE(input("obj_ancienttotem_berries"));
  EXPECT_TRUE(h->props("gfx_ancienttotem_berries").active);
  EXPECT_EQ(opacity("spr_desert_ancienttotem_berries"), 1);
  expectReplaySame("zz_ancienttotem");
  press("obj_ancienttotem_berries");
  EXPECT_TRUE(inBar("inv_berries"));
}

TEST_F(DesertZones, ABerryGatheredBeforeALoadStaysGatheredAndTheHintMovesOn) {
  start(plus(kStarted, {"use_longbranch"}));
  openZone("zz_ancienttotem");
  press("spr_ancienttotem_berry_1");
  closeZone();
  reload();
  // The two views treat a gathered berry differently after a load: its picture in the room is
  // removed, while the one in the zone stays as an object at opacity 0 that takes no input.
  EXPECT_FALSE(exists("spr_desert_ancienttotem_berry_1_2"));
  EXPECT_EQ(opacity("spr_desert_ancienttotem_berry_2_2"), 1);
  openZone("zz_ancienttotem");
  EXPECT_EQ(opacity("spr_ancienttotem_berry_1"), 0);
  EXPECT_FALSE(input("spr_ancienttotem_berry_1"));
  EXPECT_EQ(opacity("spr_ancienttotem_berry_2_1"), 1);
  EXPECT_EQ(canonical(rt::getPath(h->rt.global("game"), {"hint", "win_ancienttotem", "use_place"})),
            "\"spr_ancienttotem_berry_2\"");
}

// A list marked complete whose win was never recorded (a game left at the last moment) wins as
// the zone opens.
TEST_F(DesertZones, ACompleteSavedListWinsAsItsZoneOpens) {
  struct Case {
    const char* zone;
    Strings ready;
    const char* win;
    const char* full;
  };
  const Case cases[] = {
      {"zz_ancienttotem", {"use_longbranch"}, "win_ancienttotem", "[1,1,1]"},
      {"zz_thicket", {"use_machete"}, "win_thicket", "[1,1,1,1,1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    start(plus(kStarted, c.ready));
    // The list is full but the win's event is not set, so nothing is left to click in the zone.
    // Without a win on opening, the player could not go on.
    saveBoard(c.win, c.full);
    openZone(c.zone);
    idle();
    EXPECT_TRUE(isDone(c.win));
    EXPECT_FALSE(h->locked());
  }
}

// A damaged board is logged and starts again, so that the zone can still be played.
TEST_F(DesertZones, ADamagedSavedBoardStartsAgainWithALogLine) {
  struct Case {
    const char* win;
    const char* saved;
    const char* fresh;
  };
  // One row for each kind of damage: an entry that is no number, a list that is too short, a mark
  // other than 0 or 1, and a table with keys in place of a list. The starting board differs by
  // puzzle: [1,2,3] for the rings, zeros for the two lists.
  const Case cases[] = {
      {"win_oldwell", "[1,\"x\",3]", "[1,2,3]"},
      {"win_oldwell", "[1,2]", "[1,2,3]"},
      {"win_ancienttotem", "[2,0,0]", "[0,0,0]"},
      {"win_thicket", "{\"a\":1}", "[0,0,0,0,0]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.win) + " " + c.saved);
    start(kStarted);
    saveBoard(c.win, c.saved);
    // Checked without opening a zone: the board is already mended and logged by the reload inside
    // saveBoard.
    EXPECT_EQ(board(c.win), c.fresh);
    EXPECT_TRUE(h->logged(std::string("puzzle '") + c.win + "'"));
  }
}

// ---- the thicket ----

TEST_F(DesertZones, TheThicketsItemsFoundInAnyOrderLeaveThePanelAndTheLastFadesThePlants) {
  // The mixed order shows that the hint follows the lowest number left and not the last click:
  // after 4, 2 and 5 it stays on item 1, and once 1 is found it moves to 3.
  for (const std::vector<int>& order : {std::vector<int>{4, 2, 5, 1, 3}, {1, 2, 3, 4, 5}}) {
    start(plus(kStarted, {"use_machete"}));
    openZone("zz_thicket");
    newSounds();
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int n = order[i];
      const std::string item = std::to_string(n);
      SCOPED_TRACE(item);
      // A plain click, so that the fades can be seen half done after 0.15 s. The clicked spot must
      // already refuse input by then, or one item could be found twice.
      EXPECT_TRUE(h->hp.pointer().click("obj_thicket_miniho_item_" + item + "_clk"));
      tick(0.15);
      EXPECT_TRUE(h->locked());
      EXPECT_NEAR(opacity("spr_thicket_miniho_panelitem_" + item), 0.5, 0.1);
      // Only items 1 and 4 have a shadow picture, which fades together with the item's mark in the
      // panel.
      if (n == 1 || n == 4) {
        EXPECT_NEAR(opacity("spr_thicket_miniho_item_" + item + "_sh"), 0.5, 0.1);
      }
      EXPECT_FALSE(input("obj_thicket_miniho_item_" + item + "_clk"));
      if (i + 1 < order.size()) {
        idle();
        EXPECT_FALSE(h->locked());
        int first = 1;
        // Finds the lowest number not among the first i + 1 clicks. It always ends, since this
        // branch runs only while at least one of the five is left.
        while (std::find(order.begin(), order.begin() + static_cast<long>(i) + 1, first) !=
               order.begin() + static_cast<long>(i) + 1)
          ++first;
        EXPECT_EQ(
            canonical(rt::getPath(h->rt.global("game"), {"hint", "win_thicket", "use_place"})),
            "\"obj_thicket_miniho_item_" + std::to_string(first) + "_clk\"");
      }
    }
    tick(1);
    // The fifth: the win sound, the plants fading for 0.6 s under the lock.
    EXPECT_TRUE(h->locked());
    // The list was emptied before the first click, so this counts one sound for each of the five
    // items.
    EXPECT_EQ(countStarting(newSounds(), "aud_use_machete"), 5);
    EXPECT_GT(opacity("anm_thicket_plants"), 0);
    idle();
    EXPECT_TRUE(isDone("win_thicket"));
    EXPECT_FALSE(h->locked());
    EXPECT_FALSE(exists("anm_thicket_plants"));
    EXPECT_FALSE(exists("obj_thicket_miniho_interface"));
    EXPECT_FALSE(exists("spr_desert_thicket_miniho"));
    EXPECT_TRUE(input("obj_thicket_underplants"));
    EXPECT_TRUE(input("obj_thicket_underplants_2"));
    expectReplaySame("zz_thicket");
    press("spr_thicket_longbranch");
    EXPECT_TRUE(inBar("inv_longbranch"));
  }
}

TEST_F(DesertZones, AnItemFoundBeforeALoadIsGoneFromTheZoneAndTheHintNamesTheFirstLeft) {
  start(plus(kStarted, {"use_machete"}));
  openZone("zz_thicket");
  // Item 1 is chosen because it has a shadow, so the load has four objects to leave out. The
  // shadow of item 4 must stay, as that item has not been found.
  press("obj_thicket_miniho_item_1_clk");
  closeZone();
  reload();
  openZone("zz_thicket");
  for (const char* gone : {"anm_thicket_miniho_item_1", "obj_thicket_miniho_item_1_clk",
                           "spr_thicket_miniho_panelitem_1", "spr_thicket_miniho_item_1_sh"})
    EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_TRUE(exists("spr_thicket_miniho_item_4_sh"));
  EXPECT_EQ(canonical(rt::getPath(h->rt.global("game"), {"hint", "win_thicket", "use_place"})),
            "\"obj_thicket_miniho_item_2_clk\"");
}

// ---- the touches ----

struct TouchCase {
  const char* name;
  const char* zone;
  const char* spot;
  // Events to be done in addition to kStarted, for a spot that can be touched only later in the
  // story.
  Strings before;
  const char* sound;
  // The key of the text is the name of a place where an item is used, so a touch and that place
  // share one message.
  const char* text;
  const char* animation;
  const char* second;  // the sequence played after the first, "" for none
};

class DesertZoneTouches : public DesertTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(DesertZoneTouches, LockSayWhatTheZoneNeedsAnimateAndPlayAgainOnTheNextClick) {
  const auto& c = GetParam();
  start(plus(kStarted, c.before));
  openZone(c.zone);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    newSounds();
    // The text of the first round must be gone before the second click; otherwise shownText would
    // pass on the old one without the touch having shown anything.
    h->run("int_blackbartext.Hide()");
    idle();
    EXPECT_TRUE(h->hp.pointer().click(c.spot));
    EXPECT_TRUE(h->locked());
    EXPECT_TRUE(shownText(c.text));
    EXPECT_EQ(countStarting(newSounds(), c.sound), 1);
    // Just over a second, enough for the first sequence to end in every case below. Input must be
    // free by then even where a second sequence is still playing.
    tick(1.05);
    // The first sequence's end frees input; a second sequence plays on without holding it.
    EXPECT_FALSE(h->locked());
    if (*c.second) {
      EXPECT_EQ(h->props(c.animation).sequence, c.second);
      EXPECT_TRUE(h->props(c.animation).playing);
    }
    idle();
  }
}

// The names of objects, sounds and sequences must match the game's own letter for letter,
// including "jeroba" beside "func_jerboa_anm". The first field becomes part of the test's name, so
// it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Spots, DesertZoneTouches,
                         ::testing::Values(TouchCase{"WellChains",
                                                     "zz_oldwell",
                                                     "obj_oldwell_touch_chains",
                                                     {},
                                                     "aud_xx_zz_oldwell_chains",
                                                     "obj_oldwell_use_poisonousjuice",
                                                     "anm_oldwell_mechanism_chains",
                                                     ""},
                                           TouchCase{"Vulture",
                                                     "zz_waggon",
                                                     "obj_waggon_touch_vulture",
                                                     {},
                                                     "aud_xx_zz_waggon_vulture",
                                                     "obj_waggon_use_jeroba",
                                                     "anm_waggon_vulture",
                                                     "func_vulture_anm"},
                                           TouchCase{"Case",
                                                     "zz_waggon",
                                                     "obj_waggon_touch_case",
                                                     {},
                                                     "aud_xx_zz_waggon_case",
                                                     "obj_waggon_use_mayasymbol",
                                                     "anm_waggon_case",
                                                     ""},
                                           TouchCase{"Totem",
                                                     "zz_ancienttotem",
                                                     "obj_ancienttotem_touch_totem",
                                                     {},
                                                     "aud_xx_zz_ancienttotem_totem",
                                                     "obj_ancienttotem_use_totempart",
                                                     "anm_ancienttotem_totem",
                                                     ""},
                                           TouchCase{"Branch",
                                                     "zz_ancienttotem",
                                                     "obj_ancienttotem_touch_branch",
                                                     {"use_longbranch"},
                                                     "aud_xx_zz_ancienttotem_branch",
                                                     "obj_ancienttotem_use_longbranch",
                                                     "anm_ancienttotem_branch",
                                                     ""},
                                           TouchCase{"Plants",
                                                     "zz_thicket",
                                                     "obj_thicket_touch_plants",
                                                     {},
                                                     "aud_xx_zz_thicket_plants",
                                                     "obj_thicket_use_machete",
                                                     "anm_thicket_plants",
                                                     "func_miniho_anim"},
                                           TouchCase{"Flower",
                                                     "zz_thicket",
                                                     "obj_thicket_touch_flower",
                                                     {},
                                                     "aud_xx_zz_thicket_flower",
                                                     "obj_thicket_use_ancientbowl",
                                                     "anm_thicket_flower_poison",
                                                     ""},
                                           TouchCase{"Jerboa",
                                                     "zz_thicket",
                                                     "obj_thicket_touch_jeroba",
                                                     {},
                                                     "aud_xx_zz_thicket_jeroba",
                                                     "obj_thicket_use_berries",
                                                     "anm_thicket_jeroba",
                                                     "func_jerboa_anm"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
