/*
 * Drives the ritual's room for the tests: it puts the game on a fresh profile, presses and drags
 * in it, and reads back what it saved. Helpers act through the headless pointer and then let time
 * pass, and most of them assert the state they should have reached. Reads go to the profile
 * record, where entry() finds the ritual's table and field() takes one of the six numbered parts
 * of its board. An ASSERT in a helper ends that helper only, so the calling test runs on after the
 * failure.
 */
#include "levels/level3/mg_lvl3ritual/mg_lvl3ritual.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "ritual_fixture.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// Only what the ritual's take and gates touch is laid out here. The gate's two scripts are what
// carry a press in the sanctuary into mg_lvl3ritual.
const char* kSanctuary = R"json({"root": "rm_sanctuary", "parent": "rooms_hub", "objects": [
  {"name": "spr_sanctuary_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "spr_sanctuary_ancientaltar_mg_water", "at": [500, 400], "size": [80, 40],
   "state": ["noinput", "clear"]},
  {"name": "anm_sanctuary_ancientaltar_amulet", "at": [500, 360], "size": [60, 60],
   "state": ["noinput", "clear"]},
  {"name": "gmg_sanctuary_lvl3ritual", "at": [600, 400], "size": [120, 120],
   "down": "cmn.GotoRoomMDown('sanctuary_lvl3ritual')",
   "up": "cmn.GotoRoomMUp('sanctuary_lvl3ritual','mg_lvl3ritual')"}]})json";

// The sanctuary, with the charged amulet in the chapter's bar holder as its inventory would hold
// it.
void addStandIns(Harness& h) {
  // Both lambdas hold a copy of this pointer, since Init runs after addStandIns has returned; the
  // harness has to outlive them.
  Harness* hp = &h;
  h.module("assets/levels/level3/rm_sanctuary/mod_sanctuary", "rm_sanctuary", [hp](rt::Table& t) {
    t.set("Init", rt::fn("test.rm_sanctuary.Init", [hp](const rt::Args&) {
            auto& scene = hp->hp.scene();
            pf::headless::loadLayoutText(scene, kSanctuary, "rm_sanctuary", hp->pf.log);
            // Init can run again on a later entry, and the amulet hangs under the inventory's hub
            // instead of the room, so one already there is kept.
            if (!scene.exists("inv_chargedguardianamulet")) {
              scene.create("inv_chargedguardianamulet", pf::ObjKind::Sprite, "inventory3_hub");
              scene.set("inv_chargedguardianamulet", rt::Table{{"width", 60}, {"height", 60}});
            }
            return rt::Value();
          }));
  });
}

rt::TablePtr list(const std::vector<int>& values) {
  auto t = rt::newList({});
  for (int v : values) t->push(v);
  return t;
}

}  // namespace

RitualTest::RitualTest()
    : ModuleTest("mg_lvl3ritual", "assets/levels/level3/mg_lvl3ritual/mod_lvl3ritual",
                 "win_lvl3ritual", "level3") {
  standIns = addStandIns;
}

std::string tile(int n) {
  return level3::lvl3ritual::tile(n);
}
std::string sprite(int k) {
  return "spr_lvl3ritual_" + level3::lvl3ritual::itemName(k);
}
std::string clickArea(int k) {
  return "obj_lvl3ritual_clk_" + level3::lvl3ritual::itemName(k);
}
std::string picking(int k) {
  return "anm_lvl3ritual_" + level3::lvl3ritual::itemName(k);
}

// The arguments follow the saved order, the one field() counts from 1: tiles, first pouring,
// picked flags, vase, second pouring, amulet.
rt::TablePtr board(const std::vector<int>& tiles, int poured1, const std::vector<int>& picked,
                   const std::vector<int>& vase, int poured2, int amulet) {
  // A single element stands for the solved board, so {1} is written as the number 1 and nine
  // elements as a list.
  const rt::Value b = tiles.size() == 1 ? rt::Value(tiles[0]) : rt::Value(list(tiles));
  return rt::newList({b, poured1, list(picked), list(vase), poured2, amulet});
}

