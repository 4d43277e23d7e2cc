/*
 * Builds and drives the game that the trap tests play. A profile is prepared by marking events
 * done and writing into its saved record, then reloaded so that the game comes up from that saved
 * state. Presses and drags go through the headless pointer and settle before returning, while the
 * hint and the events are run as script lines. What a test reads back comes from scene objects,
 * script globals and a log of panel calls kept by wrappers around the game's own functions.
 */
#include "intrap_fixture.h"
#include "levels/level3/ho_intrap/ho_intrap.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

using namespace level3::intrap;

// The plateau as it stands while the scene is to be played.
const char* kPlateau = R"json({"root": "rm_plateau", "parent": "rooms_hub", "objects": [
  {"name": "spr_plateau_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "spr_plateau_hiddentrap_1", "at": [512, 500], "size": [200, 100], "state": "noinput"},
  {"name": "gho_plateau_intrap", "at": [512, 500], "size": [200, 100],
   "up": "common_impl.GotoHo('intrap')"}]})json";

}  // namespace

void IntrapTest::launch(bool fresh) {
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  standInRoom(*h, "assets/levels/level3/rm_plateau/mod_plateau", "rm_plateau", kPlateau);
  h->startLevel("level3", "tester", fresh);
  idle();
  watchPanels();
}

void IntrapTest::start(const Strings& done) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const char* e : {"beg_level3", "clk_ritualdagger", "opn_plateau"})
    run(std::string("cmn.SetEventDone('") + e + "')");
  for (const auto& e : done) run("cmn.SetEventDone('" + e + "')");
  // The room is written straight into the saved record, and the reload below makes the game resume
  // there.
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", kExitRoom);
  reload();
}

void IntrapTest::afterReload() {
  run("int_inventory.SetAutohide(false, true)");
  idle();
}

void IntrapTest::idle() {
  settle(*h);
}

// A press that fails ends only this function, without settling; the calling test records the
// failure and runs on.
void IntrapTest::click(const std::string& object) {
  ASSERT_TRUE(h->hp.pointer().click(object)) << object;
  idle();
}

void IntrapTest::dropBag(const std::string& target) {
  dropFromBar(*h, kBag, target);
}

void IntrapTest::openScene() {
  enter();
  idle();
  dropBag(kBagPlace);
  ASSERT_TRUE(isDone(kBagUse));
}

void IntrapTest::stone(int pair, int n) {
  click(pairStone(pair, n));
}

void IntrapTest::decoy(int d) {
  // Qualified because the member of the same name hides the function that returns the decoy's
  // object name.
  click(level3::intrap::decoy(d));
}

// Stage 1 is written as wholly found whatever `stage` is, so this suits stage 2 onwards. With
// stage 2 and pairs 1 and 3 matched, `complete` becomes [1,0,1,0,0,0,0,0] and `found` ends with
// the rows for stone1 and stone3.
void IntrapTest::saveProgress(int stage, const std::vector<int>& matched) {
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  auto found = rt::newList({});
  auto note = rt::newList({1, 1}), scene = rt::newList({});
  for (int i = 0; i < 10; ++i) scene->push(1);
  for (const char* item : kStage1Tasks)
    found->push(rt::newTable({{"task", item}, {"object", itemPicture(item)}}));
  auto complete = rt::newList({});
  for (int p = 1; p <= kPairs; ++p) {
    const bool m = std::find(matched.begin(), matched.end(), p) != matched.end();
    complete->push(m ? 1 : 0);
    if (m)
      found->push(rt::newTable({{"task", "stone" + std::to_string(p)}, {"object", pairObject(p)}}));
  }
  track->set("win_intrap", rt::newTable({{"done", 0},
                                         {"start", 1},
                                         {"stage", rt::newList({stage, 3})},
                                         {"state", rt::newList({note, scene})},
                                         {"complete", complete},
                                         {"found", found},
                                         {"unmark", rt::newTable()}}));
  for (const char* e : {kOpening, kBagUse}) run(std::string("cmn.SetEventDone('") + e + "')");
  reload();
}

// The wait is a fixed time, since `hinted` has to read the rings before they fade.
void IntrapTest::hint() {
  run("common_impl.ButtonHint_Click(true)");
  tick(1.2);
}

std::vector<pf::Vec2> IntrapTest::hinted() {
  std::vector<pf::Vec2> out;
  for (const char* ring : {"fx_hint_place_ho_intrap_2", "fx_hint_place_ho_intrap_double_hint_2"})
    if (exists(ring)) out.push_back(h->hp.scene().positionIn(ring, ""));
  return out;
}

bool IntrapTest::inBar(const std::string& item) {
  return test::inBar(*h, item);
}

Strings IntrapTest::lineColour(int line) const {
  const auto& p = h->props("txt_int_taskpanel_task_" + std::to_string(line)).text_params;
  return {p[0], p[1], p[2]};
}

std::string IntrapTest::selected() {
  return h->rt.global(kModule).get("changed_name").get(1).toString();
}

std::string IntrapTest::doubleHint() {
  const rt::Value v = rt::getPath(h->rt.global("game"), {"intrap", "double_hint"});
  return v.isTable() ? rt::dumpJson(v) : "";
}

void IntrapTest::watchPanels() {
  panels_.clear();
  auto impl = h->rt.module("interface_impl");
  for (const char* op : {"TaskPanelShow", "TaskPanelSetNewTask"}) {
    const rt::Value original = impl->get(op);
    // The original is held by the wrapper and still called with the same arguments, so the panel
    // behaves as before. A first argument that is not a table logs the bare function name.
    impl->set(op, rt::fn(std::string("test.") + op, [this, op, original](const rt::Args& a) {
                std::string line = op;
                if (auto t = rt::arg(a, 0).table())
                  for (const auto& row : t->list()) line += " " + row.get("name").toString();
                panels_.push_back(line);
                return h->rt.callHeld(original, a);
              }));
  }
}

Strings IntrapTest::panels() {
  return std::exchange(panels_, {});
}

}  // namespace qv::test
