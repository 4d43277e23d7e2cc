#include <algorithm>

#include "levels/level2/ho_lvl2onmap/ho_lvl2onmap.h"
#include "levels/level2/isaacsroom_standin.h"
#include "lvl2onmap_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// The gate's name must match kEntryGate, which enter() presses; its "up" action is what leads into
// the scene.
const char* kIsaacsRoom = R"json({"root": "rm_isaacsroom", "parent": "rooms_hub", "objects": [
  {"name": "spr_isaacsroom_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gho_isaacsroom_lvl2onmap", "at": [300, 400], "size": [120, 120],
   "up": "common_impl.GotoHo('lvl2onmap')"}]})json";

}  // namespace

void Lvl2onmapTest::start() {
  dir = std::make_unique<TempDir>();
  resumeInIsaacsRoom(h, *dir, kIsaacsRoom);
}

void Lvl2onmapTest::launch(bool fresh) {
  launchWithIsaacsRoom(h, *dir, fresh, kIsaacsRoom);
}

// Replaces the scene's whole entry and reloads so that the game takes it up. With stage 2 and
// "trail", "dead" and "tree", the first phrase is flagged [1,1], the second has a single 1, and
// three rows are listed, in the order of kWords and not of `found`. A word outside kWords is
// skipped silently.
void Lvl2onmapTest::saveAt(int stage, const Strings& found, bool done) {
  using level2::lvl2onmap::kWords;
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  auto flags = rt::newTable();
  auto list = rt::newTable();
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    auto phrase = rt::newList({0, 0});
    for (std::size_t j = 0; j < 2; ++j)
      if (std::find(found.begin(), found.end(), kWords[i][j]) != found.end()) {
        // Table keys count from 1, so the word at index 0 sets key 1.
        phrase->set(static_cast<double>(j + 1), 1);
        list->push(rt::newTable({{"task", "phrase" + std::to_string(i + 1)},
                                 {"object", std::string("obj_lvl2onmap_") + kWords[i][j]}}));
      }
    flags->push(phrase);
  }
  track->set(kEvent, rt::newTable({{"done", done ? 1 : 0},
                                   {"start", 1},
                                   {"stage", rt::newList({stage, 6})},
                                   {"voice_found", flags},
                                   {"found", list},
                                   {"unmark", rt::newTable()}}));
  reload();
}

void Lvl2onmapTest::enter() {
  ASSERT_EQ(onScreen(), "rm_isaacsroom");
  click(kEntryGate);
  ASSERT_EQ(onScreen(), kScene);
}

void Lvl2onmapTest::idle() {
  settle(*h);
}

void Lvl2onmapTest::click(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
  idle();
}

std::size_t Lvl2onmapTest::played(const std::string& sound) const {
  return timesPlayed(*h, sound);
}

int Lvl2onmapTest::stage() const {
  auto track = currentTrack(h->pf.profiles.record());
  // Key 1 is the first of the pair saved as {stage, 6}; without an entry the stage reads as 0.
  return static_cast<int>(rt::getPath(rt::Value(track), {kEvent, "stage", 1}).num(0));
}

std::string Lvl2onmapTest::flags() const {
  auto track = currentTrack(h->pf.profiles.record());
  return rt::dumpJson(rt::getPath(rt::Value(track), {kEvent, "voice_found"}));
}

}  // namespace qv::test
