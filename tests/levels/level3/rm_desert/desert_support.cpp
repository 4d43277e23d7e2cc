#include "desert_fixture.h"

#include <memory>

#include "shared/saved_state.h"
#include "support/live_replay.h"

namespace qv::test {

DesertTest::DesertTest()
    : RoomFixture("rm_desert", "assets/levels/level3/rm_desert/mod_desert", "level3",
                  {"zz_stonearch", "zz_thicket", "zz_oldwell", "zz_waggon", "zz_ancienttotem"}) {}

// Left out of the comparison: the ambient animals, which run on cycles of their own, and the
// paint's shadow, which the paint's live take alone hangs on the bowl before the paint flies
// (nothing is left of the paint to cast it).
Strings DesertTest::steadyState() {
  return RoomFixture::steadyState({"anm_desert_tumbleweed_", "anm_desert_gopher ",
                                   "tmr_desert_timer", "obj_ancienttotem_magicpaint_sh "});
}

void DesertTest::firstEntry() {
  dir = std::make_unique<TempDir>();
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  h->game.launch();
  h->pf.profiles.add("tester");
  h->run("common.ProfileSetIos('tester', true)");
  h->run("common.LevelSwitch('level3', 2)");
  h->tick(0.2);
  watch();
}

double DesertTest::currentTask() const {
  return static_cast<double>(globalTask(h->pf.profiles.record()));
}

std::string DesertTest::mapRecord(const std::string& room) const {
  return canonical(rt::getPath(h->rt.global("game"), {"map_rooms", room}));
}

bool DesertTest::started(const std::string& event) const {
  return h->rt.call("cmn", "IsEventStart", {event}).truthy();
}

}  // namespace qv::test
