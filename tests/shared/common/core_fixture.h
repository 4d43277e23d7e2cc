// A game with the real `common` and `common_impl` and small fakes around them: a room module
// that reports the room on screen, recording stand-ins for the room switch, the dialogs and
// the game-mode update, and fake chapters and menus registered per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/framework.h"
#include "platform/headless/profiles.h"
#include "shared/saved_state.h"
#include "support/harness.h"

namespace qv::test {

using rt::Value;

inline HarnessOptions withData(std::string dir) {
  HarnessOptions o;
  o.data_dir = std::move(dir);
  return o;
}

// A handler part: its event, place and what it does besides being recorded.
struct Part {
  Part(std::string e, std::string p = "instant", std::function<void()> a = {})
      : event(std::move(e)), place(std::move(p)), also(std::move(a)) {}
  std::string event;
  std::string place;
  std::function<void()> also;
};

class CoreFixture {
 public:
  explicit CoreFixture(HarnessOptions o = {}) : h(std::move(o)) {
    core = registerFrameworkCore(ctx());
    // The framework on its own: the game's menu level stays out unless a test registers one.
    h.rt.registerModule("assets/levels/menu/mod_menu", "menu", nullptr);
    // `common` as built, plus stand-ins for the operations of later framework parts.
    h.rt.registerModule("assets/shared/mod_common", "common", [this](rt::Runtime&) {
      auto t = buildCommon(ctx(), core->common);
      addCommonStandIns(*t);
      for (const auto& f : whenCommonLoads) f();
      return t;
    });
    h.module("assets/shared/mod_room", "room", [this](rt::Table& t) {
      t.set("Init", recorder("room.Init"));
      t.set("GetCurrent",
            rt::fn("room.GetCurrent", [this](const rt::Args&) { return Value(onScreen); }));
      t.set("SetAutosave", rt::fn("room.SetAutosave", [this](const rt::Args& a) {
              calls.push_back(std::string("room.SetAutosave ") +
                              (rt::arg(a, 0).truthy() ? "on" : "off"));
              return Value();
            }));
    });
  }

  Harness h;
  std::shared_ptr<FrameworkCore> core;
  std::vector<std::string> calls;  // what the fakes were asked, in order
  std::string onScreen;            // the room the fake room switch has made current
  // Run each time `common` is built, after the framework's own installers (which set hooks).
  std::vector<std::function<void()>> whenCommonLoads;

