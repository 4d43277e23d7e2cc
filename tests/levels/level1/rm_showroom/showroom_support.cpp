#include <algorithm>

#include "shared/saved_state.h"
#include "showroom_fixture.h"
#include "support/strings.h"

namespace qv::test {

namespace {

// The car park's opening, which every game plays first; left undone, a reloaded game starts it
// again over whatever room is entered.
const Strings kCarParkOpening = {"beg_level1",   "clk_parkinglotdlg", "opn_parkinglot",
                                 "tutor_enable", "tutor_2",           "opn_parkinglotbbt",
                                 "tutor_15",     "tutor_22",          "tutor_14"};

}  // namespace

const Strings kOnGuard = {"win_monitors", "opn_showroom"};
const Strings kSceneOpen = plus(kOnGuard, {"use_powernecklace"});
const Strings kSceneWon = plus(kSceneOpen, {"opn_exhibits", "win_exhibits"});
const Strings kWaits = plus(kSceneWon, {"opn_showroomafterho"});
const Strings kWritten = plus(kWaits, {"use_notebook"});

int count(const Strings& list, const std::string& s) {
  return static_cast<int>(std::count(list.begin(), list.end(), s));
}

ShowroomTest::ShowroomTest()
    : ModuleTest("rm_showroom", "assets/levels/level1/rm_showroom/mod_showroom", "", "level1") {}

void ShowroomTest::start(const Strings& events, double gameMode, double fxHo) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : plus(kCarParkOpening, events)) h->run("cmn.SetEventDone('" + e + "')");
  if (gameMode >= 0) {
    auto record = h->pf.profiles.record();
    setSavedGameMode(record, gameMode);
    rt::ensureTable(record, "custom_gamemode")->set("fx_ho", fxHo);
  }
  reload();
}

void ShowroomTest::afterReload() {
  idle();
  wrong_.watch(*h);
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
  sounds_.reset();
}

void ShowroomTest::enter() {
  h->run("cmn.GotoRoom('rm_showroom')");
  idle();
  newSounds();
}

void ShowroomTest::give(const std::string& item) {
  h->run("interface.InventoryItemAdd('" + item + "', '')");
  idle();
}

void ShowroomTest::drop(const std::string& item, const std::string& target) {
  // A black-bar text left from before lies over the bar; the player clicks it away first.
  h->run("int_blackbartext.Hide()");
  idle();
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

void ShowroomTest::call(const std::string& handler) {
  h->run("rm_showroom." + handler + "()");
}

void ShowroomTest::idle() {
  // The hidden skip button's charge video stands still off the live tree; it is no work of the
  // showroom.
  const std::string report = h->runUntilIdle(120, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

Strings ShowroomTest::waitingFor(const std::string& place) const {
  Strings out;
  for (const auto& p : h->game.core().common.events.pending())
    if (p.place == place) out.push_back(p.event);
  return out;
}

}  // namespace qv::test
