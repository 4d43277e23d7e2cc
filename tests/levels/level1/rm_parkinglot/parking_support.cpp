/*
 * Runs the car park on a real profile in a temporary directory, restarting the whole game whenever
 * a test wants another saved state. start() builds a harness and wraps two script functions, so
 * that wrong uses and tutorial pages are noted while the game still handles them. resume() and
 * reload() write flags and mode to the profile, save it and start again from it. Most actions end
 * in idle(), which lets game time pass until no awaited one-shot is left, so that checks see a
 * settled scene.
 */
#include "parking_fixture.h"

#include <algorithm>

#include "support/scene_state.h"

namespace qv::test {

// Each name is a flag of its own, so a test can leave one out: without "opn_parkinglotbbt" the
// opening notice is still due.
const Strings kOpened = {"beg_level1",   "clk_parkinglotdlg", "opn_parkinglot",
                         "tutor_enable", "tutor_2",           "opn_parkinglotbbt"};

Strings withOpened(const Strings& extra) {
  Strings all = kOpened;
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

void ParkTest::start(bool fresh, ParkOptions o) {
  // The old game is destroyed before the new one is built on the same directory; plain assignment
  // would have both alive for a moment.
  h.reset();
  HarnessOptions ho;
  ho.data_dir = dir->path();
  ho.build.collectors = o.collectors;
  ho.build.survey = o.survey;
  ho.display.wide_screen = o.wide;
  h = std::make_unique<Harness>(ho);
  // As the harness starts a level, with the test's stand-ins in place before the room opens.
  h->game.launch();
  if (fresh) {
    h->pf.profiles.add("tester");
    h->run("common.ProfileSetIos('tester', true)");
  }
  h->run("common.LevelSwitch('level1')");
  auto cmn = h->rt.module("cmn");
  const rt::Value wrong = cmn->get("WrongApply");
  // Counts the call and passes it on to the function it replaced, so the game reacts as usual.
  cmn->set("WrongApply", rt::fn("test.WrongApply", [this, wrong](const rt::Args& a) {
             ++wrong_;
             return h->rt.callHeld(wrong, a);
           }));
  const rt::Value page = cmn->get("TutorialShow");
  // Notes the page, then shows it as usual. A page with a position and one arrow becomes "tutor_2
  // 500 470 (-320,0,1.57)"; one without a position is just "tutor_enable".
  cmn->set("TutorialShow", rt::fn("test.TutorialShow", [this, page](const rt::Args& a) {
             std::string line = rt::arg(a, 0).toString();
             if (!rt::arg(a, 2).isNil())
               line += " " + rt::arg(a, 2).toString() + " " + rt::arg(a, 3).toString();
             if (auto arrows = rt::arg(a, 4).table())
               for (const auto& arrow : arrows->list())
                 line += " (" + arrow.get("pos_x").toString() + "," +
                         arrow.get("pos_y").toString() + "," + arrow.get("ang").toString() + ")";
             journal.push_back(line);
             return h->rt.callHeld(page, a);
           }));
  // idle() returns at once when nothing is pending, so the room first gets half a second to set
  // its opening going.
  h->tick(0.5);
  idle();
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
}

void ParkTest::resume(const Strings& events, ParkOptions o) {
  // Events are only added. A flag that the running game has already set stays set unless the test
  // takes it back on the profile.
  for (const auto& e : events) setDone(e);
  reload(o);
}

void ParkTest::reload(ParkOptions o) {
  // The mode is part of the profile and must be written before the save; the other options go to
  // the new harness through start().
  if (auto record = h->pf.profiles.record()) record->set("gamemode", o.gamemode);
  h->pf.profiles.saveAll();
  // Cleared before the start, so that pages() reports only what the new game asks for. The count
  // of wrong uses is kept.
  journal.clear();
  start(false, o);
}

void ParkTest::give(const std::string& item, bool closeUp) {
  h->run(
      std::string(closeUp ? "common_impl.InventoryComplexItemAdd" : "interface.InventoryItemAdd") +
      "('" + item + "', '')");
  idle();
}

void ParkTest::setDone(const std::string& event) {
  h->run("cmn.SetEventDone('" + event + "')");
}

void ParkTest::zone(const std::string& zone) {
  call("cmn.GotoSubRoom('" + zone + "')");
  ASSERT_EQ(currentZone(), zone);
}

void ParkTest::closeZone() {
  call("common.CloseSubRoom()");
}

std::string ParkTest::currentZone() {
  return h->rt.call("subroom", "GetCurrent").toString();
}

// Both waits matter: the first lets the bar come free, the second lets the drop's effects finish.
void ParkTest::drop(const std::string& item, const std::string& target) {
  // A black-bar text lies over the bar; the player clicks it away before the next drag.
  h->run("int_blackbartext.Hide()");
  idle();
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

void ParkTest::call(const std::string& code) {
  h->run(code);
  idle();
}

void ParkTest::idle() {
  // The hidden skip button's charge video stands still off the live tree; the clouds' timer
  // counts on in the background.
  auto busy = [this] {
    std::string out;
    for (const auto& w : h->pendingOneShots())
      if (w.name.rfind("vid_int_button_", 0) != 0 && w.name != "tmr_parkinglot_clouds")
        out += " " + w.kind + " " + w.name;
    return out;
  };
  // Goes on in steps of 0.1 s, looking before each one. After 120 s the test fails with the names
  // of what is still pending, but it does not stop.
  for (double t = 0; t <= 120; t += 0.1) {
    if (busy().empty()) return;
    h->tick(0.1);
  }
  ADD_FAILURE() << "still busy after 120 s:" << busy();
}

double ParkTest::opacity(const std::string& object) {
  return h->props(object).opacity;
}

bool ParkTest::input(const std::string& object) {
  return h->props(object).input;
}

Strings ParkTest::inventory() {
  return inventoryItems(*h);
}

// Counts exact names in the current harness, which every start() replaces.
long ParkTest::played(const std::string& sound) {
  const auto s = h->soundsPlayed();
  return std::count(s.begin(), s.end(), sound);
}

// Reading resets the count: after two wrong uses the first call gives 2 and the next 0.
int ParkTest::wrongUses() {
  return std::exchange(wrong_, 0);
}

std::string ParkTest::hintPlace() {
  return h->rt.call("common_impl", "FindCurrentHintPlace", {"rm_parkinglot"}).toString();
}

Strings ParkTest::pages() {
  return std::exchange(journal, {});
}

}  // namespace qv::test
