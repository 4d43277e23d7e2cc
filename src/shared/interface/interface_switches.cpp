// Switches for the whole interface (`InterfaceSetVisible`, `InterfaceSetInput`), the
// shown-interfaces list and the small helpers of `interface`.
#include <cmath>

#include "platform/names.h"
#include "shared/common/common.h"
#include "shared/interface/mod_interface.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kPauseRoot = "int_pause";

// While the interface takes no input the pause overlay stays usable above it, drawn as it was.
void setInput(Context& ctx, bool on) {
  auto& scene = ctx.pf.scene;
  const char* hub = pf::roots::kInterfaceHub;
  scene.setProp(hub, prop::input, on);
  if (!scene.exists(kPauseRoot)) return;
  if (on) {
    scene.attach(kPauseRoot, hub);
    scene.set(kPauseRoot, rt::Table{{prop::scaleX, 1}, {prop::scaleY, 1}});
    return;
  }
  scene.attach(kPauseRoot, pf::roots::kInterface);
  scene.set(kPauseRoot, rt::Table{{prop::scaleX, scene.getProp(hub, prop::scaleX)},
                                  {prop::scaleY, scene.getProp(hub, prop::scaleY)}});
}

rt::Value newest(const InterfaceState& st) {
  return st.shown.empty() ? rt::Value() : rt::Value(st.shown.back());
}

}  // namespace

void fadeVisible(Context& ctx, const std::string& obj, bool visible, bool fade) {
  constexpr double kVisibilityFade = 0.6;
  auto& scene = ctx.pf.scene;
  if (obj.empty() || !scene.exists(obj)) return;
  const double target = visible ? 1 : 0;
  // Whichever way the request goes, an earlier fade must not end it with its own visibility.
  ctx.pf.anim.stop(obj, pf::Channel::Opacity);
  if (!fade) {
    scene.set(obj, rt::Table{{prop::visible, visible}, {prop::opacity, target}});
    return;
  }
  scene.setProp(obj, prop::visible, true);
  const double from = scene.getProp(obj, prop::opacity).num(1);
  auto end = rt::bind("interface.fadeVisible.end " + obj, [&ctx, obj, visible] {
    ctx.pf.scene.setProp(obj, prop::visible, visible);
    return rt::Value();
  });
  ctx.pf.anim.animate(obj, pf::Channel::Opacity, {{0, 0, {from}}, {kVisibilityFade, 0, {target}}},
                      false, end);
}

void installInterfaceSwitches(rt::Table& t, InterfaceState& st, Context& ctx) {
  const rt::Binder op(t, "interface");
  op("InterfaceSetVisible",
     [&ctx](rt::Flag on, rt::Flag fade) { fadeVisible(ctx, pf::roots::kInterface, on, fade); });
  op("InterfaceSetInput", [&ctx](rt::Flag on) { setInput(ctx, on); });

  op("AddIntToList", [&st](const rt::Value& widget) {
    if (!widget.isNil()) st.shown.push_back(widget.toString());
  });
  op("RemoveIntFromList", [&st] {
    if (!st.shown.empty()) st.shown.pop_back();
  });
  op("GetIntShown", [&st] { return newest(st); });
  // Dialogs close through their skip action, everything else through its Hide; a widget
  // without that operation is left as it is.
  op("HideInt", [&ctx, &st] {
    const rt::Value name = newest(st);
    if (name.isNil()) return name;
    const bool dialog = name.str().find("int_dialog_") != std::string::npos;
    ctx.rt.call(name.str(), dialog ? "SkipClick" : "Hide");
    return name;
  });

  op("GetObjectName", [](const rt::Value& obj) {
    auto name = objectName(obj.toString());
    return name ? rt::Value(*name) : rt::Value();
  });
  op("GetGameModeDesc",
     [&ctx] { return rt::Value(casualMode(savedState(ctx)) ? "casual" : "adv"); });
  op("GetGlobalVector", [&ctx](const rt::Value& from, const rt::Value& to) {
    const pf::Vec2 p = ctx.pf.scene.positionIn(from.toString(), "");
    const pf::Vec2 q = ctx.pf.scene.positionIn(to.toString(), "");
    return rt::Value(std::hypot(p.x - q.x, p.y - q.y));
  });
}

}  // namespace qv
