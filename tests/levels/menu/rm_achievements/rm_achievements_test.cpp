/*
 * Plays the achievements room against a profile whose saved records the tests edit directly. A
 * test marks achievements as earned, enters the room so that it draws itself from the record, and
 * then reads opacities, input flags, sounds and the tooltip entry from the headless scene. Edits
 * therefore have to come before the entry they are meant to affect, and a changed record is seen
 * by leaving and entering again. Hover handlers are called through the script by their place
 * number, and the fades they start are measured by ticking.
 */
#include <gtest/gtest.h>

#include <set>

#include "levels/menu/trophy_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kAppears =
    "assets/levels/menu/rm_achievements/audio/aud_rm_achievements_object_appears";

// A game with the menu already reached when the constructor ends, so a test can edit the record
// and enter the room at once. The second constructor takes a whole setup and does not fill in the
// edition or the profile, so its caller has to name both.
struct Room : TrophyGame {
  Room() : TrophyGame({.collectors = true, .profile = "tester"}) { inMenu(); }
  explicit Room(MenuSetup s) : TrophyGame(std::move(s)) { inMenu(); }

  rt::TablePtr achievement(const std::string& id) {
    return record()->get("achiev").get(id).table();
  }
  // An achievement's record is a list: entry 1 is raised to the value of entry 3, which is what
  // the room takes as earned. Entry 2 is left alone; the room sets it to 1 at the first view. The
  // ASSERT ends this helper but not the calling test, which runs on with the failure recorded.
  void earn(const std::string& id) {
    auto a = achievement(id);
    ASSERT_TRUE(a) << id;
    a->set(1, a->get(3));
  }
  std::string i(int n) { return std::to_string(n); }
  // Both conditions count, since a place that is visible but takes no input, or the reverse, is
  // not properly shown.
  bool placeShown(int n) {
    return opacity("obj_achievements_" + i(n)) == 1 && input("obj_achievements_" + i(n));
  }
  // Reads the title from the entry the popup keeps for the end of its timer, not from a text
  // object in the scene.
  std::string tooltipTitle() {
    return rt::getPath(h.rt.global("int_popup_achievements"), {"event_tmr_end", 1, "str_1"})
        .toString();
  }
};

TEST(AchievementsRoom, AGroupShowsItsHighestEarnedTierWithTheStarsAndShadowsOfAllEarned) {
  struct Case {
    const char* name;
    std::vector<const char*> earned;
    std::vector<int> members;  // the group's display indices
    int shown;
  };
  const Case cases[] = {
      {"nothing earned", {}, {1, 2, 3, 4, 5}, 1},
      {"the first tier", {"one_ho_without_hint"}, {1, 2, 3, 4, 5}, 1},
      {"three tiers",
       {"one_ho_without_hint", "three_ho_without_hint", "five_ho_without_hint"},
       {1, 2, 3, 4, 5},
       3},
      {"only the top tier", {"all_ho_without_hint"}, {1, 2, 3, 4, 5}, 5},
      {"two of three", {"three_ho_three_min", "five_ho_three_min"}, {6, 7, 8}, 7},
      {"the last of a minigame group", {"all_mg_without_skip"}, {14, 15, 16, 17, 18}, 18},
  };
  for (const auto& c : cases) {
    Room g;
    std::set<int> earned;
    // The display list as the room publishes it: id -> index.
    auto display = g.field("game", "rm_achievements_array").table();
    // Without the list no id could be turned into an index, and the loops below would expect every
    // star to be dark.
    ASSERT_TRUE(display);
    ASSERT_EQ(display->length(), 22u);
    for (const char* id : c.earned) {
      g.earn(id);
      for (int n = 1; n <= 22; ++n)
        if (display->get(n) == rt::Value(id)) earned.insert(n);
    }
    g.enter("rm_achievements");
    for (int m : c.members) {
      // One place of the group is shown, while stars, shadows and pictures follow each tier by
      // itself. With places 6 and 7 earned, place 7 is shown and 6 is hidden, yet both have their
      // star at 1 and place 8 has it at 0.
      EXPECT_EQ(g.placeShown(m), m == c.shown) << c.name << " place " << m;
      const double on = earned.contains(m) ? 1 : 0;
      EXPECT_EQ(g.opacity("spr_achievements_star_" + g.i(m) + "_full"), on) << c.name << " " << m;
      EXPECT_EQ(g.opacity("spr_achievements_" + g.i(m) + "_sh"), on) << c.name << " " << m;
      EXPECT_EQ(g.opacity("spr_achievements_" + g.i(m)), on) << c.name << " " << m;
    }
  }
}

