
/*
 * Starts a headless game on a saved chapter 1 profile and plays figurines in it by running the
 * controls' script calls and letting time pass. A fresh launch goes through two games: the first
 * marks the opening's events as done and saves, the second loads that save, so a test begins on a
 * profile read back from its directory. Moves go in through play, which playSolution repeats down
 * the solution table. Results come from the saved entry, the scene's handlers and the harness's
 * list of played sounds.
 */
#include "figurines_fixture.h"
#include "platform/headless/layout.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {

// The car park's opening, played long before the installation by the near gallery.
const char* const kBefore[] = {"beg_level1",   "clk_parkinglotdlg", "opn_parkinglot",
                               "tutor_enable", "tutor_2",           "opn_parkinglotbbt",
                               "tutor_15",     "tutor_22",          "tutor_14"};

// What the game's parts change in the near gallery, and its way back into the game.
const char* kNearGallery = R"json({"root": "rm_neargallery", "parent": "rooms_hub", "objects": [
  {"name": "gmg_neargallery_figurines", "at": [500, 300], "size": [100, 100]},
  "spr_neargallery_installation_figurines1",
  {"name": "spr_neargallery_installation_figurines2", "opacity": 0},
  {"name": "spr_neargallery_installation_figurine", "opacity": 0}]})json";

void registerNearGallery(Harness& h) {
  Harness* hp = &h;
  h.module(
      "assets/levels/level1/rm_neargallery/mod_neargallery", "rm_neargallery", [hp](rt::Table& t) {
        t.set("Init", rt::fn("test.neargallery.Init", [hp](const rt::Args&) {
                pf::headless::loadLayoutText(hp->hp.scene(), kNearGallery, "rm_neargallery",
                                             hp->pf.log);
                return rt::Value();
              }));
        t.set("Load", rt::fn("test.neargallery.Load", [](const rt::Args&) { return rt::Value(); }));
      });
}

}  // namespace

void FigurinesTest::launch(bool fresh) {
  // The old game is dropped before its data directory is replaced below.
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  registerNearGallery(*h);
  h->startLevel("level1", "tester", fresh);
  if (!fresh) return;
  for (const char* e : kBefore) h->run(std::string("cmn.SetEventDone('") + e + "')");
  h->pf.profiles.saveAll();
  // Recurses once: with fresh false the call keeps dir and returns before the events are set.
  launch(false);
}

void FigurinesTest::play(const std::string& control) {
  run("mg_figurines." + control);
  // A trip is 0.5 s out, the grab or the opening (0.4 s in the stand-in) and 0.5 s back.
  tick(1.6);
}

void FigurinesTest::playSolution(int count) {
  const auto& clicks = level1::figurines::solution();
  // A count beyond the table is harmless, as the loop also stops at the table's end.
  const std::size_t n = count < 0 ? clicks.size() : static_cast<std::size_t>(count);
  for (std::size_t i = 0; i < n && i < clicks.size(); ++i) play(clicks[i].code());
}

int FigurinesTest::headMoves() {
  // Selecting a hand counts as a control too, so the completing put is solution()[10].
  return 11;
}

level1::figurines::Board FigurinesTest::board(const std::string& track) {
  auto e = entry(track);
  // A missing entry or state gives a default Board instead of a null dereference.
  auto s = e ? e->get("state").table() : nullptr;
  return s ? level1::figurines::readBoard(*s) : level1::figurines::Board{};
}

std::string FigurinesTest::upHandler(const std::string& object) {
  return h->hp.scene().handler(object, pf::PointerEvent::Up).toString();
}

std::vector<std::string> FigurinesTest::sounds() {
  std::vector<std::string> out;
  for (const auto& s : h->soundsPlayed())
    if (s.find("sfx/aud_mg_figurines_") != std::string::npos) out.push_back(s);
  return out;
}

}  // namespace qv::test
