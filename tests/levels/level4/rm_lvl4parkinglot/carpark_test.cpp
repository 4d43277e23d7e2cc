// The car park from prepared profiles: the first entry once, the drops on the zones' gates by
// their forms, the five uses on their places and elsewhere, the building code's enlarged view on
// the clock, the truck reloaded between the hammer and the knife, the truck's gate kept while
// the mask or the magnifier is still inside, and the touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpark_fixture.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

constexpr const char* kCar = "zz_zedizascar";
constexpr const char* kDoor = "zz_buildingdoor";
constexpr const char* kTruck = "zz_truck";
constexpr const char* kTruckGate = "gzz_lvl4parkinglot_truck";
constexpr const char* kPluck = "aud_tension_pluck_mus";
constexpr const char* kTake = "aud_game_take_stuff";
constexpr const char* kFreeFrame = "grd_int_frame_subroom_impl";

// ---- the first entry ----

// The map opens the car park and blocks the desk; the text and the tension track come once.
TEST_F(CarParkTest, TheFirstEntryOpensTheMapShowsItsTextAndPlaysTheTrackOnce) {
  resume(carParkAt(0));
  EXPECT_TRUE(isDone("opn_lvl4parkinglot"));
  EXPECT_TRUE(shownText("lvl4parkinglot_open"));
  EXPECT_EQ(timesPlayed(*h, kPluck), 1u);
  EXPECT_EQ(mapRecord().substr(0, 2), "[1");
  EXPECT_EQ(
      canonical(rt::getPath(h->rt.global("game"), {"map_rooms", "rm_zedizasdesk"})).substr(0, 9),
      "[1,0,99,1");
  EXPECT_EQ(textCount("lvl4parkinglot_open"), 1);
  run("cmn.GotoRoom('rm_lvl4arthursstudy')");
  idle();
  run("cmn.GotoRoom('rm_lvl4parkinglot')");
  idle();
  EXPECT_EQ(onScreen(), "rm_lvl4parkinglot");
  EXPECT_EQ(textCount("lvl4parkinglot_open"), 1);
  EXPECT_EQ(timesPlayed(*h, kPluck), 1u);
}

// The door's first opening plays its noise with input locked; later openings do not.
TEST_F(CarParkTest, TheDoorsFirstOpeningPlaysItsNoiseOnce) {
  resume(carParkAt(0));
  run("cmn.GotoSubRoom('zz_buildingdoor')");
  tick(0.6);
  EXPECT_TRUE(isDone("opn_buildingdoorfirst"));
  EXPECT_TRUE(locked());
  idle();
  EXPECT_FALSE(locked());
  EXPECT_EQ(timesPlayed(*h, "aud_zz_buildingdoor_noise"), 1u);
  closeZone();
  openZone(kDoor);
  EXPECT_EQ(timesPlayed(*h, "aud_zz_buildingdoor_noise"), 1u);
  expectReplaySame(kDoor);
}

// ---- the gates ----

struct GateCase {
  const char* name;
  const char* item;
  const char* gate;
  const char* zone;
  bool free;
};

class CarParkGates : public CarParkTest, public ::testing::WithParamInterface<GateCase> {};

