// The automatic player in chapter 1 of a cheat build: its controls and configuration, the cycle
// with its blocker table, the repeat stop, the drag of a use hint and the screenshots before a
// click. What it sends is read from the test automation's record of synthetic events.
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/headless/test_automation.h"
#include "shared/cheater/cheater_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kCycle = "tmr_cheater_autobot";
constexpr const char* kShots = "tmr_cheater_autobot_scr";

class Autobot : public CheaterTest {
 protected:
  explicit Autobot(HarnessOptions o = cheatBuild()) : CheaterTest(std::move(o)) {
    inChapter();
    toggle();
  }
  const std::vector<pf::Action>& sent() { return h.hp.test().sent(); }
  // The actions sent since `from`, as the console lines that make them.
  std::vector<std::string> sentSince(std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < sent().size(); ++i) out.push_back(sent()[i].line());
    return out;
  }
  bool running() { return panel()->get("autobot_is_start").truthy(); }
  void run(const std::string& code) { h.run(code); }
  // A press and release at the object's centre, as the bot sends a click.
  std::vector<std::string> clickOf(const std::string& object) {
    const auto at = h.pf.pointer.centreOf(object);
    EXPECT_TRUE(at) << object;
    const std::string p = rt::formatNumber(at->x) + " " + rt::formatNumber(at->y);
    return {"press " + p, "release"};
  }
  // Sets row 1 … 6 of the bot's blocker table holding or not.
  // Sets rows 1 and 4 … 6 of the bot's blocker table holding or not; the message dialog's rows
  // come from a real dialog.
  void hold(int row, bool on) {
    struct Part {
      int row;
      const char* object;
      const char* prop;
    };
    static const Part parts[] = {{1, "obj_int_top_lock", "input"},
                                 {4, "int_dialog_video", "active"},
                                 {5, "int_tutorial", "active"},
                                 {6, "int_button_skip", "active"}};
    for (const auto& p : parts)
      if (p.row == row) h.pf.scene.setProp(p.object, p.prop, on);
  }
  void clearScreen() {
    for (int row = 1; row <= 6; ++row) hold(row, false);
  }
  // A plain picture on the application root that takes clicks and does nothing with them.
  void picture(const std::string& name, double x, double y) {
    ASSERT_TRUE(h.pf.scene.create(name, pf::ObjKind::Sprite, pf::roots::kApp));
    h.pf.scene.set(name, rt::Table{{"x", x}, {"y", y}, {"width", 40}, {"height", 40}});
  }
};

// ---- controls ----

struct SpeedCase {
  const char* what;
  std::vector<double> deltas;
  bool screenshots;
  const char* shown;
  double red;
};

