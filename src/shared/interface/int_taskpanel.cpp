// The task panel's front end `int_taskpanel`: the task list of a hidden-object scene, which task
// stands on which of the twelve lines, the count of finds, the end of the list, the
// hidden-object hint, and the switch in and out. Everything drawn, moved or faded is the look's.
//
// The panel works on the scene's own task records (it writes `collected` and `completed` into
// them), never on copies. The line tables `task_id` (task id -> line) and `task_params` (line ->
// {name, count, marked}) and the flag `already_hide` are fields of the module table, because the
// look reads and rewrites them when a freed line is handed to a waiting task.
//
// `already_hide` starts unset, so the first hide of a level plays even without a show: a
// finished scene's close hides the panels whatever they showed.
//
// The framework's default front end (shared path) is the same panel with fewer parts, set by
// `Config`: every task on its own line, no stage change, pictures or doors, private line tables,
// the plain hide also under the header, and a quieter hint. It drives the plain look, whose
// four-argument completion it calls; a pairing of a front end with a look it does not fit
// reaches operations the look lacks, which the runtime logs and skips.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/names.h"
#include "platform/transporter.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/room.h"
#include "shared/calls/scene.h"
#include "shared/calls/subroom.h"
#include "shared/calls/widgets.h"
#include "shared/interface/modules.h"
#include "shared/interface/widget.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr int kLines = 12;
constexpr int kDoors = 4;
constexpr const char* kHeaderLook = "int_taskheader_taskpanel_impl";
constexpr const char* kPlainLook = "int_taskpanel_impl";

std::string text(const rt::Value& v) {
  return v.isString() ? v.str() : "";
}

double piecesLeft(const rt::TablePtr& rec) {
  return rec->get("count").num() - rec->get("collected").num();
}

struct Config {
  bool waitingList;     // lines capped by `last_task_in_ho` or 12, freed lines handed over
  bool publishedLines;  // `task_id`, `task_params` and `already_hide` in the module table
  bool stageChange;     // Show's third argument swaps the lists in place
  bool pictures;        // the look may draw a task as a picture
  bool doors;           // door states gate and open with finds
  bool headerHide;      // HideForTaskHeader plays the header variant
  bool quietHint;       // no data: nothing; no hint group at all: a warning line only
};
constexpr Config kProject{true, true, true, true, true, true, false};
constexpr Config kDefault{false, false, false, false, false, false, true};

class Taskpanel : public widget::FrontEnd {
 public:
  Taskpanel(Context& ctx, const Config& config)
      : FrontEnd(ctx, {.kind = "taskpanel", .followScreen = true}), cfg_(config) {}

 protected:
  rt::Value implementationModule() override {
    return rt::Value(ctx_.rt.module("int_taskheader") ? kHeaderLook : kPlainLook);
  }

  void onInit() override {
    list_.reset();
    waiting_.clear();
    events_.clear();
    alreadyHide_ = rt::Value();
    if (auto t = table(); t && cfg_.publishedLines) t->set("already_hide", rt::Value());
    publishLines();
    subscribe("Command_TaskPanel_DecreaseZ", [this](const rt::Value&) { shiftDepth(-1); });
    subscribe("Command_TaskPanel_IncreaseZ", [this](const rt::Value&) { shiftDepth(1); });
    subscribe(pf::msg::kCheatKey, [this](const rt::Value& p) { cheatKey(p.get("key").num()); });
  }

  void show(const rt::Args& a) override {
    auto list = rt::arg(a, 0).table();
    if (!list) {
      ctx_.pf.log.write("int_taskpanel.Show: no task list given; the panel stays as it is");
      return;
    }
    takeList(list);
    if (cfg_.stageChange && rt::arg(a, 2).truthy()) {
      // A stage change: the look swaps the lines and releases the glue's input lock.
      if (auto look = ctx_.rt.module(implName())) look->set("HO_TASK_NEW", rt::Value(list));
      lookCall("SetNewTaskAnim");
      return;
    }
    open(list, rt::arg(a, 1));
  }

  void hide(const rt::Args& a) override {
    if (alreadyHidden()) return;
    setAlreadyHide(true);
    list_.reset();
    waiting_.clear();
    setInput(false);
    if (rt::arg(a, 0).truthy())
      startStep("taskheader_hide", {}, "TaskHeaderHideAnim", {"taskheader_hide"});
    else
      startStep("hide", {}, "HideAnim", {"hide"});
  }

