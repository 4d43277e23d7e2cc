// The window widget: the stack over the black back, the fly-in and fly-out of each window, the
// shading of the windows below, and the back key.
#include <functional>

#include "interface/dialogs_fixture.h"

namespace qv::test {
namespace {

// Drives the window widget through Show, Hide and GetIntShown and reads the outcome back from the
// scene: parent, tint, opacity, scale and the active and input flags. WindowTest first creates
// bare windows and then adds the widget, and request, show and hide build the argument tables.
// Tests step time with tick, stopping inside a 0.3 s flight to check its middle and at its end to
// check the final state. BackKeyTest adds a fake common table and fake modules that append to
// calls, so the order of closing can be compared.
constexpr const char* kBack = "spr_int_window_blackback";
constexpr const char* kHub = "int_window_hub";

class WindowTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The module named in the requests. This callback runs when the module is loaded and Init when
    // it is initialised, so the two counters tell whether a Show loaded its owner again.
    h.module("assets/test/mod_owner", "owner", [this](rt::Table& t) {
      ++ownerLoads;
      t.set("Init", rt::fn("owner.Init", [this](const rt::Args&) {
              ++ownerInits;
              return rt::Value();
            }));
    });
    // The windows start outside the hub, without a parent. A closed window returns to that state,
    // which is how the tests recognise a finished close.
    for (const char* w : {"wnd_a", "wnd_b", "wnd_c", "wnd_dialog_options", "wnd_dialog_profile",
                          "wnd_int_strategy_guide_image"})
      scene().create(w, pf::ObjKind::Group, "");
    add("InterfaceWidget_Window");
  }

  // Builds the table that Show takes. If func is left out, the field holds nil and the window
  // opens without an operation to run.
  rt::TablePtr request(const std::string& window, rt::Value func = {}) {
    return rt::newTable({{"window_name", window},
                         {"window_module_path", "assets/test/mod_owner"},
                         {"window_module_name", "owner"},
                         {"func", std::move(func)}});
  }
  void show(const std::string& window) { call("int_window", "Show", {request(window)}); }
  void hide(const std::string& window) {
    call("int_window", "Hide", {rt::newTable({{"window_name", window}})});
  }
  // The hub's children run from the bottom window to the top one. A window flying out is still
  // listed, because it leaves the hub only when its flight ends.
  std::vector<std::string> open() { return scene().children(kHub); }
  // Reads the red channel alone, which is enough to follow a grey shade.
  double tint(const std::string& w) { return props(w).tint.r; }

  int ownerLoads = 0, ownerInits = 0;
};

TEST_F(WindowTest, InitHangsTheHubUnderTheRootAtTheWindowDepth) {
  EXPECT_EQ(scene().parent("int_window"), pf::roots::kInterfaceHub);
  EXPECT_EQ(props("int_window").depth, 664);
  EXPECT_EQ(scene().parent(kHub), "int_window");
  const rt::Value t = h.rt.global("int_window");
  // The expectations below are worked out from these three values: 0.3 s for a flight, 0.75 for
  // the back and 0.5 for a shaded window. Changing one means recalculating them.
  EXPECT_EQ(t["SHOW_ANIM_TIME"].num(), 0.3);
  EXPECT_EQ(t["BLACKBACK_ALPHA"].num(), 0.75);
  EXPECT_EQ(t["SHADE_RGB"].num(), 0.5);
}

