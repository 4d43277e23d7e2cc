// Gates of `common_impl`: the press-and-release pairing of room and zone gates, the hover
// highlight of room gates with its fades, the captions, and the project hooks of the room and
// zone changes.
#include <memory>

#include "levels/common/common_impl/common_impl.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/calls/widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

void popupShow(Context& ctx, const std::string& text) {
  calls::interface::popupShow(ctx, "pop_" + text);
}

// The highlight fades from where it stands; a gate without one keeps only cursor and caption.
void fadeFocus(Context& ctx, const std::string& sender, double to, double secondsPerUnit) {
  const std::string focus = "grm_" + sender + "_focus";
  if (!ctx.pf.scene.exists(focus)) {
    ctx.pf.log.write("[debug] common_impl: the gate highlight '" + focus + "' does not exist");
    return;
  }
  widget::kit::fadeHighlight(ctx, focus, to > 0, {secondsPerUnit, 0, 0});
}

// Entering an unfinished scene, or one with stages left, takes the inventory's input away.
void lockInventoryForScene(Context& ctx, const std::string& room) {
  const auto stem = objectName(room);
  if (!stem) return;
  const std::string event = "win_" + *stem;
  auto record = savedState(ctx);
  const rt::Value stage = rt::getPath(rt::Value(currentTrack(record)), {event, "stage"});
  const bool stagesLeft = stage.isTable() && stage.get(1).num() <= stage.get(2).num();
  const bool done = calls::cmn::isEventDone(ctx, event);
  if ((done && !stagesLeft) || !ctx.pf.scene.exists("int_inventory_impl")) return;
  ctx.pf.scene.set("int_inventory_impl", rt::Table{{prop::input, false}});
  calls::interface::widgetSetInput(ctx, "InterfaceWidget_Inventory", false);
}

// Outside a pointer event (a code string run by hand) nothing was pressed and the tokens decide.
bool releasedOnPressed(Context& ctx) {
  auto& pointer = ctx.pf.pointer;
  const std::string pressed = pointer.pressedObject();
  if (pressed.empty()) return true;
  const pf::Vec2 at = pointer.position();
  return pointer.objectAt(at.x, at.y) == pressed;
}

}  // namespace

bool gatesTakePresses(Context& ctx) {
  const auto& scene = ctx.pf.scene;
  const char* hub = pf::roots::kInterfaceHub;
  if (!scene.exists(hub)) return true;
  const rt::Value on = scene.getProp(hub, prop::input);
  return on.isNil() || on.truthy();
}

void installImplGates(rt::Table& impl, CommonImplState& /*st*/, Context& ctx) {
  // The pending gate token: the gate that took the last pointer-down, "" when none.
  auto token = std::make_shared<std::string>();
  const rt::Binder op(impl, "common_impl");
  auto press = [&ctx, token](const rt::Value& sender) {
    *token = sender.toString();
    ctx.pf.pointer.onRelease(rt::bind("common_impl.gate_release", [token] { token->clear(); }));
  };
  // True when the release belongs to the press; the token is spent either way. The platform
  // hands the pointer-up to the object that was pressed, so a release that ends over anything
  // else does not count either.
  auto paired = [&ctx, token](const rt::Value& sender) {
    const bool same = !token->empty() && sender.isString() && sender.str() == *token;
    token->clear();
    return same && releasedOnPressed(ctx) && gatesTakePresses(ctx);
  };
  op("GotoRoomMDown", press);
  op("GotoSubRoomMDown", press);
  op("GotoRoomMUp", [&ctx, paired](const rt::Value& sender, const rt::Value& room) {
    if (!paired(sender)) return;
    if (objectPrefix(room.toString()) == "ho") lockInventoryForScene(ctx, room.toString());
    calls::cmn::gotoRoom(ctx, room);
  });
  op("GotoSubRoomMUp", [&ctx, paired](const rt::Value& sender, const rt::Value& zone,
                                      const rt::Value& end, const rt::Value& free) {
    if (paired(sender)) calls::cmn::gotoSubRoom(ctx, zone, end, free);
  });
  op("Get_goto_objname", [token] { return *token; });
  op("GateMouseEnter",
     [&ctx](const rt::Value& gate, const rt::Value& cursor, const rt::Value& roomto) {
       const std::string sender = gate.toString();
       setCursor(ctx, cursor);
       const rt::Value animtime = moduleField(ctx, "common_impl", "animtime");
       fadeFocus(ctx, sender, 1, animtime.isNumber() ? animtime.num() : 0.3);
       popupShow(ctx, roomto.isNil() ? findStringLastSub("grm_" + sender, "_") : roomto.toString());
     });
  op("GateMouseLeave", [&ctx](const rt::Value& gate) {
    setCursor(ctx, {});
    fadeFocus(ctx, gate.toString(), 0, 1);
    calls::interface::popupHide(ctx);
  });
  op("PopupShow", [&ctx](const rt::Value& text) { popupShow(ctx, text.toString()); });
  op("PopupHide", [&ctx] { calls::interface::popupHide(ctx); });
  op("ShowPopupInv", [&ctx](const rt::Value& text, const rt::Value& cursor) {
    setCursor(ctx, cursor);
    popupShow(ctx, text.toString());
  });
  op("HidePopupInv", [&ctx] {
    setCursor(ctx, {});
    calls::interface::popupHide(ctx);
  });
  op("GotoRoom", [&ctx](const rt::Value& room) {
    if (moduleField(ctx, "common_impl", "is_in_map").num() == 1) calls::widgets::mapCloseLd(ctx);
    if (objectPrefix(room.toString()) == "mg" && !calls::interface::currentComplexInv(ctx).empty())
      calls::interface::complexInvHide(ctx);
  });
  op("GotoSubRoom", [] {});
  op("GotoZz", [&ctx](const rt::Value& zone, const rt::Value& from) {
    calls::common::gotoSubRoom(ctx, "zz_" + zone.toString(), from);
  });
}

}  // namespace qv
