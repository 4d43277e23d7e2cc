// The first half of the facade: the widget switches, the inventory with its auto-hide option, the
// task panel and item panel of hidden-object scenes with their counters, the level-zoom switches
// and the hint, skip, info and reset buttons.
#include <memory>

#include "platform/messages.h"
#include "platform/names.h"
#include "shared/calls/widgets.h"
#include "shared/common/common.h"
#include "shared/interface/facade.h"
#include "shared/interface/ho_tasks.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

using facade::Facade;
using facade::text;

// Must equal the name that rechargeTimer() in hud_buttons.cpp builds for the stem "skip";
// otherwise ButtonSkipGetTime would ask for a timer that nobody starts.
constexpr const char* kSkipReloadTimer = "tmr_int_button_skip_reload";

// Operations that go straight to one method of one widget. An operation that needs a check, a
// default value or bookkeeping has its own op further down instead of a row here.
const facade::Forward kForwards[] = {
    {"InventoryShowObject", "int_inventory", "ShowObject", 1},
    {"InventoryItemRemove", "int_inventory", "DeleteObject", 1},
    {"TaskPanelHoHintShow", "int_taskpanel", "ShowHoHint", 0},
    {"ItemPanelHoHintShow", "int_itempanel", "ShowHoHint", 0},
    {"ItemPanelTryToComplete", "int_itempanel", "TryCompleteHo", 0},
    {"ButtonHintShow", "int_button_hint", "Show", 0},
    {"ButtonHintHide", "int_button_hint", "Hide", 0},
    {"ButtonHintReload", "int_button_hint", "Reload", 1},
    {"ButtonSkipShow", "int_button_skip", "Show", 0},
    {"ButtonSkipHide", "int_button_skip", "Hide", 0},
    {"ButtonInfoShow", "int_button_info", "Show", 0},
    {"ButtonResetShow", "int_button_reset", "Show", 0},
    {"ButtonResetHide", "int_button_reset", "Hide", 0},
};

// The object of a widget added in this level; "" for anything else.
std::string widgetObject(const Facade& f, const rt::Value& identifier) {
  // A name can resolve to a module that this level never added, so the result is checked against
  // the added set before it is used as a scene object.
  const std::string module = widgetModule(f.st, identifier);
  return f.st.added.contains(module) ? module : "";
}

// Goes through the facade's own WidgetSetVisible with the fade on, so an inventory that is not
// added is handled there like any other absent widget.
void fadeInventory(const Facade& f, bool visible) {
  f.self("WidgetSetVisible", {f.ctx.rt.global(facade::kInventory), visible, true});
}

bool inReplay(Context& ctx) {
  auto record = savedState(ctx);
  return inSecretProgress(record);
}

// What ends a panel scene: the inventory's input back (a replay keeps it off) and level zoom off.
void panelEnded(const Facade& f) {
  if (!inReplay(f.ctx)) f.inventoryInput(true);
  f.self("EnableZoom", {false});
}

void sendZoom(Context& ctx, bool on) {
  ctx.pf.bus.send(pf::msg::kZoomSwitch, rt::newTable({{"zoom", on}}));
}

// Level zoom and the object's own drag and pinch exclude each other on a phone: on = true turns
// the level zoom off and the object's on, and on = false swaps them back. A desktop build has no
// object zoom here and reacts only to objectOnly, by switching level zoom off.
void enableHoZoom(Context& ctx, const rt::Value& obj, bool on, bool objectOnly) {
  if (!ctx.pf.build.info().mobile()) {
    if (objectOnly) sendZoom(ctx, false);
    return;
  }
  // A phone sends the opposite of `on`; a tablet sends false either way.
  sendZoom(ctx, !ctx.pf.build.info().tablet && !on);
  const std::string name = text(obj);
  if (ctx.pf.scene.exists(name))
    ctx.pf.scene.set(name, rt::Table{{"drag_enabled", on}, {"pinch_enabled", on}});
}

// Uses the same builder as reconcileTasks, so an id made here matches the one written into the
// shown list: "kitchen" and "key" give "tsk_kitchen_key".
std::string taskId(const rt::Value& scene, const rt::Value& task) {
  return ho::taskId(text(scene), text(task));
}

bool itemFound(Context& ctx, const std::string& stem, const std::string& item) {
  return ho::itemFound(facade::sceneEntry(ctx, stem), "itm_" + stem + "_" + item);
}

// The item panel's count lives in the interface module's table, unlike the task panel's, which is
// held by the closures of installTaskPanel.
rt::Value itempanelCountdown(Context& ctx) {
  return ctx.rt.global("interface").get("itempanel").get("countdown");
}

void setItempanelCountdown(Context& ctx, double n) {
  if (auto t = ctx.rt.module("interface")) rt::ensureTable(t, "itempanel")->set("countdown", n);
}

void installSwitches(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  op("WidgetSetInput", [f](const rt::Value& widget, rt::Flag on) {
    const std::string obj = widgetObject(f, widget);
    if (!obj.empty()) f.ctx.pf.scene.setProp(obj, prop::input, bool(on));
  });
  op("WidgetSetVisible", [f](const rt::Value& widget, rt::Flag on, rt::Flag fade) {
    fadeVisible(f.ctx, widgetObject(f, widget), on, fade);
  });
}

