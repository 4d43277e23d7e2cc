#include <algorithm>

#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "ritual_fixture.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {

const char* kSubway = R"js({"root": "rm_subway", "parent": "rooms_hub", "objects": [
  {"name": "spr_subway_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gho_subway_ritual", "at": [500, 500], "size": [120, 100]},
  {"name": "obj_subway_zediza_bbt_2", "at": [200, 300], "size": [80, 80]},
  "spr_subway_placeforritual_feather", "spr_subway_placeforritual_sand",
  "spr_subway_placeforritual_seashell", "spr_subway_placeforritual_magicball"]})js";

}  // namespace

// Runs after the harness exists and before the level starts. The callbacks hold the raw harness
// pointer because the harness itself keeps them.
void RitualTest::registerSubway() {
  Harness* hh = h.get();
  hh->module("assets/levels/level1/rm_subway/mod_subway", "rm_subway", [hh](rt::Table& t) {
    t.set("Init", rt::fn("rm_subway.Init", [hh](const rt::Args&) {
            pf::headless::loadLayoutText(hh->hp.scene(), kSubway, "rm_subway", hh->pf.log);
            hh->rt.call("room", "Define", {"rm_subway"});
            return rt::Value();
          }));
  });
}

void RitualTest::launch(bool fresh) {
  // The old game goes before its folder is replaced, as it was given that folder's path.
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  registerSubway();
  h->startLevel("level1", "tester", fresh);
  if (!fresh) return;
  // The car park's opening would run over the first seconds of the visit.
  for (const char* e :
       {"beg_level1", "clk_parkinglotdlg", "opn_parkinglot", "tutor_enable", "tutor_2"})
    h->run("cmn.SetEventDone('" + std::string(e) + "')");
  // The marks live in this game's memory, and the nested launch destroys it. Saving first lets the
  // second game load them; its `fresh` is false, so the nesting ends there.
  h->pf.profiles.saveAll();
  launch(false);
}

void RitualTest::startExtras() {
  h.reset();
  chosen_ = false;
  dir = std::make_unique<TempDir>();
  startInExtras(h, *dir);
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
}

void RitualTest::replayFromExtras() {
  h->hp.pointer().click("obj_extra_btn_hop");
  // Third in the list of scenes, after Look into the past and Opposition; the page keeps the
  // scene chosen last.
  if (!chosen_)
    for (int i = 0; i < 2; ++i) h->hp.pointer().click("spr_extra_arr_hop_right");
  chosen_ = true;
  h->hp.pointer().click("obj_extra_btn_play");
  h->tick(3);
}

void RitualTest::find(const std::vector<int>& symbols, bool settle) {
  for (std::size_t k = 0; k < symbols.size(); ++k) {
    if (k > 0) h->tick(1);
    // Where the hint points: the find's object, whose picture takes the click.
    h->hp.pointer().click("obj_ritual_symbol" + std::to_string(symbols[k]));
  }
  if (settle) h->tick(5);
}

void RitualTest::finishStages(int last, bool settle) {
  for (int s = 1; s <= last; ++s) {
    std::vector<int> symbols;
    for (int j = 1; j <= 4; ++j) symbols.push_back(s * 10 + j);
    // Stage 2 gives 21, 22, 23, 24. With `last` 3 and no settling, stages 1 and 2 still get their
    // 5 s and only the click on 34 ends the run.
    find(symbols, settle || s < last);
  }
}

bool RitualTest::tickUntilSound(const std::string& sound, double limit) {
  for (double t = 0; t <= limit; t += 0.01) {
    // Looked up before ticking, so a sound already listed returns true with no time passed, even
    // with a limit of 0.
    const auto played = h->soundsPlayed();
    if (std::find(played.begin(), played.end(), sound) != played.end()) return true;
    h->tick(0.01);
  }
  return false;
}

std::string RitualTest::idle(double limit) {
  return h->runUntilIdle(limit, "int_inventory_timer");
}

std::vector<std::vector<int>> RitualTest::savedState() {
  auto track = currentTrack(h->pf.profiles.record());
  std::vector<std::vector<int>> out;
  auto lists = rt::getPath(rt::Value(track), {kEvent, "state"}).table();
  if (!lists) return out;
  for (const auto& l : lists->list()) {
    std::vector<int> row;
    if (auto t = l.table())
      for (const auto& n : t->list()) row.push_back(static_cast<int>(n.integer(0)));
    // A row that is not a table is kept as an empty one, so later rows keep their index.
    out.push_back(row);
  }
  return out;
}

int RitualTest::stage() {
  auto track = currentTrack(h->pf.profiles.record());
  return static_cast<int>(rt::getPath(rt::Value(track), {kEvent, "stage", 1}).integer(0));
}

bool RitualTest::inBar(const std::string& item) {
  auto list = h->rt.call("int_inventory", "GetInvObjects").table();
  // False also covers a call that returns no list, so it alone does not prove that the bar was
  // read.
  if (!list) return false;
  for (const auto& row : list->list())
    if (row.get("name") == rt::Value(item)) return true;
  return false;
}

}  // namespace qv::test
