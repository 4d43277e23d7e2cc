// The broken plane's scheme as the player plays it: the finds stage by stage, the parts released
// on, beside and between their places with their flights home, a saved stage drawn at the
// opening, the hint in and out of the panel, and the assembled plane with and without the
// battery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards2_fixture.h"
#include "levels/level2/mod_inventory2/brokenplane.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using level2::inventory2::kAssemblyOrigin;
using level2::inventory2::placedPart;
using level2::inventory2::planePart;

constexpr const char* kPanel = "obj_complex_brokenplane_planescheme_miniho";
constexpr const char* kSmallScheme = "obj_complex_brokenplane_planescheme_small";
constexpr const char* kFly = "obj_complex_brokeplane_planescheme_stage_5_fly";

std::string stage(int s) {
  return "obj_complex_brokeplane_planescheme_stage_" + std::to_string(s);
}

struct PlaneSchemeTest : CardPuzzlesTest {
  // Scheme and parts in: the panel comes up on the first find stage.
  void openScheme(bool battery = false) {
    give("get_brokenplane", "inv_brokenplane", true);
    giveParts("planepart", 4);
    give("get_planescheme", "inv_planescheme");
    if (battery) give("get_battery", "inv_battery");
    open("brokenplane");
    drop("inv_planescheme", "obj_complex_brokenplane_use_planescheme");
    drop("inv_planepart", "obj_complex_brokenplane_use_planepart");
    ASSERT_EQ(opacity(kPanel), 1);
  }
  // The game saved with the scheme at `board`, played again; the close-up opened and its panel
  // raised by the small scheme.
  void resumeAt(const rt::Value& board) {
    openScheme();
    close();
    saveBoard("win_brokenplane", board);
    reload();
    open("brokenplane");
    click(kSmallScheme);
    ASSERT_EQ(opacity(kPanel), 1);
  }
  void expectHintOnPart(int i) {
    EXPECT_EQ(hintField("win_brokenplane", "type"), "use");
    EXPECT_EQ(hintField("win_brokenplane", "inv_obj"), planePart(i));
    EXPECT_EQ(hintField("win_brokenplane", "use_place"), placedPart(i));
  }
  // Part i taken at its picture and let go at point `p` of the assembly stage; nothing after.
  void release(int i, pf::Vec2 p) {
    auto& pointer = h->hp.pointer();
    const auto from = pointer.centreOf(planePart(i));
    ASSERT_TRUE(from) << planePart(i);
    pointer.press(from->x, from->y);
    pointer.move(from->x + 5, from->y + 5);
    pointer.move(kAssemblyOrigin.x + p.x, kAssemblyOrigin.y + p.y);
    pointer.release();
  }
};

rt::Value assembling(std::vector<int> placed) {
  auto flags = rt::newList({});
  for (int f : placed) flags->push(f);
  return rt::newList({5, flags});
}

struct ReleaseCase {
  const char* name;
  int part;
  pf::Vec2 at;
  bool placed;
  double flight;  // home, when not placed
};

struct PlaneReleaseTest : PlaneSchemeTest, ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PlaneReleaseTest, APartIsPlacedOnlyOnItsOwnPlaceAndElseFliesHome) {
  const ReleaseCase& c = GetParam();
  resumeAt(assembling({0, 0, 0, 0}));
  release(c.part, c.at);
  if (c.placed) {
    idle();
    std::vector<std::string> flags = {"0", "0", "0", "0"};
    flags[c.part - 1] = "1";
    EXPECT_EQ(board("win_brokenplane"),
              "[5,[" + flags[0] + "," + flags[1] + "," + flags[2] + "," + flags[3] + "]]");
    EXPECT_EQ(opacity(planePart(c.part)), 0);
    EXPECT_EQ(opacity(placedPart(c.part)), 1);
    EXPECT_EQ(h->hp.scene().parent(planePart(c.part)), kFly);
    expectHintOnPart(c.part == 1 ? 2 : 1);
    EXPECT_FALSE(h->locked());
    return;
  }
  const pf::Vec2 home = level2::inventory2::kPartHomes[c.part - 1];
  h->tick(c.flight - 0.02);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(h->hp.scene().parent(planePart(c.part)), kFly);
  h->tick(0.04);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(h->hp.scene().parent(planePart(c.part)), stage(5));
  EXPECT_EQ(h->props(planePart(c.part)).x, home.x);
  EXPECT_EQ(h->props(planePart(c.part)).y, home.y);
  EXPECT_EQ(opacity(planePart(c.part)), 1);
  EXPECT_EQ(board("win_brokenplane"), "[5,[0,0,0,0]]");
}