// SetUp has already called this once; a test that loops calls it again to get a new directory and
// an unplayed profile for each case.
void RitualTest::start(const Strings& done) {
  dir = std::make_unique<TempDir>();
  Strings all = {"beg_level3", "clk_desertfirst", "use_guardiansamulet", "use_darkwaterjug"};
  all.insert(all.end(), done.begin(), done.end());
  startOnProfile(h, *dir, "level3", true, all, addStandIns);
  idle();
}

void RitualTest::saveState(rt::TablePtr state) {
  auto e = entry("std");
  ASSERT_TRUE(e);
  e->set("state", std::move(state));
  reload();
}

void RitualTest::enter() {
  h->run("cmn.GotoRoom('mg_lvl3ritual')");
  h->tick(1.5);
  ASSERT_EQ(room(), kGame);
}

void RitualTest::tap(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
}

void RitualTest::idle() {
  if (inReplay)
    h->tick(3);
  else
    settle(*h);
}

void RitualTest::openPanel() {
  tap(kLeftVase);
  h->tick(0.55);
  ASSERT_EQ(props(kPanel).opacity, 1);
}

void RitualTest::clickTiles(const std::vector<int>& tiles) {
  for (int t : tiles) {
    tap(tile(t));
    h->tick(0.35);
  }
  h->tick(0.55);
}

// Holds only from the start board, which comes up solved when each tile is clicked once.
void RitualTest::solveBoard() {
  openPanel();
  clickTiles({1, 2, 3, 4, 5, 6, 7, 8, 9});
  ASSERT_EQ(tiles(), "solved");
}

void RitualTest::pourFirst() {
  tap(kWater);
  idle();
  ASSERT_EQ(field(2).num(0), 1);
}

void RitualTest::pick(int k) {
  tap(clickArea(k));
  idle();
}

// A true result from drag() says the gesture was made, not that the vase accepted the sprite;
// callers check vase() for that.
void RitualTest::dropInVase(int k) {
  ASSERT_TRUE(h->hp.pointer().drag(sprite(k), kRightVase)) << sprite(k);
  idle();
}

bool RitualTest::done(const std::string& e) const {
  return h->rt.call("cmn", "IsEventDone", {e}).truthy();
}

std::string RitualTest::room() const {
  return h->rt.call("room", "GetCurrent").toString();
}

std::size_t RitualTest::played(const std::string& sound) const {
  return timesPlayed(*h, "/" + sound);
}

// An empty track means the one being played. The result can be null, which field() allows for.
rt::TablePtr RitualTest::entry(const std::string& track) const {
  auto rec = h->pf.profiles.record();
  const std::string t = track.empty() ? currentProgress(rec).toString() : track;
  return rt::getPath(rt::Value(rec), {"progress", t, kEvent}).table();
}

rt::Value RitualTest::field(int f) const {
  auto e = entry();
  return e ? e->get("state").get(f) : rt::Value();
}

// Another number than 1 reads as "number" and a tile that is no number as "?", so a damaged board
// cannot pass for a good one.
std::string RitualTest::tiles() const {
  const rt::Value b = field(1);
  if (b.isNumber()) return b.num(0) == 1 ? "solved" : "number";
  std::string s;
  for (int n = 1; n <= 9; ++n) s += b.get(n).isNumber() ? std::to_string(b.get(n).integer()) : "?";
  return s;
}

// Kept in drop order. A missing field and an empty vase both come back as an empty vector.
std::vector<int> RitualTest::vase() const {
  std::vector<int> in;
  const rt::Value v = field(4);
  if (v.isTable())
    for (const auto& e : v.table()->list()) in.push_back(static_cast<int>(e.integer()));
  return in;
}

}  // namespace qv::test
