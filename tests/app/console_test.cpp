#include "app/console.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/pointer.h"
#include "platform/headless/profiles.h"
#include "platform/messages.h"
#include "support/child_process.h"
#include "support/harness.h"
#include "support/room_play.h"

namespace qv {
namespace {

struct ConsoleTest : ::testing::Test {
  explicit ConsoleTest(test::HarnessOptions o = {}) : h(std::move(o)) {}
  test::Harness h;
  std::ostringstream out;
  app::Console console{h.game, out};

  std::string run(const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  }
};

TEST_F(ConsoleTest, RefusesBadInputWithOneLineAndGoesOn) {
  struct Case {
    const char* line;
    const char* answer;
  };
  const Case cases[] = {
      {"frobnicate", "error: unknown command frobnicate (try help)\n"},
      {"tick", "error: usage: tick SECONDS\n"},
      {"tick soon", "error: not a number: soon\n"},
      {"tick -1", "error: time only moves forward\n"},
      {"press 1", "error: usage: press X Y [OBJECT]\n"},
      {"press 1 1 nowhere", "error: no object nowhere\n"},
      {"click nowhere", "error: no object nowhere\n"},
      {"get nowhere", "error: no object nowhere\n"},
      {"key 112", "error: developer keys need --cheat\n"},
      {"panel", "error: the panel needs --cheat\n"},
      {"tree cheater", "error: no object cheater\n"},
      {"screenshot ../profile", "error: a screenshot is named by a plain file name: ../profile\n"},
      {"screenshot .hidden", "error: a screenshot is named by a plain file name: .hidden\n"},
      // Numbers no command can act on, and a drag that goes nowhere.
      {"tick nan", "error: not a number: nan\n"},
      {"tick inf", "error: not a number: inf\n"},
      {"tick 1e13", "error: at most 3600 s in one tick\n"},
      {"press nan nan", "error: not a number: nan\n"},
      {"move 1 -inf", "error: not a number: -inf\n"},
      {"press 1e300 0", "error: 1e300 is out of range (-1000000 to 1000000)\n"},
      {"key nan", "error: not a number: nan\n"},
      {"key 1e300", "error: 1e300 is out of range (0 to 65535)\n"},
      {"key 1.5", "error: a key code is a whole number: 1.5\n"},
      {"drag app_root app_root", "error: cannot drag app_root onto itself\n"},
      // A console that was given no way to start the game again.
      {"relaunch", "error: this console cannot launch the game again\n"},
      {"relaunch now", "error: relaunch: unknown option now\n"},
      {"relaunch --edition deluxe", "error: relaunch: --edition cannot be deluxe\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.line), c.answer) << c.line;
  EXPECT_EQ(h.pf.clock.now(), 0);  // nothing above moved the time
  EXPECT_EQ(run("tick 0.5"), "time 0.5\n");
  // A long wait says where it has got to.
  EXPECT_EQ(run("tick 1300"), "tick: at 600.5\ntick: at 1200.5\ntime 1300.5\n");
  // Outside text in an answer is cut, with its length.
  const std::string word(5000, 'w');
  const std::string answer = run(word);
  EXPECT_LT(answer.size(), 300u);
  EXPECT_NE(answer.find("(5027 bytes)"), std::string::npos) << answer;
}

TEST_F(ConsoleTest, CallRunsCodeStringsAndRefusesOthers) {
  int calls = 0;
  h.module("assets/test/mod_probe", "probe", [&](rt::Table& t) {
    t.set("Hit", rt::fn("Hit", [&](const rt::Args& a) {
            ++calls;
            return rt::Value(rt::arg(a, 0).num() + 1);
          }));
  });
  ASSERT_TRUE(h.rt.load("assets/test/mod_probe"));
  EXPECT_EQ(run("call probe.Hit(41)"), "= 42\n");
  EXPECT_EQ(run("call probe.Hit(1 + 1)"), "");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(h.logged("code string refused"));
}

TEST_F(ConsoleTest, ClickGoesThroughHitTesting) {
  auto& scene = h.pf.scene;
  ASSERT_TRUE(scene.create("spr_button", pf::ObjKind::Sprite, pf::roots::kLevelHub));
  scene.set("spr_button", *rt::newTable({{"x", 100}, {"y", 100}, {"width", 50}, {"height", 20}}));
  int downs = 0;
  scene.setHandler("spr_button", pf::PointerEvent::Down,
                   rt::Value(rt::fn("down", [&](const rt::Args&) {
                     ++downs;
                     return rt::Value();
                   })));
  EXPECT_EQ(run("click spr_button"), "clicked spr_button at 100 100\n");
  EXPECT_EQ(downs, 1);
  // A blocker in front swallows the click.
  ASSERT_TRUE(scene.create("obj_blocker", pf::ObjKind::Group, pf::roots::kInterfaceHub));
  scene.set("obj_blocker",
            *rt::newTable({{"hit", rt::newTable({{"x", 0}, {"y", 0}, {"w", 1024}, {"h", 768}})}}));
  EXPECT_EQ(run("click spr_button"), "clicked obj_blocker at 100 100\n");
  EXPECT_EQ(downs, 1);
  // A press that names what it is meant for is refused where something else takes it.
  EXPECT_EQ(run("press 100 100 spr_button"),
            "error: a press at 100 100 reaches obj_blocker, not spr_button\n");
  EXPECT_EQ(h.pf.pointer.pressedObject(), "");
  EXPECT_EQ(run("press 100 100 obj_blocker"), "pressed obj_blocker\n");
  run("release");
}

// The ambience and music rotation as a player at the console hears them.
// Chapter 3's zone frame hangs under the zone: its bottom strip, whose centre the bar covers, is
// listed where a press reaches it, and the line names it. A closed zone's use places are no drop.
TEST_F(ConsoleTest, MovesReachTheZoneFramesCoveredStripAndNameWhatAPressReaches) {
  h.startLevel("level3");
  h.tick(40);
  const auto lines = [this] {
    std::vector<std::string> out;
    std::istringstream in(run("moves"));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  for (const auto& line : lines())
    EXPECT_EQ(line.find("obj_thicket_use_"), std::string::npos) << line;
  run("call cmn.GotoSubRoom('zz_thicket')");
  h.tick(3);
  std::string strip;
  for (const auto& line : lines())
    if (line.starts_with("  press ") && line.ends_with(" obj_int_frame_subroom_bot ; release"))
      strip = line.substr(2, line.find(" ; ") - 2);
  ASSERT_FALSE(strip.empty()) << run("moves");
  EXPECT_EQ(run(strip), "pressed obj_int_frame_subroom_bot\n");
  run("release");
}

TEST_F(ConsoleTest, SoundsShowTheAmbienceAndTheRotation) {
  // Without the menu level, whose intro music would end the rotation.
  h.rt.registerModule("assets/levels/menu/mod_menu", "menu", nullptr);
  h.game.launch();
  for (const char* line : {"call cmn.PlayAudio('env','env_a')", "call cmn.PlayAudio('env','env_b')",
                           "call cmn.StopAllEnv('env_b')", "call cmn.PlayAudio('env','env_b')",
                           "call common_impl.PlayBackgroundMusic()", "tick 150"})
    run(line);
  std::istringstream sounds(run("sounds"));
  std::vector<std::string> envB, envAStops, music;
  for (std::string line; std::getline(sounds, line);) {
    if (line.ends_with("play env env_b loop fade 2")) envB.push_back(line);
    if (line.ends_with("stop env env_a fade 2")) envAStops.push_back(line);
    if (line.find("play mus assets/levels/common/audio/aud_mus_env_") != std::string::npos)
      music.push_back(line);
  }
  EXPECT_EQ(envB.size(), 1u);
  EXPECT_EQ(envAStops.size(), 1u);
  ASSERT_EQ(music.size(), 2u);
  EXPECT_TRUE(music[0].starts_with("0 ")) << music[0];
  EXPECT_TRUE(music[1].starts_with("150 ")) << music[1];
  EXPECT_NE(music[0].substr(music[0].find(' ')), music[1].substr(music[1].find(' ')));
}

TEST_F(ConsoleTest, StateShowsTheSavedRecordByPath) {
  auto record = h.pf.profiles.record();
  ASSERT_TRUE(record);
  record->set(
      "progress",
      rt::newTable({{"std", rt::newTable({{"common", rt::newTable({{"chapter", "level1"}})}})}}));
  EXPECT_EQ(run("state progress.std.common.chapter"), "\"level1\"\n");
  EXPECT_EQ(run("state progress.ext"), "saved_state.progress.ext is absent\n");
}

// The value of `prop` of the object itself, the first one `get` prints.
std::string firstProp(const std::string& answer, const std::string& prop) {
  const std::string key = ". " + prop + " = ";
  const auto at = answer.find(key);
  if (at == std::string::npos) return "";
  const auto from = at + key.size();
  return answer.substr(from, answer.find('\n', from) - from);
}

// A black-bar text fades in over 0.3 s, eased in and out: read half-way, it stands half-way.
TEST_F(ConsoleTest, AnEasedFadeReadsHalfWayAtHalfTime) {
  h.game.launch();
  run("call interface.WidgetAdd(InterfaceWidget_BlackBarText)");
  run("call interface.BBTShow('str_test')");
  run("tick 0.15");
  EXPECT_EQ(firstProp(run("get int_blackbartext_impl"), "opacity"), "0.5");
  run("tick 0.15");
  EXPECT_EQ(firstProp(run("get int_blackbartext_impl"), "opacity"), "1");
}

// A level that hid the interface and took its input hands the next one both back.
TEST_F(ConsoleTest, ALevelSwitchHandsOverAVisibleInterfaceThatTakesInput) {
  h.game.launch();
  run("call interface.InterfaceSetVisible(false, false)");
  run("call interface.InterfaceSetInput(0)");
  run("call common.LevelSwitch('menu')");
  run("tick 0.5");
  const std::string root = run("get interface_root");
  EXPECT_EQ(firstProp(root, "opacity"), "1");
  EXPECT_EQ(firstProp(root, "visible"), "true");
  EXPECT_EQ(firstProp(run("get interface_origin"), "input"), "true");
}

// The quit message: its "no" closes it, its "yes" ends the run like `quit`, and nothing after
// that is read.
TEST_F(ConsoleTest, TheGamesOwnQuitEndsTheRun) {
  h.game.launch();
  run("call interface.WidgetAdd(InterfaceWidget_Window)");  // what a level's start adds
  for (const char* line : {"call common.DialogWindowShow('common','quit',false)", "tick 1",
                           "click dialog_common_button_right", "tick 1"})
    EXPECT_TRUE(console.execute(line)) << line;
  EXPECT_FALSE(h.pf.scene.isShown("wnd_dialog_common")) << "no closes the message";
  std::istringstream script(
      "call common.DialogWindowShow('common','quit',false)\n"
      "tick 1\n"
      "click dialog_common_button_left\n"
      "tick 5\n");
  out.str("");
  console.run(script);
  EXPECT_TRUE(h.pf.app.quitRequested());
  EXPECT_NE(out.str().find("clicked dialog_common_button_left"), std::string::npos) << out.str();
  EXPECT_TRUE(out.str().ends_with("\nthe game quits\n")) << out.str();
  EXPECT_EQ(h.pf.clock.now(), 3.0) << "the tick after the quit is not run";
  EXPECT_FALSE(console.execute("tick 1"));
}

// The launch as a player at the console sees it: the intro on the desktop, skipped step by
// step, into the main menu with its music, and the gear sub-menu.
TEST_F(ConsoleTest, TheLaunchPlaysTheIntroIntoTheMainMenu) {
  h.game.launch();
  EXPECT_EQ(run("tick 1.8"), "time 1.8\n");
  // During the logo's hold a press cuts it short.
  EXPECT_EQ(run("click obj_intro_logo"), "clicked obj_intro_logo at 512 384\n");
  run("tick 0.8");
  EXPECT_EQ(run("call room.GetCurrent()"), "= rm_intro\n");
  run("tick 1.1");  // the room's skip area opens 1 s into the maker's video
  EXPECT_EQ(run("click obj_intro_video_skip"), "clicked obj_intro_video_skip at 512 384\n");
  run("tick 1.8");
  EXPECT_EQ(run("click obj_int_dialog_video_skip").substr(0, 33),
            "clicked obj_int_dialog_video_skip");
  run("tick 2");
  EXPECT_EQ(run("call room.GetCurrent()"), "= rm_menu\n");
  run("tick 0.6");
  const std::string sounds = run("sounds");
  const auto rise =
      sounds.find("play mus assets/levels/menu/rm_menu/audio/aud_rise_main_theme_mus");
  const auto theme =
      sounds.find("play mus assets/levels/menu/rm_menu/audio/aud_main_theme_mus loop");
  ASSERT_NE(rise, std::string::npos) << sounds;
  ASSERT_NE(theme, std::string::npos) << sounds;
  EXPECT_LT(rise, theme);
  EXPECT_NE(sounds.find("playing mus assets/levels/menu/rm_menu/audio/aud_main_theme_mus"),
            std::string::npos);
  // The first-launch checks found no profile and ask for one; once made, the menu is usable.
  EXPECT_EQ(run("call int_window.GetWindows()"), "= table\n");
  EXPECT_TRUE(h.pf.scene.isShown("wnd_dialog_addprofile"));
  run("type ANNA");
  run("click dialog_addprofile_button_center");
  run("tick 2");
  EXPECT_FALSE(h.pf.scene.isShown("wnd_dialog_addprofile"));
  run("click menu_but_gear");
  run("tick 0.4");
  EXPECT_FALSE(h.rt.module("rm_menu")->get("sub_menu_active").truthy());
  run("tick 0.2");
  EXPECT_TRUE(h.rt.module("rm_menu")->get("sub_menu_active").truthy());
}

// The way a person starts a new game at the console: the intro, a profile made in the dialog
// the first launch opens, Play, a game mode and the dialog's Play; a second run on the same
// folder finds the profile.
// One run of the game on a data folder, launched and played through the intro.
struct ConsoleRun {
  explicit ConsoleRun(const std::string& dataDir) : h(options(dataDir)) {
    h.game.launch();
    for (const char* line :
         {"tick 1.8", "click obj_intro_logo", "tick 2", "click obj_intro_video_skip", "tick 1.8",
          "click obj_int_dialog_video_skip", "tick 3"})
      EXPECT_TRUE(console.execute(line)) << line;
  }
  static test::HarnessOptions options(const std::string& dataDir) {
    test::HarnessOptions o;
    o.data_dir = dataDir;
    return o;
  }
  std::string run(const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  }
  test::Harness h;
  std::ostringstream out;
  app::Console console{h.game, out};
};

TEST(ConsoleGame, FromTheLaunchIntoANewGameAndBackOnTheSameProfile) {
  test::TempDir dir;
  {
    ConsoleRun first(dir.path());
    ASSERT_TRUE(first.h.pf.scene.isShown("wnd_dialog_addprofile"));
    for (const char* line :
         {"type ANNA", "click dialog_addprofile_button_center", "tick 2", "click menu_but_play",
          "tick 1", "click dialog_gamemode_hardcore_check", "click dialog_gamemode_button_center",
          "tick 3"})
      ASSERT_TRUE(first.console.execute(line)) << line;
    EXPECT_EQ(first.h.pf.profiles.list(), std::vector<std::string>{"ANNA"});
    EXPECT_TRUE(first.h.logged("restarts with common.Start('level1');"));
    EXPECT_EQ(first.h.pf.profiles.record()->get("gamemode"), rt::Value(2));
    first.h.hp.profiles().close();
  }
  ConsoleRun second(dir.path());
  EXPECT_EQ(second.run("state currentprogress"), "\"std\"\n");
  EXPECT_FALSE(second.h.pf.scene.isShown("wnd_dialog_addprofile"));
  EXPECT_EQ(second.h.pf.profiles.current(), "ANNA");
}

// Runs `line`, then the clock until the level switch it asked for has run; answers the time.
double switchLevel(ConsoleRun& r, const std::string& line) {
  const int before = r.h.pf.level.switchCount();
  r.run(line);
  for (int i = 0; i < 100 && r.h.pf.level.switchCount() == before; ++i) r.run("tick 0.1");
  EXPECT_GT(r.h.pf.level.switchCount(), before) << line;
  return r.h.pf.clock.now();
}

// Every level starts silent: the loops and tracks of the level before end with it, whichever
// way the player goes, and `sounds` lists as playing only what the new level started.
TEST(ConsoleGame, AfterALevelSwitchOnlyTheNewLevelsTracksPlay) {
  test::TempDir dir;
  ConsoleRun r(dir.path());
  for (const char* line : {"type ANNA", "click dialog_addprofile_button_center", "tick 2",
                           "click menu_but_play", "tick 1", "click dialog_gamemode_casual_check"})
    ASSERT_TRUE(r.console.execute(line)) << line;
  ASSERT_FALSE(r.h.pf.sound.playing("mus").empty()) << "the menu's theme plays before";
  struct Case {
    const char* name;
    const char* line;
    const char* room;
  };
  const Case cases[] = {
      {"the main menu into the chapter", "click dialog_gamemode_button_center", "rm_parkinglot"},
      {"the chapter to the main menu", "call common.LevelSwitch('menu','game')", "rm_menu"},
      {"the main menu back into the chapter", "call common.LevelSwitch('level1')", "rm_parkinglot"},
      {"the chapter into itself", "call common.LevelSwitch('level1')", "rm_parkinglot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double at = switchLevel(r, c.line);
    r.run("tick 30");
    EXPECT_EQ(r.run("call room.GetCurrent()"), std::string("= ") + c.room + "\n");
    EXPECT_EQ(test::tracksLeftFrom(r.h, at), std::vector<std::string>{});
    const std::string sounds = r.run("sounds");
    EXPECT_EQ(sounds.find("playing snd "), std::string::npos) << "effects have ended";
    if (std::string(c.room) != "rm_menu") {
      EXPECT_EQ(sounds.find("playing mus assets/levels/menu/"), std::string::npos);
    }
  }
}

// Set in the process that launches again on the folder the options were changed in.
constexpr const char* kOptionsDir = "QV_CONSOLE_OPTIONS_DIR";

// Where each slider's knob is put (0 to 218 along its track) and the box states it leads to.
struct SliderSetting {
  const char* slider;
  const char* channel;  // "" for the gamma
  double x;
};
const SliderSetting kSliders[] = {{"sfx", "snd", 54},
                                  {"env", "env", 109},
                                  {"mus", "mus", 163},
                                  {"voc", "voc", 22},
                                  {"gamma", "", 65}};
const char* const kBoxes[] = {"fullscreen", "widescreen", "cursor", "perfmode"};

// The player's options, set in the dialog of the main menu, are the platform's at the next
// launch from the start, and the dialog shows them there again.
TEST(ConsoleGame, TheOptionsLastIntoTheNextLaunch) {
  if (const char* left = std::getenv(kOptionsDir)) {
    ConsoleRun again(left);
    const auto& display = again.h.pf.display.info();
    EXPECT_TRUE(display.full_screen);
    EXPECT_TRUE(display.wide_screen);
    EXPECT_TRUE(display.system_cursor);
    EXPECT_TRUE(display.performance_mode);
    for (const auto& s : kSliders) {
      const double at = s.x / 218;
      if (*s.channel)
        EXPECT_NEAR(again.h.pf.sound.volume(s.channel), at, 1e-9) << s.slider;
      else
        EXPECT_NEAR(display.gamma, at + 0.5, 1e-9);
    }
    again.run("click menu_but_options");
    again.run("tick 1");
    for (const auto& s : kSliders)
      EXPECT_NEAR(again.h.props(std::string("spr_dialog_options_") + s.slider + "_scroll_slider").x,
                  s.x, 1e-9)
          << s.slider;
    // Full and wide screen are lit, the system cursor and the performance mode are not.
    for (const char* box : kBoxes)
      EXPECT_EQ(again.h.props(std::string("spr_dialog_options_") + box + "_check_light").opacity,
                std::string(box).ends_with("screen") ? 1 : 0)
          << box;
    return;
  }
  test::TempDir dir;
  {
    ConsoleRun first(dir.path());
    for (const char* line : {"type ANNA", "click dialog_addprofile_button_center", "tick 2",
                             "click menu_but_options", "tick 1"})
      ASSERT_TRUE(first.console.execute(line)) << line;
    auto& pointer = first.h.hp.pointer();
    for (const auto& s : kSliders) {
      const auto track = pointer.centreOf(std::string("spr_dialog_options_") + s.slider + "_track");
      ASSERT_TRUE(track) << s.slider;
      const std::string y = rt::formatNumber(track->y);
      first.run("press " + rt::formatNumber(track->x - 109 + s.x) + " " + y);
      first.run("release");
    }
    for (const char* box : kBoxes) first.run(std::string("click dialog_options_") + box + "_check");
    first.run("click dialog_options_button_center");
    first.run("tick 1");
    first.run("quit");
    first.h.game.close();
    first.h.hp.profiles().close();
  }
  const test::ChildRun child =
      test::runTestInNewProcess(test::currentTestName(), kOptionsDir, dir.path());
  EXPECT_EQ(child.status, 0) << child.output;
  EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
}

// A phone as a player meets it on a fresh folder: the device has started, so the intro asks
// for the consent; once given, the logos follow and the way into a new game reports its
// analytics events in their order; the next launch goes straight to the logos, and the data
// deleted from the gear menu asks for the consent again.
TEST(ConsoleGame, APhoneAsksTheConsentOnceAndReportsTheWayIntoANewGame) {
  test::TempDir dir;
  test::HarnessOptions o;
  o.data_dir = dir.path();
  o.build.platform = "android";
  auto launch = [&o](std::ostringstream& out) {
    auto h = std::make_unique<test::Harness>(o);
    h->game.launch();
    app::Console(h->game, out).execute("tick 3");
    return h;
  };
  {
    std::ostringstream out;
    auto h = launch(out);
    app::Console console(h->game, out);
    ASSERT_TRUE(h->pf.scene.isShown("wnd_dialog_gdpr"));
    for (const char* line :
         {"click btn_dialog_gdpr_accept", "tick 1.8", "click obj_intro_logo", "tick 2",
          "click obj_intro_video_skip", "tick 1.8", "click obj_int_dialog_video_skip", "tick 3",
          "type ANNA", "click dialog_addprofile_button_center", "tick 2", "click menu_but_play",
          "tick 1", "click dialog_gamemode_casual_check", "click dialog_gamemode_button_center",
          "tick 3"})
      ASSERT_TRUE(console.execute(line)) << line;
    EXPECT_EQ(out.str().find("error:"), std::string::npos) << out.str();
    std::vector<int> codes;
    for (const auto& call : h->pf.mobile.history())
      if (call.op == "analytics" && call.args[0].num() <= 7)
        codes.push_back(static_cast<int>(call.args[0].num()));
    // The mode is reported as the dialog closes, then the start through the transition.
    EXPECT_EQ(codes, (std::vector<int>{2, 3, 4, 5, 7, 6}));
    EXPECT_TRUE(h->logged("restarts with common.Start('level1');"));
    h->game.close();
    h->hp.profiles().close();
  }
  std::ostringstream out;
  auto h = launch(out);
  EXPECT_FALSE(h->pf.scene.isShown("wnd_dialog_gdpr"));
  EXPECT_GT(h->props("obj_intro_logo").opacity, 0) << "the logos follow at once";
  app::Console console(h->game, out);
  for (const char* line :
       {"tick 1.8", "click obj_intro_logo", "tick 2", "click obj_intro_video_skip", "tick 1.8",
        "click obj_int_dialog_video_skip", "tick 3", "click menu_but_gear", "tick 0.6",
        "click menu_but_personaldata", "tick 1", "click dialog_common_button_right", "tick 4"})
    ASSERT_TRUE(console.execute(line)) << line;
  EXPECT_EQ(console.execute("call room.GetCurrent()"), true);
  EXPECT_TRUE(h->pf.scene.isShown("wnd_dialog_gdpr")) << out.str();
}

// What a phone's device is asked, as the console shows it: only what is new since the last
// look; and the back button, which the game answers on Android and ignores elsewhere.
TEST(ConsolePhone, DeviceShowsWhatIsNewAndBackReachesTheGameOnAndroidOnly) {
  for (const char* platform : {"android", "ios"}) {
    SCOPED_TRACE(platform);
    test::HarnessOptions o;
    o.build.platform = platform;
    test::Harness h(o);
    std::ostringstream out;
    app::Console console(h.game, out);
    h.game.launch();
    console.execute("tick 3");
    out.str("");
    console.execute("device");
    EXPECT_NE(out.str().find("game_can_start\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("analytics 2 {}\n"), std::string::npos) << out.str();
    out.str("");
    console.execute("device");
    EXPECT_EQ(out.str(), "");
    int backs = 0;
    h.rt.module("common_impl")->set("AndroidBackPressed", rt::fn("back", [&](const rt::Args&) {
                                      ++backs;
                                      return rt::Value();
                                    }));
    console.execute("back");
    EXPECT_EQ(backs, std::string(platform) == "android" ? 1 : 0);
  }
}

// A chapter whose module is not part of the game yet leaves the player at the main menu.
TEST_F(ConsoleTest, AChapterNotBuiltYetLeadsBackToTheMainMenu) {
  h.game.launch();
  run("call common.LevelSwitch('level5')");
  run("tick 2");
  EXPECT_TRUE(h.logged("common.Start: no module for the level 'level5'; back to the main menu"));
  EXPECT_TRUE(h.logged("restarts with common.Start('menu','game');"));
  EXPECT_EQ(run("call room.GetCurrent()"), "= rm_menu\n");
  run("tick 0.6");
  run("click menu_but_gear");
  run("tick 0.6");
  EXPECT_TRUE(h.rt.module("rm_menu")->get("sub_menu_active").truthy());
}

struct ConsoleCheatTest : ConsoleTest {
  static test::HarnessOptions cheat() {
    test::HarnessOptions o;
    o.build.cheat = true;
    return o;
  }
  ConsoleCheatTest() : ConsoleTest(cheat()) {}
};

TEST_F(ConsoleCheatTest, AKeyReachesTheGameAsTheDeveloperKeyAndThePanelsKey) {
  std::vector<std::string> heard;
  for (const char* message : {pf::msg::kCheatKey, pf::msg::kCheatPanelKey})
    h.pf.bus.subscribe(
        message, rt::Value(rt::fn("heard", [&heard, message](const rt::Args& a) {
          heard.push_back(std::string(message) + " " + rt::arg(a, 0).get("key").toString());
          return rt::Value();
        })));
  run("key 81");
  EXPECT_EQ(heard, (std::vector<std::string>{std::string(pf::msg::kCheatKey) + " 81",
                                             std::string(pf::msg::kCheatPanelKey) + " 81"}));
  h.game.launch();
  h.tick(0.5);
  EXPECT_EQ(run("panel"), "panel\n");
  EXPECT_TRUE(h.props("cheater").visible);
  // Without a data folder there is nowhere to save a picture.
  EXPECT_EQ(run("screenshot"), "error: no screenshot saved (see the log)\n");
}

TEST_F(ConsoleTest, TypeAndEnterReachTheFocusedTextEdit) {
  EXPECT_EQ(run("type abc"), "error: no text edit has the focus\n");
  EXPECT_EQ(run("key 13"), "error: no text edit has the focus\n");
  auto& scene = h.pf.scene;
  ASSERT_TRUE(scene.create("txt_name", pf::ObjKind::TextEdit, pf::roots::kLevelHub));
  std::string confirmed;
  scene.setHandler("txt_name", pf::PointerEvent::Confirm,
                   rt::Value(rt::fn("ok", [&](const rt::Args&) {
                     confirmed = scene.get("txt_name")->text;
                     return rt::Value();
                   })));
  h.pf.pointer.focusText("txt_name");
  EXPECT_EQ(run("type Zoë and Ann"), "typed into txt_name\n");
  EXPECT_EQ(run("key 13"), "key 13\n");
  EXPECT_EQ(confirmed, "Zoë and Ann");
}

// The extras room of the collector's edition as a player at the console reaches it: from the
// main menu, a page browsed, a track played and paused, and back through the return control.
struct ConsoleCollectorsTest : ConsoleTest {
  static test::HarnessOptions collectors() {
    test::HarnessOptions o;
    o.build.collectors = true;
    return o;
  }
  ConsoleCollectorsTest() : ConsoleTest(collectors()) {}
};

TEST_F(ConsoleCollectorsTest, TheExtrasRoomIsReachedBrowsedPlayedAndLeft) {
  h.game.launch();
  run("call common.LevelSwitch('menu','game')");
  run("tick 1.2");
  run("click menu_but_extra");
  run("tick 1.5");
  EXPECT_EQ(run("call room.GetCurrent()"), "= rm_extra\n");
  run("click obj_extra_btn_wallpaper");
  run("click spr_extra_arr_wallpaper_right");
  EXPECT_EQ(firstProp(run("get txt_extra_btnplay_wallpaper"), "text"), "\"2/12\"");
  run("click obj_extra_btn_music");
  run("click spr_extra_music_play_3");
  run("tick 1");
  run("click spr_extra_music_pause_3");
  const std::string sounds = run("sounds");
  const auto played = sounds.find("play mus assets/levels/menu/rm_extra/music/soundtrack_3 loop");
  const auto stopped =
      sounds.find("stop mus assets/levels/menu/rm_extra/music/soundtrack_3 fade 1.5");
  ASSERT_NE(played, std::string::npos) << sounds;
  ASSERT_NE(stopped, std::string::npos) << sounds;
  EXPECT_LT(played, stopped);
  run("click obj_extra_btn_back");
  run("tick 1.1");
  EXPECT_EQ(run("call room.GetCurrent()"), "= rm_menu\n");
}

}  // namespace
}  // namespace qv
