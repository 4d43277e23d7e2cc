// The room switch: two halves through black, each ended by an animation trigger of `room_impl`,
// with the hooks of the room left and of the room entered in a fixed order.
//
// A switch asked for while one runs waits its turn: it would otherwise overwrite the records of
// the running one and leave its rooms frozen. Waiting requests run in order, each once the
// switch before it has ended.
#include "shared/room.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/names.h"
#include "shared/calls/module.h"
#include "shared/calls/room.h"
#include "shared/calls/room_impl.h"
#include "shared/calls/subroom.h"
#include "shared/room_util.h"
#include "shared/script_module.h"

namespace qv {

namespace {

constexpr const char* kHide = "hide_with_black";
constexpr const char* kShow = "show_with_black";

struct RoomState {
  std::string current;  // the room on screen
  struct Step {
    std::string left;  // may be empty (the first switch of a level)
    std::string dest;
  };
  std::map<std::string, Step> steps;  // by step id, while that step runs
  bool autosave = false;
  bool switching = false;  // from the first step until the end of the fade back
  std::deque<std::function<void()>> waiting;
};

std::string blackName(Context& ctx) {
  const rt::Value name = moduleField(ctx, "room_impl", "BLACK_NAME");
  return name.isString() ? name.str() : "spr_room_black_screen";
}

void setFlags(Context& ctx, const std::string& obj, rt::Table props) {
  ctx.pf.scene.set(obj, props);
}

void runWaiting(RoomState& st) {
  while (!st.switching && !st.waiting.empty()) {
    auto next = std::move(st.waiting.front());
    st.waiting.pop_front();
    next();
  }
}

void endStep(Context& ctx, const std::shared_ptr<RoomState>& sp, const std::string& id) {
  RoomState& st = *sp;
  auto it = st.steps.find(id);
  if (it == st.steps.end()) {
    ctx.pf.log.write("room.EventAnimEnd: no switch step '" + id + "' is running; ignored");
    return;
  }
  const RoomState::Step step = it->second;
  st.steps.erase(it);
  const std::string black = blackName(ctx);
  if (id == kHide) {
    if (!step.left.empty()) {
      ctx.rt.call(step.left, "Close");
      ctx.pf.scene.attach(step.left, pf::roots::kRoomsHub);
      setFlags(ctx, step.left, {{prop::active, true}});
    }
    if (st.autosave) ctx.pf.profiles.saveAll();
    st.current = step.dest;
    st.steps[kShow] = {"", step.dest};
    ctx.pf.scene.attach(step.dest, pf::roots::kLevelHub);
    ctx.rt.call(step.dest, "PreOpen");
    ctx.pf.bus.send(kRoomOpening, rt::newTable({{"room", step.dest}}));
    setFlags(ctx, step.dest, {{prop::input, false}});
    setFlags(ctx, step.dest, {{prop::active, false}});
    setFlags(ctx, step.dest, {{prop::visible, true}, {prop::opacity, 1}});
    setFlags(ctx, black, {{prop::active, true}, {prop::visible, true}, {prop::opacity, 1}});
    placeRoomBlack(ctx, black);
    calls::room_impl::hideBlack(ctx, kShow);
    return;
  }
  ctx.rt.call(step.dest, "Open");
  setFlags(ctx, step.dest, {{prop::input, true}});
  setFlags(ctx, step.dest, {{prop::active, true}});
  setFlags(ctx, black, {{prop::active, false}, {prop::visible, false}, {prop::opacity, 0}});
  ctx.pf.scene.attach(black, pf::roots::kRoomsHub);
  st.switching = false;
  // After this callback, so that the transition module finishes its own end step first.
  if (!st.waiting.empty()) ctx.pf.clock.defer([sp] { runWaiting(*sp); });
}

void startSwitch(Context& ctx, RoomState& st, const rt::Value& arg) {
  const std::string dest = arg.isString() ? arg.str() : "";
  if (dest.empty() || !ctx.pf.scene.exists(dest)) {
    ctx.pf.log.write("room.Switch: the room '" + rt::excerpt(arg.toString()) +
                     "' has no scene object; staying in '" + st.current + "'");
    return;
  }
  if (st.switching) {
    ctx.pf.log.write("[debug] room.Switch: '" + dest + "' waits for the running switch");
    st.waiting.push_back([&ctx, dest] { calls::room::switchTo(ctx, dest); });
    return;
  }
  st.switching = true;
  st.steps[kHide] = {st.current, dest};
  const std::string black = blackName(ctx);
  ctx.pf.scene.attach(black, pf::roots::kLevelHub);
  placeRoomBlack(ctx, black);
  setFlags(ctx, black, {{prop::active, true}, {prop::visible, true}, {prop::opacity, 0}});
  if (st.current.empty()) {
    calls::room::eventAnimEnd(ctx, kHide);
    return;
  }
  const std::string left = st.current;
  ctx.rt.call(left, "PreClose");
  setFlags(ctx, left, {{prop::input, false}});
  setFlags(ctx, left, {{prop::active, false}});
  calls::room_impl::showBlack(ctx, kHide);
}

rt::TablePtr build(Context& ctx, const std::shared_ptr<RoomState>& sp) {
  auto room = rt::newTable();
  RoomState& st = *sp;
  const rt::Binder op(*room, "room");
  op(hook::kInit, [&ctx, &st] {
    st = RoomState{};
    calls::module::loadAndInit(ctx, "assets/levels/common/mod_room_impl", "room_impl");
    ctx.rt.setGlobal("GetCurrentRoom", ctx.rt.global("room").get("GetCurrent"));
  });
  op("Destroy", [] {});
  op("Switch", [&ctx, &st](const rt::Value& target) { startSwitch(ctx, st, target); });
  op("Define",
     [&ctx](const rt::Value& name) { ctx.pf.scene.attach(name.toString(), pf::roots::kRoomsHub); });
  op("EventAnimEnd", [&ctx, sp](const rt::Value& id) { endStep(ctx, sp, id.toString()); });
  op("GetCurrent", [&st] { return st.current; });
  op("SetAutosave", [&st](rt::Flag on) { st.autosave = on; });
  op("SetCurrentRoomActive", [&ctx, &st](rt::Flag on) {
    if (!st.current.empty()) setFlags(ctx, st.current, {{prop::active, on.on}});
  });
  op("SetCurrentRoomInput", [&ctx, &st](rt::Flag on) {
    if (!st.current.empty()) setFlags(ctx, st.current, {{prop::input, on.on}});
  });
  // For `GotoRoom`, whose bookkeeping must wait with the switch it asks for.
  op("IsSwitching", [&st] { return st.switching; });
  op("AfterSwitch", [&ctx, &st](const rt::Value& handler) {
    if (!st.switching) return ctx.rt.runHandler(handler);
    st.waiting.push_back([&ctx, handler] { ctx.rt.runHandler(handler); });
    return rt::Value();
  });
  return room;
}

}  // namespace

void placeRoomBlack(Context& ctx, const std::string& black) {
  ctx.pf.scene.set(
      black,
      rt::Table{{prop::x, 512}, {prop::y, 384}, {prop::scaleX, 21.3438}, {prop::scaleY, 12}});
}

void registerRoom(Context& ctx, const char* assetPath, const char* name) {
  registerWithState<RoomState>(ctx, assetPath, name, build);
}

}  // namespace qv
