// The options dialog: its sliders and boxes, what it freezes from a game and releases, the video
// it pauses, and the saves of every close.
#include "levels/common/common_impl/dialog_fixture.h"
#include "platform/headless/config.h"
#include "platform/headless/profiles.h"

namespace qv::test {
namespace {

using rt::Value;
using Strings = std::vector<std::string>;

// Opens the options over fakes: the widgets frozen for a game, the level switch and the
// application close only write lines into `calls`. The order of those lines is what the tests
// compare.
class OptionsGame : public DialogGame {
 public:
  explicit OptionsGame(HarnessOptions o = {}) : DialogGame(std::move(o)) {
    makeProfile();
    // The game's widgets that the dialog freezes, as fakes that say what they were asked.
    for (const char* w :
         {"int_button_hint_impl", "int_button_skip_impl", "int_frame_subroom_impl"}) {
      auto t = rt::newTable();
      // The suffix becomes part of the recorded name, so a call without arguments reads
      // "int_button_hint_impl off".
      recordCalls(calls, t, "DisableActivityWhenOpenGameOptions", std::string(w) + " off");
      recordCalls(calls, t, "EnableActivityWhenCloseGameOptions", std::string(w) + " on");
      h.rt.setGlobal(w, t);
    }
    auto common = h.rt.module("common");
    // Leaving for the menu would otherwise carry the test out of the level; recorded, it ends as
    // two lines.
    recordCalls(calls, common, "LevelSwitch", "LevelSwitch");
    recordCalls(calls, common, "ApplicationClose", "ApplicationClose");
    recordCalls(calls, h.rt.module("common_impl"), "DialogCustomUpdate", "DialogCustomUpdate");
  }
  Strings calls;

  // The knob travels from 0 to 218, and a volume is its x divided by 218.
  double knob(const char* s) {
    return h.props(std::string("spr_dialog_options_") + s + "_scroll_slider").x;
  }
  // Goes through the shared button handler, which is told the dialog's name, whereas call()
  // reaches straight into the options table.
  Value press(const std::string& button) {
    return run("common.dialog.ButtonMouseDown('options','" + button + "')");
  }
  void call(const char* name, const rt::Args& args = {}) { dialogOp({"options", name}, args); }
  // The y stays fixed, as the sliders are only tested along x.
  void pointerAt(double x) { h.hp.pointer().move(x, 384); }
  bool open() { return dialog("options")->get("is_open").truthy(); }
  // The sample sounds asked for since `from`, as "<op> <channel> <path>".
  Strings samples(std::size_t from) const {
    // The sound record also holds sounds the dialog itself makes. The "ad_temp_" part of the path
    // picks out the samples, and " loop" is added only for a looping one.
    Strings out;
    const auto& all = h.pf.sound.history();
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i].path.find("ad_temp_") != std::string::npos)
        out.push_back(all[i].op + " " + all[i].channel + " " + all[i].path +
                      (all[i].loop ? " loop" : ""));
    return out;
  }
};

TEST(OptionsDialog, SlidersShowAndSetTheVolumesAndTheGamma) {
  OptionsGame g;
  // Gamma and volume are set before the opening, which is when the knobs take their places.
  g.h.pf.display.info().gamma = 1.0;
  g.h.pf.sound.setVolume("mus", 0.25);
  g.show("options", "menu");
  // Gamma runs from 0.5 to 1.5, so 1.0 is the middle, 109. A volume of 0.25 gives 0.25 * 218 =
  // 54.5, and a full one the right end, 218.
  EXPECT_EQ(g.knob("gamma"), 109);
  EXPECT_EQ(g.knob("mus"), 54.5);
  EXPECT_EQ(g.knob("sfx"), 218);
  struct Case {
    const char* slider;
    double x;
    const char* channel;  // nullptr: the gamma
    double value;
  };
  // Both ends of the gamma are covered, and for the volumes 54.5 / 218 = 0.25. The "sfx" slider is
  // the odd one out: its channel is called "snd".
  const Case cases[] = {{"gamma", 0, nullptr, 0.5}, {"gamma", 218, nullptr, 1.5},
                        {"sfx", 109, "snd", 0.5},   {"env", 0, "env", 0},
                        {"mus", 218, "mus", 1},     {"voc", 54.5, "voc", 0.25}};
  for (const auto& c : cases) {
    g.call("ScrollSet", {c.slider, c.x});
    const double value = c.channel ? g.h.pf.sound.volume(c.channel) : g.h.pf.display.info().gamma;
    EXPECT_DOUBLE_EQ(value, c.value) << c.slider << " at " << c.x;
    EXPECT_EQ(g.knob(c.slider), c.x) << c.slider;
  }
  struct Type {
    const char* slider;
    Value type;
  };
  // The type names differ from the slider names for music and voice, and a slider that is not
  // known gives nil.
  for (const auto& t :
       {Type{"sfx", Value("sfx")}, Type{"env", Value("env")}, Type{"mus", Value("soundtrack")},
        Type{"voc", Value("voice")}, Type{"gamma", Value("gamma")}, Type{"other", Value()}})
    EXPECT_EQ(g.run(std::string("common.GetSlideType('") + t.slider + "')"), t.type) << t.slider;
}

