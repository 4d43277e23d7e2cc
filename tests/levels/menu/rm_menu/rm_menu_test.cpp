/*
 * Plays the main menu in a headless game and checks what opening it, pressing its controls and
 * letting time pass leave in the scene, the sound history, the log and the device requests. The
 * fixture adds to the shared menu game a way to open the room again, to reach progress flags in
 * the profile and to swap script operations for recorders. A test first gets to the menu, then
 * changes a flag, a display field or a configuration value, and opens the room again or presses
 * something. Delays are stepped over with ticks, so many checks come in pairs, one before a delay
 * has run out and one after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/menu/menu_fixture.h"
#include "platform/messages.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

constexpr const char* kRise = "assets/levels/menu/rm_menu/audio/aud_rise_main_theme_mus";
constexpr const char* kTheme = "assets/levels/menu/rm_menu/audio/aud_main_theme_mus";
constexpr const char* kClick = "assets/levels/common/audio/aud_menu_click_play_etc";
constexpr const char* kWelcome = "assets/levels/common/audio/aud_menu_click_welcome";

struct MainMenu : MenuGame {
  using MenuGame::MenuGame;
  std::vector<std::string> calls;

  // Goes to the menu from wherever the game is, the menu itself included, and waits out the room
  // switch. The game object is kept, so module flags and the profile carry over, which is what the
  // tests on a second opening rely on.
  void reopen() {
    run("common.GotoRoom('rm_menu')");
    h.tick(1.1);
  }
  // Walks progress, then the given track, then its "common" table in the current profile's record.
  // The result is the table inside the record and not a copy, so a flag set through it is there
  // for the next opening.
  rt::TablePtr trackCommonOf(const char* type) {
    auto progress = rt::ensureTable(h.pf.profiles.record(), "progress");
    return rt::ensureTable(rt::ensureTable(progress, type), "common");
  }
  // Replaces operations of the common module with recorders that append their name to `calls` and
  // do nothing else, so a press does not lead out of the menu and the control can still be
  // examined. The recorders keep the bare `op` pointer and `this`: pass string literals, and keep
  // the fixture alive while the script can call them.
  void fakeCommon(std::initializer_list<const char*> ops) {
    auto common = h.rt.module("common");
    for (const char* op : ops)
      common->set(op, rt::fn(op, [this, op](const rt::Args&) {
                    calls.push_back(op);
                    return rt::Value();
                  }));
  }
  // Runs the control's on_down handler directly inside a clock dispatch. The pointer is not
  // involved, so this says nothing about whether a tap would reach the control; tests that need
  // that click through the pointer instead.
  void press(const std::string& control) {
    h.pf.clock.dispatch([&] { h.rt.runHandler(h.pf.scene.getProp(control, "on_down")); });
  }
  // All four properties have to agree, so an object caught in the middle of a fade is neither
  // shown nor hidden and fails for both values of `on`. The -1 fallback for the opacity matches
  // neither 1 nor 0.
  bool shownAs(const std::string& obj, bool on) {
    auto& s = h.pf.scene;
    return s.getProp(obj, "visible").truthy() == on && s.getProp(obj, "input").truthy() == on &&
           s.getProp(obj, "active").truthy() == on &&
           s.getProp(obj, "opacity").num(-1) == (on ? 1 : 0);
  }
};

TEST(MainMenu, TheMusicRisesIntoTheThemeOnlyWhenTheThemeIsNotPlaying) {
  MainMenu g;
  g.toMenuFromGame();
  g.h.tick(0.6);
  EXPECT_TRUE(g.played("mus", kRise));
  EXPECT_TRUE(g.played("mus", kTheme, true));
  struct Step {
    const char* what;
    const char* before;  // code run before the opening
    std::size_t rises;   // rise tracks played by then
  };
  // The steps share one game and `rises` is a running total, so their order matters. The first
  // opening above plays the rise once; reopening while the theme plays leaves 1, clearing the flag
  // makes it 2, and deleting the personal data makes it 3.
  const Step steps[] = {
      {"theme still playing", "", 1},
      {"flag cleared by another room", "rm_menu_clear", 2},
      {"after the personal data are deleted", "rm_menu.GDPRDeleteData()", 3},
  };
  for (const auto& s : steps) {
    // This entry is a marker and not script: it sets the module flag from outside. Any other text
    // that is not empty is run as script.
    if (std::string(s.before) == "rm_menu_clear")
      g.h.rt.module("rm_menu")->set("playing_main_theme", false);
    else if (*s.before)
      g.run(s.before);
    g.reopen();
    g.h.tick(0.6);
    EXPECT_EQ(g.plays(kRise), s.rises) << s.what;
    EXPECT_TRUE(g.h.pf.sound.isPlaying("mus", kTheme)) << s.what;
  }
}

// Each flag is followed by two openings, and the whole list of dialogs is compared, so a dialog
// repeated at the second opening fails just as a missing one does. Outside the collector's edition
// the same four openings must show nothing.
TEST(MainMenu, AnnouncesTheBonusChapterOncePerProfileInTheCollectorsEdition) {
  for (bool collectors : {true, false}) {
    MainMenu g({.collectors = collectors});
    g.toMenuFromGame();
    g.recordDialogs();
    g.trackCommonOf("std")->set("gamewin", true);
    g.reopen();
    g.reopen();
    g.trackCommonOf("ext")->set("gamewin", true);
    g.reopen();
    g.reopen();
    const std::vector<std::string> expected =
        collectors ? std::vector<std::string>{"common bonus_level", "common bonus_level_win"}
                   : std::vector<std::string>{};
    EXPECT_EQ(g.shown, expected) << collectors;
  }
}

TEST(MainMenu, ReplayEntriesAreMadeWithoutTouchingExistingOnes) {
  MainMenu g({.collectors = true, .profile = "player"});
  g.toMenuFromGame();
  auto secret = progressTrack(g.h.pf.profiles.record(), "secret");
  ASSERT_TRUE(secret);
  // Put in place before the second opening. If the room rebuilt its entries instead of adding
  // those that are absent, "done" would not be 1 any more afterwards.
  secret->set("win_ritual", rt::newTable({{"done", 1}, {"start", 1}}));
  g.reopen();
  EXPECT_EQ(secret->get("win_ritual").get("done"), rt::Value(1));
  EXPECT_EQ(secret->get("win_onedge").get("done"), rt::Value(0));
  EXPECT_EQ(secret->get("win_onedge").get("start"), rt::Value(0));
}

TEST(MainMenu, ControlsSoundAndActAsTheirRowSays) {
  struct Case {
    const char* control;
    const char* sound;  // nullptr: silent
    const char* op;
    bool blocked;  // grows and acts after the tap block
  };
  // A blocked control must have grown to 1.1 with no operation called right after the press, and
  // makes its call during the following 0.55 seconds. The others call their operation within the
  // press itself.
  const Case cases[] = {
      {"menu_but_play", kClick, "MenuPlay", true},
      {"menu_but_options", kClick, "MenuOptions", false},
      {"menu_but_profile", kWelcome, "MenuProfile", false},
      {"menu_but_credits", nullptr, "MenuCredits", false},
      {"menu_but_extra", kClick, "MenuExtra", true},
      {"menu_but_sequel", kClick, "MenuSneakPeak", false},
      {"menu_but_save50", kClick, "MenuSave50", false},
  };
  for (const auto& c : cases) {
    MainMenu g;
    g.toMenuFromGame();
    // All seven operations are faked for every control, so a button wired to the wrong one shows
    // up in `calls` instead of opening another room.
    g.fakeCommon({"MenuPlay", "MenuOptions", "MenuProfile", "MenuCredits", "MenuExtra",
                  "MenuSneakPeak", "MenuSave50"});
    // Counted before the press because the way to the menu may already have played clicks. The sum
    // of both sounds has to grow by one, or stay the same for the silent credits button.
    const std::size_t clicks = g.plays(kClick) + g.plays(kWelcome);
    g.press(c.control);
    EXPECT_EQ(g.plays(kClick) + g.plays(kWelcome), clicks + (c.sound ? 1 : 0)) << c.control;
    if (c.sound) {
      EXPECT_EQ(g.h.pf.sound.history().back().path, c.sound) << c.control;
    }
    EXPECT_EQ(g.calls.empty(), c.blocked) << c.control;
    if (c.blocked) {
      EXPECT_DOUBLE_EQ(g.h.pf.scene.getProp(c.control, "scale_x").num(), 1.1) << c.control;
    }
    g.h.tick(0.55);
    // Comparing the whole list also catches a second call, such as an unblocked control acting
    // once more when the delay has passed.
    EXPECT_EQ(g.calls, std::vector<std::string>{c.op}) << c.control;
    EXPECT_DOUBLE_EQ(g.h.pf.scene.getProp(c.control, "scale_x").num(), 1) << c.control;
  }
}

// The flag is still off 0.4 seconds after the tap and on at 0.6, so the opening falls between the
// two. The clicks go through the pointer here, which means the buttons must really take input.
TEST(MainMenu, TheGearSubMenuOpensAndClosesAfterTheTapBlock) {
  MainMenu g;
  g.toMenuFromGame();
  EXPECT_TRUE(g.shownAs("menu_port_hub_sub_menu", false));
  g.h.hp.pointer().click("menu_but_gear");
  g.h.tick(0.4);
  EXPECT_FALSE(g.h.rt.module("rm_menu")->get("sub_menu_active").truthy());
  g.h.tick(0.2);
  EXPECT_TRUE(g.h.rt.module("rm_menu")->get("sub_menu_active").truthy());
  EXPECT_TRUE(g.shownAs("menu_port_hub_sub_menu", true));
  g.h.hp.pointer().click("spr_menu_but_back_button");
  g.h.tick(0.6);
  EXPECT_FALSE(g.h.rt.module("rm_menu")->get("sub_menu_active").truthy());
  EXPECT_TRUE(g.shownAs("menu_port_hub_sub_menu", false));
}

TEST(MainMenu, TheGearTurnsAndRestsOrOnlyTurnsWithoutItsTimer) {
  for (bool timer : {true, false}) {
    MainMenu g;
    g.toMenuFromGame();
    if (!timer) g.h.pf.scene.remove("tmr_gear");
    // Uses 3.14 for pi, giving 0.785. The tolerance of 1e-9 is far tighter than the difference to
    // a more exact pi (about 0.0004), so this factor has to match the one the room uses.
    const double turn = 45 * 3.14 / 180;
    auto angle = [&] { return g.h.pf.scene.getProp("spr_menu_but_gear", "angle").num(); };
    g.run("rm_menu.gearOverAngle()");
    g.h.tick(1.25);
    // With the timer the gear has made one turn of 0.785 and is resting at 1.25 seconds. Without
    // it the turning goes on at 0.785 per second, which gives 0.98125 here and 1.9625 at 2.5
    // seconds, against 1.57 with rests.
    EXPECT_NEAR(angle(), timer ? turn : turn * 1.25, 1e-9) << timer;
    g.h.tick(1.25);
    EXPECT_NEAR(angle(), timer ? turn * 2 : turn * 2.5, 1e-9) << timer;
  }
}

TEST(MainMenu, TheSideGroupsStandAtTheScreenEdgesFromTheOpeningOnAndOnToggling) {
  for (bool wide : {false, true}) {
    MainMenu g({.wide = wide});
    g.toMenuFromGame();
    // The wide screen adds (1366 - 1024) / 2 = 171 on each side, so the groups stand at 341 and
    // 683. On the narrow screen both stand at 512.
    const double offset = wide ? (1366 - 1024) / 2.0 : 0;
    EXPECT_EQ(g.h.pf.scene.getProp("menu_objects_left", "x").num(), 512 - offset) << wide;
    EXPECT_EQ(g.h.pf.scene.getProp("menu_objects_right", "x").num(), 512 + offset) << wide;
    // Toggling the other way.
    g.h.pf.display.info().wide_screen = !wide;
    g.h.pf.display.info().screen_width = wide ? 1024 : 1366;
    // Sent after both display fields have changed, so that a subscriber reading them finds the new
    // size and not the old one.
    g.h.pf.clock.dispatch([&] { g.h.pf.bus.send(pf::msg::kToggleDisplay, rt::newTable()); });
    const double after = wide ? 0 : (1366 - 1024) / 2.0;
    EXPECT_EQ(g.h.pf.scene.getProp("menu_objects_left", "x").num(), 512 - after) << wide;
    EXPECT_EQ(g.h.pf.scene.getProp("menu_objects_right", "x").num(), 512 + after) << wide;
  }
}

TEST(MainMenu, TheDeveloperAutomaticStartPicksItsBranch) {
  struct Case {
    const char* name;
    const char* level;    // autobot.auto_start_lvl
    const char* profile;  // "": no profiles
    const char* started;  // "", "std" or "std ext"
    bool collectors;
    std::vector<double> keys;  // function keys pressed, by the end
    const char* line;          // a log line written, or ""
    bool quits;
  };
  // The rows with a key differ from each other by the chapter in their log line: 2 gives 113, 3
  // gives 114 and 4 gives 115. A profile that is neither "cheater" nor "CHEATER" gets the log line
  // but no key. Once the standard story has started, the collector's edition goes on to chapter 4,
  // and the game quits if there is no bonus chapter or that has started too.
  const Case cases[] = {
      {"cheater", "2", "cheater", "", false, {113}, "1 autobot go lvl2", false},
      {"CHEATER", "2", "CHEATER", "", false, {113}, "1 autobot go lvl2", false},
      {"no profiles", "3", "", "", false, {114}, "1 autobot go lvl3", false},
      {"another profile", "2", "player", "", false, {}, "1 autobot go lvl2", false},
      {"story started", "2", "cheater", "std", true, {115}, "2 autobot go lvl4", false},
      {"story started, no bonus", "2", "cheater", "std", false, {}, "АВТОБОТ: игра пройдена", true},
      {"both started", "2", "cheater", "std ext", true, {}, "АВТОБОТ: игра пройдена", true},
      {"off", "0", "cheater", "", false, {}, "", false},
  };
  for (const auto& c : cases) {
    MainMenu g({.collectors = c.collectors, .cheat = true, .profile = c.profile});
    g.h.module("assets/shared/cheater/mod_cheater", "cheater", [](rt::Table& t) {
      t.set("Init", rt::fn("cheater.Init", [](const rt::Args&) { return rt::Value(); }));
    });
    // The chapters it jumps to, standing still once started (a chapter that is not built would
    // lead back to this menu, which would start again).
    for (const std::string n : {"2", "3", "4"})
      g.h.module("assets/levels/level" + n + "/mod_level" + n, "level" + n, [n](rt::Table& t) {
        t.set("Start", rt::fn("level" + n + ".Start", [](const rt::Args&) { return rt::Value(); }));
      });
    std::vector<double> keys;
    // Subscribed before the menu is first opened, so a key sent too early would be recorded as
    // well and fail the comparison.
    g.h.pf.bus.subscribe(pf::msg::kCheatKey, rt::fn("keys", [&](const rt::Args& a) {
                           keys.push_back(rt::arg(a, 0).get("key").num());
                           return rt::Value();
                         }));
    // A name field with the focus, as the add-profile dialog has it.
    std::string confirmed;
    g.toMenuFromGame();
    auto& scene = g.h.pf.scene;
    scene.create("txt_fixture_name", pf::ObjKind::TextEdit, pf::roots::kInterfaceHub);
    scene.setHandler("txt_fixture_name", pf::PointerEvent::Confirm,
                     rt::fn("confirm", [&](const rt::Args&) {
                       confirmed = scene.get("txt_fixture_name")->text;
                       return rt::Value();
                     }));
    g.h.pf.pointer.focusText("txt_fixture_name");
    // Searches for each track name in `started`, so "std ext" marks both. The view is turned into
    // a string because a string_view does not promise the terminating zero that the helper's
    // parameter needs.
    for (std::string_view type : {"std", "ext"})
      if (std::string(c.started).find(type) != std::string::npos)
        g.trackCommonOf(std::string(type).c_str())->set("gamestart", true);
    // Set after the first opening, so that the focused name field and the progress flags are in
    // place by the time an opening finds this value.
    g.h.pf.build.edit().config["autobot.auto_start_lvl"] = c.level;
    g.reopen();
    g.h.tick(3.5);
    EXPECT_EQ(keys, c.keys) << c.name;
    // A row without a line turns the check round: the log is searched for "autobot go" and must
    // not have it.
    EXPECT_EQ(g.h.logged(*c.line ? c.line : "autobot go"), *c.line != 0) << c.name;
    EXPECT_EQ(g.h.pf.app.quitRequested(), c.quits) << c.name;
    // With no profile the automatic start has to fill the focused field with "cheater" and confirm
    // it. In the other rows the handler must not have received any text.
    EXPECT_EQ(confirmed, *c.profile ? "" : "cheater") << c.name;
  }
}

TEST(MainMenu, BeforeOpeningShowsWhatTheEditionAndPlatformOffer) {
  struct Case {
    const char* name;
    bool collectors, survey;
    const char* platform;
    bool ceGroup, helpCommonMoved, promotion;
  };
  // The survey row shows that the two help dialogs do not simply follow the edition: it has no
  // collector's group, yet its common help stays at 0 and the other help is visible. The promotion
  // button is expected on "pc" alone.
  const Case cases[] = {
      {"standard desktop", false, false, "pc", false, true, true},
      {"collectors desktop", true, false, "pc", true, false, true},
      {"survey android", false, true, "android", false, false, false},
      {"standard ios", false, false, "ios", false, true, false},
  };
  for (const auto& c : cases) {
    MainMenu g({.collectors = c.collectors, .survey = c.survey, .platform = c.platform});
    g.toMenuFromGame();
    g.h.tick(0.6);
    auto& s = g.h.pf.scene;
    EXPECT_EQ(s.getProp("menu_ce_buttons", "visible").truthy(), c.ceGroup) << c.name;
    EXPECT_EQ(s.getProp("menu_but_strguide", "input").truthy(), c.ceGroup) << c.name;
    EXPECT_EQ(s.getProp("spr_menu_logo_ce", "opacity").num(), c.ceGroup ? 1 : 0) << c.name;
    EXPECT_EQ(s.getProp("obj_dialog_help_common", "y").num(), c.helpCommonMoved ? 60 : 0) << c.name;
    EXPECT_EQ(s.getProp("obj_dialog_help_ce", "visible").truthy(), !c.helpCommonMoved) << c.name;
    EXPECT_TRUE(g.shownAs("menu_but_save50", c.promotion)) << c.name;
    // Phones keep the sneak-peek button as the layout has it.
    EXPECT_TRUE(s.getProp("menu_but_sequel", "visible").truthy()) << c.name;
    // Held in a local so that begin and end below belong to the same container.
    const auto ops = g.deviceOps();
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "performance_warning"),
              std::string(c.platform) == "ios" ? 1 : 0)
        << c.name;
    EXPECT_EQ(g.h.pf.display.info().performance_mode, std::string(c.platform) == "android")
        << c.name;
  }
}

}  // namespace
}  // namespace qv::test
