/*
 * Drives what the player sees and hears of the HUD buttons, while the front end of each button
 * keeps the state and receives the clicks. Each look publishes its values in `onInit`, registers
 * operations called by name in `onInstall`, and hands out tweens for its show and hide where it
 * has them. The recharge look moves between two states: `ChangeToReload` plays an opening clip and
 * then steps the charge video on a timer, and `ChangeToStatic` stops that timer and plays the
 * closing clip into the idle one. It keeps no clock of its own, since every step asks the front
 * end for the full and the remaining time.
 */
#include "interface/hud_looks.h"

#include <cmath>
#include <utility>

#include "platform/names.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv::hud {

namespace {

// Carries no button stem, unlike the names `obj` builds, so all recharge looks share one guard
// timer.
constexpr const char* kGuard = "tmr_common_hint_snd_time";
constexpr const char* kGuardGroup = "cmn_timers";
constexpr double kGuardTime = 5;
constexpr const char* kChargeBeginSound = "aud_game_hint_off";
constexpr const char* kReadySound = "aud_game_hint_is_ready";

// Both pass through `centredX` before use. The out position is the larger one, so the button
// travels 164 to the left when it shows and the same way back when it hides.
constexpr double kSlideOut = 1120;
constexpr double kSlideIn = 956;
constexpr double kSlideTime = 0.6;

struct SecondLook {
  const char* part;
  const char* resource;
};
// With the stem "hint", the part "reload" addresses "vid_int_button_hint_reload". The stem changes
// only the object; the resources are the same for any button.
const SecondLook kSecondLook[] = {
    {"reload", "assets/interface/resources/vid_hint_charge2"},
    {"reload_end", "assets/interface/resources/vid_hint_charge_end2"},
    {"reload_begin", "assets/interface/resources/vid_hint_use2"},
    {"static", "assets/interface/resources/vid_idle2"},
};

// `MouseEnterAnim` and `MouseLeaveAnim` of `module`: the hover fade of `focus`, on phones and
// tablets only when `onPhones`.
void addHoverOps(Context& ctx, const rt::Binder& op, const std::string& focus, bool onPhones) {
  for (bool enter : {true, false})
    op(enter ? "MouseEnterAnim" : "MouseLeaveAnim", [&ctx, focus, enter, onPhones] {
      // Asked at each hover, not when the operation is bound: both operations exist on a phone too
      // and simply do nothing there.
      if (onPhones || !ctx.pf.build.info().mobile())
        widget::kit::hover(ctx, focus, enter, kButtonHover);
    });
}

}  // namespace

// ---- RechargeLook ----

RechargeLook::RechargeLook(Context& ctx, const RechargeSpec& spec, bool hoverOnPhones)
    : Implementation(ctx, std::string("button_") + spec.stem),
      spec_(spec),
      hoverOnPhones_(hoverOnPhones) {}

std::string RechargeLook::obj(const char* prefix, const char* part) const {
  return std::string(prefix) + "_int_button_" + spec_.stem + "_" + part;
}

void RechargeLook::onInit() {
  frozen_ = false;
  publish("RELOAD_ANIM_FRAME_COUNT", kChargeFrames);
  publish("BUTTON_MOUSE_OVER_ANIM_TIME", kButtonHover.fullTime);
  publish("SHOW_ANIM_TIME", kShowTime);
  publish("DIRECTION", 0);
}

widget::Step RechargeLook::showStep(const rt::Args&) {
  return {{widget::tween(frontEnd(), pf::Channel::Opacity, 0, 1, kShowTime, 3)}};
}

widget::Step RechargeLook::hideStep(const rt::Args&) {
  return {{widget::tween(frontEnd(), pf::Channel::Opacity, 1, 0, kShowTime, 3)}};
}

void RechargeLook::onInstall(const rt::Binder& op) {
  // Registered empty, so a call by name finds the operation and nothing moves.
  op("WideScreenUpdate", [] {});
  op("ChangeToStatic", [this] { toStatic(); });
  op("ChangeToReload", [this](rt::Flag fromBegin) { toReload(fromBegin); });
  op("SetHardcore", [this] { setHardcore(); });
  addHoverOps(ctx_, op, obj("spr", "button_text_focus"), hoverOnPhones_);
  // Only a button that was active is frozen and remembered. One that was already inactive stays so
  // after the dialog closes, and a second call while frozen leaves the flag as it is.
  op("DisableActivityWhenOpenGameOptions", [this] {
    const auto* root = scene().get(frontEnd());
    if (root && root->active) {
      frozen_ = true;
      scene().setProp(frontEnd(), prop::active, false);
    }
  });
  // Clearing the flag makes a repeated close harmless: it no longer touches the button's activity.
  op("EnableActivityWhenCloseGameOptions", [this] {
    if (frozen_) {
      frozen_ = false;
      scene().setProp(frontEnd(), prop::active, true);
    }
  });
  op("SetNewVid", [this] { setNewVideos(); });
}

