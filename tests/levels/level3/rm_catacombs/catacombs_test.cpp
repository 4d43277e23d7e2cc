// The catacombs from prepared profiles: the first arrival, the light that follows the pointer
// in the dark, the light points in any order with Zediza's line after the last, leaving and
// reloading on the way, the obelisk's egg dark and lit, the tomb, the amulet into its charging,
// the fallen zone's comb and bracelet and its two takes, the vase's three with the map tasks, and
// the touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catacombs_fixture.h"
#include "platform/headless/config.h"
#include "platform/headless/pointer.h"

namespace qv::test {
namespace {

constexpr const char* kLight = "obj_catacombs_lighter";
constexpr const char* kTimer = "tmr_catacombs_timer";
constexpr const char* kVoice = "aud_3lvl_zediza_4_voc";
constexpr const char* kGates[] = {"gzz_catacombs_obelisk", "gzz_catacombs_fallen",
                                  "gzz_catacombs_tombstone"};
// The list up to the plateau's transition video, which brings the player here.
constexpr const char* kArrival = "opn_plateauaftermg";

std::string point(int n) {
  return "obj_catacombs_use_oldlighter2_" + std::to_string(n);
}

TEST_F(CatacombsTest, TheFirstArrivalBlocksTheWayBackAndSetsTheTaskOnce) {
  resume(kArrival);
  EXPECT_TRUE(isDone("opn_catacombs"));
  EXPECT_TRUE(shownText("catacombs_open"));
  EXPECT_EQ(played("aud_rm_catacombs_first_appear"), 1);
  EXPECT_EQ(played("aud_tension_pluck_mus"), 1);
  EXPECT_EQ(task(), 25);
  EXPECT_EQ(mapRecord("rm_catacombs").substr(0, 2), "[1");
  for (const char* room : {"rm_desert", "rm_plateau"})
    EXPECT_EQ(mapRecord(room).substr(0, 8).back(), '1') << room << " " << mapRecord(room);
  reload();
  EXPECT_EQ(played("aud_rm_catacombs_first_appear"), 0);
  EXPECT_FALSE(shownText("catacombs_open"));
}

// The light stands on whole pixels inside the room's picture, whatever the pointer does.
TEST_F(CatacombsTest, TheLightFollowsThePointerFlooredAndHeldInsideTheRoom) {
  resume(kArrival, {"opn_catacombs"});
  // A wide screen lets the pointer past the field's sides.
  h->hp.display().info().wide_screen = true;
  h->hp.display().info().screen_width = 1366;
  h->hp.display().info().screen_height = 768;
  console("drag inv_oldlighter obj_catacombs_use_oldlighter2");
  console("tick 1");
  struct Case {
    const char* move;
    double x, y;
  };
  for (const Case& c : {Case{"move -300 40", -55, 85}, Case{"move 1200 900", 1145, 625},
                        Case{"move 100.9 300.2", 100, 300}, Case{"move -10.5 200", -11, 200}}) {
    SCOPED_TRACE(c.move);
    console(c.move);
    console("tick 0.01");
    EXPECT_EQ(h->props(kLight).x, c.x);
    EXPECT_EQ(h->props(kLight).y, c.y);
  }
}

TEST_F(CatacombsTest, PointsInTheOrder312LightTheRoomOnceWithZedizasLineAfterTheLast) {
  resume(kArrival, {"opn_catacombs"});
  lighterOut();
  EXPECT_EQ(opacity(kLight), 1);
  clickPoint(3);
  EXPECT_TRUE(isDone("clk_oldlighter23"));
  EXPECT_FALSE(h->locked());
  // The bell changes with point 1, though it comes second.
  EXPECT_EQ(opacity("anm_catacombs_bell_dark"), 1);
  EXPECT_TRUE(h->hp.pointer().click(point(1)));
  tick(0.2);
  EXPECT_EQ(opacity("anm_catacombs_bell_dark"), 1);
  EXPECT_EQ(opacity("anm_catacombs_bell_light"), 0);
  tick(0.5);
  EXPECT_EQ(opacity("anm_catacombs_bell_dark"), 0);
  EXPECT_EQ(opacity("anm_catacombs_bell_light"), 1);
  tick(1.5);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(played(kVoice), 0);
  for (const char* gate : kGates) EXPECT_FALSE(input(gate)) << gate;

  clickPoint(2);
  // Zediza speaks after the last point's darkness, input locked throughout her line.
  EXPECT_TRUE(isDone("clk_oldlighter22"));
  EXPECT_EQ(played(kVoice), 1);
  EXPECT_TRUE(shownText("catacombs_zediza_voc"));
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(input(kGates[0]));
  tick(9);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(played(kVoice), 1);
  for (const char* gate : kGates) EXPECT_TRUE(input(gate)) << gate;
  for (const char* gone : {kLight, kTimer, "obj_catacombs_use_oldlighter2"})
    EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_TRUE(input("spr_col_eye_16") || !exists("spr_col_eye_16"));
  EXPECT_EQ(miniature("rm_catacombs"), 2);
  expectReplaySame();
}

// Leaving by the plateau, whose every entry now takes the player back down, or coming back in a
// new game, where no follow of the earlier one runs on.
TEST_F(CatacombsTest, LeavingAfterOneOrTwoPointsTheLightFollowsAgainAndTheLitAreasStay) {
  struct Case {
    int points;
    bool reload;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{0, true}, Case{2, true}}) {
    const int points = c.points;
    SCOPED_TRACE(std::to_string(points) + (c.reload ? " points, then a reload" : " points"));
    resume(kArrival, {"opn_catacombs"});
    lighterOut();
    for (int n = 1; n <= points; ++n) clickPoint(n);
    if (c.reload)
      reload();
    else
      enterRoom("rm_plateau");
    ASSERT_EQ(onScreen(), "rm_catacombs");
    h->hp.pointer().move(500, 500);
    tick(0.01);
    EXPECT_EQ(h->props(kLight).x, 500);
    EXPECT_EQ(h->props(kLight).y, 500);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(exists(point(n)), n > points) << n;
    EXPECT_FALSE(input(kGates[0]));
  }
}

TEST_F(CatacombsTest, AReloadAfterTheLastPointOrDuringTheLineShowsTheLitRoomWithoutTheLine) {
  for (const bool duringTheLine : {false, true}) {
    SCOPED_TRACE(duringTheLine ? "during the line" : "after it");
    resume(kArrival, {"opn_catacombs"});
    lighterOut();
    for (int n = 1; n <= 3; ++n) clickPoint(n);
    if (!duringTheLine) tick(9);
    reload();
    EXPECT_TRUE(isDone("clk_oldlighter23"));
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(played(kVoice), 0);
    for (const char* gone : {kLight, kTimer}) EXPECT_FALSE(exists(gone)) << gone;
    for (const char* gate : kGates) EXPECT_TRUE(input(gate)) << gate;
  }
}

// A second drop in the dark fades the light in anew; the lit point keeps its state.
TEST_F(CatacombsTest, ASecondLighterDropInTheDarkLightsTheLightAgain) {
  resume(kArrival, {"opn_catacombs"});
  lighterOut();
  clickPoint(1);
  h->pf.scene.setProp(kLight, "opacity", 0.5);
  drop("inv_oldlighter", "obj_catacombs_use_oldlighter2");
  EXPECT_EQ(opacity(kLight), 1);
  EXPECT_FALSE(exists(point(1)));
  EXPECT_TRUE(input(point(2)));
  EXPECT_TRUE(isDone("clk_oldlighter21"));
}

// The lighter leaves the bar with the last of its three uses only.
TEST_F(CatacombsTest, TheLighterStaysForItsUseAtThePedestalAndLeavesWithTheLast) {
  for (const bool pedestalDone : {false, true}) {
    SCOPED_TRACE(pedestalDone);
    Strings more = {"opn_catacombs"};
    if (pedestalDone) more.push_back("use_oldlighter3");
    resume(kArrival, more);
    lighterOut();
    EXPECT_EQ(inBar("inv_oldlighter"), !pedestalDone);
  }
}

TEST_F(CatacombsTest, TheEggOnTheObelisksGateOpensTheZoneOnlyOnceTheRoomIsLit) {
  resume(kArrival, {"opn_catacombs"});
  drop("inv_lvl3fossilizedegg", "gzz_catacombs_obelisk");
  EXPECT_NE(zone(), "zz_obelisk");
  EXPECT_EQ(wrongUses(), 1);
  lighterOut();
  for (int n = 1; n <= 3; ++n) clickPoint(n);
  tick(9);
  drop("inv_lvl3fossilizedegg", "gzz_catacombs_obelisk");
  EXPECT_EQ(zone(), "zz_obelisk");
  drop("inv_lvl3fossilizedegg", "obj_obelisk_use_lvl3fossilizedegg");
  EXPECT_TRUE(isDone("use_lvl3fossilizedegg"));
  EXPECT_TRUE(input("obj_obelisk_shiningcrystal"));
  EXPECT_GT(h->props("anm_obelisk_shiningcrystal").frame, 0);
  press("spr_obelisk_shiningcrystal");
  EXPECT_TRUE(isDone("get_shiningcrystal"));
  EXPECT_TRUE(inBar("inv_shiningcrystal"));
  EXPECT_EQ(opacity("inv_unusualstaff_star_light"), 1);
  expectReplaySame();
}

// The death date opens the tomb, where the stone sword lies.
TEST_F(CatacombsTest, TheDeathDateOpensTheTombForTheStoneSword) {
  resume("get_deathdate");
  openZone("zz_tombstone");
  EXPECT_FALSE(input("obj_tombstone_insidetomb"));
  drop("inv_deathdate", "obj_tombstone_use_deathdate");
  EXPECT_TRUE(isDone("use_deathdate"));
  EXPECT_FALSE(inBar("inv_deathdate"));
  EXPECT_TRUE(input("obj_tombstone_insidetomb"));
  EXPECT_EQ(h->props("anm_tombstone_tombstonecover").sequence, "func_tablet_use");
  EXPECT_EQ(opacity("spr_catacombs_tombstone_deathdate"), 1);
  press("spr_tombstone_stonesword");
  EXPECT_TRUE(isDone("get_stonesword"));
  EXPECT_TRUE(inBar("inv_stonesword"));
  expectReplaySame();
}

// The magic amulet takes the obelisk's gate away for the minigame's, and leads into it.
TEST_F(CatacombsTest, TheMagicAmuletOnTheObeliskLeadsIntoItsChargingAndLeavesItsGate) {
  resume("get_magicamulet");
  give("inv_magicamulet");
  drop("inv_magicamulet", "gzz_catacombs_obelisk");
  ASSERT_EQ(zone(), "zz_obelisk");
  drop("inv_magicamulet", "obj_obelisk_use_magicamulet");
  EXPECT_TRUE(isDone("use_magicamulet"));
  EXPECT_EQ(onScreen(), "mg_amuletcharging");
  EXPECT_FALSE(exists("gzz_catacombs_obelisk"));
  EXPECT_TRUE(input("gmg_catacombs_amuletcharging"));
  EXPECT_EQ(opacity("gmg_catacombs_amuletcharging"), 1);
  EXPECT_EQ(opacity("spr_catacombs_obelisk_light"), 1);
}

// Back from the charging, the closed obelisk keeps the amulet's symbols as their sequence left
// them, and a fresh game on the saved profile rebuilds them at the same picture.
TEST_F(CatacombsTest, BackFromTheChargingARebuiltObeliskShowsTheSymbolsAsTheUseLeftThem) {
  resume("get_magicamulet");
  give("inv_magicamulet");
  drop("inv_magicamulet", "gzz_catacombs_obelisk");
  drop("inv_magicamulet", "obj_obelisk_use_magicamulet");
  ASSERT_EQ(onScreen(), "mg_amuletcharging");
  enterRoom("rm_catacombs");
  ASSERT_EQ(onScreen(), "rm_catacombs");
  EXPECT_EQ(h->props("anm_obelisk_symbols").sequence, "func_use_amulet");
  expectReplaySame();
}

// The comb and the bracelet in either order open the hands; the two things they held go in
// either order, the second closing the zone for good.
struct FallenCase {
  const char* name;
  const char* first;
  const char* second;
  const char* take1;
  const char* take2;
};

class CatacombsFallen : public CatacombsTest, public ::testing::WithParamInterface<FallenCase> {};

TEST_P(CatacombsFallen, TheSecondOfCombAndBraceletOpensTheHandsAndTheSecondTakeEndsTheZone) {
  const auto& c = GetParam();
  resume("get_mageseal1");
  give("inv_antiquebracelet");
  openZone("zz_fallen");
  drop(std::string("inv_") + c.first, std::string("obj_fallen_use_") + c.first);
  EXPECT_EQ(played("aud_zz_fallen_hands"), 0);
  EXPECT_FALSE(input("anm_fallen_hands"));
  drop(std::string("inv_") + c.second, std::string("obj_fallen_use_") + c.second);
  EXPECT_EQ(played("aud_zz_fallen_hands"), 1);
  EXPECT_TRUE(input("anm_fallen_hands"));
  EXPECT_FALSE(exists("spr_catacombs_fallen_hands_1"));
  EXPECT_EQ(opacity("spr_catacombs_fallen_hands_2_1"), 1);
  press(std::string("spr_fallen_") + c.take1);
  EXPECT_EQ(zone(), "zz_fallen");
  EXPECT_TRUE(exists("gzz_catacombs_fallen"));
  press(std::string("spr_fallen_") + c.take2);
  EXPECT_NE(zone(), "zz_fallen");
  EXPECT_FALSE(exists("gzz_catacombs_fallen"));
  expectReplaySame();
}

INSTANTIATE_TEST_SUITE_P(Orders, CatacombsFallen,
                         ::testing::Values(FallenCase{"CombFirstLogFirst", "lvl3antiquecomb",
                                                      "antiquebracelet", "travellog", "deathdate"},
                                           FallenCase{"BraceletFirstDateFirst", "antiquebracelet",
                                                      "lvl3antiquecomb", "deathdate", "travellog"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The vase's three count the room's map tasks down in any order; the third closes the zone.
class CatacombsVase : public CatacombsTest, public ::testing::WithParamInterface<Strings> {};

TEST_P(CatacombsVase, EachTakeCountsATaskDownAndTheThirdEndsTheZone) {
  const Strings order = GetParam();
  resume("use_metalflower");
  openZone("zz_tombstone");
  for (std::size_t k = 0; k < order.size(); ++k) {
    press("spr_tombstone_" + order[k]);
    EXPECT_TRUE(isDone("get_" + order[k]));
    EXPECT_EQ(tasksLeft("rm_catacombs"), 2 - static_cast<int>(k)) << order[k];
    EXPECT_EQ(exists("gzz_catacombs_tombstone"), k + 1 < order.size());
  }
  EXPECT_NE(zone(), "zz_tombstone");
  expectReplaySame();
}

Strings vaseOrder(int k) {
  Strings o = {"fastenerpart", "jewelstone2", "crossbowtrigger"};
  for (int i = 0; i < k; ++i) std::next_permutation(o.begin(), o.end());
  return o;
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, CatacombsVase,
                         ::testing::Values(vaseOrder(0), vaseOrder(1), vaseOrder(2), vaseOrder(3),
                                           vaseOrder(4), vaseOrder(5)),
                         [](const auto& info) { return std::to_string(info.index); });

// Each touch says what its spot waits for and gives the input back once its animation ends.
TEST_F(CatacombsTest, ATouchSaysWhatTheSpotWaitsForAndReleasesTheLock) {
  resume(kArrival, {"opn_catacombs"});
  struct Case {
    const char* call;
    const char* text;
  };
  for (const Case& c : {Case{"touch_obelisk_eggplace()", "obj_obelisk_use_lvl3fossilizedegg"},
                        Case{"touch_obelisk_runes()", "obj_obelisk_use_magicamulet"},
                        Case{"touch_tombstone_cover(1)", "obj_tombstone_use_summonstaff"},
                        Case{"touch_tombstone_cover(2)", "obj_tombstone_use_deathdate"},
                        Case{"touch_tombstone_vase()", "obj_tombstone_use_metalflower"},
                        Case{"touch_fallen_hands()", "obj_fallen_use_lvl3antiquecomb"}}) {
    SCOPED_TRACE(c.call);
    run(std::string("rm_catacombs.") + c.call);
    idle();
    EXPECT_TRUE(shownText(c.text));
    EXPECT_FALSE(h->locked());
  }
}

}  // namespace
}  // namespace qv::test
