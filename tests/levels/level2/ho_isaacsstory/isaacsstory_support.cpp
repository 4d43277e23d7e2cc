#include <algorithm>

#include "isaacsstory_fixture.h"
#include "platform/headless/layout.h"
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

const char* const kThings[] = {"feather", "bottle", "leaf", "magnifier"};

}  // namespace

void IsaacsstoryTest::start() {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const char* e : {"beg_level2", "win_helping", "opn_subway2aftermg"})
    h->run(std::string("cmn.SetEventDone('") + e + "')");
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", "rm_isaacsroom");
  reload();
}

void IsaacsstoryTest::launch(bool fresh) {
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  Harness* hp = h.get();
  h->module("assets/levels/level2/rm_isaacsroom/mod_isaacsroom", "rm_isaacsroom",
            [hp](rt::Table& t) {
              t.set("Init", rt::fn("test.isaacsroom.Init", [hp](const rt::Args&) {
                      pf::headless::loadLayoutText(hp->hp.scene(), kIsaacsRoom, "rm_isaacsroom",
                                                   hp->pf.log);
                      return rt::Value();
                    }));
              // The room's opening after the scene's win releases the lock the win holds into it.
              t.set("Open", rt::fn("test.isaacsroom.Open", [hp](const rt::Args&) {
                      hp->run("cmn.Lock(0)");
                      return rt::Value();
                    }));
            });
  h->startLevel("level2", "tester", fresh);
  idle();
}

void IsaacsstoryTest::reload() {
  h->pf.profiles.saveAll();
  launch(false);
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
  reload();
}

void IsaacsstoryTest::enter() {
  ASSERT_EQ(room(), "rm_isaacsroom");
  click(kEntryGate);
}

void IsaacsstoryTest::idle() {
  settle(*h);
}

void IsaacsstoryTest::click(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
  idle();
}

void IsaacsstoryTest::press(const std::string& thing) {
  ASSERT_TRUE(h->hp.pointer().click("spr_isaacsstory_" + thing)) << thing;
}

bool IsaacsstoryTest::held() const {
  return parent(kSkip) == "int_top" && props(kSkip).input;
}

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

bool IsaacsstoryTest::exists(const std::string& o) const {
  return h->hp.scene().exists(o);
}

std::string IsaacsstoryTest::parent(const std::string& o) const {
  return h->hp.scene().parent(o);
}

bool IsaacsstoryTest::done(const std::string& e) const {
  return h->rt.call("cmn", "IsEventDone", {e}).truthy();
}

std::string IsaacsstoryTest::room() const {
  return h->rt.call("room", "GetCurrent").toString();
}

std::size_t IsaacsstoryTest::played(const std::string& sound) const {
  const auto all = h->soundsPlayed();
  return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&sound](const auto& s) {
    return s.find(sound) != std::string::npos;
  }));
}

}  // namespace qv::test
