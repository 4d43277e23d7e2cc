// The task-panel half of `interface_impl`: what a hidden-object scene calls to show its task list,
// change its stage, report a find and close its panels. The glue counts the objects still to
// find in the stage (`taskpanel_countdown`); the find that brings the count to exactly 0 raises
// the saved stage, or finishes a scene without stages, inside the find and before the object
// flies, so the completion that follows the flight reads the raised stage.
//
// Stage and door states are read from the track `prg.current` names; finds, marks and the
// resume room from the track last played (`saved_state.currentprogress`). During play they are
// the same track.
#include "interface/interface_impl.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/rm_credits.h"
#include "shared/calls/room.h"
#include "shared/calls/scene.h"
#include "shared/calls/subroom.h"
#include "shared/calls/widgets.h"
#include "shared/interface/ho_tasks.h"
#include "shared/saved_state.h"

namespace qv {

using glue::forward;
using glue::loaded;
using glue::sceneOnScreen;

namespace {

constexpr const char* kWho = "interface_impl";

std::string text(const rt::Value& v) {
  return v.isString() ? v.str() : v.isNil() ? "" : v.toString();
}

rt::Value widgetId(Context& ctx, const char* identifier) {
  return ctx.rt.global(identifier);
}

void setCountdown(Context& ctx, double n) {
  if (auto t = ctx.rt.module(kWho)) t->set("taskpanel_countdown", n);
}
double countdown(Context& ctx) {
  return ctx.rt.global(kWho).get("taskpanel_countdown").num();
}

}  // namespace

namespace glue {

std::string sceneOnScreen(Context& ctx) {
  const std::string room = text(calls::room::current(ctx));
  const auto cut = room.find('_');
  return cut == std::string::npos ? "" : room.substr(cut + 1);
}

bool loaded(Context& ctx, const char* module) {
  return ctx.rt.module(module) != nullptr;
}

rt::Value forward(Context& ctx, const char* module, const char* op, const rt::Args& args) {
  return loaded(ctx, module) ? ctx.rt.call(module, op, args) : rt::Value();
}

void stageRule(Context& ctx, const std::string& stem, bool testDoors) {
  auto track = progressTrack(savedState(ctx), currentProgressType(ctx));
  auto entry = track ? track->get("win_" + stem).table() : nullptr;
  auto stage = entry ? entry->get("stage").table() : nullptr;
  const double c = stage ? stage->get(rt::Value(1)).num() : 0;
  const double total = stage ? stage->get(rt::Value(2)).num() : 0;
  if (!stage || c > total) {
    ho::completeScene(ctx, stem);
    return;
  }
  if (testDoors && entry->get("panel_doors").table() &&
      !calls::widgets::allPanelDoorsItemsUsed(ctx, stem))
    return;  // the last door item's use raises it
  stage->set(rt::Value(1), c + 1);
  if (c == total) calls::scene::hoComplete(ctx, stem);
}

void taskPanelShow(Context& ctx, const rt::Value& tasks, bool changepanel) {
  setCountdown(ctx, 0);
  if (!changepanel) {
    calls::interface::widgetSetInput(ctx, widgetId(ctx, "InterfaceWidget_Inventory"), false);
    calls::interface::enableZoom(ctx, true);
  }
  const bool header = loaded(ctx, "int_taskheader");
  if (!header)
    calls::interface::widgetSetVisible(ctx, widgetId(ctx, "InterfaceWidget_Inventory"), false,
                                       true);
  auto list = tasks.table();
  if (!list) {
    ctx.pf.log.write("interface_impl.TaskPanelShow: no task list given");
    return;
  }
  setCountdown(ctx, ho::reconcileTasks(ctx, sceneOnScreen(ctx), list, kWho));
  if (!header) {
    forward(ctx, "int_taskpanel", "Show", {tasks});
    return;
  }
  forward(ctx, "int_taskheader", "Show");
  forward(ctx, "int_inventory", "ShowForTaskHeader");
  forward(ctx, "int_taskpanel", "ShowForTaskHeader", {tasks});
}

}  // namespace glue

void installInterfaceImplTasks(rt::Table& t, Context& ctx) {
  const rt::Binder op(t, kWho);
  t.set("taskpanel_countdown", 0);
  op("TaskPanelShow", [&ctx](const rt::Value& tasks, bool changepanel) {
    glue::taskPanelShow(ctx, tasks, changepanel);
  });
  op("TaskPanelSetNewTask", [&ctx](const rt::TablePtr& tasks) {
    if (!loaded(ctx, "int_taskpanel")) {
      // Only the panel's look would release the lock: without a panel nothing is taken.
      ctx.pf.log.write(
          "interface_impl.TaskPanelSetNewTask: no task panel is loaded; the stage's "
          "list is not shown");
      return;
    }
    calls::cmn::lockInput(ctx, true);
    const std::string stem = sceneOnScreen(ctx);
    double n = 0;
    for (const rt::Value& v : tasks->list())
      if (auto task = v.table()) {
        task->set("name", ho::taskId(stem, text(task->get("name"))));
        n += task->get("count").num();
      }
    setCountdown(ctx, n);
    calls::widgets::taskPanelShow(ctx, tasks, true, true);
  });
  op("TaskPanelTaskComplete", [&ctx](const std::string& scene, const std::string& task,
                                     const rt::Value& object, const rt::Value& onDone) {
    // A find beyond the count takes it below 0 and finishes nothing twice.
    const double left = countdown(ctx) - 1;
    setCountdown(ctx, left);
    if (left == 0) glue::stageRule(ctx, scene, true);
    forward(ctx, "int_taskpanel", "CompleteTask", {ho::taskId(scene, task), object, onDone});
  });
  op("TaskPanelHide", [&ctx] { calls::interface::taskPanelHide(ctx); });
}

}  // namespace qv