const ReleaseCase kReleases[] = {
    {"OnItsOwnPlace", 3, {-175, 28}, true, 0},
    {"FortyNineOffOnBothAxes", 4, {209, -104}, true, 0},
    {"WhereOneAndTwoOverlapPartOneIsPlaced", 1, {100, 90}, true, 0},
    {"WhereOneAndTwoOverlapPartTwoFliesHome", 2, {100, 90}, false, 0.2764},
    {"ExactlyFiftyOffMisses", 4, {210, -55}, false, 0.4},
    {"AtHomeFliesTheShortestTime", 1, {-298, -211}, false, 0.15},
    {"BeyondFiveHundredTwentyFliesTheLongest", 3, {105, -129}, false, 0.4},
};

INSTANTIATE_TEST_SUITE_P(Plane, PlaneReleaseTest, ::testing::ValuesIn(kReleases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaneSchemeTest, TheFourthFindFadesTheCaptionAndThePartsIntoTheAssembly) {
  resumeAt(rt::newList({4, rt::newList({0, 0, 0, 0})}));
  EXPECT_EQ(hintField("win_brokenplane", "use_place"), "spr_complex_brokenplane_miniho_item_4_3");
  click("spr_complex_brokenplane_miniho_item_4_3");
  EXPECT_EQ(board("win_brokenplane"), "[5,[0,0,0,0]]");
  EXPECT_EQ(opacity("txt_complex_brokenplane_planescheme_text"), 0);
  EXPECT_EQ(opacity("obj_complex_brokenplane_planeparts"), 0);
  EXPECT_EQ(opacity(stage(4)), 0);
  EXPECT_FALSE(input(stage(4)));
  EXPECT_EQ(opacity(stage(5)), 1);
  EXPECT_TRUE(input(stage(5)));
  expectHintOnPart(1);
  EXPECT_FALSE(h->locked());
}

TEST_F(PlaneSchemeTest, TheFindsAreSavedStageByStage) {
  openScheme();
  const int right[] = {3, 1, 1, 3};
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    const std::string find = "spr_complex_brokenplane_miniho_item_" + std::to_string(s) + "_" +
                             std::to_string(right[s - 1]);
    EXPECT_EQ(hintField("win_brokenplane", "use_place"), find);
    EXPECT_EQ(board("win_brokenplane"), "[" + std::to_string(s) + ",[0,0,0,0]]");
    click(find);
    EXPECT_EQ(board("win_brokenplane"), "[" + std::to_string(s + 1) + ",[0,0,0,0]]");
  }
  // Closed in stage 4 and reopened: the stages found are gone and the hint waits outside.
  close();
  open("brokenplane");
  for (int s = 1; s <= 3; ++s) EXPECT_FALSE(exists(stage(s))) << s;
  EXPECT_EQ(opacity(stage(4)), 1);
  EXPECT_TRUE(input(stage(4)));
  EXPECT_EQ(hintField("win_brokenplane", "use_place"), kSmallScheme);
}

TEST_F(PlaneSchemeTest, ReopenedInStageThreeThePanelPointsAtItsFind) {
  resumeAt(rt::newList({3, rt::newList({0, 0, 0, 0})}));
  EXPECT_FALSE(exists(stage(1)));
  EXPECT_FALSE(exists(stage(2)));
  EXPECT_EQ(opacity(stage(3)), 1);
  EXPECT_TRUE(input(stage(3)));
  EXPECT_EQ(hintField("win_brokenplane", "use_place"), "spr_complex_brokenplane_miniho_item_3_1");
}

