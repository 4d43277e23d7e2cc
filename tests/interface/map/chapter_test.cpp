// The map in a running fixture chapter with the real framework: set up in the chapters' order
// (widget, record, CreateRooms, level load, map button, is_in_map 0), driven from the console,
// closed by a room change, and rebuilt by the progress replay in a new run of the game.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

#include "app/console.h"
#include "platform/headless/layout.h"
#include "support/harness.h"

namespace qv::test {
namespace {

const char* const kRooms[] = {"rm_alley", "rm_subway", "rm_showroom"};

// The fixture chapter: three rooms of chapter 1's map, alley the start room. beg_level1 opens
// the alley and sets task 2; get_ticket opens the subway and counts the alley's one task;
// close_showroom blocks the showroom.
void registerChapter(Harness& h) {
  // The module functions keep this pointer and run long after registration, so the harness must
  // stay at its address for as long as its runtime is used.
  Harness* hp = &h;
  for (const char* room : kRooms) {
    // Dropping the first three characters turns rm_alley into alley, which gives the module path
    // assets/levels/level1/rm_alley/mod_alley.
    const std::string name = room, stem = name.substr(3);
    h.module("assets/levels/level1/" + name + "/mod_" + stem, name, [hp, name](rt::Table& t) {
      t.set("Init", rt::fn(name + ".Init", [hp, name](const rt::Args&) {
              const std::string layout = R"({"root": ")" + name +
                                         R"(", "kind": "group", "parent": "rooms_hub", "objects": [
                    {"name": "spr_)" + name +
                                         R"(_back", "kind": "sprite",
                     "props": {"x": 512, "y": 384, "width": 1024, "height": 768}}]})";
              pf::headless::loadLayoutText(hp->hp.scene(), layout, name, hp->pf.log);
              return rt::Value();
            }));
    });
  }
  h.module("assets/levels/level1/mod_level1", "level1", [hp](rt::Table& t) {
    t.set(
        "Start", rt::fn("level1.Start", [hp](const rt::Args& a) {
          auto& r = hp->rt;
          // The widgets come first because CreateRooms and the later steps call into the map's
          // modules.
          r.call("interface", "WidgetAdd", {r.global("InterfaceWidget_Map"), 200});
          r.call("interface", "WidgetAdd", {r.global("InterfaceWidget_BtnMap"), 5});
          auto game = r.global("game").table();
          game->set("room_names", rt::newList({"rm_alley", "rm_subway", "rm_showroom"}));
          game->set("progress_names", rt::newList({"beg_level1", "get_ticket", "close_showroom"}));
          game->set("relations", rt::newTable());
          game->set("map_rooms", rt::newTable({{"rm_alley", rt::newList({1, 0, 1, 0, 0})},
                                               {"rm_subway", rt::newList({0, 0, 99, 0, 0})},
                                               {"rm_showroom", rt::newList({0, 0, 2, 0, 0})}}));
          r.call("int_map_impl", "CreateRooms", {"level1"});
          using Step = std::pair<const char*, rt::Args>;
          const std::pair<const char*, std::vector<Step>> parts[] = {
              {"beg_level1", {{"OpenRoom", {"rm_alley"}}, {"SetCurrentGlobalTask", {2}}}},
              {"get_ticket", {{"OpenRoom", {"rm_subway"}}, {"DecreaseRoomTasks", {"rm_alley"}}}},
              {"close_showroom", {{"BlockRoom", {"rm_showroom"}}}}};
          // The handlers are subscribed before LevelLoad, so that the replay of events already
          // done finds them and can rebuild the map in a new run.
          for (const auto& [event, steps] : parts)
            r.call("cmn", "AddSubscriber",
                   {event,
                    rt::fn(std::string("part ") + event,
                           [hp, steps = steps](const rt::Args&) {
                             // The steps are copied into the handler because parts is gone once
                             // Start returns, while the events come later. Setting the task goes
                             // to interface_impl and the other operations go to the map.
                             for (const auto& [op, args] : steps)
                               hp->rt.call(std::string(op) == "SetCurrentGlobalTask"
                                               ? "interface_impl"
                                               : "int_map_impl",
                                           op, args);
                             return rt::Value();
                           }),
                    "instant"});
          r.call("common", "LevelLoad", {"level1", "std", "rm_alley", rt::arg(a, 0)});
          r.call("int_button_map_impl", "MapSetActive");
          r.module("common_impl")->set("is_in_map", 0);
          return rt::Value();
        }));
  });
}

