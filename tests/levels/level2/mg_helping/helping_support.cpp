#include "helping_fixture.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {

// What the game's parts change in the subway, and its way back into the game.
const char* kSubway = R"json({"root": "rm_subway2", "parent": "rooms_hub", "objects": [
  {"name": "spr_subway2_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gmg_subway2_helping", "at": [500, 300], "size": [100, 100]},
  {"name": "anm_subway2_sandman", "at": [700, 400], "size": [100, 200]}]})json";

}  // namespace

void HelpingTest::launch(bool fresh) {
  if (fresh) dir = std::make_unique<TempDir>();
  startOnProfile(h, *dir, "level2", fresh, {"beg_level2"}, [this](Harness& next) {
    // A relaunch replaces the script, so draws queued before it are lost.
    random = std::make_shared<rt::ScriptedRandom>();
    next.rt.setRandom(random);
    standInRoom(next, "assets/levels/level2/rm_subway2/mod_subway2", "rm_subway2", kSubway);
  });
}

void HelpingTest::draw(const std::vector<int>& kinds, double pause) {
  for (int k : kinds) {
    // Kinds {9, 2} with the default pause queue 9, 1, 0.9, then 2, 1, 0.9.
    random->queueRange(k);
    random->queueRange(1);
    random->queueUnit(pause);
  }
}

void HelpingTest::enter() {
  run("cmn.GotoRoom('mg_helping')");
  for (int i = 0; i < 300 && !(onScreen() == "mg_helping" && h->props("mg_helping").input); ++i)
    tick(0.01);
  ASSERT_EQ(onScreen(), "mg_helping");
}

void HelpingTest::leave() {
  run("cmn.GotoRoom('rm_subway2')");
  tick(2);
}

double HelpingTest::charge(const std::string& track) {
  auto e = entry(track);
  // The state list counts from 1; -1 means no entry or no number.
  return e ? rt::getPath(rt::Value(e), {"state", 1}).num(-1) : -1;
}

void HelpingTest::setCharge(double c) {
  entry()->set("state", rt::newList({c}));
  reload();
}

int HelpingTest::sounds(const std::string& stem) {
  int n = 0;
  for (const auto& s : h->soundsPlayed())
    if (s.find("sfx/aud_mg_helping_" + stem) != std::string::npos) ++n;
  return n;
}

}  // namespace qv::test
