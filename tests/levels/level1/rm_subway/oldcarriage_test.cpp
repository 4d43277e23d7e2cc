// The old carriage's panel: the tracks, slots and dials as the layout's geometry gives them, each
// stage played through the pointer, the stage advance, reset and skip from every stage, the win
// with the carriage's departure, and saved panels, good and damaged, played again.
#include <cmath>
#include <numbers>

#include "oldcarriage_fixture.h"
#include "platform/headless/pointer.h"
#include "runtime/random.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

constexpr double kPi = std::numbers::pi;
using level1::subway::Values;

std::string lamp(int n) {
  return "spr_oldcarriage_lamps_" + std::to_string(n);
}
std::string holder(int n) {
  return "obj_oldcarriage_minigame_stage" + std::to_string(n);
}
std::string dial(int d) {
  return "spr_oldcarriage_minigame_3_" + std::to_string(d);
}

// A saved panel: its stage and that stage's values.
struct Panel {
  int stage;
  Values values;
};

// No value comes back for an x on a bound or beyond it. Inside, y follows from x alone.
TEST(OldCarriageTrackTest, ASliderMovesOnlyStrictlyInsideItsBoundsAndFloorsDownwards) {
  struct Case {
    int slider, x;
    bool inside;
    double y;
  };
  // Slider 1 has no place at -70 or -28 but has one at -69 and -29. On the same line as the worked
  // row below, x -29 gives (1073 - 2316) / 40 = -31.075, which floors to -32.
  const Case cases[] = {
      {1, -70, false, 0},
      {1, -28, false, 0},
      {1, -69, true, 5},
      {1, -29, true, -32},
      // (-37 * -59 - 2316) / 40 = -133 / 40: floored to -4, not cut to -3.
      {1, -59, true, -4},
      // -12 / 39 lies just below 0.
      {2, -30, true, -1},
      {2, -45, false, 0},
      {2, -3, false, 0},
      {3, -14, true, 17},
      {3, 24, false, 0},
      // -69 / 9 floors to -8.
      {4, 50, true, -8},
      {4, 15, false, 0},
      {4, 54, false, 0},
      {4, 16, true, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.slider) + " at " + std::to_string(c.x));
    const auto at = level1::subway::onTrack(c.slider, c.x);
    ASSERT_EQ(at.has_value(), c.inside);
    // The y of a refused row is a filler and is not compared.
    if (at) {
      EXPECT_EQ(at->y, c.y);
    }
  }
}

