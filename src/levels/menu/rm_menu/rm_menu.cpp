// The main menu room `rm_menu`: its controls, the menu music, the bonus-chapter announcements of
// the collector's edition, the replay entries, the gear sub-menu and the developer automatic
// start of cheat builds.
#include <array>
#include <cmath>
#include <cstdlib>

#include "levels/common/room_kit/room_module.h"
#include "platform/messages.h"
#include "platform/names.h"
#include "platform/notices.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/port.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kRoom = "rm_menu";
constexpr const char* kSubMenu = "menu_port_hub_sub_menu";
constexpr const char* kGear = "spr_menu_but_gear";
constexpr const char* kGearTimer = "tmr_gear";
constexpr const char* kMusicTimer = "tmr_menu_mus";
constexpr const char* kAutobotTimer = "tmr_menu_autobot_game_start";
constexpr const char* kClick = "aud_menu_click_play_etc";
constexpr const char* kWelcomeClick = "aud_menu_click_welcome";
constexpr const char* kAmbience = "assets/levels/menu/rm_menu/audio/aud_rm_menu_env";
constexpr const char* kRiseTrack = "assets/levels/menu/rm_menu/audio/aud_rise_main_theme_mus";
constexpr const char* kMainTheme = "assets/levels/menu/rm_menu/audio/aud_main_theme_mus";

// In seconds: how long a pressed control stays enlarged before its action runs, the enlargement
// itself, and how long the opening track plays before the main theme replaces it.
constexpr double kTapBlock = 0.5, kPressedScale = 1.1, kRiseTime = 0.521;
// One turn is 45 degrees, about 0.785 radians, so eight turns make roughly a full circle.
constexpr double kGearTurn = 45 * 3.14 / 180, kGearTurnTime = 1, kGearRest = 0.5;
// The function keys of the developer keys: F1 is 112.
constexpr int kFunctionKeyBase = 111;

const rt::Table kShown{
    {prop::input, true}, {prop::visible, true}, {prop::active, true}, {prop::opacity, 1}};
const rt::Table kHidden{
    {prop::input, false}, {prop::visible, false}, {prop::active, false}, {prop::opacity, 0}};

enum class Sound { Click, Welcome, None };

// Declared ahead because Action names the class in its signature, while the class in turn holds a
// table of Control.
class RmMenu;
using Action = void (*)(RmMenu&);

// One row of the menu: init binds the named object's press to it, and press plays the sound, shows
// the enlargement and runs the action. The rows live in a static table, so pointers to them stay
// valid.
struct Control {
  const char* name;
  Sound sound;
  const char* grows;  // the object shown enlarged through the tap block, or none: at once
  Action action;
};

// Presses run from the scene through kControls to press, and from there to an action. The field
// playing_main_theme is shared with the extras room, which reads and writes it through this
// module's table, so that moving between the two rooms neither restarts nor doubles the theme.
class RmMenu : public kit::RoomModule {
 public:
  explicit RmMenu(Context& ctx) : RoomModule(ctx, kRoom) {}

  // Runs an operation of the options dialog by its name. The path is looked up at the press, not
  // when the control table is built.
  static void optionsPage(RmMenu& m, const char* op) {
    m.ctx_.rt.runHandler(rt::getPath(m.ctx_.rt.global("common"), {"dialog", "options", op}));
  }

