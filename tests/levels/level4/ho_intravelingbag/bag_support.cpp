/*
 * Brings the game to the bag scene by building a profile, reloading from it and pressing things
 * through the headless pointer. The helpers that press run the clock until the game settles, so a
 * test reads finished state. saveWith writes into the profile that start has made, so start comes
 * first, and enter works only from the car park.
 */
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

// The car park as the sticker case's win leaves it: the scene's gate on Zediza's car.
const char* const kCaseOpened[] = {
    "beg_level4",           "clk_onfolder",        "clk_lvl4readdiary",     "opn_lvl4parkinglot",
    "get_zedizasbriefcase", "get_buildingcode",    "opn_buildingdoorfirst", "use_buildingcode",
    "win_buildingdoor",     "get_voyagersemblem1", "get_voyagersemblem2",   "get_voyagersemblem3",
    "use_voyagersemblem",   "win_zedizascar"};

}  // namespace

void BagTest::start() {
  dir = std::make_unique<TempDir>();
  launch(true);
  idle();
  // Set on the running game, then read back from the profile when the reload brings up the car
  // park.
  for (const char* e : kCaseOpened) h->run(std::string("cmn.SetEventDone('") + e + "')");
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", "rm_lvl4parkinglot");
  reload();
}

void BagTest::saveWith(const Strings& found, bool done) {
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  auto list = rt::newTable();
  for (const auto& item : found)
    list->push(rt::newTable(
        {{"item", "itm_intravelingbag_" + item}, {"object", "spr_intravelingbag_" + item}}));
  // The whole entry is replaced, so finds from earlier play do not mix with the given list.
  track->set(
      kEvent,
      rt::newTable(
          {{"done", done ? 1 : 0}, {"start", 1}, {"found", list}, {"unmark", rt::newTable()}}));
  reload();
}

void BagTest::enter() {
  ASSERT_EQ(onScreen(), "rm_lvl4parkinglot");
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
  // Going through kItems keeps panel order. A found item's picture is gone, so existence is asked
  // before its properties.
  for (const char* item : level4::intravelingbag::kItems) {
    const std::string picture = std::string("spr_intravelingbag_") + item;
    if (exists(picture) && props(picture).input) out.push_back(item);
  }
  return out;
}

}  // namespace qv::test
