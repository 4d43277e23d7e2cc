/*
 * Prepares Isaac's story on a temporary profile and drives it by pointer and clock. start() gives
 * a fresh game, and saveAt() writes a point of progress into its current track and reloads.
 * click() settles the game after the press, while press() does not, which leaves a phrase for
 * untilHeld() and whileHeld() to time.
 */
#include <algorithm>

#include "isaacsstory_fixture.h"
#include "levels/level2/isaacsroom_standin.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

const char* kIsaacsRoom = R"json({"root": "rm_isaacsroom", "parent": "rooms_hub", "objects": [
  {"name": "spr_isaacsroom_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gho_isaacsroom_isaacsstory", "at": [300, 400], "size": [120, 120],
   "up": "common_impl.GotoHo('isaacsstory')"}]})json";

// In the order of the saved counts: "feather_2" lowers the first from 4 to 3. A find must begin
// with one of these names.
const char* const kThings[] = {"feather", "bottle", "leaf", "magnifier"};

}  // namespace

void IsaacsstoryTest::start() {
  dir = std::make_unique<TempDir>();
  resumeInIsaacsRoom(h, *dir, kIsaacsRoom);
}

void IsaacsstoryTest::launch(bool fresh) {
  launchWithIsaacsRoom(h, *dir, fresh, kIsaacsRoom);
}

void IsaacsstoryTest::saveAt(int stage, const Strings& found, bool done) {
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  auto counts = rt::newList({4, 4, 4, 4});
  auto list = rt::newTable();
  for (const auto& f : found) {
    const std::string thing = f.substr(0, f.find('_'));
    const auto at = std::find(std::begin(kThings), std::end(kThings), thing) - std::begin(kThings);
    counts->set(static_cast<double>(at + 1), counts->get(static_cast<double>(at + 1)).num() - 1);
    list->push(rt::newTable({{"task", thing}, {"object", "spr_isaacsstory_" + f}}));
  }
  track->set(kEvent, rt::newTable({{"done", done ? 1 : 0},
                                   {"start", 1},
                                   {"stage", rt::newList({stage, 4})},
                                   {"state", counts},
                                   {"found", list},
                                   {"unmark", rt::newTable()}}));
  // Loads the record just written, so the scene sees it as saved progress.
  reload();
}

void IsaacsstoryTest::enter() {
  ASSERT_EQ(onScreen(), "rm_isaacsroom");
  click(kEntryGate);
}

void IsaacsstoryTest::idle() {
  settle(*h);
}

void IsaacsstoryTest::click(const std::string& o) {
  // A failed press returns from here without settling; the calling test still goes on.
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
  idle();
}

void IsaacsstoryTest::press(const std::string& thing) {
  ASSERT_TRUE(h->hp.pointer().click("spr_isaacsstory_" + thing)) << thing;
}

bool IsaacsstoryTest::held() const {
  // Both are needed: the area lies in the top layer and takes input only during a hold.
  return parent(kSkip) == "int_top" && props(kSkip).input;
}

// Gives 0 when a phrase is already held, so callers test for a negative result.
double IsaacsstoryTest::untilHeld(double limit) {
  constexpr double kStep = 0.05;
  for (double t = 0; t <= limit; t += kStep) {
    if (held()) return t;
    h->tick(kStep);
  }
  return -1;
}

double IsaacsstoryTest::whileHeld(double limit) {
  constexpr double kStep = 0.05;
  double t = 0;
  for (; t <= limit && held(); t += kStep) h->tick(kStep);
  return t;
}

std::size_t IsaacsstoryTest::played(const std::string& sound) const {
  return timesPlayed(*h, sound);
}

}  // namespace qv::test