TEST_F(PlaneSchemeTest, ReopenedInStageFiveThePlacedPartsStandInTheirPlaces) {
  resumeAt(assembling({1, 0, 1, 0}));
  EXPECT_FALSE(exists("txt_complex_brokenplane_planescheme_text"));
  EXPECT_FALSE(exists("obj_complex_brokenplane_planeparts"));
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const bool placed = i % 2 == 1;
    EXPECT_EQ(exists(planePart(i)), !placed);
    EXPECT_EQ(opacity(placedPart(i)), placed ? 1 : 0);
  }
  expectHintOnPart(2);
  // Lowered, the hint goes back to the small scheme; raised, back to the first unplaced part.
  click(kPanel);
  EXPECT_EQ(opacity(kPanel), 0);
  EXPECT_EQ(hintField("win_brokenplane", "type"), "click");
  EXPECT_EQ(hintField("win_brokenplane", "use_place"), kSmallScheme);
  click(kSmallScheme);
  expectHintOnPart(2);
  EXPECT_EQ(board("win_brokenplane"), "[5,[1,0,1,0]]");
}

TEST_F(PlaneSchemeTest, TheLastPartWinsAndTheBatteryThenMakesThePlaneTakeable) {
  resumeAt(assembling({1, 1, 1, 0}));
  give("get_battery", "inv_battery");
  release(4, level2::inventory2::kPartPlaces[3]);
  // The part's 0.3 s, then the win, saved before the plane moves.
  h->tick(0.32);
  EXPECT_TRUE(done("win_brokenplane"));
  EXPECT_TRUE(h->locked());
  EXPECT_TRUE(exists(kPanel));
  idle();
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(h->hp.scene().parent("obj_complex_brokenplane_plane"), "inv_complex_brokenplane");
  EXPECT_EQ(h->props("obj_complex_brokenplane_plane").x, 110);
  EXPECT_EQ(h->props("obj_complex_brokenplane_plane").y, -81);
  for (const char* gone :
       {kPanel, kSmallScheme, "anm_complex_brokenplane_plane",
        "anm_complex_brokenplane_planescheme", "obj_complex_brokenplane_planeparts"})
    EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_FALSE(input("obj_complex_brokenplane_plane"));
  drop("inv_battery", "obj_complex_brokenplane_use_battery");
  EXPECT_EQ(h->hp.scene().parent("anm_complex_brokenplane_controller"),
            "obj_complex_brokenplane_plane");
  EXPECT_EQ(h->props("anm_complex_brokenplane_controller").x, -110);
  EXPECT_EQ(h->props("anm_complex_brokenplane_controller").y, 81);
  EXPECT_TRUE(input("obj_complex_brokenplane_plane"));
  // The win took the panel down with it: the close takes the plane at once.
  h->run("interface.ComplexInvHide()");
  EXPECT_TRUE(done("get_plane"));
  idle();
}

TEST_F(PlaneSchemeTest, TheWonCloseUpIsRebuiltByTheReplay) {
  resumeAt(assembling({1, 1, 1, 0}));
  release(4, level2::inventory2::kPartPlaces[3]);
  idle();
  ASSERT_TRUE(done("win_brokenplane"));
  const auto live = card("brokenplane");
  reload();
  open("brokenplane");
  EXPECT_EQ(differences(live, card("brokenplane")), std::vector<std::string>{});
  EXPECT_FALSE(h->locked());
}

TEST_F(PlaneSchemeTest, ADamagedSavedBoardStartsWhatItCannotRead) {
  resumeAt(rt::newList({7, rt::newList({1, "x", 0, 2})}));
  EXPECT_EQ(board("win_brokenplane"), "[1,[1,0,0,0]]");
  EXPECT_TRUE(h->logged("[warning] puzzle 'win_brokenplane'"));
  EXPECT_EQ(hintField("win_brokenplane", "use_place"), "spr_complex_brokenplane_miniho_item_1_3");
}

TEST_F(PlaneSchemeTest, TheSolverFindsAndAssembles) {
  for (bool battery : {false, true}) {
    SCOPED_TRACE(battery);
    start(true);
    openScheme(battery);
    // The battery put in first lowers the panel: the finds wait for the small scheme.
    if (battery) {
      drop("inv_battery", "obj_complex_brokenplane_use_battery");
      idle();
      ASSERT_EQ(opacity(kPanel), 0);
    }
    playSolver("win_brokenplane", 12);
  }
}

}  // namespace
}  // namespace qv::test