// The first window: the back fades to 0.75 and takes input at once; the window stays transparent
// for 0.15 s, grows from nothing in place and takes input only at the end.
TEST_F(WindowTest, FirstWindowTimeline) {
  show("wnd_a");
  // The owner is loaded and initialised inside Show itself, before any time has passed.
  EXPECT_EQ(ownerLoads, 1);
  EXPECT_EQ(ownerInits, 1);
  EXPECT_TRUE(props(kBack).active);
  EXPECT_TRUE(props(kBack).input);
  tick(0.1);
  // A third of the flight is over, so the back is at 0.75 * 0.1 / 0.3 = 0.25 and the scale at 1/3.
  // The window's opacity is still 0 because 0.1 s lies within the 0.15 s delay.
  EXPECT_NEAR(props(kBack).opacity, 0.25, 1e-6);
  EXPECT_EQ(props("wnd_a").opacity, 0);
  EXPECT_NEAR(props("wnd_a").scale_x, 1.0 / 3, 1e-6);
  EXPECT_EQ(props("wnd_a").x, 512);
  EXPECT_FALSE(props("wnd_a").input);
  tick(0.1);
  // At 0.2 s the delay is over and the fade has begun, but input still waits for the end of the
  // flight.
  EXPECT_GT(props("wnd_a").opacity, 0);
  EXPECT_FALSE(props("wnd_a").input);
  tick(0.1);
  EXPECT_EQ(props(kBack).opacity, 0.75);
  EXPECT_EQ(props("wnd_a").opacity, 1);
  EXPECT_EQ(props("wnd_a").scale_y, 1);
  EXPECT_TRUE(props("wnd_a").input);
  EXPECT_EQ(shownTop(), rt::Value("int_window"));
}

// A layout may park a window inactive or hidden until it is wanted; showing it brings it up.
TEST_F(WindowTest, AWindowParkedInactiveOrHiddenOpensAndTakesInputAtTheEnd) {
  struct Case {
    const char* name;
    bool active, visible;
  };
  for (auto c :
       {Case{"inactive", false, true}, Case{"hidden", true, false}, Case{"both", false, false}}) {
    SCOPED_TRACE(c.name);
    scene().set("wnd_c", rt::Table{{"active", c.active}, {"visible", c.visible}});
    show("wnd_c");
    EXPECT_TRUE(props("wnd_c").active);
    EXPECT_TRUE(props("wnd_c").visible);
    EXPECT_FALSE(props("wnd_c").input);
    tick(0.3);
    EXPECT_EQ(props("wnd_c").opacity, 1);
    EXPECT_EQ(props("wnd_c").scale_x, 1);
    EXPECT_TRUE(props("wnd_c").input);
    // The three cases share one window, so each round ends with a complete close. Otherwise the
    // next Show would find the window open and start no flight.
    hide("wnd_c");
    tick(0.3);
  }
}

TEST_F(WindowTest, AWindowFliesFromItsStartPointAndBackToIt) {
  auto r = request("wnd_a");
  // The start point is a table with x and y and the end point a plain list, so both ways of
  // writing a position are covered.
  r->set("window_pos_beg", rt::newTable({{"x", 100}, {"y", 200}}));
  r->set("window_pos_end", rt::newList({512, 334}));
  call("int_window", "Show", {r});
  EXPECT_EQ(props("wnd_a").x, 100);
  tick(0.3);
  EXPECT_EQ(props("wnd_a").x, 512);
  EXPECT_EQ(props("wnd_a").y, 334);
  hide("wnd_a");
  tick(0.15);
  // Half of the way back: 512 + (100 - 512) / 2 = 306.
  EXPECT_NEAR(props("wnd_a").x, 306, 1e-6);
  tick(0.15);
  // At the end of the flight the window rests on its start point and has left the hub.
  EXPECT_EQ(props("wnd_a").y, 200);
  EXPECT_EQ(scene().parent("wnd_a"), "");
}

