// What the controls of every system dialog share: the click sound of a dialog button, the hover
// fades and cursors, the credits button and the small hooks of `common_impl`.
#include "levels/common/common_impl/dialog_fixture.h"

namespace qv::test {
namespace {

using rt::Value;
using Strings = std::vector<std::string>;

// A plain pointer, so it has to be wrapped in std::string before a name can be added to it.
constexpr const char* kAudio = "assets/levels/common/audio/";

// Sets the flag directly, so that one game can be tried as menu and as chapter without changing
// level.
void inMenu(DialogGame& g, bool on) {
  g.h.rt.global("cmn").table()->set("is_inmenunow", on);
}

TEST(DialogFeedback, TheClickSoundFollowsTheButtonAndTheLevel) {
  struct Case {
    const char* dialog;
    const char* button;
    bool menu;
    const char* sound;
  };
  // A pair with a sound of its own keeps it wherever it is clicked: the options' check sounds the
  // same outside the menu. "name" has one only in the profile dialog; in the options it falls back
  // to the general menu sound. Only for such general buttons does the level decide, as the two
  // rows for "left" show.
  const Case cases[] = {
      {"profile", "name", true, "aud_menu_click_username"},
      {"profile", "check", true, "aud_menu_options_click_obgects"},
      {"options", "check", false, "aud_menu_options_click_obgects"},
      {"options", "name", true, "aud_menu_other_elements"},
      {"common", "left", true, "aud_menu_other_elements"},
      {"common", "left", false, "aud_menu_clk"},
  };
  DialogGame g;
  for (const auto& c : cases) {
    inMenu(g, c.menu);
    // One game serves all the cases and its history keeps growing, so the starting point is taken
    // anew each time.
    const std::size_t before = g.h.pf.sound.history().size();
    g.run(std::string("common_impl.DialogButtonMouseDown('") + c.dialog + "','" + c.button +
          "','x')");
    EXPECT_EQ(g.soundsSince(before), Strings{std::string(kAudio) + c.sound})
        << c.dialog << " " << c.button << (c.menu ? " in the menu" : " in a chapter");
    EXPECT_EQ(g.h.pf.sound.history().back().channel, "snd");
    EXPECT_TRUE(g.h.logged(std::string("[debug] common_impl.DialogButtonMouseDown: dialog '") +
                           c.dialog + "', button '" + c.button + "'"));
  }
}

TEST(DialogFeedback, HighlightsFadeLinearlyFromWhereTheyStand) {
  struct Case {
    const char* code;
    const char* focus;
    double from;
    double after;  // seconds
    double at;     // opacity then
    double end;
  };
  // A full fade takes 0.3 s and a partial one proportionally less. From 0.4, 0.09 s adds 0.3 and
  // gives 0.7, and after 0.18 s it has reached 1. Leaving from 0.6, 0.06 s takes off 0.2 and gives
  // 0.4. A highlight already at its end stays there.
  const Case cases[] = {
      {"DialogButtonMouseEnter('common','left')", "spr_dialog_common_button_left_focus", 0.4, 0.09,
       0.7, 1},
      {"DialogButtonMouseEnter('common','left')", "spr_dialog_common_button_left_focus", 0.4, 0.18,
       1, 1},
      {"DialogButtonMouseLeave('common','right')", "spr_dialog_common_button_right_focus", 1, 0.15,
       0.5, 0},
      {"DialogButtonMouseEnter('common','center')", "spr_dialog_common_button_center_focus", 1,
       0.01, 1, 1},
      {"DialogButtonMouseLeave('common','center')", "spr_dialog_common_button_center_focus", 0,
       0.01, 0, 0},
      {"DialogCheckMouseEnter('options_cursor')", "spr_dialog_options_cursor_check_focus", 0, 0.15,
       0.5, 1},
      {"DialogOptionsScrollMouseLeave('sfx')", "spr_dialog_options_sfx_scroll_slider_focus", 0.6,
       0.06, 0.4, 0},
  };
  DialogGame g;
  g.show("common", "quit");  // only a window on screen animates
  auto& scene = g.h.pf.scene;
  for (const char* extra :
       {"spr_dialog_options_cursor_check_focus", "spr_dialog_options_sfx_scroll_slider_focus"})
    if (!scene.create(extra, pf::ObjKind::Sprite, pf::roots::kInterface))
      scene.attach(extra, pf::roots::kInterface);  // out of its window, which is not shown
  for (const auto& c : cases) {
    // Puts the highlight where an interrupted fade might have left it; the fade must start from
    // this value and not from 0 or 1.
    scene.setProp(c.focus, "opacity", c.from);
    g.run(std::string("common_impl.") + c.code);
    g.tick(c.after);
    EXPECT_NEAR(g.h.props(c.focus).opacity, c.at, 1e-9) << c.code << " from " << c.from;
    // Another full fade's length, so the end is reached from any start.
    g.tick(0.3);
    EXPECT_NEAR(g.h.props(c.focus).opacity, c.end, 1e-9) << c.code << " from " << c.from;
    // The expected cursor is read from the name of the call: entering shows the hand, leaving
    // brings back the default.
    const bool enter = std::string(c.code).find("Enter") != std::string::npos;
    EXPECT_EQ(g.h.pf.cursors.current(),
              g.h.rt.global(enter ? "CURSOR_HAND" : "CURSOR_DEFAULT").num())
        << c.code;
  }
}

// Sets up an open options dialog and records the calls the credits button makes, so each test can
// compare them as one ordered list. A test chooses its room and level, then calls press().
struct CreditsButton : ::testing::Test {
  DialogGame g;
  Strings calls;
  std::string room;

