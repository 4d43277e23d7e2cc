// The stained glass on a chapter 2 profile: the line geometry, the pan's bounds and its loop,
// selecting and deselecting, a set judged only when full, a solved constellation, the reset,
// the skip and its slide, the items behind the glass, leaving and coming back, saved boards that
// finish or are mended on entry, the replay, and the solver's plan at the console.
#include <cmath>
#include <sstream>

#include "app/console.h"
#include "levels/level2/mg_stainedglass/mg_stainedglass.h"
#include "levels/level2/mg_stainedglass/stars.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "stainedglass_fixture.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

using namespace level2::stainedglass;

const std::string kSfx = "assets/levels/level2/audio/sfx/aud_mg_stainedglass_";
const std::string kTake = "assets/levels/common/audio/aud_game_take_stuff";
// Stage 1's eight target lines as one path, ending on star 30.
const std::vector<int> kStage1Path = {25, 28, 26, 27, 29, 32, 31, 28, 30};

TEST(StainedglassGeometry, ALineStandsAtItsStarsFlooredMidpointScaledAndTurnedByThem) {
  struct Case {
    int a, b;
    double x, y, scale, angle;
  };
  const Case cases[] = {
      // The picture turns against the vertical where the line runs up to the right.
      {25, 28, 1066, -340, 1.07778, -0.8267},
      {28, 25, 1066, -340, 1.07778, -0.8267},
      // Down to the right: the angle from the vertical counts positive.
      {1, 2, -184, -203, 0.20448, 0.1883},
      // A half-pixel midpoint is floored towards minus infinity.
      {1, 3, -224, -171, 0.48564, -0.9240},
  };
  for (const auto& c : cases) {
    const LineGeometry g = lineGeometry(c.a, c.b);
    EXPECT_EQ(g.x, c.x) << c.a << "-" << c.b;
    EXPECT_EQ(g.y, c.y) << c.a << "-" << c.b;
    EXPECT_NEAR(g.scale, c.scale, 1e-5) << c.a << "-" << c.b;
    EXPECT_NEAR(g.angle, c.angle, 1e-4) << c.a << "-" << c.b;
  }
}

TEST(StainedglassGeometry, TheSkipsSlideTakesFromThreeToSevenTenthsOfASecond) {
  const std::pair<double, double> cases[] = {{0, 0.3},   {-375, 0.3}, {-600, 0.48},
                                             {120, 0.3}, {-875, 0.7}, {-1053, 0.7}};
  for (const auto& [x, seconds] : cases) EXPECT_NEAR(skipSlideTime(x), seconds, 1e-9) << x;
}

TEST_F(StainedglassTest, ALineBetweenTwoStarsIsDrawnAsAPictureOnTheStarLayer) {
  enter();
  panUnder(1);
  path({25, 28});
  const auto& line = h->props(linePicture(25, 28));
  EXPECT_EQ(h->hp.scene().parent(linePicture(25, 28)), kStarLayer);
  EXPECT_EQ(line.x, 1066);
  EXPECT_EQ(line.y, -340);
  EXPECT_NEAR(line.scale_x, 1.07778, 1e-5);
  EXPECT_NEAR(line.angle, -0.8267, 1e-4);
  EXPECT_EQ(line.offset.x, 3);
  EXPECT_EQ(line.depth, 1);
  EXPECT_FALSE(line.input);
  EXPECT_EQ(line.opacity, 1);
  EXPECT_EQ(line.resource, "assets/levels/level2/mg_stainedglass/connection");
  EXPECT_EQ(h->props(light(25)).opacity, 1);
  EXPECT_EQ(h->props(light(28)).opacity, 1);
  EXPECT_EQ(h->hp.scene().parent(light(28)), star(28));
  // The path goes on from star 28, which star 25 is joined to.
  EXPECT_EQ(h->hp.scene().parent(kMarker), star(28));
  EXPECT_FALSE(takesInput(star(25)));
  EXPECT_EQ(board(), "[1,[-1053,330],[[25,28]]]");
  EXPECT_EQ(sounds(kSfx + "starline"), 1);
  EXPECT_FALSE(h->locked());
}

