/*
 * Launches the menu level once for each of three editions and checks which widgets the scene then
 * holds, at what depths, and whether the replay tables exist in the `game` global. Two further
 * tests follow the start itself: a plain launch, which leads to the intro, and a level switch that
 * names the game as its origin, which leads straight to the main menu. The tests build their own
 * MenuGame and move time on by ticking the harness, so a room or property has to be read after the
 * tick that brings it about.
 */
#include <gtest/gtest.h>

#include "levels/menu/menu_fixture.h"

namespace qv::test {
namespace {

struct EditionCase {
  const char* name;
  bool collectors, survey;
  // Expected results rather than settings. They are kept apart because the survey edition gets the
  // replay widgets but not the replay tables.
  bool replayWidgets, replayList;
};

TEST(MenuStart, AddsTheWidgetsOfEachEditionAtTheirDepths) {
  const EditionCase cases[] = {
      {"standard", false, false, false, false},
      {"collectors", true, false, true, true},
      {"survey", false, true, true, false},
  };
  for (const auto& c : cases) {
    MenuGame g({.collectors = c.collectors, .survey = c.survey});
    g.launch();
    auto& scene = g.h.pf.scene;
    // The fallback of -1 equals none of the depths expected below, so a property without a number
    // fails the comparison instead of matching by chance.
    auto depth = [&](const char* widget) { return scene.getProp(widget, "depth").num(-1); };
    EXPECT_EQ(depth("int_window"), 664) << c.name;
    EXPECT_EQ(depth("int_pause"), 1800) << c.name;
    EXPECT_EQ(depth("int_dialog_video"), 3) << c.name;
    EXPECT_EQ(depth("int_effects"), 4) << c.name;
    EXPECT_EQ(depth("int_strategy_guide"), 5) << c.name;
    EXPECT_TRUE(scene.exists("int_popup_achievements")) << c.name;
    EXPECT_EQ(scene.exists("int_button_hint"), c.replayWidgets) << c.name;
    if (c.replayWidgets) {
      // The message dialog is the fourteenth widget added, counted also over missing modules.
      EXPECT_EQ(depth("int_dialog"), 14) << c.name;
      EXPECT_EQ(depth("int_button_info"), 6) << c.name;
      EXPECT_EQ(depth("int_blackbartext"), 1500) << c.name;
      // The hint button stays out of the way until a replay shows it.
      EXPECT_FALSE(scene.getProp("int_button_hint", "input").truthy()) << c.name;
      EXPECT_FALSE(scene.getProp("int_button_hint", "visible").truthy()) << c.name;
      EXPECT_EQ(scene.getProp("int_button_hint", "opacity").num(-1), 0) << c.name;
      EXPECT_EQ(scene.getProp("int_button_hint_impl", "y").num(-1), 720) << c.name;
      EXPECT_TRUE(g.h.logged("[debug] watch vid_int_button_hint_static")) << c.name;
    }
    for (const char* absent : {"int_inventory", "int_map", "int_button_skip", "int_dialog_ho"})
      EXPECT_FALSE(scene.exists(absent)) << c.name << " " << absent;
    const rt::Value game = g.h.rt.global("game");
    EXPECT_EQ(game.get("progress_names").isTable(), c.replayList) << c.name;
    EXPECT_EQ(game.get("relations").isTable(), c.replayList) << c.name;
    if (c.replayList) {
      const auto names = game.get("progress_names").table();
      ASSERT_EQ(names->list().size(), 44u);
      EXPECT_EQ(names->get(1), rt::Value("win_lookintopast"));
      EXPECT_EQ(names->get(44), rt::Value("win_onedge"));
      // Each menu room got its relation record as it was set up.
      EXPECT_TRUE(game.get("relations").get("rm_menu").isTable());
    }
  }
}

TEST(MenuStart, LogsTheRoomsNotBuiltAndOpensTheIntro) {
  MenuGame g;
  g.launch();
  for (const char* room : {"rm_extra", "rm_achievements", "rm_collectable", "rm_collectable2",
                           "rm_credits", "rm_sequel"})
    EXPECT_FALSE(g.h.logged(std::string("required function missing: ") + room + ".Init")) << room;
  // Just past the 0.5 s out of black, and far short of the 54 s that kIntroToMenu adds up to, so
  // the intro must still be the current room.
  g.h.tick(0.6);
  EXPECT_EQ(g.room(), "rm_intro");
  EXPECT_EQ(g.h.countLogged("Project < Quorvane > version: 1.0.0"), 1u);
  // The first-launch checks wait for the main menu.
  EXPECT_FALSE(g.h.logged("wnd_dialog_addprofile"));
}

TEST(MenuStart, BackFromAGameOpensTheMainMenuWithoutIntroChecksOrBanner) {
  MenuGame g({.collectors = true});
  g.launch();
  // Recording has to start between the launch, which the `common` module is looked up after, and
  // the switch, whose dialogs it must catch. That is why the steps of toMenuFromGame are written
  // out here.
  g.recordDialogs();
  g.run("common.LevelSwitch('menu','game')");
  g.h.tick(1.2);
  EXPECT_EQ(g.room(), "rm_menu");
  EXPECT_EQ(g.h.pf.scene.getProp("obj_intro_logo", "opacity").num(-1), 0);
  EXPECT_EQ(g.plays("assets/levels/menu/rm_intro/audio/aud_vid_logo_tarnwick_mus"), 0u);
  EXPECT_TRUE(g.shown.empty());  // no profile check, no add-profile dialog
  // The one line comes from the launch; the return to the menu must not add a second.
  EXPECT_EQ(g.h.countLogged("Project < "), 1u);
  // The main menu's own opening ran: the music starts anew.
  EXPECT_TRUE(g.played("mus", "assets/levels/menu/rm_menu/audio/aud_rise_main_theme_mus"));
}

}  // namespace
}  // namespace qv::test
