#include <algorithm>
#include <memory>

#include "sanctuary_fixture.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/live_replay.h"
#include "support/room_play.h"
#include "support/strings.h"

namespace qv::test {

namespace {

const char* kRuins = R"json({"root": "rm_lvl3ruins", "parent": "rooms_hub", "objects": [
  {"name": "spr_lvl3ruins_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"}]})json";

const char* kRitual = R"json({"root": "mg_lvl3ritual", "parent": "rooms_hub", "objects": [
  {"name": "spr_lvl3ritual_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"}]})json";

}  // namespace

SanctuaryTest::SanctuaryTest()
    : RoomFixture("rm_sanctuary", "assets/levels/level3/rm_sanctuary/mod_sanctuary", "level3",
                  {"zz_oldfountain", "zz_ancientaltar", "zz_trap", "zz_niche"}) {
  standIns = [](Harness& g) {
    standInRoom(g, "assets/levels/level3/rm_lvl3ruins/mod_lvl3ruins", "rm_lvl3ruins", kRuins);
    standInRoom(g, "assets/levels/level3/mg_lvl3ritual/mod_lvl3ritual", "mg_lvl3ritual", kRitual);
  };
}

// Left out: the interface's zone frame, which stays with the zone that last carried it, also
// one that a use shut by going straight into the ritual.
Strings SanctuaryTest::steadyState() {
  Strings out = RoomFixture::steadyState();
  std::erase_if(out, [](const std::string& line) {
    // Just the text before the first space is searched, so a line that mentions the frame further
    // on is kept.
    return line.substr(0, line.find(' ')).find("_int_frame_subroom") != std::string::npos;
  });
  return out;
}

void SanctuaryTest::resume(const Strings& events, bool settle) {
  // A new directory for each call, so a test that resumes twice carries nothing over from its
  // first profile.
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", "rm_sanctuary");
  if (settle) return reload();
  h->pf.profiles.saveAll();
  launch(false);
}

void SanctuaryTest::enterRoom(const std::string& room) {
  run("cmn.GotoRoom('" + room + "')");
  idle();
}

bool SanctuaryTest::tracked(const char* file) const {
  const Strings tracks = tracksLeftFrom(*h, 1e9);
  // A part of the name is enough for a match, so callers can leave out the folder.
  return std::any_of(tracks.begin(), tracks.end(),
                     [file](const std::string& t) { return t.find(file) != t.npos; });
}

}  // namespace qv::test