void RechargeLook::show(const std::string& object, bool on) {
  scene().set(object, rt::Table{{prop::visible, on}, {prop::active, on}});
}

// Swaps the static group for the reload group, then reaches `step(true)` by one of three ways: at
// once without the opening clip, from the clip's end handler, or at once when the clip does not
// start.
void RechargeLook::toReload(bool fromBegin) {
  auto& video = ctx_.pf.video;
  const std::string begin = obj("vid", "reload_begin");
  video.stop(obj("vid", "static"));
  show(obj("obj", "static"), false);
  show(obj("obj", "reload"), true);
  video.stop(begin);
  if (!fromBegin) {
    step(true);
    return;
  }
  // `newHint` silences only the sound; the opening clip plays either way.
  if (!newHint(savedState(ctx_))) common_audio::playSfx(ctx_, kChargeBeginSound);
  // The charge video stays hidden under the opening clip until `step(true)` swaps the two.
  show(obj("vid", "reload"), false);
  show(begin, true);
  scene().setProp(begin, prop::frame, 0);
  // The recharge timer already runs; the first step catches the charge video up.
  const bool played =
      video.play(begin, widget::kit::selfHandler<RechargeLook>(
                            *this, name() + ".ReloadAnim", [](RechargeLook& l) { l.step(true); }));
  // A clip that did not start brings no end handler, and without this call the charge would never
  // begin stepping.
  if (!played) step(true);
}

// One step of the charge video: its frame follows the share of the recharge already run, so
// its frames stretch over any recharge length and it stands still with the widget.
void RechargeLook::step(bool first) {
  if (first) {
    show(obj("vid", "reload_begin"), false);
    show(obj("vid", "reload"), true);
  }
  if (!scene().exists(rechargeTimer(spec_))) return;  // the level is going
  const double full = ctx_.rt.require(frontEnd(), "GetTimeFull").num(0);
  const double left = ctx_.rt.require(frontEnd(), "GetTimeRemain").num(0);
  // Keeps the division below from a zero length; no further step is armed either.
  if (full <= 0) return;
  const double elapsed = full - left;
  // With a full time of 60 and 45 left, 15 have run, and the video stands at a quarter of
  // `kChargeFrames`, rounded down.
  ctx_.pf.video.seekFrame(obj("vid", "reload"),
                          static_cast<int>(std::floor(elapsed * kChargeFrames / full)));
  // Each step arms the next one, so the chain ends by itself once the whole recharge has run.
  if (elapsed < full)
    widget::kit::armTimer(
        ctx_, obj("tmr", "reload_anim"), kRechargeStep,
        widget::kit::selfHandler<RechargeLook>(*this, name() + ".ReloadAnim",
                                               [](RechargeLook& l) { l.step(false); }),
        name());
}

void RechargeLook::toStatic() {
  auto& video = ctx_.pf.video;
  readySound();
  // A step still pending would otherwise go on seeking the charge video after the button has
  // turned ready.
  ctx_.pf.timers.stop(obj("tmr", "reload_anim"));
  const std::string end = obj("vid", "reload_end");
  const std::string idle = obj("vid", "static");
  show(obj("obj", "reload"), false);
  show(end, true);
  show(obj("obj", "static"), true);
  show(idle, false);
  video.play(end, widget::kit::selfHandler<RechargeLook>(*this, name() + ".ReloadEnd",
                                                         [end, idle](RechargeLook& l) {
                                                           l.show(idle, true);
                                                           l.show(end, false);
                                                         }));
  video.seekFrame(end, 1);
  // Started while still hidden, so the idle video is already playing when the closing clip's
  // handler reveals it.
  video.play(idle, {});
}

// Whichever of the hint and skip buttons turns ready, the ready sound is heard at most once in
// the guard's time. The level's timer group goes with every level switch, the guard with it
// when it runs then, so it is made again when it is missing.
void RechargeLook::readySound() {
  // With the game's flag off, neither the sound nor the guard starts.
  if (!flagOn(rt::getPath(ctx_.rt.global("game"), {"play_hint_aud"}))) return;
  if (!offersFeature(ctx_, spec_) || ctx_.pf.timers.running(kGuard)) return;
  auto& s = scene();
  if (!s.exists(kGuardGroup)) {
    // Without the group the sound is still played, only unguarded.
    ctx_.pf.log.write(name() + ": no '" + kGuardGroup + "' to run the ready-sound guard in");
  } else {
    // The guard's end detaches it from the group, so a guard that still exists is attached again
    // and only a missing one is created.
    if (s.exists(kGuard))
      s.attach(kGuard, kGuardGroup);
    else
      s.create(kGuard, pf::ObjKind::Timer, kGuardGroup);
    Context& ctx = ctx_;
    widget::kit::armTimer(
        ctx_, kGuard, kGuardTime,
        widget::action(std::string(kGuard) + ".end", [&ctx] { ctx.pf.scene.detach(kGuard); }),
        name());
  }
  common_audio::playSfx(ctx_, kReadySound);
}

