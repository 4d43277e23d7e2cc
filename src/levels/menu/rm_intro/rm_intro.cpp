// The intro room `rm_intro`: on phones the wait for the platform and the personal-data consent,
// then the publisher's logo, the maker's logo video and the pre-intro video, and the switch to
// the main menu.
#include <algorithm>
#include <array>

#include "levels/common/room_kit/room_module.h"
#include "platform/messages.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/calls/port.h"
#include "shared/calls/room.h"
#include "shared/calls/widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kRoom = "rm_intro";
constexpr const char* kLogoGroup = "obj_intro_logo";
constexpr const char* kLogoBack = "spr_intro_logo_back";
constexpr const char* kLogo = "spr_intro_logo";
constexpr const char* kVideoGroup = "obj_intro_video";
constexpr const char* kVideo = "vid_intro_video";
constexpr const char* kSkipArea = "obj_intro_video_skip";
constexpr const char* kSkipTimer = "tmr_intro_videoskip";
constexpr const char* kEndTimer = "tmr_intro_videoend";
constexpr const char* kPollTimer = "tmr_intro_gamecanstart";
constexpr const char* kAssets = "assets/levels/menu/rm_intro/";

// The publisher's logo is a picture; the last id's turn is the maker's logo video.
struct Logo {
  const char* id;
  // Size of the background picture, used as a divisor to stretch it over the layout: 1024 / 1366
  // is about 0.75 across and 768 / 768 is 1 down, while a 2 by 2 picture is scaled by 512 and 384.
  // Neither may be zero.
  double backWidth, backHeight;
};
constexpr std::array<Logo, 2> kLogos{{{"zkr", 1366, 768}, {"tw", 2, 2}}};

// A video with the length the headless player runs it for.
struct Video {
  const char* path;
  double seconds;
};
constexpr Video kLogoVideo{"assets/levels/menu/rm_intro/vid_logo_tarnwick", 8};
constexpr Video kPreintroVideo{"assets/levels/menu/rm_intro/vid_preintro_ce", 40};
constexpr const char* kLogoMusic = "assets/levels/menu/rm_intro/audio/aud_vid_logo_tarnwick_mus";
constexpr const char* kPreintroMusic = "assets/levels/menu/rm_intro/audio/aud_vid_preintro_mus";
constexpr const char* kPreintroVoice = "assets/levels/menu/rm_intro/audio/aud_vid_preintro_voc";

// An undisturbed logo takes 0.8 + 1.5 + 0.8 = 3.1 s from the start of its fade-in to the end of
// its fade-out.
constexpr double kFadeTime = 0.8, kHoldTime = 1.5;

