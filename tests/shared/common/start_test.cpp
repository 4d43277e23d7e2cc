// `common.Start` at launch and after a level switch, and `LevelSwitch` with its start command.
#include "shared/common/core_fixture.h"

#include "platform/headless/config.h"
#include "platform/headless/services.h"
#include "platform/messages.h"

namespace qv::test {
namespace {

// There is no SetUp here, so each test calls launch() itself and can first prepare the platform,
// for example the test mode or the answer about the expansion file. The constructor registers its
// modules ahead of that, so the launch finds them.
class StartTest : public ::testing::Test, public CoreFixture {
 protected:
  explicit StartTest(HarnessOptions o = {}) : CoreFixture(std::move(o)) {
    for (auto [path, name] : {std::pair{"assets/shared/mod_subroom", "subroom"},
                              std::pair{"assets/shared/interface/mod_interface", "interface"}})
      h.module(path, name, [this, name = std::string(name)](rt::Table& t) {
        // The closure holds its own std::string of the name, so it does not depend on the loop
        // variables when it runs during a later start, and name + ".Init" joins strings rather
        // than adding to a pointer.
        t.set("Init", rt::fn(name + ".Init", [this, name](const rt::Args&) {
                // What the module may rely on when its Init runs.
                calls.push_back(name + ".Init cmn=" + (global("cmn").isTable() ? "new" : "none"));
                return Value();
              }));
      });
    // The hooks are set at the moment `common` loads, which is early enough for the launch to
    // reach them: their two entries are the first ones expected in the launch test.
    whenCommonLoads.push_back([this] {
      st().hooks.initEvents = [this] { calls.push_back("InitEvents"); };
      st().hooks.subscribeEvents = [this] { calls.push_back("SubscribeEvents"); };
    });
    h.module("assets/levels/level1/mod_level1", "level1", [this](rt::Table& t) {
      t.set("Start", rt::fn("level1.Start", [this](const rt::Args& a) {
              // An absent argument is written as "nil", so a start without a parameter is found as
              // "level1.Start nil" and one with '2' as "level1.Start 2".
              calls.push_back("level1.Start " + rt::arg(a, 0).toString());
              // The per-level tables as a level module finds them.
              auto cmn = cmnTable(ctx());
              EXPECT_EQ(cmn->get("gamemode_types").table()->length(), 4u);
              EXPECT_TRUE(cmn->get("AddSubscriber").isFunction());
              EXPECT_TRUE(cmn->get("GetScreenSize").isFunction());
              // Exactly one entry, the hint table. These checks run in every start that reaches
              // this module, so a value left in the game table by the previous level, such as the
              // room_names set in a test below, would make the size 2 and fail there.
              EXPECT_EQ(gameTable(ctx())->size(), 1u);
              EXPECT_TRUE(gameTable(ctx())->get("hint").isTable());
              EXPECT_TRUE(prgTable(ctx())->empty());
              EXPECT_EQ(h.pf.scene.parent("cmn_timers"), pf::roots::kLevelHub);
              return Value();
            }));
    });
  }
};

TEST_F(StartTest, LaunchRunsTheStepsInOrderAndStaysUsableWithoutAMenu) {
  launch();
  // The whole list is compared, so the order counts: events are declared and subscribed before the
  // room is initialised, and the two modules come last. "cmn=new" records that the global table
  // already existed when their Init ran.
  EXPECT_EQ(calls, (std::vector<std::string>{"InitEvents", "SubscribeEvents", "room.Init",
                                             "subroom.Init cmn=new", "interface.Init cmn=new"}));
  EXPECT_TRUE(h.logged("common.Start: no module for the level 'menu'"));
  EXPECT_TRUE(h.rt.module("common_impl"));
  // Loading `common` writes its game-mode default; no profile load has replaced it yet.
  EXPECT_EQ(record()->get("gamemode"), Value(1));
  // The console goes on: a code string still reaches the framework.
  run("common.Start('level1')");
  EXPECT_TRUE(called("level1.Start nil"));
}

TEST_F(StartTest, ALevelStartDeclaresNoEventsAndRebuildsTheTables) {
  launch();
  run("common.Start('level1')");
  // Leaves traces in the cmn table, the game table and the event queue. The second start has to
  // remove all of them; the one in the game table is caught by the size check inside level1's
  // Start.
  cmnTable(ctx())->set("is_inmenunow", true);
  gameTable(ctx())->set("room_names", rt::newTable());
  run("cmn.AddSubscriber('e', nil, 'rm_far'); cmn.AddSubscribersToQueue('e')");
  // Confirms that something is really waiting. If the queue were empty here, the zero after the
  // second start would prove nothing.
  ASSERT_EQ(st().events.queued(), 1u);
  calls.clear();
  run("common.Start('level1','2')");
  EXPECT_EQ(st().events.queued(), 0u);
  EXPECT_EQ(st().events.subscriberCount("e"), 0u);
  EXPECT_EQ(calls.front(), "room.Init");
  EXPECT_FALSE(called("InitEvents"));
  EXPECT_FALSE(called("SubscribeEvents"));
  EXPECT_TRUE(called("level1.Start 2"));
  EXPECT_TRUE(cmnTable(ctx())->get("is_inmenunow").isNil());
}

TEST_F(StartTest, TestAutomationIsSwitchedOffAtEveryStart) {
  // Switched on before the launch, so the very first start is the one that has to turn it off.
  h.pf.test.setMode(true, 4);
  launch();
  EXPECT_FALSE(h.pf.test.mode());
}

struct SwitchCase {
  const char* name;
  const char* call;
  // The command as it appears in the log. Arguments become quoted text on the way, so the number 2
  // is written as '2' and arrives as a string.
  const char* command;
  const char* level;
  const char* param;  // as the next level's Start receives it
};

class LevelSwitchCommand : public StartTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(LevelSwitchCommand, BuildsTheStartCommandAndRestartsAfterTheCallback) {
  const auto& c = GetParam();
  // Registered before the launch. For level1 it takes the place of the fixture's module, whose
  // entry would end in "nil"; this recorder writes only the name when there is no argument. For
  // the menu the launch itself already starts it, which is why the calls are cleared afterwards.
  h.module(std::string("assets/levels/") + c.level + "/mod_" + c.level, c.level,
           [this, level = std::string(c.level)](rt::Table& t) {
             t.set("Start", recorder(level + ".Start"));
           });
  launch();
  calls.clear();
  // The switch is requested inside a callback and carried out once that callback returns. That is
  // why "after the switch" must come first in the calls, ahead of anything the new level does.
  h.pf.clock.dispatch([&] {
    h.rt.runCode(c.call);
    // Code after the switch in the same callback still runs on the level being left.
    calls.push_back("after the switch");
  });
  EXPECT_TRUE(h.logged(std::string("restarts with ") + c.command)) << c.command;
  EXPECT_EQ(h.pf.level.switchCount(), 1);
  EXPECT_EQ(calls.front(), "after the switch");
  EXPECT_TRUE(
      called(std::string(c.level) + ".Start" + (c.param ? std::string(" ") + c.param : "")));
}

// In the last row each quote of x');quit(' gets a backslash, giving 'x\');quit(\''. The command
// thus remains one call with two literals, and the level receives the text unchanged. Without the
// escaping, the first quote would end the literal and the rest would run as code.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSwitchCommand,
    ::testing::Values(SwitchCase{"chapter_handover", "common.LevelSwitch('level2', 2)",
                                 "common.Start('level2','2');", "level2", "2"},
                      SwitchCase{"back_to_the_menu", "common.LevelSwitch('menu','game')",
                                 "common.Start('menu','game');", "menu", "game"},
                      SwitchCase{"a_chapter_without_a_parameter", "common.LevelSwitch('level1')",
                                 "common.Start('level1');", "level1", nullptr},
                      SwitchCase{"a_quote_in_the_parameter_stays_inside_its_literal",
                                 "common.LevelSwitch('level1', \"x');quit('\")",
                                 "common.Start('level1','x\\');quit(\\'');", "level1",
                                 "x');quit('"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartTest, LevelSwitchDestroysTheWidgetsAndAsksForTheLoadingScreen) {
  launch();
  // Three widgets hang in the interface hub, but only the first two get a module with a Destroy
  // function. The third makes sure that a widget without a module is passed over and does not stop
  // the switch.
  for (const char* widget : {"int_one", "int_two", "no_module_here"})
    h.pf.scene.create(widget, pf::ObjKind::Group, pf::roots::kInterfaceHub);
  for (const char* widget : {"int_one", "int_two"})
    h.rt.publish(widget, rt::newTable({{"Destroy", recorder(std::string(widget) + ".Destroy")}}));
  h.rt.publish("int_loading_impl", rt::newTable({{"CheckLevel", recorder("CheckLevel")}}));
  bool permitted = false;
  h.pf.bus.subscribe(pf::msg::kLoadingPermission, rt::fn("loading", [&](const rt::Args& a) {
                       permitted = rt::arg(a, 0).get("visible").truthy();
                       return Value();
                     }));
  calls.clear();
  run("common.LevelSwitch('level1')");
  // Positions are checked because the order matters: the widgets are destroyed in the order they
  // were created, and only then is the loading screen told which level comes.
  EXPECT_EQ(calls[0], "int_one.Destroy");
  EXPECT_EQ(calls[1], "int_two.Destroy");
  EXPECT_EQ(calls[2], "CheckLevel level1");
  EXPECT_TRUE(permitted);
}

TEST_F(StartTest, ALevelNameThatIsNotAPlainNameIsRefused) {
  launch();
  run("common.LevelSwitch('../../x')");
  EXPECT_EQ(h.pf.level.switchCount(), 0);
  EXPECT_TRUE(h.logged("common.LevelSwitch: refused the level name '../../x'"));
  run("common.Start('a/b')");
  EXPECT_TRUE(h.logged("common.Start: refused the level name 'a/b'"));
  // A hostile name is quoted short.
  run("common.LevelSwitch('" + std::string(1 << 20, '/') + "')");
  EXPECT_EQ(h.pf.level.switchCount(), 0);
  EXPECT_TRUE(h.logged("common.LevelSwitch: refused the level name '///"));
  // The name is 1048576 characters long, so a line below 400 can only hold its beginning. The
  // check above looks for just the first three slashes for the same reason.
  EXPECT_LT(h.log().back().size(), 400u);
}

TEST_F(StartTest, CheatEditorBuildsEnableTheLevelledLog) {
  launch();
  EXPECT_FALSE(st().logLevels.has_value());
  // The flags change after the launch, and the log levels are still unset at that point. The next
  // start has to read the build again and set them.
  h.hp.build().edit().cheat = true;
  h.hp.build().edit().editor = true;
  run("common.Start('level1')");
  ASSERT_TRUE(st().logLevels.has_value());
  EXPECT_EQ(*st().logLevels, (std::array<bool, 5>{true, false, true, true, true}));
}

// On Android every start asks for the expansion file first.
struct ExpansionCase {
  const char* answer;
  bool goesOn;
  bool loadingShown;
  // Stands for two effects that go together: the multitouch call to the platform and the message
  // that turns zooming off.
  bool multitouchOff;
};

class ExpansionCheck : public StartTest, public ::testing::WithParamInterface<ExpansionCase> {
 protected:
  static HarnessOptions android() {
    HarnessOptions o;
    o.build.platform = "android";
    return o;
  }
  ExpansionCheck() : StartTest(android()) {}
};

TEST_P(ExpansionCheck, StopsWhileTheFileIsNotReady) {
  const auto& c = GetParam();
  // Set before the launch, since the launch is itself a start and asks for the file too.
  h.pf.mobile.setAnswer("expansion_state", c.answer);
  h.pf.scene.create("spr_common_loading", pf::ObjKind::Sprite, "");
  h.pf.scene.set("spr_common_loading", rt::Table{{"visible", false}, {"input", false}});
  launch();
  bool zoomOff = false;
  h.pf.bus.subscribe(pf::msg::kZoomSwitch, rt::fn("zoom", [&](const rt::Args& a) {
                       // Compared with false itself, because a message without a "zoom" field
                       // would give nil, which is not a request to turn zooming off.
                       zoomOff = rt::arg(a, 0).get("zoom") == Value(false);
                       return Value();
                     }));
  calls.clear();
  run("common.Start('level1')");
  // Asked at the launch and again at the level's start.
  EXPECT_EQ(h.countLogged(std::string("public.Start need_download_obb = ") + c.answer), 2u);
  EXPECT_EQ(called("level1.Start nil"), c.goesOn);
  auto* loading = h.pf.scene.get("spr_common_loading");
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->visible && loading->input && loading->active, c.loadingShown);
  EXPECT_EQ(h.pf.scene.parent("spr_common_loading") == pf::roots::kLevelHub, c.loadingShown);
  bool multitouch = false;
  for (const auto& call : h.pf.mobile.history())
    if (call.op == "multitouch") multitouch = true;
  EXPECT_EQ(multitouch, c.multitouchOff);
  EXPECT_EQ(zoomOff, c.multitouchOff);
}

// Only "download" and "error" hold the start back, and of these only "download" turns multitouch
// off. An unfamiliar answer such as "other" lets the level start just as "ready" does.
INSTANTIATE_TEST_SUITE_P(Answers, ExpansionCheck,
                         ::testing::Values(ExpansionCase{"download", false, true, true},
                                           ExpansionCase{"error", false, true, false},
                                           ExpansionCase{"ready", true, false, false},
                                           ExpansionCase{"other", true, false, false}),
                         [](const auto& info) { return std::string(info.param.answer); });

// The picture of the wait comes with the framework level, at launch and after every switch.
TEST_F(ExpansionCheck, TheWaitShowsTheFrameworkLevelsOwnPicture) {
  h.pf.mobile.setAnswer("expansion_state", "download");
  launch();
  const auto* loading = h.pf.scene.get("spr_common_loading");
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(h.pf.scene.parent("spr_common_loading"), pf::roots::kLevelHub);
  EXPECT_TRUE(loading->visible && loading->active && loading->input);
  EXPECT_EQ(loading->opacity, 1);
  EXPECT_EQ(std::pair(loading->width, loading->height), std::pair(1024.0, 768.0));
  h.pf.mobile.setAnswer("expansion_state", "ready");
  run("common.LevelSwitch('level1')");
  h.tick(0.5);
  // Looked up again after the switch, because the level that owned the earlier sprite has been
  // left and its pointer must not be used any more.
  loading = h.pf.scene.get("spr_common_loading");
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->visible || loading->active || loading->input);
  EXPECT_TRUE(called("level1.Start nil"));
}

TEST_F(StartTest, OnlyAndroidAsksForTheExpansionFile) {
  launch();
  // The launch is a start as well, so one launch on the default build is enough to bring out a
  // request that is not limited to Android.
  for (const auto& call : h.pf.mobile.history()) EXPECT_NE(call.op, "expansion_state");
}

}  // namespace
}  // namespace qv::test
