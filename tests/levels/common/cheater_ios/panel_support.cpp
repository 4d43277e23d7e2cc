/*
 * Builds a two-room chapter out of in-memory modules and drives the panel over it with a headless
 * pointer and clock. The constructor only registers the modules; startChapter launches the game,
 * makes a profile current and switches to the chapter, whose rooms then load their layouts and
 * subscribe their parts. loadPanel comes after that in SetUp, but needs only a launched game, so a
 * derived fixture can leave the chapter out. Parts write into the journal and the bus subscription
 * into the key list, both through pointers to the fixture, which tests read back afterwards.
 */
#include <nlohmann/json.hpp>

#include "levels/common/cheater_ios/panel_fixture.h"
#include "platform/headless/layout.h"
#include "platform/messages.h"
#include "shared/saved_state.h"

namespace qv::test {

namespace {

using nlohmann::json;

constexpr const char* kPanelPath = "assets/levels/common/cheater_ios/mod_cheater_ios";

// Returns the layout as text because the rooms hand it to the layout loader, which parses it
// again. An empty object list gives a room group without children.
std::string roomLayout(const std::string& room, const std::vector<json>& objects) {
  json doc = {{"root", room}, {"kind", "group"}, {"parent", "rooms_hub"}};
  doc["objects"] = objects;
  return doc.dump();
}

}  // namespace

// The closures made here keep `this` and a pointer to the harness, and they run long after the
// constructor has returned, so the fixture must stay where it is for the whole test.
PanelTest::PanelTest(HarnessOptions o) : h(o) {
  Harness* hp = &h;
  // A part that journals itself.
  auto part = [this, hp](const std::string& event, const std::string& place,
                         std::function<void()> effect = {}) {
    // Serves both as the function's name and as its journal line, for example "part get_key
    // instant".
    const std::string label = "part " + event + " " + place;
    hp->rt.call("cmn", "AddSubscriber",
                {event,
                 rt::fn(label,
                        [this, label, effect](const rt::Args&) {
                          journal.push_back(label);
                          if (effect) effect();
                          return rt::Value();
                        }),
                 place});
  };
  auto room = [hp](const std::string& name, const std::string& layout,
                   std::function<void()> parts) {
    // substr(3) cuts off "rm_", so rm_hall is registered as assets/levels/level9/rm_hall/mod_hall.
    hp->module("assets/levels/level9/" + name + "/mod_" + name.substr(3), name,
               [hp, name, layout, parts](rt::Table& t) {
                 t.set("Init", rt::fn(name + ".Init", [hp, name, layout, parts](const rt::Args&) {
                         // The layout goes in before the parts are subscribed, so the room's
                         // objects exist by the time a part can run.
                         pf::headless::loadLayoutText(hp->hp.scene(), layout, name, hp->pf.log);
                         parts();
                         return rt::Value();
                       }));
               });
  };
  room(
      "rm_hall",
      roomLayout("rm_hall", {{{"name", "gfx_hall_key"},
                              {"kind", "sprite"},
                              {"props", {{"x", 150}, {"y", 600}, {"width", 60}, {"height", 30}}}}}),
      [part, hp] {
        part("get_key", "instant", [hp] {
          auto& s = hp->hp.scene();
          // The part may run again in one test; the item is created only when the scene does not
          // have it yet.
          if (!s.exists("inv_key")) s.create("inv_key", pf::ObjKind::Sprite, "");
          s.set("inv_key", rt::Table{{"width", 50}, {"height", 50}});
          hp->rt.call("interface", "InventoryItemAdd", {"inv_key", "gfx_hall_key"});
        });
        part("get_key", "rm_hall");
        part("clk_sign", "rm_hall");
      });
  room("rm_garden", roomLayout("rm_garden", {}), [part] { part("use_key", "rm_garden"); });

  h.module("assets/levels/level9/mod_level9", "level9", [this, hp](rt::Table& t) {
    t.set("Start", rt::fn("level9.Start", [this, hp](const rt::Args& a) {
            auto game = hp->rt.global("game").table();
            game->set("room_names", rt::newList({"rm_hall", "rm_garden", "ho_desk", "mg_lock"}));
            auto list = rt::newTable();
            // The event list is copied when the chapter starts, so a test that wants other events
            // must change `events` before startChapter.
            for (const auto& e : events) list->push(e);
            game->set("progress_names", list);
            game->set("relations", rt::newTable());
            for (const char* widget : {"InterfaceWidget_TaskHeader", "InterfaceWidget_Inventory"})
              hp->rt.call("interface", "WidgetAdd", {hp->rt.global(widget)});
            // The room names, events and widgets are set up before this load, which starts in
            // rm_hall.
            hp->rt.call("common", "LevelLoad", {"level9", "std", "rm_hall", rt::arg(a, 0)});
            return rt::Value();
          }));
  });
}

PanelTest::~PanelTest() {
  // The panel's log switch holds for the rest of a run; the test's run ends here.
  h.pf.log.replaceTrace({});
}

void PanelTest::SetUp() {
  startChapter();
  loadPanel();
}

void PanelTest::startChapter() {
  h.game.launch();
  listenForKeys();
  h.pf.profiles.add("tester");
  // The profile has to be current before the level switch, as the chapter's progress lives in its
  // record.
  h.run("common.ProfileSetIos('tester', true)");
  h.run("common.LevelSwitch('level9')");
  // Gives the switch time to finish. The journal is emptied afterwards, so tests see only the
  // parts they cause themselves.
  h.tick(1.5);
  journal.clear();
}

void PanelTest::listenForKeys() {
  h.pf.bus.subscribe(pf::msg::kCheatKey, rt::fn("keys", [this](const rt::Args& a) {
                       keys_.push_back(static_cast<int>(rt::arg(a, 0).get("key").num()));
                       return rt::Value();
                     }));
}

void PanelTest::loadPanel() {
  h.hp.clock().dispatch([&] {
    // A failed ASSERT leaves just this lambda, so Init is not called on a module that did not
    // load.
    ASSERT_TRUE(h.pf.level.loadModule(kPanelPath));
    h.rt.require("cheater_ios", "Init");
  });
}

rt::Value PanelTest::panel(const std::string& fn, const rt::Args& args) {
  rt::Value out;
  // The result is read as soon as dispatch returns, so this relies on dispatch running the
  // function at once and not queueing it.
  h.hp.clock().dispatch([&] { out = h.rt.require("cheater_ios", fn, args); });
  return out;
}

void PanelTest::press(const std::string& object) {
  const auto c = h.hp.pointer().centreOf(object);
  // An object without a centre fails the test under its own name and presses nothing.
  ASSERT_TRUE(c.has_value()) << object;
  h.hp.pointer().press(c->x, c->y);
}

void PanelTest::click(const std::string& object) {
  press(object);
  h.hp.pointer().release();
}

void PanelTest::dragTo(const std::string& object, double y) {
  const auto c = h.hp.pointer().centreOf(object);
  ASSERT_TRUE(c.has_value()) << object;
  h.hp.pointer().press(c->x, c->y);
  // The move comes between press and release so that the object sees a drag and then a drop; x
  // stays at the centre, which makes the drag vertical.
  h.hp.pointer().move(c->x, y);
  h.hp.pointer().release();
}

rt::Value PanelTest::state(const char* key) {
  return rt::getPath(h.rt.global("cheater_ios"), {"cheater_ios", key});
}

rt::TablePtr PanelTest::track(const std::string& type) {
  return progressTrack(h.pf.profiles.record(), rt::Value(type));
}

bool PanelTest::done(const std::string& event) {
  // The flag is the number 1, not a boolean, and is looked up in the "std" track.
  return track()->get(event).get("done") == rt::Value(1);
}

void PanelTest::markDone(const std::string& event) {
  // Writes the flag straight into the record: no part runs and nothing is journaled. The event
  // must already have an entry in the track.
  track()->get(event).table()->set("done", 1);
}

std::vector<std::string> PanelTest::take() {
  // Hands over the lines so far and leaves the journal empty, so successive calls return separate
  // stretches.
  return std::exchange(journal, {});
}

std::vector<std::string> PanelTest::rows() {
  return scene().children("obj_dialog_cheater_list");
}

}  // namespace qv::test