// After opening `open` windows (a, b, c) and closing the top one `close` times: the windows still
// open from the bottom, their tints, and the black back. Only the top window takes input.
TEST_F(WindowTest, StackOfOneToThreeWindows) {
  struct Case {
    int open, close;
    std::vector<std::string> left;
    std::vector<double> tints;
  };
  // With three windows open both lower ones have the tint 0.5, not 0.25 for the lowest: a window
  // already shaded is not shaded again.
  const Case cases[] = {
      {1, 0, {"wnd_a"}, {1}},
      {2, 0, {"wnd_a", "wnd_b"}, {0.5, 1}},
      {3, 0, {"wnd_a", "wnd_b", "wnd_c"}, {0.5, 0.5, 1}},
      {1, 1, {}, {}},
      {2, 1, {"wnd_a"}, {1}},
      {3, 1, {"wnd_a", "wnd_b"}, {0.5, 1}},
      {3, 2, {"wnd_a"}, {1}},
      {3, 3, {}, {}},
  };
  const std::vector<std::string> all{"wnd_a", "wnd_b", "wnd_c"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.open << " open, " << c.close << " closed");
    for (const auto& w : all) scene().detach(w);  // the reload deletes what hangs on the hub
    startLevel();
    add("InterfaceWidget_Window");
    // The detached windows survive the reload with the tint they had. After three windows were
    // left open, wnd_a and wnd_b would begin the next case at 0.5.
    for (const auto& w : all) scene().set(w, rt::Table{{"tint", rt::newList({1, 1, 1})}});
    for (int i = 0; i < c.open; ++i) {
      show(all[i]);
      tick(0.3);
    }
    // Closes from the top down. With 3 open and 2 to close, i takes the values 2 and 1, which
    // hides wnd_c and wnd_b and leaves wnd_a.
    for (int i = c.open - 1; i >= c.open - c.close; --i) {
      hide(all[i]);
      tick(0.3);
    }
    EXPECT_EQ(open(), c.left);
    for (std::size_t i = 0; i < c.left.size(); ++i) {
      EXPECT_DOUBLE_EQ(tint(c.left[i]), c.tints[i]) << c.left[i];
      EXPECT_EQ(props(c.left[i]).input, i + 1 == c.left.size()) << c.left[i];
    }
    // The closed windows are the upper part of the stack, from index open - close on, and they
    // must have left the hub.
    for (int i = c.open - c.close; i < c.open; ++i) EXPECT_EQ(scene().parent(all[i]), "");
    const bool any = !c.left.empty();
    EXPECT_EQ(props(kBack).active, any);
    EXPECT_EQ(props(kBack).input, any);
    EXPECT_EQ(props(kBack).opacity, any ? 0.75 : 0);
    EXPECT_EQ(shownTop(), any ? rt::Value("int_window") : rt::Value());
  }
}

TEST_F(WindowTest, ClosingTheTopWindowBrightensTheOneBelowAndGivesItInputAtTheEnd) {
  show("wnd_a");
  tick(0.3);
  show("wnd_b");
  // The lower window loses its input as soon as another is shown, before any time passes.
  EXPECT_FALSE(props("wnd_a").input);
  tick(0.3);
  hide("wnd_b");
  tick(0.15);
  // Halfway through the close the tint is halfway from 0.5 to 1, which is 0.75.
  EXPECT_NEAR(tint("wnd_a"), 0.75, 1e-6);
  EXPECT_FALSE(props("wnd_a").input);
  tick(0.15);
  EXPECT_EQ(tint("wnd_a"), 1);
  EXPECT_TRUE(props("wnd_a").input);
  EXPECT_TRUE(props(kBack).input);
}

// A window shaded by a newer one while it was still flying in must not take input at the end of
// its own flight.
TEST_F(WindowTest, AWindowShadedDuringItsFlightStaysWithoutInput) {
  show("wnd_a");
  tick(0.1);
  show("wnd_b");
  // The flight of wnd_a would end 0.2 s into this step and that of wnd_b at 0.3 s, so both ends
  // have passed before the checks.
  tick(0.3);
  EXPECT_FALSE(props("wnd_a").input);
  EXPECT_TRUE(props("wnd_b").input);
  EXPECT_EQ(tint("wnd_a"), 0.5);
}

