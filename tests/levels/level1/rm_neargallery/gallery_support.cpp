#include <algorithm>
#include <utility>

#include "gallery_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {

// The car park's opening, which every game plays before the gallery; left undone, a reloaded
// game starts it again in the car park.
const char* const kCarParkOpening[] = {"beg_level1",   "clk_parkinglotdlg", "opn_parkinglot",
                                       "tutor_enable", "tutor_2",           "opn_parkinglotbbt",
                                       "tutor_15",     "tutor_22",          "tutor_14"};

}  // namespace

const Strings kMet = {"opn_neargallery", "clk_neargalleryfirst"};

Strings with(const Strings& base, const Strings& extra) {
  Strings all = base;
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

GalleryTest::GalleryTest() {
  start({});
}

void GalleryTest::start(const Strings& events) {
  dir = std::make_unique<TempDir>();
  Strings all(std::begin(kCarParkOpening), std::end(kCarParkOpening));
  all.insert(all.end(), events.begin(), events.end());
  startOnProfile(h, *dir, "level1", true, all);
  hookWrongUse();
}

void GalleryTest::reload() {
  h->pf.profiles.saveAll();
  startOnProfile(h, *dir, "level1", false);
  hookWrongUse();
}

void GalleryTest::hookWrongUse() {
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

void GalleryTest::drop(const std::string& item, const std::string& target) {
  // A black-bar text left from before lies over the bar; the player clicks it away first.
  h->run("int_blackbartext.Hide()");
  idle();
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

void GalleryTest::call(const std::string& handler) {
  h->run("rm_neargallery." + handler + (handler.back() == ')' ? "" : "()"));
  idle();
}

void GalleryTest::idle() {
  // The hidden skip button's charge video stands still off the live tree.
  const std::string report = h->runUntilIdle(120, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

bool GalleryTest::exists(const std::string& o) const {
  return h->hp.scene().exists(o);
}

bool GalleryTest::input(const std::string& o) const {
  return exists(o) && h->props(o).input;
}

double GalleryTest::opacity(const std::string& o) const {
  return exists(o) ? h->props(o).opacity : -1;
}

bool GalleryTest::done(const std::string& e) const {
  return h->rt.call("cmn", "IsEventDone", {e}).truthy();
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

rt::Value GalleryTest::usedPlace() const {
  auto track = progressTrack(h->pf.profiles.record(), "std");
  auto entry = track ? track->get("use_chainwithcarabiners").table() : nullptr;
  return entry ? entry->get("used_place") : rt::Value();
}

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
