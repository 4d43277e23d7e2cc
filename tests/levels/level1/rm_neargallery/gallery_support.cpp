/*
 * Drives the near gallery for the tests by running script calls and real bar drags on a headless
 * game, then reading the result back from scene, profile and logs. A test picks its flags with
 * start, which ends in a reload, and then enters the room, opens a zone and acts. Each action
 * waits for the game to come to rest, so a check that follows sees the settled state. Sounds and
 * wrong uses are counted between reads, so reading them also clears them.
 */
#include <algorithm>
#include <utility>

#include "gallery_fixture.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/strings.h"

namespace qv::test {

namespace {

// The car park's opening, which every game plays before the gallery; left
// undone, a reloaded game starts it again in the car park.
const char* const kCarParkOpening[] = {"beg_level1",   "clk_parkinglotdlg", "opn_parkinglot",
                                       "tutor_enable", "tutor_2",           "opn_parkinglotbbt",
                                       "tutor_15",     "tutor_22",          "tutor_14"};

// The subway is not built: a stand-in with what the power-on changes there.
const char* kSubway =
    R"js({"root": "rm_subway", "parent": "rooms_hub", "objects": [
  {"name": "spr_subway_back1", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "spr_subway_back2", "at": [512, 384], "size": [1024, 768], "opacity": 0,
   "state": "noinput"},
  {"name": "spr_turnstile_shoe", "at": [200, 500], "size": [40, 40]},
  {"name": "spr_turnstile_line", "at": [240, 500], "size": [40, 40]},
  {"name": "spr_oldcarriage_stick_dark", "at": [600, 500], "size": [40, 40]},
  {"name": "spr_booth_ancientdiadem", "at": [800, 500], "size": [40, 40]}]})js";

void registerSubway(Harness& h) {
  Harness* hh = &h;
  h.module("assets/levels/level1/rm_subway/mod_subway", "rm_subway", [hh](rt::Table& t) {
    t.set("Init", rt::fn("rm_subway.Init", [hh](const rt::Args&) {
            pf::headless::loadLayoutText(hh->hp.scene(), kSubway, "rm_subway", hh->pf.log);
            hh->rt.call("room", "Define", {"rm_subway"});
            return rt::Value();
          }));
  });
}

}  // namespace

const Strings kMet = {"opn_neargallery", "clk_neargalleryfirst"};

GalleryTest::GalleryTest()
    : ModuleTest("rm_neargallery", "assets/levels/level1/rm_neargallery/mod_neargallery", "",
                 "level1") {
  standIns = registerSubway;
  start({});
}

// Tests call this again for every case in a loop: the new folder drops the previous profile,
// including the empty one made by the constructor. Events are only marked done here; their
// handlers are not called.
void GalleryTest::start(const Strings& events) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const char* e : kCarParkOpening) h->run(std::string("cmn.SetEventDone('") + e + "')");
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  reload();
}

// The wrapper must be put in again for each game, as a reload brings a new one. It passes the call
// on to the handler it replaced, so a refused item still gets its normal reaction. The wrong-use
// count is not cleared here and carries over a reload until it is read, while sounds played up to
// this point are skipped.
void GalleryTest::afterReload() {
  idle();
  auto cmn = h->rt.module("cmn");
  const rt::Value wrong = cmn->get("WrongApply");
  cmn->set("WrongApply", rt::fn("test.WrongApply", [this, wrong](const rt::Args& a) {
             ++wrong_;
             return h->rt.callHeld(wrong, a);
           }));
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
  soundsSeen_ = h->soundsPlayed().size();
}

void GalleryTest::enter(const std::string& room) {
  h->run("cmn.GotoRoom('" + room + "')");
  idle();
  newSounds();
}

void GalleryTest::openZone(const std::string& z) {
  h->run("cmn.GotoSubRoom('" + z + "')");
  idle();
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(zone(), z);
}

void GalleryTest::closeZone() {
  h->run("common.CloseSubRoom()");
  idle();
}

std::string GalleryTest::zone() {
  return h->rt.call("subroom", "GetCurrent").toString();
}

void GalleryTest::give(const std::string& item) {
  h->run("interface.InventoryItemAdd('" + item + "', '')");
  idle();
}

// The expectation covers the drag itself, not its acceptance: a refused item passes here and shows
// up in wrongUses instead.
void GalleryTest::drop(const std::string& item, const std::string& target) {
  // A black-bar text left from before lies over the bar; the player clicks it
  // away first.
  h->run("int_blackbartext.Hide()");
  idle();
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

void GalleryTest::call(const std::string& handler) {
  // "clk_connectchain" gets "()" appended, while "touch_pier_boat(2)" already ends in a bracket
  // and runs as it is. The name must not be empty, since its last character is read.
  h->run("rm_neargallery." + handler + (handler.back() == ')' ? "" : "()"));
  idle();
}

void GalleryTest::idle() {
  // The hidden skip button's charge video stands still off the live tree.
  const std::string report = h->runUntilIdle(120, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

// False for a missing object too, so a false result does not prove that the object is there.
bool GalleryTest::input(const std::string& o) const {
  return exists(o) && h->props(o).input;
}

// -1 tells a missing object from one that is present but fully transparent (0).
double GalleryTest::opacity(const std::string& o) const {
  return exists(o) ? h->props(o).opacity : -1;
}

bool GalleryTest::inBar(const std::string& item) const {
  auto list = h->rt.call("int_inventory", "GetInvObjects").table();
  if (!list) return false;
  for (const auto& row : list->list())
    if (row.get("name") == rt::Value(item)) return true;
  return false;
}

bool GalleryTest::locked() const {
  return h->locked();
}

std::string GalleryTest::hint(const std::string& event, const char* field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

// An empty value comes back alike when the track, the event's entry or the field is missing.
rt::Value GalleryTest::usedPlace() const {
  auto track = progressTrack(h->pf.profiles.record(), "std");
  auto entry = track ? track->get("use_chainwithcarabiners").table() : nullptr;
  return entry ? entry->get("used_place") : rt::Value();
}

// Does nothing unless the event already has an entry, so start must have marked it done. Reload
// afterwards to have the room rebuilt from the new value.
void GalleryTest::setUsedPlace(const rt::Value& v) {
  auto track = progressTrack(h->pf.profiles.record(), "std");
  if (auto entry = track ? track->get("use_chainwithcarabiners").table() : nullptr)
    entry->set("used_place", v);
}

Strings GalleryTest::newSounds() {
  const Strings all = h->soundsPlayed();
  Strings fresh;
  for (std::size_t i = std::min(soundsSeen_, all.size()); i < all.size(); ++i)
    fresh.push_back(all[i].substr(all[i].rfind('/') + 1));
  soundsSeen_ = all.size();
  return fresh;
}

// Counts over the whole text log, not since the last call: "neargallery_open" also matches
// "bbt_neargallery_open" and "str_bbt_neargallery_open". To show that nothing new appeared,
// compare two counts.
int GalleryTest::textCount(const std::string& id) const {
  const auto& t = h->texts();
  return static_cast<int>(std::count_if(t.begin(), t.end(), [&id](const std::string& s) {
    return s == id || s == "bbt_" + id || s == "str_bbt_" + id;
  }));
}

bool GalleryTest::shownText(const std::string& id) const {
  return textCount(id) > 0;
}

int GalleryTest::wrongUses() {
  return std::exchange(wrong_, 0);
}

}  // namespace qv::test
