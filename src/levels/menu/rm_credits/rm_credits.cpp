// The credits room `rm_credits`: 106 lines scroll up for 122 s behind the game's logo while
// eleven character sketches play one after another to the main theme. Loaded in the menu level
// and in every chapter; leaving restarts the menu level at the main menu, or, during a chapter
// that is not over, returns to the game.
#include <array>
#include <string>

#include "levels/common/room_kit/room_module.h"
#include "levels/menu/menu_rooms.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/room.h"
#include "shared/common/lifecycle.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Places the credit lines, scrolls them as one object, and runs the sketches as a chain in which
// the end of one arms the timer for the next. preOpen() resets the scene and starts the scroll,
// open() starts the theme and the first timer, and close() stops the animations and both timers.
// The exit button and the end of the scroll meet in exit(), where leaving_ lets just the first one
// through.
constexpr const char* kRoom = "rm_credits";
constexpr const char* kLines = "obj_credits_crop_texts";
constexpr const char* kLogo = "anm_credits_logo";
constexpr const char* kSketch = "anm_credits_character";
constexpr const char* kFirstTimer = "tmr_credits_aud_timer_1";
constexpr const char* kNextTimer = "tmr_credits_aud_timer_pics";
constexpr const char* kSkip = "obj_int_credits_skip";
constexpr const char* kAmbience = "assets/levels/menu/rm_credits/audio/aud_rm_credits_env";
constexpr const char* kMainTheme = "assets/levels/menu/rm_menu/audio/aud_main_theme_mus";
constexpr const char* kClick = "aud_menu_clk";
constexpr const char* kFont = "assets/fonts/robotomedium";

// Seconds: the first sketch waits 4 after open(), and each later one waits 3.75 after the end of
// the sketch before it, not after its start.
constexpr double kFirstSketch = 4, kNextSketch = 3.75;
constexpr std::array<const char*, 11> kSketches{
    "func_arthur",     "func_zediza_1",  "func_darina",   "func_isaac",
    "func_ridezov_2",  "func_rick_1",    "func_guardian", "func_rick_2",
    "func_guardian_1", "func_ridezov_1", "func_zediza_2"};

constexpr int kLineCount = 106;
// The roll travels 710 + 5390 = 6100 units in 122 s, which is 50 units a second. Changing the line
// count or the gaps moves the last line, so kLinesEnd and kScrollTime have to follow.
constexpr double kLineGap = 36, kLinesStart = 710, kLinesEnd = -5390, kScrollTime = 122;
// The lines that stand one gap further down than the one before, and the larger gap before the
// second part of the roll.
constexpr std::array<int, 37> kSpacedLines{1,  2,  3,  5,  7,  8,  11, 13, 15,  17,  18, 20, 23,
                                           25, 28, 41, 43, 45, 48, 50, 52, 54,  56,  58, 60, 70,
                                           75, 77, 79, 81, 84, 86, 90, 93, 102, 105, 106};
constexpr int kSectionLine = 46;
constexpr double kSectionGap = 210;

std::array<double, kLineCount> lineYs() {
  std::array<double, kLineCount> ys{};
  double y = 0;
  for (int i = 1; i <= kLineCount; ++i) {
    y += kLineGap;
    for (int spaced : kSpacedLines) y += spaced == i ? kLineGap : 0;
    if (i == kSectionLine) y += kSectionGap;
    ys[i - 1] = y;
  }
  return ys;
}

