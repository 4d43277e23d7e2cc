/*
 * Builds the profiles and the running game that the scene's tests play on, and reads the results
 * back. A launch starts the level on the fixture's data directory, with the party module, the
 * random source and the panel recorder put in place. To enter mid-scene, the saved track is edited
 * in the profile record, the game reloaded and the room entered. Clicks go through the pointer and
 * settle before returning, so the readers below see the finished state.
 */
#include "gettingready_fixture.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

const char* kParty = R"json({"root": "rm_party", "parent": "rooms_hub", "objects": [
  {"name": "spr_party_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"}]})json";

// The order matters: the index of a task here is also its index in the slots and in the reached
// flags of enterSavedAt.
const char* const kChain[] = {"laptop", "powerbutton", "email", "download", "readmail"};

rt::Value list(const std::vector<int>& v) {
  auto t = rt::newTable();
  for (int n : v) t->push(n);
  return rt::Value(t);
}

}  // namespace

void GettingreadyTest::start() {
  dir = std::make_unique<TempDir>();
  launch(true);
  // The poster is left unread: read, its video would lead into the scene by itself.
  for (const char* e : {"beg_level2", "win_helping", "opn_subway2aftermg"})
    h->run(std::string("cmn.SetEventDone('") + e + "')");
  reload();
}

// The old harness goes first, since the new one opens the same data directory. The random source
// and the party module are set before the level starts, so they already serve its opening.
void GettingreadyTest::launch(bool fresh) {
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  random = std::make_shared<rt::ScriptedRandom>();
  h->rt.setRandom(random);
  Harness* hp = h.get();
  h->module("assets/levels/level2/rm_party/mod_party", "rm_party", [hp](rt::Table& t) {
    t.set("Init", rt::fn("test.party.Init", [hp](const rt::Args&) {
            pf::headless::loadLayoutText(hp->hp.scene(), kParty, "rm_party", hp->pf.log);
            return rt::Value();
          }));
  });
  h->startLevel("level2", "tester", fresh);
  idle();
  watchPanels();
}

// Needs at least four slots. With stage 1, slots 1, 0, 0, 0 and the papers clicked, laptop and
// powerbutton are unmarked and only laptop is found.
void GettingreadyTest::enterSavedAt(const Saved& s) {
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  auto unmark = rt::newTable();
  // A task is unmarked once the chain has reached it.
  const bool reached[] = {
      std::find(s.clicks.begin(), s.clicks.end(), "clk_holvl2papers") != s.clicks.end(),
      s.slots[0] == 1,
      std::find(s.clicks.begin(), s.clicks.end(), "clk_holvl2buttonok") != s.clicks.end(),
      std::find(s.clicks.begin(), s.clicks.end(), "clk_holvl2connectphone") != s.clicks.end(),
      s.stage > 1};
  for (int i = 0; i < 5; ++i)
    unmark->set(kChain[i], rt::newTable({{"done", reached[i] || s.stage > 1 ? 1 : 0}}));
  auto found = rt::newTable();
  for (int i = 0; i < 5; ++i)
    if (s.stage > 1 || (i < 4 && s.slots[static_cast<std::size_t>(i)] == 1))
      found->push(rt::newTable(
          {{"task", kChain[i]}, {"object", std::string("obj_gettingready_") + kChain[i]}}));
  for (const auto& f : s.found)
    found->push(rt::newTable({{"task", f}, {"object", "spr_gettingready_" + f}}));
  auto state = rt::newTable();
  for (int v : s.slots) state->push(v);
  // The fifth state entry holds the typed keys during stage 1 and a plain 1 afterwards.
  state->push(s.stage > 1 ? rt::Value(1) : list(s.typed));
  track->set(kEvent, rt::newTable({{"done", 0},
                                   {"start", 1},
                                   {"stage", list({s.stage, 3})},
                                   {"state", state},
                                   {"found", found},
                                   {"unmark", unmark}}));
  std::vector<std::string> clicks = s.clicks;
  // A later stage implies the whole chain, so the case's own clicks are replaced by all three.
  if (s.stage > 1) clicks = {"clk_holvl2papers", "clk_holvl2buttonok", "clk_holvl2connectphone"};
  for (const auto& c : clicks) track->set(c, rt::newTable({{"done", 1}, {"start", 0}}));
  track->set("opn_gettingready", rt::newTable({{"done", 1}, {"start", 0}}));
  reload();
  enter();
}

void GettingreadyTest::enter(const std::string& r) {
  h->run("cmn.GotoRoom('" + r + "')");
  idle();
}

void GettingreadyTest::idle() {
  settle(*h);
}

void GettingreadyTest::key(int n) {
  click(n == 28 ? "spr_gettingready_laptop_button"
                : "spr_gettingready_laptopbutton_" + std::to_string(n));
}

void GettingreadyTest::click(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
  idle();
}

// Table indexes start at 1, so this reads the first of the two stage numbers; a missing track
// entry gives 0.
int GettingreadyTest::stage() const {
  auto track = currentTrack(h->pf.profiles.record());
  return static_cast<int>(rt::getPath(rt::Value(track), {kEvent, "stage", 1}).integer(0));
}

std::string GettingreadyTest::slot(int i) const {
  auto track = currentTrack(h->pf.profiles.record());
  return rt::dumpJson(rt::getPath(rt::Value(track), {kEvent, "state", i}));
}

std::string GettingreadyTest::keyboardHint() const {
  return rt::getPath(h->rt.global("game"), {"hint", "clk_holvl2buttonok", "use_place"}).toString();
}

bool GettingreadyTest::unmarked(const std::string& task) const {
  auto track = currentTrack(h->pf.profiles.record());
  return rt::getPath(rt::Value(track), {kEvent, "unmark", task, "done"}).num(0) == 1;
}

// The wrappers sit in the current harness's module, so each launch puts them in again. Each call
// is noted as its name followed by its task names, then passed on to the original, so the panel
// still works.
void GettingreadyTest::watchPanels() {
  panels_.clear();
  auto impl = h->rt.module("interface_impl");
  for (const char* op : {"TaskPanelShow", "TaskPanelSetNewTask"}) {
    const rt::Value original = impl->get(op);
    const std::string name = op;
    impl->set(op, rt::fn("test." + name, [this, name, original](const rt::Args& a) {
                std::string line = name;
                if (auto t = rt::arg(a, 0).table())
                  for (const auto& task : t->list()) line += " " + task.get("name").toString();
                panels_.push_back(line);
                return h->rt.callHeld(original, a);
              }));
  }
}

// Empties the record as it returns it, so a test sees only the calls made since it last asked.
Strings GettingreadyTest::panels() {
  return std::exchange(panels_, {});
}

}  // namespace qv::test
