/*
 * Checks the collectables room: how new finds make their first appearance, what the tooltip says,
 * and how the bonus counter leads on to the picture room. Finds are written into the saved record
 * before the entry, and the room clears their first-appearance flag as it shows them. Tests that
 * measure the appearance use enterTimed, which stops as the room becomes active, because the
 * ordinary enter gives them no such starting point. The input lock marks how long the appearance
 * lasts.
 */
#include <gtest/gtest.h>

#include "levels/menu/trophy_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kAppears =
    "assets/levels/menu/rm_collectable/audio/aud_rm_collectable_object_appears";

struct Room : TrophyGame {
  Room() : TrophyGame({.collectors = true, .profile = "tester"}) { inMenu(); }

  // Appends to the saved list, so an entry's position is the order of finding and not the
  // collectable's number: after found(3, true) as the first call, number 3 is entry 1.
  void found(int n, bool fresh) {
    rt::ensureTable(record(), "collectable")
        ->push(rt::newTable({{"num", n}, {"first_appearance", fresh}}));
  }
  std::string anm(int n, const char* suffix = "") {
    return "anm_collectable_" + std::to_string(n) + suffix;
  }
  // Switches to the room and stops when the switch has made it active: the room's timer and
  // tracks, started at its entry, stand still until then.
  void enterTimed() {
    run("common.GotoRoom('rm_collectable')");
    h.tick(0.5);
    // Small steps keep the stopping point within 0.01 s of the activation, and the limit of 2 s
    // keeps a switch that never completes from hanging the test.
    for (double t = 0; !h.pf.scene.isLive("rm_collectable") && t < 2; t += 0.01) h.tick(0.01);
  }
  // Seconds until the lock is let go.
  double lockLength() {
    // The count goes up in steps of 0.01 s, so the result can lie up to one step past the true
    // length; the caller's tolerance of 0.011 allows for that. A lock that is never released ends
    // the count at about 5 s.
    double t = 0;
    while (h.locked() && t < 5) h.tick(0.01), t += 0.01;
    return t;
  }
};

TEST(CollectablesRoom, ANewFindAppearsOnTheFirstEntryOnly) {
  Room g;
  g.found(3, true);
  g.found(7, false);
  g.enterTimed();
  EXPECT_TRUE(g.h.locked());
  EXPECT_FALSE(g.record()->get("collectable").get(1).get("first_appearance").truthy());
  EXPECT_EQ(g.plays(kAppears), 1u);
  // The effect plays, the two looks cross-fade from 0.95 s to 1.42 s.
  EXPECT_EQ(g.props(g.anm(3, "_change_2")).sequence, "func_fx_change");
  EXPECT_EQ(g.opacity(g.anm(3, "_change_1")), 1);
  g.h.tick(0.9);
  EXPECT_EQ(g.opacity(g.anm(3, "_0")), 1);
  EXPECT_EQ(g.opacity(g.anm(3)), 0);
  // Now at 1.15 s, which is 0.20 s into a cross-fade of 0.47 s, or about 0.43. The bounds leave
  // room for that, and the sum of 1 shows that the two looks mirror each other.
  g.h.tick(0.25);
  EXPECT_GT(g.opacity(g.anm(3)), 0.3);
  EXPECT_LT(g.opacity(g.anm(3)), 0.7);
  EXPECT_NEAR(g.opacity(g.anm(3)) + g.opacity(g.anm(3, "_0")), 1, 1e-9);
  // At 1.45 s the fade is over, so the lock is open, the old look has stopped playing and the
  // effect's sequence is cleared.
  g.h.tick(0.3);
  EXPECT_FALSE(g.h.locked());
  EXPECT_EQ(g.opacity(g.anm(3)), 1);
  EXPECT_EQ(g.opacity(g.anm(3, "_0")), 0);
  EXPECT_TRUE(g.props(g.anm(3)).playing);
  EXPECT_FALSE(g.props(g.anm(3, "_0")).playing);
  EXPECT_EQ(g.props(g.anm(3, "_change_2")).sequence, "");
  // The one found earlier stands in its found look, the others in their not-found look.
  EXPECT_EQ(g.opacity(g.anm(7)), 1);
  EXPECT_EQ(g.opacity(g.anm(7, "_change_1")), 1);
  EXPECT_EQ(g.opacity(g.anm(7, "_0")), 0);
  EXPECT_EQ(g.opacity(g.anm(5)), 0);
  EXPECT_EQ(g.opacity(g.anm(5, "_0")), 1);
  EXPECT_EQ(g.opacity(g.anm(5, "_change_1")), 0);
  auto state = g.field("rm_collectable", "rm_collectable_state");
  EXPECT_EQ(state.get(3), rt::Value(1));
  EXPECT_EQ(state.get(7), rt::Value(1));
  EXPECT_EQ(state.get(5), rt::Value(0));
  EXPECT_FALSE(g.field("rm_collectable", "rm_collectable_state2").get(3).truthy());

  g.leave("rm_collectable");
  g.enter("rm_collectable");
  EXPECT_EQ(g.plays(kAppears), 1u);
  EXPECT_FALSE(g.h.locked());
  EXPECT_EQ(g.opacity(g.anm(3)), 1);
  EXPECT_EQ(g.opacity(g.anm(3, "_0")), 0);
}

