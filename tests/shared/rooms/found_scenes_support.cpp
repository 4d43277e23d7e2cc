/*
 * Builds two playable scenes out of JSON layouts and script hooks, so a test can walk into them
 * from the hall, find objects and leave again. Registration hands each scene's module a builder,
 * which calls `sceneHooks` for the common part and then adds the panel handling of its own.
 * Control then follows the room hooks: `Init` loads the layout and subscribes to the scene's
 * event, `PreOpen` starts or resumes it, `HoComplete` ends the timing. State between visits lives
 * in the profile entry "win_<stem>". The modules are registered before the chapter starts, and the
 * chapter tables are extended during its start.
 */
#include <nlohmann/json.hpp>

#include "platform/headless/layout.h"
#include "shared/rooms/found_scenes.h"

namespace qv::test {

// The position in the outer list is the stage number less one. A task name also becomes part of
// the object name "gfx_tower_<task>", so it must be unique across all the stages.
const std::vector<std::vector<std::string>> kTowerStages = {
    {"bell", "map"}, {"rope"}, {"horn", "flag"}};
// Nine items fill exactly one row of `findable`, which is what lets the shadows share a single y.
const std::vector<std::string> kChestItems = {"ring", "comb", "fan",   "mask", "vase",
                                              "doll", "bowl", "shell", "fork"};

using nlohmann::json;

// `extra` is merged last and wins over the defaults: {"width": 60} gives a sprite of 60 by 40.
json sceneSprite(const std::string& name, double x, double y, json extra) {
  json props = {{"x", x}, {"y", y}, {"width", 40}, {"height", 40}};
  props.update(extra);
  return {{"name", name}, {"kind", "sprite"}, {"props", props}};
}

// Nine columns to a row, by integer division: k = 4 lands at (470, 150), k = 9 starts the next row
// at (150, 240).
json findable(const std::string& name, int k, const std::string& onDown) {
  json o = sceneSprite(name, 150 + 80 * (k % 9), 150 + 90 * (k / 9));
  o["handlers"] = {{"down", onDown}};
  return o;
}

namespace {

constexpr const char* kWinSound = "assets/levels/common/audio/aud_game_ho_win_1";

json sprite(const std::string& name, double x, double y, json extra = json::object()) {
  return sceneSprite(name, x, y, std::move(extra));
}

// `objects` is a copy, so the gate and the win picture are added without touching the caller's
// list. The picture starts hidden; at the end of the scene the test finds it under the dialog.
std::string layout(const std::string& stem, json objects) {
  json gate = sprite("grm_" + stem + "_hall", 100, 700, {{"width", 100}, {"height", 60}});
  gate["parent"] = "obj_" + stem + "_gates";
  gate["handlers"] = {{"down", "cmn.GotoRoomMDown('" + stem + "_hall')"},
                      {"up", "cmn.GotoRoomMUp('" + stem + "_hall','rm_hall')"}};
  objects.push_back({{"name", "obj_" + stem + "_gates"}, {"kind", "group"}});
  objects.push_back(gate);
  objects.push_back(sprite("spr_" + stem + "_win", 0, 0, {{"visible", false}}));
  return json{
      {"root", "ho_" + stem}, {"kind", "group"}, {"parent", "rooms_hub"}, {"objects", objects}}
      .dump();
}

// `k` runs on across the stages, so no two objects share a place: bell is 0 and flag is 4, at x =
// 470. The objects of later stages are in the layout from the start; only the panel's list is
// staged.
json towerObjects() {
  json list = json::array();
  int k = 0;
  for (const auto& stage : kTowerStages)
    for (const std::string& task : stage) {
      const std::string obj = "gfx_tower_" + task;
      list.push_back(findable(obj, k++, "cmn.HoTaskFind('" + obj + "','" + task + "',1)"));
    }
  return list;
}

json chestObjects() {
  json list = json::array({{{"name", "obj_chest_items"}, {"kind", "group"}}});
  int k = 0;
  for (const std::string& item : kChestItems) {
    const std::string obj = "gfx_chest_" + item;
    json pic = sprite("itm_chest_" + item, 0, 0, {{"width", 60}, {"input", false}});
    pic["parent"] = "obj_chest_items";
    list.push_back(pic);
    // Uses `k` before the next line advances it, so shadow and object get the same x: comb, with k
    // = 1, has both at 230.
    list.push_back(sprite(obj + "_shadow", 150 + 80 * k, 420, {{"input", false}}));
    list.push_back(findable(obj, k++, "cmn.HoItemFind('" + obj + "',1)"));
  }
  return list;
}

// Gives the profile's own table, so a `set` on it changes the saved progress. Callers must allow
// for an entry that does not exist yet.
rt::TablePtr entryOf(Harness& h, const std::string& stem) {
  return rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std", "win_" + stem}).table();
}

// `stage` counts from 1 and must not exceed the number of stages, as the index is not checked.
// Stage 3 gives the tasks horn and flag, each with one object to find.
rt::TablePtr towerList(Harness& h, std::size_t stage) {
  auto list = rt::newTable();
  for (const std::string& task : kTowerStages[stage - 1])
    h.rt.call("interface", "TaskPanelTaskAdd",
              {list, task, 1, 0, rt::newList({rt::Value(rt::newList({"gfx_tower_" + task}))})});
  return list;
}

}  // namespace

// The hooks outlive this call, so they keep copies of the strings and callbacks and a bare pointer
// to the harness, which must outlive them. The layout is turned into text once and loaded from
// that text by `Init`.
void sceneHooks(Harness& h, rt::Table& t, const std::string& stem, int index, const json& objects,
                const std::function<void(const std::string&)>& note,
                const std::function<void()>& firstVisit, const std::function<void()>& show) {
  Harness* hp = &h;
  const std::string name = "ho_" + stem;
  const std::string doc = layout(stem, objects);
  t.set("Init", rt::fn(name + ".Init", [hp, name, stem, doc, index, note](const rt::Args&) {
          auto& scene = hp->hp.scene();
          pf::headless::loadLayoutText(scene, doc, name, hp->pf.log);
          hp->rt.call("room", "Define", {name});
          hp->rt.global("game")
              .get("relations")
              .table()
              ->set(name, rt::newTable({{"exitroom", "rm_hall"}}));
          const std::string event = "win_" + stem;
          hp->rt.call("cmn", "AddSubscriber",
                      {event,
                       rt::fn(name + ".rebuild",
                              [hp, stem, event](const rt::Args&) {
                                // A scene nobody has entered has nothing to rebuild.
                                if (hp->rt.call("cmn", "IsEventStart", {event}).truthy())
                                  hp->rt.call("common_impl", "ProcessHoStart", {stem, true});
                                return rt::Value();
                              }),
                       name});
          hp->rt.call("cmn", "AddSubscriber",
                      {event,
                       rt::fn(name + ".reward",
                              [hp, note, name, event](const rt::Args&) {
                                // The level load replays the parts of a started scene too.
                                if (hp->rt.call("cmn", "IsEventDone", {event}).truthy())
                                  note(name + " reward");
                                return rt::Value();
                              }),
                       name});
          const std::string gate = "gho_hall_" + stem;
          // The parent is the hall's gate group, so this gate appears in the hall although the
          // scene creates it.
          scene.create(gate, pf::ObjKind::Sprite, "obj_hall_gates");
          // Steps of 90 for a width of 80 leave a gap of 10: index 0 is at x = 560, index 1 at
          // 650.
          scene.set(gate,
                    rt::Table{{"x", 560 + 90 * index}, {"y", 540}, {"width", 80}, {"height", 40}});
          scene.setHandler(gate, pf::PointerEvent::Down,
                           rt::Value("cmn.GotoRoomMDown('hall_" + stem + "')"));
          scene.setHandler(gate, pf::PointerEvent::Up,
                           rt::Value("cmn.GotoRoomMUp('hall_" + stem + "','" + name + "')"));
          return rt::Value();
        }));
  t.set("PreOpen", rt::fn(name + ".PreOpen", [hp, stem, firstVisit, show](const rt::Args&) {
          hp->rt.call("common", "SetPreviousRoom", {"rm_hall"});
          // The order matters. `InitHo` comes before `firstVisit`, which writes into the entry,
          // and `show` comes last because it may read what `firstVisit` wrote. On a return visit
          // the branch is skipped; otherwise a tower left at stage 2 would be set back to 1.
          if (!hp->rt.call("cmn", "IsEventStart", {"win_" + stem}).truthy()) {
            hp->rt.call("cmn", "InitHo", {stem});
            firstVisit();
          }
          show();
          return rt::Value();
        }));
  t.set("Open", rt::fn(name + ".Open", [hp, name](const rt::Args&) {
          hp->rt.call("cmn", "StartTimePassing", {name});
          return rt::Value();
        }));
  // The 1 given to `PauseAchiev` is answered by the 0 in each scene's `PreClose`. The timing is
  // ended under the same name that `Open` started it with.
  t.set("HoComplete", rt::fn(name + ".HoComplete", [hp, name, note](const rt::Args&) {
          note(name + ".HoComplete");
          hp->rt.call("common_impl", "PauseAchiev", {1});
          hp->rt.call("cmn", "EndTimePassing", {name});
          return rt::Value();
        }));
}

namespace {

void buildTower(Harness& h, rt::Table& t, const std::function<void(const std::string&)>& note) {
  Harness* hp = &h;
  const double stages = static_cast<double>(kTowerStages.size());
  sceneHooks(
      h, t, "tower", 0, towerObjects(), note,
      [hp, stages] {
        // The pair is the current stage and the number of stages, [1, 3] at first; the test reads
        // it back as [2, 3] once bell and map are found.
        if (auto entry = entryOf(*hp, "tower")) entry->set("stage", rt::newList({1, stages}));
      },
      [hp] {
        auto stage = rt::getPath(rt::Value(entryOf(*hp, "tower")), {"stage", 1});
        const auto c = static_cast<std::size_t>(stage.num(1));
        // A stage number past the last one shows no panel and keeps `towerList` within its table.
        if (c <= kTowerStages.size())
          hp->rt.call("interface_impl", "TaskPanelShow", {towerList(*hp, c)});
      });
  t.set("PreClose", rt::fn("ho_tower.PreClose", [hp](const rt::Args&) {
          hp->rt.call("common_impl", "PauseAchiev", {0});
          hp->rt.call("interface_impl", "TaskPanelHide");
          return rt::Value();
        }));
  // Makes `stage_2` and `stage_3`. The first stage needs no such hook, since `show` puts up its
  // list when the room opens.
  for (std::size_t c = 2; c <= kTowerStages.size(); ++c)
    t.set("stage_" + std::to_string(c), rt::fn("ho_tower.stage", [hp, c](const rt::Args&) {
            hp->rt.call("interface_impl", "TaskPanelSetNewTask", {towerList(*hp, c)});
            return rt::Value();
          }));
  // The scene's own finish ends in the completion dialog as a scene without `win` would.
  t.set("win", rt::fn("ho_tower.win", [hp, note](const rt::Args&) {
          note("ho_tower.win");
          hp->rt.call("cmn", "PlayAudio", {"snd", kWinSound});
          hp->rt.call("interface", "TaskPanelHide");
          hp->rt.call("interface", "DialogHoShow");
          // A staged scene's resume room is left to its finish.
          auto record = hp->pf.profiles.record();
          const rt::Value track = record->get("currentprogress");
          auto progress = rt::getPath(rt::Value(record), {"progress", track}).table();
          // Creates "common" when the track has none yet. The test expects this room to be saved
          // while the dialog is still open.
          if (progress) rt::ensureTable(progress, "common")->set("currentroom", "rm_hall");
          return rt::Value();
        }));
}

void buildChest(Harness& h, rt::Table& t, const std::function<void(const std::string&)>& note) {
  Harness* hp = &h;
  // There are no stages to record, so the first visit adds nothing to what `InitHo` does.
  sceneHooks(
      h, t, "chest", 1, chestObjects(), note, [] {},
      [hp] {
        auto list = rt::newTable();
        // Lists all nine items on every visit, found ones included; after ring is found the test
        // still counts eight in the panel, so the sorting out happens in the panel calls.
        for (const std::string& item : kChestItems)
          hp->rt.call("interface_impl", "ItemPanelItemAdd", {list, item, 0, "gfx_chest_" + item});
        hp->rt.call("interface_impl", "ItemPanelShow", {list});
      });
  t.set("PreClose", rt::fn("ho_chest.PreClose", [hp](const rt::Args&) {
          hp->rt.call("common_impl", "PauseAchiev", {0});
          hp->rt.call("interface_impl", "ItemPanelHide");
          return rt::Value();
        }));
}

}  // namespace

// `note` is copied into both builders, but the harness is held by reference and must live as long
// as its modules.
void registerFoundScenes(Harness& h, std::function<void(const std::string&)> note) {
  h.module("assets/levels/level9/ho_tower/mod_tower", "ho_tower",
           [&h, note](rt::Table& t) { buildTower(h, t, note); });
  h.module("assets/levels/level9/ho_chest/mod_chest", "ho_chest",
           [&h, note](rt::Table& t) { buildChest(h, t, note); });
}

// The names pushed here must match the module names and the event names used in `sceneHooks`.
// Nothing checks for duplicates, so run it once per chapter start.
void extendWithFoundScenes(Harness& h) {
  auto game = h.rt.global("game").table();
  for (const char* stem : {"tower", "chest"}) {
    game->get("room_names").table()->push(std::string("ho_") + stem);
    game->get("progress_names").table()->push(std::string("win_") + stem);
  }
  h.rt.call("interface", "WidgetAdd",
            {h.rt.global("InterfaceWidget_TaskPanel"), 3, "assets/interface/int_taskpanel"});
  h.rt.call("interface", "WidgetAdd",
            {h.rt.global("InterfaceWidget_ItemPanel"), 3, "assets/interface/int_itempanel"});
  h.rt.call("interface", "WidgetAdd", {h.rt.global("InterfaceWidget_DialogHo"), 20});
}

}  // namespace qv::test
