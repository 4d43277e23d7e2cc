/*
 * Builds a profile for the desert, brings it up in the room through a reload and gives the tests
 * their readings of the result. resume() writes the event flags and the current room first,
 * because the reload rebuilds the room from them. The one `random` is both the runtime's source
 * and the record of draws, so a test can queue the eagle's pauses and count them afterwards.
 */
#include <algorithm>
#include <memory>

#include "desert_fixture.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/scene_standin.h"
#include "support/strings.h"

namespace qv::test {

namespace {

constexpr const char* kRoom = "rm_lvl4desert";

}  // namespace

Strings toTheDesert(bool withEntry) {
  Strings out = {"beg_level4", "clk_onfolder", "clk_lvl4readdiary", "use_lvl4magicsand"};
  if (withEntry) out.push_back("opn_lvl4desert");
  return out;
}

DesertTest::DesertTest()
    : RoomFixture(kRoom, "assets/levels/level4/rm_lvl4desert/mod_lvl4desert", "level4",
                  {"zz_lvl4wreckage", "zz_precipice", "zz_circleofstones", "zz_stonedebris"}) {
  // The lambda keeps `this` and reads `random` when called, so it must not outlive the fixture.
  standIns = [this](Harness& g) {
    g.rt.setRandom(random);
    emptyRoom(g, "rm_lvl4plateau", "assets/levels/level4/rm_lvl4plateau/mod_lvl4plateau");
    emptyRoom(g, "rm_cave", "assets/levels/level4/rm_cave/mod_cave");
  };
}

void DesertTest::resume(const Strings& events) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", kRoom);
  reload();
}

void DesertTest::enterRoom(const std::string& room) {
  run("cmn.GotoRoom('" + room + "')");
  idle();
}

void DesertTest::reenter() {
  if (onScreen() != kRoom) enterRoom(kRoom);
}

// Left out of the comparison: the eagle, which flies after pauses drawn at random.
Strings DesertTest::steadyState() {
  std::vector<const char*> out = {"anm_lvl4desert_eagle ", "tmr_lvl4desert_timer_eagle"};
  out.insert(out.end(), liveOnly.begin(), liveOnly.end());
  return RoomFixture::steadyState(out);
}

void DesertTest::hold(const std::string& item) {
  if (!inBar(item)) give(item);
}

std::string DesertTest::hintOf(const std::string& event, const char* field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

std::string DesertTest::mapRecord() const {
  return canonical(rt::getPath(h->rt.global("game"), {"map_rooms", kRoom}));
}

Strings DesertTest::heard() {
  Strings out = newSounds();
  // rfind at position 0 is a prefix test: names beginning with "aud_game_arrow" go,
  // "aud_game_take_stuff" stays.
  std::erase_if(out, [](const std::string& s) { return s.rfind("aud_game_arrow", 0) == 0; });
  return out;
}

int DesertTest::eagleDraws() const {
  // The eagle's draws are known only by their bounds, 16 and 20; if its range changes, this pair
  // must follow or the count stays 0.
  return static_cast<int>(std::count(random->draws.begin(), random->draws.end(),
                                     std::pair<long long, long long>{16, 20}));
}

}  // namespace qv::test
