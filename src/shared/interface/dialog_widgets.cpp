/*
 * Supplies the small effects that dialogs and screens share: bound handlers, interface sounds, and
 * hover feedback made of a cursor change and an opacity fade. A hover builds one track from the
 * first object's opacity and plays its keys on each object given, so the group stays in step.
 */
#include "shared/interface/dialog_widgets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/common_audio.h"

#include <cmath>

namespace qv {

namespace widget {

pf::Handler action(std::string name, std::function<void()> f) {
  return rt::bind(std::move(name), [f = std::move(f)] {
    f();
    return rt::Value();
  });
}

void playEffect(Context& ctx, const std::string& path) {
  calls::cmn::playAudio(ctx, chan::snd, path);
}

void playClick(Context& ctx) {
  common_audio::playSfx(ctx, "aud_menu_clk");
}

Track fadeFromHere(Context& ctx, const std::string& object, double target, double fullTime,
                   int interp) {
  // Without a numeric opacity the object counts as already at `target`, which gives a fade of
  // length 0. From 0.4 to 1 with `fullTime` 0.3 the fade lasts 0.6 * 0.3 = 0.18.
  const double from = ctx.pf.scene.getProp(object, prop::opacity).num(target);
  return tween(object, pf::Channel::Opacity, from, target, std::abs(target - from) * fullTime,
               interp);
}

void hoverFade(Context& ctx, std::initializer_list<std::string> objects, bool enter,
               double fullTime) {
  setCursor(ctx, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  if (objects.size() == 0) return;
  const Track lead = fadeFromHere(ctx, *objects.begin(), enter ? 1 : 0, fullTime, enter ? 2 : 1);
  for (const std::string& obj : objects)
    ctx.pf.anim.animate(obj, pf::Channel::Opacity, lead.keys, false, {});
}

bool skipFlag(Context& ctx) {
  auto port = ctx.rt.module("port");
  return port && port->get("skip_click").truthy();
}

void setSkipFlag(Context& ctx, bool on) {
  if (auto port = ctx.rt.module("port")) port->set("skip_click", on);
}

}  // namespace widget
}  // namespace qv
