#include <algorithm>

#include "exhibit_fixture.h"
#include "levels/level4/ho_lvl4exhibit/ho_lvl4exhibit.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"
#include "support/scene_state.h"

namespace qv::test {

namespace {

using level4::lvl4exhibit::kCovers;
using level4::lvl4exhibit::kTasks;

// The cave once the dome has opened the scene's gate, as far as the scene needs it.
const char* kCaveLayout = R"json({"root": "rm_cave", "parent": "rooms_hub", "objects": [
  {"name": "spr_cave_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gho_cave_lvl4exhibit", "at": [500, 400], "size": [160, 120],
   "up": "common_impl.GotoHo('lvl4exhibit')"}]})json";

// A task counts as marked when some cover hides its thing: the cannon does, being behind the wall,
// while the rope does not.
bool isMarked(const std::string& task) {
  return std::any_of(kCovers.begin(), kCovers.end(),
                     [&task](const auto& c) { return task == c.uncovers; });
}

}  // namespace

ExhibitTest::ExhibitTest()
    : ModuleTest(kScene, "assets/levels/level4/ho_lvl4exhibit/mod_lvl4exhibit", kEvent, "level4") {
  // Set in the constructor because SetUp already launches the game, and the profile resumes in
  // this cave.
  standIns = [](Harness& h) {
    standInRoom(h, "assets/levels/level4/rm_cave/mod_cave", kCave, kCaveLayout);
  };
}

void ExhibitTest::start() {
  dir = std::make_unique<TempDir>();
  launch(true);
  idle();
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", kCave);
  reload();
}

void ExhibitTest::saveAt(const Saved& s) {
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  auto found = rt::newTable();
  for (const auto& t : s.found) found->push(rt::newTable({{"task", t}, {"object", picture(t)}}));
  auto unmark = rt::newTable();
  auto state = rt::newTable();
  for (int k : s.closedBack) state->push(k);
  for (const auto& c : kCovers) {
    const bool opened = std::find(s.opened.begin(), s.opened.end(), c.name) != s.opened.end();
    // Keyed by the task and not by the cover: an opened "wall" stores done 1 under "cannon" and
    // also gets its own finished event below.
    unmark->set(c.uncovers, rt::newTable({{"done", opened ? 1 : 0}}));
    if (opened)
      track->set(level4::lvl4exhibit::coverEvent(c), rt::newTable({{"done", 1}, {"start", 0}}));
  }
  // Overwrites the scene's entry as a whole. The other covers' events are left as they were, since
  // only opened ones are written.
  track->set(kEvent, rt::newTable({{"done", s.done ? 1 : 0},
                                   {"start", 1},
                                   {"stage", rt::newList({s.stage, 2})},
                                   {"state", state},
                                   {"found", found},
                                   {"unmark", unmark}}));
  if (auto common = trackCommon(track)) common->set("currentroom", kCave);
  reload();
}

void ExhibitTest::enter() {
  ASSERT_EQ(onScreen(), kCave);
  click(kEntryGate);
}

void ExhibitTest::leave() {
  click(kExitGate);
}

void ExhibitTest::idle() {
  settle(*h);
}

void ExhibitTest::click(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
  idle();
}

void ExhibitTest::closeCompletion() {
  ASSERT_TRUE(props("int_dialog_ho").visible);
  h->run("int_dialog_ho.MouseDown()");
  idle();
  EXPECT_EQ(onScreen(), kCave);
  const Strings items = inventoryItems(*h);
  EXPECT_NE(std::find(items.begin(), items.end(), "inv_icespell"), items.end());
}

bool ExhibitTest::reachable(const std::string& o) const {
  const auto& scene = h->hp.scene();
  // Climbs from the object to the scene, so one group without input makes everything inside it
  // unreachable. An empty or missing parent means the object does not hang under the scene, which
  // counts as unreachable too.
  for (std::string at = o; at != kScene; at = scene.parent(at))
    if (at.empty() || !scene.exists(at) || !h->props(at).input) return false;
  return true;
}

Strings ExhibitTest::findable() const {
  Strings out;
  for (const char* t : kTasks)
    if (reachable(picture(t))) out.push_back(t);
  return out;
}

Strings ExhibitTest::panelTasks(bool markedOnly) const {
  Strings out;
  const rt::Value list = h->rt.call("int_taskpanel", "GetTaskList");
  if (auto t = list.table())
    for (const auto& task : t->list()) {
      // The panel lists each task under its id "tsk_lvl4exhibit_<task>".
      const std::string id = task.get("name").toString(), prefix = "tsk_lvl4exhibit_";
      // "tsk_lvl4exhibit_ring" becomes "ring"; an id without the prefix is kept whole.
      const std::string name = id.rfind(prefix, 0) == 0 ? id.substr(prefix.size()) : id;
      // The panel keeps the mark a task was listed with; the saved record says it is lifted.
      if (!markedOnly || (task.get("marked").num(0) == 1 && isMarked(name) && !unmarked(name)))
        out.push_back(name);
    }
  return out;
}

bool ExhibitTest::unmarked(const std::string& task) const {
  return rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())),
                     {kEvent, "unmark", task, "done"})
             .num(0) == 1;
}

// Reads the first number of the saved pair, as the list counts from 1: 1 while the twelve tasks
// are open, 2 from the last find on, 3 once the spell is taken.
int ExhibitTest::stage() const {
  return static_cast<int>(
      rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())), {kEvent, "stage", 1}).num(0));
}

std::size_t ExhibitTest::played(const std::string& sound) const {
  return timesPlayed(*h, sound);
}

}  // namespace qv::test