  void animEnd(const std::string& id) override {
    if (id == "show" || id == "taskheader_show") {
      setInput(true);
    } else if (id == "hide" || id == "taskheader_hide") {
      scene().set(name(), rt::Table{{prop::active, false}, {prop::visible, false}});
    } else if (id.find("complete_task") != std::string::npos) {
      auto it = events_.lower_bound(id);
      if (it == events_.end() || it->first != id) return;
      const rt::Value params = it->second;
      events_.erase(it);
      findEnded(params);
    }
  }

  void onInstall(const rt::Binder& op) override {
    op("ShowForTaskHeader", [this](const rt::Value& tasks) { show({tasks, true}); });
    op("HideForTaskHeader", [this] { hide(cfg_.headerHide ? rt::Args{true} : rt::Args{}); });
    op("CompleteTask",
       [this](const rt::Value& task, const rt::Value& object, const rt::Value& endFunc) {
         completeTask(text(task), text(object), endFunc);
       });
    op("SetTaskMark", [this](const rt::Value& task, double mark) { setMark(text(task), mark); });
    op("ShowHoHint", [this] { hoHint(); });
    // Read only: the list on show, for whoever plays the scene by the panel (nil when none).
    op("GetTaskList", [this] { return list_ ? rt::Value(list_) : rt::Value(); });
    op("Switch", [this] { switchToTasks(); });
    op("StdFlyAnimation", [this](const rt::Value& item, const rt::Value& target,
                                 const rt::Value& trigger, const rt::Value& reduced) {
      ctx_.pf.transporter.fly(text(item), pf::FlightKind::SceneToTask, text(target), trigger,
                              std::nullopt, reduced.num(0));
    });
    if (cfg_.waitingList)
      op("GetAdditionalTask", [this] {
        auto rec = additionalTask();
        return rec ? rt::Value(rec) : rt::Value(false);
      });
    if (cfg_.doors) {
      op("CompletePanelDoorTask", [this] { return completeDoorTask(); });
      op("OpenPanelDoor", [this](int door, const rt::Value& trigger) { openDoor(door, trigger); });
    }
  }

 private:
  rt::TablePtr lines() { return cfg_.publishedLines ? table() : private_; }
  rt::TablePtr taskIds() { return rt::ensureTable(lines(), "task_id"); }
  rt::TablePtr lineParams() { return rt::ensureTable(lines(), "task_params"); }
  void publishLines() {
    lines()->set("task_id", rt::newTable());
    lines()->set("task_params", rt::newTable());
  }
  bool alreadyHidden() {
    const rt::Value v = cfg_.publishedLines ? table()->get("already_hide") : alreadyHide_;
    return v == rt::Value(true);
  }
  void setAlreadyHide(bool on) {
    alreadyHide_ = on;
    if (cfg_.publishedLines) table()->set("already_hide", on);
  }

  rt::Value lookCall(const std::string& op, const rt::Args& args = {}) {
    return ctx_.rt.require(implName(), op, args);
  }

  void shiftDepth(int step) {
    scene().setProp(name(), prop::depth, scene().getProp(name(), prop::depth).num() + step);
  }

  std::string room() { return text(calls::room::current(ctx_)); }
  rt::Value sceneField(const char* field) {
    const std::string r = room();
    return r.empty() ? rt::Value() : ctx_.rt.global(r).get(field);
  }

  void setHintInput(const rt::TablePtr& rec, bool on) {
    auto groups = rec->get("hint").table();
    if (!groups) return;
    for (const rt::Value& group : groups->list())
      if (auto objs = group.table())
        for (const rt::Value& obj : objs->list()) scene().setProp(text(obj), prop::input, on);
  }

  void takeList(const rt::TablePtr& list) {
    list_ = list;
    waiting_.clear();
    reported_ = false;
    for (const rt::Value& v : list->list())
      if (auto rec = v.table()) {
        rec->set("collected", 0);
        rec->set("completed", rec->get("count").num() <= 0 ? 1 : 0);
      }
  }

  bool lineMayChange(int line) { return lookCall("CheckTaskChange", {line}).truthy(); }

  void putOnLine(int line, const rt::TablePtr& rec) {
    taskIds()->set(rec->get("name"), line);
    lineParams()->set(rt::Value(line), rt::newTable({{"name", rec->get("name")},
                                                     {"count", rec->get("count")},
                                                     {"marked", rec->get("marked")}}));
  }

