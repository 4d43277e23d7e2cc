#include <algorithm>
#include <memory>

#include "platform/headless/pointer.h"
#include "ruins_fixture.h"
#include "shared/calls/common_impl.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/strings.h"

namespace qv::test {

namespace {

constexpr const char* kRoom = "rm_lvl4ruins";

}  // namespace

Strings toTheRuins() {
  return {"beg_level4",        "opn_arthurslab",  "win_radioactivitydatingmachine",
          "opn_arthurslabdlg", "opn_observation", "win_observation"};
}

Strings inTheRuins() {
  return plus(toTheRuins(), {"opn_lvl4ruins"});
}

Strings atTheGuardian() {
  return plus(inTheRuins(),
              {"use_trapscheme", "use_stonesphere", "win_passtrap", "get_lvl4allseeingeye"});
}

RuinsTest::RuinsTest()
    : RoomFixture(kRoom, "assets/levels/level4/rm_lvl4ruins/mod_lvl4ruins", "level4",
                  {"zz_lvl4basrelief", "zz_lvl4trap", "zz_lvl4fountain"}) {
  standIns = [](Harness& g) {
    standInRoom(g, "assets/levels/level4/rm_lvl4desert/mod_lvl4desert", "rm_lvl4desert",
                R"({"root": "rm_lvl4desert", "parent": "rooms_hub"})");
  };
}

void RuinsTest::resume(const Strings& events) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  // Written before the reload, which has to find the ruins as the room to come back to.
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", kRoom);
  reload();
}

void RuinsTest::reenter() {
  if (onScreen() != kRoom) enterRoom(kRoom);
}

void RuinsTest::enterRoom(const std::string& room) {
  run("cmn.GotoRoom('" + room + "')");
  idle();
}

std::string RuinsTest::currentDialog() const {
  return calls::common_impl::currentDialog(h->game.ctx());
}

bool RuinsTest::ambience(const std::string& file) const {
  const auto playing = h->pf.sound.playing("env");
  // A substring match, so a bare name finds its track whatever path or extension surrounds it.
  return std::any_of(playing.begin(), playing.end(),
                     [&file](const std::string& p) { return p.find(file) != std::string::npos; });
}

void RuinsTest::click(const std::string& object) {
  EXPECT_TRUE(h->hp.pointer().click(object)) << object;
  // Just 0.05 s pass, so a test can still look at what the click has begun.
  tick(0.05);
}

}  // namespace qv::test