struct PanCase {
  int arrow;
  bool onX;
  double last;  // the last value inside the bound
};

struct StainedglassPan : StainedglassTest, ::testing::WithParamInterface<PanCase> {};

TEST_P(StainedglassPan, StopsAtTheLastStepInsideTheBound) {
  const auto& c = GetParam();
  enter();
  const int steps = static_cast<int>(std::fabs(c.last) / kPanStep);
  holdArrow(c.arrow, steps);
  const std::string at =
      c.onX ? "[" + rt::formatNumber(c.last) + ",0]" : "[0," + rt::formatNumber(c.last) + "]";
  EXPECT_EQ(board(), "[1," + at + ",{}]");
  // The step that would reach the bound is refused, and so is every one after it.
  holdArrow(c.arrow, 3);
  EXPECT_EQ(board(), "[1," + at + ",{}]");
  for (const char* o : {kBackground, kStarLayer}) {
    const auto& p = h->props(o);
    EXPECT_EQ(c.onX ? p.x : p.y, c.last) << o;
  }
}

INSTANTIATE_TEST_SUITE_P(EachArrow, StainedglassPan,
                         ::testing::Values(PanCase{1, true, 123}, PanCase{2, true, -1053},
                                           PanCase{3, false, 432}, PanCase{4, false, -399}),
                         [](const auto& info) {
                           return "Arrow" + std::to_string(info.param.arrow);
                         });

TEST_F(StainedglassTest, ThePansLoopTakesTheMusicsPlaceAndLeavesSilenceAfterIt) {
  enter();
  const std::string music = "assets/levels/common/audio/aud_talk_1_loop_mus";
  EXPECT_TRUE(h->pf.sound.isPlaying("mus", music));
  const auto at = h->pf.pointer.centreOf(arrow(2));
  ASSERT_TRUE(at);
  h->pf.pointer.press(at->x, at->y);
  h->pf.pointer.move(at->x, at->y);
  tick(0.2);
  EXPECT_EQ(h->pf.sound.playing("mus"), std::vector<std::string>{kSfx + "loop"});
  EXPECT_EQ(h->props(arrowPressed(2)).opacity, 0);
  h->pf.pointer.release();
  tick(1);
  EXPECT_EQ(h->pf.sound.playing("mus"), std::vector<std::string>{});
  EXPECT_EQ(h->props(arrowPressed(2)).opacity, 1);
  EXPECT_EQ(sounds(kSfx + "clk_arrow"), 1);
  // A pointer move after the release pans nothing.
  h->pf.pointer.move(at->x + 5, at->y);
  tick(0.2);
  EXPECT_EQ(board(), "[1,[-3,0],{}]");
}

TEST_F(StainedglassTest, DeselectingPutsOutALoneStarsLightAndKeepsOneThatEndsALine) {
  enter();
  panUnder(1);
  clickStar(26);
  EXPECT_EQ(lights(), 1);
  EXPECT_EQ(h->props(light(26)).opacity, 0);
  EXPECT_EQ(h->props(kMarker).opacity, 1);
  clickStar(26);
  EXPECT_EQ(lights(), 0);
  EXPECT_EQ(h->props(kMarker).opacity, 0);
  EXPECT_EQ(h->hp.scene().parent(kMarker), kStarLayer);
  // Star 28 ends the line from 25: deselected, it stays lit, and selected again it keeps star
  // 25 from a second line until it is deselected once more.
  path({25, 28, 28});
  EXPECT_EQ(lights(), 2);
  EXPECT_TRUE(takesInput(star(25)));
  clickStar(28);
  EXPECT_FALSE(takesInput(star(25)));
  clickStar(28);
  EXPECT_TRUE(takesInput(star(25)));
  EXPECT_EQ(lights(), 2);
  EXPECT_EQ(linePictures(), 1);
  EXPECT_EQ(sounds(kSfx + "clk_star"), 6);
  EXPECT_FALSE(h->locked());
}

