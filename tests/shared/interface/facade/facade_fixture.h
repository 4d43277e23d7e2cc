// The interface module of one level, with recording stand-ins for the widgets the facade drives
// and for the few framework calls it reads (room on screen, open zoom zone, scroll services).
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "shared/interface/interface_fixture.h"

namespace qv::test {

// "{a,b,k=v}" for tables, the value's text otherwise.
inline std::string render(const rt::Value& v) {
  auto t = v.table();
  if (!t) return v.toString();
  std::string out;
  t->forEach([&](const rt::Value& k, const rt::Value& x) {
    if (!out.empty()) out += ",";
    if (!k.isNumber()) out += k.toString() + "=";
    out += render(x);
  });
  return "{" + out + "}";
}

// A facade call and the one widget call it must make once the widget is there.
struct ForwardCase {
  const char* op;
  rt::Args args;
  const char* id;  // nullptr: a module that is not a widget
  const char* module;
  const char* expected;
};

class FacadeTest : public InterfaceTest {
 protected:
  using Answer = std::function<rt::Value(const rt::Args&)>;

  void SetUp() override {
    h.pf.profiles.setRecord(record);
    record->set("currentprogress", "std");
    onScreen = "ho_exhibits";
    publish("room", {{"GetCurrent", [this](const rt::Args&) { return rt::Value(onScreen); }}});
    publish("common", {{"GetCurrentSubRoom", [this](const rt::Args&) { return zone; }}});
    InterfaceTest::SetUp();
  }

  // A recording front end added to this level under `id`. Every operation the facade may call
  // records "module.Op(args)"; `answers` give the getters' results by operation name.
  void add(const std::string& id, const std::string& module,
           std::map<std::string, Answer> answers = {}) {
    const std::string path = "test/facade/" + module;
    h.module(path, module, [this, module, answers](rt::Table& t) {
      fill(t, module, answers);
      t.set("Init", rt::fn(module + ".Init", [this, module](const rt::Args&) {
              if (!scene().exists(module))
                scene().create(module, pf::ObjKind::Group, pf::roots::kInterfaceHub);
              return rt::Value();
            }));
    });
    h.hp.clock().dispatch([&] {
      h.rt.require("interface", "CustomWidgetAdd", {id, path, module});
    });
  }

  // Nothing reaches absent widgets; once they are there each call makes exactly its own call.
  void expectForwards(std::span<const ForwardCase> cases) {
    for (const auto& c : cases) call(c.op, c.args);
    EXPECT_TRUE(calls.empty()) << calls.front();
    for (const auto& c : cases) c.id ? add(c.id, c.module) : fake(c.module);
    for (const auto& c : cases) {
      clearCalls();
      call(c.op, c.args);
      EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << c.op;
    }
  }

  // A recording module that is not a widget (a scene module, the cheat panel ...).
  void fake(const std::string& module, std::map<std::string, Answer> answers = {}) {
    auto t = rt::newTable();
    fill(*t, module, answers);
    h.rt.publish(module, t);
  }

  void publish(const std::string& name, std::map<std::string, Answer> ops) {
    auto t = rt::newTable();
    for (auto& [op, f] : ops) t->set(op, rt::fn(name + "." + op, f));
    h.rt.publish(name, t);
  }

  // Records the zoom switches sent on the bus.
  void watchZoom() {
    h.pf.bus.subscribe(pf::msg::kZoomSwitch, rt::fn("test.zoom", [this](const rt::Args& a) {
                         zooms.push_back(render(rt::arg(a, 0)));
                         return rt::Value();
                       }));
  }

  rt::TablePtr entry(const std::string& event) {
    auto progress = rt::ensureTable(record, "progress");
    return rt::ensureTable(rt::ensureTable(progress, "std"), event);
  }

  void make(const std::string& name, pf::ObjKind kind = pf::ObjKind::Sprite,
            const std::string& parent = pf::roots::kInterfaceHub) {
    ASSERT_TRUE(scene().create(name, kind, parent)) << name;
  }
  void clearCalls() { calls.clear(); }

  static constexpr const char* kOps[] = {"Destroy",
                                         "Show",
                                         "Hide",
                                         "ShowObject",
                                         "DeleteObject",
                                         "AddObject",
                                         "SetAutohide",
                                         "GetAutohide",
                                         "SetLock",
                                         "ShowForTaskHeader",
                                         "HideForTaskHeader",
                                         "CompleteTask",
                                         "ShowHoHint",
                                         "SetTaskMark",
                                         "TryCompleteHo",
                                         "Reload",
                                         "GetTime",
                                         "ShowSubtitle",
                                         "HideSubtitle",
                                         "Construct",
                                         "BlockClose",
                                         "IsActive",
                                         "ForceShowEnd",
                                         "ForceHideEnd",
                                         "IsOnScreen",
                                         "GetCurrentName",
                                         "Step",
                                         "UpdateRoom",
                                         "StartUpdateSubroom",
                                         "HoComplete",
                                         "GetScrollSubroomOrient",
                                         "SubroomScrollButtSet"};

  rt::TablePtr record = rt::newTable();
  std::string onScreen;
  rt::Value zone;
  std::vector<std::string> calls;
  std::vector<std::string> zooms;

 private:
  void fill(rt::Table& t, const std::string& module, const std::map<std::string, Answer>& answers) {
    for (const char* op : kOps) {
      auto it = answers.find(op);
      const Answer answer = it == answers.end() ? Answer{} : it->second;
      t.set(op, rt::fn(module + "." + op, [this, module, op, answer](const rt::Args& a) {
              record_call(module + "." + op, a);
              return answer ? answer(a) : rt::Value();
            }));
    }
  }

  void record_call(const std::string& what, const rt::Args& a) {
    std::string line = what + "(";
    for (std::size_t i = 0; i < a.size(); ++i) line += (i ? "," : "") + render(a[i]);
    calls.push_back(line + ")");
  }
};

}  // namespace qv::test
