/*
 * Builds the door scene's test bed and drives it: a harness on a temporary profile directory, with
 * small JSON layouts standing in for the ruins and the sanctuary. A test begins with start, which
 * makes a new directory and profile, and may then call saveAt to write the scene's saved entry
 * into that profile; both end in a reload, after which enter clicks the way in from the ruins. The
 * play helpers press objects through the headless pointer and then give the game time to come to
 * rest, so a test can read the scene straight after them.
 */
#include <algorithm>

#include "doors_fixture.h"
#include "levels/level3/ho_doors/ho_doors.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

using level3::doors::kCopies;

// The ruins as they stand once the pedestal is won: the scene's gate shown, the sanctuary's
// hidden until the scene is won.
const char* kRuins = R"json({"root": "rm_lvl3ruins", "parent": "rooms_hub", "objects": [
  {"name": "spr_lvl3ruins_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gho_lvl3ruins_doors", "at": [300, 400], "size": [120, 120],
   "up": "common_impl.GotoHo('doors')"},
  {"name": "grm_lvl3ruins_sanctuary", "at": [700, 300], "size": [120, 120], "opacity": 0,
   "state": "noinput", "up": "cmn.GotoRoomMUp('lvl3ruins_sanctuary','rm_sanctuary')"},
  {"name": "grm_lvl3ruins_sanctuary_focus", "at": [700, 300], "size": [120, 120]}]})json";

const char* kSanctuary = R"json({"root": "rm_sanctuary", "parent": "rooms_hub", "objects": [
  {"name": "spr_sanctuary_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"}]})json";

std::string copyName(int s, int c) {
  return "spr_doors_symbol" + std::to_string(s) + std::to_string(c);
}

}  // namespace

// The events and the room go into the fresh profile first and the reload then resumes from it, so
// the game comes up in the ruins with those steps already behind it.
void DoorsTest::start(const Strings& alsoDone) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : alsoDone) h->run("cmn.SetEventDone('" + e + "')");
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", "rm_lvl3ruins");
  reload();
}

// The old harness is destroyed before the new one is built, because both work on the same data
// directory. With `fresh` false the profile already there is resumed.
void DoorsTest::launch(bool fresh) {
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  standInRoom(*h, "assets/levels/level3/rm_lvl3ruins/mod_lvl3ruins", "rm_lvl3ruins", kRuins);
  // The sanctuary's opening releases the lock the scene's win holds into it.
  Harness* hp = h.get();
  h->module("assets/levels/level3/rm_sanctuary/mod_sanctuary", "rm_sanctuary", [hp](rt::Table& t) {
    t.set("Init", rt::fn("test.rm_sanctuary.Init", [hp](const rt::Args&) {
            pf::headless::loadLayoutText(hp->hp.scene(), kSanctuary, "rm_sanctuary", hp->pf.log);
            return rt::Value();
          }));
    t.set("Open", rt::fn("test.rm_sanctuary.Open", [hp](const rt::Args&) {
            hp->run("cmn.Lock(0)");
            return rt::Value();
          }));
  });
  h->startLevel("level3", "tester", fresh);
  idle();
}

// Needs a profile with a current track, so start has to run first. The entry is written as begun
// but not won.
void DoorsTest::saveAt(int stage, const std::string& stateJson, const Strings& found,
                       const Strings& alsoDone) {
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  rt::Value state;
  std::string err;
  ASSERT_TRUE(rt::parseJsonText(stateJson, state, err)) << err;
  auto list = rt::newTable();
  for (const auto& f : found) {
    // "symbol31": the first copy of symbol 3; "door1": the door.
    const std::string task = f.rfind("door", 0) == 0 ? "door" : f.substr(0, f.size() - 1);
    // For "symbol31" the task is "symbol3" and the object "obj_doors_symbol31"; for "door1" they
    // are "door" and "obj_doors_door1".
    list->push(rt::newTable({{"task", task}, {"object", "obj_doors_" + f}}));
  }
  for (const auto& e : alsoDone) track->set(e, rt::newTable({{"done", 1}, {"start", 1}}));
  track->set(kEvent, rt::newTable({{"done", 0},
                                   {"start", 1},
                                   {"stage", rt::newList({stage, 3})},
                                   {"state", state},
                                   {"found", list},
                                   {"unmark", rt::newTable()}}));
  if (auto common = trackCommon(track)) common->set("currentroom", "rm_lvl3ruins");
  reload();
}

void DoorsTest::enter() {
  ASSERT_EQ(room(), "rm_lvl3ruins");
  click(kEntryGate);
}

void DoorsTest::idle() {
  // A replay's challenge timer runs all along: the clock is moved on by hand.
  if (replaying)
    h->tick(2);
  else
    settle(*h);
}

// A failed ASSERT leaves only this helper, without the wait, and the calling test goes on to its
// next line.
void DoorsTest::click(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
  idle();
}

void DoorsTest::toTheSearch() {
  enter();
  h->run("ho_doors.dlg_zediza6_continue(1)");
  idle();
  click(kNote);
}

// Stage 1 asks for symbols 1 to 4 and stage 2 for 5 to 8. Screen 2 comes first because the search
// opens there; going from 1 to 3 takes two presses of the right gate.
void DoorsTest::findStage(int stage) {
  const int first = stage == 1 ? 1 : 5;
  for (int target : {2, 1, 3}) {
    while (screen() != target) click(screen() < target ? "obj_doors_gate_2" : "obj_doors_gate_1");
    // kCopies counts from 0, so symbol 5's second copy is kCopies[4][1].
    for (int s = first; s < first + 4; ++s)
      for (int c = 1; c <= 2; ++c)
        if (kCopies[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(c - 1)].screen ==
            target)
          click(copyName(s, c));
  }
}

bool DoorsTest::exists(const std::string& o) const {
  return h->hp.scene().exists(o);
}

bool DoorsTest::done(const std::string& e) const {
  return h->rt.call("cmn", "IsEventDone", {e}).truthy();
}

std::string DoorsTest::room() const {
  return h->rt.call("room", "GetCurrent").toString();
}

std::size_t DoorsTest::played(const std::string& sound) const {
  return timesPlayed(*h, sound);
}

// The strip's x must equal one of the three resting positions exactly; anywhere else, as in the
// middle of a scroll, the answer is 0.
int DoorsTest::screen() const {
  const double x = props(kStrip).x;
  for (int s = 1; s <= 3; ++s)
    if (level3::doors::kBackPos[static_cast<std::size_t>(s - 1)] == x) return s;
  return 0;
}

// The list runs by symbol and then by copy, and tests compare it whole, so their expected lists
// must keep that order.
Strings DoorsTest::hintable() const {
  Strings out;
  for (int s = 1; s <= 8; ++s)
    for (int c = 1; c <= 2; ++c) {
      const std::string m = "obj_doors_symbol" + std::to_string(s) + std::to_string(c);
      if (exists(m) && props(m).input) out.push_back(m.substr(std::string("obj_doors_").size()));
    }
  return out;
}

}  // namespace qv::test
