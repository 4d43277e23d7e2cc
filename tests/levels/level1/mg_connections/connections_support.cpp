
#include "connections_fixture.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {
// The car park's opening and the study's, the hidden-object scene won and its page seen.
const char* const kBefore[] = {"beg_level1",       "clk_parkinglotdlg", "opn_parkinglot",
                               "tutor_enable",     "tutor_2",           "opn_arthursstudy",
                               "win_lookintopast", "tutor_10"};
}  // namespace

void ConnectionsTest::launch(bool fresh) {
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  // A new game opens in the car park with its intro; the game is reached from the lit study,
  // long after that opening, so the profile is brought there and played from its save.
  startOnProfile(h, *dir, "level1", fresh, {std::begin(kBefore), std::end(kBefore)});
}

std::string ConnectionsTest::note() {
  return h->rt.call("cmn", "GetCurrentNote").toString();
}

level1::connections::Model ConnectionsTest::model(const std::string& track) {
  auto e = entry(track);
  auto s = e ? e->get("state").table() : nullptr;
  return s ? level1::connections::readState(*s) : level1::connections::Model{};
}

void ConnectionsTest::dropAt(int card, pf::Vec2 at) {
  h->pf.pointer.move(at.x, at.y);
  run("mg_connections.DropPicture(" + std::to_string(card) + ")");
  tick(0.6);
}

void ConnectionsTest::dropInSlot(int card, int column, int slot) {
  const auto& g = level1::connections::board(model().current);
  dropAt(card, g.slots[static_cast<std::size_t>(column) - 1][static_cast<std::size_t>(slot) - 1]);
}

void ConnectionsTest::freshAtBoard(int board) {
  launch(true);
  enter();
  run("cmn.HideNote()");
  for (int s = 1; s < board; ++s) solve(s);
}

void ConnectionsTest::solve(int s, const std::vector<std::vector<int>>& order) {
  const auto& g = level1::connections::board(s);
  for (std::size_t c = 0; c < g.solution.size(); ++c)
    for (std::size_t i = 0; i < g.solution[c].size(); ++i) {
      const int slot = order.empty() ? static_cast<int>(i) + 1 : order[c][i];
      dropInSlot(g.solution[c][i], static_cast<int>(c) + 1, slot);
    }
  tick(3.5);
  run("cmn.HideNote()");
  tick(0.5);
}

}  // namespace qv::test
