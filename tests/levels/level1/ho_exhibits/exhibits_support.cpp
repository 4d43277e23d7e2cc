/*
 * Drives the Exhibits scene for its tests by writing a chapter profile, starting a game on it and
 * playing through the pointer or script calls. Each start discards the harness and builds another
 * on the same or a new temporary folder, so the saved profile is what carries a stage from one
 * game to the next. Actions take objects by their numbers from 1, and the queries read progress
 * back from the current track of the profile record rather than from the screen.
 */
#include "exhibits_fixture.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"

namespace qv::test {

namespace {

// The room the scene returns to, as far as the scene's parts reach into it.
const char* kShowroomLayout = R"json({"root": "rm_showroom", "parent": "rooms_hub", "objects": [
  {"name": "gho_showroom_exhibits", "at": [500, 400], "size": [100, 100]},
  {"name": "anm_showroom_zediza", "at": [300, 400], "size": [100, 200], "opacity": 0},
  {"name": "obj_showroom_zediza_bbt", "at": [300, 400], "hit": [-50, -100, 100, 200],
   "state": "noinput"}]})json";

}  // namespace

// A fresh launch runs twice: the first pass creates the profile and marks the opening events, the
// second calls back with false to start a game on what was saved, and returns early.
void ExhibitsTest::launch(bool fresh) {
  // The old game goes before its folder is replaced.
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  if (showroom)
    h->module("assets/levels/level1/rm_showroom/mod_showroom", "rm_showroom", [this](rt::Table& t) {
      t.set("Init", rt::fn("rm_showroom.Init", [this](const rt::Args&) {
              pf::headless::loadLayoutText(h->hp.scene(), kShowroomLayout, "rm_showroom",
                                           h->pf.log);
              return rt::Value();
            }));
    });
  h->startLevel("level1", "tester", fresh);
  if (!fresh) return;
  // Past the car park's opening, which would otherwise run its intro over the scene.
  for (const char* e :
       {"beg_level1", "clk_parkinglotdlg", "opn_parkinglot", "tutor_enable", "tutor_2"})
    h->run(std::string("cmn.SetEventDone('") + e + "')");
  // The next line discards this harness, so the marks have to be on disk by now.
  h->pf.profiles.saveAll();
  launch(false);
}

// Needs a launched game, since it edits that game's record before reloading. Stage 2 lists the
// twelve exhibits as found, stage 3 adds the picture's task and stage 4 the tablet.
void ExhibitsTest::enterSavedAt(int s, const std::vector<int>& placed) {
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  auto found = rt::newTable();
  auto unmark = rt::newTable();
  for (const auto& t : kFreed) unmark->set(t, rt::newTable({{"done", 1}}));
  for (const auto& t : kFreed)
    found->push(rt::newTable({{"task", t}, {"object", "spr_exhibits_" + t}}));
  for (const auto& t : kUnmarked)
    found->push(rt::newTable({{"task", t}, {"object", "spr_exhibits_" + t}}));
  if (s >= 3)
    found->push(rt::newTable({{"task", "puzzle"}, {"object", "obj_exhibits_puzzle_hint"}}));
  if (s >= 4)
    found->push(
        rt::newTable({{"task", "ancienttablet"}, {"object", "spr_exhibits_ancienttablet"}}));
  auto state = rt::newTable();
  // From stage 3 on every piece counts as placed, whatever `placed` says; at stage 2, {1, 3} gives
  // 1, 0, 1, 0, 0, 0.
  for (int i = 1; i <= 6; ++i)
    state->push(s >= 3 || std::find(placed.begin(), placed.end(), i) != placed.end() ? 1 : 0);
  track->set(kEvent, rt::newTable({{"done", 0},
                                   {"start", 1},
                                   {"stage", rt::newList({s, 3})},
                                   {"state", state},
                                   {"found", found},
                                   {"unmark", unmark}}));
  for (const auto& o : kLoose)
    track->set("use_holvl1" + o, rt::newTable({{"done", 1}, {"start", 0}}));
  track->set("opn_exhibits", rt::newTable({{"done", 1}, {"start", 0}}));
  reload();
  enter();
}

