/*
 * Prepares the saved record and script tables by hand, then lets the game's own scripts load the
 * module and change the room. The entry is reset after Load and before the room change, so the
 * room opens on cleared values.
 */
#include "support/replay_entry.h"

#include "shared/saved_state.h"

namespace qv::test {

void enterReplay(Harness& h, const std::string& level, const std::string& module, double settle) {
  auto rec = h.pf.profiles.record();
  setCurrentProgress(rec, "secret");
  rt::ensureTable(progressTracks(rec), "secret");
  h.run("common_impl.SetCurrentProgress('secret')");
  h.run("common_impl.CreateMenuProgress('secret')");
  // Both prefixes are three characters long: "ho_attic" gives "attic". A name of under three
  // characters makes substr throw.
  const std::string stem = module.substr(3);
  const bool scene = module.rfind("ho_", 0) == 0;
  if (scene) rt::ensureTable(h.rt.global("game").table(), "relations")->set(module, rt::newTable());
  h.rt.load("assets/levels/" + level + "/" + module + "/mod_" + stem);
  h.run(module + ".Init()");
  h.run(module + ".Load()");
  // Without such an entry nothing is cleared, and the room is entered all the same.
  if (auto e = progressTrack(rec, "secret")->get("win_" + stem).table()) {
    e->set("done", 0);
    e->set("start", 0);
    if (scene) e->set("found", rt::newTable());
  }
  h.run("cmn.GotoRoom('" + module + "',1,true)");
  h.tick(settle);
}

}  // namespace qv::test