  void SetUp() override {
    auto common = g.h.rt.module("common");
    recordCalls(calls, common, "GotoRoom", "GotoRoom");
    recordCalls(calls, common, "SetPreviousRoom", "SetPreviousRoom");
    // The function reads the member at each call, so a test may set room after SetUp has run.
    g.h.rt.module("room")->set(
        "GetCurrent", rt::fn("GetCurrent", [this](const rt::Args&) { return Value(room); }));
    // The window and the dialog's table must both exist before show can open the options.
    g.h.pf.scene.create("wnd_dialog_options", pf::ObjKind::Group, "");
    rt::ensureTable(common->get("dialog").table(), "options");
    g.show("options", "menu");
  }
  void press() {
    // Drops what the setup recorded, so the list holds only the calls of this press.
    calls.clear();
    g.run("common_impl.DialogButtonCreditsMouseDown()");
    // Lets a closing animation and whatever waits for it finish before the calls are compared.
    g.tick(0.31);
  }
};

// The options close there as their centre button does: saved, and no longer marked open.
TEST_F(CreditsButton, InTheMainMenuClosesTheOptionsAndOpensTheCredits) {
  room = "rm_menu";
  inMenu(g, true);
  // Recorded here rather than in SetUp, because one of the tests needs the options without a
  // Close.
  recordCalls(calls, g.dialog("options"), "Close", "options.Close");
  const std::size_t before = g.h.pf.sound.history().size();
  press();
  // The order matters: the room to come back to is noted first, then the options close, and the
  // room changes last. In the menu Close gets no argument; in a chapter it gets "right".
  EXPECT_EQ(calls,
            (Strings{"SetPreviousRoom rm_menu", "options.Close", "GotoRoom rm_credits nil 1"}));
  EXPECT_EQ(g.soundsSince(before), Strings{std::string(kAudio) + "aud_menu_other_elements"});
}

TEST_F(CreditsButton, InAChapterClosesTheOptionsAsTheirRightButton) {
  room = "rm_hall";
  inMenu(g, false);
  recordCalls(calls, g.dialog("options"), "Close", "options.Close");
  const std::size_t before = g.h.pf.sound.history().size();
  press();
  EXPECT_EQ(calls, (Strings{"SetPreviousRoom rm_hall", "options.Close right",
                            "GotoRoom rm_credits nil 1"}));
  EXPECT_EQ(g.soundsSince(before), Strings{std::string(kAudio) + "aud_menu_clk"});
}

TEST_F(CreditsButton, InAChapterWithoutTheOptionsCloseStillLeavesNoWindow) {
  room = "rm_hall";
  // Storing nil removes the function. The button must then hide the window itself, warn, and still
  // go to the credits.
  g.dialog("options")->set("Close", Value());
  press();
  EXPECT_TRUE(g.windows().empty());
  EXPECT_TRUE(g.h.logged("the options dialog has no Close; its window is hidden"));
  EXPECT_EQ(calls.back(), "GotoRoom rm_credits nil 1");
}

TEST(DialogHooks, TheSmallOnes) {
  DialogGame g;
  Strings calls;
  // The record starts closed at every level start.
  EXPECT_EQ(g.h.rt.global("common_impl").get("dialog").get("is_reset"), Value(false));
  EXPECT_EQ(g.run("common_impl.DialogIsDialogOpen()"), Value(false));
  g.show("common", "emptyfield");
  EXPECT_EQ(g.run("common_impl.DialogIsDialogOpen()"), Value(true));

  auto options = rt::ensureTable(g.h.rt.module("common")->get("dialog").table(), "options");
  // Removed first, so that the hook meets a dialog without the function and only warns. With a
  // recorded function in its place, the same call must pass its argument on unchanged.
  options->set("ScrollDown", Value());
  g.run("common_impl.DialogOptionsScrollDown('gamma')");
  EXPECT_TRUE(g.h.logged("the options dialog has no ScrollDown"));
  recordCalls(calls, options, "ScrollDown", "options.ScrollDown");
  g.run("common_impl.DialogOptionsScrollDown('gamma')");
  EXPECT_EQ(calls, Strings{"options.ScrollDown gamma"});

  // The help dialog opens to its layout alone.
  g.show("help");
  // The common dialog is still open from the check above, so help appears over it.
  EXPECT_EQ(g.windows(), (Strings{"wnd_dialog_common", "wnd_dialog_help"}));
}

TEST(DialogHooks, TheStandardCursorsLoadedAgainKeepTheirNumbers) {
  DialogGame g;
  // Loaded twice more, the thirteen cursors must take their old places, 0 to 12, instead of being
  // appended; otherwise the count would grow and the CURSOR_ globals would move.
  g.run("common_impl.LoadStandardCursors()");
  g.run("common_impl.LoadStandardCursors()");
  EXPECT_EQ(g.h.pf.cursors.count(), 13);
  EXPECT_EQ(g.h.rt.global("CURSOR_NULL"), Value(0));
  EXPECT_EQ(g.h.rt.global("CURSOR_HAND"), Value(4));
  EXPECT_EQ(g.h.rt.global("CURSOR_DLG"), Value(12));
  EXPECT_EQ(g.h.pf.cursors.path(12), "assets/cursors/cursor_dlg");
}

}  // namespace
}  // namespace qv::test
