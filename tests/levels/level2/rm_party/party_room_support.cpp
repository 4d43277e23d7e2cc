/*
 * Each start runs the game twice over one temporary folder: the first harness marks the events
 * done, reload saves the profiles, and a second harness loads them and enters the room. What a
 * test then sees was rebuilt from the save, not left over from the marking.
 */
#include <algorithm>
#include <sstream>

#include "party_room_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/playthrough.h"

namespace qv::test {

void PartyRoomTest::launch(bool fresh) {
  // The old harness is destroyed before its successor opens the same folder.
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  h->startLevel("level2", "tester", fresh);
  idle();
}

void PartyRoomTest::start(const std::string& through, const Strings& more, bool settled) {
  dir = std::make_unique<TempDir>();
  launch(true);
  markListedThrough(*h, through);
  for (const auto& e : more) h->run("cmn.SetEventDone('" + e + "')");
  reload(settled);
}

void PartyRoomTest::reload(bool settled) {
  h->pf.profiles.saveAll();
  launch(false);
  enter(settled);
}

void PartyRoomTest::enter(bool settled) {
  h->run("cmn.GotoRoom('rm_party')");
  // Unsettled callers tick the entry themselves, so the room check is left to them too.
  if (!settled) return;
  idle();
  ASSERT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_party");
}

void PartyRoomTest::give(const std::string& item) {
  h->run("interface.InventoryItemAdd('" + item + "')");
  idle();
}

void PartyRoomTest::click(const std::string& object) {
  h->run("int_blackbartext.Hide()");
  idle();
  ASSERT_TRUE(h->hp.pointer().click(object)) << object;
  idle();
}

// Counts paths containing the part. The log starts afresh with each harness, so sounds from before
// a reload are not included.
int PartyRoomTest::sounds(const std::string& part) const {
  const auto s = h->soundsPlayed();
  return static_cast<int>(std::count_if(
      s.begin(), s.end(), [&](const std::string& x) { return x.find(part) != std::string::npos; }));
}

std::string PartyRoomTest::hintGetObj(const std::string& event) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, "get_obj"}).toString();
}

bool PartyRoomTest::keepsNote() const {
  return h->rt.module("common_impl")->get("hint_dont_close_note").truthy();
}

// A missing entry reads as -1, which keeps it apart from 0 tasks left.
double PartyRoomTest::mapTasksLeft() const {
  return rt::getPath(h->rt.global("game"), {"map_rooms", "rm_party", 3}).num(-1);
}

}  // namespace qv::test
