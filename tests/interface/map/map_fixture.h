// The chapter map in a level with stand-ins for what it talks to: `common` (the recorded current
// and previous rooms, zones and room changes, which close the map as the framework's room change
// does), the black-bar texts of `cmn`, the popup and widget-input calls of `interface`, the
// hint-place search of `common_impl` and the map button's in-map flag. A small fixture chapter
// record is set up in the chapters' order: widget, record, `CreateRooms`, then the replay's
// record operations.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "interface/overlay_fixture.h"

namespace qv::test {

inline constexpr const char* kMapImpl = "int_map_impl";
inline constexpr const char* kCatcher = "int_map_input";

class MapTest : public OverlayTest {
 protected:
  explicit MapTest(HarnessOptions o = {}) : OverlayTest(std::move(o)) {}

  void SetUp() override {
    OverlayTest::SetUp();
    auto common = rt::newTable();
    common->set("GetCurrentRoom", rt::fn("common.GetCurrentRoom",
                                         [this](const rt::Args&) { return rt::Value(current); }));
    common->set("GetPrevRoom", rt::fn("common.GetPrevRoom",
                                      [this](const rt::Args&) { return rt::Value(previous); }));
    common->set("IsInSubRoom",
                rt::fn("common.IsInSubRoom", [this](const rt::Args&) { return rt::Value(zone); }));
    common->set("CloseSubRoom", rt::fn("common.CloseSubRoom", [this](const rt::Args&) {
                  steps.push_back("zone closed");
                  zone = false;
                  return rt::Value();
                }));
    common->set("GotoRoom", rt::fn("common.GotoRoom", [this](const rt::Args& a) {
                  std::string line = "goto " + rt::arg(a, 0).toString();
                  if (!rt::arg(a, 1).isNil()) line += " fade " + rt::arg(a, 1).toString();
                  if (rt::arg(a, 2).truthy()) line += " dontsave";
                  steps.push_back(line);
                  // The framework's room change closes an open map first.
                  if (impl->get("is_in_map").num(0) == 1) h.rt.require(kMapImpl, "CloseLd");
                  return rt::Value();
                }));
    h.rt.setGlobal("common", common);
    h.rt.module("cmn")->set("ShowBbt", rt::fn("cmn.ShowBbt", [this](const rt::Args& a) {
                              steps.push_back("bbt " + rt::arg(a, 0).toString());
                              return rt::Value();
                            }));
    auto iface = h.rt.module("interface");
    iface->set("PopupShow", rt::fn("interface.PopupShow", [this](const rt::Args& a) {
                 steps.push_back("popup " + rt::arg(a, 0).toString());
                 return rt::Value();
               }));
    iface->set("PopupHide", rt::fn("interface.PopupHide", [this](const rt::Args&) {
                 steps.push_back("popup hidden");
                 return rt::Value();
               }));
    iface->set(
        "WidgetSetInput", rt::fn("interface.WidgetSetInput", [this](const rt::Args& a) {
          inputs.insert(rt::arg(a, 0).toString() + (rt::arg(a, 1).truthy() ? " on" : " off"));
          return rt::Value();
        }));
    h.rt.module("interface_impl")
        ->set("DialogHintHide", rt::fn("interface_impl.DialogHintHide", [this](const rt::Args&) {
                steps.push_back("hint dialog hidden");
                return rt::Value();
              }));
    impl->set("FindCurrentHintPlace",
              rt::fn("common_impl.FindCurrentHintPlace", [this](const rt::Args& a) {
                return hintRooms.contains(rt::arg(a, 0).toString()) ? rt::Value("use_key")
                                                                    : rt::Value();
              }));
    impl->set("is_in_map", 0);
    button = rt::newTable({{"in_map", true}});
    h.rt.setGlobal("int_button_map_impl", button);
    scene().create("obj_int_button_map", pf::ObjKind::Group, pf::roots::kInterfaceHub);
    scene().setProp("obj_int_button_map", "input", false);
    h.pf.profiles.record()->set("gamemode", 0);
    h.pf.profiles.record()->set("global_task_first", 0);

    add("InterfaceWidget_Map", 200);
    game = rt::newTable();
    game->set("map_rooms", rt::newTable());
    h.rt.setGlobal("game", game);
  }

  // A record entry: open, done, tasks left, blocked, collectables.
  void room(const std::string& name, std::vector<double> entry) {
    auto e = rt::newTable();
    for (double v : entry) e->push(v);
    game->get("map_rooms").table()->set(name, e);
  }
  // The fixture chapter: rm_alley is the start room, rm_subway open later, rm_showroom never,
  // rm_guardsroom opened and then blocked.
  void chapter() {
    room("rm_alley", {1, 0, 2, 0, 2});
    room("rm_subway", {0, 0, 99, 0, 2});
    room("rm_showroom", {0, 0, 2, 0, 2});
    room("rm_guardsroom", {0, 0, 1, 0, 0});
    op("CreateRooms", {"level1"});
    for (const char* r : {"rm_alley", "rm_subway", "rm_guardsroom"}) op("OpenRoom", {r});
    op("BlockRoom", {"rm_guardsroom"});
  }
  rt::Value op(const std::string& name, const rt::Args& args = {}) {
    return call(kMapImpl, name, args);
  }
  rt::Value entry(const std::string& room, int slot) {
    return game->get("map_rooms").get(room).get(slot);
  }

  void open() {
    call("interface", "MapShow");
    tick(0.35);
  }
  bool mapOpen() { return props("int_map").visible; }
  std::string mark(const std::string& room, const char* part) {
    return "spr_int_map_" + room + "_" + part;
  }
  // The picture of a room's state mark, without the folder.
  std::string taskPicture(const std::string& room) {
    const std::string r = props(mark(room, "task")).resource;
    return r.substr(r.rfind('/') + 1);
  }
  double opacity(const std::string& obj) { return props(obj).opacity; }
  void release(const std::string& room) {
    dispatch([&] { click("spr_int_map_" + room); });
  }

  std::string current = "rm_alley", previous;
  bool zone = false;
  std::set<std::string> hintRooms;
  std::vector<std::string> steps;
  std::set<std::string> inputs;
  rt::TablePtr game, button;
};

}  // namespace qv::test