TEST(CollectablesRoom, NewFindsShareOneSoundAndOneLockOfTheAppearanceTime) {
  struct Case {
    int fresh;
    std::size_t sounds;
    double lock;
  };
  for (const Case c : {Case{3, 1, 1.42}, Case{1, 1, 1.42}, Case{0, 0, 0}}) {
    Room g;
    // The new finds are numbers 4, 8 and 12, which do not collide with the older find, number 2.
    for (int n = 1; n <= c.fresh; ++n) g.found(n * 4, true);
    g.found(2, false);
    g.enterTimed();
    if (c.fresh == 0) {
      g.h.tick(0.6);
      EXPECT_FALSE(g.h.locked());
      EXPECT_FALSE(g.h.pf.timers.running("tmr_collectable_timer"));
    } else {
      EXPECT_NEAR(g.lockLength(), c.lock, 0.011) << c.fresh;
      for (int n = 1; n <= c.fresh; ++n) EXPECT_EQ(g.opacity(g.anm(n * 4)), 1) << n;
    }
    EXPECT_EQ(g.plays(kAppears), c.sounds) << c.fresh;
  }
}

TEST(CollectablesRoom, TheTooltipShowsTheTextOfAFoundCollectableOnly) {
  Room g;
  g.found(4, false);
  g.enter("rm_collectable");
  // Number 4 is found and 9 is not. Both glow and show a title, but the text under the title stays
  // empty for 9.
  for (int n : {4, 9}) {
    g.run("rm_collectable.AreaEnter(" + std::to_string(n) + ",1)");
    EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_QUESTION").integer());
    g.h.tick(0.6);
    const std::string glow = "spr_collectable_" + std::to_string(n) + "_glow";
    EXPECT_NEAR(g.opacity(glow), 0.4, 1e-9) << n;
    g.h.tick(0.6);
    EXPECT_DOUBLE_EQ(g.opacity(glow), 0.8) << n;
    auto entry = rt::getPath(g.h.rt.global("int_popup_achievements"), {"event_tmr_end", 1});
    EXPECT_EQ(entry.get("str_1"), rt::Value("ce_col_" + std::to_string(n)));
    EXPECT_EQ(entry.get("str_2"), rt::Value(n == 4 ? "ce_col_4_text" : "")) << n;
    g.run("rm_collectable.AreaEnter(" + std::to_string(n) + ",0)");
    EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_DEFAULT").integer());
    g.h.tick(1.2);
    EXPECT_EQ(g.opacity(glow), 0) << n;
  }
}

TEST(CollectablesRoom, InAChapterTheBonusCounterLeadsOnToThePictureRoomAndBackToTheGame) {
  // The plain TrophyGame is used because Room would go to the menu in its constructor, while this
  // visit has to start from a chapter.
  TrophyGame g;
  g.inChapter();
  g.enter("rm_collectable");
  ASSERT_TRUE(g.input("int_bonus"));
  g.run("int_bonus.GotoSecretroom()");
  g.h.tick(1.1);
  ASSERT_EQ(g.room(), "rm_collectable2");
  // The visit goes on in the next trophy room: the back key still finds it.
  EXPECT_TRUE(g.field("common_impl", "go_acievements").truthy());
  EXPECT_FALSE(g.input("int_inventory"));
  // Leads directly to the chapter's room, without a stop in the collectables room the visit began
  // with.
  g.run("int_window.GetIntShown()");
  g.h.tick(1.1);
  EXPECT_EQ(g.room(), "rm_yard");
  EXPECT_TRUE(g.input("int_inventory"));
  EXPECT_EQ(g.opacity("int_inventory"), 1);
}

}  // namespace
}  // namespace qv::test