void installInventory(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  op("InventoryOpen", [f] { return f.forward("int_inventory", "Show", {true}); });
  op("InventoryClose", [f] { return f.forward("int_inventory", "Hide", {false}); });
  // The widget is set before the save because InventoryAutoHideSave takes no argument: it reads
  // the value back through InventoryAutoHideGet.
  op("InventoryAutoHideSet", [f](const rt::Value& autohide, const rt::Value& animate) {
    f.forward("int_inventory", "SetAutohide", {autohide, animate});
    f.forward("int_button_lock", "SetLock", {autohide});
    // Kept at once, so that the choice survives a chapter handover and not only a closing.
    if (f.loaded("int_inventory")) f.self("InventoryAutoHideSave");
    return rt::Value();
  });
  // Without the inventory widget the answer is the default true, not a player's choice; that is
  // why InventoryAutoHideSet saves only while the widget is loaded.
  op("InventoryAutoHideGet", [f] {
    return f.loaded("int_inventory") ? calls::widgets::inventoryAutohide(f.ctx) : rt::Value(true);
  });
  op("InventoryAutoHideSave", [f] {
    if (auto record = savedState(f.ctx))
      setInventoryAutohide(record, f.self("InventoryAutoHideGet"));
    return rt::Value();
  });
  // Restores through InventoryAutoHideSet with animation off, so the inventory and the lock button
  // change together; with the widget loaded, the value is also written back to the save.
  op("InventoryAutoHideLoad", [f] {
    f.self("InventoryAutoHideSet", {inventoryAutohide(savedState(f.ctx)), false});
    return rt::Value();
  });
  op("InventoryItemAdd",
     [f](const rt::Value& item, const rt::Value& object, const rt::Value& third) {
       // A copy, since the cheat branch clears it: the scene object is then removed here and
       // AddObject receives an empty object name.
       std::string obj = nameOrEmpty(object);
       // While the cheat tool forces progress, items enter the bar without a flight.
       if (!obj.empty() && moduleField(f.ctx, "cheater", "is_progress_executing_now").truthy()) {
         f.ctx.pf.scene.remove(obj);
         obj.clear();
       }
       return f.forward("int_inventory", "AddObject", {item, obj, third});
     });
}

void installTaskPanel(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  // Task finds still missing in the facade's own task-panel flow.
  auto countdown = std::make_shared<double>(0);
  // The count is reset before the list is looked at, so a call without a list leaves it at 0 and
  // the next completed task takes it to -1, which finishes nothing.
  op("TaskPanelShow", [f, countdown](const rt::Value& tasks) {
    *countdown = 0;
    f.inventoryInput(false);
    f.self("EnableZoom", {true});
    const bool header = f.loaded("int_taskheader");
    if (!header) fadeInventory(f, false);
    auto list = tasks.table();
    // Must run before the panel gets `tasks`, because it rewrites that same table. With counts 3
    // and 1 and one saved find for the first task, the panel shows 2 and 1 and the countdown is 3.
    if (list) *countdown = ho::reconcileTasks(f.ctx, facade::sceneStem(f.ctx), list, "interface");
    if (!header) return f.forward("int_taskpanel", "Show", {tasks});
    f.forward("int_taskheader", "Show");
    f.forward("int_inventory", "ShowForTaskHeader");
    return f.forward("int_taskpanel", "ShowForTaskHeader", {tasks});
  });
  // Undoes TaskPanelShow. The header is looked up again here, so whether it is loaded must not
  // change between the two calls, or the inventory would be brought back by the wrong route.
  op("TaskPanelHide", [f] {
    panelEnded(f);
    if (!f.loaded("int_taskheader")) {
      fadeInventory(f, true);
      return f.forward("int_taskpanel", "Hide");
    }
    f.forward("int_taskheader", "Hide");
    f.forward("int_inventory", "HideForTaskHeader");
    return f.forward("int_taskpanel", "HideForTaskHeader");
  });
  op("TaskPanelTaskAdd", [f](const rt::Value& tasks, const rt::Value& name, const rt::Value& count,
                             const rt::Value& marked, const rt::Value& hint) {
    auto list = tasks.table();
    if (!list) {
      f.ctx.pf.log.write("interface.TaskPanelTaskAdd: no task list given; task '" + text(name) +
                         "' not added");
      return;
    }
    // The name stays plain at this point: reconcileTasks compares it with the saved finds and only
    // then replaces it with the full id.
    list->push(
        rt::newTable({{"name", name}, {"count", count}, {"marked", marked}, {"hint", hint}}));
  });
  // One call stands for one find, so a task with count 3 needs three calls before its share of the
  // countdown is used up.
  op("TaskPanelTaskComplete",
     [f, countdown](const rt::Value& scene, const rt::Value& task, const rt::Value& third) {
       // Not guarded: a complete after the end drives the count below 0 without a second finish.
       if (--*countdown == 0) ho::completeScene(f.ctx, facade::sceneStem(f.ctx));
       // The panel is told after the count, so on the last find the scene is already marked done
       // when CompleteTask runs.
       return f.forward("int_taskpanel", "CompleteTask", {taskId(scene, task), third});
     });
  op("TaskPanelGetTaskId",
     [](const rt::Value& scene, const rt::Value& task) { return rt::Value(taskId(scene, task)); });
  // The init-capture copies `mark` out of the structured binding, so each op keeps its own number
  // after the loop ends.
  for (auto [name, mark] : {std::pair{"TaskPanelTaskUnmark", 0}, std::pair{"TaskPanelTaskMark", 1}})
    op(name, [f, mark = mark](const rt::Value& scene, const rt::Value& task) {
      return f.forward("int_taskpanel", "SetTaskMark", {taskId(scene, task), mark});
    });
}