  void draw(int line) {
    const rt::Value params = lineParams()->get(rt::Value(line));
    const bool picture = cfg_.pictures && lookCall("IsTaskImg", {params.get("name")}).truthy();
    lookCall(picture ? "SetTaskImg" : "SetTask", {line, params});
  }

  void open(const rt::TablePtr& list, const rt::Value& forHeader) {
    setAlreadyHide(false);
    scene().set(name(), rt::Table{{prop::active, true}, {prop::visible, true}});
    publishLines();
    if (!cfg_.waitingList) {
      // Every task on its own line; the scene keeps its objects' input as it set it.
      int i = 0;
      for (const rt::Value& v : list->list())
        if (auto rec = v.table()) {
          putOnLine(++i, rec);
          draw(i);
        }
      playOpen(forHeader);
      return;
    }
    const rt::Value limit = sceneField("last_task_in_ho");
    const int cap =
        limit.isNumber() ? rt::wholeNumber(std::trunc(limit.num())).value_or(kLines) : kLines;
    std::vector<rt::TablePtr> records;
    for (const rt::Value& v : list->list())
      if (auto rec = v.table()) records.push_back(rec);
    const int total = static_cast<int>(records.size());
    const int shown = std::min(cap, total);
    std::vector<rt::TablePtr> lines(records.begin(), records.begin() + shown);
    if (total > cap) {
      for (int i = cap; i < total; ++i) {
        waiting_.push_back(records[i]);
        setHintInput(records[i], false);
      }
      for (int i = 0; i < shown; ++i) {
        if (lines[i]->get("count").num() >= 1 || !lineMayChange(i + 1)) continue;
        auto next = std::find_if(waiting_.begin(), waiting_.end(),
                                 [](const rt::TablePtr& r) { return piecesLeft(r) > 0; });
        if (next == waiting_.end()) continue;
        lines[i] = *next;
        waiting_.erase(next);
      }
    }
    for (int i = 0; i < shown; ++i) {
      putOnLine(i + 1, lines[i]);
      if (lines[i]->get("marked").num() == 0) setHintInput(lines[i], true);
      draw(i + 1);
    }
    if (cfg_.doors) gateDoorLines(lines);
    for (int i = shown + 1; i <= cap && i <= kLines; ++i) {
      const std::string strike = "obj_int_taskpanel_task_" + std::to_string(i) + "_line";
      ctx_.pf.anim.stop(strike, pf::Channel::Opacity);
      scene().setProp("txt_int_taskpanel_task_" + std::to_string(i), prop::opacity, 0);
      scene().setProp(strike, prop::opacity, 0);
    }
    lookCall("SetTaskPos", {shown});
    playOpen(forHeader);
  }

  // ---- doors: a scene whose saved entry keeps `panel_doors` shuts its tasks behind four doors,
  // door d over the tasks at list positions (and lines) d, d + 4 and d + 8.

  static int doorOf(int position) { return (position - 1) % kDoors + 1; }

  // The saved entry of the scene on screen, in the track that keeps its stage and doors.
  rt::TablePtr stageEntry() {
    const std::string r = room();
    if (r.rfind("ho_", 0) != 0) return nullptr;
    auto track = progressTrack(savedState(ctx_), currentProgressType(ctx_));
    return track ? track->get("win_" + r.substr(3)).table() : nullptr;
  }
  rt::TablePtr doorStates() {
    auto entry = stageEntry();
    return entry ? entry->get("panel_doors").table() : nullptr;
  }
  static bool allDoorItemsUsed(const rt::TablePtr& doors) {
    for (int d = 1; d <= kDoors; ++d)
      if (doors->get(rt::Value(d)).num() != 3) return false;
    return true;
  }
  std::vector<rt::TablePtr> records() {
    std::vector<rt::TablePtr> out;
    if (list_)
      for (const rt::Value& v : list_->list())
        if (auto rec = v.table()) out.push_back(rec);
    return out;
  }

  // A closed door keeps its tasks from being found; an open one has its lines hidden.
  void gateDoorLines(const std::vector<rt::TablePtr>& lines) {
    auto doors = doorStates();
    if (!doors || allDoorItemsUsed(doors)) return;
    for (int i = 1; i <= static_cast<int>(lines.size()); ++i) {
      const double state = doors->get(rt::Value(doorOf(i))).num();
      if (state == 0) setHintInput(lines[i - 1], false);
      if (state >= 2)
        scene().set(
            std::vector<std::string>{"txt_int_taskpanel_task_" + std::to_string(i),
                                     "obj_int_taskpanel_task_" + std::to_string(i) + "_line"},
            rt::Table{{prop::opacity, 0}});
    }
  }

