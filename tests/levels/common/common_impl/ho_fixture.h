// A hidden-object scene "ho_shelf" (exit room "rm_hall") and a minigame "mg_dial" on screen,
// with the real `common` and `common_impl` of the collector's edition and recording stand-ins
// for what the flow calls outside itself: the interface facade's panel, dialog and button
// operations, the panel glue, the achievement strip, the replay result dialog and the scene
// module. Every stand-in writes "module.Op(args)" into `seen`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/common/common_impl/common_impl.h"
#include "platform/headless/clock.h"
#include "shared/common/core_fixture.h"
#include "shared/interface/facade/facade_fixture.h"

namespace qv::test {

// Puts a stand-in for `module.op` (the module made when not loaded) that writes
// "module.op(args)" into `seen` and answers nil.
inline void recordingSpy(Harness& h, const std::string& module, const std::string& op,
                         std::vector<std::string>& seen) {
  auto t = h.rt.module(module);
  if (!t) {
    t = rt::newTable();
    h.rt.publish(module, t);
  }
  t->set(op, rt::fn(module + "." + op, [&seen, module, op](const rt::Args& a) {
           std::string args;
           for (const auto& v : a) args += (args.empty() ? "" : ",") + render(v);
           seen.push_back(module + "." + op + "(" + args + ")");
           return Value();
         }));
}

inline HarnessOptions collectors() {
  HarnessOptions o;
  o.build.collectors = true;
  return o;
}

class HoFlowFixture : public CoreFixture {
 public:
  HoFlowFixture() : CoreFixture(collectors()) {}

  void start() {
    launch();
    random = std::make_shared<rt::ScriptedRandom>();
    h.rt.setRandom(random);
    auto rec = record();
    rec->set("currentprogress", "std");
    rec->set("achiev", freshAchievements());
    rec->set("start_room", rt::newTable());
    rec->set("ho_count", 0);
    auto progress = rt::ensureTable(rec, "progress");
    for (const char* type : {"std", "secret"}) {
      auto t = rt::newTable({{"common", rt::newTable({{"currentroom", "rm_before"}})}});
      for (const char* e : {"win_shelf", "win_dial", "win_oldwell", "win_tabletphoto"})
        t->set(e, rt::newTable({{"done", 0}, {"start", 0}}));
      progress->set(type, t);
    }
    useTrack("std");
    gameTable(ctx())->set("relations",
                          rt::newTable({{"ho_shelf", rt::newTable({{"exitroom", "rm_hall"}})}}));
    onScreen = "ho_shelf";
    for (const char* root : {"ho_shelf", "mg_dial"}) {
      h.pf.scene.remove(root);
      h.pf.scene.create(root, pf::ObjKind::Group, pf::roots::kLevelHub);
    }
    for (const char* op : {"TaskPanelHide", "ItemPanelHide", "DialogHoShow", "ButtonHintHide",
                           "ButtonHintShow", "ButtonInfoShow", "ButtonInfoHide", "ButtonResetShow",
                           "ButtonResetHide", "ButtonSkipShow", "ButtonSkipHide",
                           "ButtonSkipReload", "TaskPanelTaskUnmark", "WidgetSetInput"})
      spy("interface", op);
    answer("interface", "ButtonSkipGetTime", [this] { return skipShare; });
    for (const char* op : {"TaskPanelTaskComplete", "ItemPanelItemComplete", "ItemPanelItemRemove",
                           "ShowAchiev", "ItemPanelHide"})
      spy("interface_impl", op);
    h.rt.module("interface_impl")->set("taskpanel_countdown", 10);
    rt::ensureTable(h.rt.module("interface"), "itempanel")->set("countdown", 10);
    for (const char* op : {"StopTimer", "ShowAnim"}) spy("int_dialog_secretroom", op);
    spy("int_itempanel_impl", "HoItemColorFindAnim");
    spy("int_taskpanel_impl", "ShowedTaskCountNumSet");
    scene = rt::newTable();
    h.rt.publish("ho_shelf", scene);
    for (const char* op : {"HoComplete", "stage_2", "win"}) spy("ho_shelf", op);
    scene->set("win", rt::Value());  // a scene gets its win where a case asks for it
    seen.clear();
  }

  // A stand-in that records its call (and answers nil).
  void spy(const std::string& module, const std::string& op) { recordingSpy(h, module, op, seen); }
  void answer(const std::string& module, const std::string& op, std::function<Value()> f) {
    h.rt.module(module)->set(op, rt::fn(module + "." + op, [f](const rt::Args&) { return f(); }));
  }

  void useTrack(const std::string& type) {
    record()->set("currentprogress", type);
    prgTable(ctx())->set("current", type);
  }
  Value impl(const std::string& op, const rt::Args& args = {}) {
    Value out;
    h.hp.clock().dispatch([&] { out = h.rt.call("common_impl", op, args); });
    return out;
  }
  long long count(const std::string& name) { return achievementCount(record(), name); }
  rt::TablePtr shelf(const std::string& type = "std") { return entry("win_shelf", type); }
  std::vector<std::string> take() {
    auto out = std::move(seen);
    seen.clear();
    return out;
  }
  // The calls of one module, in order.
  std::vector<std::string> takeOf(const std::string& module) {
    std::vector<std::string> out;
    for (const auto& line : take())
      if (line.rfind(module + ".", 0) == 0) out.push_back(line);
    return out;
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const auto& e : h.pf.sound.history())
      if (e.op == "play") out.push_back(e.path.substr(e.path.rfind('/') + 1));
    return out;
  }
  // The analytics events sent, "code {params}".
  std::vector<std::string> analytics() {
    std::vector<std::string> out;
    for (const auto& call : h.pf.mobile.history())
      if (call.op == "analytics") out.push_back(render(call.args[0]) + " " + render(call.args[1]));
    return out;
  }
  void makeSprite(const std::string& name, double x = 500, double y = 400,
                  const std::string& parent = "ho_shelf") {
    h.pf.scene.create(name, pf::ObjKind::Sprite, parent);
    h.pf.scene.set(name, rt::Table{{"x", x}, {"y", y}, {"width", 40}, {"height", 40}});
  }

  std::shared_ptr<rt::ScriptedRandom> random;
  rt::TablePtr scene;  // the module ho_shelf
  std::vector<std::string> seen;
  Value skipShare = Value(0);
};

}  // namespace qv::test