void ExhibitsTest::startExtras() {
  h.reset();
  dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  o.build.collectors = true;
  h = std::make_unique<Harness>(o);
  h->pf.profiles.add("player");
  h->pf.profiles.select("player");
  h->game.launch();
  // The new game's replay page starts over, so the count of arrow clicks must too.
  scenePage = 1;
  h->run("common.LevelSwitch('menu','game')");
  h->tick(1.2);
  h->run("common.MenuExtra()");
  h->tick(1.1);
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
}

// The first replay after startExtras clicks the arrow three times, from 1 to 4; later ones click
// it no more.
void ExhibitsTest::replayFromExtras() {
  h->hp.pointer().click("obj_extra_btn_hop");
  // Exhibits is the fourth scene of the page, which keeps the one last shown.
  for (; scenePage < 4; ++scenePage) h->hp.pointer().click("spr_extra_arr_hop_right");
  h->hp.pointer().click("obj_extra_btn_play");
  h->tick(3);
}

void ExhibitsTest::leaveReplay() {
  h->hp.pointer().click("grm_exhibits_showroom");
  h->tick(0.5);
  h->hp.pointer().click("dialog_common_button_left");
  h->tick(3);
}

// Leaves the clock alone, so a caller can stop halfway through a use.
void ExhibitsTest::useAt(int n, Point to) {
  const auto& p = h->props("spr_exhibits_" + kLoose[static_cast<std::size_t>(n - 1)]);
  // Copied before the press, because `p` refers to the live object, which the drag moves.
  const Point from{p.x, p.y};
  h->pf.pointer.press(from.x, from.y);
  h->pf.pointer.move(from.x + 10, from.y + 10);
  h->pf.pointer.move(to.x, to.y);
  h->pf.pointer.release();
}

void ExhibitsTest::use(int n) {
  const auto& area = h->props("obj_exhibits_use_" + kLoose[static_cast<std::size_t>(n - 1)]);
  useAt(n, {area.x, area.y});
  h->tick(1.5);
}

// Calls the scene's handler directly, which also lets a test report finds that the scene refuses.
void ExhibitsTest::find(const std::string& task, int needpos) {
  h->run("ho_exhibits.ItemFound('" + task + "'," + std::to_string(needpos) + ")");
  h->tick(1.2);
}

// The uses come first because a marked exhibit's find is ignored until its use has freed it.
void ExhibitsTest::playStage1() {
  for (int n = 1; n <= 6; ++n) use(n);
  for (const auto& t : kUnmarked) find(t);
  for (const auto& t : kFreed) find(t);
  h->tick(4);
}

void ExhibitsTest::dropPiece(int i, Point to) {
  const auto& p = h->props("spr_exhibits_puzzle_part" + std::to_string(i));
  const Point from{p.x, p.y};
  h->pf.pointer.press(from.x, from.y);
  h->pf.pointer.move(from.x + 5, from.y + 5);
  h->pf.pointer.move(to.x, to.y);
  h->pf.pointer.release();
}

int ExhibitsTest::stage() {
  auto track = currentTrack(h->pf.profiles.record());
  // Script lists count from 1, so a saved {2, 3} reads as 2; with nothing saved the result is 0.
  return static_cast<int>(rt::getPath(rt::Value(track), {kEvent, "stage", 1}).integer(0));
}

// Piece i is at index i - 1; the result is empty when no state is saved.
std::vector<int> ExhibitsTest::pieces() {
  auto track = currentTrack(h->pf.profiles.record());
  std::vector<int> out;
  if (auto t = rt::getPath(rt::Value(track), {kEvent, "state"}).table())
    for (const auto& n : t->list()) out.push_back(static_cast<int>(n.integer(0)));
  return out;
}

bool ExhibitsTest::unmarked(const std::string& task) {
  auto track = currentTrack(h->pf.profiles.record());
  return rt::getPath(rt::Value(track), {kEvent, "unmark", task, "done"}).num(0) == 1;
}

void ExhibitsTest::hint() {
  h->run("common_impl.ButtonHint_Click(true)");
  // The comets land.
  h->tick(1.2);
}

// Call after hint(). A pair hint gives two places, a single one gives one.
std::vector<Point> ExhibitsTest::hinted() {
  std::vector<Point> out;
  for (const char* ring :
       {"fx_hint_place_ho_exhibits_2", "fx_hint_place_ho_exhibits_double_hint_2"})
    if (exists(ring)) {
      const auto at = h->hp.scene().positionIn(ring, "");
      out.push_back({at.x, at.y});
    }
  return out;
}

}  // namespace qv::test
