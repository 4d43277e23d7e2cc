#include "levels/level2/ho_snacks/ho_snacks.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "snacks_fixture.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// The party as it stands while the scene is to be played: its gate shown, the bar's zone off.
const char* kParty = R"json({"root": "rm_party", "parent": "rooms_hub", "objects": [
  {"name": "spr_party_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gho_party_snacks", "at": [300, 400], "size": [120, 120],
   "up": "common_impl.GotoHo('snacks')"},
  {"name": "gzz_party_patybar", "at": [300, 400], "size": [120, 120], "opacity": 0,
   "state": ["inactive", "noinput"]}]})json";

}  // namespace

void SnacksTest::start(const Strings& alsoDone) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const char* e : {"beg_level2", "win_helping", "opn_subway2aftermg"})
    h->run(std::string("cmn.SetEventDone('") + e + "')");
  for (const auto& e : alsoDone) h->run("cmn.SetEventDone('" + e + "')");
  // The saved room decides where the level resumes, so it is set before the reload; enter() needs
  // the party on screen.
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", "rm_party");
  reload();
}

void SnacksTest::launch(bool fresh) {
  // The old harness goes first, so that two never work on the same data folder at once.
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  standInRoom(*h, "assets/levels/level2/rm_party/mod_party", "rm_party", kParty);
  h->startLevel("level2", "tester", fresh);
  idle();
  // Put on only after the level has settled, so panels shown during the load are not recorded.
  watchPanels();
}

void SnacksTest::saveWith(const Strings& found, bool done) {
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  auto list = rt::newTable();
  for (const auto& item : found)
    list->push(rt::newTable({{"item", "itm_snacks_" + item}, {"object", "spr_snacks_" + item}}));
  track->set(
      kEvent,
      rt::newTable(
          {{"done", done ? 1 : 0}, {"start", 1}, {"found", list}, {"unmark", rt::newTable()}}));
  reload();
}

void SnacksTest::enter() {
  ASSERT_EQ(onScreen(), "rm_party");
  click(kEntryGate);
  // The pointer still rests where the gate was pressed. It is moved to the top edge so that it
  // does not hover over whatever the scene shows there, and the clock settles once more.
  h->hp.pointer().move(512, 20);
  idle();
}

void SnacksTest::idle() {
  settle(*h);
}

void SnacksTest::click(const std::string& o) {
  ASSERT_TRUE(h->hp.pointer().click(o)) << o;
  idle();
}

void SnacksTest::find(const std::string& item) {
  click("spr_snacks_" + item);
}

void SnacksTest::closeCompletion() {
  h->run("int_dialog_ho.MouseDown()");
  idle();
}

Strings SnacksTest::clickable() const {
  Strings out;
  for (const char* item : level2::snacks::kItems) {
    const std::string picture = std::string("spr_snacks_") + item;
    // A found snack's picture is gone, so its existence is checked before its input.
    if (exists(picture) && props(picture).input) out.push_back(item);
  }
  return out;
}

void SnacksTest::watchPanels() {
  panels_.clear();
  auto impl = h->rt.module("interface_impl");
  const rt::Value original = impl->get("ItemPanelShow");
  // The original is captured by value because the wrapper outlives this function. An entry with
  // one snack left gives "ItemPanelShow itm_snacks_apple"; a call without a table gives the bare
  // name.
  impl->set("ItemPanelShow", rt::fn("test.ItemPanelShow", [this, original](const rt::Args& a) {
              std::string line = "ItemPanelShow";
              if (auto t = rt::arg(a, 0).table())
                for (const auto& row : t->list()) line += " " + row.get("name").toString();
              panels_.push_back(line);
              return h->rt.callHeld(original, a);
            }));
}

Strings SnacksTest::panels() {
  // Empties the list as it returns it, so a test can drop the panels of a first entry before
  // watching the next.
  return std::exchange(panels_, {});
}

// The track is given by name, so the story's entry can be read even while a replay is being
// played.
std::string SnacksTest::entryOn(const std::string& track) const {
  return rt::dumpJson(
      rt::getPath(rt::Value(progressTrack(h->pf.profiles.record(), track)), {kEvent}));
}

}  // namespace qv::test
