/*
 * Sets up lab profiles from lists of finished events and moves the running game into the room.
 * Each list extends the one before it, so a later stage carries the earlier events too. Resuming
 * launches a game, marks the events done, names the room in the current track and then reloads, so
 * the room is built from the record and not played up to.
 */
#include <memory>

#include "lab_fixture.h"
#include "shared/calls/common_impl.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/strings.h"

namespace qv::test {

namespace {

constexpr const char* kRoom = "rm_arthurslab";

}  // namespace

Strings toTheLab() {
  return {"beg_level4",         "clk_onfolder",     "clk_lvl4readdiary",
          "opn_lvl4parkinglot", "win_buildingdoor", "opn_lvl4arthursstudy",
          "use_fishfood",       "get_arthurspass",  "use_arthurspass"};
}

Strings atTheKey() {
  return plus(toTheLab(), {"opn_arthurslab"});
}

Strings afterTheKey() {
  return plus(atTheKey(), {"get_machinekey"});
}

LabTest::LabTest()
    : RoomFixture(kRoom, "assets/levels/level4/rm_arthurslab/mod_arthurslab", "level4",
                  {"zz_labtable", "zz_lockerwithchemicals", "zz_radioactivitydatingmachine"}) {
  standIns = [](Harness& g) {
    standInRoom(g, "assets/levels/level4/ho_observation/mod_observation", "ho_observation",
                R"({"root": "ho_observation", "parent": "rooms_hub"})");
    standInRoom(g, "assets/levels/level4/mg_recording/mod_recording", "mg_recording",
                R"({"root": "mg_recording", "parent": "rooms_hub"})");
  };
}

void LabTest::resume(const Strings& events) {
  // A new directory for each call keeps flags from an earlier resume in the same test out of this
  // one.
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  // The room must be recorded before the reload, which is what enters it.
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", kRoom);
  reload();
}

void LabTest::reenter() {
  if (onScreen() != kRoom) enterRoom(kRoom);
}

void LabTest::enterRoom(const std::string& room) {
  run("cmn.GotoRoom('" + room + "')");
  idle();
}

std::string LabTest::currentDialog() const {
  return calls::common_impl::currentDialog(h->game.ctx());
}

Strings LabTest::heard() {
  Strings out = newSounds();
  // A match at position 0 makes this a prefix test.
  std::erase_if(out, [](const std::string& s) { return s.rfind("aud_game_arrow", 0) == 0; });
  return out;
}

void LabTest::pressContinue() {
  press("obj_character_dialog_continue");
}

}  // namespace qv::test
