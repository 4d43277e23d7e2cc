#include "shared/interface/dialog_widgets.h"

#include <cmath>

namespace qv {

namespace widget {

pf::Handler action(std::string name, std::function<void()> f) {
  return rt::fn(std::move(name), [f = std::move(f)](const rt::Args&) {
    f();
    return rt::Value();
  });
}

bool onPhone(Context& ctx) {
  const std::string& p = ctx.pf.build.info().platform;
  return p == "ios" || p == "android";
}

void setCursor(Context& ctx, const char* name) {
  const rt::Value n = ctx.rt.global(name);
  if (n.isNumber()) ctx.pf.cursors.set(static_cast<int>(n.integer()));
}

void playEffect(Context& ctx, const std::string& path) {
  ctx.rt.call("cmn", "PlayAudio", {"snd", path});
}

Track fadeFromHere(Context& ctx, const std::string& object, double target, double fullTime,
                   int interp) {
  const double from = ctx.pf.scene.getProp(object, "opacity").num(target);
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
