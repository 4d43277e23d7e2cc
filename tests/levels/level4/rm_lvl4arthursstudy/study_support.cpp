/*
 * Puts the study into a chosen state by way of the saved profile and reads its state back for the
 * tests. resume() sets the flags in a launched game and reloads, so the room is built from saved
 * data. The readers take hints and map data from the script's globals and the search's board from
 * the profile record, while dragMap() drives the real pointer.
 */
#include <memory>
#include <utility>

#include "platform/headless/pointer.h"
#include "shared/saved_state.h"
#include "study_fixture.h"
#include "support/game_entry.h"
#include "support/live_replay.h"
#include "support/room_play.h"
#include "support/strings.h"

namespace qv::test {

namespace {

constexpr const char* kRoom = "rm_lvl4arthursstudy";

}  // namespace

Strings toTheStudy(bool withEntry) {
  Strings out = {"beg_level4", "clk_onfolder", "clk_lvl4readdiary", "opn_lvl4parkinglot",
                 "win_buildingdoor"};
  if (withEntry) out.push_back("opn_lvl4arthursstudy");
  return out;
}

StudyTest::StudyTest()
    : RoomFixture(kRoom, "assets/levels/level4/rm_lvl4arthursstudy/mod_lvl4arthursstudy", "level4",
                  {"zz_tablewithartifacts", "zz_labdoor", "zz_lockers", "zz_skeletons"}) {
  // The rooms the study leads into, empty.
  standIns = [](Harness& g) {
    standInRoom(g, "assets/levels/level4/rm_lvl4parkinglot/mod_lvl4parkinglot", "rm_lvl4parkinglot",
                R"({"root": "rm_lvl4parkinglot", "parent": "rooms_hub"})");
    standInRoom(g, "assets/levels/level4/rm_arthurslab/mod_arthurslab", "rm_arthurslab",
                R"({"root": "rm_arthurslab", "parent": "rooms_hub"})");
    standInRoom(g, "assets/levels/level4/mg_recording/mod_recording", "mg_recording",
                R"({"root": "mg_recording", "parent": "rooms_hub"})");
  };
}

// The new folder leaves earlier saves behind, so a test may call this repeatedly. The current room
// is written after the events and before the reload, which reads it to decide where the chapter
// resumes.
void StudyTest::resume(const Strings& events) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", kRoom);
  reload();
}

Strings StudyTest::steadyState() {
  return RoomFixture::steadyState(liveOnly);
}

Strings StudyTest::heard() {
  Strings out = newSounds();
  // rfind with position 0 matches at the start only, so this drops names beginning with
  // "aud_game_arrow" and keeps those that merely contain it.
  std::erase_if(out, [](const std::string& s) { return s.rfind("aud_game_arrow", 0) == 0; });
  return out;
}

void StudyTest::reenter() {
  if (onScreen() != kRoom) enterRoom(kRoom);
}

void StudyTest::enterRoom(const std::string& room) {
  run("cmn.GotoRoom('" + room + "')");
  idle();
}

std::string StudyTest::hintPlace(const std::string& event) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, "use_place"}).toString();
}

std::string StudyTest::hinted() const {
  const std::string z = h->rt.call("subroom", "GetCurrent").toString();
  // With no zone open the name is empty or "nil", and the room itself is asked for its hint.
  return h->rt.call("common_impl", "FindCurrentHintPlace", {z.empty() || z == "nil" ? kRoom : z})
      .toString();
}

std::string StudyTest::mapRecord() const {
  return canonical(rt::getPath(h->rt.global("game"), {"map_rooms", kRoom}));
}

double StudyTest::currentTask() const {
  return static_cast<double>(globalTask(h->pf.profiles.record()));
}

int StudyTest::played(const std::string& sound) const {
  int n = 0;
  for (const auto& s : h->soundsPlayed())
    if (s.substr(s.rfind('/') + 1) == sound) ++n;
  return n;
}

std::string StudyTest::search() const {
  return canonical(rt::getPath(rt::Value(h->pf.profiles.record()),
                               {"progress", "ext", "win_tablewithartifacts", "state"}));
}

void StudyTest::dragMap(const std::vector<std::pair<double, double>>& steps) {
  const auto at = h->hp.pointer().centreOf("obj_tablewithartifacts_miniho_back");
  ASSERT_TRUE(at);
  auto& p = h->hp.pointer();
  p.press(at->x, at->y);
  tick(0.05);
  for (const auto& [dx, dy] : steps) {
    // Steps count from the press and do not add up: {100, 10} then {224, 50} ends 224 to the
    // right, not 324.
    p.move(at->x + dx, at->y + dy);
    tick(0.05);
  }
  p.release();
  idle();
}

}  // namespace qv::test