  void openGearSubMenu() {
    setField("sub_menu_active", true);
    scene().set(kSubMenu, kShown);
  }
  void closeGearSubMenu() {
    setField("sub_menu_active", false);
    scene().set(kSubMenu, kHidden);
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    // Calls by name go through press like a real tap, so they get the same sound, enlargement and
    // delay before the sub-menu changes.
    op("openGearSubMenu", [this] { press(gearControl()); });
    op("closeGearSubMenu", [this] { press(backControl()); });
    op("gearOverAngle", [this] { gearOverAngle(); });
    // Closes the sub-menu as the back button would and silences the room. Clearing the flag
    // matters: with it still set, the next opening would take the theme as playing and stay
    // without music.
    op("GDPRDeleteData", [this] {
      press(backControl());
      calls::cmn::stopAllMus(ctx_);
      calls::cmn::stopAllEnv(ctx_);
      setField("playing_main_theme", false);
    });
    op("ButtonSetPos", [this] { buttonSetPos(); });
    op("Save50OffButton", [this] {
      ctx_.pf.timers.stop("tmr_menu_save50");
      scene().set("menu_but_save50", kHidden);
    });
    op("SetProfileText", [](const rt::Value&) {});
    op("ChangeMenuState", [] {});
    if (auto t = table()) {
      t->set("sub_menu_active", false);
      t->set("playing_main_theme", false);
      t->set("sneak_next_val", 0);
    }
  }

 private:
  static const std::array<Control, 14> kControls;
  // These two rows are found by position, so a control inserted before them in kControls, or a
  // change of their order, must be matched by new indexes here.
  static const Control& gearControl() { return kControls[12]; }
  static const Control& backControl() { return kControls[13]; }

  rt::Value then(const std::string& what, std::function<void(RmMenu&)> f) {
    return widget::kit::selfHandler<RmMenu>(*this, std::string(kRoom) + "." + what, std::move(f));
  }
  void setField(const char* key, rt::Value v) {
    if (auto t = table()) t->set(key, std::move(v));
  }
  bool field(const char* key) const {
    auto t = table();
    return t && t->get(key).truthy();
  }
  std::string text(const char* id) { return ctx_.pf.strings.get(id); }

  // A control without an object to enlarge acts at once, inside this call. The others act after
  // the tap block of 0.5 s, when their object is back at scale 1, so code after a call to press
  // cannot count on the action having run.
  void press(const Control& c) {
    if (c.sound != Sound::None)
      calls::cmn::playAudio(
          ctx_, chan::snd,
          c.sound == Sound::Click ? common_audio::path(kClick) : common_audio::path(kWelcomeClick));
    if (!c.grows) {
      c.action(*this);
      return;
    }
    // The name and the action are copied for the delayed handler, which runs after this call has
    // returned.
    const std::string grown = c.grows;
    scene().set(grown, rt::Table{{prop::scaleX, kPressedScale}, {prop::scaleY, kPressedScale}});
    const Action action = c.action;
    calls::port::tapDownTimer(
        ctx_, kTapBlock, then(std::string(c.name) + "Pressed", [grown, action](RmMenu& m) {
          m.scene().set(grown, rt::Table{{prop::scaleX, 1}, {prop::scaleY, 1}});
          action(m);
        }));
  }

  void init() override {
    auto& s = scene();
    // The handler keeps a pointer to the row, not to the loop variable; the static table outlives
    // it.
    for (const Control& c : kControls) {
      const Control* control = &c;
      s.setProp(c.name, "on_down",
                then(std::string(c.name) + "Down", [control](RmMenu& m) { m.press(*control); }));
    }
    s.set(kSubMenu, kHidden);
    s.set("menu_but_my_profile", kHidden);
    s.setProp("txt_menu_sub_menu_version_txt", prop::text,
              text("txt_sub_menu_version") + ctx_.pf.build.info().project_version);
    s.setProp("txt_menu_sub_menu_info_txt", prop::text,
              text("txt_sub_menu_info_1") + text("window_title_ce") + text("txt_sub_menu_info_2"));
    setField("sneak_next_val", 0);
    s.setProp("txt_menu_but_sequel", prop::text,
              text("str_btn_sneakpeak_like") + text("window_title_ce") + "?");
    // Starts out false, so the first opening plays the music from its opening track.
    setField("playing_main_theme", false);
  }