  // The door whose three tasks this find has finished opens, if its outer door is open; at most
  // one per find.
  int completeDoorTask() {
    auto doors = doorStates();
    if (!doors) return 0;
    const auto recs = records();
    for (int d = 1; d <= kDoors; ++d) {
      int finished = 0;
      for (int i = d; i <= static_cast<int>(recs.size()); i += kDoors)
        if (recs[i - 1]->get("completed").num() == 1 || piecesLeft(recs[i - 1]) <= 0) ++finished;
      if (finished == 3 && doors->get(rt::Value(d)).num() == 1) {
        doors->set(rt::Value(d), 2);
        return d;
      }
    }
    return 0;
  }

  void openDoor(int door, const rt::Value& trigger) {
    auto doors = doorStates();
    if (!doors || door < 1 || door > kDoors) {
      ctx_.pf.log.write("int_taskpanel.OpenPanelDoor: the scene has no door " +
                        std::to_string(door));
      return;
    }
    const double state = doors->get(rt::Value(door)).num() + 1;
    doors->set(rt::Value(door), state);
    const std::string stem = room().substr(3);
    if (state == 1) {
      const auto recs = records();
      for (int i = door; i <= static_cast<int>(recs.size()); i += kDoors)
        if (recs[i - 1]->get("marked").num() == 0) setHintInput(recs[i - 1], true);
      lookCall("OpenPanelDoorAnim", {door, 1, stem, trigger});
      return;
    }
    if (state != 3 || !allDoorItemsUsed(doors)) return;
    for (int d = 1; d <= kDoors; ++d) lookCall("OpenPanelDoorAnim", {d, 3});
    // The stage the glue held back at count zero advances now.
    auto stage = stageEntry()->get("stage").table();
    if (!stage) return;
    const double next = stage->get(rt::Value(1)).num() + 1;
    stage->set(rt::Value(1), next);
    calls::scene::runHook(ctx_, stem, "stage_" + rt::formatNumber(next));
  }

  void playOpen(const rt::Value& forHeader) {
    if (forHeader.isNil())
      startStep("show", {}, "ShowAnim", {"show"});
    else if (forHeader.truthy())
      startStep("taskheader_show", {}, "TaskHeaderShowAnim", {"taskheader_show"});
  }

  void completeTask(const std::string& task, std::string object, const rt::Value& endFunc) {
    if (ctx_.pf.level.loading()) {
      scene().remove(object);
      object.clear();
    } else if (!object.empty()) {
      scene().setProp(object, prop::input, false);
    }
    double remaining = 0;
    if (list_)
      for (const rt::Value& v : list_->list())
        if (auto rec = v.table(); rec && text(rec->get("name")) == task && piecesLeft(rec) > 0) {
          rec->set("collected", rec->get("collected").num() + 1);
          remaining = piecesLeft(rec);
        }
    const rt::Value line = taskIds()->get(task);
    if (!line.isNumber()) {
      ctx_.pf.log.write("int_taskpanel.CompleteTask: the task '" + task + "' stands on no line");
      return;
    }
    if (auto params = lineParams()->get(line).table()) params->set("count", remaining);
    const std::string id = "complete_task_" + line.toString() + "_" + rt::formatNumber(remaining);
    auto event = rt::newTable({{"name", task}, {"game_name", object}});
    if (cfg_.doors)
      event->set("open_panel_door", ctx_.rt.call(name(), "CompletePanelDoorTask").num(0));
    events_.emplace(id, rt::Value(event));
    switchToTasks();
    if (cfg_.doors)
      lookCall("CompleteTaskAnim", {task, object, line, remaining, id, endFunc});
    else
      lookCall("CompleteTaskAnim", {object, line, remaining, id});
  }

  void findEnded(const rt::Value& params) {
    const rt::Value line = taskIds()->get(params.get("name"));
    if (const auto n = rt::wholeNumber(std::trunc(line.num(0.5))); n && line.isNumber()) draw(*n);
    if (const double door = params.get("open_panel_door").num(0); door != 0)
      lookCall("OpenPanelDoorAnim", {door, 2});
    // The plain look leaves the found object in place, shrunk to nothing.
    if (!cfg_.doors) scene().remove(text(params.get("game_name")));
    if (!list_) return;  // dropped by a closing: the line is redrawn, nothing is counted
    bool finished = true;
    for (const rt::Value& v : list_->list())
      if (auto rec = v.table()) {
        if (rec->get("name") == params.get("name") && piecesLeft(rec) <= 0)
          rec->set("completed", 1);
        if (rec->get("completed").num() != 1) finished = false;
      }
    if (finished && !reported_) {
      reported_ = true;
      ctx_.pf.bus.send("Event_DialogHo_Show", rt::newTable());
    }
  }