void installItemPanel(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  // Present from installation, so a countdown read before the first ItemPanelShow gives 0 and not
  // nil.
  t.set("itempanel", rt::newTable({{"countdown", 0}}));
  op("ItemPanelItemAdd", [f](const rt::Value& items, const rt::Value& name) {
    auto list = items.table();
    const std::string item = text(name);
    const std::string stem = facade::sceneStem(f.ctx);
    // An item found on an earlier visit is left out of the list altogether, which lets
    // ItemPanelShow use the list's length as the count: five items with two found give 3.
    if (!list || itemFound(f.ctx, stem, item)) return rt::Value();
    list->push(
        rt::newTable({{"name", "itm_" + stem + "_" + item}, {"hint", "obj_" + stem + "_" + item}}));
    return rt::Value();
  });
  op("ItemPanelShow", [f](const rt::Value& items) {
    auto list = items.table();
    if (auto iface = f.ctx.rt.module("interface"))
      iface->set("itempanel",
                 rt::newTable({{"countdown", list ? static_cast<double>(list->length()) : 0.0}}));
    f.inventoryInput(false);
    f.self("EnableZoom", {true});
    return f.forward("int_itempanel", "Show", {items});
  });
  // The inventory is not faded back in, because ItemPanelShow only switches its input off.
  op("ItemPanelHide", [f] {
    panelEnded(f);
    return f.forward("int_itempanel", "Hide");
  });
  op("ItemPanelItemRemove", [f](const rt::Value& item) {
    f.forward("int_itempanel", "DeleteObject", {item});
    const double left = itempanelCountdown(f.ctx).num() - 1;
    setItempanelCountdown(f.ctx, left);
    // Only the step to exactly 0 finishes the scene; a further removal goes to -1 and does not
    // finish it again.
    if (left == 0) ho::completeScene(f.ctx, facade::sceneStem(f.ctx));
  });
}

void installZoom(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  // Phones are skipped: their level zoom is switched by EnableHoZoom, together with the object's
  // own.
  op("EnableZoom", [f](rt::Flag on) {
    if (!f.ctx.pf.build.info().mobile() || f.ctx.pf.build.info().tablet) sendZoom(f.ctx, on);
  });
  op("EnableHoZoom", [f](const rt::Value& obj, rt::Flag on, rt::Flag objectOnly) {
    enableHoZoom(f.ctx, obj, on, objectOnly);
  });
}

void installButtons(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  op("ButtonHintGetTime", [f] {
    return f.loaded("int_button_hint") ? calls::widgets::buttonHintTime(f.ctx) : rt::Value(0);
  });
  // A missing speed becomes 1, which leaves the given share of the recharge unchanged when the
  // button multiplies the two.
  op("ButtonSkipReload", [f](const rt::Value& time, const rt::Value& speed) {
    return f.forward("int_button_skip", "Reload", {time, facade::orDefault(speed, 1)});
  });
  op("ButtonSkipGetTime", [f] {
    if (!f.loaded("int_button_skip")) return rt::Value(0);
    // Unset until the first recharge; a zero would divide by nothing.
    const double full = moduleField(f.ctx, "int_button_skip", "RELOAD_TIME_FULL").num(0);
    if (full <= 0) return rt::Value(0);
    // A share of the full time, not seconds: 15 s left of 60 gives 0.25, the form that
    // ButtonSkipReload takes back.
    return rt::Value(f.ctx.pf.timers.remaining(kSkipReloadTimer) / full);
  });
  op("ButtonInfoHide", [f] {
    f.forward("int_button_info", "Hide");
    // The rules the info button opened go with it.
    return f.self("DialogHide");
  });
}

}  // namespace

// Each op captures its own copy of `f`, so the local may go out of scope here. No op name occurs
// in two of the groups, so none replaces another.
void installInterfaceFacadeInventory(rt::Table& t, InterfaceState& st, Context& ctx) {
  const Facade f{st, ctx};
  facade::installForwards(t, f, kForwards);
  installSwitches(t, f);
  installInventory(t, f);
  installTaskPanel(t, f);
  installItemPanel(t, f);
  installZoom(t, f);
  installButtons(t, f);
}

}  // namespace qv
