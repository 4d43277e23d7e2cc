/*
 * Prepares the saved profiles that the guards' room tests start from, along with the steps they
 * share. A test passes one of the event lists to replay, which flags the events and reloads;
 * afterReload then enters the room and skips the sounds made so far, so that a test hears only its
 * own. From there the tests call the room's handlers and read back hints and saved puzzle state.
 */
#include "guards_fixture.h"
#include "runtime/value.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/strings.h"

namespace qv::test {

namespace {

// The car park's opening, which every game plays first: left undone, a reloaded game starts it
// again, and its tutorial page lies over the whole screen.
const Strings kCarParkOpening = {"beg_level1",   "clk_parkinglotdlg", "opn_parkinglot",
                                 "tutor_enable", "tutor_2",           "opn_parkinglotbbt",
                                 "tutor_15",     "tutor_22",          "tutor_14"};

}  // namespace

// Each list builds on one above it, so the order of these definitions matters: objects at
// namespace scope are initialised from top to bottom. kDollarIn branches off kEntered and holds
// nothing of the table soccer.
const Strings kEntered = {"opn_guardsroom"};
const Strings kFigurineBrought = plus(kEntered, {"get_matches", "get_soccerfigurine"});
const Strings kGoalScored = plus(kFigurineBrought, {"use_soccerfigurine", "clk_pullhandle"});
const Strings kDiskIn = plus(kGoalScored, {"get_disk", "get_notebook", "use_disk"});
const Strings kPrinted = plus(kDiskIn, {"clk_printscreen"});
const Strings kCamerasLive = plus(kPrinted, {"get_clues2"});
const Strings kDollarIn = plus(kEntered, {"get_dollar", "use_dollar"});

GuardsTest::GuardsTest()
    : ModuleTest("rm_guardsroom", "assets/levels/level1/rm_guardsroom/mod_guardsroom", "",
                 "level1") {}

void GuardsTest::replay(const Strings& events) {
  launch(true);
  for (const auto& e : plus(kCarParkOpening, events)) run("cmn.SetEventDone('" + e + "')");
  reload();
}

void GuardsTest::afterReload() {
  settle(*h);
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  h->run("cmn.GotoRoom('rm_guardsroom')");
  settle(*h);
  sounds.reset();
  sounds.skip(*h);
}

void GuardsTest::give(const std::string& item) {
  h->run("interface.InventoryItemAdd('" + item + "', '')");
  settle(*h);
}

void GuardsTest::call(const std::string& handler) {
  // "get_disk" runs as rm_guardsroom.get_disk(), while "zz_monitors.ClickButton(2)" keeps its own
  // argument. Nothing is settled here, so a caller can look at the game midway.
  const bool withArgs = handler.find('(') != std::string::npos;
  h->run("rm_guardsroom." + handler + (withArgs ? "" : "()"));
}

std::string GuardsTest::hintField(const std::string& event, const std::string& field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

// Gives an empty list when the track, the event's entry or its state is missing, so callers cannot
// tell that from a state saved empty.
std::vector<double> GuardsTest::savedState(const std::string& event) const {
  std::vector<double> out;
  auto track = currentTrack(h->pf.profiles.record());
  auto entry = track ? track->get(event).table() : nullptr;
  auto state = entry ? entry->get("state").table() : nullptr;
  if (state)
    for (const auto& v : state->list()) out.push_back(v.num());
  return out;
}

}  // namespace qv::test
