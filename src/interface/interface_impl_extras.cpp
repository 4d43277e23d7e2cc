// The operations of `interface_impl` for the single-module widgets of the chapters and the
// replays: the global task panel, the replay result dialog, and the adders and forwarders of
// the widgets the game does not include (debugger, diary, clues panel). Forwarders call the
// widget by name, so while it does not exist they reach nothing; the clues lists are merged into
// the saved record whether or not a panel exists.
#include <memory>
#include <vector>

#include "interface/interface_impl.h"
#include "shared/calls/interface.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kGlobalTask = "int_global_task";
constexpr const char* kSecretroom = "int_dialog_secretroom";
constexpr const char* kClues = "int_clues_panel";
constexpr double kSecretroomDepth = 260;

struct CustomWidget {
  const char* op;
  const char* identifier;
  const char* path;
  const char* module;
  double depth;
};
const CustomWidget kFixedAdders[] = {
    {"DebuggerAdd", "InterfaceWidget_Debugger", "assets/interface/int_debugger", "int_debugger", 4},
    {"CluesPanelAdd", "InterfaceWidget_CluesPanel", "assets/interface/int_clues_panel", kClues, 1},
    {"SecretroomAdd", "InterfaceWidget_Secretroom", "assets/interface/int_dialog_secretroom",
     kSecretroom, kSecretroomDepth},
};
const CustomWidget kDiary[] = {
    {"", "InterfaceWidget_ButtonDiary", "assets/interface/int_button_diary", "int_button_diary", 4},
    {"", "InterfaceWidget_Diary", "assets/interface/int_diary", "int_diary", 200},
};

void add(Context& ctx, const CustomWidget& w) {
  calls::interface::customWidgetAdd(ctx, w.identifier, w.path, w.module, w.depth);
}

// The ids of `given` not yet in `saved`, appended to it in the given order; they are the new
// ones. Without a saved list nothing is merged and nothing is new.
std::vector<rt::Value> merge(const rt::TablePtr& saved, const rt::Value& given) {
  std::vector<rt::Value> fresh;
  auto ids = given.table();
  if (!saved || !ids) return fresh;
  for (const auto& id : ids->list()) {
    bool known = false;
    for (const auto& have : saved->list()) known = known || have == id;
    if (known) continue;
    saved->push(id);
    fresh.push_back(id);
  }
  return fresh;
}

rt::Value listOf(const std::vector<rt::Value>& values) {
  auto t = rt::newTable();
  for (const auto& v : values) t->push(v);
  return t;
}

rt::Value orFalse(const rt::Value& f) {
  return f.isNil() ? rt::Value(false) : f;
}

}  // namespace

void installInterfaceImplExtras(rt::Table& t, Context& ctx) {
  const rt::Binder op(t, "interface_impl");

  op("GlobalTaskAdd", [&ctx](const rt::Value& depth) {
    calls::interface::customWidgetAdd(ctx, "InterfaceWidget_GlobalTask",
                                      "assets/interface/int_global_task", kGlobalTask,
                                      depth.isNil() ? rt::Value(0) : depth);
    ctx.rt.call(kGlobalTask, "CheckScreen");
  });
  // A panel on screen keeps its sentence: it reads the task only when it slides in.
  op("SetCurrentGlobalTask",
     [&ctx](const rt::Value& task) { setGlobalTask(savedState(ctx), task); });
  op("ShowGlobalTask",
     [&ctx](const rt::Value& after) { ctx.rt.call(kGlobalTask, "ShowAnim", {after}); });
  op("HideGlobalTask", [&ctx] { ctx.rt.call(kGlobalTask, "HideAnim"); });

  for (const auto& w : kFixedAdders) op(w.op, [&ctx, &w] { add(ctx, w); });
  op("DiaryAdd", [&ctx] {
    for (const auto& w : kDiary) add(ctx, w);
  });
  op("ShowStarsWindow", [&ctx] { ctx.rt.call(kSecretroom, "ShowAnim"); });

  // The clues panel's pending list: the ids the last merge found new.
  auto pending = std::make_shared<std::vector<rt::Value>>();
  op("CluesPanelActivate",
     [&ctx](const rt::Value& after) { ctx.rt.call(kClues, "ActivateAnim", {after}); });
  op("AddNewClues", [&ctx, pending](const rt::Value& ids) {
    *pending = merge(savedClues(savedState(ctx), false), ids);
    ctx.rt.call(kClues, "AddCluesToPanel", {ids});
  });
  op("SetCompleteClues", [&ctx, pending](const rt::Value& ids) {
    *pending = merge(savedClues(savedState(ctx), true), ids);
    ctx.rt.call(kClues, "SetCrossedClues", {ids});
  });
  op("ShowNewClues", [&ctx, pending](const rt::Value& after) {
    ctx.rt.call(kClues, "ShowNewClues", {listOf(*pending), orFalse(after)});
  });
  op("CompleteClues", [&ctx](const rt::Value& ids, const rt::Value& after) {
    ctx.rt.call(kClues, "CrossClues", {ids, orFalse(after)});
  });
  op("ShowCluesPanel",
     [&ctx](const rt::Value& after) { ctx.rt.call(kClues, "ShowAnim", {after}); });
  op("HideCluesPanel", [&ctx] { ctx.rt.call(kClues, "HideAnim"); });
}

}  // namespace qv