TEST_F(WindowTest, ShowingAnOpenWindowOnlyRunsItsOperationAgain) {
  int runs = 0;
  auto func = rt::fn("open", [&](const rt::Args&) {
    ++runs;
    return rt::Value();
  });
  call("int_window", "Show", {request("wnd_a", func)});
  tick(0.3);
  call("int_window", "Show", {request("wnd_a", func)});
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(ownerLoads, 1);  // its owner was there already
  EXPECT_EQ(open(), std::vector<std::string>{"wnd_a"});
  EXPECT_TRUE(props("wnd_a").input);
  // No animation track is running, so the second Show did not start another flight.
  EXPECT_EQ(h.pf.anim.trackCount(), 0u);
  hide("wnd_a");
  EXPECT_EQ(shownTop(), rt::Value("int_window"));  // pushed once per show
}

TEST_F(WindowTest, TheLastWindowClosedAndANewOneOpenedInOneStepLeaveTheBackShown) {
  show("wnd_a");
  tick(0.3);
  hide("wnd_a");
  // No tick separates the two calls: the back has only just been told to fade out when it is
  // needed again. The end of the first window's close must not switch it off under wnd_b.
  show("wnd_b");
  tick(0.3);
  EXPECT_EQ(props(kBack).opacity, 0.75);
  EXPECT_TRUE(props(kBack).active);
  EXPECT_TRUE(props(kBack).input);
  EXPECT_TRUE(props("wnd_b").input);
}

// Closed while it still flies in: the window goes back without ever taking input.
TEST_F(WindowTest, AWindowClosedDuringItsFlightInLeavesWithoutInput) {
  show("wnd_a");
  tick(0.1);
  hide("wnd_a");
  EXPECT_EQ(props("wnd_a").opacity, 1);  // the fly-out starts from full opacity
  // This step also covers the 0.2 s that the fly-in had left. If its ending were still pending, it
  // would give input to a window that is closing.
  tick(0.3);
  EXPECT_EQ(scene().parent("wnd_a"), "");
  EXPECT_FALSE(props("wnd_a").input);
  EXPECT_FALSE(props(kBack).active);
  EXPECT_FALSE(props(kBack).input);
  EXPECT_EQ(shownTop(), rt::Value());
}

TEST_F(WindowTest, ReopeningAWindowDuringItsFlightOutKeepsItAttached) {
  show("wnd_a");
  tick(0.3);
  hide("wnd_a");
  tick(0.1);
  show("wnd_a");
  // The abandoned fly-out had 0.2 s to go, so its ending falls within this step. Had it stayed in
  // force, it would detach the window that was just reopened.
  tick(0.3);
  EXPECT_EQ(scene().parent("wnd_a"), kHub);
  EXPECT_TRUE(props("wnd_a").input);
  EXPECT_EQ(props("wnd_a").scale_x, 1);
}

TEST_F(WindowTest, RequestsForMissingOrClosedWindowsAreRefused) {
  show("wnd_missing");
  EXPECT_TRUE(h.logged("int_window.Show: the window 'wnd_missing' does not exist"));
  call("int_window", "Show", {rt::Value()});
  EXPECT_TRUE(h.logged("int_window.Show: the request names no window"));
  // A refused request leaves no trace: nothing is pushed on the list of shown interfaces and the
  // back stays off.
  EXPECT_EQ(shownTop(), rt::Value());
  EXPECT_FALSE(props(kBack).active);

  show("wnd_a");
  // Puts another name above int_window, so that a pop by the refused Hide would change the top
  // entry.
  call("interface", "AddIntToList", {"int_map"});
  hide("wnd_b");
  EXPECT_TRUE(h.logged("int_window.Hide: the window 'wnd_b' is not open"));
  EXPECT_EQ(shownTop(), rt::Value("int_map"));  // nothing popped
  EXPECT_EQ(open(), std::vector<std::string>{"wnd_a"});
}

// ---- the back key ----

class BackKeyTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto common = rt::newTable();
    auto dialogs = rt::newTable();
    // The options dialog has a Close of its own, which hides the window as well as being recorded.
    // Without the hide the window would stay on the hub and the test could not see it close.
    dialogs->set("options",
                 rt::newTable({{"Close", recorder("options.Close", [this] {
                                  h.rt.require(
                                      "int_window", "Hide",
                                      {rt::newTable({{"window_name", "wnd_dialog_options"}})});
                                })}}));
    dialogs->set("profile", rt::newTable());  // no closing work of its own
    common->set("dialog", dialogs);
    // Turns the dialog's name into its window's name, so "profile" hides wnd_dialog_profile.
    common->set("DialogWindowHide", rt::fn("common.DialogWindowHide", [this](const rt::Args& a) {
                  calls.push_back("common.DialogWindowHide " + rt::arg(a, 0).toString());
                  h.rt.require(
                      "int_window", "Hide",
                      {rt::newTable({{"window_name", "wnd_dialog_" + rt::arg(a, 0).str()}})});
                  return rt::Value();
                }));
    h.rt.setGlobal("common", common);
  }

  rt::Value recorder(const std::string& what, std::function<void()> also = {}) {
    // The lambda keeps copies of what and also, because it is called long after recorder has
    // returned. The name is recorded first, so anything that also records comes after it.
    return rt::fn(what, [this, what, also](const rt::Args&) {
      calls.push_back(what);
      if (also) also();
      return rt::Value();
    });
  }
  // A module table whose operations answer `answers` and record every call.
  void fakeModule(const std::string& name, std::vector<std::pair<std::string, rt::Value>> answers,
                  bool withRoot = true) {
    auto t = rt::newTable();
    // Each operation gives the same fixed answer on every call. Queries are recorded like actions,
    // so the expected lists show what was asked as well as what was closed.
    for (auto& [op, answer] : answers)
      t->set(op, rt::fn(name + "." + op, [this, name, op, answer](const rt::Args&) {
               calls.push_back(name + "." + op);
               return answer;
             }));
    h.rt.setGlobal(name, t);
    // The scene objects outlive a case while the globals are cleared. Names such as int_map come
    // up in more than one case, hence the check before creating.
    if (withRoot && !scene().exists(name)) scene().create(name, pf::ObjKind::Group, "");
  }
  rt::Value back() {
    // Cleared first, so that calls holds only what this one press caused.
    calls.clear();
    return call("int_window", "GetIntShown");
  }

  std::vector<std::string> calls;
};

TEST_F(BackKeyTest, ClosesOnlyTheTopWindowAndUnfreezesTheLevelWithTheLast) {
  show("wnd_a");
  show("wnd_b");
  tick(0.3);
  h.pf.level.freeze();
  EXPECT_EQ(back(), rt::Value(true));
  // The press only starts the flight, so wnd_b remains on the hub until the next tick has run.
  EXPECT_EQ(open(), (std::vector<std::string>{"wnd_a", "wnd_b"}));  // flying out
  tick(0.3);
  EXPECT_EQ(open(), std::vector<std::string>{"wnd_a"});
  EXPECT_TRUE(h.pf.level.frozen());
  EXPECT_EQ(back(), rt::Value(true));
  // The level is released by the press that closes the last window, without waiting for its
  // flight.
  EXPECT_FALSE(h.pf.level.frozen());
}

// Each system dialog's window closes through the framework's dialog closing, which clears the
// dialog-open mark; a window that is no system dialog is hidden directly.
TEST_F(BackKeyTest, WindowsCloseThroughTheirDialogs) {
  struct Case {
    const char* window;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"wnd_dialog_options", {"options.Close"}},
      {"wnd_dialog_profile", {"common.DialogWindowHide profile"}},
      {"wnd_int_strategy_guide_image", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    show(c.window);
    tick(0.3);
    EXPECT_EQ(back(), rt::Value(true));
    // The options dialog's own Close replaces DialogWindowHide, which is used for profile because
    // that table has no Close. The guide image reaches neither, yet it still closes.
    EXPECT_EQ(calls, c.calls);
    tick(0.3);
    EXPECT_TRUE(open().empty());
  }
}

