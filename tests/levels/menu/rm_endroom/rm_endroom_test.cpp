/*
 * Checks what the end room does to the interface on entry and on leaving, where its exit leads
 * from each level, and how the exit's highlight fades. Every test goes in with common.GotoRoom and
 * lets 1.1 seconds pass, so that the change of rooms is over before it looks.
 */
#include <gtest/gtest.h>

#include "levels/menu/trophy_fixture.h"

namespace qv::test {
namespace {

const std::vector<std::string> kDeaf{"int_achiev",       "int_inventory",  "int_button_hint",
                                     "int_button_guide", "int_button_map", "int_button_menu"};

TEST(EndRoom, LeavingShowsTheHudWhateverItWasBeforeAndLeavesTheTaskPanelDeaf) {
  for (bool hiddenBefore : {false, true}) {
    TrophyGame g;
    g.inChapter();
    // With the HUD already hidden and deaf beforehand, leaving must still show it; a room that put
    // back the state it found would fail this pass.
    if (hiddenBefore) {
      for (const auto& w : kDeaf) g.h.pf.scene.set(w, rt::Table{{"input", false}});
      for (const auto& w : kFadedHud)
        g.h.pf.scene.set(w, rt::Table{{"opacity", 0}, {"visible", false}});
    }
    g.run("common.GotoRoom('rm_endroom',1,1)");
    g.h.tick(1.1);
    ASSERT_EQ(g.room(), "rm_endroom");
    for (const auto& w : kDeaf) EXPECT_FALSE(g.input(w)) << w;
    for (const auto& w : kFadedHud) EXPECT_EQ(g.opacity(w), 0) << w;
    EXPECT_FALSE(g.input("int_taskpanel"));

    g.run("room.Switch('rm_yard')");
    g.h.tick(1.1);
    for (const auto& w : kDeaf) EXPECT_TRUE(g.input(w)) << hiddenBefore << " " << w;
    for (const auto& w : kFadedHud) {
      EXPECT_EQ(g.opacity(w), 1) << hiddenBefore << " " << w;
      EXPECT_TRUE(g.props(w).visible) << hiddenBefore << " " << w;
    }
    EXPECT_FALSE(g.input("int_taskpanel")) << hiddenBefore;
  }
}

TEST(EndRoom, ItsExitLeadsToTheMainMenuInEitherLevel) {
  {
    TrophyGame g;
    g.inChapter();
    g.run("common.GotoRoom('rm_endroom',1,1)");
    g.h.tick(1.1);
    g.run("rm_endroom.Exit()");
    g.h.tick(2.5);
    EXPECT_EQ(g.room(), "rm_menu");
    EXPECT_TRUE(g.h.logged("common.Start('menu','game')"));
  }
  {
    TrophyGame g;
    g.inMenu();
    // In the menu level the test loads the module and calls its Init by hand, which has to come
    // before the change of rooms.
    g.h.pf.level.loadModule("assets/levels/menu/rm_endroom/mod_endroom");
    g.run("rm_endroom.Init()");
    g.run("common.GotoRoom('rm_endroom')");
    g.h.tick(1.1);
    // Counted before the exit: from the menu level the way to the main menu is a change of rooms
    // and adds no level switch.
    const int switches = g.h.levelSwitches();
    g.run("rm_endroom.Exit()");
    g.h.tick(1.1);
    EXPECT_EQ(g.room(), "rm_menu");
    EXPECT_EQ(g.h.levelSwitches(), switches);
  }
}

TEST(EndRoom, TheExitHighlight) {
  TrophyGame g;
  g.inChapter();
  g.run("common.GotoRoom('rm_endroom',1,1)");
  g.h.tick(1.1);
  // The fade starts from the present opacity: half of its 0.3 seconds covers half of the way from
  // 0.6 to 1, which gives 0.8.
  g.h.pf.scene.setProp("spr_endroom_exit_focus", "opacity", 0.6);
  g.run("rm_endroom.MouseEnterBack()");
  g.h.tick(0.15);
  EXPECT_NEAR(g.opacity("spr_endroom_exit_focus"), 0.8, 1e-9);
  g.h.tick(0.16);
  EXPECT_EQ(g.opacity("spr_endroom_exit_focus"), 1);
  g.run("rm_endroom.MouseLeaveBack()");
  EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_DEFAULT").integer());
  g.h.tick(0.31);
  EXPECT_EQ(g.opacity("spr_endroom_exit_focus"), 0);
}

}  // namespace
}  // namespace qv::test
