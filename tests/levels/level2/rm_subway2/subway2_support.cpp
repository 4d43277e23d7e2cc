/*
 * Starts the game on a temporary profile, marks the wanted events done through script calls, then
 * reloads so that the room opens on those flags. A launch replaces both the harness and the
 * scripted random source, so a pointer taken from either before it goes stale. The other helpers
 * drive the clock or read the running game.
 */
#include "platform/headless/layout.h"
#include "platform/headless/scene_store.h"
#include "subway2_fixture.h"
#include "support/room_play.h"
#include "support/scene_state.h"
#include "support/strings.h"

namespace qv::test {

namespace {

// The getting-ready scene's way back, for the videos that lead into it.
const char* kScene = R"json({"root": "ho_gettingready", "parent": "rooms_hub", "objects": [
  {"name": "spr_gettingready_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"}]})json";

void registerScene(Harness& h) {
  // The callback outlives this call, so it holds the harness's address, not the local reference.
  Harness* hp = &h;
  h.module("assets/levels/level2/ho_gettingready/mod_gettingready", "ho_gettingready",
           [hp](rt::Table& t) {
             t.set("Init", rt::fn("test.gettingready.Init", [hp](const rt::Args&) {
                     pf::headless::loadLayoutText(hp->hp.scene(), kScene, "ho_gettingready",
                                                  hp->pf.log);
                     return rt::Value();
                   }));
           });
}

}  // namespace

// Each list extends the one above it, so the definitions must stay in this order within one file.
const Strings kGameWaits = {"beg_level2"};
const Strings kGameWon = plus(kGameWaits, {"win_helping"});
const Strings kPosterWaits = plus(kGameWon, {"opn_subway2aftermg"});
const Strings kPosterRead = plus(kPosterWaits, {"clk_readposter"});

void Subway2Test::start(const Strings& events) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  reload();
}

void Subway2Test::launch(bool fresh) {
  // The old harness is gone before another opens the same data folder.
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  random = std::make_shared<rt::ScriptedRandom>();
  h->rt.setRandom(random);
  // The random source and the scene go in before the level starts, because its load already opens
  // a room.
  registerScene(*h);
  h->startLevel("level2", "tester", fresh);
}

void Subway2Test::enter(const std::string& r) {
  h->run("cmn.GotoRoom('" + r + "')");
  idle();
}

void Subway2Test::idle() {
  settle(*h);
}

void Subway2Test::untilLine(const std::string& line) {
  // Gives up after 200 ticks of 0.1, 20 seconds on the game's clock; the assertion then ends only
  // this helper, not the calling test.
  for (int i = 0; i < 200 && !shownText(line); ++i) h->tick(0.1);
  ASSERT_TRUE(shownText(line)) << line;
}

std::string Subway2Test::currentDialog() const {
  return h->rt.module("common_impl")->get("current_dialog").toString();
}

bool Subway2Test::shownText(const std::string& id) const {
  return textShown(*h, id);
}

bool Subway2Test::interfaceInput() const {
  return h->props(pf::roots::kInterfaceHub).input;
}

Strings Subway2Test::bar() const {
  return inventoryItems(*h);
}

}  // namespace qv::test
