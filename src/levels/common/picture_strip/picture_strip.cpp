/*
 * Plays a row of pictures as numbered steps, each running its transition, its phrase and its
 * settling steps before the next picture's area takes input. `start` runs step 0 without a click,
 * and `click` ends the current voice and clip and runs the step it names. `waiting_` holds the one
 * step a click may start, or 0 while a step is still running or none is left. The free functions
 * are helpers for the scene around the strip.
 */
#include "levels/common/picture_strip/picture_strip.h"

#include <utility>

#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/widgets.h"
#include "shared/interface/widget_kit.h"

namespace qv::strip {

namespace {

using rt::trigger;

constexpr const char* kHud[] = {"InterfaceWidget_Inventory", "InterfaceWidget_BtnHint",
                                "InterfaceWidget_BtnGuide", "InterfaceWidget_BtnMenu",
                                "InterfaceWidget_BtnMap"};
constexpr const char* kBottomStrip = "spr_bottom_background_ui";

}  // namespace

void hideBar(Context& ctx) {
  calls::widgets::blackbartextHide(ctx);
}

void stopVoice(Context& ctx, double fade) {
  auto impl = calls::common_impl::table(ctx);
  const rt::Value voc = impl ? impl->get("audio").get("voc") : rt::Value();
  if (voc.isString() && !voc.str().empty()) ctx.pf.sound.stop(chan::voc, voc.str(), fade);
}

kit::Step slide(std::string object, double from, double to) {
  return kit::track(std::move(object), prop::x, {{0, 2, {from}}, {1, 2, {to}}});
}

// The same value goes to all three channels: from 1 to 0.5 darkens the picture evenly over half a
// second, without a shift of colour.
kit::Step tint(std::string object, double from, double to) {
  return kit::track(std::move(object), prop::tint,
                    {{0, 0, {from, from, from}}, {0.5, 0, {to, to, to}}});
}

void hudBack(Context& ctx, bool bottomStrip) {
  for (const char* w : kHud) {
    calls::interface::widgetSetVisible(ctx, ctx.rt.global(w), true, true);
    calls::interface::widgetSetInput(ctx, w, true);
  }
  if (bottomStrip && ctx.pf.scene.exists(kBottomStrip))
    ctx.pf.scene.set(kBottomStrip, rt::Table{{prop::opacity, 1}});
  ctx.pf.scene.set("int_inventory", rt::Table{{prop::input, true}});
}

Strip::Strip(Context& ctx, Config config) : ctx_(ctx), config_(std::move(config)) {}

void Strip::start() {
  lipsync_.clear();
  waiting_ = 0;
  if (!config_.steps.empty()) run(0);
}

void Strip::click(int n) {
  // With `waiting_` at 1, the first `click(1)` passes and sets it to 0, so a second one fails the
  // test. The lower bound keeps `click(0)` from matching that idle 0.
  if (n < 1 || n != waiting_ || n >= static_cast<int>(config_.steps.size())) return;
  waiting_ = 0;
  // This is the step being entered: its `voiceFade` and `hideBar` say how the phrase before it
  // ends.
  const StripStep& step = config_.steps[static_cast<std::size_t>(n)];
  ctx_.pf.scene.set(config_.area(n), rt::Table{{prop::input, false}});
  stopVoice(ctx_, step.voiceFade);
  if (step.hideBar) hideBar(ctx_);
  cutClip();
  // A clip timer left running could fire during the next phrase and cut that phrase's clip short.
  ctx_.pf.timers.stop(config_.timer);
  run(n);
}

void Strip::cutClip() {
  // A click and the clip's timer both lead here; whichever comes first empties the name, and the
  // other then does nothing.
  if (lipsync_.empty()) return;
  ctx_.pf.scene.remove(lipsync_);
  ctx_.pf.scene.set(head_, rt::Table{{prop::opacity, 1}});
  lipsync_.clear();
}

void Strip::speak(const Phrase& p) {
  calls::cmn::showDlgBbt(ctx_, p.text);
  calls::cmn::playAudio(ctx_, chan::voc, p.voice);
  if (!p.clip) return;
  const Clip& c = *p.clip;
  auto& scene = ctx_.pf.scene;
  if (!scene.exists(c.object)) return;
  if (!c.anchor.empty()) scene.attach(c.object, c.anchor);
  scene.set(c.object, rt::Table{{prop::opacity, 1}, {prop::visible, true}});
  scene.set(c.head, rt::Table{{prop::opacity, 0}});
  ctx_.pf.video.play(c.object, rt::Value());
  lipsync_ = c.object;
  head_ = c.head;
  // The timer holds only a weak pointer, so a waiting clip end does not keep the strip alive.
  std::weak_ptr<Strip> weak = weak_from_this();
  widget::kit::armTimer(ctx_, config_.timer, c.seconds,
                        trigger("strip.clip.end",
                                [weak] {
                                  if (auto self = weak.lock()) self->cutClip();
                                }),
                        "strip");
}

void Strip::run(int n) {
  const auto i = static_cast<std::size_t>(n);
  const StripStep& step = config_.steps[i];
  // Runs ahead of the transition, and for step 0 as well, which no click starts.
  if (step.atClick) step.atClick(ctx_);
  auto self = shared_from_this();
  kit::chain(ctx_, step.transition, [self, n, i] {
    const StripStep& s = self->config_.steps[i];
    if (s.phrase) self->speak(*s.phrase);
    kit::chain(self->ctx_, s.settle, [self, n, i] {
      Context& ctx = self->ctx_;
      const StripStep& now = self->config_.steps[i];
      // `ready` comes before the test for the end, so the last step gets it too. With 3 steps,
      // step 2 makes `next` 3 and returns with `waiting_` still 0.
      if (now.ready) now.ready(ctx);
      const int next = n + 1;
      if (next >= static_cast<int>(self->config_.steps.size())) return;
      const std::string area = self->config_.area(next);
      if (self->config_.rebindArea) {
        // The area's handler is what keeps a dialogue without an owner alive between clicks.
        ctx.pf.scene.setHandler(area, pf::PointerEvent::Up,
                                trigger("strip.area.up", [self, next] { self->click(next); }));
      }
      ctx.pf.scene.set(area, rt::Table{{prop::input, true}});
      self->waiting_ = next;
    });
  });
}

}  // namespace qv::strip
