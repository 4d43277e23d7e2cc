// The menu rooms that a chapter also loads (the trophy rooms, the credits and the end room),
// played in the collector's edition in the menu level and in a fixture chapter "level8": the
// chapters' own set-up steps with one room, "rm_yard", as its start room.
#pragma once

#include <string>
#include <vector>

#include "levels/common/chapter_start.h"
#include "levels/menu/menu_fixture.h"
#include "platform/headless/layout.h"
#include "shared/script_module.h"

namespace qv::test {

inline void fixtureTables(rt::Table& game) {
  game.set("room_names", rt::newList({"rm_yard"}));
  game.set("progress_names", rt::newList({"beg_level8"}));
  game.set("relations", rt::newTable());
  auto map = rt::newTable();
  map->set("rm_yard", rt::newList({1, 0, 0, 0, 0}));
  game.set("map_rooms", map);
}

inline const chapter::ChapterSetup kFixtureChapter{
    "level8",
    "rm_yard",
    {"assets/levels/level8/mod_inventory8", "inventory8"},
    {"assets/levels/level8/rm_level8end/mod_level8end", "rm_level8end"},
    fixtureTables,
};

class FixtureLevel : public ScriptModule {
 public:
  explicit FixtureLevel(Context& ctx) : ScriptModule(ctx, "level8") {}

 protected:
  void install(const rt::Binder& op) override {
    op("Start", [this](const rt::Value& param) {
      chapter::runStart(ctx_, kFixtureChapter, chapter::startSteps(), param);
    });
  }
};

// The HUD widgets a trophy visit silences, by their objects.
inline const std::vector<std::string> kHud{"int_achiev",      "int_bonus",        "int_inventory",
                                           "int_button_hint", "int_button_guide", "int_button_map",
                                           "int_button_menu"};
inline const std::vector<std::string> kFadedHud{
    "int_inventory", "int_button_hint", "int_button_guide", "int_button_map", "int_button_menu"};

class TrophyGame : public MenuGame {
 public:
  explicit TrophyGame(MenuSetup s = {.collectors = true}) : MenuGame(std::move(s)) {
    auto* harness = &h;
    auto room = [harness](const std::string& path, const std::string& name,
                          const std::string& objects) {
      harness->module(path, name, [harness, name, objects](rt::Table& t) {
        t.set("Init", rt::fn(name + ".Init", [harness, name, objects](const rt::Args&) {
                pf::headless::loadLayoutText(harness->hp.scene(),
                                             R"({"root": ")" + name +
                                                 R"(", "kind": "group", "parent": "rooms_hub",
                                                 "objects": [)" +
                                                 objects + "]}",
                                             name, harness->pf.log);
                return rt::Value();
              }));
      });
    };
    room("assets/levels/level8/rm_yard/mod_yard", "rm_yard",
         R"({"name": "spr_yard_back", "at": [512, 384], "size": [1024, 768]})");
    h.module("assets/levels/level8/mod_inventory8", "inventory8", [](rt::Table&) {});
    registerScriptModule<FixtureLevel>(h.game.ctx(), "assets/levels/level8/mod_level8", "level8");
  }

  // The main menu, as after a chapter.
  void inMenu() { toMenuFromGame(); }
  // The fixture chapter on a new profile, its start room on screen.
  void inChapter() {
    h.startLevel("level8");
    h.tick(1.5);
  }
  bool chapter() { return !h.rt.global("cmn").get("is_inmenunow").truthy(); }

  // The way in as the extras room, the strip, the map and the bonus counter take it.
  void enter(const std::string& room) {
    h.rt.module("common_impl")->set("go_acievements", true);
    if (chapter()) {
      run("common.GotoRoom('" + room + "',1,1)");
    } else {
      h.rt.module("rm_achievements")->set("in_rm_acievements", true);
      run("common.GotoRoom('" + room + "')");
    }
    h.tick(1.1);
  }
  void leave(const std::string& room) {
    run(room + ".Exit()");
    h.tick(1.1);
  }

  const pf::ObjectProps& props(const std::string& name) { return h.props(name); }
  double opacity(const std::string& name) { return props(name).opacity; }
  bool input(const std::string& name) { return props(name).input; }
  rt::TablePtr record() { return h.pf.profiles.record(); }
  rt::Value field(const std::string& module, const char* key) {
    return h.rt.global(module).get(key);
  }
};

}  // namespace qv::test
