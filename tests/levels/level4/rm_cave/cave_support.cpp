/*
 * Puts a game into the cave with chosen events done and gives the tests short ways to read and
 * press things there. The constructor names the room, its module and its zones, and sets the hook
 * that adds the neighbouring rooms to a game. resume() launches a game, marks the events, writes
 * the cave as the current room and reloads, so what a test sees is rebuilt from the profile.
 */
#include <memory>

#include "cave_fixture.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/common_impl.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/scene_standin.h"
#include "support/strings.h"

namespace qv::test {

namespace {

constexpr const char* kRoom = "rm_cave";

// The plateau's fallen tree as far as the soul vessel reaches it: its gate and use place.
constexpr const char* kPlateau =
    R"json({"root": "rm_lvl4plateau", "parent": "rooms_hub", "objects": [
  {"name": "gzz_lvl4plateau_fallentree", "at": [512, 300], "size": [200, 200],
   "down": "cmn.GotoSubRoomMDown('lvl4plateau_fallentree')",
   "up": "cmn.GotoSubRoomMUp('lvl4plateau_fallentree','zz_fallentree')"},
  {"name": "zz_fallentree", "size": [700, 500], "opacity": 0, "scale_x": 0, "scale_y": 0,
   "children": [
    {"name": "spr_fallentree_back", "size": [700, 500], "state": "noinput"},
    {"name": "obj_fallentree_use_soulvessel2", "at": [100, 0], "hit": [-30, -30, 60, 60]},
    {"name": "anm_fallentree_skeleton_soul", "at": [100, -100], "size": [60, 60],
     "state": "noinput", "sequences": {"func_vessel_use": [10, 10]}}]}]})json";

}  // namespace

CaveTest::CaveTest()
    : RoomFixture(kRoom, "assets/levels/level4/rm_cave/mod_cave", "level4",
                  {"zz_lvl4obelisk", "zz_roots", "zz_prisoner", "zz_dome", "zz_chimerastatue"}) {
  // Works on the game passed in, not on h. The random source is shared, so a test can queue draws
  // on its own pointer to it.
  standIns = [this](Harness& g) {
    g.rt.setRandom(random);
    emptyRoom(g, "rm_lvl4desert", "assets/levels/level4/rm_lvl4desert/mod_lvl4desert");
    emptyRoom(g, "ho_lvl4exhibit", "assets/levels/level4/ho_lvl4exhibit/mod_lvl4exhibit");
    standInRoom(g, "assets/levels/level4/rm_lvl4plateau/mod_lvl4plateau", "rm_lvl4plateau",
                kPlateau);
  };
}

void CaveTest::resume(const Strings& events) {
  // A new directory for each call, so a test that loops over profiles starts each round without
  // the last one's progress.
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  // Written after the events and before the reload, which reads the record to decide where the
  // chapter resumes.
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", kRoom);
  reload();
}

void CaveTest::reenter() {
  // Goes in only from another room, so a game already in the cave is not made to enter it twice.
  if (onScreen() != kRoom) enterRoom(kRoom);
}

void CaveTest::enterRoom(const std::string& room) {
  run("cmn.GotoRoom('" + room + "')");
  idle();
}

std::string CaveTest::currentDialog() const {
  return calls::common_impl::currentDialog(h->game.ctx());
}

int CaveTest::partsShown(const std::string& item, int of) const {
  int n = 0;
  // Each part at full opacity adds one: with "inv_soulvessel" and 3, parts 1 and 2 shown give 2.
  for (int i = 1; i <= of; ++i) n += opacity(item + std::to_string(i)) == 1;
  return n;
}

bool CaveTest::locked() const {
  return h->locked();
}

bool CaveTest::gateLive(const std::string& gate) const {
  // A removed gate counts as not live, and none of its properties is asked for.
  if (!exists(gate)) return false;
  auto& s = h->hp.scene();
  return s.getProp(gate, "active").truthy() && s.getProp(gate, "input").truthy() &&
         s.getProp(gate, "opacity").num(0) > 0;
}

std::string CaveTest::hintField(const std::string& event, const char* field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

void CaveTest::pressContinue() {
  press("obj_character_dialog_continue");
}

void CaveTest::pressSkip() {
  press("spr_character_dialog_skip");
}

}  // namespace qv::test
