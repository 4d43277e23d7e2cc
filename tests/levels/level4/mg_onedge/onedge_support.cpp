/*
 * Builds the profile a test starts from and reads the game's saved table back for comparison.
 * Starting launches with a new profile, marks the events that lead to the precipice, sets the
 * current room and reloads, so the game resumes from saved progress. A saved row is written
 * through the game's own Board, which gives it the layout the game expects. The readers share that
 * layout: the first field of the state holds the lists of positions, stones and lights by slot,
 * the second holds the stage number.
 */
#include <algorithm>

#include "levels/level4/mg_onedge/mg_onedge.h"
#include "onedge_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// The way to the plateau starts clear and without input, so the win turning it on shows in both
// its opacity and its input.
const char* kDesert = R"json({"root": "rm_lvl4desert", "parent": "rooms_hub", "objects": [
  {"name": "spr_lvl4desert_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gmg_lvl4desert_onedge", "at": [600, 400], "size": [120, 120],
   "down": "cmn.GotoRoomMDown('lvl4desert_onedge')",
   "up": "cmn.GotoRoomMUp('lvl4desert_onedge','mg_onedge')"},
  {"name": "grm_lvl4desert_lvl4plateau", "at": [512, 60], "size": [200, 80],
   "state": ["noinput", "clear"]},
  {"name": "grm_lvl4desert_lvl4plateau_focus", "at": [512, 60], "size": [200, 80],
   "state": ["noinput", "clear"]}]})json";

const char* kPlateau = R"json({"root": "rm_lvl4plateau", "parent": "rooms_hub", "objects": [
  {"name": "spr_lvl4plateau_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"}]})json";

void desertAndPlateau(Harness& h) {
  standInRoom(h, "assets/levels/level4/rm_lvl4desert/mod_lvl4desert", "rm_lvl4desert", kDesert);
  standInRoom(h, "assets/levels/level4/rm_lvl4plateau/mod_lvl4plateau", "rm_lvl4plateau", kPlateau);
}

}  // namespace

OnedgeTest::OnedgeTest()
    : ModuleTest(kGame, "assets/levels/level4/mg_onedge/mod_onedge", kEvent, "level4") {
  collectors = true;
  standIns = desertAndPlateau;
}

void OnedgeTest::start() {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const char* e : {"beg_level4", "opn_lvl4desert", "use_levitationstone"})
    h->run(std::string("cmn.SetEventDone('") + e + "')");
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", "rm_lvl4desert");
  reload();
}

// Slots count from 1 and the vector from 0, hence k + 1. Packing comes after the last stone is set
// because the positions depend on which stone is in which slot.
void OnedgeTest::saveBoard(int s, const std::vector<int>& stones) {
  auto t = level4::onedge::Board::fresh();
  level4::onedge::Board b(t);
  b.beginStage(s);
  for (std::size_t k = 0; k < stones.size(); ++k) b.setStone(static_cast<int>(k) + 1, stones[k]);
  b.pack();
  auto e = entry("ext");
  ASSERT_TRUE(e);
  e->set("state", t);
  reload();
}

void OnedgeTest::enter() {
  // A profile saved inside the game resumes there.
  if (onScreen() == kGame) return;
  h->run("cmn.GotoRoom('mg_onedge')");
  h->tick(1.5);
  ASSERT_EQ(onScreen(), kGame);
}

void OnedgeTest::tapStone(int s, int stone) {
  tap(level4::onedge::stoneGroup(s, stone));
}

void OnedgeTest::tap(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
}

void OnedgeTest::idle() {
  settle(*h);
}

std::size_t OnedgeTest::played(const std::string& sound) const {
  const auto all = h->soundsPlayed();
  // A name matches by its ending, so a path in front of it makes no difference. The length is
  // tested first because the unsigned subtraction would wrap round on a shorter name.
  return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&sound](const auto& s) {
    return s.size() >= sound.size() && s.compare(s.size() - sound.size(), sound.size(), sound) == 0;
  }));
}

int OnedgeTest::stage() const {
  auto e = entry();
  return e ? static_cast<int>(e->get("state").get(2).num(-1)) : -1;
}

namespace {

// Reads list k of the board's record for slots 1 to count; a slot that holds no number gives -1.
template <typename T>
std::vector<T> column(const rt::TablePtr& e, int k, int count) {
  std::vector<T> out;
  const rt::Value list = e ? e->get("state").get(1).get(k) : rt::Value();
  for (int slot = 1; slot <= count; ++slot) out.push_back(static_cast<T>(list.get(slot).num(-1)));
  return out;
}

int stoneCount(int s) {
  return level4::onedge::stage(s).count;
}

}  // namespace

std::vector<double> OnedgeTest::slotsX() const {
  return column<double>(entry(), 1, stoneCount(stage()));
}
std::vector<int> OnedgeTest::order() const {
  return column<int>(entry(), 2, stoneCount(stage()));
}
std::vector<int> OnedgeTest::lights() const {
  return column<int>(entry(), 3, stoneCount(stage()));
}

Strings OnedgeTest::timedVisits() const {
  Strings out;
  // The qualified name reaches the free function, which the member of the same name would
  // otherwise hide. The list counts from 1, and a visit's first field is its room.
  if (auto visits = qv::timedVisits(h->pf.profiles.record()))
    for (std::size_t i = 1; i <= visits->length(); ++i)
      out.push_back(visits->get(static_cast<double>(i)).get(1).toString());
  return out;
}

}  // namespace qv::test