TEST(OldCarriageTrackTest, TheNearestSlotWinsAndATieGoesToTheLowerNumber) {
  struct Case {
    int slider;
    pf::Vec2 at;
    int slot;
  };
  // One step off the tie decides it: slider 1 at (-59, -4) stays with slot 1, and at (-58, -5) it
  // goes to slot 2.
  const Case cases[] = {
      {1, {-59, -4}, 1},  // exactly halfway between slots 1 and 2
      {1, {-58, -5}, 2}, {1, {-69, 5}, 1},  {1, {-29, -32}, 3},
      {3, {13, -10}, 2},  // exactly halfway between slots 2 and 3
      {3, {14, -11}, 3}, {4, {53, -11}, 3}, {2, {-44, 14}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(level1::subway::nearestSlot(c.slider, c.at), c.slot) << c.slider;
}

TEST(OldCarriageDialTest, ValuesWrapBetweenZeroAndTwiceTheSteps) {
  struct Case {
    int dial, value, by, after;
  };
  // Going up, only a value above 2 x steps wraps: dial 3 from 6 by 2 reaches 8, less 6 is 2. Going
  // down, only one below 0 does: dial 2 from 1 by -2 reaches -1, plus 12 is 11.
  const Case cases[] = {
      {1, 9, 1, 10},  // 2 x steps is kept: it stands for 0
      {1, 10, 1, 1}, {2, 0, -2, 10}, {2, 1, -2, 11}, {2, 12, 1, 1},
      {3, 6, 2, 2},  {3, 0, -1, 5},  {3, 5, 2, 1},   {2, 11, 1, 12},
  };
  for (const auto& c : cases)
    EXPECT_EQ(level1::subway::turnDial(c.dial, c.value, c.by), c.after) << c.dial << " " << c.value;
}

TEST(OldCarriageDialTest, TheThirdStageAcceptsARangeForTheFirstTwoDials) {
  struct Case {
    Values dials;
    bool solved;
  };
  // Dial 1 may stand at 1 or 2 and dial 2 from 7 to 9. The refused rows each change one dial of
  // the solved (1, 8, 5), apart from the last, which is the stage's start. The 11 is dial 3's 5
  // plus one full round of 6, and it is not taken as 5.
  const Case cases[] = {
      {{1, 8, 5}, true},   {{2, 7, 5}, true},   {{1, 9, 5}, true},  {{0, 8, 5}, false},
      {{10, 8, 5}, false}, {{3, 8, 5}, false},  {{1, 6, 5}, false}, {{1, 10, 5}, false},
      {{1, 8, 4}, false},  {{1, 8, 11}, false}, {{4, 2, 2}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(level1::subway::stageSolves(3, c.dials), c.solved)
        << c.dials[0] << "," << c.dials[1] << "," << c.dials[2];
}

TEST_F(OldCarriageTest, ANewGameStartsAtTheFirstStageWithSwitchTwoOn) {
  play();
  EXPECT_EQ(stage(), 1);
  // One value for each switch, 1 for on.
  EXPECT_EQ(values(), (Values{0, 1, 0, 0}));
  EXPECT_EQ(entry()->get("skip"), rt::Value(0));
  openZone();
  EXPECT_TRUE(props(holder(1)).input);
  for (int n = 2; n <= 4; ++n) EXPECT_FALSE(props(holder(n)).input) << n;
  EXPECT_EQ(props("spr_oldcarriage_switch2_line").opacity, 1);
  // The sequence names run opposite to the values: switch 2 is on and stands at `func_switch_off`,
  // switch 1 is off and stands at `func_switch_on`.
  EXPECT_EQ(props("anm_oldcarriage_switch2").sequence, "func_switch_off");
  EXPECT_EQ(props("anm_oldcarriage_switch1").sequence, "func_switch_on");
  // The zone's opening brought the puzzle's buttons and its skip charge.
  EXPECT_EQ(entry()->get("skiptimer"), rt::Value(1));
}

TEST_F(OldCarriageTest, TheStandInHoldsWhatThePanelAndItsWinName) {
  play();
  // The room's other handlers are the subway module's, which this fixture stands in for.
  Strings problems =
      kit::checkStandIn(h->game.ctx(), kit::RoomView(level1::subway::oldCarriageWinDecl()), {});
  // Drops the reports about bindings that do not name `zz_oldcarriage.`; one about the puzzle's
  // own handlers stays and fails the test.
  std::erase_if(problems, [](const std::string& p) {
    return p.find(": binding ") != p.npos && p.find("zz_oldcarriage.") == p.npos;
  });
  EXPECT_EQ(problems, Strings{});
}

TEST_F(OldCarriageTest, SwitchesFlipOnlyThemselvesAndTheStageNeedsAllFourOn) {
  struct Case {
    std::vector<int> clicks;
    Values after;
    int stage;
  };
  // The clicks work on the start {0, 1, 0, 0}. Two clicks on switch 2 cancel out. In the last row
  // the fourth switch comes on, so the values read are no longer switches but the second stage's
  // starting slots.
  const Case cases[] = {
      {{2}, {0, 0, 0, 0}, 1},
      {{1, 3}, {1, 1, 1, 0}, 1},
      {{2, 2, 1}, {1, 1, 0, 0}, 1},
      {{1, 3, 4}, {1, 3, 3, 2}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clicks.size());
    play();
    openZone();
    for (int n : c.clicks) clickSwitch(n);
    EXPECT_EQ(values(), c.after);
    EXPECT_EQ(stage(), c.stage);
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(props(lamp(1)).opacity, c.stage == 2 ? 1 : 0);
    EXPECT_EQ(props(holder(1)).input, c.stage == 1);
    EXPECT_EQ(props(holder(2)).input, c.stage == 2);
    // Checked only while stage 1 lasts, because after it `after` holds slot numbers and not on and
    // off.
    for (int i = 1; c.stage == 1 && i <= 4; ++i) {
      EXPECT_EQ(props("spr_oldcarriage_switch" + std::to_string(i) + "_line").opacity,
                c.after[static_cast<std::size_t>(i - 1)]);
    }
  }
}

TEST_F(OldCarriageTest, ASwitchSoundsItsNewPosition) {
  play();
  openZone();
  const std::string sfx = "aud_mmg_zz_oldcarriage_1st_stage_click_";
  // Switch 2 is the one that starts on, so its first click sounds the off position and its second
  // the on position.
  clickSwitch(2);  // turned off
  EXPECT_EQ(played(sfx + "1"), 1u);
  clickSwitch(2);  // on again
  EXPECT_EQ(played(sfx + "2"), 1u);
}

TEST_F(OldCarriageTest, SlidersDropIntoTheNearestSlotOfTheirTrack) {
  struct Case {
    const char* what;
    int slider;
    std::vector<double> dx;
    int slot;
    pf::Vec2 during;  // where the slider stands before the release
  };
  // Slider 1 starts in slot 1 at x -69, so 10 brings it to the tie at -59. The moves 20, 19 and 30
  // visit -49, -30 and 0; the last is off the track, so the slider waits at -30 and drops into
  // slot 3. With 41 and -100 both places, -28 and -128, are refused and it never leaves its slot.
  const Case cases[] = {
      {"exactly halfway", 1, {10}, 1, {-59, -4}},
      {"just past halfway", 1, {11}, 2, {-58, -5}},
      {"past the track's end", 1, {20, 19, 30}, 3, {-30, -31}},
      {"onto the far bound, then off the near end", 1, {41, -100}, 1, {-69, 5}},
      {"no move at all", 4, {}, 2, {35, 9}},
      {"a move outside the track only", 3, {10}, 3, {23, -20}},
      {"the whole track the other way", 2, {-40}, 1, {-44, 14}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    playAt({1, 3, 3, 2}, 2);
    const std::string slider = "obj_oldcarriage_minigame_2_" + std::to_string(c.slider);
    pf::Vec2 seen{};
    // The place is noted inside the callback because the release moves the slider to its slot.
    dragSlider(c.slider, c.dx, [&] { seen = {props(slider).x, props(slider).y}; });
    EXPECT_EQ(seen.x, c.during.x);
    EXPECT_EQ(seen.y, c.during.y);
    // Only the dragged slider's value may change; the other three keep their starting slots.
    Values want = {1, 3, 3, 2};
    want[static_cast<std::size_t>(c.slider - 1)] = c.slot;
    EXPECT_EQ(values(), want);
    const pf::Vec2 slot =
        level1::subway::track(c.slider).slots[static_cast<std::size_t>(c.slot - 1)];
    EXPECT_EQ(props(slider).x, slot.x);
    EXPECT_EQ(props(slider).y, slot.y);
    EXPECT_FALSE(h->locked());
    // The drag has ended: a later move leaves the slider where it is.
    h->hp.pointer().move(100, 100);
    EXPECT_EQ(props(slider).x, slot.x);
  }
}

// Arrow 1 turns the three dials by 1, -2 and 2; arrow 2 turns dial 2 by 1; arrow 3 turns dial 2 by
// 1 and dial 3 by -1. Two presses of arrow 1 take dial 2 from 2 through 0 to -2: the stored value
// wraps to 10, while the angle stays at -2 steps.
TEST_F(OldCarriageTest, ArrowsTurnTheirDialsByTheStepAndTheValuesWrap) {
  struct Case {
    std::vector<int> arrows;
    Values after;
    std::array<double, 3> angles;  // as the last turn left them, in steps of each dial
  };
  // From the start values (4, 2, 2).
  const Case cases[] = {
      {{1}, {5, 0, 4}, {5, 0, 4}},
      {{2, 3}, {4, 4, 1}, {4, 4, 1}},
      {{1, 1}, {6, 10, 6}, {6, -2, 6}},  // dial 3 at 2 x steps is kept
      {{3, 3, 3}, {4, 5, 5}, {4, 5, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arrows.size());
    playAt({4, 2, 2}, 3);
    for (int a : c.arrows) clickArrow(a);
    EXPECT_EQ(values(), c.after);
    EXPECT_EQ(stage(), 3);
    // One step is pi divided by the dial's steps, so 2 x steps make a full turn, and dial 3 at 6
    // looks the same as at 0.
    for (int d = 1; d <= 3; ++d)
      EXPECT_NEAR(props(dial(d)).angle,
                  c.angles[static_cast<std::size_t>(d - 1)] * kPi / level1::subway::dialSteps(d),
                  1e-9)
          << d;
  }
}

TEST_F(OldCarriageTest, TheArrowSoundIsTheDrawnOne) {
  playAt({4, 2, 2}, 3);
  // The scripted draw is put in after the panel is open, so nothing drawn while the game starts
  // can use up the queued 3 that picks the click's sound.
  auto random = std::make_shared<rt::ScriptedRandom>();
  random->queueRange(3);
  h->rt.setRandom(random);
  clickArrow(2);
  EXPECT_EQ(played("aud_mmg_zz_oldcarriage_3d_stage_click_3"), 1u);
}

TEST_F(OldCarriageTest, SolvingTheDialsAlignsTheFirstTwoBeforeTheLampLights) {
  struct Case {
    Values before;
    int arrow;
  };
  // One arrow press from solved: dial 2 ends at 7, 8 or 9, dial 1 at 1 or 2.
  const Case cases[] = {{{1, 6, 5}, 2}, {{2, 7, 5}, 2}, {{1, 7, 5}, 2}, {{1, 7, 6}, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before[1]);
    // Dial 3 must be at 5 to solve the stage; the rows already there lack only dial 2, and the row
    // at 6 needs arrow 3, which also takes dial 2 from 7 to 8.
    playAt(c.before, 3);
    clickArrow(c.arrow);
    EXPECT_EQ(stage(), 4);
    EXPECT_EQ(values(), (Values{0}));
    // Any accepted position is drawn to the same one, 1 for dial 1 and 8 for dial 2. From (2, 7,
    // 5) the press gives (2, 8, 5), and dial 1 still ends at 1 step.
    EXPECT_NEAR(props(dial(1)).angle, 1 * kPi / 5, 1e-9);
    EXPECT_NEAR(props(dial(2)).angle, 8 * kPi / 6, 1e-9);
    EXPECT_EQ(props(lamp(3)).opacity, 1);
    EXPECT_TRUE(props(holder(4)).input);
    EXPECT_FALSE(props(holder(3)).input);
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(OldCarriageTest, TheStagesPlayedInTurnWinAndTheCarriageLeaves) {
  // With the diadem already taken, the booth's gate goes at the win together with the carriage's.
  play({"use_bulb", "use_fuel", "use_enginepart", "get_ancientdiadem"});
  openZone();
  solveByPlay();
  EXPECT_EQ(idle(), "");
  EXPECT_TRUE(done("win_oldcarriage"));
  EXPECT_EQ(zone(), "");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(props(lamp(n)).opacity, 1) << n;
  EXPECT_EQ(played("aud_mmg_zz_oldcarriage_3d_stage_lever"), 1u);
  // Four lamps are lit, but the light sounds three times; the lever has a sound of its own.
  EXPECT_EQ(played("aud_mmg_zz_oldcarriage_light"), 3u);
  EXPECT_EQ(played("aud_rm_subway_move_train"), 1u);
  EXPECT_FALSE(exists("gzz_subway_oldcarriage"));
  EXPECT_FALSE(exists("gzz_subway_booth"));
  EXPECT_EQ(props("grm_subway_guardsroom").opacity, 1);
  EXPECT_TRUE(props("grm_subway_guardsroom").input);
  EXPECT_GE(props("anm_subway_oldcarriage").frame, 29);  // the departure's last frame
  const auto& texts = h->texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "bbt_oldcarriage_after_win"), texts.end());
  // A win by play is noted among the games won without a skip, and the achievement check runs once
  // for it.
  EXPECT_EQ(noSkipGames(savedState(h->game.ctx()))->get("win_oldcarriage"), rt::Value(1));
  EXPECT_EQ(achievementChecks(), 1);
  EXPECT_FALSE(h->locked());
}

TEST_F(OldCarriageTest, TheWinKeepsTheBoothsGateWhileTheDiademLiesInside) {
  // The default flags do not include `get_ancientdiadem`, which is what keeps the booth's gate
  // here.
  play();
  openZone();
  solveByPlay();
  EXPECT_TRUE(done("win_oldcarriage"));
  EXPECT_FALSE(exists("gzz_subway_oldcarriage"));
  EXPECT_TRUE(exists("gzz_subway_booth"));
  // And so after a reload, through the replay.
  resume();
  EXPECT_TRUE(exists("gzz_subway_booth"));
  EXPECT_FALSE(exists("gzz_subway_oldcarriage"));
}

TEST_F(OldCarriageTest, ResetFromEveryStageGoesBackToTheStartWithTheLampsOut) {
  // Values part way through each stage and none of them solved, so opening the zone neither
  // advances the panel nor wins.
  const Panel cases[] = {
      {1, {1, 0, 1, 0}},
      {2, {2, 3, 1, 2}},
      {3, {7, 11, 0}},
      {4, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    playAt(c.values, c.stage);
    h->run("rm_subway.zz_oldcarriage.Reset()");
    // Reset takes time when there is something to move back, and input is locked from the call
    // itself; the results are read only after idle.
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(idle(), "");
    EXPECT_EQ(stage(), 1);
    EXPECT_EQ(values(), (Values{0, 1, 0, 0}));
    EXPECT_EQ(entry()->get("skip"), rt::Value(0));
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(props(lamp(n)).opacity, 0) << n;
      EXPECT_EQ(props(holder(n)).input, n == 1) << n;
    }
    EXPECT_EQ(props("spr_oldcarriage_switch1_line").opacity, 0);
    EXPECT_EQ(props("spr_oldcarriage_switch2_line").opacity, 1);
    // Play goes on in the stored start state.
    clickSwitch(1);
    EXPECT_EQ(values(), (Values{1, 1, 0, 0}));
  }
}

TEST_F(OldCarriageTest, ResetAtTheStartMovesNothingAndLaterMovesAreSaved) {
  play();
  openZone();
  // Counted after the zone has opened, so the sounds of opening do not hide one made by the reset.
  const auto before = h->soundsPlayed().size();
  h->run("rm_subway.zz_oldcarriage.Reset()");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(h->soundsPlayed().size(), before);
  // A reset with nothing to do must still leave the panel playing on the saved values: switch 3
  // joins switch 2, and the pair comes back after the restart.
  clickSwitch(3);
  closeZone();
  resume();
  EXPECT_EQ(values(), (Values{0, 1, 1, 0}));
}

TEST_F(OldCarriageTest, SkipFromEveryStageWinsWithoutCountingTheAchievement) {
  const Panel cases[] = {
      {1, {0, 1, 1, 0}},
      {2, {1, 1, 3, 2}},
      {3, {5, 0, 4}},
      {4, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    playAt(c.values, c.stage);
    h->run("rm_subway.zz_oldcarriage.Skip()");
    // The lock shows that the skip is under way; the win and the closing of the zone come by the
    // time the game is idle.
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(idle(), "");
    EXPECT_TRUE(done("win_oldcarriage"));
    EXPECT_EQ(entry()->get("skip"), rt::Value(1));
    EXPECT_EQ(zone(), "");
    // The lamps are checked from the skipped stage onwards, as those are the ones the skip itself
    // has to light.
    for (int n = c.stage; n <= 4; ++n) EXPECT_EQ(props(lamp(n)).opacity, 1) << n;
    EXPECT_FALSE(exists("gzz_subway_oldcarriage"));
    // A skipped win leaves no entry among the games won without a skip, and the achievement check
    // is not called.
    EXPECT_TRUE(noSkipGames(savedState(h->game.ctx()))->get("win_oldcarriage").isNil());
    EXPECT_EQ(achievementChecks(), 0);
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(OldCarriageTest, AWinRecordsTheNoSkipGameOnlyOnce) {
  startFresh(kPlayable);
  // The game is noted as won without a skip before this win, so the win finds the entry there and
  // does not call the achievement check again.
  noSkipGames(savedState(h->game.ctx()))->set("win_oldcarriage", 1);
  setState({1}, 4);
  resume();
  // A 1 at stage 4 is a lever already pulled: the opening itself brings the win and the zone
  // closes again, hence false.
  openZone(false);
  EXPECT_TRUE(done("win_oldcarriage"));
  EXPECT_EQ(achievementChecks(), 0);
}

TEST_F(OldCarriageTest, ALeverPulledBeforeTheGameClosedWinsOnTheNextOpening) {
  startFresh(kPlayable);
  // The same saved lever as in the test above, but with no earlier entry, so here the achievement
  // check runs once.
  setState({1}, 4);
  resume();
  openZone(false);
  EXPECT_TRUE(done("win_oldcarriage"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists("gzz_subway_oldcarriage"));
  EXPECT_EQ(achievementChecks(), 1);
}

TEST_F(OldCarriageTest, APanelNotYetLiveIsLeftAlone) {
  struct Case {
    Strings done;
  };
  const Case cases[] = {{{"use_bulb", "use_fuel"}}, {{"use_bulb", "use_enginepart"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.done.back());
    play(c.done);
    openZone();
    // On a live panel the opening sets `skiptimer` to 1; nil shows that the puzzle was not begun,
    // and after closing it must still be nil.
    EXPECT_TRUE(entry()->get("skiptimer").isNil());
    EXPECT_FALSE(h->rt.call("cmn", "IsEventStart", {"win_oldcarriage"}).truthy());
    closeZone();
    EXPECT_TRUE(entry()->get("skiptimer").isNil());
  }
}

TEST_F(OldCarriageTest, AStartedPanelKeepsItsGatesThroughTheReplay) {
  play();
  openZone();
  clickSwitch(1);
  closeZone();
  resume();
  EXPECT_TRUE(exists("gzz_subway_oldcarriage"));
  EXPECT_TRUE(exists("gzz_subway_booth"));
  // The guards' room appears only with the win, so a panel merely started must not bring it in on
  // the replay.
  EXPECT_EQ(props("grm_subway_guardsroom").opacity, 0);
  EXPECT_EQ(values(), (Values{1, 1, 0, 0}));
}

TEST_F(OldCarriageTest, ADamagedSavedPanelStartsOverButKeepsTheStagesSolved) {
  struct Case {
    const char* what;
    // Applied to the running game; the `resume` that follows saves the damage and loads it back.
    std::function<void(OldCarriageTest&)> damage;
    int stage;
    Values values;
  };
  // A state with no usable stage goes back to stage 1. Where the stage can be read and only the
  // values are bad, the panel takes that stage's own start, such as {4, 2, 2} for stage 3.
  const Case cases[] = {
      {"a stage out of range", [](OldCarriageTest& t) { t.setState({1}, 7); }, 1, {0, 1, 0, 0}},
      {"not a list",
       [](OldCarriageTest& t) { t.entry()->set("state", "broken"); },
       1,
       {0, 1, 0, 0}},
      {"too many values for the stage",
       [](OldCarriageTest& t) {
         // Stage 3 has three dials, so a fourth value makes the whole list unusable.
         t.setState({3, 1, 2, 1}, 3);
       },
       3,
       {4, 2, 2}},
      {"a dial past its range",
       [](OldCarriageTest& t) {
         // Dial 2 has 6 steps and goes up to 12, so 13 is the first value past its range.
         t.setState({4, 13, 2}, 3);
       },
       3,
       {4, 2, 2}},
      {"a slider in no slot",
       [](OldCarriageTest& t) {
         // Slots count from 1, so 0 names none.
         t.setState({1, 0, 3, 2}, 2);
       },
       2,
       {1, 3, 3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startFresh(kPlayable);
    c.damage(*this);
    resume();
    EXPECT_EQ(stage(), c.stage);
    EXPECT_EQ(values(), c.values);
    EXPECT_TRUE(h->logged("[warning] the old carriage's saved"));
    openZone();
    // Lamp 1 stands for the solved first stage, so it must be lit wherever the panel resumes
    // beyond it.
    EXPECT_EQ(props(lamp(1)).opacity, c.stage > 1 ? 1 : 0);
  }
}

TEST_F(OldCarriageTest, ThePanelAsPlayedIsThePanelAsReplayed) {
  struct Case {
    const char* what;
    int stages;  // solved by play
  };
  const Case cases[] = {{"nothing solved yet", 0}, {"two stages solved", 2}, {"won", 4}};
  const Strings zones = {"zz_oldcarriage"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    play();
    openZone();
    // With no stage solved, one click still moves the panel off its start, so a replay that merely
    // showed the start would differ.
    if (c.stages == 0) clickSwitch(2);
    for (int s = 1; s <= c.stages; ++s) solveStage(s);
    // A win has closed the zone already; after fewer stages it is still open and must be closed,
    // so that both states are taken from the room.
    if (zone() != "") closeZone();
    ASSERT_FALSE(h->locked());
    // Taken before `resume`, which replaces the harness the live state is read from.
    Strings live = levelState(*h, "rm_subway", zones);
    resume();
    // The panel is drawn when its zone opens.
    if (exists("gzz_subway_oldcarriage")) {
      // Opened and closed again so the replayed panel is drawn like the live one. After a win the
      // gate is gone and this is passed over.
      openZone();
      closeZone();
    }
    Strings replayed = levelState(*h, "rm_subway", zones);
    // The gates' highlights glow on a loop of their own on touch screens, the guards' room's
    // from the win on.
    for (auto* lines : {&live, &replayed})
      std::erase_if(*lines, [](const std::string& l) { return l.find("_focus ") != l.npos; });
    EXPECT_EQ(differences(live, replayed), Strings{});
  }
}

}  // namespace
}  // namespace qv::test
