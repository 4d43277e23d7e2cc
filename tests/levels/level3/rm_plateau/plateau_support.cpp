/*
 * Builds a profile at a chosen point of the plateau's story and reads back what the room then
 * shows. The story is kept as lists of event names, which are marked done one by one through the
 * game's own script call. A reload then makes the room rebuild itself from that record. The
 * remaining helpers act on or query the running game, so they need a launch first.
 */
#include <algorithm>
#include <memory>

#include "plateau_fixture.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/room_play.h"
#include "support/scene_standin.h"
#include "support/strings.h"

namespace qv::test {

namespace {

const Strings kToTheGate = {"beg_level3", "clk_desertfirst", "clk_ritualdagger"};
// Entry p holds the events that lead from phase p to phase p + 1; entry 0 only keeps the indices
// equal to the phase numbers.
const Strings kPhases[] = {
    {},
    {"opn_plateau"},
    {"opn_intrap", "use_lvl3ridezovsbag", "win_intrap"},
    {"opn_plateauafterho"},
    {"use_ancientscroll", "get_bagcode", "use_bagcode", "win_zedizasstuff", "clk_moveawayplate",
     "get_jinglebell2", "get_lvl3deactivatedglobe"},
    {"get_lvl3activatedglobe"},
    {"use_magicpaint", "use_lvl3activatedglobe", "win_deactivation", "get_magicglobe"},
};

}  // namespace

// Phase 4 gives the desert's events plus entries 1 to 3, phase 1 the desert's alone; anything
// above 7 gives the same list as 7.
Strings plateauPhase(int phase) {
  Strings out = kToTheGate;
  for (int p = 1; p < phase && p <= 6; ++p) out = plus(out, kPhases[p]);
  return out;
}

PlateauTest::PlateauTest()
    : RoomFixture("rm_plateau", "assets/levels/level3/rm_plateau/mod_plateau", "level3",
                  {"zz_zedizasstuff", "zz_debris"}) {
  standIns = [this](Harness& g) {
    g.rt.setRandom(random);
    emptyRoom(g, "ho_intrap", "assets/levels/level3/ho_intrap/mod_intrap");
    emptyRoom(g, "mg_deactivation", "assets/levels/level3/mg_deactivation/mod_deactivation");
    emptyRoom(g, "rm_catacombs", "assets/levels/level3/rm_catacombs/mod_catacombs");
  };
}

// Left out of the comparison: the eagle, which flies after pauses drawn at random, and where in
// its shaking the tremor stands (whether it shakes is tested on its own).
Strings PlateauTest::steadyState() {
  return RoomFixture::steadyState(
      {"anm_plateau_eagle ", "tmr_plateau_timer", "anm_plateau_tremor "});
}

// Events and room must be in the record before the reload, since the entry picks its step from
// them.
void PlateauTest::resume(const Strings& events) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", "rm_plateau");
  heard_.clear();
  reload();
}

void PlateauTest::enterRoom(const std::string& room) {
  run("cmn.GotoRoom('" + room + "')");
  idle();
}

double PlateauTest::miniature(const std::string& room) const {
  return rt::getPath(rt::Value(h->pf.profiles.record()), {"rooms_minibacks", room}).num(0);
}

std::string PlateauTest::currentDialog() const {
  return h->rt.global("common_impl").get("current_dialog").toString();
}

// Everything new goes into heard_, not just the sound asked for, so counting one sound doesn't
// lose another for a later call.
int PlateauTest::count(const std::string& sound) {
  for (auto& s : newSounds()) heard_.push_back(s);
  return static_cast<int>(std::count(heard_.begin(), heard_.end(), sound));
}

// Steps 0.1 s instead of running to idle, so the next phrase can be checked while its lip sync
// still plays.
void PlateauTest::continueDialogue() {
  EXPECT_TRUE(h->hp.pointer().click("spr_character_dialog_continue"));
  tick(0.1);
}

void PlateauTest::skipDialogue() {
  EXPECT_TRUE(h->hp.pointer().click("spr_character_dialog_skip"));
  tick(0.1);
}

bool PlateauTest::tracked(const char* file) const {
  const Strings tracks = tracksLeftFrom(*h, 1e9);
  return std::any_of(tracks.begin(), tracks.end(),
                     [file](const std::string& t) { return t.find(file) != t.npos; });
}

}  // namespace qv::test
