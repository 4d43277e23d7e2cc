#include <algorithm>

#include "levels/level4/ho_observation/ho_observation.h"
#include "observation_fixture.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

using level4::observation::kWords;
using level4::observation::wordObject;

// The lab once its second dialogue is over, as far as the scene needs it: the scene's gate.
const char* kLabLayout = R"json({"root": "rm_arthurslab", "parent": "rooms_hub", "objects": [
  {"name": "spr_arthurslab_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gho_arthurslab_observation", "at": [500, 400], "size": [160, 120],
   "up": "common_impl.GotoHo('observation')"}]})json";

const char* kRuinsLayout = R"json({"root": "rm_lvl4ruins", "parent": "rooms_hub", "objects": [
  {"name": "spr_lvl4ruins_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"}]})json";

// The phrase a word belongs to.
int phraseOf(const std::string& word) {
  // Phrases are numbered from 1, so globe in kWords[3] gives 4 and is saved under the task
  // phrase4. An unknown word gives 0.
  for (std::size_t i = 0; i < kWords.size(); ++i)
    for (const char* w : kWords[i])
      if (word == w) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

ObservationTest::ObservationTest()
    : ModuleTest(kScene, "assets/levels/level4/ho_observation/mod_observation", kEvent, "level4") {
  // The ruins count the win's raises and release the lock the win holds into them.
  standIns = [this](Harness& h) {
    standInRoom(h, "assets/levels/level4/rm_arthurslab/mod_arthurslab", kLab, kLabLayout);
    // The callbacks below keep this pointer and the fixture's own, so both objects must outlive
    // the module's table.
    Harness* hp = &h;
    h.module("assets/levels/level4/rm_lvl4ruins/mod_lvl4ruins", kRuins, [this, hp](rt::Table& t) {
      t.set("Init", rt::fn("test.rm_lvl4ruins.Init", [this, hp](const rt::Args&) {
              pf::headless::loadLayoutText(hp->hp.scene(), kRuinsLayout, kRuins, hp->pf.log);
              hp->rt.call("cmn", "AddSubscriber",
                          {kEvent,
                           rt::fn("test.raised",
                                  [this](const rt::Args&) {
                                    ++raises;
                                    return rt::Value();
                                  }),
                           "instant"});
              return rt::Value();
            }));
      t.set("Open", rt::fn("test.rm_lvl4ruins.Open", [hp](const rt::Args&) {
              hp->run("cmn.Lock(0)");
              return rt::Value();
            }));
    });
  };
}

// A test may call this again for each of its cases: every call takes a new directory and launches
// again, so no saved progress carries over.
void ObservationTest::start() {
  dir = std::make_unique<TempDir>();
  launch(true);
  afterReload();
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", kLab);
  reload();
}

void ObservationTest::afterReload() {
  // The wait comes first, so a win raised while the reload settles is not counted against the
  // test.
  idle();
  raises = 0;
}

void ObservationTest::saveAt(int stage, const std::string& stateJson,
                             const std::string& voiceFoundJson, const Strings& foundWords,
                             bool isDone) {
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  rt::Value state, voiceFound;
  std::string err;
  // Both texts are parsed before the track is touched, so malformed JSON fails the test with the
  // saved entry unchanged.
  ASSERT_TRUE(rt::parseJsonText(stateJson, state, err)) << err;
  ASSERT_TRUE(rt::parseJsonText(voiceFoundJson, voiceFound, err)) << err;
  auto list = rt::newTable();
  for (const auto& w : foundWords)
    list->push(rt::newTable(
        {{"task", "phrase" + std::to_string(phraseOf(w))}, {"object", wordObject(w)}}));
  track->set(kEvent, rt::newTable({{"done", isDone ? 1 : 0},
                                   {"start", 1},
                                   {"stage", rt::newList({stage, 7})},
                                   {"state", state},
                                   {"voice_found", voiceFound},
                                   {"found", list},
                                   {"unmark", rt::newTable()}}));
  track->set("opn_observation", rt::newTable({{"done", 1}, {"start", 1}}));
  if (auto common = trackCommon(track)) common->set("currentroom", kLab);
  reload();
}

void ObservationTest::enter() {
  ASSERT_EQ(onScreen(), kLab);
  click(kEntryGate);
}

void ObservationTest::idle() {
  settle(*h);
}

void ObservationTest::click(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
  idle();
}

void ObservationTest::find(const std::string& word) {
  click(wordObject(word));
}

// The scene must already stand at stage `from`. Words are pressed in table order, which matters
// where one opens the next: bushes takes no press until garage is found.
void ObservationTest::play(int from, int to) {
  for (int s = from; s <= to; ++s) {
    if (s == 3) {
      for (int b = 1; b <= 3; ++b) click("obj_observation_branch_" + std::to_string(b));
      continue;
    }
    for (const char* w : kWords[static_cast<std::size_t>(s - 1)]) find(w);
  }
}

bool ObservationTest::reachable(const std::string& o) const {
  const auto& scene = h->hp.scene();
  // The climb ends at the scene's root, whose own input flag is not looked at. A view taken off
  // the tree has an empty parent, so everything under it counts as out of reach.
  for (std::string at = o; at != kScene; at = scene.parent(at))
    if (at.empty() || !scene.exists(at) || !h->props(at).input) return false;
  return true;
}

int ObservationTest::stage() const {
  // Lists count from 1 here, so a saved [3, 7] reads as stage 3. The value goes to 8 once the last
  // phrase is done.
  return static_cast<int>(
      rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())), {kEvent, "stage", 1}).num(0));
}

std::size_t ObservationTest::flashbacks() const {
  // Each play of the flashback starts its music.
  return timesPlayed(*h, "aud_vid_flashbackzediza1_mus");
}

}  // namespace qv::test
