/*
 * Runs the credits room on a simulated clock and checks its scroll, logo, sounds, sketches, skip
 * button and ways out. A test builds a Credits, enters a level with inMenu or inChapter and calls
 * roll; the times it ticks afterwards count from the moment roll returns. Tests that look at the
 * way out call recordLevelSwitches first, because it replaces the script functions that would
 * otherwise carry out the switch and start the background music. What was asked of them is then
 * read from switches and rotations.
 */
#include <gtest/gtest.h>

#include "levels/menu/trophy_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kClick = "assets/levels/common/audio/aud_menu_clk";
// A prefix: the tests append the number drawn for a sketch, so a drawn 2 gives a path that ends in
// "anim_2".
constexpr const char* kSketchSound = "assets/levels/menu/rm_credits/audio/aud_rm_credits_anim_";
constexpr const char* kTheme = "assets/levels/menu/rm_menu/audio/aud_main_theme_mus";

struct Credits : TrophyGame {
  explicit Credits(MenuSetup s = {.collectors = true}) : TrophyGame(std::move(s)) {
    // The test keeps a handle of its own to the source given to the runtime, so it can still queue
    // draws after construction.
    random = std::make_shared<rt::ScriptedRandom>();
    h.rt.setRandom(random);
  }
  // The level switch recorded instead of made, so the room stays to be looked at.
  void recordLevelSwitches() {
    // Both replacements capture this, so the object has to stay where it is once they are set. The
    // first two arguments are joined by a space: LevelSwitch('menu','game') is kept as "menu
    // game".
    h.rt.module("common")->set(
        "LevelSwitch", rt::fn("LevelSwitch", [this](const rt::Args& a) {
          switches.push_back(rt::arg(a, 0).toString() + " " + rt::arg(a, 1).toString());
          return rt::Value();
        }));
    h.rt.module("common_impl")
        ->set("PlayBackgroundMusic", rt::fn("PlayBackgroundMusic", [this](const rt::Args&) {
                ++rotations;
                return rt::Value();
              }));
  }
  // Enters the credits and stops when the switch has ended (`Open`): what the room starts at its
  // entry moves from then on.
  void roll() {
    if (chapter())
      run("common.GotoRoom('rm_credits',1,1)");
    else
      run("common.MenuCredits()");
    // The fixed half second covers most of the change of rooms; the 10 ms steps after it find the
    // moment the room goes live to within one step. The limit of 2 seconds ends the loop if the
    // room never does, and the test then fails on its own checks.
    h.tick(0.5);
    for (double t = 0; !h.pf.scene.isLive("rm_credits") && t < 2; t += 0.01) h.tick(0.01);
  }
  std::string sketch() { return props("anm_credits_character").sequence; }
  // Line numbers start at 1, and y is relative to the cropping container, so the place on the
  // screen is the container's y plus this one.
  double lineY(int i) { return props("txt_credits_" + std::to_string(i) + "_text").y; }

  std::shared_ptr<rt::ScriptedRandom> random;
  std::vector<std::string> switches;
  int rotations = 0;
};

// The container starts at 710 (782 - 72) and ends at -5390 (-32 - 5358). Those 6100 units at 50 a
// second take 122 seconds, which the two ticks below bracket at 121.9 and 122.01.
TEST(CreditsRoom, TheLinesAreLaidOutByTheTableAndTheLastLeavesTheTopAsTheScrollEnds) {
  Credits g;
  g.inMenu();
  g.recordLevelSwitches();
  g.roll();
  EXPECT_EQ(g.lineY(1), 72);
  EXPECT_EQ(g.lineY(2), 144);
  EXPECT_EQ(g.lineY(4), 252);
  // One ordinary row of 36 and an extra gap of 210 lie between these two lines.
  EXPECT_EQ(g.lineY(46) - g.lineY(45), 36 + 210);
  // 106 rows, 37 further rows left blank and the one large gap: 3816 + 1332 + 210 = 5358.
  EXPECT_EQ(g.lineY(106), 106 * 36 + 37 * 36 + 210);
  const auto& line = g.props("txt_credits_17_text");
  EXPECT_EQ(line.x, 504);
  EXPECT_EQ(line.font_size, 23);
  EXPECT_EQ(line.resource, "assets/fonts/robotomedium");
  // The first line enters at the bottom of the field.
  EXPECT_EQ(g.props("obj_credits_crop_texts").y + g.lineY(1), 782);
  g.h.tick(121.9);
  EXPECT_TRUE(g.switches.empty());
  g.h.tick(0.11);
  EXPECT_EQ(g.switches, std::vector<std::string>{"menu game"});
  EXPECT_EQ(g.props("obj_credits_crop_texts").y + g.lineY(106), -32);
}

