// The near gallery entered directly on saved profiles: the opening and its rain
// elsewhere, the guard, the order-free groups (the hand, the tower door, the
// boat), the chain's two ends and their hints, the departure, the keys at the
// alley's van, the power for the subway, and live play against what a fresh
// game rebuilds from the profile.
#include <algorithm>

#include "app/framework.h"
#include "gallery_fixture.h"
#include "levels/level1/rm_neargallery/rm_neargallery.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/room.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/strings.h"

namespace qv::test {
namespace {

const Strings kZones = {"zz_installation", "zz_pier", "zz_transmissiontower", "zz_hatch"};

// The level's state without the gates' highlights, which glow on loops of their
// own. The bar's items are compared without their slots: the replay adds them in
// the event list's order, not in the order played.
Strings steadyState(Harness& h) {
  Strings out = levelState(h, level1::neargallery::kRoom, kZones);
  std::erase_if(out, [](const std::string& line) { return line.find("_focus ") != line.npos; });
  for (auto& line : out)
    if (line.rfind("inventory ", 0) == 0) line = line.substr(0, line.find(" slot="));
  std::sort(out.begin(), out.end());
  return out;
}

bool hasUp(Harness& h, const std::string& gate) {
  return h.hp.scene().handler(gate, pf::PointerEvent::Up).isString();
}

int pending(Harness& h, const std::string& event, const std::string& place) {
  const auto waiting = h.game.core().common.events.pending();
  return static_cast<int>(
      std::count(waiting.begin(), waiting.end(), EventQueue::Pending{event, place}));
}

class Gallery : public GalleryTest {
 protected:
  // Live state, then the same profile replayed in a fresh game: both must
  // match.
  void expectReplaySame() {
    if (!zone().empty()) closeZone();
    h->hp.pointer().move(512, 20);
    idle();
    const Strings live = steadyState(*h);
    reload();
    enter();
    h->hp.pointer().move(512, 20);
    idle();
    EXPECT_EQ(differences(live, steadyState(*h)), Strings{});
  }
};

TEST_F(Gallery, TheFirstEntryOpensTheRoomAndBringsRainToTheCarParkAndTheAlley) {
  enter();
  EXPECT_TRUE(done("opn_neargallery"));
  EXPECT_TRUE(shownText("neargallery_open"));
  const Strings map = mapState(*h);
  EXPECT_NE(std::find(map.begin(), map.end(), "map rm_neargallery [1,0,1,0,3]"), map.end());
  EXPECT_EQ(pending(*h, "opn_neargallery", "rm_parkinglot"), 1);
  EXPECT_EQ(pending(*h, "opn_neargallery", "rm_alley"), 1);
  enter("rm_parkinglot");
  EXPECT_FALSE(exists("anm_parkinglot_zediza"));
  EXPECT_EQ(opacity("anm_parkinglot_rain"), 1);
  EXPECT_EQ(opacity("anm_parkinglot_puddle"), 1);
  // A second entry opens nothing again.
  const int texts = textCount("neargallery_open");
  enter();
  EXPECT_EQ(textCount("neargallery_open"), texts);
}

// The guard's dialogue played through or skipped at a phrase with a clip (1) or
// without (2): either way the zone gates work at its end; after a skip Zediza's
// line is text alone and 1.8 s shorter.
TEST_F(Gallery, TheZoneGatesWorkOnlyOnceTheGuardHasSpoken) {
  enter();
  EXPECT_FALSE(hasUp(*h, level1::neargallery::kPierGate));
  struct Case {
    const char* name;
    int continues;  // before the skip; 3 plays it through
  };
  const Case cases[] = {
      {"played through", 3}, {"skipped in phrase 1", 0}, {"skipped in phrase 2", 1}};
  double playedThrough = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start({});
    enter();
    call("clk_neargalleryfirst");
    EXPECT_TRUE(done("clk_neargalleryfirst"));
    EXPECT_FALSE(exists("anm_neargallery_security"));
    EXPECT_EQ(h->rt.module("common_impl")->get("current_dialog").toString(),
              level1::neargallery::kDialog);
    for (int k = 1; k <= c.continues; ++k) {
      const std::string next = "rm_neargallery.dlg_guard_continue(" + std::to_string(k) + ")";
      if (k < 3) {
        call(next.substr(std::string("rm_neargallery.").size()));
      } else {
        h->run(next);
      }
    }
    if (c.continues < 3) h->run("rm_neargallery.skip_dlg_guard()");
    double took = 0;
    while (!hasUp(*h, level1::neargallery::kPierGate) && took < 60) {
      h->tick(0.1);
      took += 0.1;
    }
    idle();
    if (c.continues == 3)
      playedThrough = took;
    else
      EXPECT_NEAR(playedThrough - took, 1.8, 0.25);
    const Strings sounds = newSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "aud_1lvl_zediza_4_voc"),
              c.continues == 3 ? 1 : 0);
    EXPECT_TRUE(shownText("neargallery_zediza_voc"));
    EXPECT_FALSE(exists(level1::neargallery::kDialog));
    EXPECT_TRUE(shownText("neargallery_after_dialog"));
    EXPECT_EQ(h->rt.module("common_impl")->get("current_dialog").toString(), "");
    EXPECT_FALSE(locked());
    for (const char* gate : {level1::neargallery::kInstallationGate, level1::neargallery::kPierGate,
                             level1::neargallery::kTowerGate, level1::neargallery::kHatchGate})
      EXPECT_TRUE(hasUp(*h, gate)) << gate;
    EXPECT_TRUE(input("obj_neargallery_zediza_bbt"));
    expectReplaySame();
  }
}

