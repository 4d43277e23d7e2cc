/*
 * Checks the sneak-peek room, where three small screenshots can be enlarged, leafed through and
 * reduced again. The fixture enters from the main menu, and the tests call the room's script
 * operations and advance the clock to points just before and after each animation step. The number
 * of the enlarged screenshot lives in the script table port.sequel and is compared with the
 * positions, depths and markers in the scene.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "levels/menu/trophy_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kClick = "assets/levels/common/audio/aud_menu_click_play_etc";

struct Sequel : TrophyGame {
  Sequel() : TrophyGame(MenuSetup{}) {
    inMenu();
    run("common.MenuSneakPeak()");
    h.tick(1.1);
  }
  std::string shot(int n) { return "spr_sequel_screen_" + std::to_string(n); }
  // 0 means that no screenshot is enlarged. The -1 fallback keeps an absent value from passing for
  // it.
  double current() { return rt::getPath(h.rt.global("port"), {"sequel", "screen_curr"}).num(-1); }
  // Compares exactly, so it holds once the animation has landed on its end values and not while it
  // is still moving.
  bool enlarged(int n) {
    const auto& p = props(shot(n));
    return p.scale_x == 1 && p.x == 512 && p.y == 384 && p.depth == 11;
  }
  bool resting(int n, double x, double y, double depth) {
    const auto& p = props(shot(n));
    return p.scale_x == 0.3 && p.x == x && p.y == y && p.depth == depth;
  }
};

TEST(SneakPeekRoom, TheQuestionNamesTheGame) {
  Sequel g;
  auto& strings = g.h.pf.strings;
  EXPECT_EQ(g.props("txt_sequel_text").text,
            strings.get("str_sequel_text_1") + "\"" + strings.get("window_title_ce") + "\"?");
  EXPECT_EQ(g.opacity("txt_sequel_sneakpeak"), 0);
  EXPECT_EQ(g.current(), 0);
}

TEST(SneakPeekRoom, ATapEnlargesARestingScreenshotAndReducesAnEnlargedOne) {
  Sequel g;
  g.run("rm_sequel.ScreenDown(2)");
  EXPECT_TRUE(g.input("obj_port_tap_down"));
  g.h.tick(0.15);
  // Moves and scalings ease in and out: half-way at half the time.
  EXPECT_NEAR(g.props(g.shot(2)).x, (230 + 512) / 2.0, 1e-6);
  // Half-way between the resting scale 0.3 and the full scale 1: (0.3 + 1) / 2 = 0.65.
  EXPECT_NEAR(g.props(g.shot(2)).scale_x, 0.65, 1e-6);
  g.h.tick(0.16);
  EXPECT_TRUE(g.enlarged(2));
  EXPECT_EQ(g.current(), 2);
  EXPECT_DOUBLE_EQ(g.opacity("spr_sequel_screen_black"), 0.6);
  EXPECT_TRUE(g.input("spr_sequel_screen_black"));
  EXPECT_TRUE(g.props("obj_sequel_btn_screen_hub").visible);
  EXPECT_TRUE(g.input("obj_sequel_btn_screen_hub"));
  EXPECT_EQ(g.props("spr_sequel_circle").x, 0);
  EXPECT_EQ(g.opacity("spr_sequel_circles"), 1);
  g.h.tick(0.1);
  EXPECT_EQ(g.opacity("obj_sequel_btn_screen_hub"), 1);
  g.h.tick(0.3);
  EXPECT_FALSE(g.input("obj_port_tap_down"));

  // Without a number the operation reduces the screenshot that is enlarged at the moment.
  g.run("rm_sequel.ScreenDown()");
  g.h.tick(0.31);
  EXPECT_TRUE(g.resting(2, 230, 400, 2));
  EXPECT_EQ(g.opacity("spr_sequel_screen_black"), 0);
  EXPECT_FALSE(g.input("spr_sequel_screen_black"));
  EXPECT_FALSE(g.props("obj_sequel_btn_screen_hub").visible);
  EXPECT_EQ(g.opacity("spr_sequel_circles"), 0);
  EXPECT_EQ(g.plays(kClick), 2u);
}

TEST(SneakPeekRoom, LeafingWrapsFromTheLastToTheFirstAndBack) {
  struct Case {
    int from, way, to;
  };
  for (const Case c : {Case{3, 1, 1}, Case{1, -1, 3}, Case{1, 1, 2}}) {
    const std::string what = std::to_string(c.from) + " by " + std::to_string(c.way);
    Sequel g;
    g.run("rm_sequel.ScreenDown(" + std::to_string(c.from) + ")");
    g.h.tick(0.31);
    g.run("rm_sequel.ArrowDown(" + std::to_string(c.way) + ")");
    // The number changes at once, before anything has moved; the scene catches up in the steps
    // below.
    EXPECT_EQ(g.current(), c.to) << what;
    const double oldMarker = c.from == 1 ? -48 : c.from == 2 ? 0 : 47;
    const double newMarker = c.to == 1 ? -48 : c.to == 2 ? 0 : 47;
    g.h.tick(0.29);
    // The marker moves between 0.29 and 0.31 seconds after the arrow, while the old screenshot
    // keeps depth 11 until at least 0.79.
    EXPECT_EQ(g.props("spr_sequel_circle").x, oldMarker) << what;
    g.h.tick(0.02);
    EXPECT_EQ(g.props("spr_sequel_circle").x, newMarker) << what;
    g.h.tick(0.48);
    EXPECT_EQ(g.props(g.shot(c.from)).depth, 11) << what;
    g.h.tick(0.12);
    // Resting depths run against the numbers: screenshot 1 has 3, 2 has 2 and 3 has 1.
    EXPECT_EQ(g.props(g.shot(c.from)).depth, 3 - c.from + 1) << what;
    EXPECT_EQ(g.opacity("obj_sequel_btn_screen_hub"), 0) << what;
    g.h.tick(0.1);
    const double restY = c.from == 1 ? 640 : c.from == 2 ? 400 : 160;
    EXPECT_TRUE(g.resting(c.from, 230, restY, 3 - c.from + 1)) << what;
    g.h.tick(0.3);
    EXPECT_TRUE(g.enlarged(c.to)) << what;
    EXPECT_EQ(g.opacity("obj_sequel_btn_screen_hub"), 1) << what;
    EXPECT_EQ(g.opacity("spr_sequel_circle"), 1) << what;
  }
}

TEST(SneakPeekRoom, ATapOrArrowDuringAnAnimationDoesNothingAndPlaysNoClick) {
  Sequel g;
  g.run("rm_sequel.ScreenDown(1)");
  g.h.tick(0.1);
  // Falls 0.1 seconds into the enlarging, so both calls must leave the number, the resting
  // screenshot 3 and the click count alone.
  g.run("rm_sequel.ScreenDown(3)");
  g.run("rm_sequel.ArrowDown(1)");
  EXPECT_EQ(g.plays(kClick), 1u);
  EXPECT_EQ(g.current(), 1);
  g.h.tick(0.21);
  EXPECT_TRUE(g.enlarged(1));
  EXPECT_TRUE(g.resting(3, 230, 160, 1));
  g.run("rm_sequel.ArrowDown(1)");
  g.h.tick(0.5);
  // Half a second into the leafing, which is still under way. The number is already 2 and must
  // stay so.
  g.run("rm_sequel.ArrowDown(1)");
  g.run("rm_sequel.ScreenDown()");
  EXPECT_EQ(g.plays(kClick), 2u);
  EXPECT_EQ(g.current(), 2);
}

TEST(SneakPeekRoom, RateAndFeedbackMakeTheirRequestAndReturnToTheMainMenu) {
  for (const char* op : {"SequelDown", "SequelFeedbackDown"}) {
    Sequel g;
    g.run(std::string("rm_sequel.") + op + "()");
    g.h.tick(1.1);
    EXPECT_EQ(g.room(), "rm_menu") << op;
    const auto ops = g.deviceOps();
    // `op` is compared with a std::string, so the texts are compared and not the pointers.
    EXPECT_NE(
        std::find(ops.begin(), ops.end(), op == std::string("SequelDown") ? "rate" : "feedback"),
        ops.end())
        << op;
    EXPECT_EQ(g.plays(kClick), 1u) << op;
  }
}

TEST(SneakPeekRoom, AnEnlargedScreenshotIsStillEnlargedAtTheNextVisit) {
  Sequel g;
  g.run("rm_sequel.ScreenDown(3)");
  g.h.tick(0.31);
  g.run("rm_sequel.BackDown()");
  g.h.tick(1.1);
  ASSERT_EQ(g.room(), "rm_menu");
  g.run("common.MenuSneakPeak()");
  g.h.tick(1.1);
  EXPECT_TRUE(g.enlarged(3));
  EXPECT_TRUE(g.input("spr_sequel_screen_black"));
  // Reducing works without naming the screenshot, so its number has outlasted the visit along with
  // its place in the scene.
  g.run("rm_sequel.ScreenDown()");
  g.h.tick(0.31);
  EXPECT_TRUE(g.resting(3, 230, 160, 1));
}

}  // namespace
}  // namespace qv::test
