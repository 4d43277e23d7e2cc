#include <algorithm>
#include <iterator>
#include <utility>

#include "desert_fixture.h"
#include "platform/headless/pointer.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// Left out of the comparison: the gates' highlights and the ambient animals, which run on loops
// of their own, and the paint's shadow, which the paint's live take alone hangs on the bowl
// before the paint flies (nothing is left of the paint to cast it).
const char* const kUnsteady[] = {"anm_desert_tumbleweed_", "anm_desert_gopher ", "tmr_desert_timer",
                                 "obj_ancienttotem_magicpaint_sh "};

// The level's state, with the bar's items compared without their slots: the replay adds them in
// the event list's order, not in the order played.
Strings steadyState(Harness& h) {
  Strings out = levelState(h, "rm_desert", kDesertZones);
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

const Strings kDesertZones = {"zz_stonearch", "zz_thicket", "zz_oldwell", "zz_waggon",
                              "zz_ancienttotem"};

DesertTest::DesertTest()
    : ModuleTest("rm_desert", "assets/levels/level3/rm_desert/mod_desert", "") {}

void DesertTest::launch(bool fresh) {
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  h->startLevel("level3", "tester", fresh);
}

void DesertTest::settle() {
  idle();
  countWrongUses(*h, wrong_);
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
  soundsSeen_ = h->soundsPlayed().size();
}

void DesertTest::start(const Strings& events) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  reload();
}

void DesertTest::firstEntry() {
  dir = std::make_unique<TempDir>();
  h.reset();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  h->game.launch();
  h->pf.profiles.add("tester");
  h->run("common.ProfileSetIos('tester', true)");
  h->run("common.LevelSwitch('level3', 2)");
  h->tick(0.2);
  countWrongUses(*h, wrong_);
  soundsSeen_ = h->soundsPlayed().size();
}

void DesertTest::reload() {
  h->pf.profiles.saveAll();
  launch(false);
  settle();
}

void DesertTest::openZone(const std::string& z) {
  h->run("cmn.GotoSubRoom('" + z + "')");
  idle();
  ASSERT_EQ(zone(), z);
}

void DesertTest::closeZone() {
  h->run("common.CloseSubRoom()");
  idle();
}

std::string DesertTest::zone() {
  return h->rt.call("subroom", "GetCurrent").toString();
}

void DesertTest::give(const std::string& item) {
  h->run("interface.InventoryItemAdd('" + item + "', '')");
  idle();
}

void DesertTest::drop(const std::string& item, const std::string& target) {
  // A black-bar text left from before lies over the bar; the player clicks it away first.
  h->run("int_blackbartext.Hide()");
  idle();
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

void DesertTest::press(const std::string& object) {
  EXPECT_TRUE(h->hp.pointer().click(object)) << object;
  idle();
}

void DesertTest::idle() {
  // The hidden skip button's charge video stands still off the live tree; the ambient animals
  // roll and dig for ever.
  const std::string report = h->runUntilIdle(120, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

void DesertTest::expectReplaySame(const std::string& openIn) {
  if (!zone().empty()) closeZone();
  if (!openIn.empty()) openZone(openIn);
  h->hp.pointer().move(512, 20);
  idle();
  const Strings live = steadyState(*h);
  reload();
  if (!openIn.empty()) openZone(openIn);
  h->hp.pointer().move(512, 20);
  idle();
  EXPECT_EQ(differences(live, steadyState(*h)), Strings{});
}

bool DesertTest::input(const std::string& o) const {
  return exists(o) && h->props(o).input;
}

double DesertTest::opacity(const std::string& o) const {
  return exists(o) ? h->props(o).opacity : -1;
}

bool DesertTest::inBar(const std::string& item) const {
  auto list = h->rt.call("int_inventory", "GetInvObjects").table();
  if (!list) return false;
  for (const auto& row : list->list())
    if (row.get("name") == rt::Value(item)) return true;
  return false;
}

Strings DesertTest::newSounds() {
  const Strings all = h->soundsPlayed();
  Strings fresh;
  for (std::size_t i = std::min(soundsSeen_, all.size()); i < all.size(); ++i)
    fresh.push_back(all[i].substr(all[i].rfind('/') + 1));
  soundsSeen_ = all.size();
  return fresh;
}

bool DesertTest::shownText(const std::string& id) const {
  const auto& t = h->texts();
  return std::any_of(t.begin(), t.end(), [&id](const std::string& s) {
    return s == id || s == "bbt_" + id || s == "str_bbt_" + id;
  });
}

int DesertTest::wrongUses() {
  return std::exchange(wrong_, 0);
}

double DesertTest::currentTask() const {
  return static_cast<double>(globalTask(h->pf.profiles.record()));
}

std::string DesertTest::mapRecord(const std::string& room) const {
  return canonical(rt::getPath(h->rt.global("game"), {"map_rooms", room}));
}

bool DesertTest::started(const std::string& event) const {
  return h->rt.call("cmn", "IsEventStart", {event}).truthy();
}

}  // namespace qv::test
