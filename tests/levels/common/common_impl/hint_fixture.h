// The hints of `common_impl` with the real `common` and `common_impl` and recording stand-ins for
// what they drive outside: the interface facade's inventory, dialog, panel and hint-button
// operations, the hint-elsewhere dialog, the inventory bar's look and the close-up card. The room
// on screen, the open zone and the room being travelled to are set by the test; scene objects
// are made at known places in the game field, and comets are read back by where they land.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ho_fixture.h"
#include "levels/common/common_impl/common_impl.h"

namespace qv::test {

using Lines = std::vector<std::string>;

// A hint record as rooms write them; empty fields stay out.
struct HintRec {
  std::string event = "";
  std::string type = "";
  std::string room = "";
  std::string target = "";  // get_obj for "get", else use_place
  std::string zz = "";
  std::string gate = "";
  std::string item = "";  // inv_obj
};

class HintFixture : public CoreFixture {
 public:
  void start() {
    launch();
    random = std::make_shared<rt::ScriptedRandom>();
    h.rt.setRandom(random);
    auto rec = record();
    rec->set("currentprogress", "std");
    rec->set("gamemode", 0);
    rt::ensureTable(rec, "progress")->set("std", rt::newTable({{"common", rt::newTable()}}));
    prgTable(ctx())->set("current", "std");
    onScreen = "rm_hall";
    auto common = h.rt.module("common");
    common->set("GetCurrentSubRoom", rt::fn("GetCurrentSubRoom", [this](const rt::Args&) {
                  return zone.empty() ? Value() : Value(zone);
                }));
    common->set("IsInSubRoom",
                rt::fn("IsInSubRoom", [this](const rt::Args&) { return Value(!zone.empty()); }));
    common->set("GetCurrentRoom", rt::fn("GetCurrentRoom", [this](const rt::Args&) {
                  return Value(travelling.empty() ? onScreen : travelling);
                }));
    for (const char* op :
         {"InventoryOpen", "InventoryClose", "InventoryShowObject", "ButtonHintReload",
          "DialogShow", "TaskPanelHoHintShow", "ItemPanelHoHintShow"})
      spy("interface", op);
    h.rt.module("interface")
        ->set("GetCurrentComplexInv",
              rt::fn("GetCurrentComplexInv", [this](const rt::Args&) { return Value(card); }));
    spy("interface_impl", "DialogHintShow");
    spy("int_inventory_impl", "ShowAnim");
    spy("common_impl", "HideComplexItem");
    for (const char* root : {"rm_hall", "int_effects_impl"})
      h.pf.scene.create(root, pf::ObjKind::Group, pf::roots::kLevelHub);
    game()->set("progress_names", rt::newTable());
    seen.clear();
  }

  rt::TablePtr game() { return gameTable(ctx()); }
  const pf::ObjectProps& props(const std::string& name) { return h.props(name); }

  // The event in the list with its saved entry, `done` as given.
  void event(const std::string& name, bool done = false) {
    game()->get("progress_names").table()->push(name);
    track()->set(name, rt::newTable({{"done", done ? 1 : 0}, {"start", 0}}));
  }
  void done(const std::string& name) { track()->get(name).table()->set("done", 1); }
  void hint(const HintRec& r, bool isDone = false) {
    auto t = rt::newTable({{"type", r.type}, {"room", r.room}});
    t->set(r.type == "get" ? "get_obj" : "use_place", r.target.empty() ? Value() : Value(r.target));
    if (!r.zz.empty()) t->set("zz", r.zz);
    if (!r.gate.empty()) t->set("zz_gate", r.gate);
    if (!r.item.empty()) t->set("inv_obj", r.item);
    rt::ensureTable(game(), "hint")->set(r.event, t);
    event(r.event, isDone);
  }
  // A chapter table of two-element rows.
  void pairs(const char* table, std::vector<std::pair<std::string, Value>> rows) {
    auto list = rt::newTable();
    for (auto& [a, b] : rows) list->push(rt::newList({a, b}));
    game()->set(table, list);
  }

  // A sprite at (x, y) of the game field.
  void object(const std::string& name, double x, double y, const std::string& parent = "rm_hall") {
    if (!h.pf.scene.exists(parent))
      h.pf.scene.create(parent, pf::ObjKind::Group, pf::roots::kLevelHub);
    h.pf.scene.create(name, pf::ObjKind::Sprite, parent);
    h.pf.scene.set(name, rt::Table{{"x", x}, {"y", y}, {"width", 40}, {"height", 40}});
    places[{x, y}] = name;
  }

  Value impl(const std::string& op, const rt::Args& args = {}) {
    Value out;
    h.hp.clock().dispatch([&] { out = h.rt.call("common_impl", op, args); });
    return out;
  }
  void press(bool charged = true) { impl("ButtonHint_Click", {charged}); }

  // Lets the comets fly (1 s) and answers "<slot> <target>" for each, with " ring" when it has a
  // landing ring; a comet that lands on no known object names its point.
  Lines flown() {
    h.tick(1);
    Lines out;
    for (const auto& group : h.pf.scene.children("int_effects_impl")) {
      const std::string slot = group.substr(std::string("obj_hint_place_").size());
      const std::string comet = "fx_hint_place_" + slot;
      const auto p = h.pf.scene.positionIn(comet, "");
      auto it = places.find({p.x, p.y});
      std::string line =
          slot + " " +
          (it != places.end() ? it->second : rt::formatNumber(p.x) + "," + rt::formatNumber(p.y));
      if (h.pf.scene.exists(comet + "_2")) line += " ring";
      out.push_back(line);
    }
    return out;
  }
  int hintSounds() {
    int n = 0;
    for (const auto& e : h.pf.sound.history())
      if (e.op == "play" && e.path.ends_with("aud_game_hint_moves")) ++n;
    return n;
  }

  void spy(const std::string& module, const std::string& op) { recordingSpy(h, module, op, seen); }
  Lines take() {
    auto out = std::move(seen);
    seen.clear();
    return out;
  }
  Value showHint(const char* key) {
    return rt::getPath(h.rt.global("common_impl"), {"show_hint", key});
  }

  std::shared_ptr<rt::ScriptedRandom> random;
  std::string zone;        // the open zone, "" for none
  std::string card;        // the close-up card fully shown, "" for none
  std::string travelling;  // the room a change is under way into, "" for none
  std::map<std::pair<double, double>, std::string> places;
  Lines seen;
};

}  // namespace qv::test
