#include <algorithm>
#include <utility>

#include "lounge_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/game_entry.h"
#include "support/live_replay.h"
#include "support/room_probe.h"

namespace qv::test {

namespace {

// The chapter up to the crowd's walk in the party room, which opens the lounge.
const Strings kWayIn = {"beg_level2",     "win_helping",       "opn_subway2aftermg",
                        "clk_readposter", "opn_gettingready",  "win_gettingready",
                        "opn_party",      "win_stageplatform", "opn_partyafterplatform"};

// What the lounge's opening changes in the party room, and its way back.
const char* kParty = R"json({"root": "rm_party", "parent": "rooms_hub", "objects": [
  {"name": "spr_party_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "anm_party_zediza", "at": [300, 400], "size": [100, 300], "state": "noinput"},
  {"name": "obj_party_zediza_bbt", "at": [300, 400], "hit": [-50, -150, 100, 300]},
  {"name": "grm_party_lounge", "at": [900, 400], "size": [100, 300],
   "down": "cmn.GotoRoomMDown('party_lounge')",
   "up": "cmn.GotoRoomMUp('party_lounge','rm_lounge')"}]})json";

const std::vector<std::string> kZones = {"zz_fortunetellerbooth", "zz_playingarea",
                                         "zz_photobooth"};

}  // namespace

Strings with(const Strings& base, const Strings& extra) {
  Strings all = base;
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

const Strings kOpened = {"opn_lounge"};
const Strings kCardHeld = with(kOpened, {"opn_playingarea", "get_fortunetellerboothcard"});
const Strings kCardOut = with(kCardHeld, {"get_cake", "get_spatula", "use_spatula",
                                          "use_fortunetellerboothcard", "clk_pullhandle"});
const Strings kCardTaken = with(kCardOut, {"get_predictioncard", "opn_loungewithcard"});
const Strings kGamepad = with(kCardTaken, {"opn_playingareawithcard", "clk_takegamepad"});
const Strings kAfterGame = with(kGamepad, {"win_videogame", "opn_loungeaftermg"});

void LoungeTest::launch(bool fresh, const Strings& events) {
  if (fresh) dir = std::make_unique<TempDir>();
  startOnProfile(h, *dir, "level2", fresh, with(kWayIn, events), [](Harness& next) {
    standInRoom(next, "assets/levels/level2/rm_party/mod_party", "rm_party", kParty);
  });
  idle();
  wrong_.watch(*h);
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
  sounds_.skip(*h);
}

void LoungeTest::start(const Strings& events) {
  launch(true, events);
}

void LoungeTest::reload() {
  h->pf.profiles.saveAll();
  launch(false, {});
}

void LoungeTest::enter(const std::string& r) {
  h->run("cmn.GotoRoom('" + r + "')");
  idle();
}

void LoungeTest::openZone(const std::string& z) {
  test::openZone(*h, z);
}

void LoungeTest::closeZone() {
  test::closeZone(*h);
}

std::string LoungeTest::zone() {
  return currentZone(*h);
}

void LoungeTest::give(const std::string& item) {
  h->run("interface.InventoryItemAdd('" + item + "', '')");
  idle();
}

void LoungeTest::drop(const std::string& item, const std::string& target) {
  dropFromBar(*h, item, target);
}

void LoungeTest::click(const std::string& object) {
  EXPECT_TRUE(h->hp.pointer().click(object)) << object;
  idle();
}

void LoungeTest::idle() {
  settle(*h);
}

std::string LoungeTest::room() const {
  return h->rt.call("common", "GetCurrentRoom").toString();
}

std::string LoungeTest::currentDialog() const {
  return h->rt.module("common_impl")->get("current_dialog").toString();
}

std::string LoungeTest::hint(const std::string& event, const char* field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

int LoungeTest::textCount(const std::string& id) const {
  const auto& t = h->texts();
  return static_cast<int>(std::count_if(t.begin(), t.end(), [&id](const std::string& s) {
    return s == id || s == "bbt_" + id || s == "str_bbt_" + id;
  }));
}

Strings LoungeTest::newSounds() {
  Strings out;
  for (const auto& s : sounds_.fresh(*h)) out.push_back(s.substr(s.rfind('/') + 1));
  return out;
}

int LoungeTest::wrongUses() {
  return wrong_.take();
}

Strings LoungeTest::steadyState() {
  Strings out = levelState(*h, "rm_lounge", kZones);
  std::erase_if(out, [](const std::string& line) {
    // A line's clip waits unseen in its holder until the line plays it and deletes it.
    return line.find("_focus ") != line.npos || line.rfind("vid_lounge_zediza_lipsync ", 0) == 0 ||
           line.rfind("vid_playingarea_ridezov_lipsync_", 0) == 0;
  });
  // The playing area's opening starts Ridezov's sequence afresh at every visit.
  for (auto& line : out)
    if (line.rfind("anm_playingarea_ridezov ", 0) == 0) {
      const auto at = line.find(" frame=");
      line.erase(at, line.find(' ', at + 1) - at);
    }
  // The replay adds the bar's items in the list's order, not in the order played.
  for (auto& line : out)
    if (line.rfind("inventory ", 0) == 0) line = line.substr(0, line.find(" slot="));
  std::sort(out.begin(), out.end());
  return out;
}

void LoungeTest::expectReplaySame() {
  if (!zone().empty()) closeZone();
  h->hp.pointer().move(512, 20);
  idle();
  const Strings live = steadyState();
  reload();
  enter();
  h->hp.pointer().move(512, 20);
  idle();
  EXPECT_EQ(differences(live, steadyState()), Strings{});
}

}  // namespace qv::test