TEST_F(StainedglassTest, AClickOnAStarJoinedToTheSelectedOneChangesNothing) {
  enter();
  panUnder(1);
  path({25, 28});
  run("mg_stainedglass.ClickStar(25)");
  tick(0.35);
  EXPECT_EQ(board(), "[1,[-1053,330],[[25,28]]]");
  EXPECT_EQ(h->hp.scene().parent(kMarker), star(28));
  EXPECT_FALSE(h->locked());
}

TEST_F(StainedglassTest, ASetIsJudgedOnlyWhenFullAndALineAcrossConstellationsMakesItWrong) {
  enter();
  panUnder(1);
  // Seven of the eight target lines: nothing is judged.
  path({25, 28, 26, 27, 29, 32, 31, 28});
  tick(1);
  EXPECT_EQ(entry()->get("state").table()->get(3).table()->length(), 7u);
  EXPECT_EQ(sounds(kSfx + "wrong"), 0);
  EXPECT_EQ(linePictures(), 7);
  // The eighth runs to a star of the next constellation, panned into view with star 28 still
  // selected: the full set blinks and is cleared.
  panUnder(2);
  ASSERT_TRUE(h->hp.pointer().click(star(24)));
  tick(0.31);
  EXPECT_EQ(board(), "[1,[-1053,-291],{}]");
  EXPECT_EQ(sounds(kSfx + "wrong"), 1);
  EXPECT_TRUE(h->locked());
  tick(0.14);
  EXPECT_LT(h->props(linePicture(24, 28)).opacity, 0.1);
  tick(0.15);
  EXPECT_GT(h->props(linePicture(24, 28)).opacity, 0.9);
  tick(0.2);
  EXPECT_EQ(linePictures(), 0);
  EXPECT_EQ(lights(), 0);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(h->props(kMarker).opacity, 0);
  // The selection ended on star 24, whose joined star 28 is free again.
  EXPECT_TRUE(takesInput(star(28)));
  EXPECT_EQ(sounds(kSfx + "right"), 0);
}

TEST_F(StainedglassTest, ASolvedConstellationIsMarkedAndTheNextOneAskedFor) {
  enter();
  panUnder(1);
  for (std::size_t i = 0; i + 1 < kStage1Path.size(); ++i) clickStar(kStage1Path[i]);
  ASSERT_TRUE(h->hp.pointer().click(star(30)));
  tick(0.31);
  // Saved at once: the next stage with no lines.
  EXPECT_EQ(board(), "[2,[-1053,330],{}]");
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(sounds(kSfx + "right"), 1);
  tick(0.28);
  EXPECT_EQ(h->props(solvedMark(1)).opacity, 0);
  EXPECT_LT(h->props(magnifierTask(1)).opacity, 0.1);
  EXPECT_EQ(linePictures(), 8);
  tick(0.33);
  EXPECT_EQ(h->props(solvedMark(1)).opacity, 1);
  EXPECT_EQ(linePictures(), 0);
  EXPECT_EQ(lights(), 0);
  EXPECT_TRUE(h->locked());
  tick(0.31);
  EXPECT_EQ(h->props(magnifierTask(2)).opacity, 1);
  EXPECT_FALSE(h->locked());
  for (int n = 25; n <= 32; ++n) EXPECT_FALSE(takesInput(star(n))) << n;
  EXPECT_TRUE(takesInput(star(15)));
  EXPECT_EQ(h->props(kMarker).opacity, 0);
  EXPECT_FALSE(isDone("win_stainedglass"));
}

struct ResetCase {
  const char* what;
  std::vector<int> clicks;  // at stage 2, under its magnifier
};

