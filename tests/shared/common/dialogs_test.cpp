// The system dialogs of `common` over the real window stack: opening and closing by name, the
// open mark and the input lock's blocker, the back key, the router and the standard buttons.
#include "levels/common/common_impl/dialog_fixture.h"

namespace qv::test {
namespace {

using rt::Value;
using Strings = std::vector<std::string>;

// The tests set and read the `input` property of this one object to see whether the blocker is in
// the way.
constexpr const char* kBlocker = "obj_int_top_lock";

// Dialogs "a" and "b" with a closing of their own ("a" closes through the framework, as every
// dialog's `Close` does), "c" without one.
struct DialogStack : ::testing::Test {
  // A new game for each test, so windows, log and sound history start afresh.
  DialogGame g;
  Strings calls;

  void SetUp() override {
    auto& scene = g.h.pf.scene;
    // Created only when the game has not made one already, so the fixture works either way.
    if (!scene.exists(kBlocker)) scene.create(kBlocker, pf::ObjKind::Group, pf::roots::kInterface);
    for (const char* name : {"a", "b", "c"}) {
      scene.create(std::string("wnd_dialog_") + name, pf::ObjKind::Group, "");
      // The records join the `dialog` table of `common` under the short name, while the window
      // object carries the `wnd_dialog_` prefix; both must exist for a dialog to open by name.
      auto entry = rt::ensureTable(g.h.rt.module("common"), "dialog");
      auto record = rt::newTable();
      const std::string n = name;
      // Records the parameter as it arrives. A show without one leaves `c.Open ` with nothing
      // after the space, so the handler gets an empty string there: nil would print as `nil`.
      record->set("Open", rt::fn(n + ".Open", [this, n](const rt::Args& a) {
                    calls.push_back(n + ".Open " + rt::arg(a, 0).toString());
                    return Value();
                  }));
      if (n != "c")
        record->set("Close", rt::fn(n + ".Close", [this, n](const rt::Args&) {
                      calls.push_back(n + ".Close");
                      // Close takes its own window down by the short name. The hide must not call
                      // Close in turn, or the two would recurse; the back-key test sees a single
                      // `a.Close`.
                      g.run("common.DialogWindowHide('" + n + "')");
                      return Value();
                    }));
      record->set("ButtonMouseDown", rt::fn(n + ".ButtonMouseDown", [this, n](const rt::Args& a) {
                    calls.push_back(n + ".ButtonMouseDown " + rt::arg(a, 0).toString() + " " +
                                    rt::arg(a, 1).toString());
                    return Value();
                  }));
      entry->set(name, record);
    }
  }
  // Puts the lock flag and the blocker into matching states directly, without going through the
  // framework's own locking.
  void lock(bool held) {
    g.h.rt.module("common_impl")->set("lock_state", held);
    g.h.pf.scene.setProp(kBlocker, "input", held);
  }
  bool blockerTakesInput() { return g.h.pf.scene.getProp(kBlocker, "input").truthy(); }
};

TEST_F(DialogStack, TheOpenMarkAndTheBlockerFollowTheStack) {
  // One script call and the state expected after it; the windows are listed in the order they were
  // opened.
  struct Step {
    const char* code;
    Strings windows;  // without the "wnd_dialog_" of each
    bool open;
  };
  // The steps of a case build on each other, and a case must end with no window open, because the
  // next one runs in the same game.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"one dialog",
       {{"common.DialogWindowShow('a')", {"a"}, true},
        {"common.DialogWindowHide('a')", {}, false}}},
      {"three closed in order",
       {{"common.DialogWindowShow('a')", {"a"}, true},
        {"common.DialogWindowShow('b')", {"a", "b"}, true},
        {"common.DialogWindowShow('c')", {"a", "b", "c"}, true},
        {"common.DialogWindowHide('c')", {"a", "b"}, true},
        {"common.DialogWindowHide('b')", {"a"}, true},
        {"common.DialogWindowHide('a')", {}, false}}},
      {"opened again while open",
       {{"common.DialogWindowShow('a','x')", {"a"}, true},
        {"common.DialogWindowShow('a','y')", {"a"}, true},
        {"common.DialogWindowHide('a')", {}, false}}},
      {"the back key on dialogs with and without Close",
       {{"common.DialogWindowShow('a')", {"a"}, true},
        {"common.DialogWindowShow('c')", {"a", "c"}, true},
        {"int_window.GetIntShown()", {"a"}, true},
        {"int_window.GetIntShown()", {}, false}}},
      {"an unknown name", {{"common.DialogWindowShow('nowhere')", {}, false}}},
  };
  for (bool held : {false, true})
    for (const auto& c : cases) {
      // Resets the blocker before each case. With the lock held, showing `a` must turn its input
      // off and hiding `a` must turn it on again; without the lock it stays off throughout.
      lock(held);
      for (const auto& step : c.steps) {
        g.run(step.code);
        // Game time moves on before anything is read, so the expectations describe the settled
        // stack and not the moment of the call.
        g.tick(0.31);
        Strings expected;
        for (const auto& w : step.windows) expected.push_back("wnd_dialog_" + w);
        // Names the case, the call and the lock state, since a failure inside three nested loops
        // would not show which row it came from.
        const std::string where = std::string(c.name) + ", " + step.code + (held ? ", locked" : "");
        EXPECT_EQ(g.windows(), expected) << where;
        EXPECT_EQ(g.dialogOpen(), step.open) << where;
        // Under the lock the blocker gets out of the way of any open dialog; without it, it is
        // left as it was.
        EXPECT_EQ(blockerTakesInput(), held && !step.open) << where;
      }
    }
  EXPECT_TRUE(g.h.logged("common.DialogWindowShow: there is no dialog 'nowhere'; nothing opens"));
  // Asking for an unknown name must not create a window object as a side effect.
  EXPECT_FALSE(g.h.pf.scene.exists("wnd_dialog_nowhere"));
}