  rt::TablePtr additionalTask() {
    for (const auto& rec : waiting_) {
      if (piecesLeft(rec) <= 0) continue;
      bool onLine = false;
      for (int i = 1; i <= kLines && !onLine; ++i)
        onLine = lineParams()->get(rt::Value(i)).get("name") == rec->get("name");
      if (!onLine) return rec;
    }
    return nullptr;
  }

  void setMark(const std::string& task, double mark) {
    const rt::Value line = taskIds()->get(task);
    auto params = lineParams()->get(line).table();
    if (!params) return;
    params->set("marked", mark);
    const std::string id = (mark == 0 ? "unmark_task_" : "mark_task_") + task;
    events_.erase(id);
    events_.emplace(id, rt::Value());
    lookCall(mark == 0 ? "UnmarkTaskAnim" : "MarkTaskAnim", {line, id});
  }

  void hoHint() {
    auto noObjects = [this] { ctx_.pf.bus.send("Event_HoHint_NoObjects", rt::newTable()); };
    if (!list_ && cfg_.quietHint) return;
    if (!list_) {
      if (auto cheater = ctx_.rt.module("cheater");
          cheater && cheater->get("autobot_is_start").truthy())
        cheater->set("autobot_hint_mdown", false);
      noObjects();
      return;
    }
    std::vector<rt::TablePtr> candidates;
    bool anyGroup = false;
    for (const rt::Value& v : list_->list()) {
      auto rec = v.table();
      if (!rec || piecesLeft(rec) <= 0) continue;
      auto groups = rec->get("hint").table();
      if (!groups) continue;
      anyGroup = anyGroup || groups->size() > 0;
      rt::TablePtr running = rt::newTable();
      for (const rt::Value& group : groups->list()) {
        const std::string first = text(group.get(1));
        if (!first.empty() && scene().exists(first) &&
            scene().getProp(first, prop::input).truthy()) {
          running->push(first);
          candidates.push_back(running);
        } else {
          running = rt::newTable();
        }
      }
    }
    if (candidates.empty() && cfg_.quietHint && !anyGroup) {
      ctx_.pf.log.write("Warning! No available tasks for hinterface.");
      return;
    }
    if (candidates.empty()) return noObjects();
    const auto pick = ctx_.rt.random().range(1, static_cast<long long>(candidates.size()));
    auto hint = rt::newTable();
    for (const rt::Value& obj : candidates[pick - 1]->list()) {
      const pf::Vec2 at = scene().positionIn(text(obj), "");
      hint->push(rt::newTable({{"pos_x", at.x}, {"pos_y", at.y}, {"obj_name", obj}}));
    }
    ctx_.pf.bus.send("Command_Effect_ShowHoHint", rt::newTable({{"hint", hint}}));
  }

  void switchToTasks() { calls::widgets::taskHeaderMouseDown(ctx_, "taskpanel"); }

  void cheatKey(double key) {
    if (key != 32) return;
    const std::string r = room();
    if (r.rfind("ho_", 0) != 0) return;
    const std::string win = "win_" + r.substr(3);
    if (calls::cmn::isEventDone(ctx_, win)) return;
    calls::common_impl::dialogHoShow(ctx_, true);
  }

  const Config cfg_;
  rt::TablePtr private_ = rt::newTable();
  rt::Value alreadyHide_;
  rt::TablePtr list_;
  std::vector<rt::TablePtr> waiting_;
  // Finds on one line may share an id (a find beyond the count reports 0 left, as the last piece
  // did): each keeps its own entry, and the ends take them in the order the finds came.
  std::multimap<std::string, rt::Value> events_;
  bool reported_ = false;
};

template <const Config& C>
class ConfiguredTaskpanel : public Taskpanel {
 public:
  explicit ConfiguredTaskpanel(Context& ctx) : Taskpanel(ctx, C) {}
};

}  // namespace

void registerTaskpanel(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ConfiguredTaskpanel<kProject>>(ctx, assetPath, name);
}

void registerDefaultTaskpanel(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ConfiguredTaskpanel<kDefault>>(ctx, assetPath, name);
}

}  // namespace qv