class AutobotSpeed : public Autobot, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AutobotSpeed, ReadsZeroBelowAFifthAndWarnsWhenFast) {
  const auto& c = GetParam();
  if (c.screenshots) run("cheater.AutoBotScr()");
  for (double d : c.deltas) run("cheater.AutoBotSetSpeed(" + rt::formatNumber(d) + ")");
  EXPECT_EQ(text("txt_cheater_autobot_speed"), c.shown);
  EXPECT_EQ(props("txt_cheater_autobot_speed").tint.r, c.red);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutobotSpeed,
                         ::testing::Values(SpeedCase{"below_a_fifth", {0.1}, false, "0", 0},
                                           SpeedCase{"a_fifth", {0.2}, false, "0.2", 0},
                                           SpeedCase{"down_past_zero", {1, -2}, false, "0", 0},
                                           SpeedCase{"fast", {20.2}, false, "20.2", 1},
                                           SpeedCase{
                                               "fast_only_with_screenshots", {6}, false, "6", 0},
                                           SpeedCase{"fast_with_screenshots", {6}, true, "6", 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Autobot, StartsAndStopsFromItsButton) {
  run("cheater.AutoBotSetSpeed(3)");
  click("spr_cheater_autobot");
  h.tick(0);
  EXPECT_TRUE(running());
  EXPECT_TRUE(h.pf.test.mode());
  EXPECT_EQ(h.pf.test.speed(), 3);
  EXPECT_EQ(props("spr_cheater_autobot").tint, (pf::Color{0, 1, 0}));
  EXPECT_FALSE(props("obj_cheater_autobor_speed").input);
  EXPECT_FALSE(props("spr_cheater_autobot_scr").input);
  EXPECT_EQ(props("spr_cheater_autobot_scr").opacity, 0.5);
  EXPECT_TRUE(h.pf.timers.running(kCycle));
  // A pending screenshot sequence stops with the bot and fires nothing.
  run("cheater.AutoBotScr()");
  picture("spr_target", 500, 500);
  run("cheater.AutoBotMClick('spr_target')");
  EXPECT_TRUE(h.pf.timers.running(kShots));
  click("spr_cheater_autobot");
  h.tick(0);
  EXPECT_FALSE(running());
  EXPECT_FALSE(h.pf.test.mode());
  EXPECT_FALSE(panel()->get("autobot_hint_mdown").truthy());
  EXPECT_TRUE(panel()->get("autobot_drag_obj").isNil());
  EXPECT_EQ(props("spr_cheater_autobot").tint, (pf::Color{1, 1, 1}));
  EXPECT_TRUE(props("obj_cheater_autobor_speed").input);
  EXPECT_TRUE(props("spr_cheater_autobot_scr").input);
  EXPECT_EQ(props("spr_cheater_autobot_scr").opacity, 1);
  for (const char* timer : {kCycle, kShots}) {
    EXPECT_FALSE(h.pf.timers.running(timer)) << timer;
    EXPECT_TRUE(h.pf.scene.getProp(timer, "end_trigger").isNil()) << timer;
  }
}

struct ConfigCase {
  bool chapter;
  bool started;
};

class AutobotConfig : public CheaterTest, public ::testing::WithParamInterface<ConfigCase> {
 protected:
  AutobotConfig()
      : CheaterTest([] {
          auto o = cheatBuild();
          // As the launch option gives them: text.
          o.build.config["autobot.speed"] = rt::Value("2.5");
          o.build.config["autobot.save_scr"] = rt::Value("1");
          o.build.config["autobot.auto_start_lvl"] = rt::Value("1");
          return o;
        }()) {}
};

TEST_P(AutobotConfig, StartsTheBotWithThePanelShownInAChapterOnly) {
  const auto& c = GetParam();
  if (c.chapter) {
    inChapter();
  } else {
    // A menu with a profile that has played: the menu's own automatic start has nothing to do.
    h.game.launch();
    h.tick(0.5);
  }
  ASSERT_TRUE(panel());
  EXPECT_EQ(panel()->get("autobot_is_start").truthy(), c.started);
  EXPECT_EQ(props("cheater").visible, c.started);
  EXPECT_EQ(panel()->get("autobot_scr").truthy(), c.started);
  if (c.started) {
    EXPECT_EQ(text("txt_cheater_autobot_speed"), "2.5");
    EXPECT_EQ(h.pf.test.speed(), 2.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AutobotConfig,
                         ::testing::Values(ConfigCase{false, false}, ConfigCase{true, true}),
                         [](const auto& info) {
                           return std::string(info.param.chapter ? "InAChapter" : "InTheMenu");
                         });

// ---- the cycle ----

// The screen the bot finds 0.1 s after a hint press that brought no hint: each row of its table
// is set up with every row below it holding too, so the first that holds wins.
struct Screen {
  const char* what;
  int row;             // 1 … 7 of the table
  const char* dialog;  // the message dialog up, "" for none
};

class AutobotBlockers : public Autobot, public ::testing::WithParamInterface<Screen> {};

TEST_P(AutobotBlockers, ClearsTheFirstBlockerOfItsTable) {
  const auto& c = GetParam();
  if (*c.dialog) {
    run(std::string("common.DialogWindowShow('common','") + c.dialog + "')");
    h.tick(1);
  }
  clearScreen();
  for (int row = c.row; row <= 6; ++row) hold(row, true);
  const std::size_t from = sent().size();
  run("cheater.AutoBotWait(5)");
  std::vector<std::string> expected;
  auto add = [&](const std::vector<std::string>& lines) {
    expected.insert(expected.end(), lines.begin(), lines.end());
  };
  switch (c.row) {
    case 2:
      add(clickOf("dialog_common_button_left"));
      break;
    case 3:
      add(clickOf("dialog_common_button_center"));
      break;
    case 4:
      add({"key 83"});
      break;
    case 5:
      add(clickOf("obj_int_tutorial_buttons_left"));
      break;
    case 6:
      add({"key 83"});
      add(clickOf("obj_int_button_skip_button"));
      break;
    default:
      break;  // an idle cycle: nothing sent
  }
  EXPECT_EQ(sentSince(from), expected);
  EXPECT_DOUBLE_EQ(h.pf.timers.remaining(kCycle), 5);
}

INSTANTIATE_TEST_SUITE_P(Table, AutobotBlockers,
                         ::testing::Values(Screen{"input_lock", 1, "skip_confirmation"},
                                           Screen{"message_with_a_left_button", 2,
                                                  "skip_confirmation"},
                                           Screen{"message_with_a_centre_button", 3, "bonus_level"},
                                           Screen{"video", 4, ""}, Screen{"tutorial_page", 5, ""},
                                           Screen{"skip_button", 6, ""}, Screen{"nothing", 7, ""}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Autobot, TheCycleEndPressesTheHintAndLooksAgainAfterATenth) {
  run("cheater.AutoBotWait()");
  EXPECT_DOUBLE_EQ(h.pf.timers.remaining(kCycle), 2);
  const std::size_t from = sent().size();
  h.tick(2);
  auto expected = std::vector<std::string>{"key 72"};
  const auto hint = clickOf("obj_int_button_hint_button");
  expected.insert(expected.end(), hint.begin(), hint.end());
  EXPECT_EQ(sentSince(from), expected);
  EXPECT_NEAR(h.pf.timers.remaining(kCycle), 0.1, 1e-9);
}

// Hiding the panel leaves the bot running as its flag says: its cycle goes on under a hidden panel.
TEST_F(Autobot, HidingThePanelDoesNotPauseTheRunningBot) {
  click("spr_cheater_autobot");
  h.tick(0);
  ASSERT_TRUE(running());
  toggle();
  h.tick(0);
  ASSERT_FALSE(props("cheater").active);
  const std::size_t from = sent().size();
  h.tick(2);
  const auto lines = sentSince(from);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "key 72"), lines.end());
  EXPECT_TRUE(h.pf.timers.running(kCycle));
}

TEST_F(Autobot, AHintInAnotherRoomIsTakenThroughItsDialog) {
  h.pf.scene.set("int_dialog_hint", rt::Table{{"active", true}});
  panel()->set("autobot_hint_mdown", true);
  const std::size_t from = sent().size();
  run("cheater.AutoBotWait()");
  EXPECT_EQ(sentSince(from), clickOf("spr_int_dialog_hint"));
  EXPECT_FALSE(panel()->get("autobot_hint_mdown").truthy());
  EXPECT_DOUBLE_EQ(h.pf.timers.remaining(kCycle), 2);
}

TEST_F(Autobot, AHintOnItsWayWaitsForItsEffectAndAtMostTenSeconds) {
  h.pf.scene.set("int_dialog_hint", rt::Table{{"active", false}});
  clearScreen();
  panel()->set("autobot_hint_mdown", true);
  const std::size_t from = sent().size();
  run("cheater.AutoBotWait()");
  EXPECT_TRUE(sentSince(from).empty());
  // A hint that never ends: the next step comes after ten seconds, as an idle cycle.
  EXPECT_DOUBLE_EQ(h.pf.timers.remaining(kCycle), 10);
  h.tick(9.9);
  EXPECT_TRUE(sentSince(from).empty());
  h.tick(0.1);
  EXPECT_DOUBLE_EQ(h.pf.timers.remaining(kCycle), 2);
  // An effect's end replaces the wait with its own step.
  panel()->set("autobot_hint_mdown", true);
  run("cheater.AutoBotWait()");
  h.tick(3.5);
  run("cheater.AutoBotWait()");
  EXPECT_DOUBLE_EQ(h.pf.timers.remaining(kCycle), 2);
}

TEST_F(Autobot, FollowsARealHintToItsTarget) {
  run("cheater.AutoBotStart()");
  const std::size_t from = sent().size();
  // The press, 0.1 s, the comet's flight, the click on where it rested.
  h.tick(2 + 0.1 + 4);
  const auto lines = sentSince(from);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "key 72");
  const auto hint = clickOf("obj_int_button_hint_button");
  EXPECT_EQ(lines[1], hint[0]);
  EXPECT_NE(lines[3], hint[0]) << "the hinted place, not the hint button again";
}

// ---- clicks ----

struct RepeatCase {
  const char* what;
  // The clicks in order: "a", "b" (two pictures), "hint" (the hint button), "idle" (a cycle
  // step with nothing to clear).
  std::vector<std::pair<const char*, int>> clicks;
  bool stopped;
};

class AutobotRepeats : public Autobot, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(AutobotRepeats, StopsAtAHundredRepeatsInOneArea) {
  const auto& c = GetParam();
  picture("spr_a", 300, 300);
  picture("spr_b", 400, 300);
  clearScreen();
  run("cheater.AutoBotStart()");
  for (const auto& [what, times] : c.clicks) {
    for (int i = 0; i < times && running(); ++i) {
      const std::string w = what;
      if (w == "idle")
        run("cheater.AutoBotWait()");
      else
        run("cheater.AutoBotMClick('" +
            std::string(w == "hint" ? "obj_int_button_hint_button" : "spr_" + w) + "')");
    }
  }
  EXPECT_EQ(!running(), c.stopped);
  EXPECT_EQ(h.pf.app.quitRequested(), c.stopped);
  EXPECT_EQ(h.countLogged("ОСТАНОВКА АВТОБОТА!!! 100 кликов в одной области"), c.stopped ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutobotRepeats,
    ::testing::Values(
        RepeatCase{"same_place_100_times", {{"a", 100}}, false},
        RepeatCase{"same_place_101_times", {{"a", 101}}, true},
        RepeatCase{"another_place_resets", {{"a", 100}, {"b", 1}, {"a", 100}}, false},
        RepeatCase{
            "hint_clicks_neither_raise_nor_reset", {{"a", 60}, {"hint", 80}, {"a", 41}}, true},
        RepeatCase{"hint_clicks_alone", {{"a", 1}, {"hint", 150}}, false},
        RepeatCase{"idle_cycles_then_a_hint_click", {{"a", 1}, {"idle", 100}, {"hint", 1}}, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Autobot, TheStopClicksNothing) {
  picture("spr_a", 300, 300);
  run("cheater.AutoBotStart()");
  for (int i = 0; i < 100; ++i) run("cheater.AutoBotMClick('spr_a')");
  const std::size_t from = sent().size();
  run("cheater.AutoBotMClick('spr_a')");
  EXPECT_TRUE(sentSince(from).empty());
  EXPECT_FALSE(running());
  EXPECT_FALSE(h.pf.test.mode());
}

// In the collector's edition the achievement strip's announcements slide out at the field's left
// edge over whatever lies there, and a press on one leads out of the story to a trophy room.
class AutobotCollectors : public Autobot {
 protected:
  AutobotCollectors() : Autobot(collectors()) {}
  static HarnessOptions collectors() {
    auto o = cheatBuild();
    o.build.collectors = true;
    return o;
  }
};

// A tutorial page that holds the announcement out, displaced by another page before it was
// answered, leaves it held: only a pointer passing over it and away lets it go.
TEST_F(AutobotCollectors, AClickOnAnAnnouncementOverTheHintedPlaceWaitsWhileThePointerPassesIt) {
  const std::string room = h.rt.call("room", "GetCurrent").toString();
  // The chapter's opening video skipped, as the bot's blocker table does.
  for (int i = 0; i < 20 && h.pf.scene.isShown("vid_fullscreen_video"); ++i) {
    h.pf.test.key(83);
    h.tick(0.5);
  }
  // A place among the interface's widgets, under the strip.
  ASSERT_TRUE(h.pf.scene.create("spr_a", pf::ObjKind::Sprite, pf::roots::kInterfaceHub));
  h.pf.scene.set("spr_a", rt::Table{{"x", 240}, {"y", 170}, {"width", 40}, {"height", 40}});
  ASSERT_EQ(h.pf.pointer.objectAt(240, 170), "spr_a");
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held by a page" : "announced");
    run("interface_impl.ShowAchiev('ce_col_1')");
    h.tick(1);
    if (held) run("int_achiev.AchMouseEnter(1, true)");
    ASSERT_EQ(h.pf.pointer.objectAt(240, 170), "spr_int_achiev_1");
    const std::size_t from = sent().size();
    run("cheater.AutoBotMClick('spr_a')");
    const auto lines = sentSince(from);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "move 240 170");
    EXPECT_EQ(lines[1].rfind("move ", 0), 0u);
    // Four seconds from the pointer's leave and one sliding back, and the place takes the click.
    h.tick(5.5);
    EXPECT_EQ(h.rt.call("room", "GetCurrent").toString(), room);
    ASSERT_EQ(h.pf.pointer.objectAt(240, 170), "spr_a");
    const std::size_t at = sent().size();
    run("cheater.AutoBotMClick('spr_a')");
    EXPECT_EQ(sentSince(at), clickOf("spr_a"));
    h.tick(1);
  }
}

// ---- the drag of a use hint ----

struct DragCase {
  const char* item;
  const char* icon;  // the bar's icon of an inventory item, "" for none
};

class AutobotDrag : public Autobot, public ::testing::WithParamInterface<DragCase> {};

TEST_P(AutobotDrag, DropsTheHintedItemOnTheTargetForItsOwnHandlerOnce) {
  const auto& c = GetParam();
  const std::string item = c.item;
  picture(item, 100, 100);
  h.pf.scene.setProp(item, "drag_enabled", true);
  if (*c.icon) {
    picture(c.icon, 700, 700);
    h.pf.scene.set(c.icon, rt::Table{{"scale_x", 0.6}, {"scale_y", 0.6}});
  }
  picture("spr_door", 500, 400);
  std::vector<pf::Vec2> seen;
  const rt::Value own = rt::fn("use_item", [&](const rt::Args&) {
    seen.push_back(h.pf.scene.positionIn(item, ""));
    return rt::Value();
  });
  h.pf.scene.setHandler(item, pf::PointerEvent::DragEnd, own);
  clearScreen();
  run("cheater.AutoBotStart()");
  panel()->set("autobot_drag_obj", item);
  const std::size_t from = sent().size();
  run("cheater.AutoBotMClick('spr_door')");
  EXPECT_TRUE(panel()->get("autobot_drag_obj").isNil());
  EXPECT_EQ(sentSince(from), (std::vector<std::string>{"press 100 100", "move 500 400", "release",
                                                       "press 500 400", "release"}));
  h.tick(0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (pf::Vec2{500, 400}));
  EXPECT_EQ(h.pf.scene.positionIn(item, ""), (pf::Vec2{100, 100}));
  if (*c.icon) {
    EXPECT_EQ(props(c.icon).scale_x, 1);
    EXPECT_EQ(props(c.icon).scale_y, 1);
  }
  EXPECT_EQ(h.pf.scene.handler(item, pf::PointerEvent::DragEnd), own);
}

INSTANTIATE_TEST_SUITE_P(Items, AutobotDrag,
                         ::testing::Values(DragCase{"inv_key", "itm_int_inventory_key"},
                                           DragCase{"gfx_lever", ""},
                                           DragCase{"spr_panel_doors_itm_3_task_img", ""}),
                         [](const auto& info) { return std::string(info.param.item); });

// ---- screenshots before a click ----

TEST_F(Autobot, PhotographsTheSceneBeforeAClick) {
  picture("spr_a", 300, 300);
  picture("spr_b", 400, 300);
  run("cheater.AutoBotScr()");
  run("cheater.AutoBotStart()");
  h.pf.timers.stop(kCycle);
  std::size_t from = sent().size();
  run("cheater.AutoBotMClick('spr_a')");
  EXPECT_TRUE(sentSince(from).empty());
  h.tick(0.01);
  EXPECT_EQ(sentSince(from), (std::vector<std::string>{"key 123"}));
  // Review mode freezes the level for the picture.
  EXPECT_FALSE(props(pf::roots::kLevel).active);
  h.tick(0.03);
  EXPECT_EQ(sentSince(from), (std::vector<std::string>{"key 123", "key 123"}));
  h.tick(0.03);
  EXPECT_EQ(h.hp.screenshots().requests(), 1);
  EXPECT_TRUE(props(pf::roots::kLevel).active);
  EXPECT_EQ(sentSince(from),
            (std::vector<std::string>{"key 123", "key 123", "press 300 300", "release"}));
  // A new click replaces a sequence still pending.
  from = sent().size();
  run("cheater.AutoBotMClick('spr_a')");
  h.tick(0.01);
  run("cheater.AutoBotMClick('spr_b')");
  h.tick(0.1);
  EXPECT_EQ(sentSince(from), (std::vector<std::string>{"key 123", "key 123", "key 123",
                                                       "press 400 300", "release"}));
}

TEST_F(Autobot, ClicksTheHintAndSkipButtonsAndTheCloseRingsWithoutAPicture) {
  run("cheater.AutoBotScr()");
  run("cheater.AutoBotStart()");
  h.pf.timers.stop(kCycle);
  for (const char* ring : {"fx_hint_place_obj_int_frame_subroom_button_2",
                           "fx_hint_place_btn_int_complex_inv_impl_close_2"})
    picture(ring, 200, 200);
  for (const char* object : {"obj_int_button_hint_button", "obj_int_button_skip_button",
                             "fx_hint_place_obj_int_frame_subroom_button_2",
                             "fx_hint_place_btn_int_complex_inv_impl_close_2"}) {
    const std::size_t from = sent().size();
    run(std::string("cheater.AutoBotMClick('") + object + "')");
    EXPECT_EQ(sentSince(from), clickOf(object)) << object;
    EXPECT_FALSE(h.pf.timers.running(kShots)) << object;
  }
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The chain from a first launch: the menu's automatic start makes the profile "cheater" and
// starts chapter 1, whose panel starts the player by configuration alone.
TEST(AutobotChain, AFirstLaunchReachesChapterOneWithThePlayerRunning) {
  auto o = cheatBuild();
  o.build.config["autobot.auto_start_lvl"] = rt::Value("1");
  o.build.config["autobot.speed"] = rt::Value("0");
  Harness h(o);
  h.game.launch();
  h.tick(60);
  EXPECT_EQ(h.pf.profiles.current(), "cheater");
  EXPECT_EQ(rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std", "common", "chapter"})
                .toString(),
            "level1");
  auto panel = h.rt.module("cheater");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->get("autobot_is_start").truthy());
  EXPECT_EQ(h.props("spr_cheater_autobot").tint, (pf::Color{0, 1, 0}));
  EXPECT_TRUE(h.pf.test.mode());
}

}  // namespace
}  // namespace qv::test
