/*
 * Builds a collector's-edition harness and ticks after each scripted jump, so the menu level has
 * time to load before the extras call.
 */
#include "support/extras.h"

namespace qv::test {

std::unique_ptr<Harness> openExtras(const TempDir& dir) {
  HarnessOptions o;
  o.data_dir = dir.path();
  o.build.collectors = true;
  auto h = std::make_unique<Harness>(o);
  h->pf.profiles.add("player");
  h->pf.profiles.select("player");
  h->game.launch();
  h->run("common.LevelSwitch('menu','game')");
  h->tick(1.2);
  h->run("common.MenuExtra()");
  h->tick(1.1);
  return h;
}

}  // namespace qv::test
