/*
 * Drives a collector's-edition harness into the extras room, ticking after each scripted jump, and
 * only then sets the played event to 1 in the profile's playedhops table.
 */
#include "support/extras_room.h"

namespace qv::test {

std::unique_ptr<Harness> openExtrasRoom(const std::string& dataDir,
                                        const std::string& playedEvent) {
  HarnessOptions o;
  o.data_dir = dataDir;
  o.build.collectors = true;
  auto h = std::make_unique<Harness>(o);
  h->pf.profiles.add("player");
  h->pf.profiles.select("player");
  h->game.launch();
  h->run("common.LevelSwitch('menu','game')");
  h->tick(1.2);
  h->run("common.MenuExtra()");
  h->tick(1.1);
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(playedEvent, 1);
  return h;
}

}  // namespace qv::test
