#include <algorithm>

#include "amuletcharging_fixture.h"
#include "levels/level3/mg_amuletcharging/mg_amuletcharging.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"
#include "support/scene_state.h"

namespace qv::test {

namespace {

const char* kCatacombs = R"json({"root": "rm_catacombs", "parent": "rooms_hub", "objects": [
  {"name": "spr_catacombs_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gmg_catacombs_amuletcharging", "at": [600, 400], "size": [120, 120],
   "down": "cmn.GotoRoomMDown('catacombs_amuletcharging')",
   "up": "cmn.GotoRoomMUp('catacombs_amuletcharging','mg_amuletcharging')"}]})json";

// The catacombs, with the charged amulet in the chapter's bar holder as its inventory would
// hold it.
void addStandIns(Harness& h) {
  // The lambdas below run long after this function returns, so they hold the harness by pointer
  // and it has to outlive them.
  Harness* hp = &h;
  h.module("assets/levels/level3/rm_catacombs/mod_catacombs", "rm_catacombs", [hp](rt::Table& t) {
    t.set("Init", rt::fn("test.rm_catacombs.Init", [hp](const rt::Args&) {
            auto& scene = hp->hp.scene();
            pf::headless::loadLayoutText(scene, kCatacombs, "rm_catacombs", hp->pf.log);
            // Created only when the scene has none, so a repeated Init does not make a second
            // amulet.
            if (!scene.exists("inv_chargedmagicamulet")) {
              scene.create("inv_chargedmagicamulet", pf::ObjKind::Sprite, "inventory3_hub");
              scene.set("inv_chargedmagicamulet", rt::Table{{"width", 60}, {"height", 60}});
            }
            return rt::Value();
          }));
  });
}

}  // namespace

AmuletchargingTest::AmuletchargingTest()
    : ModuleTest("mg_amuletcharging", "assets/levels/level3/mg_amuletcharging/mod_amuletcharging",
                 "win_amuletcharging", "level3") {
  standIns = addStandIns;
}

std::string side(int s) {
  return level3::amuletcharging::side(s);
}
std::string arrow(int s, int j) {
  return level3::amuletcharging::arrow(s, j);
}
std::string doneMark(int s) {
  return "spr_amuletcharging_side_" + std::to_string(s) + "_win";
}

// Replaces the folder, so a test that loops over cases gets a new profile for each. The events in
// done are added after the four given here.
void AmuletchargingTest::start(const Strings& done) {
  dir = std::make_unique<TempDir>();
  Strings all = {"beg_level3", "clk_desertfirst", "get_magicamulet", "use_magicamulet"};
  all.insert(all.end(), done.begin(), done.end());
  startOnProfile(h, *dir, "level3", true, all, addStandIns);
  idle();
}

// The state is three rows of sixteen flags and then the side in view as a fourth item. flipped
// needs three lists of arrow numbers counted from 1: {4, 6, 11} puts a 1 at places 4, 6 and 11 of
// its row and 0 elsewhere.
void AmuletchargingTest::saveBoard(const std::vector<std::vector<int>>& flipped, int shown) {
  auto t = rt::newList({});
  for (int s = 1; s <= 3; ++s) {
    auto row = rt::newList({});
    for (int j = 1; j <= 16; ++j) {
      const auto& f = flipped[static_cast<std::size_t>(s - 1)];
      row->push(std::find(f.begin(), f.end(), j) != f.end() ? 1 : 0);
    }
    t->push(row);
  }
  t->push(shown);
  auto e = entry("std");
  ASSERT_TRUE(e);
  e->set("state", t);
  reload();
}

void AmuletchargingTest::enter() {
  h->run("cmn.GotoRoom('mg_amuletcharging')");
  h->tick(1.5);
  ASSERT_EQ(room(), kGame);
}

void AmuletchargingTest::tap(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
}

void AmuletchargingTest::idle() {
  settle(*h);
}

// The stay's clock starts with the press, so kClimb seconds of it are gone on return.
void AmuletchargingTest::climb() {
  tap(kUp);
  h->tick(kClimb);
  ASSERT_EQ(backY(), 722);
}

// Taps just the arrows that differ from the pattern, in order, waiting out each flip. The flip
// that completes the pattern brings the view down by itself, which the last tick waits for, so at
// least one arrow has to be wrong at the start.
void AmuletchargingTest::matchSideInView() {
  const int s = inView();
  climb();
  const auto& pattern = level3::amuletcharging::kPatterns[static_cast<std::size_t>(s - 1)];
  for (int j = 1; j <= 16; ++j)
    if (arrowState(s, j) != pattern[static_cast<std::size_t>(j - 1)]) {
      tap(arrow(s, j));
      h->tick(kFlip);
    }
  h->tick(kClimb);
}

bool AmuletchargingTest::exists(const std::string& o) const {
  return h->hp.scene().exists(o);
}

std::string AmuletchargingTest::parent(const std::string& o) const {
  return h->hp.scene().parent(o);
}

bool AmuletchargingTest::done(const std::string& e) const {
  return h->rt.call("cmn", "IsEventDone", {e}).truthy();
}

std::string AmuletchargingTest::room() const {
  return h->rt.call("room", "GetCurrent").toString();
}

// Compares endings, so a bare name matches whatever path precedes it, and a name ending in arrow
// does not count one ending in arrow_2. The length test comes first to keep the subtraction from
// wrapping.
std::size_t AmuletchargingTest::played(const std::string& sound) const {
  const auto all = h->soundsPlayed();
  return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&sound](const auto& s) {
    return s.size() >= sound.size() && s.compare(s.size() - sound.size(), sound.size(), sound) == 0;
  }));
}

// An empty track means the one being played. Callers have to allow for a null result.
rt::TablePtr AmuletchargingTest::entry(const std::string& track) const {
  auto rec = h->pf.profiles.record();
  const std::string t = track.empty() ? currentProgress(rec).toString() : track;
  return rt::getPath(rt::Value(rec), {"progress", t, kEvent}).table();
}

// Gives -1 without an entry or a number, which no arrow state can be mistaken for.
int AmuletchargingTest::arrowState(int s, int j) const {
  auto e = entry();
  return e ? static_cast<int>(e->get("state").get(s).get(j).num(-1)) : -1;
}

int AmuletchargingTest::inView() const {
  auto e = entry();
  return e ? static_cast<int>(e->get("state").get(4).num(-1)) : -1;
}

Strings AmuletchargingTest::bar() const {
  return inventoryItems(*h);
}

}  // namespace qv::test
