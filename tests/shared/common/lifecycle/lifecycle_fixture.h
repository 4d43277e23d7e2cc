// A game with the real `common` and `common_impl` and small recording fakes around them: a room
// switch that only reports the room on screen, an interface facade that records what it is
// asked (its window request opens the dialog at once, as the window widget does), a menu with
// an intro and a main menu, and a chapter with one room and one minigame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/framework.h"
#include "platform/headless/bus.h"
#include "platform/headless/clock.h"
#include "platform/headless/profiles.h"
#include "platform/messages.h"
#include "shared/common/lifecycle.h"
#include "shared/saved_state.h"
#include "support/harness.h"

namespace qv::test {

using rt::Value;
using Strings = std::vector<std::string>;

class Life {
 public:
  explicit Life(HarnessOptions o = {}) : h(std::move(o)) {
    core = registerFrameworkCore(ctx());
    h.module("assets/shared/mod_room", "room", [this](rt::Table& t) {
      t.set("GetCurrent",
            rt::fn("room.GetCurrent", [this](const rt::Args&) { return Value(onScreen); }));
      t.set("Switch", rt::fn("room.Switch", [this](const rt::Args& a) {
              onScreen = rt::arg(a, 0).toString();
              h.rt.call(onScreen, "Open");
              return Value();
            }));
    });
    h.module("assets/shared/interface/mod_interface", "interface", [this](rt::Table& t) {
      for (const char* op : {"StrategyGuideShow", "CheaterUpdateSubroom", "WindowHide"})
        t.set(op, recorder(std::string("interface.") + op));
      t.set("InventoryAutoHideGet", rt::fn("get", [this](const rt::Args&) {
              calls.push_back("interface.InventoryAutoHideGet");
              return autohide;
            }));
      t.set("InventoryAutoHideSet", rt::fn("set", [this](const rt::Args& a) {
              calls.push_back("interface.InventoryAutoHideSet " + rt::arg(a, 0).toString());
              autohide = rt::arg(a, 0);
              return Value();
            }));
      t.set("InventoryAutoHideSave", rt::fn("save", [this](const rt::Args&) {
              record()->set("inventory_autohide", autohide);
              return Value();
            }));
      t.set("ButtonHintGetTime",
            rt::fn("hint", [this](const rt::Args&) { return Value(hintShare); }));
      t.set("ButtonSkipGetTime",
            rt::fn("skip", [this](const rt::Args&) { return Value(skipShare); }));
      t.set("WindowShow", rt::fn("interface.WindowShow", [this](const rt::Args& a) {
              calls.push_back("interface.WindowShow " + rt::arg(a, 2).toString());
              window = a;
              rt::arg(a, 3).call();
              return Value();
            }));
    });
    h.module("assets/levels/menu/mod_menu", "menu", [this](rt::Table& t) {
      t.set(
          "Start", rt::fn("menu.Start", [this](const rt::Args& a) {
            h.rt.call("common", "MenuLoad", {rt::arg(a, 0), rt::newList({"rm_intro", "rm_menu"})});
            h.rt.call("common", "ProjectSet");
            return Value();
          }));
    });
    levelModule("menu", "rm_intro");
    levelModule("menu", "rm_menu");
    chapter("level1");
    chapter("level2");
    store().add("anna");
    store().select("anna");
    store().setRecord(rt::newTable({{"gamemode", 1}}));
    store().saveAll();
  }

  Harness h;
  std::shared_ptr<FrameworkCore> core;
  Strings calls;         // what the fakes were asked, in order
  std::string onScreen;  // the room the fake switch has made current
  Value autohide = true;
  double hintShare = 0.25, skipShare = 0.5;
  rt::Args window;  // the last window request

  Context& ctx() { return h.game.ctx(); }
  CommonState& st() { return core->common; }
  pf::headless::HeadlessProfiles& store() { return h.hp.profiles(); }
  rt::TablePtr record() { return h.pf.profiles.record(); }
  rt::TablePtr cmn() { return h.rt.global("cmn").table(); }
  bool called(const std::string& what) const {
    return std::find(calls.begin(), calls.end(), what) != calls.end();
  }

  // A function that records its name and its arguments when called, and answers `answer`.
  rt::FunctionPtr recorder(const std::string& name, Value answer = {}) {
    return rt::fn(name, [this, name, answer](const rt::Args& a) {
      std::string line = name;
      for (const auto& v : a) line += " " + v.toString();
      calls.push_back(line);
      return answer;
    });
  }
  // Puts recorders for `ops` into a loaded module (or a fresh global table), as the module
  // named would offer them.
  void fake(const std::string& module, const Strings& ops) {
    auto t = h.rt.module(module);
    if (!t) {
      t = rt::newTable();
      h.rt.publish(module, t);
    }
    for (const auto& op : ops) t->set(op, recorder(module + "." + op));
  }

  // ---- the run ----
  void launch() { h.game.launch(); }
  // The intro hands over to the main menu (the first opening runs the start checks).
  void openMainMenu() { run("common.GotoRoom('rm_menu')"); }
  // A level switch, from whatever level runs now, carried out at once.
  void switchTo(const std::string& level, const std::string& param = "") {
    run(param.empty() ? "common.LevelSwitch('" + level + "')"
                      : "common.LevelSwitch('" + level + "','" + param + "')");
  }
  // Launch, main menu, then the chapter: the profile loaded, the minigame on screen.
  void intoChapter() {
    launch();
    openMainMenu();
    switchTo("level1");
  }
  Value run(const std::string& code) { return h.run(code); }
  void send(const std::string& message, rt::TablePtr params = nullptr) {
    h.hp.clock().dispatch([&] { h.pf.bus.send(message, std::move(params)); });
  }

 private:
  void levelModule(const std::string& level, const std::string& name) {
    const std::string stem = name.substr(name.find('_') + 1);
    h.module("assets/levels/" + level + "/" + name + "/mod_" + stem, name,
             [this, name](rt::Table& t) {
               if (!h.pf.scene.exists(name))
                 h.pf.scene.create(name, pf::ObjKind::Group, pf::roots::kRoomsHub);
               t.set("Init", rt::fn(name + ".Init", [](const rt::Args&) { return Value(); }));
               t.set("Open", recorder(name + ".Open"));
             });
  }
  // A chapter with a room and a minigame; its start room is the minigame.
  void chapter(const std::string& level) {
    levelModule(level, "rm_hall");
    levelModule(level, "mg_lock");
    h.module("assets/levels/" + level + "/mod_" + level, level, [this, level](rt::Table& t) {
      t.set("Start", rt::fn(level + ".Start", [this, level](const rt::Args& a) {
              calls.push_back(level + ".Start " + rt::arg(a, 0).toString());
              auto game = gameTable(ctx());
              game->set("room_names", rt::newList({"rm_hall", "mg_lock"}));
              game->set("progress_names", rt::newList({"get_key", "win_lock"}));
              h.rt.call("common", "LevelLoad", {level, "std", "mg_lock", rt::arg(a, 0)});
              return Value();
            }));
    });
  }
};

}  // namespace qv::test