  void preOpen() override {
    auto& s = scene();
    const auto& build = ctx_.pf.build.info();
    if (build.collectors) {
      s.set("menu_ce_buttons",
            rt::Table{{prop::active, true}, {prop::visible, true}, {prop::input, true}});
      s.setProp("spr_menu_logo_ce", prop::opacity, 1);
    } else {
      // Opacity is not part of this table, unlike kHidden: the buttons are taken out by
      // visibility, activity and input, and the edition's logo is faded by itself below.
      const rt::Table off{{prop::active, false}, {prop::visible, false}, {prop::input, false}};
      s.set(std::vector<std::string>{"menu_ce_buttons", "menu_but_strguide"}, off);
      s.setProp("spr_menu_logo_ce", prop::opacity, 0);
      // Survey builds skip this branch and keep the edition's help part visible and the common
      // part where it was.
      if (!build.survey) {
        s.setProp("obj_dialog_help_common", prop::y, 60);
        s.setProp("obj_dialog_help_ce", prop::visible, false);
      }
    }
    if (build.platform == "pc") {
      s.set(std::vector<std::string>{"menu_but_save50", "menu_but_sequel"}, kShown);
    } else {
      s.set("menu_but_save50", kHidden);
      if (build.platform == "android") ctx_.pf.display.info().performance_mode = true;
      // The performance request waits 0.5 s after this step instead of going out during it.
      if (build.platform == "ios")
        widget::kit::armTimer(
            ctx_, "tmr_menu_performance", 0.5,
            then("PerformanceCheck",
                 [](RmMenu& m) { m.ctx_.pf.mobile.request("performance_warning"); }),
            kRoom);
    }
    // Placed for the screen at every opening, not only when the display mode changes: a launch
    // in wide screen would otherwise show the 1024-wide layout.
    buttonSetPos();
  }

  void open() override {
    auto record = savedState(ctx_);
    // Coming back to the menu selects the main story's progress again, whichever track was current
    // before.
    if (record) setCurrentProgress(record, "std");
    calls::cmn::stopAllEnv(ctx_);
    calls::cmn::playAudio(ctx_, chan::env, kAmbience);
    // The flag is already true when the extras room was left with the main theme as its track; the
    // theme then plays on without a break. Otherwise the short opening track and the theme are
    // started here.
    if (!field("playing_main_theme")) {
      setField("playing_main_theme", true);
      // The opening track plays right away, and 0.521 s later this timer stops the music and
      // starts the main theme as the lasting track.
      widget::kit::armTimer(ctx_, kMusicTimer, kRiseTime,
                            then("MainTheme",
                                 [](RmMenu& m) {
                                   calls::cmn::stopAllMus(m.ctx_);
                                   calls::cmn::playAudio(m.ctx_, chan::mus, kMainTheme, true);
                                 }),
                            kRoom);
      calls::cmn::playAudio(ctx_, chan::mus, kRiseTrack, false);
    }
    const auto& build = ctx_.pf.build.info();
    // Both parts are needed: without a saved record, or with one that has no progress table, there
    // is nothing to announce.
    if (build.collectors && record && record->get("progress").isTable())
      announceBonusChapter(record);
    if (build.collectors || build.survey) calls::common_impl::createMenuProgress(ctx_, "secret");
    autoStart(record);
  }

  // Shows two announcements, each once per saved record thanks to its own field. Story won and
  // bonus chapter not yet won gives the first; winning the bonus chapter later gives the second.
  // If both are already won at the first visit, the second alone appears, since the first asks for
  // an unfinished bonus chapter.
  void announceBonusChapter(const rt::TablePtr& record) {
    // A track without a common table counts as not won.
    auto won = [&](const char* type) {
      auto common = trackCommon(progressTrack(record, type));
      return common && common->get("gamewin").truthy();
    };
    if (won("std") && !won("ext") && !record->get("gamewin_dialog").truthy()) {
      calls::common::dialogWindowShow(ctx_, "common", "bonus_level");
      record->set("gamewin_dialog", true);
    }
    if (won("ext") && !record->get("gamewin_dialog_ext").truthy()) {
      calls::common::dialogWindowShow(ctx_, "common", "bonus_level_win");
      record->set("gamewin_dialog_ext", true);
    }
  }

