/*
 * Builds a fire circle game at a chosen point of the finale and reads back what it did. The usual
 * path is a list of events from firecirclePhase into resume, which writes them to a new profile,
 * then replay, which saves, launches again and settles. The queries afterwards look at the running
 * harness or at the saved record, so they need a launched game.
 */
#include <algorithm>

#include "firecircle_fixture.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// A room not built yet, holding only the objects the fire circle's parts take away.
void standInRoom(Harness& g, const std::string& name, const std::string& asset,
                 const Strings& objects) {
  // The name and the object list are captured by value because Init runs after this function has
  // returned; the harness is held by reference and must outlive the module.
  g.module(asset, name, [&g, name, objects](rt::Table& t) {
    t.set("Init", rt::fn(name + ".Init", [&g, name, objects](const rt::Args&) {
            std::string layout =
                R"({"root": ")" + name + R"(", "parent": "rooms_hub", "objects": [)";
            // The comma goes before every object but the first, so an empty list still gives valid
            // JSON.
            for (std::size_t i = 0; i < objects.size(); ++i)
              layout += (i ? "," : "") + std::string(R"({"name": ")") + objects[i] +
                        R"(", "at": [100, 100], "size": [10, 10], "state": "noinput"})";
            layout += "]}";
            pf::headless::loadLayoutText(g.hp.scene(), layout, name, g.pf.log);
            return rt::Value();
          }));
  });
}

// Indexed by phase: entry p holds what phase p adds, and entry 0 is only padding.
const Strings kPhases[] = {
    {}, {"opn_firecircle"}, {"clk_onguardian"}, {"win_cardgame"}, {"opn_firecircleaftermg"}};

}  // namespace

// Left out of the comparison: where the fire and the guardian stand in their movement, which
// runs from the flare on at the first entry and from frame 0 in a rebuilt room.
Strings FirecircleTest::steadyState() {
  return RoomFixture::steadyState({"anm_firecircle_fire ", "anm_firecircle_guardian "});
}

Strings firecirclePhase(int phase) {
  Strings out = {"beg_level3"};
  // Phase p's own events are left out, as they are what the test will see happen: phase 3 gives
  // beg_level3, opn_firecircle and clk_onguardian. The bound of 4 keeps a larger phase inside the
  // table.
  for (int p = 1; p < phase && p <= 4; ++p)
    out.insert(out.end(), kPhases[p].begin(), kPhases[p].end());
  return out;
}

FirecircleTest::FirecircleTest()
    : RoomFixture("rm_firecircle", "assets/levels/level3/rm_firecircle/mod_firecircle", "level3",
                  {}) {
  standIns = [](Harness& g) {
    standInRoom(g, "rm_lvl3ruins", "assets/levels/level3/rm_lvl3ruins/mod_lvl3ruins",
                {"obj_lvl3ruins_guardian", "obj_lvl3ruins_zediza"});
    standInRoom(g, "rm_sanctuary", "assets/levels/level3/rm_sanctuary/mod_sanctuary",
                {"obj_sanctuary_rick"});
  };
}

void FirecircleTest::resume(const Strings& events) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  // Written straight into the track, so the room is not entered before the relaunch in replay.
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", "rm_firecircle");
  replay();
}

void FirecircleTest::replay() {
  h->pf.profiles.saveAll();
  launch(false);
  settle();
}

void FirecircleTest::settle() {
  // The end of the story rolls the credits to their end, longer than a room's steps take.
  const std::string report = h->runUntilIdle(600, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

void FirecircleTest::enterRoom(const std::string& room) {
  run("cmn.GotoRoom('" + room + "')");
  idle();
}

void FirecircleTest::continueDialogue() {
  EXPECT_TRUE(h->hp.pointer().click("spr_character_dialog_continue"));
  settle();
}

void FirecircleTest::skipDialogue() {
  EXPECT_TRUE(h->hp.pointer().click("spr_character_dialog_skip"));
  settle();
}

// With no slash in the path, rfind gives npos, which plus one wraps to 0, and the whole name is
// compared.
int FirecircleTest::played(const std::string& sound) const {
  int n = 0;
  for (const auto& s : h->soundsPlayed())
    if (s.substr(s.rfind('/') + 1) == sound) ++n;
  return n;
}

bool FirecircleTest::tracked(const std::string& file) const {
  const Strings tracks = tracksLeftFrom(*h, 1e9);
  return std::any_of(tracks.begin(), tracks.end(),
                     [&file](const std::string& t) { return t.find(file) != t.npos; });
}

std::string FirecircleTest::currentDialog() const {
  return h->rt.global("common_impl").get("current_dialog").toString();
}

// Reads the "std" track by name, whichever track is current; a missing track counts as not won.
bool FirecircleTest::storyWon() const {
  auto story = trackCommon(progressTrack(h->pf.profiles.record(), "std"));
  return story && story->get("gamewin").truthy();
}

bool FirecircleTest::inProgress() const {
  return h->rt.global("level3").get("in_progress").truthy();
}

std::string FirecircleTest::resumeRoom() const {
  auto common = trackCommon(progressTrack(h->pf.profiles.record(), "std"));
  return common ? common->get("currentroom").toString() : "";
}

}  // namespace qv::test
