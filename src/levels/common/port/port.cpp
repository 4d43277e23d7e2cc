// Assembly of the `port` table at every load of `common_impl`: the layout objects attached to
// the level root, then one installer per port file, then the back button on `common_impl`.
#include "levels/common/port/port.h"
#include "platform/names.h"

namespace qv {

namespace port {

namespace {

struct LayoutObject {
  const char* name;
  pf::ObjKind kind;
};

// Only the blocker and the popup timer are used; the other three come along with the layout.
const LayoutObject kLayoutObjects[] = {
    {kBlocker, pf::ObjKind::Group},
    {"tmr_port_tap_down", pf::ObjKind::Timer},
    {"tmr_common_forbidscale", pf::ObjKind::Timer},
    {"tmr_common_logevent", pf::ObjKind::Timer},
    {kPopupTimer, pf::ObjKind::Timer},
};

// A level whose layout lacks an object gets a plain stand-in, so the blocker and the popup timer
// always work; the blocker then covers the widest field and starts without taking input.
void attachLayoutObjects(Context& ctx) {
  auto& scene = ctx.pf.scene;
  for (const auto& obj : kLayoutObjects) {
    if (scene.exists(obj.name)) {
      scene.attach(obj.name, pf::roots::kLevel);
      continue;
    }
    scene.create(obj.name, obj.kind, pf::roots::kLevel);
    if (obj.kind == pf::ObjKind::Group)
      scene.set(obj.name,
                rt::Table{{prop::input, false},
                          {"hit", rt::newTable({{"x", -171}, {"y", 0}, {"w", 1366}, {"h", 768}})}});
  }
}

}  // namespace

bool inDevices(Context& ctx) {
  return ctx.pf.build.info().mobile();
}

bool notchedPhone(Context& ctx) {
  return ctx.pf.build.info().platform == "ios" &&
         ctx.pf.mobile.request("device_model") == rt::Value("iPhone X");
}

void setDragMode(Context& ctx, bool on) {
  ctx.pf.mobile.request("drag_mode", {on});
}

rt::TablePtr table(Context& ctx) {
  return ctx.rt.module("port");
}

}  // namespace port

void installImplPort(rt::Table& impl, CommonImplState& st, Context& ctx) {
  port::attachLayoutObjects(ctx);
  auto state = std::make_shared<port::PortState>();
  auto t = rt::newTable();
  port::installDevice(*t, ctx);
  port::installGates(*t, st.gates, ctx);
  port::installScreen(*t, state, ctx);
  port::installPopups(*t, ctx);
  port::installBackButton(impl, state, ctx);
  ctx.rt.publish("port", t);
}

}  // namespace qv
