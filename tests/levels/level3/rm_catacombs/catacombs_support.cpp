/*
 * Prepares a saved profile, restarts the game on it, and then acts on the running room or reads it
 * back for the catacombs tests. Both ways of resuming write progress into a launched game's
 * profile record and reload, so the room is built from saved state. The actions then go through
 * the pointer, drops or the game's own script calls, while the readers take values from the script
 * globals or the profile record.
 */
#include "catacombs_fixture.h"
#include "platform/headless/pointer.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/playthrough.h"
#include "support/room_play.h"

namespace qv::test {

CatacombsTest::CatacombsTest()
    : RoomFixture("rm_catacombs", "assets/levels/level3/rm_catacombs/mod_catacombs", "level3",
                  {"zz_obelisk", "zz_fallen", "zz_tombstone"}) {}

// Left out of the comparison: the light's follow timer, which re-arms itself while it runs, and
// where in its idle the guardian stands.
Strings CatacombsTest::steadyState() {
  return RoomFixture::steadyState({"tmr_catacombs_timer", "anm_catacombs_guardian "});
}

namespace {

// Changes only the profile of the game already launched; the caller must reload before the room
// reflects it.
void marked(CatacombsTest& t, const std::string& last, const Strings& more) {
  markListedThrough(*t.h, last);
  for (const auto& e : more) t.h->run("cmn.SetEventDone('" + e + "')");
  trackCommon(currentTrack(t.h->pf.profiles.record()))->set("currentroom", "rm_catacombs");
}

}  // namespace

// A new directory for each call lets one test resume several times in a loop without carrying
// progress over.
void CatacombsTest::resume(const std::string& last, const Strings& more) {
  dir = std::make_unique<TempDir>();
  launch(true);
  marked(*this, last, more);
  reload();
}

// The board holds the current scene, then the placed flags of each scene: "[2,[1,1,1],[0,1,0]]" is
// scene 2 with its second item placed. Only the JSON syntax is checked here, so a well-formed but
// damaged board still reaches the game.
void CatacombsTest::resumeInEncounter(const std::string& board) {
  dir = std::make_unique<TempDir>();
  launch(true);
  marked(*this, "get_summonstaff", {"use_summonstaff"});
  rt::Value state;
  std::string err;
  ASSERT_TRUE(rt::parseJsonText(board, state, err)) << err;
  rt::ensureTable(currentTrack(h->pf.profiles.record()), "win_lvl3guard")->set("state", state);
  reload();
}

void CatacombsTest::enterRoom(const std::string& room) {
  run("cmn.GotoRoom('" + room + "')");
  idle();
}

void CatacombsTest::lighterOut() {
  drop("inv_oldlighter", "obj_catacombs_use_oldlighter2");
  ASSERT_TRUE(isDone("use_oldlighter2"));
}

// A fixed two seconds, not a run until idle, so that after the last point the caller can still
// observe the locked input.
void CatacombsTest::clickPoint(int n) {
  EXPECT_TRUE(h->hp.pointer().click("obj_catacombs_use_oldlighter2_" + std::to_string(n)));
  tick(2);
}

int CatacombsTest::played(const std::string& sound) const {
  return static_cast<int>(timesPlayed(*h, sound));
}

std::string CatacombsTest::mapRecord(const std::string& room) const {
  return canonical(rt::getPath(h->rt.global("game"), {"map_rooms", room}));
}

// The fallback of -1 keeps an absent count distinct from 0, which means no tasks are left.
double CatacombsTest::tasksLeft(const std::string& room) const {
  return rt::getPath(h->rt.global("game"), {"map_rooms", room, 3}).num(-1);
}

double CatacombsTest::miniature(const std::string& room) const {
  return rt::getPath(rt::Value(h->pf.profiles.record()), {"rooms_minibacks", room}).num(0);
}

std::string CatacombsTest::currentDialog() const {
  return h->rt.global("common_impl").get("current_dialog").toString();
}

double CatacombsTest::task() const {
  return static_cast<double>(globalTask(h->pf.profiles.record()));
}

void CatacombsTest::continueGuard() {
  EXPECT_TRUE(h->hp.pointer().click("obj_catacombs_dialog_lvl3guard_continue"));
  idle();
}

void CatacombsTest::dragItem(int s, int i, const std::string& target) {
  const std::string item =
      "spr_catacombs_dialog_lvl3guard_scene_" + std::to_string(s) + "_item_" + std::to_string(i);
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

std::string CatacombsTest::hintField(const std::string& event, const std::string& key) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, key}).toString();
}

}  // namespace qv::test
