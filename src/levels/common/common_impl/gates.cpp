// Gates of `common_impl`: the press-and-release pairing of room and zone gates, the hover
// highlight of room gates with its fades, the captions, and the project hooks of the room and
// zone changes.
#include <memory>

#include "levels/common/common_impl/common_impl.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

void setCursor(Context& ctx, const rt::Value& cursor) {
  const rt::Value n = cursor.isNil() ? ctx.rt.global("CURSOR_DEFAULT") : cursor;
  if (n.isNumber()) ctx.pf.cursors.set(static_cast<int>(n.integer()));
}

void popupShow(Context& ctx, const std::string& text) {
  ctx.rt.call("interface", "PopupShow", {"pop_" + text});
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
  const rt::Value stage =
      record ? rt::getPath(rt::Value(progressTrack(record, record->get("currentprogress"))),
                           {event, "stage"})
             : rt::Value();
  const bool stagesLeft = stage.isTable() && stage.get(1).num() <= stage.get(2).num();
  const bool done = ctx.rt.call("cmn", "IsEventDone", {event}).truthy();
  if ((done && !stagesLeft) || !ctx.pf.scene.exists("int_inventory_impl")) return;
  ctx.pf.scene.set("int_inventory_impl", rt::Table{{"input", false}});
  ctx.rt.call("interface", "WidgetSetInput", {ctx.rt.global("InterfaceWidget_Inventory"), false});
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

void installImplGates(rt::Table& impl, CommonImplState& /*st*/, Context& ctx) {
  // The pending gate token: the gate that took the last pointer-down, "" when none.
  auto token = std::make_shared<std::string>();
  const rt::Binder op(impl, "common_impl");
  auto press = [&ctx, token](const rt::Args& a) {
    *token = rt::arg(a, 0).toString();
    ctx.pf.pointer.onRelease(
        rt::bind("common_impl.gate_release", [token](const rt::Args&) { token->clear(); }));
    return;
  };
  // True when the release belongs to the press; the token is spent either way. The platform
  // hands the pointer-up to the object that was pressed, so a release that ends over anything
  // else does not count either.
  auto paired = [&ctx, token](const rt::Value& sender) {
    const bool same = !token->empty() && sender.isString() && sender.str() == *token;
    token->clear();
    return same && releasedOnPressed(ctx);
  };
  op("GotoRoomMDown", press);
  op("GotoSubRoomMDown", press);
  op("GotoRoomMUp", [&ctx, paired](const rt::Args& a) {
    if (!paired(rt::arg(a, 0))) return;
    const rt::Value room = rt::arg(a, 1);
    if (objectPrefix(room.toString()) == "ho") lockInventoryForScene(ctx, room.toString());
    ctx.rt.call("cmn", "GotoRoom", {room});
  });
  op("GotoSubRoomMUp", [&ctx, paired](const rt::Args& a) {
    if (paired(rt::arg(a, 0)))
      ctx.rt.call("cmn", "GotoSubRoom", {rt::arg(a, 1), rt::Value(), rt::arg(a, 2), rt::arg(a, 3)});
  });
  op("Get_goto_objname", [token](const rt::Args&) { return rt::Value(*token); });
  op("GateMouseEnter", [&ctx](const rt::Args& a) {
    const std::string sender = rt::arg(a, 0).toString();
    setCursor(ctx, rt::arg(a, 1));
    const rt::Value animtime = moduleField(ctx, "common_impl", "animtime");
    fadeFocus(ctx, sender, 1, animtime.isNumber() ? animtime.num() : 0.3);
    const rt::Value roomto = rt::arg(a, 2);
    popupShow(ctx, roomto.isNil() ? findStringLastSub("grm_" + sender, "_") : roomto.toString());
  });
  op("GateMouseLeave", [&ctx](const rt::Args& a) {
    setCursor(ctx, {});
    fadeFocus(ctx, rt::arg(a, 0).toString(), 0, 1);
    ctx.rt.call("interface", "PopupHide");
  });
  op("PopupShow", [&ctx](const rt::Args& a) { popupShow(ctx, rt::arg(a, 0).toString()); });
  op("PopupHide", [&ctx](const rt::Args&) { ctx.rt.call("interface", "PopupHide"); });
  op("ShowPopupInv", [&ctx](const rt::Args& a) {
    setCursor(ctx, rt::arg(a, 1));
    popupShow(ctx, rt::arg(a, 0).toString());
  });
  op("HidePopupInv", [&ctx](const rt::Args&) {
    setCursor(ctx, {});
    ctx.rt.call("interface", "PopupHide");
  });
  op("GotoRoom", [&ctx](const rt::Args& a) {
    if (moduleField(ctx, "common_impl", "is_in_map").num() == 1)
      ctx.rt.call("int_map_impl", "CloseLd");
    if (objectPrefix(rt::arg(a, 0).toString()) == "mg" &&
        !nameOrEmpty(ctx.rt.call("interface", "GetCurrentComplexInv")).empty())
      ctx.rt.call("interface", "ComplexInvHide");
  });
  op("GotoSubRoom", [](const rt::Args&) { return; });
  op("GotoZz", [&ctx](const rt::Args& a) {
    ctx.rt.call("common", "GotoSubRoom", {"zz_" + rt::arg(a, 0).toString(), rt::arg(a, 1)});
  });
}

}  // namespace qv