struct StainedglassReset : StainedglassTest, ::testing::WithParamInterface<ResetCase> {};

// The reset clears the stage's lines only: the stage, the pan and the solved marks stay, and the
// next click selects afresh.
TEST_P(StainedglassReset, ClearsTheStagesLinesAndKeepsTheStageAndThePan) {
  const auto& c = GetParam();
  savedBoard("[2,[-1053,-291],{}]");
  enter();
  path(c.clicks);
  run("mg_stainedglass.Reset()");
  EXPECT_EQ(board(), "[2,[-1053,-291],{}]");
  EXPECT_EQ(h->locked(), !c.clicks.empty()) << c.what;
  tick(0.31);
  EXPECT_FALSE(h->locked()) << c.what;
  EXPECT_EQ(lights(), 0) << c.what;
  EXPECT_EQ(linePictures(), 0) << c.what;
  EXPECT_EQ(h->props(kMarker).opacity, 0) << c.what;
  EXPECT_EQ(h->props(solvedMark(1)).opacity, 1) << c.what;
  for (int n = 15; n <= 24; ++n) EXPECT_TRUE(takesInput(star(n))) << c.what << " star " << n;
  clickStar(20);
  EXPECT_EQ(board(), "[2,[-1053,-291],{}]") << c.what;
  EXPECT_EQ(lights(), 1) << c.what;
  EXPECT_EQ(h->hp.scene().parent(kMarker), star(20)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(FromEachState, StainedglassReset,
                         ::testing::Values(ResetCase{"lines drawn, a star selected", {15, 17, 16}},
                                           ResetCase{"lines drawn, none selected", {15, 17, 17}},
                                           ResetCase{"a selection only", {18}},
                                           ResetCase{"nothing", {}}),
                         NamedBy<&ResetCase::what>{});

TEST_F(StainedglassTest, ASkipBeforeTheThirdStageShowsItsMarkOnlyAndSlidesTheMapHome) {
  savedBoard("[1,[-600,99],[[25,28]]]");
  enter();
  run("mg_stainedglass.Skip()");
  EXPECT_EQ(entry()->get("skip").num(), 1);
  const auto s = entry()->get("state").table();
  EXPECT_EQ(s->get(1).num(), 3);
  EXPECT_EQ(rt::dumpJson(s->get(2)), "[-600,99]");
  EXPECT_EQ(s->get(3).table()->length(), 16u);
  tick(0.24);
  EXPECT_NEAR(h->props(kStarLayer).x, -300, 1);
  EXPECT_EQ(h->props(kStarLayer).y, 99);
  tick(0.25);
  EXPECT_EQ(h->props(kStarLayer).x, 0);
  EXPECT_EQ(h->props(kBackground).x, 0);
  EXPECT_EQ(h->props(kMagnifierTasks).opacity, 0);
  // The check finds the third stage solved and runs the final sequence.
  tick(0.65);
  EXPECT_EQ(h->props(solvedMark(3)).opacity, 1);
  EXPECT_EQ(h->props(solvedMark(1)).opacity, 0);
  EXPECT_EQ(h->props(solvedMark(2)).opacity, 0);
  EXPECT_EQ(h->props(kFrame).opacity, 1);
  EXPECT_EQ(sounds(kSfx + "win"), 1);
  EXPECT_EQ(board(), "[4,[-600,99],{}]");
  EXPECT_TRUE(h->locked());
  tick(3.05);
  EXPECT_TRUE(isDone("win_stainedglass"));
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(h->hp.scene().exists(kGlass));
  EXPECT_TRUE(takesInput(kItems));
  EXPECT_FALSE(mark("noskipgames"));
  EXPECT_EQ(onScreen(), kModule);
  // The skip's lines have no pictures to fade.
  EXPECT_EQ(missingObjects(), std::vector<std::string>{});
}

struct SavedFinishCase {
  const char* what;
  const char* board;
  double slideFrom;  // seconds after the entry when the glass starts its slide
};

struct StainedglassSavedFinish : StainedglassTest,
                                 ::testing::WithParamInterface<SavedFinishCase> {};

TEST_P(StainedglassSavedFinish, IsFinishedOnEntry) {
  const auto& c = GetParam();
  savedBoard(c.board);
  enter();
  EXPECT_TRUE(h->locked()) << c.what;
  tick(c.slideFrom + 0.05);
  EXPECT_EQ(h->props(kFrame).opacity, 1) << c.what;
  EXPECT_GT(h->props(kGlass).x, 512) << c.what;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(h->props(solvedMark(i)).opacity, 1) << c.what << i;
  tick(3);
  EXPECT_TRUE(isDone("win_stainedglass")) << c.what;
  EXPECT_FALSE(h->hp.scene().exists(kGlass)) << c.what;
  EXPECT_TRUE(takesInput(kItems)) << c.what;
  EXPECT_TRUE(mark("noskipgames")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    SavedDuringTheEnd, StainedglassSavedFinish,
    ::testing::Values(SavedFinishCase{"the final slide's stage", "[4,[0,0],{}]", 0},
                      SavedFinishCase{
                          "the third stage's lines, all drawn",
                          "[3,[0,0],[[1,2],[1,3],[2,5],[3,4],[4,5],[4,7],[5,9],[5,12],[6,7],[6,8],"
                          "[6,11],[9,11],[10,11],[10,13],[12,14],[13,14]]]",
                          0.6}),
    NamedBy<&SavedFinishCase::what>{});

struct ItemsCase {
  const char* what;
  std::vector<std::string> clicks;
  int takeSounds;
};

struct StainedglassItems : StainedglassTest, ::testing::WithParamInterface<ItemsCase> {};

// Behind a won glass the tablet takes the egg along; the egg first leaves the player there.
TEST_P(StainedglassItems, AreTakenAndTheStudyFollowsWithBoth) {
  const auto& c = GetParam();
  run("cmn.SetEventDone('win_stainedglass')");
  reload();
  enter();
  EXPECT_FALSE(h->hp.scene().exists(kGlass));
  for (std::size_t i = 0; i < c.clicks.size(); ++i) {
    EXPECT_EQ(onScreen(), kModule) << c.what;
    ASSERT_TRUE(h->hp.pointer().click(c.clicks[i])) << c.what << " " << c.clicks[i];
    tick(0.1);
  }
  EXPECT_EQ(sounds(kTake), c.takeSounds) << c.what;
  tick(2);
  EXPECT_EQ(onScreen(), "rm_ridezovsstudy") << c.what;
  EXPECT_TRUE(isDone(kTabletTake) && isDone(kEggTake)) << c.what;
  for (const char* gone :
       {kEntryGate, "spr_ridezovsstudy_stainedglass_tablet", "spr_stainedglass_fossilizedegg_sh"})
    EXPECT_FALSE(h->hp.scene().exists(gone)) << c.what << " " << gone;
  EXPECT_FALSE(h->hp.scene().exists("gfx_stainedglass_fossilizedegg")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(EitherFirst, StainedglassItems,
                         ::testing::Values(ItemsCase{"the tablet first", {kTablet}, 1},
                                           ItemsCase{"the egg first", {kEgg, kTablet}, 2}),
                         NamedBy<&ItemsCase::what>{});

TEST_F(StainedglassTest, TheWonGamesPartsInTheStudyShowItsGlassSolved) {
  run("cmn.SetEventDone('win_stainedglass')");
  reload();
  run("cmn.GotoRoom('rm_ridezovsstudy')");
  tick(2);
  EXPECT_FALSE(h->hp.scene().exists("anm_ridezovsstudy_stainedglass"));
  EXPECT_FALSE(h->hp.scene().exists("anm_ridezovsstudy_tree_light"));
  EXPECT_EQ(h->props("spr_ridezovsstudy_stainedglass_2").opacity, 1);
  EXPECT_TRUE(h->hp.scene().exists(kEntryGate));
}

// Left mid-stage and entered again, in the same run and after a reload: the board is drawn once,
// one light per lit star and one picture per line.
TEST_F(StainedglassTest, ABoardLeftMidStageIsDrawnAgainOnceOnTheWayBack) {
  enter();
  panUnder(1);
  path({25, 28, 26});
  leave();
  enter();
  EXPECT_EQ(lights(), 3);
  EXPECT_EQ(linePictures(), 2);
  EXPECT_EQ(h->hp.scene().parent(kMarker), star(26));
  // The path goes on from where it was left.
  path({27});
  EXPECT_EQ(board(), "[1,[-1053,330],[[25,28],[26,28],[26,27]]]");
  reload();
  enter();
  EXPECT_EQ(lights(), 4);
  EXPECT_EQ(linePictures(), 3);
  EXPECT_EQ(h->props(kStarLayer).x, -1053);
  EXPECT_EQ(h->props(kBackground).y, 330);
  // No selection survives the reload: a click selects.
  clickStar(29);
  EXPECT_EQ(linePictures(), 3);
}

struct DamagedCase {
  const char* what;
  const char* saved;
  const char* mended;
};

struct StainedglassDamaged : StainedglassTest, ::testing::WithParamInterface<DamagedCase> {};

TEST_P(StainedglassDamaged, IsMendedWithAWarningKeepingWhatItCan) {
  const auto& c = GetParam();
  savedBoard(c.saved);
  enter();
  EXPECT_EQ(board(), c.mended) << c.what;
  EXPECT_TRUE(h->logged("[warning] mg_stainedglass: a damaged saved board")) << c.what;
  EXPECT_FALSE(h->locked()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, StainedglassDamaged,
    ::testing::Values(
        DamagedCase{"a stage out of range", "[7,[-3,0],[[25,28]]]", "[1,[-3,0],[[25,28]]]"},
        DamagedCase{"a pan beyond its bound", "[2,[-2000,30],{}]", "[2,[0,30],{}]"},
        DamagedCase{"lines naming no star, twice, or backwards",
                    "[1,[0,0],[[28,25],[40,2],[25,28],\"x\",[26,26]]]", "[1,[0,0],[[25,28]]]"},
        DamagedCase{"no lines at all", "[1,[0,0],7]", "[1,[0,0],{}]"}),
    NamedBy<&DamagedCase::what>{});

TEST_F(StainedglassTest, AReplayStartsAtTheFirstStageAndLeavesTheStoryAlone) {
  savedBoard("[2,[-1053,-291],[[15,17]]]");
  startReplay();
  EXPECT_EQ(board("secret"), "[1,[0,0],{}]");
  EXPECT_EQ(linePictures(), 0);
  EXPECT_EQ(h->props(magnifierTask(1)).opacity, 1);
  EXPECT_TRUE(takesInput(kExitGate));
  playSolversPlan();
  EXPECT_TRUE(isDone("win_stainedglass"));
  EXPECT_FALSE(takesInput(kExitGate));
  EXPECT_TRUE(h->hp.scene().exists(kGlass));
  EXPECT_FALSE(mark("noskipgames"));
  EXPECT_EQ(board("std"), "[2,[-1053,-291],[[15,17]]]");
  EXPECT_EQ(rt::getPath(rt::Value(entry("std")), {"done"}).num(0), 0);
}

// At the console: a held arrow pans, two clicks draw one line, and the tree shows one light
// per lit star, also after leaving and coming back.
TEST_F(StainedglassTest, AtTheConsoleALineIsOnePictureAndTheTreeKeepsItAfterComingBack) {
  enter();
  std::ostringstream out;
  app::Console console{h->game, out};
  auto say = [&](const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  };
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  for (const auto& [k, steps] : {std::pair{2, 351}, std::pair{3, 110}}) {
    const auto at = h->pf.pointer.centreOf(arrow(k));
    ASSERT_TRUE(at);
    const std::string point = rt::formatNumber(at->x) + " " + rt::formatNumber(at->y);
    say("press " + point);
    for (int i = 0; i < steps; ++i) say("move " + point);
    say("release");
  }
  for (const char* line : {"tick 1", "click obj_stainedglass_star_25", "tick 0.5",
                           "click obj_stainedglass_star_28", "tick 0.5"})
    say(line);
  for (int visit = 0; visit < 2; ++visit) {
    const std::string tree = say("tree mg_stainedglass");
    EXPECT_EQ(count(tree, "spr_stainedglass_starline_"), 1) << visit;
    EXPECT_EQ(count(tree, "anm_stainedglass_starlight_25"), 1) << visit;
    EXPECT_EQ(count(tree, "anm_stainedglass_starlight_28"), 1) << visit;
    EXPECT_EQ(count(tree, "anm_stainedglass_starlight_"), 2) << visit;
    for (const char* line : {"click grm_stainedglass_ridezovsstudy", "tick 2",
                             "click gmg_ridezovsstudy_stainedglass", "tick 2"})
      say(line);
  }
  EXPECT_EQ(board(), "[1,[-1053,330],[[25,28]]]");
}

// The solver's plan, played as console lines with a second's look after each batch, solves the
// three constellations without a skip and leaves the player in the game before the items.
TEST_F(StainedglassTest, TheSolversPlanDrawsTheThreeConstellations) {
  enter();
  playSolversPlan();
  EXPECT_TRUE(isDone("win_stainedglass"));
  EXPECT_EQ(entry()->get("skip").num(0), 0);
  EXPECT_TRUE(mark("noskipgames"));
  EXPECT_EQ(sounds(kSfx + "wrong"), 0);
  EXPECT_EQ(sounds(kSfx + "right"), 3);
  EXPECT_EQ(onScreen(), kModule);
  EXPECT_TRUE(takesInput(kItems));
  EXPECT_EQ(missingObjects(), std::vector<std::string>{});
}

// Each step of the plan that selects a star draws a line in the same step, at a path's start as
// after a path that cannot go on, so that no step of a player following it leaves nothing saved.
TEST_F(StainedglassTest, EveryStepOfTheSolversPlanSavesALine) {
  const struct {
    const char* name;
    const char* saved;
    const char* after;
  } cases[] = {
      {"a path's start", "[1,[-1053,330],[]]", "[1,[-1053,330],[[25,28]]]"},
      {"a selected star with no line left", "[1,[-1053,330],[[25,28]]]",
       "[1,[-1053,330],[[25,28],[26,28]]]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    savedBoard(c.saved);
    enter();
    std::ostringstream out;
    app::Console console{h->game, out};
    if (std::string(c.name) != "a path's start") {
      console.execute("click obj_stainedglass_star_25");
      console.execute("tick 1");
    }
    // One step of the plan, let settle after each of its moves as a player does.
    for (const auto& move : level2::stainedglass::solver()(h->game.ctx())) {
      console.execute(move.line());
      console.execute("tick 1");
    }
    EXPECT_EQ(board(), c.after);
  }
}

// From a player's half-drawn second stage with a line across constellations, the plan draws on
// until the full set is judged wrong, then draws the stage again and solves on.
TEST_F(StainedglassTest, TheSolversPlanGoesOnFromAWrongLineLeftByThePlayer) {
  savedBoard("[2,[-600,0],[[15,17],[17,25]]]");
  enter();
  playSolversPlan();
  EXPECT_TRUE(isDone("win_stainedglass"));
  EXPECT_EQ(sounds(kSfx + "wrong"), 1);
  EXPECT_EQ(sounds(kSfx + "right"), 2);
}

}  // namespace
}  // namespace qv::test