TEST(CreditsRoom, TheLogoRisesAtTheLinesSpeedAndFadesOut) {
  struct Key {
    double at;
    double y, opacity;
  };
  // The climb covers 625 units in the 12.5 seconds from 5 to 17.5, the same 50 a second as the
  // text. The fade-out runs from 59 to 65, so 62 is its middle.
  const Key keys[] = {{0.25, 330, 0.5}, {0.5, 330, 1}, {5, 330, 1},
                      {17.5, -295, 1},  {30, -920, 1}, {59, -920, 1},
                      {62, -920, 0.5},  {65, -920, 0}, {80, -920, 0}};
  Credits g;
  g.inMenu();
  g.roll();
  double now = 0;
  for (const auto& k : keys) {
    // Ticks are relative while the keys are absolute, so the keys must stand in ascending order.
    g.h.tick(k.at - now);
    now = k.at;
    EXPECT_NEAR(g.props("anm_credits_logo").y, k.y, 1e-6) << k.at;
    EXPECT_NEAR(g.opacity("anm_credits_logo"), k.opacity, 1e-6) << k.at;
  }
  // Outside the collector's edition its logo stays transparent.
  EXPECT_EQ(g.opacity("spr_credits_logo_ce"), 1);
  Credits standard(MenuSetup{});
  standard.inMenu();
  standard.roll();
  EXPECT_EQ(standard.opacity("spr_credits_logo_ce"), 0);
}

TEST(CreditsRoom, TheRollHidesTheInterfaceAndPlaysTheMainThemeInALoop) {
  Credits g;
  g.inChapter();
  g.roll();
  g.h.tick(0.1);
  EXPECT_EQ(g.opacity("interface_root"), 0);
  EXPECT_FALSE(g.input("interface_origin"));
  EXPECT_TRUE(g.played("env", "assets/levels/menu/rm_credits/audio/aud_rm_credits_env", true));
  EXPECT_TRUE(g.played("mus", kTheme, true));
}

TEST(CreditsRoom, LeavingGoesBackToTheGameUnlessItsTrackIsWonAndItsChapterOver) {
  // Leaving leads to the main menu from the menu level, and from a chapter only when the game is
  // won and the chapter is no longer in progress.
  struct Case {
    const char* name;
    bool chapter, won, inProgress;
    bool backToGame;
  };
  const Case cases[] = {
      {"the menu level", false, false, false, false},
      {"a chapter not won", true, false, true, true},
      {"won, the chapter going on", true, true, true, true},
      {"won, the chapter over", true, true, false, false},
  };
  for (const auto& c : cases) {
    Credits g;
    if (c.chapter)
      g.inChapter();
    else
      g.inMenu();
    g.recordLevelSwitches();
    if (c.chapter) {
      // The win goes straight into the saved record's story track and the chapter's state into its
      // module, both before the credits are entered and left.
      rt::getPath(rt::Value(g.record()), {"progress", "std", "common"})
          .table()
          ->set("gamewin", c.won);
      g.h.rt.module("level8")->set("in_progress", c.inProgress);
    }
    g.roll();
    // The true asks for the click sound; the plain call in the next test stays silent.
    g.run("rm_credits.Exit(true)");
    g.h.tick(1.2);
    EXPECT_TRUE(g.played("snd", kClick)) << c.name;
    if (c.backToGame) {
      EXPECT_TRUE(g.switches.empty()) << c.name;
      EXPECT_EQ(g.room(), "rm_yard") << c.name;
      EXPECT_EQ(g.opacity("interface_root"), 1) << c.name;
      EXPECT_TRUE(g.input("interface_origin")) << c.name;
      // Going back to the game asks for the background music once, while a switch of level leaves
      // that to the level it loads.
      EXPECT_EQ(g.rotations, 1) << c.name;
    } else {
      EXPECT_EQ(g.switches, std::vector<std::string>{"menu game"}) << c.name;
      EXPECT_EQ(g.rotations, 0) << c.name;
    }
  }
}

