/*
 * Drives the scene for the tests and reads back what it saved. Each start replaces the harness
 * `h`, and a fresh one also replaces the profile directory `dir`. Clues go through the scene's
 * script handler, while cards and events go through presses, moves and releases of the pointer.
 * Each of these steps ticks the clock so that its effects can run. The readers look only at the
 * saved entry of the current progress track, so they follow a replay as well as the story.
 */
#include "past_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {

// Pair k is clues 2k-1 and 2k, so in kExampleClues clues 3 and 4 complete pair 2 first, and clue 2
// then completes pair 1 begun by clue 1.
const int kExampleOrder[] = {2, 1, 4, 5, 3};

std::string picture(int kind, int k) {
  return (kind == 1 ? "spr_lookintopast_connection" : "spr_lookintopast_event") + std::to_string(k);
}

}  // namespace

// Slots count from 1; 0 or 6 would read outside the array.
Point cardSlot(int i) {
  const double y[] = {74, 194, 311, 429, 547};
  return {565, y[i - 1]};
}

Point timelineSlot(int i) {
  const double x[] = {224, 374, 516, 664, 806};
  return {x[i - 1], 230};
}

void PastTest::start(bool fresh, bool pages) {
  // The old game goes before its directory is replaced. With `fresh` false the directory is kept,
  // so an earlier start must have made it.
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  // A new game opens in the car park with its intro, whose end would open the car park on the
  // map while the study holds it blocked; the scene comes long after that opening.
  startOnProfile(h, *dir, "level1", fresh,
                 {"beg_level1", "clk_parkinglotdlg", "opn_parkinglot", "tutor_enable", "tutor_2"});
  if (!fresh || pages) return;
  done({"tutor_6", "tutor_7"});
}

void PastTest::startExtras() {
  h.reset();
  dir = std::make_unique<TempDir>();
  startInExtras(h, *dir);
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
}

void PastTest::replayFromExtras() {
  click("obj_extra_btn_hop");
  click("obj_extra_btn_play");
  h->tick(3);
}

void PastTest::done(const std::vector<std::string>& events) {
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
}

void PastTest::enterThroughTheStudy() {
  h->run("cmn.GotoRoom('rm_arthursstudy')");
  h->tick(6);
}

void PastTest::enter() {
  if (!isDone("opn_arthursstudy")) return enterThroughTheStudy();
  h->run("cmn.GotoRoom('ho_lookintopast')");
  h->tick(3);
}

void PastTest::findClues(const std::vector<int>& clues, bool settle) {
  for (int n : clues) {
    h->run("ho_lookintopast.ItemFound(" + std::to_string(n) + ")");
    h->tick(0.5);
  }
  // Without this wait the caller sees the state half a second after the last clue.
  if (settle) h->tick(3);
}

void PastTest::drag(int kind, int k, Point to) {
  const auto& p = h->props(picture(kind, k));
  h->pf.pointer.press(p.x, p.y);
  // A drag starts only once the pointer has moved, also when it is put back where it was.
  h->pf.pointer.move(p.x + 10, p.y + 10);
  h->pf.pointer.move(to.x, to.y);
  h->pf.pointer.release();
  h->tick(1);
}

void PastTest::dropHeld(Point to) {
  h->pf.pointer.move(to.x, to.y);
  h->pf.pointer.press(to.x, to.y);
  h->pf.pointer.release();
  h->tick(1);
}

void PastTest::click(const std::string& object) {
  h->hp.pointer().click(object);
}

std::string PastTest::held() {
  return h->pf.pointer.dragged();
}

void PastTest::placeAllCards() {
  // Slot i takes the i-th completed pair, so slot 1 gets card 2. This holds only after
  // kExampleClues.
  for (int i = 1; i <= 5; ++i) drag(1, kExampleOrder[i - 1], cardSlot(i));
  h->tick(3);
}

void PastTest::placeAllEvents() {
  // Event k belongs in slot k, whatever the order of the pairs.
  for (int k = 1; k <= 5; ++k) drag(2, k, timelineSlot(k));
}

std::vector<int> PastTest::savedList(const std::string& field, int index) {
  auto track = currentTrack(h->pf.profiles.record());
  rt::Value v = rt::getPath(rt::Value(track), {kEvent, field});
  // A positive index picks an inner list: `state` 2 holds the cards, 3 the events. {2, 0, 1, 0, 0}
  // means card 1 in slot 2, card 3 in slot 1 and the rest unplaced.
  if (index > 0) v = v.get(index);
  std::vector<int> out;
  if (auto t = v.table())
    for (const auto& n : t->list()) out.push_back(static_cast<int>(n.integer(0)));
  return out;
}

int PastTest::stage() {
  const auto s = savedList("stage");
  // 0 means that no stage is saved.
  return s.empty() ? 0 : s.front();
}

int PastTest::finds(const std::string& task) {
  auto track = currentTrack(h->pf.profiles.record());
  auto found = rt::getPath(rt::Value(track), {kEvent, "found"}).table();
  int n = 0;
  if (found)
    for (const auto& f : found->list()) n += f.get("task") == rt::Value(task);
  return n;
}

}  // namespace qv::test
