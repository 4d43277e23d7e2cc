/*
 * Starts a game over a folder that outlives it, enters or replays the module under test, and reads
 * back what the profile has saved for its win event. `launch` must have made the harness before
 * any other method is used, as they all go through `h`.
 */
#include "support/module_fixture.h"

#include <sstream>

#include "app/console.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

std::string ModuleTest::console(const std::string& line) {
  std::ostringstream out;
  // A new console for each line keeps the answer to that line's output. A refused line marks the
  // test as failed but does not end it.
  app::Console c(h->game, out);
  EXPECT_TRUE(c.execute(line)) << line;
  return out.str();
}

bool ModuleTest::isDone(const std::string& event) const {
  return h->rt.call("cmn", "IsEventDone", {event}).truthy();
}

std::string ModuleTest::onScreen() const {
  return h->rt.call("room", "GetCurrent").toString();
}

std::string ModuleTest::parent(const std::string& object) const {
  return h->hp.scene().parent(object);
}

bool ModuleTest::exists(const std::string& object) const {
  return h->hp.scene().exists(object);
}

void ModuleTest::launch(bool fresh) {
  // The old game is destroyed before a new one opens the same folder. The folder is made once and
  // kept, which carries the profile over to the next launch.
  h.reset();
  if (!dir) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  o.build.collectors = collectors;
  o.build.platform = platform;
  o.build.cheat = cheat;
  o.display.wide_screen = wideDisplay;
  h = std::make_unique<Harness>(o);
  // Must come before the chapter starts, which may already need the rooms registered here.
  if (standIns) standIns(*h);
  h->startLevel(level, "tester", fresh);
}

void ModuleTest::reload() {
  // Saved while the old game still exists, as `launch` destroys it first.
  h->pf.profiles.saveAll();
  launch(false);
  afterReload();
}

void ModuleTest::enter() {
  run("cmn.GotoRoom('" + module_ + "')");
  tick(3);
}

void ModuleTest::startReplay() {
  enterReplay(*h, assetPath_, module_);
  tick(3);
}

rt::TablePtr ModuleTest::entry(const std::string& track) const {
  auto rec = h->pf.profiles.record();
  const std::string t = track.empty() ? currentProgress(rec).toString() : track;
  return rt::getPath(rt::Value(rec), {"progress", t, winEvent_}).table();
}

std::string ModuleTest::stateJson(const std::string& track) const {
  auto e = entry(track);
  return e ? rt::dumpJson(e->get("state")) : "none";
}

}  // namespace qv::test
