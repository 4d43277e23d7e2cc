#include "support/chapter_setup.h"

#include "platform/headless/layout.h"

namespace qv::test {

namespace {

HarnessOptions options(Edition e, bool cheat) {
  HarnessOptions o = editionOptions(e);
  o.build.cheat = cheat;
  return o;
}

}  // namespace

// `data` is declared before `h`, so it is already filled when the harness options read
// `data.cheat`; `d` has been moved from by then. Swapping the two members would read an unset
// flag.
ChapterSetupTest::ChapterSetupTest(ChapterSetupData d, Edition e)
    : data(std::move(d)), h(options(e, data.cheat)) {
  registerStandIns();
}

std::string ChapterSetupTest::roomPath(const std::string& room) const {
  // Cuts the three characters of "rm_": for level2, "rm_subway2" gives
  // "assets/levels/level2/rm_subway2/mod_subway2". A name shorter than three characters makes
  // substr throw.
  return "assets/levels/" + data.level + "/" + room + "/mod_" + room.substr(3);
}

void ChapterSetupTest::registerStandIns() {
  for (const char* room : {"rm_achievements", "rm_collectable", "rm_collectable2", "rm_endroom"})
    standIn(std::string("assets/levels/menu/") + room + "/mod_" + (room + 3), room);
  for (const auto& room : data.notedRooms) standIn(roomPath(room), room);
  if (!data.realCredits) standIn("assets/levels/menu/rm_credits/mod_credits", "rm_credits");
  const std::string inventory = data.inventory;
  h.module("assets/levels/" + data.level + "/mod_" + inventory, inventory,
           [this, inventory](rt::Table& t) {
             t.set("Init", rt::fn(inventory + ".Init", [this, inventory](const rt::Args&) {
                     auto game = h.rt.global("game").table();
                     // Records what is ready by the time the inventory starts, for example
                     // "inventory2.Init tables set, map none". A missing `game` table counts as
                     // "missing".
                     const bool tables = game && game->get("progress_names").isTable() &&
                                         game->get("map_rooms").isTable();
                     const bool map = h.hp.scene().exists("obj_int_map_back_" + data.level);
                     note(inventory + ".Init tables " + (tables ? "set" : "missing") + ", map " +
                          (map ? "made" : "none"));
                     return rt::Value();
                   }));
           });
  const std::string room = data.startRoom;
  h.module(roomPath(room), room, [this, room](rt::Table& t) {
    t.set("Init", rt::fn(room + ".Init", [this, room](const rt::Args&) {
            // Every piece of this list brings its own leading comma. The back picture goes in
            // front of the first comma; without it that comma is erased, since a JSON list can't
            // start with one.
            std::string objects = data.startObjects;
            for (const auto& extra : data.extras)
              objects += R"(,{"name": ")" + extra + R"(", "kind": "sprite"})";
            if (data.startBack)
              objects = R"({"name": "spr_)" + room.substr(3) + R"(_back", "kind": "sprite",
                    "props": {"x": 512, "y": 384, "width": 1024, "height": 768}})" +
                        objects;
            else if (!objects.empty())
              objects.erase(0, 1);
            const std::string layout =
                R"({"root": ")" + room +
                R"(", "kind": "group", "parent": "rooms_hub", "objects": [)" + objects + "]}";
            pf::headless::loadLayoutText(h.hp.scene(), layout, room, h.pf.log);
            note(room + ".Init");
            // The part is fetched when Init runs, not at registration, so it may be set further
            // down in the table.
            if (!data.startEvent.empty())
              h.rt.call("cmn", "AddSubscriber",
                        {data.startEvent, h.rt.module(room)->get("part"),
                         data.startEventBound ? room : "instant"});
            startInit();
            return rt::Value();
          }));
    t.set("PreOpen", rt::fn(room + ".PreOpen", [this, room](const rt::Args&) {
            note(room + ".PreOpen");
            // One entry is kept per PreOpen, even an empty one, so the index tells which opening
            // it belongs to. It is taken before startPreOpen(), which a chapter may override.
            std::string standing;
            for (const auto& extra : data.extras)
              if (h.hp.scene().exists(extra)) standing += " " + extra;
            extrasAtOpening.push_back(standing);
            startPreOpen();
            return rt::Value();
          }));
    if (data.noteOpen)
      t.set("Open", rt::fn(room + ".Open", [this, room](const rt::Args&) {
              note(room + ".Open");
              return rt::Value();
            }));
    t.set("Load", rt::fn(room + ".Load", [this, room](const rt::Args&) {
            note(room + ".Load");
            for (const char* op : {"PlayBackgroundMusic", "DialogCustomUpdate"})
              watch("common_impl", op);
            watch("interface_impl", "RemoveFlowersTotal");
            watch("cmn", "RemoveCollectable");
            watch("int_button_map_impl", "MapSetActive");
            return rt::Value();
          }));
    // The part of a listed event: it runs in the replay of a saved game.
    t.set("part", rt::fn(room + ".part", [this](const rt::Args&) {
            note("part " + data.startEvent);
            return rt::Value();
          }));
  });
  for (const auto& also : data.alsoRooms)
    h.module(roomPath(also), also, [this, also](rt::Table& t) {
      t.set("Init", rt::fn(also + ".Init", [this, also](const rt::Args&) {
              pf::headless::loadLayoutText(
                  h.hp.scene(),
                  R"({"root": ")" + also + R"(", "kind": "group", "parent": "rooms_hub"})", also,
                  h.pf.log);
              return rt::Value();
            }));
    });
}

void ChapterSetupTest::enterChapter(const std::string& param) {
  // Clearing first leaves only the lines of this entry. `extrasAtOpening` is not cleared and keeps
  // growing over several entries.
  journal.clear();
  switchToChapter(h, data.level, param);
}

rt::TablePtr ChapterSetupTest::track(const char* type) {
  return rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", type}).table();
}

std::string ChapterSetupTest::current() {
  return h.rt.call("room", "GetCurrent").toString();
}

}  // namespace qv::test