  // Sends the key code as a cheat key message: chapter 1 becomes 111 + 1 = 112, which is F1, and
  // chapter 4 becomes 115, F4.
  void functionKey(int chapter) {
    ctx_.pf.bus.send(pf::msg::kCheatKey, rt::newTable({{"key", kFunctionKeyBase + chapter}}));
  }

  // Does nothing unless this is a cheat build with the "cheater" module present and a level set in
  // the configuration; an empty level or "0" switches it off. After that the saved progress picks
  // one of three ways: start the configured chapter, go on to the bonus chapter, or report
  // completion and quit.
  void autoStart(const rt::TablePtr& record) {
    const auto& build = ctx_.pf.build.info();
    if (!build.cheat || !ctx_.rt.module("cheater")) return;
    auto it = build.config.find("autobot.auto_start_lvl");
    if (it == build.config.end()) return;
    const std::string level = it->second.toString();
    if (level.empty() || level == "0") return;
    // The setting may be a number or text; both 3.7 and "3.7" are cut to chapter 3.
    const double n = it->second.isNumber() ? it->second.num() : std::strtod(level.c_str(), nullptr);
    const int chapter = rt::wholeNumber(std::trunc(n)).value_or(0);
    auto started = [&](const char* type) {
      auto common = trackCommon(progressTrack(record, type));
      return common && common->get("gamestart").truthy();
    };
    const bool story = started("std"), bonus = started("ext");
    if (!story && !bonus) {
      ctx_.pf.log.write("1 autobot go lvl" + level);
      const std::string profile = ctx_.pf.profiles.current();
      // With no profile yet, one is entered as a player would do it: after 2 s the name and Enter,
      // and 1 s later the chapter key, so about 3 s in all. With the cheater profile already
      // current the key goes out at once, and any other profile is left alone.
      if (ctx_.pf.profiles.status() == pf::StoreStatus::NoProfiles) {
        widget::kit::armTimer(
            ctx_, kAutobotTimer, 2,
            then("AutobotType",
                 [chapter](RmMenu& m) {
                   m.ctx_.pf.test.type("cheater");
                   m.ctx_.pf.test.key(pf::Pointer::kEnter);
                   // Arms the timer that has just fired, so the two waits share one timer object.
                   widget::kit::armTimer(
                       m.ctx_, kAutobotTimer, 1,
                       m.then("AutobotGo", [chapter](RmMenu& r) { r.functionKey(chapter); }),
                       kRoom);
                 }),
            kRoom);
      } else if (profile == "cheater" || profile == "CHEATER") {
        functionKey(chapter);
      }
    } else if (build.collectors && !build.survey && story && !bonus) {
      ctx_.pf.log.write("2 autobot go lvl4");
      // The story has been started but the bonus chapter has not, so chapter 4 is asked for
      // whatever level the configuration names.
      widget::kit::armTimer(ctx_, kAutobotTimer, 1,
                            then("AutobotBonus", [](RmMenu& m) { m.functionKey(4); }), kRoom);
    } else {
      // Reached once the bonus chapter has been started, or when the story has been started in a
      // build that is not a collector's edition or is a survey build. The notice goes out before
      // the program is told to quit.
      pf::tell(ctx_.pf, {.kind = pf::Notice::Kind::Completed, .line = "АВТОБОТ: игра пройдена"});
      ctx_.pf.app.quit();
    }
  }

  // Stops both halves of the gear's cycle, the turn and the rest, since either one would otherwise
  // call gearOverAngle again and keep it going in a closed room.
  void preClose() override {
    ctx_.pf.anim.stop(kGear, pf::Channel::Angle);
    ctx_.pf.timers.stop(kGearTimer);
    // The flag stays set, so the next call begins with a rest.
    scene().set(kSubMenu, kHidden);
  }

