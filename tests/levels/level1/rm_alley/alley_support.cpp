#include <algorithm>
#include <utility>

#include "alley_fixture.h"
#include "support/strings.h"

namespace qv::test {

namespace {

// The items the alley's uses need, with the takes of the later rooms that bring them.
const std::pair<const char*, const char*> kBrought[] = {
    {"inv_awl", "get_awl"},
    {"inv_caramulet", "get_caramulet"},
    {"inv_deerstatuette", "get_deerstatuette"},
    {"inv_scarab", "get_scarab"},
    {"inv_eyeofhorus", "get_eyeofhorus"},
    {"inv_handkerchief", "get_handkerchief"},
};

// Those rooms are not built here: one stand-in adds each item again when the profile that has
// it taken is loaded, as their take parts will.
void registerSources(Harness& h) {
  Harness* hp = &h;
  h.module(
      "assets/levels/level1/rm_neargallery/mod_neargallery", "rm_neargallery", [hp](rt::Table& t) {
        t.set("Init", rt::fn("test.sources.Init", [hp](const rt::Args&) {
                for (const auto& [item, event] : kBrought) {
                  const std::string name = item;
                  auto add = rt::fn("test.sources.add", [hp, name](const rt::Args&) {
                    hp->rt.call("interface", "InventoryItemAdd", {name, ""});
                    return rt::Value();
                  });
                  hp->rt.call("cmn", "AddSubscriber", {event, rt::Value(add), "instant"});
                }
                return rt::Value();
              }));
        t.set("Load", rt::fn("test.sources.Load", [](const rt::Args&) { return rt::Value(); }));
      });
}

// The car park's opening, which every game plays before the alley: the intro, Arthur's first
// dialogue, the phone and the sand and the first pages. Left undone, a reloaded game starts it
// again in the car park, and its tutorial page lies over the whole screen, alley included.
const char* const kCarParkOpening[] = {"beg_level1",   "clk_parkinglotdlg", "opn_parkinglot",
                                       "tutor_enable", "tutor_2",           "opn_parkinglotbbt",
                                       "tutor_15",     "tutor_22",          "tutor_14"};

}  // namespace

const Strings kZedizaWaits = {"opn_alley", "opn_opposition", "win_opposition", "tutor_17"};
const Strings kTalked = plus(kZedizaWaits, {"clk_alleyfirst"});
const Strings kFree = plus(kTalked, {"use_artifactlist", "get_galleryaddress"});

AlleyTest::AlleyTest()
    : ModuleTest("rm_alley", "assets/levels/level1/rm_alley/mod_alley", "", "level1") {
  standIns = registerSources;
  launch(true);
}

void AlleyTest::launch(bool fresh) {
  if (fresh) dir = std::make_unique<TempDir>();
  ModuleTest::launch(fresh);
  idle();
  wrong_.watch(*h);
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
  sounds_.reset();
}

void AlleyTest::replay(const Strings& events) {
  for (const char* e : kCarParkOpening) h->run(std::string("cmn.SetEventDone('") + e + "')");
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  reload();
  enter();
}

void AlleyTest::enter() {
  h->run("cmn.GotoRoom('rm_alley')");
  idle();
  newSounds();
}

void AlleyTest::openZone(const std::string& z) {
  h->run("cmn.GotoSubRoom('" + z + "')");
  idle();
  ASSERT_EQ(zone(), z);
}

void AlleyTest::closeZone() {
  h->run("common.CloseSubRoom()");
  idle();
}

std::string AlleyTest::zone() {
  return h->rt.call("subroom", "GetCurrent").toString();
}

void AlleyTest::give(const std::string& item) {
  for (const auto& [brought, event] : kBrought)
    if (item == brought) h->run(std::string("cmn.SetEventDone('") + event + "')");
  // The study is built: its own take part brings the list back on a reload.
  if (item == "inv_artifactlist") h->run("cmn.SetEventDone('get_artifactlist')");
  h->run("interface.InventoryItemAdd('" + item + "', '')");
  idle();
}

void AlleyTest::drop(const std::string& item, const std::string& target) {
  // A black-bar text left from before lies over the bar; the player clicks it away first.
  h->run("int_blackbartext.Hide()");
  idle();
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

void AlleyTest::call(const std::string& handler) {
  h->run("rm_alley." + handler + "()");
}

void AlleyTest::idle() {
  // The hidden skip button's charge video stands still off the live tree; it is no work of the
  // alley.
  const std::string report = h->runUntilIdle(120, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

bool AlleyTest::inBar(const std::string& item) const {
  return test::inBar(*h, item);
}

bool AlleyTest::locked() const {
  return h->locked();
}

std::string AlleyTest::currentDialog() const {
  return test::currentDialog(*h);
}

Strings AlleyTest::newSounds() {
  return sounds_.fresh(*h);
}

int AlleyTest::count(const Strings& list, const std::string& s) const {
  return static_cast<int>(std::count(list.begin(), list.end(), s));
}

bool AlleyTest::shownText(const std::string& id) const {
  return test::shownText(*h, id);
}

int AlleyTest::wrongUses() {
  return wrong_.take();
}

}  // namespace qv::test
