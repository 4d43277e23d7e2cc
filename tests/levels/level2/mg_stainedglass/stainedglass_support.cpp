/*
 * Plays the stained glass through pointer input and reads the result back from the saved entry.
 * That entry's state holds the stage at 1 and the pan at 2; the pan helpers measure from it, so
 * they work from wherever the board stands. A stage is solved by panning its constellation under
 * the magnifier and then clicking its stars in pairs, while the solver's plan goes through the
 * console instead. The other helpers count scene objects, sounds and log lines.
 */
#include <cmath>
#include <sstream>

#include "app/console.h"

#include "levels/level2/mg_stainedglass/mg_stainedglass.h"
#include "levels/level2/mg_stainedglass/stars.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "stainedglass_fixture.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {

using namespace level2::stainedglass;

// What the game's parts change in the study, and its way into the game.
const char* kStudy = R"json({"root": "rm_ridezovsstudy", "parent": "rooms_hub", "objects": [
  {"name": "spr_ridezovsstudy_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gmg_ridezovsstudy_stainedglass", "at": [500, 200], "size": [120, 160],
   "down": "cmn.GotoRoomMDown('ridezovsstudy_stainedglass')",
   "up": "cmn.GotoRoomMUp('ridezovsstudy_stainedglass','mg_stainedglass')"},
  {"name": "anm_ridezovsstudy_stainedglass", "state": "noinput"},
  {"name": "anm_ridezovsstudy_statue_ray", "state": "noinput"},
  {"name": "anm_ridezovsstudy_tree_light", "state": "noinput"},
  {"name": "spr_ridezovsstudy_stainedglass_2", "opacity": 0, "state": "noinput"},
  {"name": "spr_ridezovsstudy_stainedglass_tablet", "state": "noinput"},
  {"name": "spr_ridezovsstudy_stainedglass_egg", "state": "noinput"},
  {"name": "spr_stainedglass_ancienttablet2_sh", "state": "noinput"},
  {"name": "spr_stainedglass_fossilizedegg_sh", "state": "noinput"}]})json";

// Only the game's own subtree is walked, so objects of the same prefix elsewhere in the scene are
// not counted.
int countPrefixed(Harness& h, const std::string& prefix) {
  int n = 0;
  for (const auto& o : h.hp.scene().subtree(kModule))
    if (o.starts_with(prefix)) ++n;
  return n;
}

}  // namespace

void StainedglassTest::launch(bool fresh) {
  if (fresh) dir = std::make_unique<TempDir>();
  startOnProfile(h, *dir, "level2", fresh, {"beg_level2"}, [](Harness& next) {
    standInRoom(next, "assets/levels/level2/rm_ridezovsstudy/mod_ridezovsstudy", "rm_ridezovsstudy",
                kStudy);
  });
}

void StainedglassTest::enter() {
  run("cmn.GotoRoom('mg_stainedglass')");
  // Waits at most 3 s of game time, so a room that never opens ends in the failed assertion below
  // and not in an endless loop.
  for (int i = 0; i < 300 && !(onScreen() == kModule && h->props(kModule).input); ++i) tick(0.01);
  ASSERT_EQ(onScreen(), kModule);
}

void StainedglassTest::leave() {
  run("cmn.GotoRoom('rm_ridezovsstudy')");
  tick(2);
}

void StainedglassTest::holdArrow(int k, int steps) {
  const auto at = h->pf.pointer.centreOf(arrow(k));
  ASSERT_TRUE(at);
  h->pf.pointer.press(at->x, at->y);
  // The pointer stays in place: each move event while the arrow is held counts as one pan step, so
  // no time has to pass between them.
  for (int i = 0; i < steps; ++i) h->pf.pointer.move(at->x, at->y);
  h->pf.pointer.release();
  tick(0.2);
}

void StainedglassTest::panTo(double x, double y) {
  auto s = entry()->get("state").table();
  const auto pan = s->get(2).table();
  const double dx = x - pan->get(1).num(), dy = y - pan->get(2).num();
  // Arrows 1 and 2 raise and lower x, 3 and 4 raise and lower y. A dx of minus three times
  // kPanStep holds arrow 2 for three moves; a distance between steps is rounded to the nearest
  // one, and a zero distance presses nothing.
  if (dx != 0) holdArrow(dx > 0 ? 1 : 2, static_cast<int>(std::round(std::fabs(dx) / kPanStep)));
  if (dy != 0) holdArrow(dy > 0 ? 3 : 4, static_cast<int>(std::round(std::fabs(dy) / kPanStep)));
}

void StainedglassTest::panUnder(int stage) {
  const pf::Vec2 p = panUnderMagnifier(stage);
  panTo(p.x, p.y);
}

void StainedglassTest::clickStar(int n) {
  ASSERT_TRUE(h->hp.pointer().click(star(n))) << n;
  // Slightly longer than the lock, so the next star's click is not swallowed by it.
  tick(0.35);
}

void StainedglassTest::path(const std::vector<int>& stars) {
  for (int n : stars) clickStar(n);
}

void StainedglassTest::solveStage(int stage) {
  panUnder(stage);
  // Each target line drawn on its own: its first star selected, then the second, then the
  // selection ended on the second.
  for (const auto& [a, b] : constellation(stage).lines) {
    clickStar(a);
    clickStar(b);
    // The stage's last line moves the saved stage on, and another click would then fall on the
    // next stage's board.
    if (entry()->get("state").table()->get(1).num() != stage) break;
    // Without this click the second star would stay selected, and the next line's first star would
    // be joined to it.
    clickStar(b);
  }
  tick(stage == kStages ? 4 : 1);
}

void StainedglassTest::playSolversPlan() {
  std::ostringstream out;
  app::Console console{h->game, out};
  const solve::Solver solver = level2::stainedglass::solver();
  // The solver is asked again in each batch, so its moves follow from the board as it now stands.
  // The cap of 200 ends a plan that never wins; the caller has to check the win itself.
  for (int batch = 0; batch < 200 && !isDone("win_stainedglass"); ++batch) {
    for (const auto& move : solver(h->game.ctx())) console.execute(move.line());
    console.execute("tick 1");
  }
  tick(1);
}

void StainedglassTest::savedBoard(const std::string& json) {
  rt::Value parsed;
  std::string err;
  // Text that does not parse ends the helper here, before the entry is changed.
  ASSERT_TRUE(rt::parseJsonText(json, parsed, err)) << err;
  entry()->set("state", parsed);
  reload();
}

std::string StainedglassTest::board(const std::string& track) {
  auto e = entry(track);
  return e ? rt::dumpJson(e->get("state")) : "";
}

int StainedglassTest::lights() {
  return countPrefixed(*h, "anm_stainedglass_starlight_");
}

int StainedglassTest::linePictures() {
  return countPrefixed(*h, "spr_stainedglass_starline_");
}

bool StainedglassTest::takesInput(const std::string& object) {
  return h->props(object).input;
}

std::vector<std::string> StainedglassTest::missingObjects() {
  std::vector<std::string> out;
  for (const auto& line : h->log())
    if (line.find("no object '") != std::string::npos &&
        line.find("stainedglass") != std::string::npos)
      out.push_back(line);
  return out;
}

int StainedglassTest::sounds(const std::string& path) {
  int n = 0;
  // The whole path must match, not just a part of it.
  for (const auto& s : h->soundsPlayed())
    if (s == path) ++n;
  return n;
}

bool StainedglassTest::mark(const char* set) {
  return rt::getPath(rt::Value(h->pf.profiles.record()), {set, "win_stainedglass"}).truthy();
}

}  // namespace qv::test
