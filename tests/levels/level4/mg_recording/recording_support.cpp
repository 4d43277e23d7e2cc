/*
 * Brings the game to the recording's entrance and reads back its levers and music for the tests. A
 * test calls resume() first, which builds the profile and relaunches on it, then enterFromStudy(),
 * and only then clicks levers. The board is read from the profile's record, while lever places
 * come from the scene. music() keeps a cursor into the sound history, so a call reports just what
 * came since the one before.
 */
#include <memory>

#include "levels/level4/level4_tables.h"
#include "platform/headless/media.h"
#include "platform/headless/pointer.h"
#include "recording_fixture.h"
#include "runtime/json.h"
#include "runtime/value.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {

// The chapter's events up to the gramophone's last item.
RoomFixture::Strings toTheGramophone() {
  RoomFixture::Strings out;
  for (const char* e : level4::tables().progressNames) {
    out.push_back(e);
    // The test follows the push, so the handle itself is in the list.
    if (out.back() == "use_gramophonehandle") break;
  }
  return out;
}

}  // namespace

RecordingTest::RecordingTest()
    : RoomFixture(kGame, "assets/levels/level4/mg_recording/mod_recording", "level4", {}) {
  standIns = [](Harness& g) {
    standInRoom(g, "assets/levels/level4/rm_lvl4parkinglot/mod_lvl4parkinglot", "rm_lvl4parkinglot",
                R"({"root": "rm_lvl4parkinglot", "parent": "rooms_hub"})");
    standInRoom(g, "assets/levels/level4/rm_arthurslab/mod_arthurslab", "rm_arthurslab",
                R"({"root": "rm_arthurslab", "parent": "rooms_hub"})");
  };
}

void RecordingTest::resume(const Strings& more) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : toTheGramophone()) h->run("cmn.SetEventDone('" + e + "')");
  for (const auto& e : more) h->run("cmn.SetEventDone('" + e + "')");
  // Written into the record before reload(), since the relaunch is what opens in this room.
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", kStudy);
  reload();
  musicSeen_ = h->hp.sound().history().size();
}

void RecordingTest::enterFromStudy() {
  ASSERT_EQ(onScreen(), kStudy);
  press(kEntryGate);
  tick(1);
  ASSERT_EQ(onScreen(), kGame);
  music();
}

void RecordingTest::tap(const std::string& o) {
  // ASSERT_TRUE returns from this helper alone, so the calling test runs on after a failure.
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
}

void RecordingTest::click(int lever) {
  tap("spr_recording_lever_" + std::to_string(lever));
  // Outlasts a one-step move of 0.15 s, during which input is locked.
  tick(0.25);
}

rt::TablePtr RecordingTest::gameEntry(const std::string& track) const {
  return rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", track, kWin}).table();
}

std::string RecordingTest::board(const std::string& track) const {
  auto e = gameEntry(track);
  return e ? rt::dumpJson(e->get("state")) : "none";
}

RoomFixture::Strings RecordingTest::music() {
  Strings out;
  const auto& all = h->hp.sound().history();
  for (std::size_t i = musicSeen_; i < all.size(); ++i) {
    const auto& e = all[i];
    if (e.channel != "mus" || (e.op != "play" && e.op != "stop")) continue;
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, which keeps the whole path.
    const std::string file = e.path.substr(e.path.rfind('/') + 1);
    out.push_back(e.op == "play" ? "play " + file
                                 : "stop " + file + " " + rt::formatNumber(e.fade));
  }
  musicSeen_ = all.size();
  return out;
}

double RecordingTest::leverX(int lever) const {
  return h->props("spr_recording_lever_" + std::to_string(lever)).x;
}

}  // namespace qv::test
