/*
 * Plays a small chapter through the real runtime: JSON layouts are built as strings, module tables
 * are filled with handlers, and what happens is written to a journal the tests read. The
 * constructor registers the modules, and startChapter then launches the game and switches level,
 * which runs level9.Start and later the rooms' Init functions. Handlers either mark an event done
 * and call its handler parts, or drive those parts step by step. The journal and its clock times
 * are shared state that grows and is cleared in step.
 */
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/headless/layout.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {

namespace {

using nlohmann::json;

// The update comes last, so a key in extra replaces the default of the same name. It works on the
// top level of props: a nested object such as a hit box is replaced whole.
json sprite(const std::string& name, double x, double y, double w, double h,
            json extra = json::object()) {
  json props = {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
  props.update(extra);
  return {{"name", name}, {"kind", "sprite"}, {"props", props}};
}

// Takes the object by value and returns the changed copy, as onDown and onUp do, so the calls can
// be nested inside a layout list.
json under(json obj, const std::string& parent) {
  obj["parent"] = parent;
  return obj;
}

// Assigns the whole handlers object, so combining onDown with onUp on one sprite would keep just
// the outer call's handler. An object that needs several, like a gate, sets them together.
json onDown(json obj, const std::string& code) {
  obj["handlers"] = {{"down", code}};
  return obj;
}

json onUp(json obj, const std::string& code) {
  obj["handlers"] = {{"up", code}};
  return obj;
}

// A room gate with its hover highlight, bound as the layouts bind them.
std::vector<json> roomGate(const std::string& name, const std::string& token, const std::string& to,
                           double x, double y) {
  // The token and target are pasted into script text in single quotes, so neither may contain a
  // quote. For the garden gate the up handler reads cmn.GotoRoomMUp('hall_garden','rm_garden').
  json gate = sprite(name, x, y, 100, 60);
  gate["handlers"] = {{"down", "cmn.GotoRoomMDown('" + token + "')"},
                      {"up", "cmn.GotoRoomMUp('" + token + "','" + to + "')"},
                      {"enter", "common_impl.GateMouseEnter('" + token + "')"},
                      {"leave", "common_impl.GateMouseLeave('" + token + "')"}};
  // The highlight has the gate's exact rectangle but starts with opacity 0 and takes no input,
  // which leaves the pointer events to the gate.
  return {gate, sprite(name + "_focus", x, y, 100, 60, {{"opacity", 0}, {"input", false}})};
}

// The rest argument is raw script text placed straight after the zone's name, so it must be empty
// or begin with a comma. With ",false,true" the wall's gate calls
// cmn.GotoSubRoomMUp('garden_wall','zz_garden_wall',false,true).
std::vector<json> zoneGate(const std::string& name, const std::string& token,
                           const std::string& zone, const std::string& rest, double x, double y) {
  json gate = sprite(name, x, y, 120, 100);
  gate["handlers"] = {{"down", "cmn.GotoSubRoomMDown('" + token + "')"},
                      {"up", "cmn.GotoSubRoomMUp('" + token + "','" + zone + "'" + rest + ")"}};
  return {gate};
}

// The room's root on the rooms hub, its gate group, the gates in it and the other objects.
std::string layout(const std::string& root, const std::string& gates,
                   const std::vector<std::vector<json>>& gateList,
                   const std::vector<json>& objects) {
  json doc = {{"root", root}, {"kind", "group"}, {"parent", "rooms_hub"}};
  // The gate group is listed ahead of the gates that name it as parent. The other objects follow
  // in the order given, so a zone should stand before the sprites placed under it.
  json list = json::array({{{"name", gates}, {"kind", "group"}}});
  for (const auto& g : gateList)
    for (const auto& o : g) list.push_back(under(o, gates));
  for (const auto& o : objects) list.push_back(o);
  doc["objects"] = list;
  return doc.dump();
}

// A zone waits in its room shrunk to nothing until it is opened.
json zone(const std::string& name, double w, double h) {
  return {{"name", name},
          {"kind", "group"},
          {"props", {{"width", w}, {"height", h}, {"opacity", 0}, {"scale_x", 0}, {"scale_y", 0}}}};
}

// The key's target in the box is a group with no picture, so it carries its own hit box. That runs
// from -40 to 40 on both axes, the 80 by 80 size of the lid drawn at the same position, and the
// lid takes no input. The note and spr_hall_desk_done start unseen, one by opacity and the other
// by visibility.
const std::string kHall = layout(
    "rm_hall", "obj_hall_gates",
    {roomGate("grm_hall_garden", "hall_garden", "rm_garden", 900, 700),
     roomGate("gho_hall_desk", "hall_desk", "ho_desk", 600, 300),
     roomGate("gmg_hall_lock", "hall_lock", "mg_lock", 750, 300),
     zoneGate("gzz_hall_box", "hall_box", "zz_hall_box", "", 300, 400)},
    {onDown(sprite("gfx_hall_key", 150, 600, 60, 30), "rm_hall.get_key()"),
     onDown(sprite("gfx_hall_book", 450, 520, 40, 30), "rm_hall.get_book()"),
     onDown(sprite("gfx_hall_paper", 80, 300, 40, 30), "rm_hall.open_note()"),
     onUp(sprite("obj_hall_note", 500, 380, 200, 150,
                 {{"opacity", 0}, {"input", false}, {"depth", 20}}),
          "rm_hall.close_note()"),
     onDown(sprite("gfx_hall_item1", 100, 120, 30, 30), "rm_hall.get_item(1)"),
     onDown(sprite("gfx_hall_item2", 160, 120, 30, 30), "rm_hall.get_item(2)"),
     onDown(sprite("gfx_hall_item3", 220, 120, 30, 30), "rm_hall.get_item(3)"),
     onDown(sprite("gfx_hall_item4", 280, 120, 30, 30), "rm_hall.get_item(4)"),
     onDown(sprite("gfx_hall_item5", 340, 120, 30, 30), "rm_hall.get_item(5)"),
     onDown(sprite("gfx_hall_item6", 400, 120, 30, 30), "rm_hall.get_item(6)"),
     onDown(sprite("gfx_hall_item7", 460, 120, 30, 30), "rm_hall.get_item(7)"),
     sprite("spr_hall_desk_done", 600, 200, 40, 40, {{"visible", false}}),
     zone("zz_hall_box", 500, 400),
     under(sprite("spr_box_back", 0, 0, 500, 400), "zz_hall_box"),
     under(onDown(sprite("gfx_box_coin", -150, 100, 40, 40), "rm_hall.get_coin()"), "zz_hall_box"),
     {{"name", "obj_box_use_key"},
      {"kind", "group"},
      {"parent", "zz_hall_box"},
      {"props", {{"x", 100}, {"y", -50}, {"hit", {{"x", -40}, {"y", -40}, {"w", 80}, {"h", 80}}}}}},
     under(sprite("spr_box_lid", 100, -50, 80, 80, {{"input", false}}), "zz_hall_box")});

// Both backgrounds are larger than their zones, which gives them something to scroll. The wall is
// 1400 wide in a zone of 512, an excess of 888; the well is 900 high in a zone of 512, an excess
// of 388. The ivy at x 800 and the bucket at y -400 lie in the part outside the zone's own size.
const std::string kGarden = layout(
    "rm_garden", "obj_garden_gates",
    {roomGate("grm_garden_hall", "garden_hall", "rm_hall", 100, 700),
     zoneGate("gzz_garden_wall", "garden_wall", "zz_garden_wall", ",false,true", 500, 300),
     zoneGate("gzz_garden_well", "garden_well", "zz_garden_well", "", 750, 450)},
    {sprite("spr_garden_sign", 800, 200, 40, 40, {{"visible", false}}),
     zone("zz_garden_wall", 512, 400),
     {{"name", "obj_garden_wall_background"}, {"kind", "group"}, {"parent", "zz_garden_wall"}},
     under(sprite("spr_garden_wall_back", 0, 0, 1400, 400), "obj_garden_wall_background"),
     under(sprite("gfx_wall_ivy", 800, 0, 40, 40), "obj_garden_wall_background"),
     zone("zz_garden_well", 400, 512),
     {{"name", "obj_garden_well_background"}, {"kind", "group"}, {"parent", "zz_garden_well"}},
     under(sprite("spr_garden_well_back", 0, 0, 400, 900), "obj_garden_well_background"),
     under(sprite("gfx_well_bucket", 0, -400, 40, 40), "obj_garden_well_background")});

const std::string kDesk = layout(
    "ho_desk", "obj_desk_gates", {roomGate("grm_desk_hall", "desk_hall", "rm_hall", 100, 700)},
    {onDown(sprite("gfx_desk_pen", 400, 400, 60, 20), "ho_desk.find_pen()")});

// The open lock starts invisible and is shown by the win_lock_end part, so its visibility tells a
// test whether that part has run.
const std::string kLock = layout(
    "mg_lock", "obj_lock_gates", {roomGate("grm_lock_hall", "lock_hall", "rm_hall", 100, 700)},
    {onDown(sprite("obj_lock_button", 512, 384, 80, 80), "mg_lock.press()"),
     sprite("spr_lock_open", 512, 200, 40, 40, {{"visible", false}})});

}  // namespace

// Tables are written by their values alone, separated by spaces, and nested tables recurse: a list
// of 1 and a list of 2 and 3 gives {1 {2 3}}. Keys are dropped, and a table that contains itself
// would never end.
std::string valueText(const rt::Value& v) {
  auto t = v.table();
  if (!t) return v.toString();
  std::string inner;
  t->forEach([&](const rt::Value&, const rt::Value& e) {
    inner += (inner.empty() ? "" : " ") + valueText(e);
  });
  return "{" + inner + "}";
}

// Commas separate arguments while spaces separate table items, so the two levels stay apart in a
// journal line: the arguments 1 and 1 give "1,1", as in Reload(1,1).
std::string argsText(const rt::Args& a) {
  std::string out;
  for (const auto& v : a) out += (out.empty() ? "" : ",") + valueText(v);
  return out;
}

// Registers handlers without starting the chapter. The virtual extendChapter is called later, from
// level9.Start during SetUp, when the derived test is fully built and its override is in force.
RoomsTest::RoomsTest(HarnessOptions o) : h(o) {
  registerChapter(h);
}

// Runs the call as one platform callback, like run(). The result is filled in through a reference
// to a local, so this relies on dispatch finishing the callback before it returns.
rt::Value RoomsTest::call(const std::string& module, const std::string& fn, const rt::Args& args) {
  rt::Value out;
  h.hp.clock().dispatch([&] { out = h.rt.call(module, fn, args); });
  return out;
}

// One time is pushed for each line, so times[i] belongs to journal[i]. The clock read is that of
// the fixture's own harness, even when the line comes from a second harness.
void RoomsTest::note(const std::string& line) {
  journal.push_back(line);
  times.push_back(h.pf.clock.now());
}

std::vector<std::string> RoomsTest::take() {
  auto out = std::move(journal);
  // A moved-from vector is valid but its contents are unspecified, so it is cleared explicitly.
  // The times go with it to keep the two vectors the same length.
  journal.clear();
  times.clear();
  return out;
}

// Empties the whole journal, so lines without the prefix are lost to later calls. The prefix must
// match at position 0: "int_button" keeps "int_button_hint.Show()" and drops "mg_lock.Open".
std::vector<std::string> RoomsTest::takeOnly(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : take())
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

std::vector<std::string> RoomsTest::takeTimed() {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < journal.size(); ++i)
    out.push_back(rt::formatNumber(times[i]) + " " + journal[i]);
  // Called for its clearing effect. It must come after the loop, which still needs both vectors.
  take();
  return out;
}

namespace {

// An existing module keeps its other operations, since the callers replace one entry in its table.
// A missing one gets an empty table published under its name, so calls to it can be spied on as
// well.
rt::TablePtr moduleTable(Harness& h, const std::string& module) {
  auto table = h.rt.module(module);
  if (!table) {
    table = rt::newTable();
    h.rt.publish(module, table);
  }
  return table;
}

}  // namespace

// The line is written before the answer is returned, and each call gives the same captured value.
// A spy on cmn.Lock called with 1 writes "cmn.Lock(1)". The replaced operation does not run, so
// its effects are missing too.
void RoomsTest::spy(const std::string& module, const std::string& op, rt::Value answer) {
  moduleTable(h, module)->set(
      op, rt::fn(module + "." + op + ".spy", [this, module, op, answer](const rt::Args& a) {
        note(module + "." + op + "(" + argsText(a) + ")");
        return answer;
      }));
}

void RoomsTest::answer(const std::string& module, const std::string& op, rt::Value value) {
  moduleTable(h, module)->set(
      op, rt::fn(module + "." + op + ".answer", [value](const rt::Args&) { return value; }));
}

const pf::ObjectProps& RoomsTest::props(const std::string& name) {
  return h.props(name);
}

rt::Value RoomsTest::trackCommon(const char* key) {
  return rt::getPath(rt::Value(record()), {"progress", "std", "common", key});
}

// The handlers keep a pointer to the given harness and write to this fixture's journal, so both
// must outlive the chapter. Two harnesses registered by one fixture share that journal.
void RoomsTest::registerChapter(Harness& hh) {
  Harness* hp = &hh;
  // A room module: its layout, its hooks journaled, and what `setup` adds to its Init.
  auto room = [this, hp](const std::string& level, const std::string& name, const std::string& json,
                         std::function<void(rt::Table&, rt::Runtime&)> setup) {
    // The text after the first underscore names the module file: rm_hall gives "hall" and the path
    // assets/levels/level9/rm_hall/mod_hall. A name with no underscore is used whole, because npos
    // + 1 wraps to 0.
    const std::string stem = name.substr(name.find('_') + 1);
    hp->module("assets/levels/" + level + "/" + name + "/mod_" + stem, name,
               [this, hp, name, json, setup](rt::Table& t) {
                 rt::Runtime& r = hp->rt;
                 t.set("Init",
                       rt::fn(name + ".Init", [hp, name, json, setup, &t, &r](const rt::Args&) {
                         // The layout is loaded before setup runs, so setup can count on the
                         // room's objects being in the scene.
                         pf::headless::loadLayoutText(hp->hp.scene(), json, name, hp->pf.log);
                         if (setup) setup(t, r);
                         return rt::Value();
                       }));
                 // These hooks are set when the module loads, before Init. A setup that sets one
                 // of the same names replaces it and has to write the journal line itself, as
                 // ho_desk does with PreOpen.
                 for (const char* hook : {"PreClose", "Close", "PreOpen", "Open"})
                   t.set(hook, rt::fn(name + "." + hook, [this, name, hook](const rt::Args&) {
                           note(name + "." + hook);
                           return rt::Value();
                         }));
               });
  };
  // A handler part that journals itself and then does `effect`.
  auto part = [this, hp](const std::string& event, const std::string& label,
                         const std::string& place, std::function<void()> effect = {}) {
    // Place is either a room's name or "instant". The label is used both as the function's name
    // and in the journal line, so one part subscribed to two events writes the same line for
    // either.
    hp->rt.call("cmn", "AddSubscriber",
                {event,
                 rt::fn(label,
                        [this, label, effect](const rt::Args&) {
                          // Noted before the effect runs, so anything the effect itself causes to
                          // be journaled follows its part's line.
                          note("part " + label);
                          if (effect) effect();
                          return rt::Value();
                        }),
                 place});
  };
  auto& scene = hh.hp.scene();
  // Show and remove return an effect for part to keep and run later. The object's name is copied
  // into it, while the scene is held by reference.
  auto show = [&scene](const std::string& obj) {
    return [&scene, obj] { scene.set(obj, rt::Table{{"visible", true}}); };
  };
  auto remove = [&scene](const std::string& obj) { return [&scene, obj] { scene.remove(obj); }; };
  // The event is marked done before its handlers are called, so a part that asks about its own
  // event already finds it done.
  auto raise = [hp](const std::string& event) {
    hp->rt.call("cmn", "SetEventDone", {event});
    hp->rt.call("cmn", "CallEventHandler", {event});
  };

  // The chapter's inventory: the close-up of the book, opened by a click on its item, and the
  // book's close hook.
  hh.module("assets/levels/level9/mod_inventory9", "inventory9", [this, hp](rt::Table& t) {
    t.set("Init", rt::fn("inventory9.Init", [hp](const rt::Args&) {
            auto& s = hp->hp.scene();
            // Without this test a second Init on the same scene would create the close-up again.
            // The existing one is kept with whatever properties it has by then.
            if (!s.exists("inv_complex_book")) {
              s.create("inv_complex_book", pf::ObjKind::Sprite, "");
              s.set("inv_complex_book", rt::Table{{"width", 300}, {"height", 200}});
            }
            return rt::Value();
          }));
    t.set("opn_book", rt::fn("inventory9.opn_book", [hp](const rt::Args&) {
            hp->rt.call("common_impl", "ShowComplexItem", {"book"});
            return rt::Value();
          }));
    t.set("inv_complex_book_close",
          rt::fn("inventory9.inv_complex_book_close", [this, hp](const rt::Args&) {
            // The current close-up is read inside the hook, so the journal shows what the
            // interface still reports at the moment of closing.
            note("inventory9.inv_complex_book_close shown " +
                 hp->rt.call("interface", "GetCurrentComplexInv").toString());
            return rt::Value();
          }));
  });

  hh.module("assets/levels/level9/mod_level9", "level9", [this, hp](rt::Table& t) {
    t.set("Start", rt::fn("level9.Start", [this, hp](const rt::Args& a) {
            // The order matters from here to LevelLoad. The tables come first because
            // extendChapter may push into them, and the widgets and inventory must be there before
            // a test adds its own.
            auto game = hp->rt.global("game").table();
            // Fresh lists at each start discard names that a test's extendChapter pushed during an
            // earlier one. The seven get_item events have to match the item sprites in the hall
            // and the loop that subscribes their parts.
            game->set("room_names", rt::newList({"rm_hall", "rm_garden", "ho_desk", "mg_lock"}));
            game->set("progress_names",
                      rt::newList({"get_key", "get_coin", "use_key", "win_desk", "win_lock",
                                   "get_book", "get_item1", "get_item2", "get_item3", "get_item4",
                                   "get_item5", "get_item6", "get_item7"}));
            game->set("relations", rt::newTable());
            // The widgets a chapter adds, in its order: the task header before the inventory, the
            // lock button after it.
            auto add = [hp](const char* widget, double z) {
              // The widget is looked up as a global by name, and its value is what gets passed on,
              // so the module that defines it must be loaded by then.
              hp->rt.call("interface", "WidgetAdd", {hp->rt.global(widget), z});
            };
            add("InterfaceWidget_FrameSubroom", 0);
            add("InterfaceWidget_TaskHeader", 1);
            add("InterfaceWidget_Inventory", 3);
            add("InterfaceWidget_BlackBarText", 10);
            hp->rt.call("interface", "ButtonLockAdd");
            hp->rt.call("interface", "ComplexInvAdd");
            hp->rt.load("assets/levels/level9/mod_inventory9");
            hp->rt.call("inventory9", "Init");
            extendChapter(*hp);
            // The argument given to Start is handed on unchanged as the last one. This comes last,
            // so the first room loads with the extended tables and widgets in place.
            hp->rt.call("common", "LevelLoad", {"level9", "std", "rm_hall", rt::arg(a, 0)});
            return rt::Value();
          }));
  });

  room("level9", "rm_hall", kHall, [=, this, &scene](rt::Table& t, rt::Runtime& r) {
    // The zone has to be defined before the loop below fetches its module table and sets the
    // journaling hooks on it.
    r.call("subroom", "Define", {"zz_hall_box"});
    for (const char* hook : {"PreOpen", "Open", "PreClose", "Close"})
      r.module("zz_hall_box")
          ->set(hook, rt::fn(std::string("zz.") + hook, [this, hook](const rt::Args&) {
                  note(std::string("zz_hall_box.") + hook);
                  return rt::Value();
                }));
    // An item's sprite as the chapter's inventory layout holds it, taken into the bar.
    auto intoBar = [hp](const std::string& item, const std::string& picture) {
      auto& s = hp->hp.scene();
      // A sprite left from an earlier pickup is reused, but its size and handler are set again
      // either way.
      if (!s.exists(item)) s.create(item, pf::ObjKind::Sprite, "");
      s.set(item, rt::Table{{"width", 50}, {"height", 50}});
      // Dropping the four characters of "inv_" gives the handler's name, so inv_key calls
      // rm_hall.use_key() and inv_item3 calls rm_hall.use_item3(). An item needs that prefix and a
      // matching use_ function in the hall.
      s.setHandler(item, pf::PointerEvent::DragEnd,
                   rt::Value("rm_hall.use_" + item.substr(4) + "()"));
      hp->rt.call("interface", "InventoryItemAdd", {item, picture});
    };
    auto addKey = [intoBar] { intoBar("inv_key", "gfx_hall_key"); };
    // The same part listens to the whole event and to its _inv step, so it runs whether a caller
    // raises get_key at once or goes through the steps one by one.
    for (const char* ev : {"get_key", "get_key_inv"}) part(ev, "get_key_inv", "instant", addKey);
    for (int n = 1; n <= 7; ++n) {
      const std::string stem = "item" + std::to_string(n);
      part("get_" + stem, "get_" + stem + "_inv", "instant",
           [intoBar, stem] { intoBar("inv_" + stem, "gfx_hall_" + stem); });
      // The numbered items fit nowhere: wherever one is dropped, the handler reports a wrong use
      // without trying a target.
      t.set("use_" + stem, rt::fn("rm_hall.use_" + stem, [hp](const rt::Args&) {
              hp->rt.call("cmn", "WrongApply");
              return rt::Value();
            }));
    }
    part("get_book", "get_book_inv", "instant", [hp] {
      auto& s = hp->hp.scene();
      if (!s.exists("inv_book")) s.create("inv_book", pf::ObjKind::Sprite, "");
      s.set("inv_book", rt::Table{{"width", 50}, {"height", 50}});
      // The book answers a click with its close-up instead of a drag, so it has no use_ function.
      s.setHandler("inv_book", pf::PointerEvent::Up, rt::Value("inventory9.opn_book()"));
      hp->rt.call("common_impl", "InventoryComplexItemAdd", {"inv_book", "gfx_hall_book"});
    });
    t.set("get_item", rt::fn("rm_hall.get_item", [raise](const rt::Args& a) {
            // The number is appended to the event's name, so get_item(3) raises get_item3. Numbers
            // 1 to 7 have a part and an entry in progress_names.
            raise("get_item" + rt::arg(a, 0).toString());
            return rt::Value();
          }));
    t.set("get_book", rt::fn("rm_hall.get_book", [raise](const rt::Args&) {
            raise("get_book");
            return rt::Value();
          }));
    t.set("open_note", rt::fn("rm_hall.open_note", [hp](const rt::Args&) {
            hp->rt.call("cmn", "ShowNote", {"obj_hall_note"});
            return rt::Value();
          }));
    t.set("close_note", rt::fn("rm_hall.close_note", [hp](const rt::Args&) {
            hp->rt.call("cmn", "HideNote", {1});
            return rt::Value();
          }));
    for (const char* ev : {"get_key", "get_key_end"})
      part(ev, "get_key_end", "rm_hall", remove("gfx_hall_key"));
    // The key is taken in the hall, but this part belongs to the garden. It listens to get_key
    // alone, so going through the _inv and _end steps by themselves would not show the sign.
    part("get_key", "get_key_loc", "rm_garden", show("spr_garden_sign"));
    part("get_coin", "get_coin_end", "rm_hall", remove("gfx_box_coin"));
    for (const char* ev : {"use_key", "use_key_inv"})
      part(ev, "use_key_inv", "instant",
           [hp] { hp->rt.call("interface", "InventoryItemRemove", {"inv_key"}); });
    // Has no effect of its own; it exists so that the journal shows when the first step of using
    // the key ran.
    part("use_key_beg", "use_key_beg", "rm_hall");
    // Sets the final state outright, hiding the lid and switching off the target, so raising
    // use_key as a whole ends the same way without the fade.
    for (const char* ev : {"use_key", "use_key_end"})
      part(ev, "use_key_end", "rm_hall", [&scene] {
        scene.set("spr_box_lid", rt::Table{{"visible", false}});
        scene.set("obj_box_use_key", rt::Table{{"input", false}});
      });
    part("win_desk", "win_desk_hall", "rm_hall", show("spr_hall_desk_done"));
    t.set("get_key", rt::fn("rm_hall.get_key", [raise, hp](const rt::Args&) {
            raise("get_key");
            hp->rt.call("cmn", "PlayAudio",
                        {"snd", "assets/levels/common/audio/aud_game_take_stuff"});
            return rt::Value();
          }));
    t.set("get_coin", rt::fn("rm_hall.get_coin", [raise](const rt::Args&) {
            raise("get_coin");
            return rt::Value();
          }));
    t.set("use_key", rt::fn("rm_hall.use_key", [this, hp](const rt::Args&) {
            auto& r2 = hp->rt;
            auto applies = [&](const char* target) {
              return r2.call("cmn", "ApplyObj", {"inv_key", target}).truthy();
            };
            // The gate is tried before the target inside the box. A key dropped on the gate just
            // opens the zone and stays in the bar; it is used up when dropped on the lid's target.
            if (applies("gzz_hall_box")) {
              r2.call("cmn", "GotoSubRoom", {"zz_hall_box"});
            } else if (applies("obj_box_use_key")) {
              r2.call("cmn", "CallEventHandler", {"use_key_inv"});
              r2.call("cmn", "CallEventHandler", {"use_key_beg"});
              // Taken before the fade starts and given back first thing in its end callback. The
              // two calls must stay paired, or the lock outlasts the animation.
              r2.call("cmn", "Lock", {1});
              hp->pf.anim.animate("spr_box_lid", pf::Channel::Opacity, {{0, 0, {1}}, {1, 0, {0}}},
                                  false, rt::fn("use_key.end", [hp](const rt::Args&) {
                                    hp->rt.call("cmn", "Lock", {0});
                                    // The event counts as done once the lid has faded from 1 to 0,
                                    // not when the key is dropped. As in raise, it is marked
                                    // before its last handlers are called.
                                    hp->rt.call("cmn", "SetEventDone", {"use_key"});
                                    hp->rt.call("cmn", "CallEventHandler", {"use_key_end"});
                                    return rt::Value();
                                  }));
            } else {
              note("wrong use");
              r2.call("cmn", "WrongApply");
            }
            return rt::Value();
          }));
  });

  room("level9", "rm_garden", kGarden,
       [](rt::Table&, rt::Runtime& r) { r.call("subroom", "Define", {"zz_garden_wall"}); });

  room("level9", "ho_desk", kDesk, [=, this](rt::Table& t, rt::Runtime& r) {
    r.call("room", "Define", {"ho_desk"});
    part("win_desk", "win_desk_end", "ho_desk", remove("gfx_desk_pen"));
    // Replaces the journaling hook set at load, so it writes the same line itself before naming
    // the hall as the previous room.
    t.set("PreOpen", rt::fn("ho_desk.PreOpen", [this, hp](const rt::Args&) {
            note("ho_desk.PreOpen");
            hp->rt.call("common", "SetPreviousRoom", {"rm_hall"});
            return rt::Value();
          }));
    t.set("find_pen", rt::fn("ho_desk.find_pen", [raise, hp](const rt::Args&) {
            // The win is raised before the room changes, so win_desk is already done when the hall
            // is entered.
            raise("win_desk");
            hp->rt.call("cmn", "GotoRoom", {"rm_hall"});
            return rt::Value();
          }));
  });

  room("level9", "mg_lock", kLock, [=, this](rt::Table& t, rt::Runtime&) {
    part("win_lock", "win_lock_end", "mg_lock", show("spr_lock_open"));
    // Solved by the press or by a skip: the visit is closed before the win.
    auto solve = [raise, hp] {
      hp->rt.call("cmn", "MiniGameHide");
      raise("win_lock");
    };
    t.set("press", rt::fn("mg_lock.press", [solve](const rt::Args&) {
            solve();
            return rt::Value();
          }));
    t.set("Reset", rt::fn("mg_lock.Reset", [this](const rt::Args&) {
            // Writes "lock.Reset" and changes nothing else, so a reset leaves the puzzle and its
            // event as they were.
            note("lock.Reset");
            return rt::Value();
          }));
    t.set("Skip", rt::fn("mg_lock.Skip", [this, solve](const rt::Args&) {
            // Noted ahead of solve, so "lock.Skip" stands before the lines of the buttons that
            // hide and of the win's parts.
            note("lock.Skip");
            solve();
            return rt::Value();
          }));
  });
}

void RoomsTest::startChapter(Harness& hh, bool makeProfile) {
  hh.game.launch();
  // With makeProfile false no profile is added or selected here, and the chapter starts with
  // whatever the launch has set up.
  if (makeProfile) {
    hh.pf.profiles.add("tester");
    hh.run("common.ProfileSetIos('tester', true)");
  }
  hh.run("common.LevelSwitch('level9')");
  hh.tick(0.5);
  // Start-up lines are dropped so that a test begins with an empty journal. For a second harness
  // the journal is left alone, which keeps the lines already collected and adds that harness's own
  // start to them.
  if (&hh == &h) take();
}

}  // namespace qv::test
