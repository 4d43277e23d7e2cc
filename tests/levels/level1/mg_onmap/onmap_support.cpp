/*
 * Drives On the map by console calls and reads back what it drew and saved. Launching builds a
 * game on a profile in a temporary directory, and later launches on that directory take up the
 * same save. A board is written into the progress entry first and then reloaded, so the game meets
 * it on entry as its own saved state.
 */
#include <algorithm>

#include "levels/level1/mg_onmap/mg_onmap.h"
#include "onmap_fixture.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {
// The car park's opening done, so that a reloaded profile resumes without its intro.
const char* const kBefore[] = {"beg_level1", "clk_parkinglotdlg", "opn_parkinglot", "tutor_enable",
                               "tutor_2"};
}  // namespace

// The old game goes before its directory is replaced. With fresh false the directory stays, so the
// saved profile is read again.
void OnmapTest::launch(bool fresh) {
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  startOnProfile(h, *dir, "level1", fresh, {std::begin(kBefore), std::end(kBefore)});
}

void OnmapTest::startExtras() {
  h.reset();
  dir = std::make_unique<TempDir>();
  startInExtras(h, *dir);
  rt::ensureTable(h->pf.profiles.record(), "playedgames")->set("win_onmap", 1);
}

void OnmapTest::leave() {
  run("cmn.GotoRoom('rm_parkinglot',1,true)");
  tick(3);
}

std::string OnmapTest::board(const std::string& track) {
  auto e = entry(track);
  return e ? rt::dumpJson(e->get("state")) : "none";
}

void OnmapTest::saveBoard(const level1::onmap::Model& m) {
  auto e = entry();
  ASSERT_TRUE(e);
  e->set("state", level1::onmap::newState(m));
  reload();
}

void OnmapTest::step(level1::onmap::Tile t, double settle) {
  run("mg_onmap.ChoosePath(" + std::to_string(t.x) + "," + std::to_string(t.y) + ")");
  tick(0.4 + settle);
}

// Tiles come column by column, top row first within a column, so an expected list must be written
// in that order: (3,3), (4,2), (4,4), (5,3).
std::vector<level1::onmap::Tile> OnmapTest::offeredTiles() {
  std::vector<level1::onmap::Tile> out;
  for (int x = 1; x <= level1::onmap::kColumns; ++x)
    for (int y = 1; y <= level1::onmap::kRows; ++y)
      if (h->props(level1::onmap::tileName({x, y})).input) out.push_back({x, y});
  return out;
}

std::vector<std::string> OnmapTest::strokesShown() {
  return h->hp.scene().children("obj_onmap_path");
}

}  // namespace qv::test
