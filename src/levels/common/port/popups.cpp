// Popups that hide themselves, the tap form of the inventory's hover popups, and the analytics of
// scene and minigame openings and endings.
#include "levels/common/port/port.h"
#include "shared/calls/interface.h"

namespace qv::port {

namespace {

constexpr double kPopupSeconds = 2;

// One shared timer: arming it again restarts the countdown, and its end hides whatever popup is
// on screen then.
void armPopupHiding(Context& ctx) {
  if (auto port = table(ctx)) port->set("active_popup", true);
  ctx.pf.scene.set(kPopupTimer, rt::Table{{"seconds", kPopupSeconds},
                                          {"end_trigger", rt::bind("port.popup_end", [&ctx] {
                                             if (auto port = table(ctx))
                                               port->set("active_popup", false);
                                             calls::interface::popupHide(ctx);
                                           })}});
  ctx.pf.timers.play(kPopupTimer);
}

// A tap shows what hovering showed on the desktop, then does what the tap did before. An object
// is wrapped once: a second set-up of the same popup would otherwise wrap the wrapper, and every
// tap would run one more level of them.
void tapForHover(Context& ctx, const std::string& obj) {
  auto& scene = ctx.pf.scene;
  const pf::Handler enter = scene.handler(obj, pf::PointerEvent::Enter);
  const pf::Handler down = scene.handler(obj, pf::PointerEvent::Down);
  const std::string wrapper = obj + ".tap";
  if (const rt::Function* f = down.functionRef(); f && f->name == wrapper) return;
  scene.setHandler(obj, pf::PointerEvent::Enter, {});
  scene.setHandler(obj, pf::PointerEvent::Leave, {});
  scene.setHandler(obj, pf::PointerEvent::Down,
                   rt::bind(wrapper, [&ctx, enter, down](const rt::Args& a) {
                     ctx.rt.runHandler(enter, a);
                     ctx.rt.runHandler(down, a);
                   }));
}

// Minigame openings and ends go out while a room or minigame is on screen, scene openings and
// ends while a hidden-object scene is. Each event name, status and win value is sent once.
void logEvent(Context& ctx, const rt::Value& eventId, const rt::Value& statusId,
              const rt::Value& winId) {
  auto port = table(ctx);
  if (!port) return;
  const std::string event = eventId.toString();
  const std::string status = statusId.toString();
  const rt::Value win = winId.isNil() ? rt::Value("close") : winId;
  const std::string scene = event.size() > 4 ? event.substr(4) : "";
  const std::string key = event + status + win.toString();
  auto sent = rt::ensureTable(port, "logevent_array");
  for (const auto& k : sent->list())
    if (k == rt::Value(key)) return;
  sent->push(key);

  const std::string place = roomOnScreen(ctx).substr(0, 2);
  const bool open = status == "open";
  auto send = [&ctx](int code, const std::string& name) {
    ctx.pf.mobile.analytics(code, rt::newTable({{"name", name}}));
  };
  if (place == "mg" || place == "rm") {
    if (open) return send(5, "mg_" + scene);
    if (win != rt::Value(true) && win != rt::Value(1)) return;
    const bool skipped = port->get("skip_mg").truthy();
    if (skipped) port->set("skip_mg", false);
    send(skipped ? 7 : 6, "mg_" + scene);
  } else if (place == "ho") {
    send(open ? 12 : 13, "ho_" + scene);
  }
}

}  // namespace

void installPopups(rt::Table& port, Context& ctx) {
  const rt::Binder op(port, "port");
  port.set("logevent_array", rt::newTable());
  port.set("skip_mg", false);
  port.set("active_popup", false);
  op("LogEvent", [&ctx](const rt::Value& event, const rt::Value& status, const rt::Value& win) {
    logEvent(ctx, event, status, win);
  });
  op("InventoryPopupInit", [&ctx](const rt::Value& popup) {
    for (const auto& child : ctx.pf.scene.children(popup.toString())) tapForHover(ctx, child);
  });
  op("InventoryPopupItem", [&ctx](const rt::Value& item) {
    const std::string obj = item.toString();
    if (ctx.pf.scene.exists(obj) &&
        pf::isHandler(ctx.pf.scene.handler(obj, pf::PointerEvent::Enter)))
      tapForHover(ctx, obj);
  });
  op("ShowPopUp", [&ctx] { armPopupHiding(ctx); });
  op("ShowPopUpHO", [&ctx](const rt::Value& textId) {
    if (auto t = table(ctx)) t->set("active_popup", true);
    calls::interface::popupShow(ctx, textId);
    armPopupHiding(ctx);
  });
}

}  // namespace qv::port
