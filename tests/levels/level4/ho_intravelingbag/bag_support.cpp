#include "bag_fixture.h"
#include "levels/level4/ho_intravelingbag/ho_intravelingbag.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// The car park as it stands while the bag is to be searched: the scene's gate on Zediza's car.
const char* kParkingLot = R"json({"root": "rm_lvl4parkinglot", "parent": "rooms_hub", "objects": [
  {"name": "spr_lvl4parkinglot_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "spr_lvl4parkinglot_zedizascar_ho", "at": [300, 400], "size": [200, 120],
   "state": "noinput"},
  {"name": "gho_lvl4parkinglot_intravelingbag", "at": [300, 400], "size": [120, 120],
   "up": "common_impl.GotoHo('intravelingbag')"}]})json";

}  // namespace

void BagTest::start() {
  dir = std::make_unique<TempDir>();
  launch(true);
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", "rm_lvl4parkinglot");
  reload();
}

void BagTest::launch(bool fresh) {
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  standInRoom(*h, "assets/levels/level4/rm_lvl4parkinglot/mod_lvl4parkinglot", "rm_lvl4parkinglot",
              kParkingLot);
  h->startLevel("level4", "tester", fresh);
  idle();
}

void BagTest::reload() {
  h->pf.profiles.saveAll();
  launch(false);
}

void BagTest::saveWith(const Strings& found, bool done) {
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  auto list = rt::newTable();
  for (const auto& item : found)
    list->push(rt::newTable(
        {{"item", "itm_intravelingbag_" + item}, {"object", "spr_intravelingbag_" + item}}));
  track->set(
      kEvent,
      rt::newTable(
          {{"done", done ? 1 : 0}, {"start", 1}, {"found", list}, {"unmark", rt::newTable()}}));
  reload();
}

void BagTest::enter() {
  ASSERT_EQ(room(), "rm_lvl4parkinglot");
  click(kEntryGate);
  h->hp.pointer().move(512, 20);
  idle();
}

void BagTest::idle() {
  settle(*h);
}

void BagTest::click(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
  idle();
}

void BagTest::closeCompletion() {
  h->run("int_dialog_ho.MouseDown()");
  idle();
}

Strings BagTest::clickable() const {
  Strings out;
  for (const char* item : level4::intravelingbag::kItems) {
    const std::string picture = std::string("spr_intravelingbag_") + item;
    if (exists(picture) && props(picture).input) out.push_back(item);
  }
  return out;
}

bool BagTest::done(const std::string& e) const {
  return h->rt.call("cmn", "IsEventDone", {e}).truthy();
}

std::string BagTest::room() const {
  return h->rt.call("room", "GetCurrent").toString();
}

std::string BagTest::entryOn(const std::string& track) const {
  return rt::dumpJson(
      rt::getPath(rt::Value(progressTrack(h->pf.profiles.record(), track)), {kEvent}));
}

}  // namespace qv::test

namespace qv::test {

bool BagTest::exists(const std::string& o) const {
  return h->hp.scene().exists(o);
}

}  // namespace qv::test