// After the guard's dialogue Zediza stays at the end of her last sequence; a resumed game opens
// the room with her there too, not at its start (from where entering would play it again).
TEST_F(Gallery, AResumedGameOpensTheRoomWithZedizaWhereTheDialogueLeftHer) {
  enter();
  call("clk_neargalleryfirst");
  h->run("rm_neargallery.skip_dlg_guard()");
  for (int i = 0; i < 600 && !hasUp(*h, level1::neargallery::kPierGate); ++i) h->tick(0.1);
  idle();
  const Strings live = subtreeState(*h, "obj_neargallery_zediza");
  reload();
  Strings atOpening;
  h->pf.bus.subscribe(kRoomOpening, rt::Value(rt::fn("test.opening", [&](const rt::Args&) {
                        atOpening = subtreeState(*h, "obj_neargallery_zediza");
                        return rt::Value();
                      })));
  enter();
  ASSERT_FALSE(atOpening.empty());
  EXPECT_EQ(differences(live, atOpening), Strings{});
}

TEST_F(Gallery, AGameLeftDuringTheGuardsDialogueResumesAfterIt) {
  enter();
  call("clk_neargalleryfirst");
  reload();
  enter();
  EXPECT_FALSE(exists(level1::neargallery::kDialog));
  EXPECT_FALSE(exists("anm_neargallery_security"));
  EXPECT_TRUE(hasUp(*h, level1::neargallery::kHatchGate));
  EXPECT_FALSE(locked());
  EXPECT_EQ(h->rt.module("common_impl")->get("current_dialog").toString(), "");
}

struct OrderCase {
  const char* name;
  Strings steps;
};

