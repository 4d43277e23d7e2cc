/*
 * Drives one game through a `Harness` so that tests can hand out items, drag them and read back
 * what a card shows. Actions go in either as code strings run by the harness or as pointer events,
 * and those that may start animations end in `idle()`, so the next check sees a settled scene. All
 * of it works through `h`, which is null until `start()` has built it; the profile folder belongs
 * to `dir` and outlives each harness.
 */
#include "support/card_fixture.h"

#include <algorithm>
#include <sstream>

#include "app/console.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/scene_state.h"

namespace qv::test {

void CardFixture::makeHarness() {
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
}

void CardFixture::watchCards() {
  countWrongUses(*h, wrong_);
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
}

// The order matters: saving needs the old game alive, and `start(false)` must build a new harness
// because `h` is null after the reset. The folder stays, so the new game finds the saved profiles.
void CardFixture::reload() {
  h->pf.profiles.saveAll();
  h.reset();
  start(false);
}

// The event is set before the item is added, and only the add is followed by a wait. Both names
// are pasted between single quotes, so neither may contain one.
void CardFixture::give(const std::string& take, const std::string& item, bool closeUp) {
  setDone(take);
  h->run(
      std::string(closeUp ? "common_impl.InventoryComplexItemAdd" : "interface.InventoryItemAdd") +
      "('" + item + "', '')");
  idle();
}

void CardFixture::setDone(const std::string& event) {
  h->run("cmn.SetEventDone('" + event + "')");
}

bool CardFixture::done(const std::string& event) {
  return h->rt.call("cmn", "IsEventDone", {event}).truthy();
}

void CardFixture::close() {
  // What the panel's close button does; the button itself may lie under the HUD's corner.
  call("interface.ComplexInvHide()");
  EXPECT_EQ(openCard(), "");
}

// Visibility is asked first, so a hidden panel gives "" whatever name it would report; `close()`
// relies on that.
std::string CardFixture::openCard() {
  if (!h->rt.call("int_complex_inv", "IsOnScreen").truthy()) return "";
  return h->rt.call("int_complex_inv", "GetCurrentName").toString();
}

void CardFixture::drop(const std::string& item, const std::string& target) {
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

// The drag goes through the halfway point, so the item is seen moving before it arrives: from
// (100, 700) to (500, 300) it passes (300, 500). An item without a centre fails the test and ends
// this method before any press.
void CardFixture::dropAt(const std::string& item, double x, double y) {
  auto& p = h->hp.pointer();
  const auto from = p.centreOf(item);
  ASSERT_TRUE(from) << item;
  p.press(from->x, from->y);
  p.move((from->x + x) / 2, (from->y + y) / 2);
  p.move(x, y);
  p.release();
  idle();
}

void CardFixture::click(const std::string& object) {
  EXPECT_TRUE(h->hp.pointer().click(object)) << object;
  idle();
}

void CardFixture::call(const std::string& code) {
  h->run(code);
  idle();
}

void CardFixture::console(const std::string& line) {
  std::ostringstream out;
  app::Console c(h->game, out);
  EXPECT_TRUE(c.execute(line)) << line;
  idle();
}

void CardFixture::idle() {
  // The hidden skip button's charge video stands still off the live tree; it is no work of the
  // cards.
  const std::string report = h->runUntilIdle(120, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

bool CardFixture::exists(const std::string& object) {
  return h->hp.scene().exists(object);
}

double CardFixture::opacity(const std::string& object) {
  return h->props(object).opacity;
}

bool CardFixture::input(const std::string& object) {
  return h->props(object).input;
}

std::vector<std::string> CardFixture::inventory() {
  return inventoryItems(*h);
}

std::string CardFixture::hintField(const std::string& event, const std::string& key) {
  return rt::getPath(h->rt.global("game"), {"hint", event, key}).toString();
}

// Reading resets the count: after two wrong uses the first call returns 2 and the next 0.
int CardFixture::wrongUses() {
  return std::exchange(wrong_, 0);
}

long CardFixture::played(const std::string& sound) {
  const auto s = h->soundsPlayed();
  return std::count(s.begin(), s.end(), sound);
}

std::vector<std::string> CardFixture::card(const std::string& item) {
  return subtreeState(*h, "inv_complex_" + item);
}

}  // namespace qv::test