// The steps form a chain in which the end of an animation, timer or video starts the next: fade
// in, hold, fade out, logo video, pre-intro, main menu. Several events can end the same step, so
// holding_ guards the logo's fade-out and the playing numbers guard the ends of the videos.
class RmIntro : public kit::RoomModule {
 public:
  explicit RmIntro(Context& ctx) : RoomModule(ctx, kRoom) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    // The room's own skip area, open from 1 s into the maker's logo video.
    op("LogoVideoSkip", [this] { logoVideoEnd(playing_); });
    op("gdprShow", [this] { gdprShow(); });
    // The way on after gdprShow, which by itself does not continue the intro. On Android the pause
    // widget is hidden before the logo fades in.
    op("gdprAcceptNextStep", [this] {
      if (ctx_.pf.build.info().platform == "android") calls::widgets::pauseHide(ctx_);
      logoFadeIn();
    });
  }

  // Sets the room back to the first logo, as init does, so that a later opening starts the
  // sequence from its beginning.
  void close() override {
    counter_ = 0;
    prepareLogo();
  }

 private:
  bool mobile() const { return ctx_.pf.build.info().mobile(); }

  // Turns a step of this room into a handler value under a name such as "rm_intro.LogoHeld", which
  // the animations, timers and videos here take as their end action.
  rt::Value then(const std::string& what, std::function<void(RmIntro&)> f) {
    return widget::kit::selfHandler<RmIntro>(*this, std::string(kRoom) + "." + what, std::move(f));
  }

  // layoutWidth_ and device_ must be worked out before prepareLogo, which computes its scales from
  // both.
  void init() override {
    auto& s = scene();
    if (!s.exists("empty_obj"))
      s.create("empty_obj", pf::ObjKind::Sprite, pf::roots::kInterfaceHub);
    s.attach("empty_obj", pf::roots::kInterfaceHub);
    s.set("empty_obj", rt::Table{{prop::resource, std::string(kAssets) + "ce"}, {prop::y, -50}});
    const auto& build = ctx_.pf.build.info();
    layoutWidth_ = build.platform == "ios" && calls::port::checkIphoneX(ctx_) ? 1140 : 1024;
    s.setProp(kLogoGroup, "hit",
              rt::newTable({{"x", 0}, {"y", 0}, {"w", layoutWidth_}, {"h", 768}}));
    auto& display = ctx_.pf.display;
    if (build.platform == "ios")
      device_ = {display.appWidth(), display.appHeight()};
    else
      device_ = {display.info().screen_width, display.info().screen_height};
    // The larger side counts as the width, whichever way the device reports itself: 1080 by 1920
    // becomes 1920 by 1080.
    if (device_.y > device_.x) std::swap(device_.x, device_.y);
    if (build.platform == "android") ctx_.pf.display.info().performance_mode = true;
    calls::room::define(ctx_, kRoom);
    counter_ = 0;
    prepareLogo();
    ctx_.pf.mobile.request("level_ready");
    if (!s.exists(kPollTimer)) s.create(kPollTimer, pf::ObjKind::Timer, kRoom);
  }

  // Raises the turn first and then picks the entry, so callers set counter_ to 0 to get the first
  // logo. Turn 1 takes kLogos[0], and from turn 2 on the index stays at the last entry instead of
  // running past the array.
  void prepareLogo() {
    ++counter_;
    const Logo& logo = kLogos[std::min<std::size_t>(counter_, kLogos.size()) - 1];
    auto& s = scene();
    s.set(kLogoBack, rt::Table{{prop::resource, std::string(kAssets) + "back_" + logo.id},
                               {"scale_x", layoutWidth_ / logo.backWidth},
                               {"scale_y", 768 / logo.backHeight}});
    // Corrects the logo for a layout stretched to the screen. At 1920 by 1080 with a width of
    // 1024, (1080 / 768) / (1920 / 1024) = 1.406 / 1.875 = 0.75, so the picture is narrowed by as
    // much as the screen widens it. A width of 0 would divide by zero, hence the fallback to 1.
    const double shape = device_.x > 0 ? (device_.y / 768) / (device_.x / layoutWidth_) : 1;
    s.set(kLogo,
          rt::Table{{"resource", std::string(kAssets) + "logo_" + logo.id}, {"scale_x", shape}});
    s.set(kLogoGroup, rt::Table{{prop::input, false},
                                {"on_down", then("LogoPress", [](RmIntro& r) { r.logoFadeOut(); })},
                                {prop::opacity, 0},
                                {prop::active, true}});
  }

  // Desktop builds go straight to the logo. Phones first wait for the platform's readiness and
  // then for consent, and both paths end in logoFadeIn.
  void open() override {
    scene().set(kVideo, rt::Table{{prop::frame, 0},
                                  {"resource", kLogoVideo.path},
                                  {"video_length", kLogoVideo.seconds}});
    if (!mobile()) {
      logoFadeIn();
      return;
    }
    if (ctx_.pf.mobile.request("game_can_start").truthy())
      consentCheck();
    else
      pollReadiness();
    ctx_.pf.mobile.analytics(2, rt::newTable());
  }

  // Asks again 1 s after a refusal and rearms the same timer until the platform agrees; there is
  // no limit on the number of tries.
  void pollReadiness() {
    if (ctx_.pf.mobile.request("game_can_start").truthy()) {
      consentCheck();
      return;
    }
    widget::kit::armTimer(ctx_, kPollTimer, 1,
                          then("GameCanStart", [](RmIntro& r) { r.pollReadiness(); }), kRoom);
  }

  void consentCheck() {
    if (ctx_.pf.mobile.request("consent_given").truthy())
      logoFadeIn();
    else
      gdprShow();
  }

  void gdprShow() {
    scene().set("spr_dialog_gdpr_back", rt::Table{{prop::y, 50}, {prop::opacity, 1}});
    const rt::Value point = rt::newList({512, 334});
    // The path to the dialog's Open is looked up when this handler runs, not when it is built
    // here. The point is captured by value because the handler outlives this call.
    const rt::Value open = then("gdprOpen", [point](RmIntro& r) {
      r.ctx_.rt.runHandler(rt::getPath(r.ctx_.rt.global("common"), {"dialog", "gdpr", "Open"}),
                           {"", point});
    });
    calls::interface::windowShow(ctx_, "assets/levels/common/mod_common_impl", "common_impl",
                                 "wnd_dialog_gdpr", open, point, point);
  }

  // ---- the logo pictures ----

  void logoFadeIn() {
    holding_ = false;
    ctx_.pf.anim.animate(kLogoGroup, pf::Channel::Opacity, twoKeys(kFadeTime, 0, {0}, 0, {1}),
                         false, then("LogoShown", [](RmIntro& r) { r.logoHold(); }));
  }

  // The animation runs from opacity 1 to 1 and changes nothing on screen; it serves as the clock
  // for the hold. Presses count from here on, since input is off during both fades.
  void logoHold() {
    holding_ = true;
    scene().setProp(kLogoGroup, prop::input, true);
    ctx_.pf.anim.animate(kLogoGroup, pf::Channel::Opacity, twoKeys(kHoldTime, 0, {1}, 0, {1}),
                         false, then("LogoHeld", [](RmIntro& r) { r.logoFadeOut(); }));
  }

  // The end of the hold, early by a press during it.
  void logoFadeOut() {
    // Both a press and the end of the hold lead here. The first clears holding_, so the second
    // finds it false and cannot start another fade.
    if (!holding_) return;
    holding_ = false;
    scene().setProp(kLogoGroup, prop::input, false);
    // A press can come while the hold still runs on this channel, so it is stopped before the fade
    // takes the channel over.
    ctx_.pf.anim.stop(kLogoGroup, pf::Channel::Opacity);
    ctx_.pf.anim.animate(kLogoGroup, pf::Channel::Opacity, twoKeys(kFadeTime, 0, {1}, 0, {0}),
                         false, then("LogoGone", [](RmIntro& r) { r.logoDone(); }));
  }

  void logoDone() {
    // The last entry of kLogos stands for the video, so the pictures end one turn early: with two
    // entries, turn 1 gives 1 + 1 == 2 and the video starts after the first picture.
    if (counter_ + 1 == static_cast<int>(kLogos.size())) {
      playLogoVideo();
      return;
    }
    prepareLogo();
    logoFadeIn();
  }

  // ---- the videos ----

  void playLogoVideo() {
    // The number is copied into the end handler, so a late call still carries the playing it
    // belongs to, even after playing_ has moved on.
    const int playing = ++playing_;
    auto end = then("LogoVideoEnd", [playing](RmIntro& r) { r.logoVideoEnd(playing); });
    calls::cmn::playAudio(ctx_, "vid_mus", kLogoMusic);
    widget::kit::armTimer(
        ctx_, kSkipTimer, 1,
        then("SkipAreaOn", [](RmIntro& r) { r.scene().setProp(kSkipArea, prop::input, true); }),
        kRoom);
    calls::interface::dialogVideoShow(ctx_, kVideoGroup, 0, end, 30);
    ctx_.pf.video.play(kVideo, end);
  }

  // Reached by the video's end, the video dialog's skip or the room's skip area; only the first
  // of them for a playing goes on.
  void logoVideoEnd(int playing) {
    // With playing 1 ended by a skip, ended_ is 1 and a second end for it returns here; once the
    // pre-intro is playing 2, a late 1 fails the first test. Before any video both fields are 0,
    // so a skip then does nothing.
    if (playing != playing_ || ended_ == playing) return;
    ended_ = playing;
    // The skip area passes the playing that is current when it is pressed, so it has to be off
    // before the pre-intro gets its number.
    scene().setProp(kSkipArea, prop::input, false);
    // If the video ends within its first second, this timer is still pending and would switch the
    // skip area back on.
    ctx_.pf.timers.stop(kSkipTimer);
    calls::interface::dialogVideoHide(ctx_);
    scene().attach(kEndTimer, "cmn_timers");
    ctx_.pf.sound.stop("stream", kLogoMusic, 1);
    widget::kit::armTimer(ctx_, kEndTimer, 0.6,
                          then("PreintroLoad", [](RmIntro& r) { r.loadPreintro(); }), kRoom);
  }

  // kEndTimer is used twice in a row: 0.6 s after the logo video this loads the new resource, and
  // 0.2 s later playback starts, a gap of about 0.8 s.
  void loadPreintro() {
    scene().set(kVideo, rt::Table{{prop::frame, 0},
                                  {"resource", kPreintroVideo.path},
                                  {"video_length", kPreintroVideo.seconds}});
    widget::kit::armTimer(ctx_, kEndTimer, 0.2,
                          then("PreintroPlay", [](RmIntro& r) { r.playPreintro(); }), kRoom);
  }

  void playPreintro() {
    const int playing = ++playing_;
    // The dialog's skip and the video's own end share one number and differ in the flag, so
    // whichever comes first decides whether the report says "yes" or "no".
    calls::interface::dialogVideoShow(
        ctx_, kVideoGroup, 1,
        then("PreintroSkip", [playing](RmIntro& r) { r.preintroEnd(playing, true); }), 0);
    ctx_.pf.video.play(
        kVideo, then("PreintroEnd", [playing](RmIntro& r) { r.preintroEnd(playing, false); }));
    ctx_.pf.anim.animate("spr_int_dialog_video_top", pf::Channel::Y,
                         twoKeys(1, 2, {-416}, 2, {-352}), false, {});
    ctx_.pf.anim.animate("spr_int_dialog_video_bot", pf::Channel::Y, twoKeys(1, 2, {417}, 2, {353}),
                         false, {});
    calls::cmn::playAudio(ctx_, "vid_mus", kPreintroMusic);
    calls::cmn::playAudio(ctx_, chan::voc, kPreintroVoice);
  }

  void preintroEnd(int playing, bool skipped) {
    if (playing != playing_ || ended_ == playing) return;
    ended_ = playing;
    calls::interface::dialogVideoHide(ctx_);
    scene().attach(kEndTimer, "cmn_timers");
    ctx_.pf.sound.stop("stream", kPreintroMusic, 1);
    ctx_.pf.sound.stop(chan::voc, kPreintroVoice, 0.5);
    if (mobile()) ctx_.pf.mobile.analytics(3, rt::newTable({{"skip", skipped ? "yes" : "no"}}));
    widget::kit::armTimer(
        ctx_, kEndTimer, 0.6,
        then("ToMenu", [](RmIntro& r) { calls::common::gotoRoom(r.ctx_, "rm_menu"); }), kRoom);
    // Sent at once, while the change to the main menu still waits out its 0.6 s.
    if (mobile()) ctx_.pf.bus.send(pf::msg::kLoadingPermission);
  }

  double layoutWidth_ = 1024;
  pf::Vec2 device_{1024, 768};
  // The turn of the logo now prepared, counted from 1; 0 just before prepareLogo.
  int counter_ = 0;
  bool holding_ = false;
  // Each video playing has a number; its end step runs once, for the playing still current.
  int playing_ = 0, ended_ = 0;
};

}  // namespace

void registerRmIntro(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmIntro>(ctx, assetPath, name);
}

}  // namespace qv
