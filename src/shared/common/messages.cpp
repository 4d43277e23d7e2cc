// The messages `common` answers: the fourteen interface events the widgets send, and the
// platform's notifications (developer keys, display-mode changes, closing, the main menu, the
// "ios" resume, script errors and the "android" back button). They are subscribed once, at
// launch, and outlive every level switch, so each handler finds the modules it calls by name at
// the moment it runs.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/messages.h"
#include "platform/notices.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/rm_credits.h"
#include "shared/calls/rm_menu.h"
#include "shared/calls/scene.h"
#include "shared/calls/widgets.h"
#include "shared/common/lifecycle.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// An interface event and what its handler does around the `common_impl` operation of the same
// stem.
struct InterfaceEvent {
  const char* stem;
  const char* param;  // the message field passed on; none when null
  void (*before)(Context&);
  void (*after)(Context&);
};

void flipAutohide(Context& ctx) {
  calls::interface::setInventoryAutoHide(ctx, !calls::interface::inventoryAutoHide(ctx));
}

const InterfaceEvent kInterfaceEvents[] = {
    {"ButtonGuide_Click", nullptr, nullptr,
     [](Context& ctx) { calls::interface::strategyGuideShow(ctx); }},
    {"ButtonHint_Click", "hint_state", nullptr, nullptr},
    {"ButtonInfo_Click", nullptr, nullptr, nullptr},
    {"ButtonReset_Click", nullptr, nullptr, nullptr},
    {"ButtonSkip_Click", "skip_ready", nullptr, nullptr},
    {"ButtonLock_Click", nullptr, flipAutohide, nullptr},
    {"ButtonMap_Click", nullptr, nullptr, nullptr},
    {"ButtonMenu_Click", nullptr, nullptr,
     [](Context& ctx) { calls::common::dialogWindowShowFromPointer(ctx, "options", "game"); }},
    {"FrameSubroom_Click", nullptr, [](Context& ctx) { calls::common::closeSubRoom(ctx); },
     [](Context& ctx) { calls::interface::cheaterUpdateSubroom(ctx, ""); }},
    {"Tutorial_Click", "button_id", nullptr, nullptr},
    {"HoHint_NoObjects", nullptr, nullptr, nullptr},
    {"DialogHo_Show", nullptr, nullptr, nullptr},
    {"DialogHo_Hide", nullptr, nullptr, nullptr},
    {"PanelNotification_Click", "notification_type", nullptr, nullptr},
};

struct Subscription {
  std::string message;
  rt::Value handler;
};

struct LifecycleState {
  std::vector<Subscription> subscriptions;  // in subscription order
  rt::Value backPressed;
  bool backSubscribed = false;  // at most once per run, on "android"
};

bool onAndroid(Context& ctx) {
  return ctx.pf.build.info().platform == "android";
}

void subscribeEvents(Context& ctx, LifecycleState& ls) {
  for (const auto& s : ls.subscriptions) ctx.pf.bus.subscribe(s.message, s.handler);
  if (onAndroid(ctx) && !ls.backSubscribed) {
    ctx.pf.bus.subscribe(pf::msg::kBackPressed, ls.backPressed);
    ls.backSubscribed = true;
  }
}

void unsubscribeEvents(Context& ctx, LifecycleState& ls) {
  for (const auto& s : ls.subscriptions) ctx.pf.bus.unsubscribe(s.message, s.handler);
  if (onAndroid(ctx)) ctx.pf.bus.unsubscribe(pf::msg::kBackPressed, ls.backPressed);
}

void cheatKeyPressed(Context& ctx, CommonState& st, const rt::Value& key) {
  const double n = key.num(0) - 111;  // F1 .. F12 are the codes 112 .. 123
  if (n >= 1 && n <= 12 && n == std::floor(n)) {
    auto it = st.chapterJumps.find("F" + rt::formatNumber(n));
    if (it != st.chapterJumps.end()) calls::common::levelSwitch(ctx, it->second.level, n);
  }
  calls::common_impl::cheaterKeyPress(ctx, key);
}

bool isFalse(const rt::Value& v) {
  return v.isBool() && !v.asBool();
}

void displayToggled(Context& ctx, CommonState& st, const rt::Value& params) {
  const auto& display = ctx.pf.display;
  logTrace(ctx, st, 1,
           "Handle_Event_Application_ToggleFullScreen: application width " +
               rt::formatNumber(display.appWidth()) + ", application size " +
               rt::formatNumber(display.appWidth()) + " x " +
               rt::formatNumber(display.appHeight()));
  const bool menu = inMenuLevel(ctx);
  if (menu) calls::rm_menu::buttonSetPos(ctx);
  if (isFalse(params.get("togglefullscreen")) && isFalse(params.get("togglewidescreen")) &&
      showWindowEnabled(st)) {
    logTrace(ctx, st, 1, "[ ! ] Изменение режима экрана: невозможно.");
    const bool wide = ctx.rt.global("common_dialog_togglescreen_is_changed_widescreen").truthy();
    calls::common::dialogWindowShow(ctx, "togglescreen", wide ? "wide" : "full");
    return;
  }
  logTrace(ctx, st, 1, "[ ! ] Изменение режима экрана: установка опций.");
  const rt::Value checkSet =
      rt::getPath(ctx.rt.global("common"), {"dialog", "options", "CheckSet"});
  if (checkSet.isFunction())
    ctx.rt.runHandler(checkSet, {rt::newList({"fullscreen", "widescreen"})});
  if (showWindowEnabled(st) && st.hooks.fpsCheck) st.hooks.fpsCheck(true);
  if (!menu) calls::widgets::globalTaskCheckScreen(ctx);
  const auto& build = ctx.pf.build.info();
  if (build.collectors || build.survey) {
    calls::widgets::achievCheckScreen(ctx);
    calls::widgets::bonusCheckScreen(ctx);
  }
  if (!menu) {
    calls::scene::displayChanged(ctx, roomOnScreen(ctx));
    calls::widgets::mapSetButtonsScreen(ctx);
  }
}

