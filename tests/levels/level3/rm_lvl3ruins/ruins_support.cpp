/*
 * Builds the saved state the ruins tests start from and reads back what the room did. Event lists
 * from ruinsStep go to resume, which marks them done in a new profile, points the profile at the
 * ruins and reloads, so the room is built from the record. The remaining helpers act on or read
 * that running game, so they need a resume first.
 */
#include <algorithm>
#include <memory>

#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "ruins_fixture.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/room_play.h"
#include "support/scene_standin.h"
#include "support/strings.h"

namespace qv::test {

namespace {

// Each row holds only the events its step adds, and its index is the step number, so inserting a
// row renumbers the steps the tests pass in.
const Strings kSteps[] = {
    {},
    {"opn_lvl3ruins"},
    {"clk_lvl3ruinsfirst"},
    {"get_hintpart1"},
    {"opn_pedestalfirst", "use_oldlighter3"},
    {"win_pedestal"},
    {"get_antiquebracelet", "use_magicglobe", "get_scroll", "get_hintpart2", "get_mageseal1",
     "use_stonesword", "get_hintpart3", "get_crown"},
    {"use_hintpart"},
    {"win_pedestal2"},
    {"opn_doors", "win_doors", "get_magicstaff", "get_spellscroll"},
    {"use_magicstaff", "use_spellscroll", "get_magicamulet", "use_chargedmagicamulet"},
    {"get_jewelstone1", "get_magicfire"},
};

}  // namespace

Strings ruinsStep(int step) {
  Strings out = {"beg_level3", "win_lvl3guard"};
  // Rows accumulate: step 3 gives the two level events, then opn_lvl3ruins, clk_lvl3ruinsfirst and
  // get_hintpart1. A step past the last row yields the whole story.
  for (int s = 1; s <= step && s < static_cast<int>(std::size(kSteps)); ++s)
    out = plus(out, kSteps[s]);
  return out;
}

RuinsTest::RuinsTest()
    : RoomFixture("rm_lvl3ruins", "assets/levels/level3/rm_lvl3ruins/mod_lvl3ruins", "level3",
                  {"zz_pedestal", "zz_guardianstatue", "zz_magestatue", "zz_warriorstatue"}) {
  standIns = [](Harness& g) {
    emptyRoom(g, "rm_catacombs", "assets/levels/level3/rm_catacombs/mod_catacombs");
    emptyRoom(g, "rm_sanctuary", "assets/levels/level3/rm_sanctuary/mod_sanctuary");
    emptyRoom(g, "rm_firecircle", "assets/levels/level3/rm_firecircle/mod_firecircle");
  };
}

void RuinsTest::resume(const Strings& events,
                       const std::function<void(const rt::TablePtr&)>& edit) {
  // A fresh directory per call lets one test resume twice without the first profile's events
  // carrying over.
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  auto record = h->pf.profiles.record();
  trackCommon(currentTrack(record))->set("currentroom", "rm_lvl3ruins");
  // Runs after the events and the room are set, so an edit can override either, and before the
  // reload that reads them.
  if (edit) edit(record);
  reload();
}

void RuinsTest::enterRoom(const std::string& room) {
  run("cmn.GotoRoom('" + room + "')");
  idle();
}

std::string RuinsTest::currentDialog() const {
  return h->rt.global("common_impl").get("current_dialog").toString();
}

double RuinsTest::currentTask() const {
  return static_cast<double>(globalTask(h->pf.profiles.record()));
}

std::string RuinsTest::mapRecord() const {
  return canonical(rt::getPath(h->rt.global("game"), {"map_rooms", "rm_lvl3ruins"}));
}

int RuinsTest::played(const std::string& sound) const {
  return static_cast<int>(timesPlayed(*h, sound));
}

void RuinsTest::continueDialogue() {
  EXPECT_TRUE(h->hp.pointer().click("spr_character_dialog_continue"));
  // Advances only briefly; callers that need the line's sequence finished must idle afterwards.
  tick(0.1);
}

void RuinsTest::skipDialogue() {
  EXPECT_TRUE(h->hp.pointer().click("spr_character_dialog_skip"));
  tick(0.1);
}

bool RuinsTest::interfaceInput() {
  return h->props(pf::roots::kInterfaceHub).input;
}

std::string RuinsTest::hintField(const std::string& event, const char* field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

// Entry n-1 is the place part n lies on: {2, 1, 3, 4, 5} has parts 1 and 2 swapped. Empty when no
// board is saved.
std::vector<int> RuinsTest::coverPlaces() const {
  std::vector<int> out;
  auto e = currentTrack(h->pf.profiles.record());
  auto state = e ? rt::getPath(rt::Value(e), {"win_pedestal2", "state"}).table() : nullptr;
  if (!state) return out;
  for (const auto& v : state->list()) out.push_back(static_cast<int>(v.num(0)));
  return out;
}

}  // namespace qv::test