class RmCredits : public kit::RoomModule {
 public:
  explicit RmCredits(Context& ctx) : RoomModule(ctx, kRoom) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    op("Exit", [this](std::optional<rt::Flag> click) { exit(click && click->on); });
    op("ShowScetch", [this](rt::Whole k) { showSketch(k); });
    op("SkipMouseEnterAnim",
       [this] { widget::hoverFade(ctx_, {"spr_int_credits_skip_focus"}, true, 0.5); });
    op("SkipMouseLeaveAnim",
       [this] { widget::hoverFade(ctx_, {"spr_int_credits_skip_focus"}, false, 0.5); });
    op("MouseEnter", [this](const rt::Args& a) { hover(rt::arg(a, 0), true); });
    op("MouseLeave", [this](const rt::Args& a) { hover(rt::arg(a, 0), false); });
    op("WideScreenUpdate", [this] {
      const auto& display = ctx_.pf.display.info();
      // The skip button is placed for a width of 1024; a wide screen adds half the difference, so
      // a width of 1366 gives 1011 + 171 = 1182.
      const double extra = display.wide_screen ? (ctx_.pf.display.appWidth() - 1024) / 2 : 0;
      scene().setProp(kSkip, prop::x, 1011 + extra);
    });
  }

 private:
  void init() override {
    calls::room::define(ctx_, kRoom);
    // The sequence in this class runs from the constants, not from these fields, so a new value in
    // the table alone does not change the sketches' timing or order here.
    if (auto t = table()) {
      t->set("pics_first_time", kFirstSketch);
      t->set("pics_change_time", kNextSketch);
      t->set("pics_count", static_cast<double>(kSketches.size()));
      auto names = rt::newTable();
      for (const char* n : kSketches) names->push(n);
      t->set("anim_names", names);
    }
  }

  rt::Value then(const std::string& what, std::function<void(RmCredits&)> f) {
    return widget::kit::selfHandler<RmCredits>(*this, std::string(kRoom) + "." + what,
                                               std::move(f));
  }

  void preOpen() override {
    // Without this a second visit would find the flag still set by the last exit, and neither the
    // button nor the end of the scroll could leave the room.
    leaving_ = false;
    calls::cmn::stopAllEnv(ctx_);
    calls::cmn::playAudio(ctx_, chan::env, kAmbience, true);
    calls::common::closeOpenZone(ctx_);
    calls::interface::interfaceSetVisible(ctx_, false, true);
    calls::interface::interfaceSetInput(ctx_, false);
    auto& s = scene();
    s.setProp("spr_credits_logo_ce", prop::opacity, ctx_.pf.build.info().collectors ? 1 : 0);
    const auto ys = lineYs();
    // The outline of the lines is the layout's: the platform has no outline property.
    for (int i = 1; i <= kLineCount; ++i)
      s.set("txt_credits_" + std::to_string(i) + "_text",
            rt::Table{{"x", 504}, {"y", ys[i - 1]}, {"font_size", 23}, {"resource", kFont}});
    s.setProp(kLines, prop::y, kLinesStart);
    s.set(kLogo, rt::Table{{prop::opacity, 0}, {prop::y, 344}});
    auto& anim = ctx_.pf.anim;
    anim.animate(kLines, pf::Channel::Y, twoKeys(kScrollTime, 0, {kLinesStart}, 0, {kLinesEnd}),
                 false, then("ScrollEnd", [](RmCredits& r) { r.exit(false); }));
    // The logo holds for 5 s, then covers 1250 units in 25 s, the same 50 units a second as the
    // lines.
    anim.animate(kLogo, pf::Channel::Y, {{0, 0, {330}}, {5, 0, {330}}, {30, 0, {-920}}}, false, {});
    anim.animate(kLogo, pf::Channel::Opacity,
                 {{0, 0, {0}}, {0.5, 0, {1}}, {59, 0, {1}}, {65, 0, {0}}}, false, {});
  }

  void open() override {
    calls::cmn::stopAllEnv(ctx_);
    calls::cmn::stopAllMus(ctx_);
    calls::cmn::playAudio(ctx_, chan::mus, kMainTheme, true);
    widget::kit::armTimer(ctx_, kFirstTimer, kFirstSketch,
                          then("FirstSketch", [](RmCredits& r) { r.showSketch(1); }), kRoom);
  }

  // Plays sketch k and keeps the chain going: when sketch 1 ends, a 3.75 s timer calls
  // showSketch(2), and so on up to sketch 11, after which no timer is armed. A k outside 1 to 11
  // is ignored, which also guards the array index, since ShowScetch passes its number straight in.
  void showSketch(int k) {
    if (k < 1 || k > static_cast<int>(kSketches.size())) return;
    const long long r = ctx_.rt.random().range(1, 3);
    calls::cmn::playAudio(
        ctx_, "snd",
        "assets/levels/menu/rm_credits/audio/aud_rm_credits_anim_" + std::to_string(r));
    scene().set(kSketch, rt::Table{{prop::frame, 0}, {prop::playing, true}});
    ctx_.pf.anim.playSequence(
        kSketch, kSketches[k - 1], then("SketchEnd", [k](RmCredits& m) {
          m.resetSketch();
          if (k < static_cast<int>(kSketches.size()))
            widget::kit::armTimer(m.ctx_, kNextTimer, kNextSketch,
                                  m.then("NextSketch", [k](RmCredits& n) { n.showSketch(k + 1); }),
                                  kRoom);
        }));
  }

  void resetSketch() {
    ctx_.pf.anim.stopSequence(kSketch);
    scene().set(kSketch, rt::Table{{prop::frame, 0}, {prop::sequence, ""}, {prop::playing, false}});
  }

  void close() override {
    auto& anim = ctx_.pf.anim;
    // Needed when the room is left before the roll is over: a scroll still running would reach its
    // end and call exit() for a room already closed.
    anim.stop(kLines, pf::Channel::Y);
    anim.stop(kLogo, pf::Channel::Y);
    anim.stop(kLogo, pf::Channel::Opacity);
    scene().setProp(kLines, prop::y, kLinesStart);
    scene().set(kLogo, rt::Table{{prop::opacity, 0}, {prop::y, 344}});
    resetSketch();
    // A parked room's timers would resume at the next entry and start a stale sketch in the
    // middle of the next roll.
    ctx_.pf.timers.stop(kFirstTimer);
    ctx_.pf.timers.stop(kNextTimer);
  }

  void exit(bool click) {
    // The end of the scroll and a late second press find the way out already taken.
    if (leaving_) return;
    leaving_ = true;
    if (click) common_audio::playSfx(ctx_, kClick);
    calls::cmn::stopAllMus(ctx_);
    if (inMenuLevel(ctx_) || !backToGame()) {
      calls::common::levelSwitch(ctx_, "menu", "game");
      return;
    }
    // preOpen() hid the interface and cut its input, and the game needs both back; the level
    // switch above returns before this.
    calls::interface::interfaceSetVisible(ctx_, true, true);
    calls::interface::interfaceSetInput(ctx_, true);
    calls::cmn::gotoRoom(ctx_, calls::common::currentRoom(ctx_));
    calls::common_impl::playBackgroundMusic(ctx_);
  }

  // During a chapter: back to the game unless the track last played is won and its chapter is
  // over.
  bool backToGame() {
    auto record = savedState(ctx_);
    const std::string chapter = trackChapter(record, currentProgressType(ctx_));
    auto common = trackCommon(progressTrack(record, currentProgress(record)));
    // A track with no common table counts as not won, so the player goes back to the game. A won
    // track leads back only while its chapter's in_progress is set; won and no longer in progress
    // gives false.
    const bool won = common && common->get("gamewin").truthy();
    return !won || ctx_.rt.global(chapter).get("in_progress").truthy();
  }

  // For obj_int_credits_skip this fades spr_int_credits_skip_focus. A sender without the obj_
  // prefix, or without a name, is ignored.
  void hover(const rt::Value& sender, bool enter) {
    const std::string name = nameOrEmpty(sender);
    if (name.rfind("obj_", 0) != 0) return;
    menu::exitHover(ctx_, "spr_" + name.substr(4) + "_focus", enter, 0.5);
  }

  bool leaving_ = false;
};

}  // namespace

void registerRmCredits(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmCredits>(ctx, assetPath, name);
}

}  // namespace qv