TEST(CreditsRoom, TheSkipButtonClicksAndTheBackKeysWayOutDoesNot) {
  for (bool skip : {true, false}) {
    Credits g;
    g.inMenu();
    g.recordLevelSwitches();
    g.roll();
    if (skip)
      g.h.hp.pointer().click("obj_int_credits_skip");
    else
      g.run("rm_credits.Exit()");
    EXPECT_EQ(g.plays(kClick), skip ? 1u : 0u) << skip;
    EXPECT_EQ(g.switches, std::vector<std::string>{"menu game"}) << skip;
  }
}

TEST(CreditsRoom, SketchesFollowOneAnotherOnTheirTimersWithADrawnSound) {
  Credits g;
  g.inMenu();
  // Queued before the roll, one draw for each of the two sketches: the first plays sound 2, the
  // second sound 3.
  g.random->queueRange(2);
  g.random->queueRange(3);
  g.roll();
  // The first sketch is due 4 seconds in, and the checks stand at 3.95 and 4.05. It ends at 6, the
  // pause of 3.75 puts the second at 9.75, and the last two checks stand at 9.70 and 9.85.
  g.h.tick(3.95);
  EXPECT_EQ(g.sketch(), "");
  g.h.tick(0.1);
  EXPECT_EQ(g.sketch(), "func_arthur");
  EXPECT_EQ(g.plays(std::string(kSketchSound) + "2"), 1u);
  // The stand-in's first sequence lasts 2 s, then 3.75 s pass before the next.
  g.h.tick(2);
  EXPECT_EQ(g.sketch(), "");
  g.h.tick(3.65);
  EXPECT_EQ(g.sketch(), "");
  g.h.tick(0.15);
  EXPECT_EQ(g.sketch(), "func_zediza_1");
  EXPECT_EQ(g.plays(std::string(kSketchSound) + "3"), 1u);
}

TEST(CreditsRoom, CreditsLeftBetweenSketchesStartAgainFromTheFirstAtTheNextEntry) {
  Credits g;
  g.inChapter();
  g.roll();
  // Sketch 1 has ended; the next one waits on its timer.
  g.h.tick(7);
  // At 7 seconds the pending timer has 2.75 left. If it outlived the visit and went on at the next
  // entry, its sketch would start within the 3.9 seconds watched there.
  g.run("rm_credits.Exit()");
  g.h.tick(1.2);
  ASSERT_EQ(g.room(), "rm_yard");
  g.h.tick(10);
  std::size_t sounds = 0;
  // No draw is queued in this test, so the plays are summed over the three numbers instead of
  // looking for one.
  for (char r : {'1', '2', '3'}) sounds += g.plays(std::string(kSketchSound) + r);
  g.roll();
  g.h.tick(3.9);
  EXPECT_EQ(g.sketch(), "");
  std::size_t now = 0;
  for (char r : {'1', '2', '3'}) now += g.plays(std::string(kSketchSound) + r);
  EXPECT_EQ(now, sounds);
  // This makes 4.05 seconds since the second entry, which puts the container at 710 - 202.5 =
  // 507.5. The tolerance of 0.6 covers the half unit that roll's 10 ms step can add.
  g.h.tick(0.15);
  EXPECT_EQ(g.sketch(), "func_arthur");
  // And the roll starts over from the bottom.
  EXPECT_NEAR(g.props("obj_credits_crop_texts").y, 710 - 50 * 4.05, 0.6);
}

TEST(CreditsRoom, TheSkipButtonHighlightAndItsPlaceOnAWideScreen) {
  for (bool wide : {false, true}) {
    Credits g({.collectors = true, .wide = wide});
    g.inMenu();
    g.roll();
    g.run("rm_credits.WideScreenUpdate()");
    // A wide screen moves the button 171 to the right, to 1182.
    EXPECT_EQ(g.props("obj_int_credits_skip").x, wide ? 1011 + 171 : 1011);
    g.run("rm_credits.SkipMouseEnterAnim()");
    EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_HAND").integer());
    // Just over half a second, enough for the highlight's fade to end in either direction.
    g.h.tick(0.51);
    EXPECT_EQ(g.opacity("spr_int_credits_skip_focus"), 1);
    g.run("rm_credits.SkipMouseLeaveAnim()");
    g.h.tick(0.51);
    EXPECT_EQ(g.opacity("spr_int_credits_skip_focus"), 0);
  }
}

}  // namespace
}  // namespace qv::test