void startChapter(Harness& h) {
  h.game.launch();
  h.pf.profiles.add("tester");
  h.run("common.ProfileSetIos('tester', true)");
  h.run("common.LevelSwitch('level1')");
  h.tick(1.5);
}

// The event is marked done before its handlers run. The mark is what a later run replays from, and
// the call makes the change in the present one.
void raise(Harness& h, const std::string& event) {
  h.run("cmn.SetEventDone('" + event + "');cmn.CallEventHandler('" + event + "')");
}

// What the map shows of each room after an opening.
std::string marks(Harness& h) {
  std::string out;
  for (const char* room : kRooms) {
    const std::string a = std::string("spr_int_map_") + room;
    const std::string task = h.props(a + "_task").resource;
    out += std::string(room) + " " + task.substr(task.rfind('/') + 1) + " " +
           rt::formatNumber(h.props(a + "_task").opacity) + " " +
           rt::formatNumber(h.props(a + "_block").opacity) + "; ";
  }
  return out + h.props("txt_int_map_global_task_txt").text;
}

// The console holds references to the harness's game and to out, so both are declared before it.
// Members are made in this order and destroyed in reverse.
struct MapChapterTest : ::testing::Test {
  MapChapterTest() {
    registerChapter(h);
    startChapter(h);
  }
  std::string run(const std::string& line) {
    // Cleared before each command, so the result holds the output of that command alone.
    out.str("");
    console.execute(line);
    return out.str();
  }
  Harness h;
  std::ostringstream out;
  app::Console console{h.game, out};
};

TEST_F(MapChapterTest, TheConsoleOpensTheMapTravelsAndTheMapButtonTakesInputAgain) {
  raise(h, "beg_level1");
  raise(h, "get_ticket");
  ASSERT_TRUE(h.props("obj_int_button_map").input);
  run("call interface.MapShow()");
  run("tick 0.3");
  EXPECT_TRUE(h.props("int_map").visible);
  EXPECT_EQ(run("click spr_int_map_rm_subway"), "clicked spr_int_map_rm_subway at 140 370\n");
  run("tick 1.5");
  EXPECT_EQ(run("call common.GetCurrentRoom()"), "= rm_subway\n");
  EXPECT_FALSE(h.props("int_map").visible);
  EXPECT_TRUE(h.props("obj_int_button_map").input);
  EXPECT_EQ(h.rt.module("common_impl")->get("is_in_map").num(), 0);
}

TEST_F(MapChapterTest, ARoomChangeClosesAnOpenMap) {
  raise(h, "beg_level1");
  run("call interface.MapShow()");
  run("tick 0.3");
  run("call common.GotoRoom('rm_showroom')");
  // Both flags must be down as soon as GotoRoom returns, before any tick. The map itself may take
  // until the end of its closing to disappear.
  EXPECT_EQ(h.rt.module("common_impl")->get("is_in_map").num(), 0);
  EXPECT_FALSE(h.rt.module("int_button_map_impl")->get("in_map").truthy());
  run("tick 1.5");
  EXPECT_FALSE(h.props("int_map").visible);
}

TEST(MapChapterReload, ANewRunRebuildsTheSameMarksThroughTheReplay) {
  TempDir dir;
  HarnessOptions o;
  o.data_dir = dir.path();
  std::string live;
  {
    // The inner block destroys the first harness before the second one opens the same data
    // directory, so the second run knows only what was written there.
    Harness first(o);
    registerChapter(first);
    startChapter(first);
    for (const char* e : {"beg_level1", "get_ticket", "close_showroom"}) raise(first, e);
    first.run("interface.MapShow()");
    first.tick(0.35);
    live = marks(first);
    first.run("common.GotoRoom('rm_subway')");  // saves the profile
    first.tick(1.5);
  }
  // The alley shows check because its one task was counted off by get_ticket. The literal is
  // compared as well as the two runs, since equal but wrong marks would otherwise pass.
  EXPECT_EQ(live,
            "rm_alley check 1 0; rm_subway task 0 0; rm_showroom unknown 1 0; str_global_task_2");
  Harness second(o);
  registerChapter(second);
  second.game.launch();
  second.run("common.ProfileSetIos('tester', false)");
  // No event is raised in this run. Whatever the map shows comes from the handlers that the replay
  // calls while the level loads.
  second.run("common.LevelSwitch('level1')");
  second.tick(1.5);
  second.run("interface.MapShow()");
  second.tick(0.35);
  EXPECT_EQ(marks(second), live);
}

}  // namespace
}  // namespace qv::test