void applicationClose(Context& ctx, CommonState& st) {
  if (inMenuLevel(ctx)) return;
  saveInterfaceTimers(ctx);
  calls::interface::inventoryAutoHideSave(ctx);
  // What was just written, and every flag set since the last room change, would otherwise be
  // lost with the application. Only the current profile's own record is saved: a chapter that
  // plays on a stand-in record (its profile did not load) must not write it over the profile.
  auto record = savedState(ctx);
  if (record && record == st.profileRecord.lock()) {
    ctx.pf.profiles.saveAll();
  } else {
    ctx.pf.log.write(
        "common.ApplicationClose: the record in memory is not the current profile's; nothing "
        "saved");
  }
}

template <class F>
rt::Value handler(const std::string& name, F body) {
  return rt::Value(rt::bind("common." + name, std::move(body)));
}

}  // namespace

void handleScriptError(Context& ctx, const rt::Value& record) {
  const std::string line = "Handle_Script_Error sError = ";
  auto cmn = cmnTable(ctx);
  if (!cmn) {  // before the first start there is no guard to hold
    pf::tell(ctx.pf, {.line = line + tableToString(record)});
    return;
  }
  if (cmn->get("bError") == rt::Value(1)) return;
  cmn->set("bError", 1);
  // Released whatever the write does, or every later error would be dropped. A failed write is
  // not passed on either: the runtime would report it as the next script error, which would
  // fail to be written in turn, without end.
  try {
    pf::tell(ctx.pf, {.line = line + tableToString(record)});
  } catch (...) {  // nothing is left to write the failure to
  }
  cmn->set("bError", 0);
}

void installCommonLifecycle(rt::Table& common, CommonState& st, Context& ctx) {
  auto ls = std::make_shared<LifecycleState>();
  for (const auto& e : kInterfaceEvents) {
    const std::string event = std::string("Event_") + e.stem;
    ls->subscriptions.push_back(
        {event, handler("Handle_" + event, [&ctx, e](const rt::Value& params) {
           if (e.before) e.before(ctx);
           rt::Args pass;
           if (e.param) pass.push_back(params.get(e.param));
           ctx.rt.call("common_impl", e.stem, pass);
           if (e.after) e.after(ctx);
         })});
  }
  auto add = [&](const char* message, const std::string& name, auto body) {
    ls->subscriptions.push_back({message, handler(name, std::move(body))});
  };
  add(pf::msg::kCheatKey, "Handle_Event_Level_CheatKeyPressed",
      [&ctx, &st](const rt::Value& params) { cheatKeyPressed(ctx, st, params.get("key")); });
  add(pf::msg::kToggleDisplay, "Handle_Event_Application_ToggleFullScreen",
      [&ctx, &st](const rt::Value& params) { displayToggled(ctx, st, params); });
  add(pf::msg::kClosing, "Handle_Event_Application_Closing", [&ctx, &st, lsw = std::weak_ptr(ls)] {
    applicationClose(ctx, st);
    if (auto state = lsw.lock()) unsubscribeEvents(ctx, *state);
    calls::common_impl::applicationClosing(ctx);
  });
  add(pf::msg::kGotoMainMenu, "Handle_Event_GotoMainMenu", [&ctx] {
    ctx.pf.log.write("[common] Handle_Event_GotoMainMenu");
    calls::common_impl::gotoMainMenu(ctx);
  });
  add(pf::msg::kUnpausedIos, "Handle_Event_Application_Unpaused", [&ctx] {
    ctx.pf.log.write("[common] Handle_Event_Application_Unpaused");
    calls::common_impl::applicationUnpaused(ctx);
  });
  add(pf::msg::kScriptError, "Handle_Script_Error",
      [&ctx](const rt::Value& error) { handleScriptError(ctx, error); });
  ls->backPressed =
      handler("AndroidBackPressed", [&ctx] { calls::common_impl::androidBackPressed(ctx); });

  st.hooks.initEvents = [&ctx] {
    for (const auto& e : kInterfaceEvents) {
      const std::string event = std::string("Event_") + e.stem;
      ctx.rt.defineConstant(event, event);
    }
  };
  st.hooks.subscribeEvents = [&ctx, ls] { subscribeEvents(ctx, *ls); };
  const rt::Binder op(common, "common");
  op("ApplicationClose", [&ctx, &st] { applicationClose(ctx, st); });
}

}  // namespace qv