TEST(OptionsDialog, ADragPlaysOneSampleOnItsChannelAndTheDropSnapsBack) {
  struct Case {
    const char* slider;
    const char* channel;  // nullptr: no sample
  };
  for (const auto& c : {Case{"sfx", "snd"}, Case{"env", "env"}, Case{"mus", "mus"},
                        Case{"voc", "voc"}, Case{"gamma", nullptr}}) {
    OptionsGame g;
    g.show("options", "menu");
    // Taken after the opening, so sounds from the dialog's appearance do not count.
    const std::size_t before = g.h.pf.sound.history().size();
    const std::string s = c.slider;
    // Three drag steps follow one another as in a single held drag, at 500, -300 and 1000. The
    // last two lie beyond the track and must stop at 0 and 218.
    g.pointerAt(500);
    g.run("common_impl.DialogOptionsScrollDrag('" + s + "')");
    g.pointerAt(-300);
    g.run("common_impl.DialogOptionsScrollDrag('" + s + "')");
    EXPECT_EQ(g.knob(c.slider), 0) << s;
    g.pointerAt(1000);
    g.run("common_impl.DialogOptionsScrollDrag('" + s + "')");
    EXPECT_EQ(g.knob(c.slider), 218) << s;
    // The object being dragged is not the drawn knob and can be left far outside the track. The
    // drop has to bring it back to the knob's 218, or the next grab would start from the wrong
    // place.
    g.h.pf.scene.setProp("dialog_options_" + s + "_scroll_slider", "x", 700);
    g.run("common_impl.DialogOptionsScrollDrop('" + s + "')");
    EXPECT_EQ(g.h.props("dialog_options_" + s + "_scroll_slider").x, 218) << s;
    const std::string sample = "assets/levels/common/ad_temp_" + s;
    // One play for three drag steps shows that the sample is not started anew at each step, and
    // since it loops, the drop has to stop it. Gamma has nothing to hear and plays none.
    const Strings expected =
        c.channel ? Strings{std::string("play ") + c.channel + " " + sample + " loop",
                            std::string("stop ") + c.channel + " " + sample}
                  : Strings{};
    EXPECT_EQ(g.samples(before), expected) << s;
  }
}

TEST(OptionsDialog, BoxesShowTheSettingsAsReadBack) {
  struct Case {
    const char* box;
    bool refuse;  // the platform cannot switch the display now
    bool litBefore, litAfter;
  };
  // The refused rows stay dark although the box was clicked: a box shows the setting the platform
  // reports afterwards, not the one asked for.
  const Case cases[] = {
      {"fullscreen", false, false, true}, {"fullscreen", true, false, false},
      {"widescreen", false, false, true}, {"widescreen", true, false, false},
      {"cursor", false, true, false},     {"perfmode", false, true, false},
  };
  for (const auto& c : cases) {
    OptionsGame g;
    // The cast is to a reference, so a display of another kind would throw here instead of leaving
    // the case without its refusal.
    dynamic_cast<pf::headless::HeadlessDisplay&>(g.h.pf.display).setCanToggleFullScreen(!c.refuse);
    g.show("options", "menu");
    g.h.rt.module("common")->set("is_enabled_show_window", true);
    Strings shown;  // what the display-mode handler opens
    // Fetched before the entry is replaced, so that the wrapper can pass the call on to it and not
    // to itself.
    const Value show = g.h.rt.module("common")->get("DialogWindowShow");
    g.h.rt.module("common")->set(
        "DialogWindowShow", rt::fn("show", [&](const rt::Args& a) {
          shown.push_back(rt::arg(a, 0).toString() + " " + rt::arg(a, 1).toString());
          return show.call(a);
        }));
    const std::string stem = std::string("spr_dialog_options_") + c.box + "_check_";
    const std::string where = std::string(c.box) + (c.refuse ? " refused" : "");
    EXPECT_EQ(g.h.props(stem + "light").opacity, c.litBefore ? 1 : 0) << where;
    g.click(std::string("dialog_options_") + c.box + "_check");
    EXPECT_EQ(g.h.props(stem + "light").opacity, c.litAfter ? 1 : 0) << where;
    EXPECT_EQ(g.h.props(stem + "butt").x, c.litAfter ? 13 : -13) << where;
    EXPECT_FALSE(g.h.rt.global("common_dialog_togglescreen_is_changed_widescreen").truthy());
    const bool wide = std::string(c.box) == "widescreen";
    // A refusal is explained in the togglescreen dialog, whose parameter says which box it was:
    // "wide" or "full". A switch that worked opens nothing.
    EXPECT_EQ(shown,
              c.refuse ? Strings{wide ? "togglescreen wide" : "togglescreen full"} : Strings{})
        << where;
  }
  // The performance mode turns 0 into 1 and back, restarting the frame-rate check.
  OptionsGame g;
  g.show("options", "menu");
  // Put there by hand so that its removal can be seen; switching the performance mode takes the
  // old timer away.
  g.h.pf.scene.create("tmr_common_fps", pf::ObjKind::Timer, "cmn_timers");
  g.call("CheckDown", {"perfmode"});
  EXPECT_TRUE(g.h.pf.display.info().performance_mode);
  EXPECT_FALSE(g.h.pf.scene.exists("tmr_common_fps"));
  g.call("CheckDown", {"perfmode"});
  EXPECT_FALSE(g.h.pf.display.info().performance_mode);
}