// Without a window open: the first thing of the chapter that is open is closed.
TEST_F(BackKeyTest, WithoutAWindowTheTopmostThingOfTheChapterCloses) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    rt::Value answer;
    std::vector<std::string> calls;
  };
  auto impl = [this](std::vector<std::pair<const char*, rt::Value>> fields) {
    auto t = rt::newTable();
    for (auto& [k, v] : fields) t->set(k, v);
    h.rt.setGlobal("common_impl", t);
  };
  auto chapter = [this] {
    // The list of room names is what makes this a chapter. With an empty game table the answer is
    // nil, as in the menu level, instead of false.
    h.rt.setGlobal("game", rt::newTable({{"room_names", rt::newList({"rm_alley"})}}));
  };
  const Case cases[] = {
      {"no level tables", [] {}, false, {}},
      {"the menu level", [this] { h.rt.setGlobal("game", rt::newTable()); }, rt::Value(), {}},
      {"nothing open", chapter, false, {}},
      {"a close-up shown",
       [&] {
         chapter();
         fakeModule("int_complex_inv", {{"IsOnScreen", true}, {"Hide", {}}});
       },
       true,
       {"int_complex_inv.IsOnScreen", "int_complex_inv.Hide"}},
      {"a close-up still fading in",
       [&] {
         // The close-up exists but does not report itself on screen, so Hide is not called and the
         // press counts as unused.
         chapter();
         fakeModule("int_complex_inv", {{"IsOnScreen", false}, {"Hide", {}}});
       },
       false,
       {"int_complex_inv.IsOnScreen"}},
      {"the guide",
       [&] {
         chapter();
         fakeModule("int_strategy_guide", {{"isActive", true}, {"Hide", {}}});
       },
       true,
       {"int_strategy_guide.isActive", "int_strategy_guide.Hide"}},
      {"the map over a story room",
       [&] {
         // The current room is one of room_names, so with is_in_map set to 1 it is the map that
         // closes.
         chapter();
         impl({{"is_in_map", 1}});
         fakeModule("room", {{"GetCurrent", "rm_alley"}}, false);
         fakeModule("int_map", {{"Close", {}}});
       },
       true,
       {"room.GetCurrent", "int_map.Close"}},
      {"the achievements room",
       [&] {
         // The current room is not in room_names and the map flag is 0, so the room itself is
         // hidden. int_map is present to show that its Close is left alone.
         chapter();
         impl({{"is_in_map", 0}, {"go_acievements", true}});
         fakeModule("room", {{"GetCurrent", "rm_achievements"}}, false);
         fakeModule("rm_achievements", {{"Hide", {}}}, false);
         fakeModule("int_map", {{"Close", {}}});
       },
       true,
       {"room.GetCurrent", "rm_achievements.Hide"}},
      {"the hint-elsewhere dialog",
       [&] {
         chapter();
         impl({{"show_hint", rt::newTable({{"dialog", "dlg"}})}});
         fakeModule("interface_impl", {{"DialogHintHide", {}}}, false);
       },
       true,
       {"interface_impl.DialogHintHide"}},
      {"an active tutorial",
       [&] {
         // The tutorial is only asked whether it is active. The press is answered with true
         // although nothing gets closed.
         chapter();
         fakeModule("int_tutorial", {{"GetTutorialActive", true}});
       },
       true,
       {"int_tutorial.GetTutorialActive"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this a module from an earlier case could answer first, for example an active guide
    // in the map's case.
    for (const char* g : {"game", "common_impl", "int_complex_inv", "int_strategy_guide",
                          "int_tutorial", "room", "int_map", "rm_achievements"})
      h.rt.setGlobal(g, rt::Value());
    c.setUp();
    EXPECT_EQ(back(), c.answer);
    EXPECT_EQ(calls, c.calls);
  }
}

}  // namespace
}  // namespace qv::test
