// The module `subroom` ("assets/shared/mod_subroom"): opening and closing one zoom zone at a time
// over the frozen room, with the zone's hooks.
//
// A zone asked to close while it still grows starts its shrink on the grow's own tracks, so the
// grow's end never arrives and the zone's `Open` never runs after its `PreClose`; the phase
// below makes a stray end of the other kind harmless as well.
#include <memory>

#include "platform/names.h"
#include "shared/calls/interface.h"
#include "shared/calls/module.h"
#include "shared/calls/room.h"
#include "shared/calls/subroom.h"
#include "shared/calls/subroom_impl.h"
#include "shared/room_util.h"
#include "shared/script_module.h"

namespace qv {

namespace {

constexpr const char* kLayer = "subroom";

enum class Phase { Closed, Growing, Open, Shrinking };

struct SubroomState {
  std::string current;  // the zone on screen, from its acceptance to the end of its shrink
  pf::Vec2 beg, end;
  Phase phase = Phase::Closed;
};

std::string dimName(Context& ctx) {
  const rt::Value name = moduleField(ctx, "subroom_impl", "BLACK");
  return name.isString() ? name.str() : "spr_subroom_black_screen";
}

void set(Context& ctx, const std::string& obj, rt::Table props) {
  ctx.pf.scene.set(obj, props);
}

void setCached(Context& ctx, const std::string& zone, bool on) {
  if (on) set(ctx, zone, {{"cached", false}});
  set(ctx, zone, {{"cached", on}});
}

void setLayer(Context& ctx, bool on) {
  set(ctx, kLayer, {{prop::input, on}, {prop::visible, on}, {prop::active, on}});
}

void freezeRoom(Context& ctx, bool frozen) {
  calls::room::setCurrentRoomActive(ctx, !frozen);
  calls::room::setCurrentRoomInput(ctx, !frozen);
}

// The zone's size as its cached image has it: the layout size, unscaled (the grow starts at
// scale 0); the drawn size when the layout gives none.
pf::Vec2 frameSize(Context& ctx, const std::string& zone) {
  if (const auto* p = ctx.pf.scene.get(zone); p && p->width > 0 && p->height > 0)
    return {p->width, p->height};
  return ctx.pf.scene.drawnSize(zone);
}

bool open(Context& ctx, SubroomState& st, const rt::Value& zoneName, const rt::Value& from,
          const rt::Value& to, const rt::Value& free) {
  const std::string zone = zoneName.toString();
  if (st.phase != Phase::Closed) {
    ctx.pf.log.write("[debug] subroom.Open: '" + zone + "' refused, '" + st.current +
                     "' is still on screen");
    return false;
  }
  if (!ctx.pf.scene.exists(zone)) {
    ctx.pf.log.write("subroom.Open: the zone '" + zone + "' has no scene object; nothing opens");
    return false;
  }
  pf::Vec2 beg, end;
  readPoint(from, beg);
  readPoint(to, end);
  freezeRoom(ctx, true);
  setLayer(ctx, true);
  st = {zone, beg, end, Phase::Growing};
  auto& scene = ctx.pf.scene;
  scene.attach(dimName(ctx), kLayer);
  set(ctx, zone, {{prop::depth, 1}, {prop::input, false}});
  scene.attach(zone, kLayer);
  setCached(ctx, zone, true);
  if (flagOn(free)) {
    scene.attach("grd_int_frame_subroom_impl", zone);
    scene.attach("obj_int_frame_subroom", zone);
  } else {
    scene.attach("obj_int_frame_subroom", "int_frame_subroom_impl");
  }
  calls::subroom_impl::show(ctx, zone, pointRecord(beg), pointRecord(end), free);
  const pf::Vec2 size = frameSize(ctx, zone);
  calls::interface::constructFrameSubroom(ctx, size.x, size.y, free);
  ctx.rt.call(zone, "PreOpen");
  return true;
}

void close(Context& ctx, SubroomState& st) {
  if (st.phase == Phase::Closed || st.phase == Phase::Shrinking) return;
  const std::string zone = st.current;
  st.phase = Phase::Shrinking;
  set(ctx, zone, {{prop::input, false}});
  ctx.rt.call(zone, "PreClose");
  setCached(ctx, zone, true);
  calls::subroom_impl::hide(ctx, zone, pointRecord(st.beg), pointRecord(st.end));
}

void animEnd(Context& ctx, SubroomState& st, const std::string& id) {
  const std::string zone = st.current;
  if (id == "show" && st.phase == Phase::Growing) {
    setCached(ctx, zone, false);
    set(ctx, zone, {{prop::input, true}});
    st.phase = Phase::Open;
    ctx.rt.call(zone, hook::kOpen);
  } else if (id == "hide" && st.phase == Phase::Shrinking) {
    setCached(ctx, zone, false);
    ctx.rt.call(zone, hook::kClose);
    ctx.pf.scene.detach(zone);
    ctx.pf.scene.detach(dimName(ctx));
    if (ctx.pf.build.info().mobile()) {
      ctx.pf.cache.unloadTextures(zone);
      ctx.pf.cache.clearUnused();
    }
    setLayer(ctx, false);
    st = SubroomState{};
    freezeRoom(ctx, false);
  } else {
    ctx.pf.log.write("[debug] subroom.EventAnimEnd: '" + id + "' does not fit the zone's state");
  }
}

rt::TablePtr build(Context& ctx, const std::shared_ptr<SubroomState>& sp) {
  auto table = rt::newTable();
  SubroomState& st = *sp;
  const rt::Binder op(*table, "subroom");
  op(hook::kInit, [&ctx, &st] {
    st = SubroomState{};
    ctx.pf.scene.attach(kLayer, pf::roots::kLevelHub);
    calls::module::loadAndInit(ctx, "assets/levels/common/mod_subroom_impl", "subroom_impl");
  });
  op("Destroy", [] {});
  // The owning room fills the table in its `Init`; a second definition starts it afresh.
  op("Define", [&ctx](const rt::Value& zone) {
    if (zone.isString()) ctx.rt.setGlobal(zone.str(), rt::newTable());
  });
  op(hook::kOpen,
     [&ctx, &st](const rt::Value& zone, const rt::Value& from, const rt::Value& to,
                 const rt::Value& free) { return open(ctx, st, zone, from, to, free); });
  op(hook::kClose, [&ctx, &st] { close(ctx, st); });
  op("EventAnimEnd", [&ctx, &st](const rt::Value& id) { animEnd(ctx, st, id.toString()); });
  // The zone on screen, "" when none: an opening is accepted only then.
  op("GetCurrent", [&st] { return st.current; });
  return table;
}

}  // namespace

void registerSubroom(Context& ctx, const char* assetPath, const char* name) {
  registerWithState<SubroomState>(ctx, assetPath, name, build);
}

}  // namespace qv
