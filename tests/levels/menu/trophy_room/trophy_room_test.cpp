/*
 * Checks the visit to the achievements room and the two collectables rooms, from the way in to the
 * way back, both from the menu and from a chapter. A visit leaves its traces in shared script
 * state: go_acievements in common_impl, in_rm_acievements in rm_achievements and sbbu_alp in port.
 * The tests read these during and after the visit, together with the input, opacity and visibility
 * of the HUD widgets that a chapter has on screen. A new game is built for each combination, so no
 * flag leaks from one to the next.
 */
#include <gtest/gtest.h>

#include "levels/menu/trophy_fixture.h"

namespace qv::test {
namespace {

// One way into a trophy room and what must hold when it is left. From the menu the way back is the
// extras room and the flag stays set; from a chapter it is the start room and the flag is cleared.
struct VisitCase {
  const char* room;
  bool chapter;
  bool bonusKeepsInput;  // while the room is shown
  const char* backTo;
  bool flagAfter;  // in_rm_acievements once the room is left
};

// The three rooms share the visit; they differ in the bonus counter's input while shown.
const VisitCase kVisits[] = {
    {"rm_achievements", false, true, "rm_extra", true},
    {"rm_collectable", false, true, "rm_extra", true},
    {"rm_collectable2", false, true, "rm_extra", true},
    {"rm_achievements", true, false, "rm_yard", false},
    {"rm_collectable", true, true, "rm_yard", false},
    {"rm_collectable2", true, true, "rm_yard", false},
};

TEST(TrophyVisit, EntryAndLeavingInTheMenuAndInAChapter) {
  for (const auto& c : kVisits)
    for (const char* op : {"Exit", "Hide"}) {
      const std::string what =
          std::string(c.room) + (c.chapter ? " in a chapter, " : " in the menu, ") + op;
      TrophyGame g;
      if (c.chapter)
        g.inChapter();
      else
        g.inMenu();
      g.enter(c.room);
      ASSERT_EQ(g.room(), c.room) << what;
      // The fixture sets this flag itself when it enters from the menu. In a chapter it does not,
      // so there the check shows that the visit set it.
      EXPECT_TRUE(g.field("rm_achievements", "in_rm_acievements").truthy()) << what;
      if (c.chapter) {
        for (const auto& w : kHud)
          EXPECT_EQ(g.input(w), w == "int_bonus" && c.bonusKeepsInput) << what << " " << w;
        for (const auto& w : kFadedHud) {
          EXPECT_EQ(g.opacity(w), 0) << what << " " << w;
          EXPECT_FALSE(g.props(w).visible) << what << " " << w;
        }
        EXPECT_FALSE(g.input("int_inventory_impl")) << what;
        EXPECT_FALSE(g.input("int_taskpanel")) << what;
      }

      g.run(std::string(c.room) + "." + op + "()");
      // In the menu the flag tells the extras room where it comes back from; it clears it.
      EXPECT_EQ(g.field("rm_achievements", "in_rm_acievements").truthy(), c.flagAfter) << what;
      g.h.tick(1.1);
      EXPECT_EQ(g.room(), c.backTo) << what;
      EXPECT_FALSE(g.field("common_impl", "go_acievements").truthy()) << what;
      EXPECT_FALSE(g.field("rm_achievements", "from_int_bonus").truthy()) << what;
      EXPECT_TRUE(g.played("snd", "assets/levels/common/audio/aud_menu_clk")) << what;
      if (c.chapter) {
        // The plain switch back recorded nothing: the resume room is the one left.
        EXPECT_EQ(g.run("common.GetCurrentRoom()"), rt::Value("rm_yard")) << what;
        for (const auto& w : kHud) EXPECT_TRUE(g.input(w)) << what << " " << w;
        for (const auto& w : kFadedHud) {
          EXPECT_EQ(g.opacity(w), 1) << what << " " << w;
          EXPECT_TRUE(g.props(w).visible) << what << " " << w;
        }
        EXPECT_TRUE(g.input("int_inventory_impl")) << what;
        // The task panel switches its input on itself when it is next shown.
        EXPECT_FALSE(g.input("int_taskpanel")) << what;
      }
    }
}

TEST(TrophyVisit, ALockLeftInTheChapterRoomIsReleasedOnLeaving) {
  for (const char* room : {"rm_achievements", "rm_collectable", "rm_collectable2"}) {
    TrophyGame g;
    g.inChapter();
    // As a close-up item holds it when the strip is pressed.
    g.run("cmn.Lock(1)");
    // Makes sure the lock is really held; otherwise the check after leaving would pass with
    // nothing to release.
    ASSERT_TRUE(g.h.locked()) << room;
    g.enter(room);
    g.leave(room);
    EXPECT_FALSE(g.h.locked()) << room;
    EXPECT_EQ(g.room(), "rm_yard") << room;
  }
}

TEST(TrophyVisit, TheBottomStripIsHiddenOnlyWhenFullyOpaque) {
  struct Case {
    const char* name;
    double opacity;  // < 0: the strip does not exist
    double during, after;
    rt::Value memoDuring, memoAfter;
  };
  // The memo holds the opacity to go back to. A fully opaque strip is remembered as 1 and hidden,
  // then restored with the memo at -1. At 0.5 the strip is left as it is and the memo stays unset,
  // just as when there is no strip.
  const Case cases[] = {
      {"absent", -1, 0, 0, {}, {}},
      {"fully opaque", 1, 0, 1, 1, -1},
      {"half transparent", 0.5, 0.5, 0.5, {}, {}},
  };
  for (const auto& c : cases)
    for (const char* room : {"rm_achievements", "rm_collectable", "rm_collectable2"}) {
      const std::string what = std::string(c.name) + " " + room;
      TrophyGame g;
      g.inMenu();
      auto& scene = g.h.pf.scene;
      // A negative opacity means that the strip is not created, and the opacity checks below are
      // skipped because there is no object to read.
      if (c.opacity >= 0) {
        scene.create("spr_bottom_background_ui", pf::ObjKind::Sprite, pf::roots::kInterfaceHub);
        scene.setProp("spr_bottom_background_ui", "opacity", c.opacity);
      }
      g.enter(room);
      EXPECT_EQ(g.field("port", "sbbu_alp"), c.memoDuring) << what;
      if (c.opacity >= 0) {
        EXPECT_EQ(g.opacity("spr_bottom_background_ui"), c.during) << what;
      }
      g.leave(room);
      EXPECT_EQ(g.field("port", "sbbu_alp"), c.memoAfter) << what;
      if (c.opacity >= 0) {
        EXPECT_EQ(g.opacity("spr_bottom_background_ui"), c.after) << what;
      }
    }
}

TEST(TrophyVisit, TheBackKeyOfTheInterfaceHidesTheRoomInAChapter) {
  for (const char* room : {"rm_achievements", "rm_collectable", "rm_collectable2"}) {
    TrophyGame g;
    g.inChapter();
    g.enter(room);
    // Leaves through the interface's own operation and not through the room's Exit or Hide, so it
    // depends on the interface knowing which room is shown.
    g.run("int_window.GetIntShown()");
    g.h.tick(1.1);
    EXPECT_EQ(g.room(), "rm_yard") << room;
  }
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST(TrophyVisit, TheStripsWayInMeetsTheRoomsWayOut) {
  struct Case {
    const char* op;
    const char* room;
  };
  for (const Case c :
       {Case{"GotoAchievements", "rm_achievements"}, Case{"GotoCollectable", "rm_collectable"}}) {
    TrophyGame g;
    g.inChapter();
    // Goes in through the strip's operation instead of the fixture's `enter`, which sets
    // go_acievements by hand. Here the operation has to set the flag and fade the inventory
    // itself, and the room's Exit has to undo both.
    g.run(std::string("int_achiev.") + c.op + "()");
    g.h.tick(1.1);
    ASSERT_EQ(g.room(), c.room) << c.op;
    EXPECT_TRUE(g.field("common_impl", "go_acievements").truthy()) << c.op;
    EXPECT_EQ(g.opacity("int_inventory"), 0) << c.op;
    g.leave(c.room);
    EXPECT_EQ(g.room(), "rm_yard") << c.op;
    EXPECT_FALSE(g.field("common_impl", "go_acievements").truthy()) << c.op;
    for (const auto& w : kHud) EXPECT_TRUE(g.input(w)) << c.op << " " << w;
  }
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST(TrophyVisit, TheExtrasRoomsButtonsLeadInAndEachExitLeadsBack) {
  struct Case {
    const char* button;
    const char* room;
    const char* exit;
  };
  const Case cases[] = {{"obj_extra_btn_ach", "rm_achievements", "obj_achievements_exit"},
                        {"obj_extra_btn_bonusroom", "rm_collectable", "obj_collectable_exit"},
                        {"obj_extra_btn_bonusroom2", "rm_collectable2", "obj_collectable2_exit"}};
  for (const auto& c : cases) {
    TrophyGame g;
    g.inMenu();
    g.run("common.MenuExtra()");
    g.h.tick(1.5);
    ASSERT_EQ(g.room(), "rm_extra") << c.button;
    // Real pointer clicks, so the button must be in place and take input once the extras room has
    // opened. The same goes for the exit object of each room.
    g.h.hp.pointer().click(c.button);
    g.h.tick(1.1);
    EXPECT_EQ(g.room(), c.room) << c.button;
    g.h.hp.pointer().click(c.exit);
    g.h.tick(1.1);
    EXPECT_EQ(g.room(), "rm_extra") << c.button;
    // Cleared on the way back, so the next room switch does not count as a trophy visit.
    EXPECT_FALSE(g.field("common_impl", "go_acievements").truthy()) << c.button;
  }
}

}  // namespace
}  // namespace qv::test
