#include <algorithm>
#include <iterator>
#include <utility>

#include "hall_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/live_replay.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// Left out of the comparison: the gates' highlights and the camera's sway, which run on loops of
// their own; the note, whose hover binding the note service adds as it first shows it; the
// locked door's animation, which no part rebuilds since its zone's gate goes with the door.
const char* const kUnsteady[] = {"obj_galleryhall_plane_back ", "obj_steps_note_1 ",
                                 "anm_lockeddoor_door "};

// The level's state, with the bar's items compared without their slots: the replay adds them in
// the event list's order, not in the order played.
Strings steadyState(Harness& h) {
  Strings out = levelState(h, "rm_galleryhall", kHallZones);
  std::erase_if(out, [](const std::string& line) {
    return line.find("_focus ") != line.npos ||
           std::any_of(std::begin(kUnsteady), std::end(kUnsteady),
                       [&line](const char* o) { return line.rfind(o, 0) == 0; });
  });
  for (auto& line : out)
    if (line.rfind("inventory ", 0) == 0) line = line.substr(0, line.find(" slot="));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

const Strings kHallZones = {"zz_lvl2exhibit", "zz_steps", "zz_fountain", "zz_lockeddoor"};

HallTest::HallTest()
    : ModuleTest("rm_galleryhall", "assets/levels/level2/rm_galleryhall/mod_galleryhall", "") {}

void HallTest::launch(bool fresh) {
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  o.build.collectors = collectors_;
  h = std::make_unique<Harness>(o);
  h->startLevel("level2", "tester", fresh);
}

void HallTest::start(const Strings& events, bool collectors) {
  collectors_ = collectors;
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  reload();
}

void HallTest::reload() {
  h->pf.profiles.saveAll();
  launch(false);
  idle();
  countWrongUses(*h, wrong_);
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
  soundsSeen_ = h->soundsPlayed().size();
}

void HallTest::enterHall() {
  h->run("cmn.GotoRoom('rm_galleryhall')");
  idle();
  newSounds();
}

void HallTest::openZone(const std::string& z) {
  h->run("cmn.GotoSubRoom('" + z + "')");
  idle();
  ASSERT_EQ(zone(), z);
}

void HallTest::closeZone() {
  h->run("common.CloseSubRoom()");
  idle();
}

std::string HallTest::zone() {
  return h->rt.call("subroom", "GetCurrent").toString();
}

void HallTest::give(const std::string& item) {
  h->run("interface.InventoryItemAdd('" + item + "', '')");
  idle();
}

void HallTest::drop(const std::string& item, const std::string& target) {
  // A black-bar text left from before lies over the bar; the player clicks it away first.
  h->run("int_blackbartext.Hide()");
  idle();
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

void HallTest::press(const std::string& object) {
  EXPECT_TRUE(h->hp.pointer().click(object)) << object;
  idle();
}

void HallTest::idle() {
  // The hidden skip button's charge video stands still off the live tree.
  const std::string report = h->runUntilIdle(120, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

void HallTest::expectReplaySame(const std::string& openIn) {
  if (!zone().empty()) closeZone();
  if (!openIn.empty()) openZone(openIn);
  h->hp.pointer().move(512, 20);
  idle();
  const Strings live = steadyState(*h);
  reload();
  enterHall();
  if (!openIn.empty()) openZone(openIn);
  h->hp.pointer().move(512, 20);
  idle();
  EXPECT_EQ(differences(live, steadyState(*h)), Strings{});
}

bool HallTest::input(const std::string& o) const {
  return exists(o) && h->props(o).input;
}

double HallTest::opacity(const std::string& o) const {
  return exists(o) ? h->props(o).opacity : -1;
}

bool HallTest::inBar(const std::string& item) const {
  auto list = h->rt.call("int_inventory", "GetInvObjects").table();
  if (!list) return false;
  for (const auto& row : list->list())
    if (row.get("name") == rt::Value(item)) return true;
  return false;
}

bool HallTest::glowing(const std::string& focus) const {
  const auto work = h->background();
  return std::any_of(work.begin(), work.end(), [&focus](const auto& w) { return w.name == focus; });
}

bool HallTest::playing(const std::string& file) const {
  for (const auto& t : tracksLeftFrom(*h, 1e9))
    if (t.find(file) != t.npos) return true;
  return false;
}

std::string HallTest::hint(const std::string& event, const char* field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

Strings HallTest::newSounds() {
  const Strings all = h->soundsPlayed();
  Strings fresh;
  for (std::size_t i = std::min(soundsSeen_, all.size()); i < all.size(); ++i)
    fresh.push_back(all[i].substr(all[i].rfind('/') + 1));
  soundsSeen_ = all.size();
  return fresh;
}

bool HallTest::shownText(const std::string& id) const {
  const auto& t = h->texts();
  return std::any_of(t.begin(), t.end(), [&id](const std::string& s) {
    return s == id || s == "bbt_" + id || s == "str_bbt_" + id;
  });
}

int HallTest::wrongUses() {
  return std::exchange(wrong_, 0);
}

}  // namespace qv::test
