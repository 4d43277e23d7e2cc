#include <memory>
#include <nlohmann/json.hpp>

#include "platform/headless/layout.h"
#include "shared/rooms/hint_places.h"

namespace qv::test {

namespace {

using nlohmann::json;

// The nested braces become a JSON object because each inner list is a pair that starts with a
// string; adding an element of another shape would turn the result into an array.
json sprite(const std::string& name, double x, double y) {
  return {{"name", name},
          {"kind", "sprite"},
          {"props", {{"x", x}, {"y", y}, {"width", 40}, {"height", 40}}}};
}

// Returns text, not a JSON value, because the headless loader parses a layout from its source. The
// root hangs under rooms_hub like the other rooms.
std::string sceneLayout(const std::string& root, std::vector<json> objects) {
  json doc = {{"root", root}, {"kind", "group"}, {"parent", "rooms_hub"}};
  doc["objects"] = objects;
  return doc.dump();
}

// One hint record in flat form. A null pointer means the field is left out of the script table,
// not written as an empty value. `zz` names what encloses the step (a zone, a scene or a close-up)
// and `gate` what opens it, which for a close-up is the inventory item.
struct Rec {
  const char* event;
  const char* type;
  const char* room;
  const char* target;  // get_obj of a "get", else use_place
  const char* zz = nullptr;
  const char* gate = nullptr;
  const char* item = nullptr;
};

// Close-up steps carry int_complex_inv as their room, since they can be done wherever the item is
// held. The two "win" rows have no target, so their records lead only as far as the scene's gate.
const Rec kRecords[] = {
    {"get_key", "get", "rm_hall", "gfx_hall_key"},
    {"get_coin", "get", "rm_hall", "gfx_box_coin", "zz_hall_box", "gzz_hall_box"},
    {"use_key", "use", "rm_hall", "obj_box_use_key", "zz_hall_box", "gzz_hall_box", "inv_key"},
    {"win_desk", "win", "rm_hall", nullptr, "ho_desk", "gho_hall_desk"},
    {"win_lock", "win", "rm_hall", nullptr, "mg_lock", "gmg_hall_lock"},
    {"get_book", "get", "rm_hall", "gfx_hall_book"},
    {"clk_bookmark", "click", "int_complex_inv", "obj_book_bookmark", "inv_complex_book",
     "inv_book"},
    {"clk_cross", "click", "int_complex_inv", "obj_map_cross", "inv_complex_map", "inv_map"},
    {"get_ivy", "get", "rm_garden", "gfx_wall_ivy", "zz_garden_wall", "gzz_garden_wall"},
    {"get_bucket", "get", "rm_garden", "gfx_well_bucket", "zz_garden_well", "gzz_garden_well"},
    {"clk_papers_stack", "click", "rm_hall", "obj_papers_stack", "ho_papers", "gho_hall_papers"},
    {"clk_papers_stamp", "click", "rm_hall", "obj_papers_stamp", "ho_papers", "gho_hall_papers"},
};

// Turns pairs into a list of two-element lists, the shape of the chapter's progress tables:
// {{"use_key", "get_key"}} becomes one row holding use_key and get_key.
rt::TablePtr rows(std::initializer_list<std::pair<const char*, rt::Value>> pairs) {
  auto list = rt::newTable();
  for (const auto& [a, b] : pairs) list->push(rt::newList({a, b}));
  return list;
}

// Registers the module ho_<stem>. The lambdas copy the name, the layout and `fields`, because they
// run long after this function has returned.
void registerScene(Harness& h, const std::string& stem, const std::string& layout,
                   std::function<void(rt::Table&)> fields) {
  Harness* hp = &h;
  const std::string name = "ho_" + stem;
  h.module("assets/levels/level9/" + name + "/mod_" + stem, name,
           [hp, name, layout, fields](rt::Table& t) {
             t.set("Init", rt::fn(name + ".Init", [hp, name, layout](const rt::Args&) {
                     pf::headless::loadLayoutText(hp->hp.scene(), layout, name, hp->pf.log);
                     hp->rt.call("room", "Define", {name});
                     // Runs at the scene's Init, so `game.relations` has to exist by then; it is
                     // not created here. The entry makes the hall the room the scene exits to.
                     hp->rt.global("game")
                         .get("relations")
                         .table()
                         ->set(name, rt::newTable({{"exitroom", "rm_hall"}}));
                     return rt::Value();
                   }));
             t.set("PreOpen", rt::fn(name + ".PreOpen", [hp](const rt::Args&) {
                     // Records the hall as the previous room on each opening, so a test may jump
                     // straight to the scene without walking through a gate.
                     hp->rt.call("common", "SetPreviousRoom", {"rm_hall"});
                     return rt::Value();
                   }));
             // Applied last, so a scene's own fields can add to Init and PreOpen or replace them.
             // An empty function is skipped.
             if (fields) fields(t);
           });
}

}  // namespace

void registerHintPlaces(Harness& h, std::function<void(const std::string&)> note) {
  Harness* hp = &h;
  h.module("assets/shared/interface/int_button_hint", "int_button_hint", [note](rt::Table& t) {
    t.set("Init", rt::fn("int_button_hint.Init", [](const rt::Args&) { return rt::Value(); }));
    t.set("Reload", rt::fn("int_button_hint.Reload", [note](const rt::Args& a) {
            note("int_button_hint.Reload(" + rt::arg(a, 0).toString() + ")");
            return rt::Value();
          }));
  });
  // The dialog's subscription outlives a level switch, as the bus's do: one per harness.
  auto handler = std::make_shared<rt::Value>();
  h.module("assets/interface/int_dialog_hint", "int_dialog_hint",
           [hp, note, handler](rt::Table& t) {
             t.set("Init", rt::fn("int_dialog_hint.Init", [hp, note, handler](const rt::Args&) {
                     // Init can run again after a level switch. Dropping the earlier handler first
                     // keeps one message from being noted twice; the shared pointer carries that
                     // handler from one run to the next.
                     if (!handler->isNil())
                       hp->pf.bus.unsubscribe("Command_DialogHint_Show", *handler);
                     *handler = rt::fn("int_dialog_hint.Show", [note](const rt::Args& a) {
                       note("int_dialog_hint.Show(" + rt::arg(a, 0).get("room").toString() + ")");
                       return rt::Value();
                     });
                     hp->pf.bus.subscribe("Command_DialogHint_Show", *handler);
                     return rt::Value();
                   }));
           });
  registerScene(
      h, "papers",
      sceneLayout("ho_papers",
                  {sprite("obj_papers_stack", 300, 300), sprite("obj_papers_stamp", 600, 300)}),
      [](rt::Table& t) {
        // The order matters to the tests: the stack is hinted first, and the stamp once the stack
        // is done.
        t.set("ho_hint_progress_names", rt::newList({"clk_papers_stack", "clk_papers_stamp"}));
      });
  registerScene(
      h, "pairs",
      sceneLayout("ho_pairs",
                  {sprite("spr_pairs_cup", 200, 300), sprite("spr_pairs_saucer", 700, 300),
                   sprite("spr_pairs_key", 200, 500), sprite("spr_pairs_lock", 700, 500)}),
      [](rt::Table& t) {
        // Two entries, kept in the module's table so that a test can write a selected object into
        // one of them while the scene is open.
        t.set("changed_name", rt::newList({"", ""}));
      });
}

void extendWithHintPlaces(Harness& h) {
  auto game = h.rt.global("game").table();
  auto hint = rt::ensureTable(game, "hint");
  for (const Rec& r : kRecords) {
    auto rec = rt::newTable({{"type", r.type}, {"room", r.room}});
    // The type picks the field: use_key becomes {type use, room rm_hall, use_place
    // obj_box_use_key, zz zz_hall_box, zz_gate gzz_hall_box, inv_obj inv_key}, while get_key
    // stores its target as get_obj.
    if (r.target) rec->set(std::string(r.type) == "get" ? "get_obj" : "use_place", r.target);
    if (r.zz) rec->set("zz", r.zz);
    if (r.gate) rec->set("zz_gate", r.gate);
    if (r.item) rec->set("inv_obj", r.item);
    hint->set(r.event, rec);
  }
  // Appends to the chapter's own lists, here and for the rooms below, so the chapter must have
  // created both before this runs.
  auto names = game->get("progress_names").table();
  for (const char* e : {"clk_bookmark", "clk_cross", "get_ivy", "get_bucket", "clk_papers_stack",
                        "clk_papers_stamp", "win_papers", "win_pairs"})
    names->push(e);
  for (const char* room : {"ho_papers", "ho_pairs"}) game->get("room_names").table()->push(room);
  game->set("progress_multyuse", rows({{"use_key", "get_key"}}));
  game->set("progress_multyobj", rt::newTable());
  game->set("progress_multyobj_other", rt::newTable());
  // A row names the blocked step first and the step it waits for second: get_bucket waits for
  // get_ivy, which waits for use_key.
  game->set("progress_blockeduse", rows({{"get_ivy", "use_key"}, {"get_bucket", "get_ivy"}}));
  game->set("progress_exeptions", rows({{"get_bucket", "use_key"}}));
  game->set("map_rooms",
            rt::newTable({{"rm_hall", rt::newTable()}, {"rm_garden", rt::newTable()}}));
  game->set("zz_end_pos",
            rt::newTable({{"zz_garden_well", rt::newTable({{"x", 512}, {"y", 380}})}}));
  // Each inner list holds the two objects of one pair, named as in the ho_pairs layout.
  rt::ensureTable(game, "pairs")
      ->set("double_hint", rt::newList({rt::newList({"spr_pairs_cup", "spr_pairs_saucer"}),
                                        rt::newList({"spr_pairs_key", "spr_pairs_lock"})}));

  auto& scene = h.hp.scene();
  // A second close-up item, the map, which the tests hand over themselves.
  for (const char* obj : {"inv_map", "inv_complex_map"})
    if (!scene.exists(obj)) {
      // Created without a parent and only when missing, so an object the chapter already made
      // keeps its place and size.
      scene.create(obj, pf::ObjKind::Sprite, "");
      scene.set(obj, rt::Table{{"width", 50}, {"height", 50}});
    }
  const struct {
    const char* name;
    const char* card;
  } marks[] = {{"obj_book_bookmark", "inv_complex_book"}, {"obj_map_cross", "inv_complex_map"}};
  // Has to follow the loop above: a mark is created as a child of its card, and inv_complex_map
  // may only just have been made. The book's card is expected from the chapter.
  for (const auto& m : marks)
    if (!scene.exists(m.name)) {
      scene.create(m.name, pf::ObjKind::Sprite, m.card);
      scene.set(m.name, rt::Table{{"x", 60}, {"y", -40}, {"width", 30}, {"height", 30}});
    }
  // Takes the name of a script global and looks up the widget's id at the call. Without a path,
  // nil is passed on.
  auto add = [&h](const char* widget, rt::Value z, rt::Value path = {}) {
    h.rt.call("interface", "WidgetAdd", {h.rt.global(widget), z, path});
  };
  add("InterfaceWidget_TaskPanel", 3, "assets/interface/int_taskpanel");
  add("InterfaceWidget_Effects", 8);
  add("InterfaceWidget_Dialog", 11);
  add("InterfaceWidget_BtnHint", 5);
  h.rt.call("interface_impl", "DialogHintAdd");
}

}  // namespace qv::test
