#include <algorithm>
#include <utility>

#include "lounge_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/game_entry.h"
#include "support/live_replay.h"
#include "support/room_probe.h"
#include "support/strings.h"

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

// These lists are built at start-up in the order written, so each must stay below the one it
// extends.
const Strings kOpened = {"opn_lounge"};
const Strings kCardHeld = plus(kOpened, {"opn_playingarea", "get_fortunetellerboothcard"});
// The spatula comes before the card because the slot refuses the card while the gum covers it.
const Strings kCardOut = plus(kCardHeld, {"get_cake", "get_spatula", "use_spatula",
                                          "use_fortunetellerboothcard", "clk_pullhandle"});
const Strings kCardTaken = plus(kCardOut, {"get_predictioncard", "opn_loungewithcard"});
const Strings kGamepad = plus(kCardTaken, {"opn_playingareawithcard", "clk_takegamepad"});
const Strings kAfterGame = plus(kGamepad, {"win_videogame", "opn_loungeaftermg"});

LoungeTest::LoungeTest()
    : RoomFixture("rm_lounge", "assets/levels/level2/rm_lounge/mod_lounge", "level2", kZones) {
  standIns = [](Harness& next) {
    standInRoom(next, "assets/levels/level2/rm_party/mod_party", "rm_party", kParty);
  };
}

// With no events the lounge's opening is still owed, so the first entry plays it.
void LoungeTest::start(const Strings& events) {
  RoomFixture::start(plus(kWayIn, events));
}

// Waits until the room is idle; a test that looks into a scene midway runs GotoRoom itself and
// ticks.
void LoungeTest::enter(const std::string& r) {
  h->run("cmn.GotoRoom('" + r + "')");
  idle();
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

Strings LoungeTest::steadyState() {
  // A line's clip waits unseen in its holder until the line plays it and deletes it.
  Strings out =
      RoomFixture::steadyState({"vid_lounge_zediza_lipsync ", "vid_playingarea_ridezov_lipsync_"});
  // The playing area's opening starts Ridezov's sequence afresh at every visit.
  for (auto& line : out)
    if (line.rfind("anm_playingarea_ridezov ", 0) == 0) {
      // Cuts from the space before the field up to the next space, so "a frame=7 b" becomes "a b";
      // a field at the end is cut to the line's end.
      const auto at = line.find(" frame=");
      line.erase(at, line.find(' ', at + 1) - at);
    }
  // Sorted after the cut, since a changed line may belong elsewhere in the order.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace qv::test