TEST_F(DialogStack, OpenRunsAtEveryOpeningAndTheBackKeyUsesTheDialogsClose) {
  g.run("common.DialogWindowShow('a','x')");
  // The second show runs Open again with the new parameter but adds no second window, so a single
  // Close is enough to empty the stack.
  g.run("common.DialogWindowShow('a','y')");
  g.run("common.DialogWindowShow('c')");
  g.tick(0.31);
  g.run("int_window.GetIntShown()");  // c has no Close: only its window goes
  g.tick(0.31);
  // With `c` gone, `a` is on top, and this press goes through its Close, which leaves the
  // `a.Close` entry.
  g.run("int_window.GetIntShown()");
  EXPECT_EQ(calls, (Strings{"a.Open x", "a.Open y", "c.Open ", "a.Close"}));
}

TEST_F(DialogStack, TheRouterStoresThePlayChoiceTrackThenClicksThenCallsTheDialog) {
  // The record of `a` also answers as `playchoice`, which is why the first press is recorded as
  // `a.ButtonMouseDown` below.
  g.h.rt.module("common")->get("dialog").table()->set("playchoice", g.dialog("a"));
  EXPECT_EQ(g.h.rt.global("common").get("dialog_playchoice_prg"), Value("std"));
  const std::size_t before = g.h.pf.sound.history().size();
  g.dialogOp({"ButtonMouseDown"}, {"playchoice", "play", "ext"});
  EXPECT_EQ(g.h.rt.global("common").get("dialog_playchoice_prg"), Value("ext"));
  // A press elsewhere with a third argument of its own: `sound` must not replace the stored track.
  g.dialogOp({"ButtonMouseDown"}, {"b", "check", "sound"});
  EXPECT_EQ(g.h.rt.global("common").get("dialog_playchoice_prg"), Value("ext"));
  // The router uses up the dialog name, so a handler receives just the button and its parameter.
  EXPECT_EQ(calls, (Strings{"a.ButtonMouseDown play ext", "b.ButtonMouseDown check sound"}));
  EXPECT_EQ(g.soundsSince(before).size(), 2u);  // the dialog click, before each handler

  g.dialogOp({"ButtonMouseDown"}, {"nowhere", "left"});
  EXPECT_TRUE(g.h.logged("the dialog 'nowhere' has no ButtonMouseDown"));
}

TEST_F(DialogStack, ButtonsSetShowsTheButtonsOfTheKeyAndHidesTheOthers) {
  auto& scene = g.h.pf.scene;
  for (const char* side : {"left", "center", "right"})
    scene.create(std::string("dialog_b_button_") + side, pf::ObjKind::Group, "wnd_dialog_b");
  // Each list gives the left, center and right button in that order: `add` shows the two outer
  // ones, `new` the middle one.
  auto layouts = rt::newTable(
      {{"new", rt::newList({false, true, false})}, {"add", rt::newList({true, false, true})}});
  const auto set = [&](const char* key) { g.dialogOp({"ButtonsSet"}, {"b", layouts, key}); };
  for (const char* key : {"new", "add"}) {
    set(key);
    const bool centre = std::string(key) == "new";
    for (const auto& [side, on] :
         {std::pair{"left", !centre}, std::pair{"center", centre}, std::pair{"right", !centre}}) {
      // The three properties must change together, since a button that is hidden but still takes
      // input would catch clicks nobody can see coming.
      const auto& p = g.h.props(std::string("dialog_b_button_") + side);
      EXPECT_EQ(p.active, on) << key << " " << side;
      EXPECT_EQ(p.visible, on) << key << " " << side;
      EXPECT_EQ(p.input, on) << key << " " << side;
    }
  }
  set("other");
  EXPECT_TRUE(g.h.logged("the dialog 'b' has no buttons for 'other'"));
  EXPECT_TRUE(g.h.props("dialog_b_button_left").visible);  // left as the last key set it
}

TEST(ClickSound, TheMenuClickIsAnEffect) {
  DialogGame g;
  const std::size_t before = g.h.pf.sound.history().size();
  g.run("common.button_click_sound()");
  // An assert, because `back()` below is undefined on an empty history.
  ASSERT_EQ(g.h.pf.sound.history().size(), before + 1);
  const auto& e = g.h.pf.sound.history().back();
  EXPECT_EQ(e.path, "assets/levels/common/audio/aud_menu_click_play_etc");
  EXPECT_EQ(e.channel, "snd");
}

}  // namespace
}  // namespace qv::test
