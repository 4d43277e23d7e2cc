// Miniatures, location marks, the morph loop, the play-time counter, the tutorial pages that
// lead to the extras rooms and the cursor choice by game mode.
#include "lifecycle_fixture.h"
#include "platform/headless/animator.h"
#include "platform/headless/services.h"

namespace qv::test {
namespace {

// Each test gets its own launched game in `f`. Script text goes in through `f.run`, and the
// effects are read back from the saved record, the headless scene and the log.
struct Miniatures : ::testing::Test {
  Life f;
  void SetUp() override { f.launch(); }
  // Asks for the current record on each call and walks `path` through its nested tables. A nil
  // result means that nothing is stored there, which differs from a stored false.
  Value saved(std::initializer_list<Value> path) { return rt::getPath(Value(f.record()), path); }
};

TEST_F(Miniatures, ARoomKeepsItsMinibackNumberOrFalse) {
  f.record()->set("rooms_minibacks", rt::newTable());
  f.run("common_impl.ChangeRoomMiniback('rm_hall',2)");
  EXPECT_EQ(saved({"rooms_minibacks", "rm_hall"}), Value(2));
  // Leaving out the number stores false instead of removing the key, so the room keeps an entry.
  f.run("common_impl.ChangeRoomMiniback('rm_hall')");
  EXPECT_EQ(saved({"rooms_minibacks", "rm_hall"}), Value(false));

  // With the whole table absent, the call must not create it. Only a record that already has the
  // field gets room entries.
  f.record()->set("rooms_minibacks", Value());
  f.run("common_impl.ChangeRoomMiniback('rm_hall',3)");
  EXPECT_TRUE(saved({"rooms_minibacks"}).isNil());
}

TEST_F(Miniatures, LocationMarks) {
  f.record()->set("open_locations", Value());
  EXPECT_EQ(f.run("common_impl.MenuCheckLocation('bridge',2)"), Value(false));
  f.run("common_impl.MenuCloseLocation('bridge',2)");
  EXPECT_TRUE(saved({"open_locations"}).isNil()) << "checks and unmarks create nothing";

  // The first mark builds the list with four entries, one for each chapter, even though only
  // chapter 2 is marked.
  f.run("common_impl.MenuOpenLocation('bridge',2)");
  auto all = saved({"open_locations"}).table();
  ASSERT_TRUE(all);
  EXPECT_EQ(all->length(), 4u);
  EXPECT_EQ(f.run("common_impl.MenuCheckLocation('bridge',2)"), Value(true));
  EXPECT_EQ(f.run("common_impl.MenuCheckLocation('bridge',3)"), Value(false));
  f.run("common_impl.MenuCloseLocation('bridge',2)");
  // Marks are stored by chapter first and location second. Closing writes false over the mark and
  // leaves the key in place.
  EXPECT_EQ(saved({"open_locations", 2, "bridge"}), Value(false));
  EXPECT_EQ(f.run("common_impl.MenuCheckLocation('bridge',2)"), Value(false));

  // Chapter 5 is past the end of the list, so the call is logged and the list must not grow to
  // hold it.
  f.run("common_impl.MenuOpenLocation('bridge',5)");
  EXPECT_EQ(all->length(), 4u);
  EXPECT_TRUE(f.h.logged("'5' is no chapter 1 to 4"));
}

TEST_F(Miniatures, MenuMorphRunsTheChapterSwitchAtOnce) {
  f.fake("probe", {"Go"});
  f.calls.clear();
  // The argument is script text. No tick follows the call, so the recorded `probe.Go` shows that
  // the text ran before MenuMorph returned.
  f.run("common_impl.MenuMorph('probe.Go()')");
  EXPECT_EQ(f.calls, Strings{"probe.Go"});
}

// Adds the two sprites of bonus object 7. The number passed to AnimMorphObject is the middle part
// of the sprite names, and the last digit picks the picture.
struct MorphLoop : Miniatures {
  void SetUp() override {
    Miniatures::SetUp();
    for (const char* s : {"spr_bonus_7_1", "spr_bonus_7_2"})
      f.h.pf.scene.create(s, pf::ObjKind::Sprite, pf::roots::kLevelHub);
  }
  // Both sprites must exist in the scene, because the results of `get` are dereferenced unchecked.
  std::pair<double, double> opacities() {
    return {f.h.pf.scene.get("spr_bonus_7_1")->opacity, f.h.pf.scene.get("spr_bonus_7_2")->opacity};
  }
  // The two opacities at the given times from now on.
  void expectCycle(const char* what) {
    struct Sample {
      double at;
      double first, second;
    };
    double now = 0;
    // The samples place the cross-fades at 5.0 to 5.3 and 10.0 to 10.3, so 5.15 is halfway and
    // gives 0.5 for both. The cycle then repeats after 10.3 seconds: 15.3 is 10.3 + 5.0, where the
    // first picture still shows, and 15.6 is 10.3 + 5.3, where the second has taken over.
    for (const auto& s : {Sample{0, 1, 0}, Sample{4.9, 1, 0}, Sample{5.15, 0.5, 0.5},
                          Sample{5.3, 0, 1}, Sample{9.9, 0, 1}, Sample{10.15, 0.5, 0.5},
                          Sample{10.3, 1, 0}, Sample{15.3, 1, 0}, Sample{15.6, 0, 1}}) {
      // `tick` takes a duration while the samples hold times since the start, so only the
      // difference is advanced.
      f.h.tick(s.at - now);
      now = s.at;
      const auto [first, second] = opacities();
      EXPECT_NEAR(first, s.first, 1e-6) << what << " at " << s.at;
      EXPECT_NEAR(second, s.second, 1e-6) << what << " at " << s.at;
    }
  }
};

TEST_F(MorphLoop, CyclesEveryTenPointThreeSeconds) {
  f.run("common_impl.AnimMorphObject(7)");
  expectCycle("first start");
}

// Rooms start the loop at every opening; a restart must not leave the old loop running.
TEST_F(MorphLoop, ARestartReplacesTheRunningLoop) {
  f.run("common_impl.AnimMorphObject(7)");
  for (double at : {2.0, 3.25, 4.1}) {  // during the hold, the cross-fade and the second picture
    f.h.tick(at);
    // The next sample is taken at time 0, so a restart must put the opacities back to 1 and 0 at
    // once, whatever the old loop had reached.
    f.run("common_impl.AnimMorphObject(7)");
    expectCycle("restart");
  }
  // The loop has been started four times by now. Tracks left over from earlier starts would push
  // the count past two.
  EXPECT_LE(f.h.hp.anim().trackCount(), 2u);
}

TEST_F(MorphLoop, AMissingObjectIsLeftAlone) {
  f.h.pf.scene.remove("spr_bonus_7_2");
  // The count is compared with this baseline, so tracks that were already running do not matter.
  const auto tracks = f.h.hp.anim().trackCount();
  f.run("common_impl.AnimMorphObject(7)");
  // Object 7 has lost one sprite and object 8 never had any. Both calls must add no track, and the
  // remaining picture stays fully visible.
  f.run("common_impl.AnimMorphObject(8)");
  EXPECT_EQ(f.h.hp.anim().trackCount(), tracks);
  EXPECT_EQ(f.h.pf.scene.get("spr_bonus_7_1")->opacity, 1);
}

TEST_F(Miniatures, PlayTimeCountsTheFirstSecondAtOnceAndEverySecondAfter) {
  f.record()->set("game_time", rt::newList({5, 0}));
  f.run("common_impl.StartCountGameTime(1)");
  // The counter goes from 5 to 6 before any time passes. Three more seconds then give 9, while the
  // second counter stays at 0.
  EXPECT_EQ(saved({"game_time", 1}), Value(6));
  EXPECT_EQ(f.h.pf.scene.parent("tmr_common_game_time"), "cmn_timers");
  f.h.tick(3.0);
  EXPECT_EQ(saved({"game_time", 1}), Value(9));
  EXPECT_EQ(saved({"game_time", 2}), Value(0));

  // The list has two counters, so 3 is refused with a log line and the first one keeps its value.
  f.run("common_impl.StartCountGameTime(3)");
  EXPECT_TRUE(f.h.logged("'3' is no play-time counter"));
  EXPECT_EQ(saved({"game_time", 1}), Value(9));
}

TEST_F(Miniatures, PlayTimeNeedsItsSavedField) {
  f.record()->set("game_time", Value());
  f.run("common_impl.StartCountGameTime(1)");
  // No timer object may be created when there is no saved list to count in.
  EXPECT_FALSE(f.h.pf.scene.exists("tmr_common_game_time"));
}

TEST_F(Miniatures, TutorialPagesLeadToTheExtrasRooms) {
  struct Case {
    const char* op;
    Strings expected;
    bool pageCleared;
  };
  const Case cases[] = {
      {"Tutorial11_Click",
       {"common_impl.Tutorial_Click empty", "int_achiev.GotoAchievements",
        "int_achiev.AchMouseLeave 1", "int_achiev.AchMouseLeave 3"},
       true},
      {"Tutorial15_Click",
       {"common_impl.Tutorial_Click empty", "int_achiev.GotoCollectable",
        "int_achiev.AchMouseLeave 1", "int_achiev.AchMouseLeave 3"},
       false},
      {"Tutorial14_Click", {"common_impl.Tutorial_Click empty"}, false},
  };
  for (const auto& c : cases) {
    f.run("common.LevelSwitch('menu','game')");  // a fresh common_impl
    auto impl = f.h.rt.module("common_impl");
    // An earlier case sets this flag, so the check confirms that the level switch really reset the
    // module state.
    ASSERT_EQ(impl->get("go_acievements"), Value(false));
    // The fakes are installed after the switch, as they would be lost with the old module.
    f.fake("common_impl", {"Tutorial_Click"});
    f.fake("int_achiev", {"GotoAchievements", "GotoCollectable", "AchMouseLeave"});
    // Panels 1 and 3 are marked busy and panel 2 is not, which is why the expected calls leave 1
    // and 3 only.
    f.h.rt.module("int_achiev")->set("busy_panel", rt::newList({1, 0, 1}));
    impl->set("tutorial", rt::newTable({{"current", "tutor_11"}}));
    f.calls.clear();
    f.run(std::string("common_impl.") + c.op + "()");
    EXPECT_EQ(f.calls, c.expected) << c.op;
    // More than one expected call means that the page led to an extras room, and only then is the
    // flag raised. Tutorial14 expects one call, so its flag stays false.
    EXPECT_EQ(impl->get("go_acievements"), Value(c.expected.size() > 1)) << c.op;
    EXPECT_EQ(rt::getPath(Value(impl), {"tutorial", "current"}),
              Value(c.pageCleared ? "" : "tutor_11"))
        << c.op;
  }
}

TEST_F(Miniatures, TheCursorFollowsTheGameMode) {
  struct Case {
    Value mode, icon;
    bool action;  // the asked cursor shows
  };
  // Modes 0 and 1 show the asked cursor whatever the icon setting, mode 2 hides it even with icon
  // 1, and mode 3 follows the setting. A missing mode behaves like 0.
  for (const auto& c : {Case{0, 1, true}, Case{1, 0, true}, Case{2, 1, false}, Case{3, 0, false},
                        Case{3, 1, true}, Case{Value(), 0, true}}) {
    f.record()->set("gamemode", c.mode);
    f.record()->set("custom_gamemode", rt::newTable({{"icon", c.icon}}));
    f.run("cmn.ShowCursor(CURSOR_HAND)");
    // 4 is CURSOR_HAND, the cursor asked for, and 1 is CURSOR_DEFAULT.
    EXPECT_EQ(f.h.pf.cursors.current(), c.action ? 4 : 1)
        << "mode " << c.mode.toString() << " icon " << c.icon.toString();
  }
}

}  // namespace
}  // namespace qv::test
