#include <algorithm>

#include "subway_fixture.h"
#include "support/strings.h"

namespace qv::test {

namespace {

// The car park's opening, which every game plays first; left undone, a reloaded game starts it
// again over whatever room is entered.
const Strings kOpening = {"beg_level1",   "clk_parkinglotdlg", "opn_parkinglot",
                          "tutor_enable", "tutor_2",           "opn_parkinglotbbt",
                          "tutor_15",     "tutor_22",          "tutor_14"};

}  // namespace

const Strings kBeforeSubway = {"opn_neargallery", "clk_neargalleryfirst", "win_onmap"};
const Strings kZedizaWaits = plus(kBeforeSubway, {"opn_subway"});
const Strings kTextbookTaken = plus(kZedizaWaits, {"use_zedizasbracelet", "get_historytextbook"});
const Strings kPowered = plus(kTextbookTaken, {"use_antirust", "use_metalbrush", "clk_poweron"});

const Strings kTabletSolved = plus(kPowered, {"win_ancienttablet"});
const Strings kRitualOpen = plus(kTabletSolved, {"opn_subwayaftertablet"});
// The ritual played and the mirror fetched from the study.
const Strings kMirrorHeld =
    plus(kRitualOpen,
         {"use_pigeonfeather", "use_strangesand", "use_fishshell", "use_matches",
          "use_feathersandshellmatches", "use_magicball", "win_ritual", "get_mysteriousmirror"});
// The serial number read, the box out of the booth: the engine part lies ready.
const Strings kBoxOut = plus(kPowered, {"use_serialnumber", "clk_takeoutbox"});
const Strings kBulbIn = plus(kPowered, {"use_bulb"});

SubwayTest::SubwayTest()
    : ModuleTest("rm_subway", "assets/levels/level1/rm_subway/mod_subway", "", "level1") {}

void SubwayTest::start(const Strings& events) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : plus(kOpening, events)) h->run("cmn.SetEventDone('" + e + "')");
  reload();
}

void SubwayTest::afterReload() {
  idle();
  wrong_.watch(*h);
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
  sounds_.reset();
}

void SubwayTest::enter(const std::string& room) {
  h->run("cmn.GotoRoom('" + room + "')");
  idle();
}

void SubwayTest::openZone(const std::string& z) {
  h->run("cmn.GotoSubRoom('" + z + "')");
  idle();
  ASSERT_EQ(zone(), z);
}

std::string SubwayTest::zone() const {
  return h->rt.call("subroom", "GetCurrent").toString();
}

void SubwayTest::give(const std::string& item) {
  h->run("interface.InventoryItemAdd('" + item + "', '')");
  idle();
}

void SubwayTest::drop(const std::string& item, const std::string& target) {
  // A black-bar text left from before lies over the bar; the player clicks it away first.
  h->run("int_blackbartext.Hide()");
  idle();
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

void SubwayTest::click(const std::string& object) {
  EXPECT_TRUE(h->hp.pointer().click(object)) << object;
  idle();
}

void SubwayTest::call(const std::string& handler) {
  h->run("rm_subway." + handler + "()");
}

void SubwayTest::idle() {
  // The hidden skip button's charge video stands still off the live tree; it is no work of the
  // subway.
  const std::string report = h->runUntilIdle(120, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

int SubwayTest::count(const Strings& list, const std::string& s) const {
  return static_cast<int>(std::count(list.begin(), list.end(), s));
}

}  // namespace qv::test
