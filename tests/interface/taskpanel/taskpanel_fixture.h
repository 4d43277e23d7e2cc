// The task panel with its live look under the task header and the glue `interface_impl`, driven
// by a small scene "ho_test" registered here (its saved entry "win_test" in the track "std"), with
// recorders for the scene's completion, the input lock, the completion dialog and the messages
// the panel sends.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interface/overlay_fixture.h"
#include "runtime/random.h"

namespace qv::test {

using Lines = std::vector<std::string>;

// Names the scene object and also the script table whose functions the tests call.
inline constexpr const char* kPanel = "int_taskpanel";
inline constexpr const char* kLook = "int_taskpanel_impl";

inline std::string line(int i) {
  return "txt_int_taskpanel_task_" + std::to_string(i);
}
inline std::string strike(int i) {
  return "obj_int_taskpanel_task_" + std::to_string(i) + "_line";
}

// Replaces functions that the panel and the glue call with ones that write to one journal, saves
// an unstarted entry for the scene, then adds the header and the panel. A test builds a list with
// tasks or addTask, opens it with showTasks, reports finds with find and reads the calls in order
// with take. The saved entry is shared with the glue, so tests set stages, finds and marks through
// entry() and read the results there.
class TaskpanelTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    random = std::make_shared<rt::ScriptedRandom>();
    h.rt.setRandom(random);
    room = rt::newTable();
    // Reads current when called, so a test changes rooms by assigning the member.
    room->set("GetCurrent",
              rt::fn("room.GetCurrent", [this](const rt::Args&) { return rt::Value(current); }));
    h.rt.setGlobal("room", room);
    ho = rt::newTable();
    ho->set("HoComplete", log("ho_test.HoComplete"));
    h.rt.setGlobal("ho_test", ho);
    cmn()->set("Lock", rt::fn("cmn.Lock", [this](const rt::Args& a) {
                 journal.push_back("cmn.Lock " + rt::arg(a, 0).toString());
                 return rt::Value();
               }));
    cmn()->set("IsEventDone", rt::fn("cmn.IsEventDone", [this](const rt::Args& a) {
                 // Follows the saved entry: done has to be 1, and any other event name answers
                 // false.
                 return rt::Value(entry()->get("done").num() == 1 &&
                                  rt::arg(a, 0) == rt::Value("win_test"));
               }));
    impl->set("DialogHo_Show", rt::fn("common_impl.DialogHo_Show", [this](const rt::Args& a) {
                journal.push_back("DialogHo_Show " + rt::arg(a, 0).toString());
                return rt::Value();
              }));
    for (const char* m : {"Event_DialogHo_Show", "Event_HoHint_NoObjects"})
      h.pf.bus.subscribe(m, rt::fn(m, [this, m](const rt::Args&) {
                           // m is copied as a pointer; it points to a string literal, which
                           // outlives the loop.
                           journal.push_back(m);
                           return rt::Value();
                         }));
    h.pf.bus.subscribe("Command_Effect_ShowHoHint", rt::fn("hint", [this](const rt::Args& a) {
                         std::string s = "hint";
                         // Flattens the list in sending order: a hint for obj_test_a and obj_b
                         // becomes "hint obj_test_a obj_b".
                         for (const auto& e : rt::arg(a, 0).get("hint").table()->list())
                           s += " " + e.get("obj_name").str();
                         journal.push_back(s);
                         return rt::Value();
                       }));
    auto record = rt::newTable({{"currentprogress", "std"}});
    rt::ensureTable(rt::ensureTable(record, "progress"), "std")
        ->set("win_test", rt::newTable({{"done", 0}, {"start", 0}, {"found", rt::newTable()}}));
    h.pf.profiles.setRecord(record);
    h.rt.setGlobal("prg", rt::newTable({{"current", "std"}}));
    add("InterfaceWidget_TaskHeader", 1);
    call("interface", "WidgetAdd",
         {"InterfaceWidget_TaskPanel", 3, "assets/interface/int_taskpanel"});
  }

  rt::TablePtr cmn() {
    return h.rt.module("cmn") ? h.rt.module("cmn") : h.rt.global("cmn").table();
  }
  rt::Value log(const std::string& what) {
    return rt::fn(what, [this, what](const rt::Args&) {
      journal.push_back(what);
      return rt::Value();
    });
  }
  rt::TablePtr entry() {
    // Looked up afresh on each call, because a test may remove the entry and have the glue create
    // a new one.
    return rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std", "win_test"}).table();
  }

  // A task list: "t<i>" of `count` pieces, its hint group the scene object "obj_test_t<i>".
  rt::TablePtr tasks(int n, int count = 1) {
    auto list = rt::newTable();
    for (int i = 1; i <= n; ++i) addTask(list, "t" + std::to_string(i), count);
    return list;
  }
  void addTask(const rt::TablePtr& list, const std::string& name, int count, int marked = 0) {
    const std::string obj = "obj_test_" + name;
    // An object that a find has deleted is created again; one still there is kept as it stands.
    if (!h.pf.scene.exists(obj)) {
      h.pf.scene.create(obj, pf::ObjKind::Sprite, pf::roots::kLevelHub);
      h.pf.scene.set(obj, rt::Table{{"width", 10}, {"height", 10}});
    }
    // The hint is a list of groups, and a group is a list of object names, so a new task has one
    // group with one object. Tests push further groups onto it.
    list->push(rt::newTable({{"name", name},
                             {"count", count},
                             {"marked", marked},
                             {"hint", rt::newList({rt::Value(rt::newList({obj}))})}}));
  }
  void showTasks(const rt::TablePtr& list) {
    call("interface_impl", "TaskPanelShow", {list});
    // Lets the opening finish, so that tests check the panel at rest.
    tick(1.2);
  }
  void find(const std::string& task, const std::string& obj = "") {
    // Saved before the glue is told. The glue lowers the count itself here, so nothing is
    // subtracted.
    entry()->get("found").table()->push(rt::newTable({{"task", task}}));
    call("interface_impl", "TaskPanelTaskComplete",
         {"test", task, obj.empty() ? "obj_test_" + task : obj});
  }
  std::string params(int i) {
    // The first three parameters are the colour, then come the name and the count; reordered, an
    // open task reads tsk_test_t1|1|1,1,1.
    const auto& p = props(line(i)).text_params;
    return p[3] + "|" + p[4] + "|" + p[0] + "," + p[1] + "," + p[2];
  }
  // Empties the journal as well, so two takes in a row return a call once.
  Lines take() { return std::exchange(journal, {}); }
  double countdown() { return h.rt.global("interface_impl").get("taskpanel_countdown").num(); }

  std::shared_ptr<rt::ScriptedRandom> random;
  rt::TablePtr room, ho;
  std::string current = "ho_test";
  Lines journal;
};

}  // namespace qv::test