TEST(OptionsDialog, FromTheMenuNothingIsFrozen) {
  OptionsGame g;
  g.show("options", "menu");
  // Opened from the menu there is no game to return to or leave, so only the centre button is
  // offered.
  EXPECT_FALSE(g.h.props("dialog_options_button_left").visible);
  EXPECT_TRUE(g.h.props("dialog_options_button_center").visible);
  EXPECT_FALSE(g.h.props("dialog_options_button_right").visible);
  EXPECT_FALSE(g.h.pf.level.frozen());
  EXPECT_TRUE(g.calls.empty());
  EXPECT_TRUE(g.open());
  g.click("dialog_options_button_center");
  EXPECT_FALSE(g.open());
  EXPECT_TRUE(g.calls.empty());
}

TEST(OptionsDialog, FromAGameTheWidgetsStandStillUntilTheReturn) {
  struct Case {
    const char* button;  // "" for the back key
    Strings after;
    bool frozenAfter;
  };
  const Strings thaw = {"int_button_hint_impl on", "int_button_skip_impl on",
                        "int_frame_subroom_impl on", "DialogCustomUpdate"};
  // Both ways back into the game thaw the widgets and the level. Leaving for the menu does
  // neither: the level stays frozen while the application close and the level switch go out, in
  // that order.
  const Case cases[] = {
      {"right", thaw, false},
      {"", thaw, false},  // the back key returns to the game as "right" does
      {"left", {"ApplicationClose", "LevelSwitch menu game"}, true},
  };
  for (const auto& c : cases) {
    OptionsGame g;
    g.show("options", "game");
    EXPECT_EQ(g.calls, (Strings{"int_button_hint_impl off", "int_button_skip_impl off",
                                "int_frame_subroom_impl off"}));
    EXPECT_TRUE(g.h.pf.level.frozen());
    EXPECT_TRUE(g.h.props("dialog_options_button_left").visible);
    EXPECT_FALSE(g.h.props("dialog_options_button_center").visible);
    // Drops the freezing lines, so that what is compared below comes from the close alone.
    g.calls.clear();
    const int saves = g.h.pf.profiles.saveCount();
    if (*c.button)
      g.press(c.button);
    else
      g.run("int_window.GetIntShown()");
    EXPECT_EQ(g.calls, c.after) << "'" << c.button << "'";
    EXPECT_EQ(g.h.pf.level.frozen(), c.frozenAfter) << "'" << c.button << "'";
    EXPECT_GT(g.h.pf.profiles.saveCount(), saves) << "'" << c.button << "'";
    EXPECT_FALSE(g.open());
    if (std::string(c.button) == "left") {
      EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_DEFAULT").num());
    }
  }
}

TEST(OptionsDialog, EveryCloseSavesProfilesAndSettings) {
  // Declared before the game and so destroyed after it, which keeps the directory there for as
  // long as the game may write to it.
  TempDir dir;
  HarnessOptions o;
  o.data_dir = dir.path();
  OptionsGame g(o);
  g.show("options", "menu");
  const int saves = g.h.pf.profiles.saveCount();
  // Set while the dialog is open, so finding it in settings.json shows that the close wrote the
  // settings out.
  g.h.pf.profiles.settings()->set("probe", 1);
  g.click("dialog_options_button_center");
  EXPECT_GT(g.h.pf.profiles.saveCount(), saves);
  const auto settings = g.h.hp.profiles().fileText("settings.json");
  ASSERT_TRUE(settings.has_value());
  EXPECT_NE(settings->find("probe"), std::string::npos);
}