TEST_F(Gallery, TheHandOpensAfterTheSecondOrnamentInEitherOrderAndTakesTheFang) {
  const OrderCase cases[] = {{"medallion first", {"inv_arthursmedallion", "inv_ancientdiadem"}},
                             {"diadem first", {"inv_ancientdiadem", "inv_arthursmedallion"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(kMet);
    enter();
    give("inv_arthursmedallion");
    give("inv_ancientdiadem");
    openZone("zz_installation");
    const std::string first = c.steps[0], second = c.steps[1];
    drop(first, "obj_installation_use_" + first.substr(4));
    EXPECT_FALSE(input("anm_installation_hand"));
    EXPECT_FALSE(done("get_fang2"));
    drop(second, "obj_installation_use_" + second.substr(4));
    EXPECT_TRUE(done("use_arthursmedallion") && done("use_ancientdiadem"));
    EXPECT_TRUE(input("anm_installation_hand"));
    EXPECT_TRUE(done("get_fang2"));
    EXPECT_TRUE(inBar("inv_fang"));
    EXPECT_EQ(opacity("spr_neargallery_installation_scarab"), 1);
    EXPECT_EQ(opacity("spr_neargallery_installation_antirust"), 1);
    EXPECT_FALSE(locked());
    expectReplaySame();
  }
}

TEST_F(Gallery, TheTowerDoorOpensAfterTheSecondToolInEitherOrder) {
  const OrderCase cases[] = {{"antirust first", {"inv_antirust", "inv_metalbrush"}},
                             {"brush first", {"inv_metalbrush", "inv_antirust"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(kMet);
    enter();
    give("inv_antirust");
    give("inv_metalbrush");
    openZone("zz_transmissiontower");
    drop(c.steps[0], "obj_transmissiontower_use_" + c.steps[0].substr(4));
    EXPECT_FALSE(input("obj_transmissiontower_insidepanel"));
    EXPECT_FALSE(done("use_brushantirust"));
    if (c.steps[0] == "inv_antirust")
      EXPECT_EQ(h->props("anm_transmissiontower_door").sequence, "func_clk2");
    else
      EXPECT_EQ(opacity("spr_neargallery_transmissiontower_brush"), 1);
    drop(c.steps[1], "obj_transmissiontower_use_" + c.steps[1].substr(4));
    EXPECT_TRUE(done("use_brushantirust"));
    EXPECT_EQ(textCount("transmissiontower_after_open"), 1);
    EXPECT_TRUE(input("obj_transmissiontower_insidepanel"));
    EXPECT_EQ(opacity("spr_neargallery_transmissiontower_door_open"), 1);
    EXPECT_FALSE(exists("spr_neargallery_transmissiontower_door_closed"));
    EXPECT_FALSE(locked());
    expectReplaySame();
  }
}

// The three things the boat needs, with the chain fixed at the hatch first
// (connected at the pier); the start area takes input with the third, whichever
// it is.
TEST_F(Gallery, TheBoatStartsAfterItsThreeStepsInAnyOrder) {
  const Strings steps = {"button", "keys", "connect"};
  Strings order = steps;
  std::sort(order.begin(), order.end());
  do {
    std::string name;
    for (const auto& s : order) name += s + " ";
    SCOPED_TRACE(name);
    start(plus(kMet, {"get_chain", "use_carabiners", "get_chainwithcarabiners",
                      "use_chainwithcarabiners"}));
    enter();
    give("inv_redbutton");
    give("inv_ignitionkeys");
    openZone("zz_pier");
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i] == "button")
        drop("inv_redbutton", "obj_pier_use_redbutton");
      else if (order[i] == "keys")
        drop("inv_ignitionkeys", "obj_pier_use_ignitionkeys");
      else
        call("clk_connectchain");
      const bool last = i + 1 == order.size();
      EXPECT_EQ(input("obj_pier_clk_startboat"), last) << "after " << order[i];
      EXPECT_EQ(done("use_connectchainbuttonkey"), last) << "after " << order[i];
    }
    EXPECT_EQ(wrongUses(), 0);
    expectReplaySame();
  } while (std::next_permutation(order.begin(), order.end()));
}

// Both items in first: the chain goes to the boat, and is connected at the
// hatch.
TEST_F(Gallery, TheChainFixedAtTheBoatIsConnectedAtTheHatch) {
  const OrderCase cases[] = {{"button first", {"inv_redbutton", "inv_ignitionkeys"}},
                             {"keys first", {"inv_ignitionkeys", "inv_redbutton"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(plus(kMet, {"get_chain", "use_carabiners", "get_chainwithcarabiners"}));
    enter();
    give("inv_redbutton");
    give("inv_ignitionkeys");
    openZone("zz_pier");
    drop(c.steps[0], "obj_pier_use_" + c.steps[0].substr(4));
    EXPECT_FALSE(input("obj_pier_need_chain_bbt"));
    drop(c.steps[1], "obj_pier_use_" + c.steps[1].substr(4));
    EXPECT_TRUE(input("obj_pier_need_chain_bbt"));
    EXPECT_FALSE(input("obj_pier_clk_startboat"));
    drop("inv_chainwithcarabiners", "obj_pier_need_chain_bbt");
    EXPECT_EQ(usedPlace(), rt::Value(2));
    EXPECT_EQ(hint("clk_connectchain", "use_place"), "obj_hatch_clk_connectchain");
    EXPECT_EQ(hint("clk_connectchain", "zz"), "zz_hatch");
    EXPECT_EQ(h->props("anm_pier_boat_chain").depth, 3);
    closeZone();
    openZone("zz_hatch");
    EXPECT_TRUE(input("obj_hatch_clk_connectchain"));
    // A press at its centre reaches it, whatever else of the same place takes input.
    const auto at = h->hp.pointer().centreOf("obj_hatch_clk_connectchain");
    ASSERT_TRUE(at);
    EXPECT_EQ(h->hp.pointer().objectAt(at->x, at->y), "obj_hatch_clk_connectchain");
    h->hp.pointer().click("obj_hatch_clk_connectchain");
    idle();
    EXPECT_TRUE(done("use_connectchainbuttonkey"));
    closeZone();
    openZone("zz_pier");
    EXPECT_TRUE(input("obj_pier_clk_startboat"));
    expectReplaySame();
  }
}

// Where the chain was fixed first decides where the connection is hinted, after
// a reload too.
TEST_F(Gallery, TheSavedEndOfTheChainAimsTheConnectionHint) {
  struct Case {
    rt::Value usedPlace;
    const char* place;
    const char* zone;
    const char* live;  // the click area that takes input
  };
  const Case cases[] = {
      {rt::Value(), "obj_pier_clk_connectchain", "zz_pier", "obj_pier_clk_connectchain"},
      {rt::Value(1), "obj_pier_clk_connectchain", "zz_pier", "obj_pier_clk_connectchain"},
      {rt::Value(2), "obj_hatch_clk_connectchain", "zz_hatch", "obj_hatch_clk_connectchain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    start(plus(kMet, {"get_chain", "use_carabiners", "get_chainwithcarabiners",
                      "use_chainwithcarabiners"}));
    setUsedPlace(c.usedPlace);
    reload();
    enter();
    EXPECT_EQ(hint("clk_connectchain", "use_place"), c.place);
    EXPECT_EQ(hint("clk_connectchain", "zz"), c.zone);
    EXPECT_TRUE(input(c.live));
  }
}

// While the chain is held, its hint points at the boat only while the pier is
// open.
TEST_F(Gallery, TheHeldChainIsHintedAtTheBoatOnlyWhileThePierIsOpen) {
  start(plus(kMet, {"get_chain", "use_carabiners", "get_chainwithcarabiners"}));
  enter();
  EXPECT_EQ(hint("use_chainwithcarabiners", "use_place"), "obj_hatch_use_chain");
  openZone("zz_pier");
  EXPECT_EQ(hint("use_chainwithcarabiners", "use_place"), "obj_pier_need_chain_bbt");
  EXPECT_EQ(hint("use_chainwithcarabiners", "zz"), "zz_pier");
  closeZone();
  EXPECT_EQ(hint("use_chainwithcarabiners", "use_place"), "obj_hatch_use_chain");
  EXPECT_EQ(hint("use_chainwithcarabiners", "zz_gate"), level1::neargallery::kHatchGate);
  // Fixed at the hatch: the field is written and the connection hinted at the
  // pier.
  openZone("zz_hatch");
  drop("inv_chainwithcarabiners", "obj_hatch_use_chain");
  EXPECT_TRUE(done("use_chainwithcarabiners"));
  EXPECT_EQ(usedPlace(), rt::Value(1));
  EXPECT_EQ(hint("clk_connectchain", "use_place"), "obj_pier_clk_connectchain");
  closeZone();
  openZone("zz_pier");
  EXPECT_EQ(hint("use_chainwithcarabiners", "use_place"), "obj_hatch_use_chain");
  EXPECT_TRUE(input("obj_pier_clk_connectchain"));
}

const Strings kBoatReady = plus(
    kMet, {"get_chain", "use_carabiners", "get_chainwithcarabiners", "use_chainwithcarabiners",
           "use_redbutton", "use_ignitionkeys", "clk_connectchain", "use_connectchainbuttonkey"});

TEST_F(Gallery, TheBoatLeavesWhenThePierClosesAndOnAResumedEntry) {
  for (bool resumed : {false, true}) {
    SCOPED_TRACE(resumed ? "resumed" : "live");
    start(resumed ? plus(kBoatReady, {"clk_startboat"}) : kBoatReady);
    if (!resumed) {
      enter();
      openZone("zz_pier");
      call("clk_startboat");
      EXPECT_EQ(zone(), "");
    } else {
      enter();
    }
    EXPECT_TRUE(done("opn_neargalleryboat"));
    EXPECT_TRUE(shownText("neargallery_after_anim_boat"));
    EXPECT_FALSE(locked());
    EXPECT_FALSE(exists("anm_neargallery_pier_boat"));
    EXPECT_FALSE(exists("anm_hatch_grill"));
    EXPECT_TRUE(input("obj_hatch_use_subwaymap"));
    EXPECT_TRUE(input("obj_pier_use_fishingrod"));
    expectReplaySame();
  }
}

TEST_F(Gallery, TheOldMapIsRefusedUntilTheBoatHasLeft) {
  start(kBoatReady);
  enter();
  give("inv_oldmap");
  openZone("zz_hatch");
  drop("inv_oldmap", "obj_hatch_use_subwaymap");
  EXPECT_FALSE(done("use_oldmap"));
  EXPECT_EQ(wrongUses(), 1);
}

// The token lies on the lever; the tower gate goes with the last of the three,
// in any order.
TEST_F(Gallery, TheTowerEndsWithTheLastOfCarAmuletTokenAndPower) {
  const Strings opened = plus(kMet, {"use_antirust", "use_metalbrush", "use_brushantirust"});
  const OrderCase cases[] = {
      {"token throws the lever", {"get_token", "get_caramulet"}},
      {"lever, token, amulet", {"clk_poweron", "get_token", "get_caramulet"}},
      {"amulet, lever, token", {"get_caramulet", "clk_poweron", "get_token"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(opened);
    enter();
    openZone("zz_transmissiontower");
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_TRUE(exists(level1::neargallery::kTowerGate)) << "before " << c.steps[i];
      call(c.steps[i]);
    }
    EXPECT_TRUE(done("clk_poweron") && done("get_token") && done("get_caramulet"));
    EXPECT_FALSE(exists(level1::neargallery::kTowerGate));
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(locked());
    // The subway's lighting waits for the subway; its map picture does not.
    EXPECT_EQ(pending(*h, "clk_poweron_end2", "rm_subway"), 1);
    expectReplaySame();
    EXPECT_FALSE(exists(level1::neargallery::kTowerGate));
    EXPECT_EQ(pending(*h, "clk_poweron", "rm_subway"), 1);
  }
}

// The freed carabiners go to the bar at once; their shadows hang under the
// carabiners' animation, in a replay as in live play.
TEST_F(Gallery, TheFreedCarabinersAreTakenAtOnceAndReplayAsPlayed) {
  start(kMet);
  enter();
  openZone("zz_transmissiontower");
  call("clk_detachcarabiner1");
  EXPECT_TRUE(done("clk_detachcarabiner1"));
  EXPECT_TRUE(done("get_carabiners"));
  EXPECT_TRUE(inBar("inv_carabiners"));
  EXPECT_FALSE(locked());
  for (const char* shadow :
       {"obj_transmissiontower_carabiners_sh_1", "obj_transmissiontower_carabiners_sh_2"})
    EXPECT_EQ(h->hp.scene().parent(shadow), "anm_transmissiontower_carabiners") << shadow;
  expectReplaySame();
}

// The power lights the subway when it is next entered, live and replayed; what
// was already taken there keeps its picture.
TEST_F(Gallery, ThePowerLightsTheSubwayAtItsNextEntryAndLeavesWhatWasTakenAlone) {
  const std::string pics = "assets/levels/level1/rm_subway/";
  struct Case {
    const char* name;
    Strings taken;
  };
  const Case cases[] = {
      {"nothing taken there", {}},
      {"stick, diadem and line taken", {"get_stick", "get_ancientdiadem", "get_line"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool taken = !c.taken.empty();
    start(plus(kMet, plus({"use_antirust", "use_metalbrush", "use_brushantirust"}, c.taken)));
    enter();
    openZone("zz_transmissiontower");
    call("clk_poweron");
    EXPECT_EQ(minibackVariant(h->pf.profiles.record(), "rm_subway"), rt::Value(3));
    closeZone();
    for (bool replayed : {false, true}) {
      SCOPED_TRACE(replayed ? "replayed" : "live");
      if (replayed) reload();
      enter("rm_subway");
      EXPECT_FALSE(exists("spr_subway_back1"));
      EXPECT_EQ(opacity("spr_subway_back2"), 1);
      EXPECT_EQ(h->props("spr_turnstile_shoe").resource, pics + "zz_turnstile/shoe");
      EXPECT_EQ(
          h->props("spr_oldcarriage_stick_dark").resource == pics + "zz_oldcarriage/stick_shadow",
          !taken);
      EXPECT_EQ(h->props("spr_booth_ancientdiadem").resource == pics + "zz_booth/diadema", !taken);
      EXPECT_EQ(h->props("spr_turnstile_line").resource == pics + "zz_turnstile/fishingline",
                !taken);
    }
  }
}

TEST_F(Gallery, TheIgnitionKeysAtTheAlleysVanRattleItsDoors) {
  start(plus(kMet, {"opn_alley", "opn_opposition", "win_opposition", "tutor_17", "clk_alleyfirst",
                    "use_artifactlist", "get_galleryaddress"}));
  enter("rm_alley");
  give("inv_ignitionkeys");
  openZone("zz_van");
  drop("inv_ignitionkeys", "obj_van_use_awl");
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_TRUE(shownText("van_use_key_wrong"));
  EXPECT_TRUE(inBar("inv_ignitionkeys"));
  const Strings sounds = newSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "aud_xx_zz_van_doors"), 1);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(done("use_ignitionkeys"));
}

TEST_F(Gallery, TheBoatsWheelTurnsOnlyWhileItsEndOfTheChainIsToCome) {
  struct Case {
    const char* name;
    Strings events;
    int usedPlace;
    bool wheel;
  };
  const Case cases[] = {
      {"nothing fixed", kMet, 0, true},
      {"fixed at the boat", plus(kMet, {"use_chainwithcarabiners"}), 2, false},
      {"connected", plus(kMet, {"use_chainwithcarabiners", "clk_connectchain"}), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.events);
    if (c.usedPlace) {
      setUsedPlace(rt::Value(c.usedPlace));
      reload();
    }
    enter();
    openZone("zz_pier");
    newSounds();
    call("touch_pier_boat(2)");
    EXPECT_TRUE(shownText("pier_need_chain"));
    const Strings sounds = newSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "aud_xx_zz_pier_boat"), c.wheel ? 1 : 0);
    EXPECT_FALSE(locked());
  }
}

