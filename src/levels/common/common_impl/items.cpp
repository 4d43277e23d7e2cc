// Items of `common_impl`: the guarded drop test, close-up items, multi-part items and the input
// lock with its full-screen blocker.
#include <optional>

#include "levels/common/common_impl/common_impl.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kBlocker = "obj_int_top_lock";

std::string shownCloseUp(Context& ctx) {
  return calls::interface::currentComplexInv(ctx);
}

// Every condition under which a drop on the scenery counts, in the order they are asked.
bool dropAllowed(Context& ctx, const rt::Value& item, const rt::Value& area) {
  return calls::common::applyObj(ctx, item, area) &&
         !moduleField(ctx, "room_impl", "change_inprogress").truthy() &&
         shownCloseUp(ctx).empty() && nameOrEmpty(calls::cmn::currentNote(ctx)).empty() &&
         nameOrEmpty(moduleField(ctx, "common_impl", "current_dialog")).empty() &&
         !moduleField(ctx, "common_impl", "video_inprogress").truthy();
}

void showComplexItem(Context& ctx, const std::string& item) {
  if (shownCloseUp(ctx).empty()) {
    calls::common_impl::playAudio(ctx, chan::snd, common_audio::path("aud_game_click_inv_stuff"));
    pf::Vec2 at;
    if (readPoint(moduleField(ctx, "int_complex_inv_impl", "button_pos"), at))
      ctx.pf.scene.set("btn_int_complex_inv_impl_close",
                       rt::Table{{prop::x, at.x}, {prop::y, at.y}});
    calls::common::callRoomEventHandlers(ctx, "inv_complex_" + item);
    calls::interface::complexInvShow(ctx, "inv_complex_" + item);
  } else {
    calls::interface::complexInvHide(ctx);
  }
  if (calls::common::isInSubRoom(ctx)) calls::common::closeSubRoom(ctx);
  calls::interface_impl::dialogHintHide(ctx);
  if (objectPrefix(roomOnScreen(ctx)) == "mg")
    calls::cmn::gotoRoom(ctx, calls::common::prevRoom(ctx));
}

bool intersectCheck(Context& ctx, const rt::Value& dragged, const rt::Value& over,
                    const rt::Value& given) {
  const std::string obj = dragged.toString(), target = over.toString();
  std::string closeUp = nameOrEmpty(given);
  if (closeUp.empty()) {
    const auto pieces = stringDivide(target);
    if (pieces.size() < 3) {
      ctx.pf.log.write("common_impl.ObjIntersectCheck: '" + target +
                       "' names no close-up (obj_complex_<item>_...); the drop does not count");
      return false;
    }
    closeUp = "inv_complex_" + pieces[2];
  }
  return shownCloseUp(ctx) == closeUp && ctx.pf.pointer.overlap(obj, target);
}

// A part event as the chapter counts it: rows of `progress_multyobj_other` map aliases in order.
std::string partEvent(Context& ctx, std::string name) {
  auto game = gameTable(ctx);
  auto rows = game ? game->get("progress_multyobj_other").table() : nullptr;
  if (rows)
    for (const auto& row : rows->list())
      if (row.get(1).isString() && row.get(1).str() == name) name = row.get(2).toString();
  return name;
}

bool partDone(Context& ctx, const std::string& name, long long i) {
  return calls::cmn::isEventDone(ctx, partEvent(ctx, "get_" + name + std::to_string(i)));
}

// No multi-part item has more parts than this; a larger count is a bad argument, and looping
// over it would run for ever.
constexpr long long kMaxParts = 64;

// The part count of a call (a missing one is 0, a fraction is cut), when it lies from 0 to
// kMaxParts; otherwise one line and nothing.
std::optional<long long> partCount(Context& ctx, const char* op, const rt::Value& v) {
  const double n = v.num(0);
  if (n >= 0 && n <= kMaxParts) return static_cast<long long>(n);
  ctx.pf.log.write(std::string("common_impl.") + op + ": refused, " + rt::excerpt(v.toString()) +
                   " is not a part count (0 to " + std::to_string(kMaxParts) + ")");
  return std::nullopt;
}

void setOpacity(Context& ctx, const std::string& obj, double v) {
  ctx.pf.scene.set(obj, rt::Table{{prop::opacity, v}});
}