// The building code opens the door's zone in the free frame, every other item its zone in the
// ordinary one; no event is set.
TEST_P(CarParkGates, AnItemDroppedOnAZonesGateOpensThatZoneInItsForm) {
  const auto& c = GetParam();
  resume(plus(carParkAt(1), {"get_glovecompartmentkey", "get_hammer"}));
  hold(c.item);
  drop(c.item, c.gate);
  EXPECT_EQ(zone(), c.zone);
  EXPECT_EQ(h->props(kFreeFrame).visible, c.free);
  EXPECT_TRUE(inBar(c.item));
  EXPECT_EQ(wrongUses(), 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, CarParkGates,
                         ::testing::Values(GateCase{"CodeOnTheDoor", "inv_buildingcode",
                                                    "gzz_lvl4parkinglot_buildingdoor", kDoor, true},
                                           GateCase{"KeyOnTheCar", "inv_glovecompartmentkey",
                                                    "gzz_lvl4parkinglot_zedizascar", kCar, false},
                                           GateCase{"EmblemsOnTheCar", "inv_voyagersemblem",
                                                    "gzz_lvl4parkinglot_zedizascar", kCar, false},
                                           GateCase{"HammerOnTheTruck", "inv_hammer", kTruckGate,
                                                    kTruck, false},
                                           GateCase{"KnifeOnTheTruck", "inv_lvl4antiqueknife",
                                                    kTruckGate, kTruck, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the uses ----

struct UseCase {
  const char* name;
  Strings done;
  const char* item;
  const char* zone;
  const char* place;
  const char* event;  // "" for a wrong use
  const char* shows;  // a room-view or zone object the use's end shows, "" none
};

class CarParkUses : public CarParkTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(CarParkUses, ADropOnItsPlaceUsesTheItemAndAnyOtherIsAWrongUse) {
  const auto& c = GetParam();
  resume(c.done);
  hold(c.item);
  openZone(c.zone);
  wrongUses();
  newSounds();
  drop(c.item, c.place);
  const bool used = *c.event != 0;
  EXPECT_EQ(wrongUses(), used ? 0 : 1);
  EXPECT_EQ(inBar(c.item), !used);
  EXPECT_FALSE(locked());
  if (!used) return;
  EXPECT_TRUE(isDone(c.event));
  EXPECT_FALSE(exists(c.place));
  if (*c.shows) {
    EXPECT_EQ(opacity(c.shows), 1) << c.shows;
  }
  expectReplaySame(c.zone);
}

const Strings kAllEmblems = plus(carParkAt(3), {"get_voyagersemblem1"});

INSTANTIATE_TEST_SUITE_P(
    Places, CarParkUses,
    ::testing::Values(
        UseCase{"KeyInTheGloveCompartment", plus(carParkAt(1), {"get_glovecompartmentkey"}),
                "inv_glovecompartmentkey", kCar, "obj_zedizascar_use_glovecompartmentkey",
                "use_glovecompartmentkey", ""},
        UseCase{"EmblemsInTheCase", carParkAt(3), "inv_voyagersemblem", kCar,
                "obj_zedizascar_use_voyagersemblem", "use_voyagersemblem",
                "spr_lvl4parkinglot_zedizascar_emblems"},
        UseCase{"CodeOnTheDoor", carParkAt(1), "inv_buildingcode", kDoor,
                "obj_buildingdoor_use_buildingcode", "use_buildingcode",
                "spr_lvl4parkinglot_buildingdoor_codehint"},
        UseCase{"HammerOnTheTruck", carParkAt(3), "inv_hammer", kTruck, "obj_truck_use_hammer",
                "use_hammer", "spr_lvl4parkinglot_truck_open"},
        UseCase{"KnifeOnTheBox", carParkAt(6), "inv_lvl4antiqueknife", kTruck,
                "obj_truck_use_lvl4antiqueknife", "use_lvl4antiqueknife",
                "spr_lvl4parkinglot_truck_compass"},
        UseCase{"KeyElsewhere", plus(carParkAt(1), {"get_glovecompartmentkey"}),
                "inv_glovecompartmentkey", kCar, "spr_zedizascar_back", "", ""},
        UseCase{"EmblemWithTwoParts",
                plus(carParkAt(1), {"get_voyagersemblem1", "get_voyagersemblem2"}),
                "inv_voyagersemblem", kCar, "obj_zedizascar_use_voyagersemblem", "", ""},
        UseCase{"KnifeBeforeTheHammer", plus(carParkAt(3), {"win_intravelingbag"}),
                "inv_lvl4antiqueknife", kTruck, "obj_truck_use_lvl4antiqueknife", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The framework refuses a drop while a character dialogue holds the screen: a wrong use that
// uses nothing; once the screen is free the same drop uses the item.
TEST_F(CarParkTest, ADropWhileADialogueHoldsTheScreenIsAWrongUse) {
  resume(plus(carParkAt(1), {"get_glovecompartmentkey"}));
  hold("inv_glovecompartmentkey");
  openZone(kCar);
  wrongUses();
  newSounds();
  h->rt.module("common_impl")->set("current_dialog", "obj_arthurslab_dialog_darinaandarthur1");
  drop("inv_glovecompartmentkey", "obj_zedizascar_use_glovecompartmentkey");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_FALSE(isDone("use_glovecompartmentkey"));
  EXPECT_TRUE(inBar("inv_glovecompartmentkey"));
  h->rt.module("common_impl")->set("current_dialog", "");
  drop("inv_glovecompartmentkey", "obj_zedizascar_use_glovecompartmentkey");
  EXPECT_TRUE(isDone("use_glovecompartmentkey"));
}

// ---- the building code ----

// The paper counts as taken when its enlarged view starts; the item reaches the bar, the lock
// goes and the take sound plays only as the view ends at 1.5 s.
TEST_F(CarParkTest, TheBuildingCodeIsTakenAtTheStartOfItsViewAndReachesTheBarAtItsEnd) {
  resume(plus(carParkAt(0), {"get_zedizasbriefcase"}));
  openZone(kCar);
  wrongUses();
  newSounds();
  ASSERT_TRUE(h->hp.pointer().click("spr_zedizascar_buildingcode"));
  tick(0.05);
  EXPECT_TRUE(isDone("get_buildingcode"));
  EXPECT_TRUE(locked());
  EXPECT_TRUE(shownText("obj_zedizascar_opn_buildingcode"));
  EXPECT_EQ(countOf(newSounds(), "aud_zz_zedizascar_click_take_paper"), 1);
  tick(0.35);
  EXPECT_EQ(opacity("spr_zedizascar_buildingcode_big"), 1);
  tick(1.0);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(inBar("inv_buildingcode"));
  EXPECT_EQ(countOf(newSounds(), kTake), 0);
  tick(0.2);
  EXPECT_FALSE(locked());
  EXPECT_EQ(countOf(newSounds(), kTake), 1);
  idle();
  EXPECT_TRUE(inBar("inv_buildingcode"));
  EXPECT_FALSE(exists("spr_zedizascar_buildingcode"));
  expectReplaySame(kCar);
}

// ---- the truck ----

// Saved between the hammer and the knife: the truck open with the closed box, the mask and the
// magnifier still inside, the doors taking no input.
TEST_F(CarParkTest, AProfileSavedBetweenTheHammerAndTheKnifeShowsTheTruckOpen) {
  resume(carParkAt(4));
  for (const char* o : {"spr_lvl4parkinglot_truck_open", "spr_lvl4parkinglot_truck_box_close",
                        "spr_lvl4parkinglot_truck_mask", "spr_lvl4parkinglot_truck_magnifier"})
    EXPECT_EQ(opacity(o), 1) << o;
  EXPECT_EQ(opacity("spr_lvl4parkinglot_truck_compass"), 0);
  openZone(kTruck);
  EXPECT_FALSE(input("anm_truck_doors"));
  EXPECT_TRUE(input("obj_truck_inside"));
  EXPECT_FALSE(exists("obj_truck_use_hammer"));
  press("spr_truck_crackedmayamask");
  EXPECT_TRUE(inBar("inv_crackedmayamask"));
  EXPECT_EQ(opacity("spr_lvl4parkinglot_truck_mask"), -1);
  expectReplaySame(kTruck);
}

struct TruckCase {
  const char* name;
  Strings first;  // taken in this order with the zone staying open
  Strings last;   // the rest; the last of them closes the zone
};

class CarParkTruck : public CarParkTest, public ::testing::WithParamInterface<TruckCase> {};

// The compass and the sea-star can be taken with the mask or the magnifier still inside, which
// the story needs after the knife: the zone and its gate stay until the last of the four takes,
// live and rebuilt; the map's two tasks go with the compass and the sea-star.
TEST_P(CarParkTruck, TheTrucksGateGoesWithTheLastOfItsFourTakes) {
  const auto& c = GetParam();
  resume(plus(carParkAt(6), {"use_lvl4antiqueknife"}));
  openZone(kTruck);
  for (const auto& stem : c.first) {
    press("spr_truck_" + stem);
    EXPECT_TRUE(isDone("get_" + stem)) << stem;
    EXPECT_EQ(zone(), kTruck) << stem;
    EXPECT_TRUE(exists(kTruckGate)) << stem;
  }
  expectReplaySame(kTruck);
  EXPECT_TRUE(exists(kTruckGate));
  for (const auto& stem : c.last) press("spr_truck_" + stem);
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kTruckGate));
  EXPECT_EQ(mapRecord(), "[1,1,0,0,3]");
  expectReplaySame();
  EXPECT_FALSE(exists(kTruckGate));
}

INSTANTIATE_TEST_SUITE_P(
    Strandings, CarParkTruck,
    ::testing::Values(TruckCase{"BoxEmptiedWithTheMaskInside",
                                {"antiquemagnifier", "compass", "seastarornament"},
                                {"crackedmayamask"}},
                      TruckCase{"BoxEmptiedWithTheMagnifierInside",
                                {"seastarornament", "crackedmayamask", "compass"},
                                {"antiquemagnifier"}},
                      TruckCase{"BoxEmptiedWithBothInside",
                                {"compass", "seastarornament", "antiquemagnifier"},
                                {"crackedmayamask"}},
                      TruckCase{"MaskAndMagnifierFirst",
                                {"crackedmayamask", "antiquemagnifier", "compass"},
                                {"seastarornament"}}),
    [](const auto& info) { return std::string(info.param.name); });

// At the console after the knife, as a person clicks: the compass and the sea-star taken with the
// magnifier still there leave the gate; the magnifier and the mask then close the zone for good.
TEST_F(CarParkTest, AtTheConsoleTheTrucksGateStaysUntilTheMagnifierAndTheMaskAreTaken) {
  resume(plus(carParkAt(6), {"use_lvl4antiqueknife"}));
  console(std::string("click ") + kTruckGate);
  console("tick 2");
  for (const char* stem : {"compass", "seastarornament"}) {
    console(std::string("click spr_truck_") + stem);
    console("tick 2");
  }
  EXPECT_EQ(console(std::string("get ") + kTruckGate).find("no object"), std::string::npos);
  EXPECT_EQ(zone(), kTruck);
  for (const char* stem : {"antiquemagnifier", "crackedmayamask"}) {
    console(std::string("click spr_truck_") + stem);
    console("tick 2");
  }
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kTruckGate));
}

// ---- the touches ----

struct TouchCase {
  const char* name;
  const char* zone;
  const char* spot;
  const char* sound;
  const char* text;
};

class CarParkTouches : public CarParkTest, public ::testing::WithParamInterface<TouchCase> {};

// Each touch plays its sound and its text with input locked for its animation, sets nothing and
// plays again on the next click.
TEST_P(CarParkTouches, ATouchPlaysItsSoundAndTextEveryTime) {
  const auto& c = GetParam();
  resume(carParkAt(1));
  openZone(c.zone);
  wrongUses();
  newSounds();
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(h->hp.pointer().click(c.spot)) << c.spot;
    tick(0.05);
    EXPECT_TRUE(locked());
    EXPECT_EQ(textCount(c.text), round) << c.text;
    idle();
    EXPECT_FALSE(locked());
  }
  EXPECT_EQ(countOf(newSounds(), c.sound), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, CarParkTouches,
    ::testing::Values(TouchCase{"DoorHandle", kDoor, "obj_buildingdoor_touch_doorhandle",
                                "aud_xx_zz_buildingdoor_doorhandle",
                                "obj_buildingdoor_use_buildingcode"},
                      TouchCase{"TruckDoors", kTruck, "anm_truck_doors", "aud_xx_zz_truck_doors",
                                "obj_truck_use_hammer"},
                      TouchCase{"GloveCompartment", kCar, "obj_zedizascar_touch_glovecompartment",
                                "aud_xx_zz_zedizascar_glovecompartment",
                                "obj_zedizascar_use_glovecompartmentkey"},
                      TouchCase{"Case", kCar, "obj_zedizascar_touch_case",
                                "aud_xx_zz_zedizascar_case", "obj_zedizascar_use_voyagersemblem"}),
    [](const auto& info) { return std::string(info.param.name); });

// The box's touch lies inside the opened truck.
TEST_F(CarParkTest, TheBoxsTouchAnswersOnceTheTruckIsOpen) {
  resume(carParkAt(4));
  openZone(kTruck);
  wrongUses();
  newSounds();
  press("obj_truck_touch_box");
  EXPECT_TRUE(shownText("obj_truck_use_lvl4antiqueknife"));
  EXPECT_EQ(countOf(newSounds(), "aud_xx_zz_truck_box"), 1);
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace qv::test