TEST_F(Gallery, TheFishShellEndsThePierAndCountsTheRoomsTask) {
  start(plus(kBoatReady, {"clk_startboat", "opn_neargalleryboat", "use_fishingrod"}));
  enter();
  openZone("zz_pier");
  call("clk_castrod1");
  EXPECT_TRUE(done("clk_castrod1"));
  call("get_fishshell");
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(level1::neargallery::kPierGate));
  const Strings map = mapState(*h);
  EXPECT_NE(std::find(map.begin(), map.end(), "map rm_neargallery [1,1,0,0,3]"), map.end());
  expectReplaySame();
}

TEST_F(Gallery, TheStandInHoldsEveryObjectTheRoomNames) {
  enter();
  const kit::RoomView view(level1::neargallery::declaration());
  // The car park's, the alley's and the subway's objects lie in their layouts;
  // the close-up markers in the inventory's.
  Strings elsewhere = {"anm_parkinglot_zediza", "anm_parkinglot_puddle", "anm_parkinglot_rain",
                       "anm_alley_puddle", "anm_alley_rain"};
  Strings problems = kit::checkStandIn(h->game.ctx(), view, elsewhere);
  // What the power lights lies in the subway's layout.
  std::erase_if(problems, [](const std::string& p) {
    for (const char* stem : {"turnstile", "semaphore", "booth", "subway", "oldcarriage"})
      if (p.find(stem) != p.npos) return true;
    return false;
  });
  EXPECT_EQ(problems, Strings{});
}

}  // namespace
}  // namespace qv::test
