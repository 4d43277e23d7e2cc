/*
 * Turns a story step into the events done by then, marks them in the profile and reloads, so a
 * test meets the room in that state. The readers draw on two sources: the profile's current track
 * for a puzzle's board, the running game's table for hints and the map. They go through the
 * launched game, so resume comes first.
 */
#include <memory>

#include "carpark_fixture.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/strings.h"

namespace qv::test {

namespace {

const Strings kToTheCarPark = {"beg_level4", "clk_onfolder", "clk_lvl4readdiary"};
// The empty entry at 0 lets a step's number serve as its index.
const Strings kSteps[] = {
    {},
    {"opn_lvl4parkinglot", "get_zedizasbriefcase", "get_archaeologistbrush", "get_buildingcode",
     "opn_buildingdoorfirst", "get_tribalnecklace"},
    {"use_buildingcode"},
    {"win_buildingdoor", "get_engineoil", "use_engineoil", "clk_goingthroughdocuments",
     "get_glovecompartmentkey", "get_voyagersemblem1", "use_glovecompartmentkey",
     "opn_lvl4arthursstudy", "get_hammer", "get_voyagersemblem2", "get_voyagersemblem3"},
    {"use_hammer"},
    {"use_voyagersemblem"},
    {"win_zedizascar", "win_intravelingbag"},
};

}  // namespace

// Steps add up: 2 gives the three opening events, then those of steps 1 and 2. Zero or less gives
// the opening three alone, and anything above 6 counts as 6.
Strings carParkAt(int step) {
  Strings out = kToTheCarPark;
  for (int s = 1; s <= step && s <= 6; ++s) out = plus(out, kSteps[s]);
  return out;
}

CarParkTest::CarParkTest()
    : RoomFixture("rm_lvl4parkinglot", "assets/levels/level4/rm_lvl4parkinglot/mod_lvl4parkinglot",
                  "level4", {"zz_zedizascar", "zz_buildingdoor", "zz_truck"}) {}

void CarParkTest::resume(const Strings& events) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", "rm_lvl4parkinglot");
  // Comes last, so that the events and the room are set before the reload.
  reload();
}

std::string CarParkTest::board(const std::string& event) const {
  return rt::dumpJson(rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())),
                                  {rt::Value(event), rt::Value("state")}));
}

std::string CarParkTest::hintOf(const std::string& event, const char* field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

std::string CarParkTest::mapRecord() const {
  return canonical(rt::getPath(h->rt.global("game"), {"map_rooms", "rm_lvl4parkinglot"}));
}

void CarParkTest::hold(const std::string& item) {
  if (!inBar(item)) give(item);
}

}  // namespace qv::test
