/*
 * Drives a real game without a screen for the travel notes tests. A test starts on a new temporary
 * profile, enters the scene by a room change or writes a half-played entry and reloads it, then
 * presses objects through the pointer. The helpers that act end by running the clock until nothing
 * moves, so a test can read the scene straight after them. The reading helpers take their answers
 * from the scene, the saved record or the game's modules and change nothing.
 */
#include <algorithm>

#include "levels/level3/ho_travelnotes/ho_travelnotes.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"
#include "support/scene_state.h"
#include "travelnotes_fixture.h"

namespace qv::test {

namespace {

const char* kCatacombs = R"json({"root": "rm_catacombs", "parent": "rooms_hub", "objects": [
  {"name": "spr_catacombs_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gho_catacombs_travelnotes", "at": [300, 400], "size": [120, 120], "state": "noinput"}]})json";

// The items the reward adds, removes and lights, laid in the chapter's bar holder as its
// inventory would hold them.
void addStandIns(Harness& h) {
  // The callbacks run long after this function has returned, so they hold the harness by pointer
  // and it must outlive them.
  Harness* hp = &h;
  h.module("assets/levels/level3/rm_catacombs/mod_catacombs", "rm_catacombs", [hp](rt::Table& t) {
    t.set("Init", rt::fn("test.rm_catacombs.Init", [hp](const rt::Args&) {
            auto& scene = hp->hp.scene();
            pf::headless::loadLayoutText(scene, kCatacombs, "rm_catacombs", hp->pf.log);
            // The items hang under the inventory, not the room, so they can already be there when
            // the room is set up again; creating only what is missing keeps the state they have
            // reached.
            for (const char* item : {"inv_travellog", "inv_jewelstone", "inv_preciousstatuette"})
              if (!scene.exists(item)) {
                scene.create(item, pf::ObjKind::Sprite, "inventory3_hub");
                scene.set(item, rt::Table{{"width", 60}, {"height", 60}});
              }
            if (!scene.exists("inv_preciousstatuette_star_light")) {
              scene.create("inv_preciousstatuette_star_light", pf::ObjKind::Sprite,
                           "inv_preciousstatuette");
              // The star is put out only when it is first made. A later visit to the room
              // therefore leaves a star the reward has lit as it is.
              scene.setProp("inv_preciousstatuette_star_light", "opacity", 0);
            }
            return rt::Value();
          }));
  });
}

}  // namespace

TravelnotesTest::TravelnotesTest()
    : ModuleTest("ho_travelnotes", "assets/levels/level3/ho_travelnotes/mod_travelnotes",
                 "win_travelnotes", "level3") {
  standIns = addStandIns;
}

void TravelnotesTest::start(const Strings& done) {
  dir = std::make_unique<TempDir>();
  // Assigned afresh and then extended, so a second start() in one test does not inherit the events
  // of the first.
  done_ = {"beg_level3", "clk_desertfirst", "get_travellog", "use_fastenerpart"};
  done_.insert(done_.end(), done.begin(), done.end());
  startOnProfile(h, *dir, "level3", true, done_, addStandIns);
  idle();
}

// Needs a story track in the profile. Without record the entry is left untouched, whatever exit
// room it holds. A failed ASSERT returns to the test, which then carries on, so later failures may
// only follow from this one.
void TravelnotesTest::enterFrom(const std::string& from, bool record) {
  if (room() != from) {
    h->run("cmn.GotoRoom('" + from + "')");
    idle();
  }
  ASSERT_EQ(room(), from);
  if (record) {
    auto track = progressTrack(h->pf.profiles.record(), "std");
    ASSERT_TRUE(track);
    // Written before the room change, as the travel log does it, so the scene finds it on
    // entering.
    rt::ensureTable(track, kEvent)->set("exitroom", from);
  }
  h->run("cmn.GotoRoom('ho_travelnotes')");
  idle();
  ASSERT_EQ(room(), kScene);
}

void TravelnotesTest::leave() {
  click(kExitGate);
}

// Stage and words are written as given and not checked against each other, so the caller must pass
// a matching pair. Stage 3 with pages 1 and 2 and two words of page 3 gives the flags [1,1,1],
// [1,1,1], [1,1,0], [0,0,0] and eight finds. A name not in kWords is dropped silently.
void TravelnotesTest::saveAt(int stage, const Strings& found, bool won) {
  using level3::travelnotes::kWords;
  auto track = progressTrack(h->pf.profiles.record(), "std");
  ASSERT_TRUE(track);
  auto flags = rt::newTable();
  auto list = rt::newTable();
  for (std::size_t p = 0; p < kWords.size(); ++p) {
    auto page = rt::newList({0, 0, 0});
    for (std::size_t k = 0; k < kWords[p].size(); ++k)
      if (std::find(found.begin(), found.end(), kWords[p][k]) != found.end()) {
        // The saved lists count from 1, the C++ arrays from 0.
        page->set(static_cast<double>(k + 1), 1);
        list->push(rt::newTable(
            {{"task", "phrase" + std::to_string(p + 1)}, {"object", picture(kWords[p][k])}}));
      }
    flags->push(page);
  }
  // Only the keys set below are replaced; others already in the entry, such as the exit room,
  // stay.
  auto e = rt::ensureTable(track, kEvent);
  e->set("done", won ? 1 : 0);
  e->set("start", 1);
  e->set("stage", rt::newList({stage, 5}));
  e->set("voice_found", flags);
  e->set("found", list);
  e->set("unmark", rt::newTable());
  reload();
}

// Returns after the word's flight and any page turn it sets off. To look at the scene in between,
// press the picture through the pointer.
void TravelnotesTest::find(const std::string& word) {
  click(picture(word));
}

void TravelnotesTest::idle() {
  settle(*h);
}

void TravelnotesTest::click(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
  idle();
}

void TravelnotesTest::closeCompletion() {
  h->run("int_dialog_ho.MouseDown()");
  idle();
}

bool TravelnotesTest::exists(const std::string& o) const {
  return h->hp.scene().exists(o);
}

std::string TravelnotesTest::parent(const std::string& o) const {
  return h->hp.scene().parent(o);
}

bool TravelnotesTest::done(const std::string& e) const {
  return h->rt.call("cmn", "IsEventDone", {e}).truthy();
}

std::string TravelnotesTest::room() const {
  return h->rt.call("room", "GetCurrent").toString();
}

std::size_t TravelnotesTest::played(const std::string& sound) const {
  return timesPlayed(*h, sound);
}

// Reads the track being played, so in an extras replay it gives the replay's stage and not the
// story's. With no entry yet it gives 0.
int TravelnotesTest::stage() const {
  auto track = currentTrack(h->pf.profiles.record());
  return static_cast<int>(rt::getPath(rt::Value(track), {kEvent, "stage", 1}).num(0));
}

std::string TravelnotesTest::flags() const {
  auto track = currentTrack(h->pf.profiles.record());
  return rt::dumpJson(rt::getPath(rt::Value(track), {kEvent, "voice_found"}));
}

rt::Value TravelnotesTest::sceneField(const char* key) const {
  return h->rt.global(kScene).get(key);
}

Strings TravelnotesTest::bar() const {
  return inventoryItems(*h);
}

}  // namespace qv::test
