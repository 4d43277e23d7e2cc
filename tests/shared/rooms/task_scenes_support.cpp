/*
 * Turns a table of scene descriptions into playable fixture scenes. Registering a scene only
 * stores a builder; when that runs, it makes the layout text and fills the module's table with
 * functions that the engine and the layout's handlers call by name. Init creates the objects and
 * the gate in the hall, PreOpen prepares the saved entry and gives the panel the current stage's
 * tasks, and find and unmark write progress back. What survives between visits is in the profile
 * under progress.std.win_<stem>, while the descriptions stay constant.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/headless/layout.h"
#include "shared/calls/cmn.h"
#include "shared/rooms/task_scenes.h"

namespace qv::test {

namespace {

using nlohmann::json;

// `count` is the number of pieces to find, one scene object for each. A task with `marked` 1
// starts with its objects deaf to clicks and gets an unmark record on the first visit.
struct Task {
  std::string name;
  int count = 1;
  int marked = 0;
};
using Stage = std::vector<Task>;

// `fields` runs while the module table is built, before a saved entry is needed; `firstVisit` gets
// that entry. Either may be left empty, so both are tested before the call.
struct Scene {
  std::string stem;
  std::vector<Stage> stages;  // one list: a scene without stages
  std::function<void(rt::Table&)> fields;
  std::function<void(const rt::TablePtr& entry)> firstVisit;
  std::vector<json> objects;  // besides the task objects and the gates
};

// `extra` is merged last, so a key in it replaces the position or size given by the arguments.
json sprite(const std::string& name, double x, double y, double w, double h,
            json extra = json::object()) {
  json props = {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
  props.update(extra);
  return {{"name", name}, {"kind", "sprite"}, {"props", props}};
}

// The scene objects of a task: one per piece, "gfx_<stem>_<task>" or "gfx_<stem>_<task><n>".
std::vector<std::string> pieces(const std::string& stem, const Task& t) {
  // A count of 1 adds no number: the lamp is "gfx_study_lamp", while the box with count 2 gives
  // "gfx_attic_box1" and "gfx_attic_box2". The layout, the hints and unmarking all take their
  // names from here, so they agree.
  std::vector<std::string> out;
  for (int n = 1; n <= t.count; ++n)
    out.push_back("gfx_" + stem + "_" + t.name + (t.count > 1 ? std::to_string(n) : ""));
  return out;
}

// Built anew on each call. The order matters: registration numbers the scenes by it, and the
// number places the gate in the hall.
std::vector<Scene> scenes() {
  std::vector<Scene> out;
  out.push_back({"study",
                 {{{"lamp"}, {"cup", 1, 1}, {"key"}}, {{"pen"}}},
                 [](rt::Table& t) { t.set("last_task_in_ho", 2); },
                 {},
                 {{{"name", "obj_study_drawer"},
                   {"kind", "sprite"},
                   {"props", {{"x", 800}, {"y", 150}, {"width", 60}, {"height", 40}}},
                   {"handlers", {{"down", "ho_study.unmark('cup')"}}}}}});
  out.push_back({"attic",
                 {{{"box", 2}, {"rope"}, {"jar"}}},
                 [](rt::Table& t) {
                   t.set("tasks_img", rt::newList({"box"}));
                   // The numbers are positions in the task list, from 1: rope and jar share the
                   // first row and the box stands in the second.
                   t.set("tasks_line_pos", rt::newList({rt::Value(rt::newList({2, 3})),
                                                        rt::Value(rt::newList({1}))}));
                   t.set("forbidden_task_change", rt::newList({1}));
                 },
                 {},
                 {sprite("spr_attic_box_task_img", 0, 0, 40, 40),
                  {{"name", "txt_attic_box_task_img_count"}, {"kind", "text"}},
                  {{"name", "obj_attic_panel_icons"}, {"kind", "group"}}}});
  out.push_back({"cellar",
                 {{{"owl"}, {"cat"}}},
                 [](rt::Table& t) {
                   t.set("hop_type", "voice2");
                   t.set("voice_tasks", rt::newList({rt::Value(rt::newList({"owl", "cat"}))}));
                 },
                 [](const rt::TablePtr& entry) {
                   // One flag for each word, in the order of `voice_tasks`: find sets flag k for
                   // word k, so the two lists must keep the same length and order.
                   entry->set("voice_found", rt::newList({rt::Value(rt::newList({0, 0}))}));
                 },
                 {{{"name", "obj_cellar_owl_portrait"},
                   {"kind", "group"},
                   {"props", {{"hit", {{"x", 0}, {"y", 0}, {"w", 60}, {"h", 60}}}}}},
                  {{"name", "obj_cellar_cat_portrait"},
                   {"kind", "group"},
                   {"props", {{"hit", {{"x", 0}, {"y", 0}, {"w", 60}, {"h", 60}}}}}}}});
  Stage vault;
  for (int i = 1; i <= 12; ++i) vault.push_back({"t" + std::to_string(i)});
  std::vector<json> doorObjects;
  for (int d = 1; d <= 4; ++d) {
    const std::string n = std::to_string(d);
    doorObjects.push_back(sprite("spr_vault_panel_doors_sil_" + n, 0, 0, 30, 30));
    // Covers the same area as the silhouette, so it starts invisible and without input.
    doorObjects.push_back(sprite("spr_vault_panel_doors_sil_" + n + "_done", 0, 0, 30, 30,
                                 {{"opacity", 0}, {"input", false}}));
    doorObjects.push_back(sprite("spr_vault_panel_doors_itm_" + n, 0, 0, 30, 30));
  }
  out.push_back({"vault",
                 {vault},
                 {},
                 [](const rt::TablePtr& entry) {
                   // One number for each door. Door 1 starts at 1 and goes to 2 once t1, t5 and t9
                   // are found; at 0, as for door 2, a task such as t2 takes no clicks.
                   entry->set("panel_doors", rt::newList({1, 0, 0, 0}));
                 },
                 doorObjects});
  return out;
}

// Handlers are code text that reaches the module through its global name "ho_<stem>", so that name
// must match the one used at registration.
std::string layout(const Scene& s) {
  const std::string root = "ho_" + s.stem;
  json doc = {{"root", root}, {"kind", "group"}, {"parent", "rooms_hub"}};
  json gate = sprite("grm_" + s.stem + "_hall", 100, 700, 100, 60);
  gate["parent"] = "obj_" + s.stem + "_gates";
  gate["handlers"] = {{"down", "cmn.GotoRoomMDown('" + s.stem + "_hall')"},
                      {"up", "cmn.GotoRoomMUp('" + s.stem + "_hall','rm_hall')"}};
  json list = json::array({{{"name", "obj_" + s.stem + "_gates"}, {"kind", "group"}}, gate});
  // Counts on across the stages, so objects of different stages never share a place: the study's
  // lamp is at 150,120 and the pen of stage 2, with k = 3, at 360,120. A thirteenth object would
  // start a second row at y 180.
  int k = 0;
  for (const Stage& stage : s.stages)
    for (const Task& t : stage)
      for (const std::string& obj : pieces(s.stem, t)) {
        // Spread over the field above the panel, clear of the gates.
        json o = sprite(obj, 150 + 70 * (k % 12), 120 + 60 * (k / 12), 40, 40,
                        {{"input", t.marked == 0}});
        o["handlers"] = {{"down", "ho_" + s.stem + ".find('" + t.name + "','" + obj + "')"}};
        list.push_back(o);
        ++k;
      }
  for (const json& o : s.objects) list.push_back(o);
  doc["objects"] = list;
  return doc.dump();
}

// Looked up afresh on each call; the result may be null, which callers check.
rt::TablePtr entryOf(Harness& h, const std::string& stem) {
  auto record = h.pf.profiles.record();
  return rt::getPath(rt::Value(record), {"progress", "std", "win_" + stem}).table();
}

// The list of stage `c` as the scene hands it to the glue.
rt::TablePtr taskList(Harness& h, const Scene& s, std::size_t c) {
  auto list = rt::newTable();
  // `c` counts from 1 and is held to the last stage. A finished study is saved as stage 3 of 2,
  // and opening it again then lists the pen of stage 2.
  const Stage& stage = s.stages[std::min(c, s.stages.size()) - 1];
  for (const Task& t : stage) {
    auto hint = rt::newTable();
    for (const std::string& obj : pieces(s.stem, t)) hint->push(rt::newList({obj}));
    // Count and mark come from the description, so the list itself carries no progress.
    h.rt.call("interface", "TaskPanelTaskAdd", {list, t.name, t.count, t.marked, hint});
  }
  return list;
}

// The saved list is {current, total}; a scene without one is at stage 1.
std::size_t currentStage(Harness& h, const Scene& s) {
  auto entry = entryOf(h, s.stem);
  auto stage = entry ? entry->get("stage").table() : nullptr;
  return stage ? static_cast<std::size_t>(stage->get(1).num(1)) : 1;
}

void firstVisit(Harness& h, const Scene& s) {
  auto entry = entryOf(h, s.stem);
  // Runs at every PreOpen, so a started entry must be left alone. The steps below also keep what
  // they find, but the scene's own step at the end writes without looking; this check is what
  // keeps it from resetting saved doors or word flags.
  if (!entry || entry->get("start").num() == 1) return;
  if (!entry->get("found").table()) entry->set("found", rt::newTable());
  if (s.stages.size() > 1 && !entry->get("stage").table())
    entry->set("stage", rt::newList({1, static_cast<double>(s.stages.size())}));
  for (const Stage& stage : s.stages)
    for (const Task& t : stage)
      if (t.marked == 1 && rt::getPath(rt::Value(entry), {"unmark", t.name}).isNil())
        rt::ensureTable(entry, "unmark")->set(t.name, rt::newTable({{"done", 0}}));
  if (s.firstVisit) s.firstVisit(entry);
}

void build(Harness& h, const Scene& s, int index,
           const std::function<void(const std::string&)>& note, rt::Table& t) {
  // The functions stored in the table outlive this call, so they copy the description and hold the
  // harness by pointer; the harness must outlive them.
  Harness* hp = &h;
  const std::string name = "ho_" + s.stem;
  // From here on `json` is the text, not the type.
  const std::string json = layout(s);
  t.set("Init", rt::fn(name + ".Init", [hp, name, json, s, index](const rt::Args&) {
          auto& scene = hp->hp.scene();
          pf::headless::loadLayoutText(scene, json, name, hp->pf.log);
          hp->rt.call("room", "Define", {name});
          hp->rt.global("game")
              .get("relations")
              .table()
              ->set(name, rt::newTable({{"exitroom", "rm_hall"}}));
          // Its way in from the hall.
          const std::string gate = "gho_hall_" + s.stem;
          scene.create(gate, pf::ObjKind::Sprite, "obj_hall_gates");
          // Gates are 80 wide and 90 apart: study at 550, attic 640, cellar 730, vault 820.
          scene.set(gate,
                    rt::Table{{"x", 550 + 90 * index}, {"y", 460}, {"width", 80}, {"height", 40}});
          scene.setHandler(gate, pf::PointerEvent::Down,
                           rt::Value("cmn.GotoRoomMDown('hall_" + s.stem + "')"));
          scene.setHandler(gate, pf::PointerEvent::Up,
                           rt::Value("cmn.GotoRoomMUp('hall_" + s.stem + "','" + name + "')"));
          return rt::Value();
        }));
  if (s.fields) s.fields(t);
  t.set("PreOpen", rt::fn(name + ".PreOpen", [hp, s](const rt::Args&) {
          hp->rt.call("common", "SetPreviousRoom", {"rm_hall"});
          // Must come before the task list is made, as the stage is read from the entry prepared
          // here.
          firstVisit(*hp, s);
          hp->rt.call("interface_impl", "TaskPanelShow", {taskList(*hp, s, currentStage(*hp, s))});
          return rt::Value();
        }));
  t.set("PreClose", rt::fn(name + ".PreClose", [hp](const rt::Args&) {
          hp->rt.call("interface_impl", "TaskPanelHide");
          return rt::Value();
        }));
  t.set(
      "find", rt::fn(name + ".find", [hp, s](const rt::Args& a) {
        auto entry = entryOf(*hp, s.stem);
        const rt::Value task = rt::arg(a, 0), object = rt::arg(a, 1);
        // The phrase's word flags are the scene's own; the panel reads them at the find.
        if (auto words = hp->rt.global("ho_" + s.stem).get("voice_tasks").get(1).table()) {
          // A word standing twice in the phrase would get both its flags, since the loop doesn't
          // stop at a match. Finding "cat" turns {0, 0} into {0, 1}.
          auto flags = entry ? rt::getPath(rt::Value(entry), {"voice_found", 1}).table() : nullptr;
          for (std::size_t k = 1; flags && k <= words->length(); ++k)
            if (words->get(rt::Value(static_cast<double>(k))) == task)
              flags->set(rt::Value(static_cast<double>(k)), 1);
        }
        // The object goes first here, the reverse of find's own arguments.
        calls::cmn::hoTaskFind(hp->game.ctx(), object, task, 1);
        return rt::Value();
      }));
  t.set("unmark", rt::fn(name + ".unmark", [hp, s](const rt::Args& a) {
          const rt::Value task = rt::arg(a, 0);
          // Saved first, so the unmarking outlasts the visit; then the pieces start taking clicks
          // and the panel is told. The panel gets the bare stem, without "ho_".
          if (auto entry = entryOf(*hp, s.stem))
            rt::ensureTable(rt::ensureTable(entry, "unmark"), task)->set("done", 1);
          for (const Stage& stage : s.stages)
            for (const Task& t : stage)
              if (rt::Value(t.name) == task)
                for (const std::string& obj : pieces(s.stem, t))
                  hp->hp.scene().setProp(obj, "input", true);
          hp->rt.call("interface", "TaskPanelTaskUnmark", {s.stem, task});
          return rt::Value();
        }));
  // Stage 1 needs no function, as PreOpen shows it. Of these scenes only the study gets one,
  // "stage_2".
  for (std::size_t c = 2; c <= s.stages.size(); ++c)
    t.set("stage_" + std::to_string(c), rt::fn(name + ".stage", [hp, s, c](const rt::Args&) {
            hp->rt.call("interface_impl", "TaskPanelSetNewTask", {taskList(*hp, s, c)});
            return rt::Value();
          }));
  t.set("HoComplete", rt::fn(name + ".HoComplete", [note, name](const rt::Args&) {
          note(name + ".HoComplete");
          return rt::Value();
        }));
}

}  // namespace

void registerTaskScenes(Harness& h, std::function<void(const std::string&)> note) {
  int index = 0;
  for (const Scene& s : scenes()) {
    // The description is captured by copy because the list it comes from is gone when the loop
    // ends, while the builder runs later.
    h.module("assets/levels/level9/ho_" + s.stem + "/mod_" + s.stem, "ho_" + s.stem,
             [&h, s, index, note](rt::Table& t) { build(h, s, index, note, t); });
    ++index;
  }
}

void extendWithTaskScenes(Harness& h) {
  auto game = h.rt.global("game").table();
  for (const Scene& s : scenes()) {
    game->get("room_names").table()->push("ho_" + s.stem);
    // Must match the key that entryOf reads, or the scene has no entry to save into.
    game->get("progress_names").table()->push("win_" + s.stem);
  }
  h.rt.call("interface", "WidgetAdd",
            {h.rt.global("InterfaceWidget_TaskPanel"), 3, "assets/interface/int_taskpanel"});
}

}  // namespace qv::test