TEST(AchievementsRoom, ASingleShowsItsPictureStarAndShadowOnceEarned) {
  Room g;
  g.earn("collector");
  g.enter("rm_achievements");
  EXPECT_TRUE(g.placeShown(20));
  // Place 21 is not earned, but it is still shown: singles do not hide one another as the tiers of
  // a group do.
  EXPECT_TRUE(g.placeShown(21));
  for (const char* obj :
       {"spr_achievements_20", "spr_achievements_star_20_full", "spr_achievements_20_sh"})
    EXPECT_EQ(g.opacity(obj), 1) << obj;
  EXPECT_EQ(g.opacity("spr_achievements_star_21_full"), 0);
}

TEST(AchievementsRoom, TiersEarnedTogetherGetTheirFirstViewOnceWithOneSound) {
  Room g;
  g.earn("one_ho_without_hint");
  g.earn("three_ho_without_hint");
  g.enter("rm_achievements");
  EXPECT_EQ(g.plays(kAppears), 1u);
  // Both tiers get the effect and have entry 2 of their record set, although the sound was played
  // once for the two together.
  for (int n : {1, 2}) {
    EXPECT_TRUE(g.props("fx_achievements_" + g.i(n)).playing) << n;
    EXPECT_EQ(g.achievement(n == 1 ? "one_ho_without_hint" : "three_ho_without_hint")->get(2),
              rt::Value(1));
  }
  EXPECT_FALSE(g.props("fx_achievements_3").playing);

  g.leave("rm_achievements");
  // The effects are switched off by hand, so that a true flag after the second entry could come
  // from that entry alone and not be left over from the first.
  for (int n : {1, 2}) g.h.pf.scene.setProp("fx_achievements_" + g.i(n), "playing", false);
  g.enter("rm_achievements");
  EXPECT_EQ(g.plays(kAppears), 1u);
  EXPECT_FALSE(g.props("fx_achievements_1").playing);
  EXPECT_FALSE(g.props("fx_achievements_2").playing);
}

TEST(AchievementsRoom, HoveringAPlaceShowsTheTooltipAndLightsOnlyAnEmptyPlace) {
  Room g;
  g.earn("one_ho_without_hint");
  g.enter("rm_achievements");

  g.run("rm_achievements.AreaEnter(6,1)");
  g.h.tick(0.6);
  // Half of the 1.2 s fade gives half of the final 0.7, so the highlight rises evenly.
  EXPECT_NEAR(g.opacity("spr_achievements_6_out"), 0.35, 1e-9);
  g.h.tick(0.6);
  EXPECT_DOUBLE_EQ(g.opacity("spr_achievements_6_out"), 0.7);
  EXPECT_EQ(g.tooltipTitle(), "ce_ach_three_ho_three_min");
  g.run("rm_achievements.AreaEnter(6,0)");
  g.h.tick(1.2);
  EXPECT_EQ(g.opacity("spr_achievements_6_out"), 0);

  g.run("rm_achievements.AreaEnter(1,1)");
  g.h.tick(1.2);
  // Place 1 is earned, so its outline stays dark even after the full fade time, while the tooltip
  // still changes.
  EXPECT_EQ(g.opacity("spr_achievements_1_out"), 0);
  EXPECT_EQ(g.tooltipTitle(), "ce_ach_one_ho_without_hint");
  auto entry = rt::getPath(g.h.rt.global("int_popup_achievements"), {"event_tmr_end", 1});
  EXPECT_EQ(entry.get("str_2"), rt::Value("ce_ach_one_ho_without_hint_text"));
  EXPECT_EQ(entry.get("color_g_2"), rt::Value(1));

  // A star shows the tooltip and lights nothing.
  g.run("rm_achievements.StarAreaEnter(7,1)");
  g.h.tick(1.2);
  EXPECT_EQ(g.tooltipTitle(), "ce_ach_five_ho_three_min");
  EXPECT_EQ(g.opacity("spr_achievements_7_out"), 0);

  // A number no int holds is refused before it is used.
  g.run("rm_achievements.StarAreaEnter(-1e10,0.5)");
  EXPECT_TRUE(g.h.logged("rm_achievements.StarAreaEnter: argument 1: expected a whole number"));
  EXPECT_EQ(g.tooltipTitle(), "ce_ach_five_ho_three_min");
}