  Context& ctx() { return h.game.ctx(); }
  CommonState& st() { return core->common; }
  pf::headless::HeadlessProfiles& store() { return h.hp.profiles(); }
  rt::TablePtr record() { return h.pf.profiles.record(); }
  rt::TablePtr track(const std::string& type = "std") { return progressTrack(record(), type); }
  rt::TablePtr entry(const std::string& event, const std::string& type = "std") {
    auto t = track(type);
    return t ? t->get(event).table() : nullptr;
  }
  Value global(const std::string& path1, const std::string& path2 = "") {
    Value v = h.rt.global(path1);
    return path2.empty() ? v : v.get(path2);
  }
  bool called(const std::string& what) const {
    return std::find(calls.begin(), calls.end(), what) != calls.end();
  }
  std::size_t index(const std::string& what) const {
    return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), what) - calls.begin());
  }

  // A function that records its name (and its first argument, when given) when called.
  rt::FunctionPtr recorder(const std::string& name) {
    return rt::fn(name, [this, name](const rt::Args& a) {
      calls.push_back(a.empty() || a[0].isNil() ? name : name + " " + a[0].toString());
      return Value();
    });
  }

  // A module of a level's list, loaded from "assets/levels/<level>/<name>/mod_<stem>", whose
  // `Init` registers its parts (each records "<event>@<place>" when run).
  void levelModule(const std::string& level, const std::string& name, std::vector<Part> parts,
                   bool withLoad = true) {
    const std::string stem = name.substr(name.find('_') + 1);
    h.module("assets/levels/" + level + "/" + name + "/mod_" + stem, name,
             [this, name, parts, withLoad](rt::Table& t) {
               t.set("Init", rt::fn(name + ".Init", [this, name, parts](const rt::Args&) {
                       calls.push_back(name + ".Init");
                       for (const auto& p : parts)
                         h.rt.call(
                             "cmn", "AddSubscriber",
                             {p.event, partFn(p), p.place == "instant" ? Value() : Value(p.place)});
                       return Value();
                     }));
               if (withLoad) t.set("Load", recorder(name + ".Load"));
             });
  }

  rt::FunctionPtr partFn(const Part& p) {
    return rt::fn(p.event + "@" + p.place, [this, p](const rt::Args&) {
      calls.push_back(p.event + "@" + p.place);
      if (p.also) p.also();
      return Value();
    });
  }

  // A chapter module whose `Start(param)` fills `game` and calls `LevelLoad`.
  void chapter(const std::string& level, std::vector<std::string> rooms,
               std::vector<std::string> events, const std::string& startRoom = "",
               const std::string& type = "std", bool relations = true) {
    h.module("assets/levels/" + level + "/mod_" + level, level,
             [this, level, rooms, events, startRoom, type, relations](rt::Table& t) {
               t.set("Start", rt::fn(level + ".Start", [=, this](const rt::Args& a) {
                       calls.push_back(level + ".Start " + rt::arg(a, 0).toString());
                       auto game = gameTable(ctx());
                       game->set("room_names", list(rooms));
                       game->set("progress_names", list(events));
                       if (relations) game->set("relations", rt::newTable());
                       h.rt.call("common", "LevelLoad",
                                 {level, type, startRoom.empty() ? rooms.front() : startRoom,
                                  rt::arg(a, 0)});
                       return Value();
                     }));
             });
  }

  // A menu module whose `Start(param)` calls `MenuLoad` with its rooms.
  void menu(std::vector<std::string> rooms) {
    h.module("assets/levels/menu/mod_menu", "menu", [this, rooms](rt::Table& t) {
      t.set("Start", rt::fn("menu.Start", [this, rooms](const rt::Args& a) {
              calls.push_back("menu.Start " + rt::arg(a, 0).toString());
              h.rt.call("common", "MenuLoad", {rt::arg(a, 0), list(rooms)});
              return Value();
            }));
    });
  }

  static rt::TablePtr list(const std::vector<std::string>& names) {
    auto t = rt::newTable();
    for (const auto& n : names) t->push(n);
    return t;
  }

  // A profile named "anna", current, with `build` writing its stored record (saved once).
  void savedProfile(const std::function<void(const rt::TablePtr&)>& build,
                    const std::string& name = "anna") {
    store().add(name);
    store().select(name);
    auto rec = freshRecord();
    build(rec);
    store().setRecord(rec);
    store().saveAll();
  }
  // A fresh record as a new profile gets it.
  rt::TablePtr freshRecord() {
    if (!h.rt.module("common_impl")) h.rt.load("assets/levels/common/mod_common_impl");
    auto saved = store().record();
    profileInit(ctx(), st());
    auto fresh = store().record();
    store().setRecord(saved);
    return fresh;
  }

  void launch() { h.game.launch(); }
  Value run(const std::string& code) { return h.run(code); }

 private:
  void addCommonStandIns(rt::Table& t) {
    t.set("GotoRoom", rt::fn("common.GotoRoom", [this](const rt::Args& a) {
            calls.push_back("GotoRoom " + rt::arg(a, 0).toString());
            onScreen = rt::arg(a, 0).toString();
            return Value();
          }));
    // As the room switch does: the saved resume room, else the given one, drained on entry.
    t.set("GotoStartRoom", rt::fn("common.GotoStartRoom", [this](const rt::Args& a) {
            auto rec = record();
            auto common = trackCommon(progressTrack(rec, rec->get("currentprogress")));
            Value room =
                common && common->has("currentroom") ? common->get("currentroom") : rt::arg(a, 0);
            calls.push_back("GotoStartRoom " + room.toString());
            h.rt.call("common", "CallRoomEventHandlers", {room});
            onScreen = room.toString();
            return Value();
          }));
    t.set("UpdateGameMode", recorder("UpdateGameMode"));
    t.set("DialogWindowShow", rt::fn("common.DialogWindowShow", [this](const rt::Args& a) {
            std::string line = "dialog " + rt::arg(a, 0).toString();
            if (!rt::arg(a, 1).isNil()) line += " " + rt::arg(a, 1).toString();
            if (rt::arg(a, 2).truthy()) line += " from_pointer";
            calls.push_back(line);
            return Value();
          }));
    t.set("SetCheaterKeyF", rt::fn("common.SetCheaterKeyF", [this](const rt::Args& a) {
            st().chapterJumps["F" + rt::arg(a, 0).toString()] =
                ChapterJump{rt::arg(a, 1).toString(), rt::arg(a, 2), rt::arg(a, 3)};
            return Value();
          }));
  }
};

}  // namespace qv::test