void RechargeLook::setHardcore() {
  const std::string video = obj("vid", "hardcore");
  if (!offersFeature(ctx_, spec_)) {
    // Only the visibility changes here; `show` would switch the object's activity as well.
    scene().setProp(obj("obj", "active"), prop::visible, false);
    show(obj("obj", "hardcore"), true);
    ctx_.pf.video.play(video, {});
  } else {
    show(obj("obj", "hardcore"), false);
    scene().setProp(obj("obj", "active"), prop::visible, true);
    ctx_.pf.video.stop(video);
  }
}

void RechargeLook::setNewVideos() {
  for (const auto& v : kSecondLook) scene().setProp(obj("vid", v.part), prop::resource, v.resource);
}

// ---- SlideLook ----

SlideLook::SlideLook(Context& ctx, std::string kind, std::string clickSound)
    : Implementation(ctx, kind),
      area_("obj_int_" + kind),
      focus_("spr_int_" + kind + "_focus"),
      clickSound_(std::move(clickSound)) {}

void SlideLook::onInit() {
  publish("DIRECTION", 1);
  publish("POSITION", kSlideIn);
  publish("MOVE_ANIM_POS_X_BEG", kSlideOut);
  publish("MOVE_ANIM_POS_X_END", kSlideIn);
  publish("MOVE_ANIM_TIME", kSlideTime);
  publish("MOUSE_OVER_ANIM_TIME", kButtonHover.fullTime);
  // Despite its name, `LdMouseDown` runs on the release of the pointer.
  scene().setHandler(area_, pf::PointerEvent::Up, name() + ".LdMouseDown()");
  scene().setHandler(area_, pf::PointerEvent::Enter, name() + ".MouseEnterAnim()");
  scene().setHandler(area_, pf::PointerEvent::Leave, name() + ".MouseLeaveAnim()");
}

widget::Step SlideLook::showStep(const rt::Args&) {
  using widget::kit::centredX;
  return {{widget::tween(name(), pf::Channel::X, centredX(ctx_, kSlideOut),
                         centredX(ctx_, kSlideIn), kSlideTime, 2)}};
}

widget::Step SlideLook::hideStep(const rt::Args&) {
  using widget::kit::centredX;
  return {{widget::tween(name(), pf::Channel::X, centredX(ctx_, kSlideIn),
                         centredX(ctx_, kSlideOut), kSlideTime, 1)}};
}

void SlideLook::onInstall(const rt::Binder& op) {
  op("WideScreenUpdate", [] {});
  op("LdMouseDown", [this] {
    widget::playEffect(ctx_, clickSound_);
    // The front end hears of the click after the sound has been asked for; `PressLook` does it the
    // other way round.
    ctx_.rt.require(frontEnd(), "MouseDown");
  });
  addHoverOps(ctx_, op, focus_, true);
}

// ---- PressLook ----

PressLook::PressLook(Context& ctx, std::string kind)
    : Implementation(ctx, kind), area_("obj_int_" + kind), focus_("spr_int_" + kind + "_focus") {}

void PressLook::onInit() {
  publish("DIRECTION", 0);
  publish("MOUSE_OVER_ANIM_TIME", kButtonHover.fullTime);
  // The values above are published even when this stops the binding, and `onInstall` registers the
  // hover operations regardless; only the pointer handlers are left out.
  if (!prepare()) return;
  Context& ctx = ctx_;
  const std::string front = frontEnd();
  // Holds its own copy of the front end's name and the context, and does not refer to this look.
  scene().setHandler(area_, pf::PointerEvent::Up, widget::action(name() + ".click", [&ctx, front] {
                       ctx.rt.require(front, "MouseDown");
                       widget::playClick(ctx);
                     }));
  scene().setHandler(area_, pf::PointerEvent::Enter, name() + ".MouseEnterAnim()");
  scene().setHandler(area_, pf::PointerEvent::Leave, name() + ".MouseLeaveAnim()");
}

void PressLook::onInstall(const rt::Binder& op) {
  op("WideScreenUpdate", [] {});
  addHoverOps(ctx_, op, focus_, true);
}

}  // namespace qv::hud