TEST(AchievementsRoom, TheCounterPanelsStandAtTheScreenEdgesAndShowTheCurrentCounts) {
  for (bool wide : {false, true}) {
    Room g({.collectors = true, .wide = wide, .profile = "tester"});
    g.record()->set("bonus_count_current", rt::newList({17, 4}));
    g.enter("rm_achievements");
    // The wide screen is 1366 units across and the room 1024, which leaves 342, or 171 on either
    // side. The left panel moves from 0 to -171 and the right one from 1024 to 1195.
    EXPECT_EQ(g.props("obj_achievements_collect_panel_1").x, wide ? -171 : 0);
    EXPECT_EQ(g.props("obj_achievements_collect_panel_2").x, wide ? 1195 : 1024);
    EXPECT_EQ(g.props("txt_achievements_collect_panel_1").text, "17");
    EXPECT_EQ(g.props("txt_achievements_collect_panel_2").text, "4");
  }
}

TEST(AchievementsRoom, TheExitHighlightTakesAFixedTimeWhateverItsOpacity) {
  Room g;
  g.enter("rm_achievements");
  // Starting half lit tells a fixed time from a fixed speed. After 0.15 s of 0.3 s, half of the
  // remaining 0.5 is covered, giving 0.75; at the speed of a full fade it would already be 1.
  g.h.pf.scene.setProp("spr_achievements_exit_focus", "opacity", 0.5);
  g.run("rm_achievements.MouseEnterBack()");
  g.h.tick(0.15);
  EXPECT_NEAR(g.opacity("spr_achievements_exit_focus"), 0.75, 1e-9);
  g.h.tick(0.15);
  EXPECT_EQ(g.opacity("spr_achievements_exit_focus"), 1);
  EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_HAND").integer());
  g.run("rm_achievements.MouseLeaveBack()");
  g.h.tick(0.3);
  EXPECT_EQ(g.opacity("spr_achievements_exit_focus"), 0);
  EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_DEFAULT").integer());
}

TEST(AchievementsRoom, AnAchievementMissingFromAnOlderProfileCountsAsNotEarned) {
  Room g;
  // Setting a nil value takes the record away, as in a profile saved before this achievement
  // existed. From here achievement() gives a null pointer for this id, so earn() must not be
  // called with it.
  g.record()->get("achiev").table()->set("three_ho_without_hint", rt::Value());
  g.earn("one_ho_without_hint");
  g.enter("rm_achievements");
  EXPECT_TRUE(g.h.logged("[menu::achievements] no saved record of 'three_ho_without_hint'"));
  EXPECT_TRUE(g.placeShown(1));
  EXPECT_EQ(g.opacity("spr_achievements_star_2_full"), 0);
  EXPECT_EQ(g.field("game", "rm_acievements_state").get(2), rt::Value(0));
  // Nothing is written for it, and hovering its place still lights the empty place.
  EXPECT_TRUE(g.achievement("three_ho_without_hint") == nullptr);
  g.run("rm_achievements.AreaEnter(2,1)");
  g.h.tick(1.2);
  EXPECT_DOUBLE_EQ(g.opacity("spr_achievements_2_out"), 0.7);
  EXPECT_TRUE(g.achievement("three_ho_without_hint") == nullptr);
}

TEST(AchievementsRoom, AGroupWithNothingEarnedShowsItsFirstPlaceAfterAnotherProfileHidIt) {
  Room g;
  g.earn("three_ho_without_hint");
  g.enter("rm_achievements");
  ASSERT_FALSE(g.placeShown(1));
  g.leave("rm_achievements");
  // Another profile, nothing of the group earned.
  g.achievement("three_ho_without_hint")->set(1, 0);
  // The first entry hid place 1 in favour of place 2. The scene keeps that state, so the room has
  // to show place 1 again itself and cannot rely on how it was first built.
  g.enter("rm_achievements");
  EXPECT_TRUE(g.placeShown(1));
  EXPECT_FALSE(g.placeShown(2));
}

}  // namespace
}  // namespace qv::test
