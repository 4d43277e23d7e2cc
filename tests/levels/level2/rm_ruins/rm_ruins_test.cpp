// The ruins' events on saved profiles: the chapter's list done through the arrival and further
// events, saved and played again in the ruins, so that each case starts from the room as the
// replay builds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/level2/rm_ruins/altarofelements.h"
#include "levels/level2/rm_ruins/basrelief.h"
#include "levels/level2/rm_ruins/rm_ruins.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "room_fixture.h"
#include "shared/solvers.h"

namespace qv::test {
namespace {

using namespace level2::ruins;

// The wreckage's gate goes with the second of its two items, whichever that is.
TEST_F(RuinsRoomTest, TheWreckageClosesWithTheSecondOfItsPairInEitherOrder) {
  for (const bool wheelFirst : {true, false}) {
    SCOPED_TRACE(wheelFirst ? "the wheel first" : "the ice sphere first");
    start({"get_levitationpowder", "use_levitationpowder"});
    openZone(*h, kWreckage);
    const char* pictures[] = {"spr_wreckage_wheel", "spr_wreckage_icesphere"};
    click(pictures[wheelFirst ? 0 : 1]);
    EXPECT_EQ(zone(), kWreckage);
    EXPECT_TRUE(exists(kWreckageGate));
    click(pictures[wheelFirst ? 1 : 0]);
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(exists(kWreckageGate));
    EXPECT_TRUE(held("inv_wheel"));
    EXPECT_TRUE(held("inv_icesphere"));
  }
}

// The wheel and the ice sphere lie under the stones that the powder lifts: before it a press at
// either takes nothing (both taken so, the gate went with the second while the powder's use in
// the same zone was still owed, and no click reached the wreckage again).
TEST_F(RuinsRoomTest, TheWheelAndTheIceSphereWaitForThePowder) {
  start({"get_levitationpowder"});
  openZone(*h, kWreckage);
  for (const char* picture : {"spr_wreckage_wheel", "spr_wreckage_icesphere"}) {
    EXPECT_FALSE(solve::reachable(h->game.ctx(), picture)) << picture;
    const auto at = h->hp.pointer().centreOf(picture);
    h->hp.pointer().press(at->x, at->y);
    h->hp.pointer().release();
    h->tick(2);
  }
  EXPECT_FALSE(held("inv_wheel"));
  EXPECT_FALSE(held("inv_icesphere"));
  EXPECT_EQ(zone(), kWreckage);
  EXPECT_TRUE(exists(kWreckageGate));
}

TEST_F(RuinsRoomTest, ThePowderAndTheChainLeaveTheirZonesOpen) {
  struct Case {
    const char* zone;
    const char* picture;
    const char* item;
  };
  for (const Case& c : {Case{kBasrelief, "obj_basrelief_levitationpowder", "inv_levitationpowder"},
                        Case{kAltar, "spr_altarofelements_oldchain", "inv_oldchain"}}) {
    SCOPED_TRACE(c.item);
    start();
    openZone(*h, c.zone);
    click(c.picture);
    EXPECT_TRUE(held(c.item));
    EXPECT_EQ(zone(), c.zone);
  }
}

// The chain still on the altar is taken along when the ice sphere takes its place.
TEST_F(RuinsRoomTest, TheIceSphereTakesTheOldChainAlong) {
  start({"get_levitationpowder", "use_levitationpowder", "get_wheel", "get_icesphere"});
  openZone(*h, kAltar);
  drop("inv_icesphere", "obj_altarofelements_use_icesphere");
  EXPECT_TRUE(isDone("get_oldchain"));
  EXPECT_TRUE(held("inv_oldchain"));
  EXPECT_FALSE(held("inv_icesphere"));
  EXPECT_TRUE(isDone("use_icesphere"));
  EXPECT_FALSE(exists("spr_altarofelements_oldchain"));
  EXPECT_FALSE(h->locked());
}

// Whichever of the chain and the wheel comes second opens the door and the puzzle behind it; the
// replay finds the door open as well.
TEST_F(RuinsRoomTest, TheChainAndTheWheelOpenTheDoorInEitherOrderLiveAndAfterAReload) {
  for (const bool chainFirst : {true, false}) {
    SCOPED_TRACE(chainFirst ? "the chain first" : "the wheel first");
    start({"get_levitationpowder", "get_oldchain", "use_levitationpowder", "get_wheel",
           "get_icesphere"});
    openZone(*h, kBasrelief);
    const std::pair<const char*, const char*> uses[] = {
        {"inv_oldchain", "obj_basrelief_use_oldchain"}, {"inv_wheel", "obj_basrelief_use_wheel"}};
    drop(uses[chainFirst ? 0 : 1].first, uses[chainFirst ? 0 : 1].second);
    EXPECT_FALSE(props(kMinigame).input);
    if (chainFirst) {
      EXPECT_EQ(props("anm_basrelief_door_1").sequence, "func_gear_xx");
      EXPECT_EQ(props("anm_basrelief_door_1").frame, 0);
    }
    drop(uses[chainFirst ? 1 : 0].first, uses[chainFirst ? 1 : 0].second);
    EXPECT_TRUE(isDone("use_oldchain"));
    EXPECT_TRUE(isDone("use_wheel"));
    EXPECT_TRUE(props(kMinigame).input);
    EXPECT_EQ(props("anm_basrelief_door_1").sequence, "func_doors_op");
    EXPECT_FALSE(exists("anm_basrelief_gear_use"));
    EXPECT_FALSE(h->locked());
    reload();
    EXPECT_TRUE(props(kMinigame).input);
    EXPECT_EQ(props("anm_basrelief_door_1").sequence, "func_doors_op");
    EXPECT_EQ(props("anm_basrelief_door_1").frame, 400);
  }
}

// An item dropped on its zone's gate opens the zone and stays in the bar; the wreckage and the
// altar open with the zone's frame travelling with them, the bas-relief with the frame in place.
TEST_F(RuinsRoomTest, AnItemOnItsZonesGateOpensTheZoneWithItsFrame) {
  struct Case {
    const char* item;
    const char* gate;
    const char* zone;
    bool frameTravels;
  };
  const Case cases[] = {
      {"inv_levitationpowder", kWreckageGate, kWreckage, true},
      {"inv_moonmetal", kAltarGate, kAltar, true},
      {"inv_oldchain", kBasreliefGate, kBasrelief, false},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    give(c.item);
    drop(c.item, c.gate);
    EXPECT_EQ(zone(), c.zone);
    EXPECT_TRUE(held(c.item));
    EXPECT_EQ(h->hp.scene().parent("obj_int_frame_subroom"),
              c.frameTravels ? c.zone : "int_frame_subroom_impl");
    closeZone(*h);
  }
}

// The relief's door stands open over the fire sphere after a reload as after the live win.
TEST_F(RuinsRoomTest, TheWonReliefsDoorStandsOpenAfterAReload) {
  start({"get_levitationpowder", "get_oldchain", "use_levitationpowder", "get_wheel",
         "get_icesphere", "use_oldchain", "use_wheel", "win_basrelief"});
  EXPECT_FALSE(exists("obj_basrelief_minigame_stage_1"));
  // At or past its last frame (15 frames), which shows the last.
  EXPECT_GE(props("anm_basrelief_door_game").frame, 14);
  EXPECT_TRUE(props("obj_basrelief_firesphere").input);
}

// The altar's puzzle takes input with the fourth of its items, whatever the order.
TEST_F(RuinsRoomTest, TheAltarsPuzzleWakesWithTheFourthItemInAnyOrder) {
  const char* items[] = {"moonmetal", "firesphere", "icesphere", "lvl2historytextbook"};
  for (int last = 0; last < 4; ++last) {
    SCOPED_TRACE(items[last]);
    Strings before = {"get_oldchain", "get_icesphere", "get_firesphere", "get_moonmetal"};
    for (int i = 0; i < 4; ++i)
      if (i != last) before.push_back(std::string("use_") + items[i]);
    start(before);
    const std::string item = std::string("inv_") + items[last];
    give(item);
    openZone(*h, kAltar);
    EXPECT_FALSE(props("obj_altarofelements_game").input);
    drop(item, std::string("obj_altarofelements_use_") + items[last]);
    EXPECT_TRUE(isDone(std::string("use_") + items[last]));
    EXPECT_TRUE(props("obj_altarofelements_game").input);
  }
}

// On the gate the item opens the zone and stays; inside the zone beside its place, or the eye
// anywhere but its place, it is refused.
TEST_F(RuinsRoomTest, AnItemOnTheGateOpensTheZoneAndBesideItsPlaceIsRefused) {
  start({"get_moonmetal"});
  give("inv_moonmetal");
  drop("inv_moonmetal", kAltarGate);
  EXPECT_EQ(zone(), kAltar);
  EXPECT_TRUE(held("inv_moonmetal"));
  const int before = wrongUses();
  drop("inv_moonmetal", "obj_altarofelements_use_firesphere");
  EXPECT_EQ(wrongUses(), before + 1);
  EXPECT_TRUE(held("inv_moonmetal"));
  EXPECT_FALSE(isDone("use_moonmetal"));
  closeZone(*h);
  give("inv_allseeingeye");
  drop("inv_allseeingeye", kAltarGate);
  EXPECT_EQ(wrongUses(), before + 2);
  EXPECT_EQ(zone(), "");
  EXPECT_TRUE(held("inv_allseeingeye"));
}

}  // namespace
}  // namespace qv::test