// One counter shows: the one for the parts found, the counter for none included in the others.
void refreshMultiObject(Context& ctx, const std::string& name, long long count) {
  long long found = 0;
  setOpacity(ctx, "inv_" + name + "_num0", 0);
  for (long long i = 1; i <= count; ++i) {
    const bool done = partDone(ctx, name, i);
    found += done ? 1 : 0;
    setOpacity(ctx, "inv_" + name + std::to_string(i), done ? 1 : 0);
    setOpacity(ctx, "inv_" + name + "_num" + std::to_string(i), 0);
  }
  setOpacity(ctx, "inv_" + name + "_num" + std::to_string(found), 1);
}

// The lock that reaches the room: the flag, and the blocker unless a system dialog is up or the
// map is open (outside the secret track).
void roomLock(Context& ctx) {
  auto impl = ctx.rt.module("common_impl");
  if (impl) impl->set("lock_state", true);
  if (rt::getPath(rt::Value(impl), {"dialog", "is_open"}).truthy()) return;
  auto record = savedState(ctx);
  const bool secret = inSecretProgress(record);
  auto map = ctx.rt.module("int_map_impl");
  if (secret || (map && !map->get("map_open").truthy()))
    ctx.pf.scene.set(kBlocker, rt::Table{{prop::input, true}});
}

// One flag, not a counter: an unlock releases every lock taken before it.
void lock(Context& ctx, const rt::Value& state, const rt::Value& params) {
  if (state.isNumber() && state.num() == 0) {
    if (auto impl = ctx.rt.module("common_impl")) impl->set("lock_state", false);
    calls::interface::interfaceSetInput(ctx, true);
    ctx.pf.scene.set(kBlocker, rt::Table{{prop::input, false}});
    return;
  }
  if (auto p = params.table()) {
    if (flagOn(p->get("interface")))
      calls::interface::interfaceSetInput(ctx, false);
    else if (flagOn(p->get("room")))
      roomLock(ctx);
    return;
  }
  const rt::Value zone = moduleField(ctx, "cmn", "current_zz");
  const std::string place = zone.isString() ? zone.str() : roomOnScreen(ctx);
  if (objectPrefix(place) != "ho") roomLock(ctx);
}

}  // namespace

void installImplItems(rt::Table& impl, CommonImplState& /*st*/, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  impl.set("lock_state", false);
  op("ApplyObj", [&ctx](const rt::Value& obj, const rt::Value& target) {
    return rt::Value(dropAllowed(ctx, obj, target));
  });
  op("UseItem", [&ctx](const rt::Value& handlers) {
    auto funcs = handlers.table();
    if (funcs)
      for (const auto& [key, f] : funcs->entries())
        if (ctx.rt.runHandler(f).truthy()) return rt::Value(true);
    return rt::Value(false);
  });
  op("ShowComplexItem", [&ctx](const rt::Value& item) { showComplexItem(ctx, item.toString()); });
  op("HideComplexItem", [&ctx] { calls::interface::complexInvHide(ctx); });
  op("InventoryComplexItemAdd",
     [&ctx](const rt::Value& item, const rt::Value& obj, const rt::Value& third) {
       calls::interface::inventoryItemAdd(ctx, item, obj, third);
       ctx.pf.scene.set(item.toString(), rt::Table{{"drag_enabled", false}});
     });
  op("ObjIntersectCheck",
     [&ctx](const rt::Value& obj, const rt::Value& target, const rt::Value& closeUp) {
       return rt::Value(intersectCheck(ctx, obj, target, closeUp));
     });
  op("GetMultyObject", [&ctx](const rt::Value& name, const rt::Value& parts) {
    if (const auto count = partCount(ctx, "GetMultyObject", parts))
      refreshMultiObject(ctx, name.toString(), *count);
  });
  op("CheckMultiObject", [&ctx](const rt::Value& object, const rt::Value& parts) {
    const std::string name = object.toString();
    const auto count = partCount(ctx, "CheckMultiObject", parts);
    if (!count) return rt::Value(false);
    long long found = 0;
    for (long long i = 1; i <= *count; ++i) found += partDone(ctx, name, i) ? 1 : 0;
    return rt::Value(found == *count);
  });
  op("Lock", [&ctx](const rt::Value& state, const rt::Value& params) { lock(ctx, state, params); });
  op("IsFlowersTaken",
     [&ctx](const rt::Value& bonus) { return rt::Value(bonusTaken(savedState(ctx), bonus)); });
}

}  // namespace qv