  // The gear turns for 1 s and rests for 0.5 s, endlessly.
  void gearOverAngle() {
    auto& s = scene();
    // The first call finds the flag false, sets it and starts a turn. The end of the turn calls
    // again, finds it true and arms the rest; the rest clears it and calls once more, which starts
    // the next turn.
    if (!gearBusy_) {
      if (!s.exists(kGear)) return;
      gearBusy_ = true;
      // Each turn starts from the gear's present angle, so the turns add up and a gear stopped
      // partway goes on from where it stands.
      const double from = s.get(kGear)->angle;
      ctx_.pf.anim.animate(kGear, pf::Channel::Angle,
                           twoKeys(kGearTurnTime, 0, {from}, 0, {from + kGearTurn}), false,
                           then("GearTurned", [](RmMenu& m) { m.gearOverAngle(); }));
      return;
    }
    if (!s.exists(kGearTimer)) {
      // Without the rest the gear turns on at once.
      gearBusy_ = false;
      gearOverAngle();
      return;
    }
    widget::kit::armTimer(ctx_, kGearTimer, kGearRest,
                          then("GearRested",
                               [](RmMenu& m) {
                                 m.gearBusy_ = false;
                                 m.gearOverAngle();
                               }),
                          kRoom);
  }

  // Moves the two side groups outwards by half the width beyond 1024. At 1366 the offset is 171,
  // giving x = 341 on the left and 683 on the right; at 1024 it is 0 and both stand at 512.
  void buttonSetPos() {
    const double offset = (ctx_.pf.display.appWidth() - 1024) / 2;
    scene().setProp("menu_objects_left", prop::x, 512 - offset);
    scene().setProp("menu_objects_right", prop::x, 512 + offset);
  }

  // True from the start of a turn to the end of the rest after it, so one flag tells gearOverAngle
  // which half of the cycle comes next.
  bool gearBusy_ = false;
};

// Defined after the class because the actions call its methods. The lambdas capture nothing, which
// is what lets them be stored as plain function pointers; anything they need has to come through
// the room passed in. The first field must match a scene object, since init binds the press by
// that name.
const std::array<Control, 14> RmMenu::kControls{{
    {"menu_but_play", Sound::Click, "menu_but_play",
     [](RmMenu& m) { calls::common::menuPlay(m.ctx_); }},
    {"menu_but_options", Sound::Click, nullptr,
     [](RmMenu& m) { calls::common::menuOptions(m.ctx_); }},
    {"menu_but_profile", Sound::Welcome, nullptr,
     [](RmMenu& m) { calls::common::menuProfile(m.ctx_); }},
    {"menu_but_credits", Sound::None, nullptr,
     [](RmMenu& m) { calls::common::menuCredits(m.ctx_); }},
    {"menu_but_extra", Sound::Click, "menu_but_extra",
     [](RmMenu& m) { calls::common::menuExtra(m.ctx_); }},
    {"menu_but_sequel", Sound::Click, nullptr,
     [](RmMenu& m) { calls::common::menuSneakPeak(m.ctx_); }},
    {"menu_but_save50", Sound::Click, nullptr,
     [](RmMenu& m) { calls::common::menuSave50(m.ctx_); }},
    {"menu_but_moregames", Sound::Click, nullptr,
     [](RmMenu& m) { m.ctx_.pf.mobile.request("more_games"); }},
    {"menu_but_personaldata", Sound::Click, nullptr,
     [](RmMenu& m) { calls::common::dialogWindowShow(m.ctx_, "common", "personaldata"); }},
    {"menu_but_support", Sound::Click, nullptr, [](RmMenu& m) { optionsPage(m, "SupportDown"); }},
    {"menu_but_terms", Sound::Click, nullptr, [](RmMenu& m) { optionsPage(m, "TermsDown"); }},
    {"menu_but_privacy", Sound::Click, nullptr, [](RmMenu& m) { optionsPage(m, "PolicyDown"); }},
    {"menu_but_gear", Sound::Click, "menu_but_gear", [](RmMenu& m) { m.openGearSubMenu(); }},
    {"spr_menu_but_back_button", Sound::Click, "spr_menu_but_back_button",
     [](RmMenu& m) { m.closeGearSubMenu(); }},
}};

}  // namespace

void registerRmMenu(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmMenu>(ctx, assetPath, name);
}

}  // namespace qv
