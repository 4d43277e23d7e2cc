// The edition widgets (achievement strip, bonus counters) in a level with stand-ins for what they
// talk to: a saved record with achievements and the extras keys, `cmn` (event flags, the input
// lock and the tutorial page, recorded), `common` (room changes and zones, recorded), the
// widgets' input switches, the close-up item and the map's close.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "interface/overlay_fixture.h"

namespace qv::test {

// Prepares a level in which calls from the edition widgets land in recorders that tests can read
// back. SetUp runs the base fixture first, seeds the saved record, then puts lambdas into the
// script tables. Tests steer those lambdas through `done` and `zone`, and read the results from
// `steps`, `inputs` and `arrows`. The helpers `complete` and `collect` change the saved record
// before they announce, so the announcement already finds the new state.
class EditionTest : public OverlayTest {
 protected:
  explicit EditionTest(HarnessOptions o = {}) : OverlayTest(std::move(o)) {}

  void SetUp() override {
    OverlayTest::SetUp();
    done.clear();
    steps.clear();
    inputs.clear();
    zone = false;
    auto record = saved();
    auto achiev = rt::newTable();
    for (const char* name :
         {"first", "second", "third", "fourth", "collector", "collect_200_flowers", "collector2"})
      achiev->set(name, rt::newList({0, 0, 1}));
    achiev->set("finder", rt::newList({0, 0, 3}));
    record->set("achiev", achiev);
    record->set("collectable", rt::newTable());
    record->set("gamemode", 1);
    record->set("lvl1_tutor_skip", false);
    record->set("bonus_tutors_shown", rt::newTable({{"bonus", 0}, {"ach", 0}, {"coll", 0}}));
    record->set("currentprogress", "std");
    record->set(
        "progress",
        rt::newTable({{"std", rt::newTable({{"common", rt::newTable({{"chapter", "level1"}})}})}}));

    // The functions go onto the existing table, not a new one, which keeps the `PlayAudio`
    // recorder that `count` depends on.
    auto cmn = h.rt.module("cmn");
    // `done` is read at call time, so a test can mark an event as done after SetUp.
    cmn->set("IsEventDone", rt::fn("cmn.IsEventDone", [this](const rt::Args& a) {
               return rt::Value(done.contains(rt::arg(a, 0).toString()));
             }));
    cmn->set("Lock", rt::fn("cmn.Lock", [this](const rt::Args& a) {
               const bool room = rt::arg(a, 1).get("room").truthy();
               // A first argument of 0 wins over the room flag: 0 with `room` set records
               // "unlock", 1 with it "lock room", 1 without it "lock".
               steps.push_back(rt::arg(a, 0).num() == 0 ? "unlock" : room ? "lock room" : "lock");
               return rt::Value();
             }));
    cmn->set("TutorialShow", rt::fn("cmn.TutorialShow", [this](const rt::Args& a) {
               steps.push_back("tutorial " + rt::arg(a, 0).toString() + " at " +
                               rt::arg(a, 2).toString() + "," + rt::arg(a, 3).toString());
               // Only the latest page's value is kept; each call overwrites the one before.
               arrows = rt::arg(a, 4);
               return rt::Value();
             }));
    auto common = rt::newTable();
    common->set("IsInSubRoom",
                rt::fn("common.IsInSubRoom", [this](const rt::Args&) { return rt::Value(zone); }));
    // Clearing `zone` here makes `IsInSubRoom` answer false from then on, as after a real close.
    common->set("CloseSubRoom", rt::fn("common.CloseSubRoom", [this](const rt::Args&) {
                  steps.push_back("zone closed");
                  zone = false;
                  return rt::Value();
                }));
    common->set("GotoRoom", rt::fn("common.GotoRoom", [this](const rt::Args& a) {
                  std::string line = "goto " + rt::arg(a, 0).toString();
                  // The test is for nil, not truth, so a fade of 0 is still written. Room "a" with
                  // fade 1 and a true third argument gives "goto a fade 1 dontsave".
                  if (!rt::arg(a, 1).isNil()) line += " fade " + rt::arg(a, 1).toString();
                  if (rt::arg(a, 2).truthy()) line += " dontsave";
                  steps.push_back(line);
                  return rt::Value();
                }));
    h.rt.setGlobal("common", common);
    // This has to follow the base SetUp, which loads the interface module whose function is
    // replaced here.
    h.rt.module("interface")
        ->set("WidgetSetInput", rt::fn("interface.WidgetSetInput", [this](const rt::Args& a) {
                inputs.insert(rt::arg(a, 0).toString() + (rt::arg(a, 1).truthy() ? " on" : " off"));
                return rt::Value();
              }));
    h.rt.module("interface")
        ->set("ComplexInvHide", rt::fn("interface.ComplexInvHide", [this](const rt::Args&) {
                steps.push_back("close-up hidden");
                return rt::Value();
              }));
    h.rt.setGlobal(
        "int_map_impl",
        rt::newTable({{"CloseLd", rt::fn("int_map_impl.CloseLd", [this](const rt::Args&) {
                         steps.push_back("map closed");
                         return rt::Value();
                       })}}));
    impl->set("is_in_map", 0);
    impl->set("pause_achiev", 0);
    impl->set("paused_achiev_tab", rt::newTable());
    scene().create("int_inventory_impl", pf::ObjKind::Group, pf::roots::kInterfaceHub);
  }

  rt::TablePtr saved() { return h.pf.profiles.record(); }
  // Null when the key holds no table, so `collect` relies on SetUp having created `collectable`.
  rt::TablePtr savedList(const char* key) { return saved()->get(key).table(); }

  // What `CompleteAchiev` does: one more on the count, then the announcement.
  void complete(const std::string& name) {
    auto a = saved()->get("achiev").get(name).table();
    // Key 1 holds the count: it goes from 0 to 1 on the first call, the value `achievCount` reads.
    a->set(1, a->get(1).num() + 1);
    call("interface_impl", "ShowAchiev", {name});
  }
  // What `GetCollectable` does: the find is recorded first.
  void collect(int n) {
    savedList("collectable")->push(rt::newTable({{"num", n}, {"first_appearance", true}}));
    call("interface_impl", "ShowAchiev", {"ce_col_" + std::to_string(n)});
  }
  long long achievCount(const std::string& name) {
    return saved()->get("achiev").get(name).get(1).integer();
  }
  int count(const std::string& sound) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }
  // Matches a whole entry: "goto a" does not find "goto a fade 1".
  bool stepped(const std::string& step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
  }

  std::set<std::string> done;
  // One list for all recorders, so tests can check the order across them.
  std::vector<std::string> steps;
  // A set: repeated switches collapse and their order is lost.
  std::set<std::string> inputs;
  rt::Value arrows;
  bool zone = false;
};

}  // namespace qv::test