TEST(OptionsDialog, AVideoOnScreenIsPausedWithTheSoundAndTheCreditsHidden) {
  OptionsGame g;
  // The dialog learns of a running video by the name this fake returns, and a scene object of that
  // name is created below for it to act on.
  auto video = rt::newTable();
  video->set("GetDialogVideoActive",
             rt::fn("active", [](const rt::Args&) { return Value("vid_probe"); }));
  g.h.rt.setGlobal("int_dialog_video", video);
  g.h.pf.scene.create("vid_probe", pf::ObjKind::Video, pf::roots::kLevelHub);
  g.show("options", "game");
  EXPECT_FALSE(g.h.props("dialog_options_button_credits").visible);
  EXPECT_FALSE(g.h.props("dialog_options_button_credits").input);
  EXPECT_TRUE(g.h.pf.sound.paused());
  g.press("right");
  EXPECT_FALSE(g.h.pf.sound.paused());
  EXPECT_FALSE(g.h.pf.level.frozen());
  // Without a video the credits are offered.
  g.h.rt.setGlobal("int_dialog_video", Value());
  g.show("options", "menu");
  EXPECT_TRUE(g.h.props("dialog_options_button_credits").visible);
  EXPECT_FALSE(g.h.pf.sound.paused());
}

// Back from the game-mode dialog only the texts are drawn again.
TEST(OptionsDialog, TheGameModeRefreshLeavesSlidersAndBoxes) {
  OptionsGame g;
  g.show("options", "game");
  g.call("ScrollSet", {"mus", 50});
  // A box drawn anew would be at 0 or 1, so a surviving 0.5 proves that this one was left alone.
  g.h.pf.scene.setProp("spr_dialog_options_cursor_check_light", "opacity", 0.5);
  // The first opening has frozen the widgets already; with its lines gone, a second freeze would
  // stand out.
  g.calls.clear();
  g.h.pf.profiles.record()->set("gamemode", 2);
  g.call("Open", {"gamemode"});
  EXPECT_EQ(g.knob("mus"), 50);
  EXPECT_EQ(g.h.props("spr_dialog_options_cursor_check_light").opacity, 0.5);
  EXPECT_EQ(g.h.props("txt_dialog_options_button_gamemode_mode").text, "str_dialog_hardcore");
  EXPECT_TRUE(g.calls.empty()) << "nothing is frozen twice";
  // The close still knows it was opened from a game.
  g.run("int_window.GetIntShown()");
  EXPECT_FALSE(g.h.pf.level.frozen());
}

TEST(OptionsDialog, TheVersionTextNamesThePlatform) {
  struct Case {
    const char* platform;
    const char* text;
  };
  // The pc text puts the platform's name before the version, while ios puts the build number after
  // it. The build answer is given in both cases, so its absence on pc comes from the dialog.
  for (const auto& c : {Case{"pc", "headless/1.0.0"}, Case{"ios", "1.0.0 77"}}) {
    HarnessOptions o;
    o.build.platform = c.platform;
    OptionsGame g(o);
    g.h.pf.mobile.setAnswer("build_version", "77");
    g.show("options", "menu");
    EXPECT_EQ(g.h.pf.scene.shownText("txt_dialog_options_info"), c.text) << c.platform;
  }
}

TEST(OptionsDialog, TheCreditsInTheMainMenuCloseTheOptionsProperly) {
  OptionsGame g;
  // The main menu is recognised by the flag and the current room together here, so both are set
  // before the dialog opens.
  g.h.rt.global("cmn").table()->set("is_inmenunow", true);
  g.h.rt.module("room")->set(
      "GetCurrent", rt::fn("GetCurrent", [](const rt::Args&) { return Value("rm_menu"); }));
  g.show("options", "menu");
  const int saves = g.h.pf.profiles.saveCount();
  g.click("dialog_options_button_credits");
  EXPECT_FALSE(g.open());
  // Going to the credits counts as a close like the others: the dialog is marked shut and the
  // profiles are saved before its window has flown out.
  EXPECT_GT(g.h.pf.profiles.saveCount(), saves);
  g.tick(0.31);
  EXPECT_TRUE(g.windows().empty());
}

}  // namespace
}  // namespace qv::test
