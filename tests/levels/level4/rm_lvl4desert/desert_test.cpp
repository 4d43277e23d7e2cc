// The desert from prepared profiles: the first entry once, the eagle started once per level load
// on scripted pauses, the drops on the zones' gates by their forms, the uses on their places and
// elsewhere, the bells with four and with five parts, the runes in both orders, the takes that
// follow the handle, the ladle and the stone heart, the map's tasks after a reload, the gates
// after the game on the edge is won, and the touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desert_fixture.h"
#include "platform/headless/pointer.h"
#include "support/live_replay.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

constexpr const char* kWreck = "zz_lvl4wreckage";
constexpr const char* kPrecipice = "zz_precipice";
constexpr const char* kCircle = "zz_circleofstones";
constexpr const char* kDebris = "zz_stonedebris";
constexpr const char* kTake = "aud_game_take_stuff";
constexpr const char* kShield = "anm_circleofstones_shield";

// ---- the first entry and the eagle ----

// The map opens the desert; the text and the tension track come once, the track not looped and
// handing over to the background music after 85 s.
TEST_F(DesertTest, TheFirstEntryOpensTheMapShowsItsTextAndPlaysTheTrackOnce) {
  resume(toTheDesert(false));
  EXPECT_TRUE(isDone("opn_lvl4desert"));
  EXPECT_EQ(textCount("lvl4desert_open"), 1);
  EXPECT_EQ(played("aud_tension_1_mus"), 1);
  EXPECT_EQ(mapRecord().substr(0, 2), "[1");
  EXPECT_EQ(played("aud_rm_lvl4desert_env"), 1);
  enterRoom("rm_lvl4plateau");
  enterRoom("rm_lvl4desert");
  EXPECT_EQ(onScreen(), "rm_lvl4desert");
  EXPECT_EQ(textCount("lvl4desert_open"), 1);
  EXPECT_EQ(played("aud_tension_1_mus"), 1);
}

// The eagle flies, then waits the drawn whole seconds on the room's timer, and flies again; a
// second entry starts no second loop, and the next level load starts it afresh.
TEST_F(DesertTest, TheEagleLoopStartsOncePerLevelLoadOnItsDrawnPauses) {
  resume(toTheDesert());
  EXPECT_EQ(eagleDraws(), 0);
  // Scripted once the entry's own draws are made: the first two pauses.
  random->queueRange(17);
  random->queueRange(19);
  EXPECT_TRUE(h->props("anm_lvl4desert_eagle").playing);
  tick(2.1);
  EXPECT_EQ(eagleDraws(), 1);
  EXPECT_EQ(h->props("tmr_lvl4desert_timer_eagle").seconds, 17);
  EXPECT_FALSE(h->props("anm_lvl4desert_eagle").playing);
  tick(17);
  EXPECT_TRUE(h->props("anm_lvl4desert_eagle").playing);
  tick(2.1);
  EXPECT_EQ(eagleDraws(), 2);
  EXPECT_EQ(h->props("tmr_lvl4desert_timer_eagle").seconds, 19);
  enterRoom("rm_lvl4plateau");
  enterRoom("rm_lvl4desert");
  // One loop: one flight and one pause per round.
  tick(19 + 2.1 + 20 + 2.1);
  EXPECT_EQ(eagleDraws(), 4);
  random->draws.clear();
  reload();
  EXPECT_TRUE(h->props("anm_lvl4desert_eagle").playing);
  tick(2.1);
  EXPECT_EQ(eagleDraws(), 1);
}

// ---- the gates ----

struct GateCase {
  const char* name;
  const char* item;
  const char* gate;
  const char* zone;
  bool free;
};

class DesertGates : public DesertTest, public ::testing::WithParamInterface<GateCase> {};

// The wreckage and the circle of stones open in the free frame, the precipice and the stone
// debris in the ordinary one; the item stays in the bar and no event is set.
TEST_P(DesertGates, AnItemDroppedOnAZonesGateOpensThatZoneInItsForm) {
  const auto& c = GetParam();
  resume(toTheDesert());
  hold(c.item);
  drop(c.item, c.gate);
  EXPECT_EQ(zone(), c.zone);
  EXPECT_EQ(freeFrame(c.zone), c.free);
  EXPECT_TRUE(inBar(c.item));
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_FALSE(isDone(std::string("use_") + (c.item + 4)));
}

constexpr const char* kWreckGate = "gzz_lvl4desert_lvl4wreckage";
constexpr const char* kCircleGate = "gzz_lvl4desert_circleofstones";

INSTANTIATE_TEST_SUITE_P(
    Forms, DesertGates,
    ::testing::Values(GateCase{"ChessPiece", "inv_chesspiece", kWreckGate, kWreck, true},
                      GateCase{"WoodenHandle", "inv_woodenhandle", kWreckGate, kWreck, true},
                      GateCase{"Lockpick", "inv_unusuallockpick", kWreckGate, kWreck, true},
                      GateCase{"LevitationStone", "inv_levitationstone", "gzz_lvl4desert_precipice",
                               kPrecipice, false},
                      GateCase{"OldMirror", "inv_oldmirror", kCircleGate, kCircle, true},
                      GateCase{"EarthRune", "inv_earthrune", kCircleGate, kCircle, true},
                      GateCase{"AirRune", "inv_airrune", kCircleGate, kCircle, true},
                      GateCase{"WoodenLadle", "inv_woodenladle", kCircleGate, kCircle, true},
                      GateCase{"Bells", "inv_bell", "gzz_lvl4desert_stonedebris", kDebris, false}),
    [](const auto& info) { return std::string(info.param.name); });

// While a zone is open, a drop on another zone's gate in the room counts for nothing.
TEST_F(DesertTest, WhileAZoneIsOpenAnotherZonesGateTakesNoDrop) {
  resume(toTheDesert());
  hold("inv_oldmirror");
  openZone(kWreck);
  h->hp.pointer().drag("inv_oldmirror", kCircleGate);
  idle();
  EXPECT_EQ(zone(), kWreck);
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_TRUE(inBar("inv_oldmirror"));
}

// ---- the uses ----

struct UseCase {
  const char* name;
  Strings done;
  const char* item;
  const char* zone;
  const char* place;
  const char* event;   // "" for a wrong use
  const char* shows;   // a room-view picture the use's end shows, "" none
  const char* inputs;  // an object that takes input from then on, "" none
};

class DesertUses : public DesertTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(DesertUses, ADropOnItsPlaceUsesTheItemAndAnyOtherIsAWrongUse) {
  const auto& c = GetParam();
  resume(plus(toTheDesert(), c.done));
  hold(c.item);
  openZone(c.zone);
  wrongUses();
  heard();
  drop(c.item, c.place);
  const bool used = *c.event != 0;
  EXPECT_EQ(wrongUses(), used ? 0 : 1);
  EXPECT_EQ(inBar(c.item), !used);
  EXPECT_FALSE(locked());
  if (!used) {
    EXPECT_TRUE(exists(c.place));
    return;
  }
  EXPECT_TRUE(isDone(c.event));
  EXPECT_EQ(countOf(heard(), std::string("aud_use_") + (c.item + 4)), 1);
  EXPECT_FALSE(exists(c.place));
  if (*c.shows) {
    EXPECT_EQ(opacity(c.shows), 1) << c.shows;
  }
  if (*c.inputs) {
    EXPECT_TRUE(input(c.inputs)) << c.inputs;
  }
  expectReplaySame(zone());
}

INSTANTIATE_TEST_SUITE_P(Places, DesertUses,
                         ::testing::Values(UseCase{"ChessPiece",
                                                   {},
                                                   "inv_chesspiece",
                                                   kWreck,
                                                   "obj_lvl4wreckage_use_chesspiece",
                                                   "use_chesspiece",
                                                   "spr_lvl4desert_lvl4wreckage_chess_2",
                                                   "anm_lvl4wreskage_chesspiece"},
                                           UseCase{"Lockpick",
                                                   {},
                                                   "inv_unusuallockpick",
                                                   kWreck,
                                                   "obj_lvl4wreckage_use_unusuallockpick",
                                                   "use_unusuallockpick",
                                                   "spr_lvl4desert_lvl4wreckage_chest_2",
                                                   "anm_lvl4wreskage_unusuallockpick"},
                                           UseCase{"OldMirror",
                                                   {"use_chesspiece", "get_oldmirror"},
                                                   "inv_oldmirror",
                                                   kCircle,
                                                   "obj_circleofstones_use_oldmirror",
                                                   "use_oldmirror",
                                                   "spr_lvl4desert_circleofstones_cover_2",
                                                   "anm_circleofstones_stonecover"},
                                           UseCase{"ChessPieceOnTheChest",
                                                   {},
                                                   "inv_chesspiece",
                                                   kWreck,
                                                   "obj_lvl4wreckage_use_unusuallockpick",
                                                   "",
                                                   "",
                                                   ""},
                                           UseCase{"LadleOnTheStoneCover",
                                                   {},
                                                   "inv_woodenladle",
                                                   kCircle,
                                                   "obj_circleofstones_use_oldmirror",
                                                   "",
                                                   "",
                                                   ""},
                                           UseCase{"EarthRuneOnTheAirRunesSlot",
                                                   {"get_earthrune"},
                                                   "inv_earthrune",
                                                   kCircle,
                                                   "obj_circleofstones_use_airrune",
                                                   "",
                                                   "",
                                                   ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The levitation stone raises the precipice's stones into a path: the zone closes for good and
// the game on the edge is open from the room.
TEST_F(DesertTest, TheLevitationStoneClosesThePrecipiceAndOpensTheGameOnTheEdge) {
  resume(plus(toTheDesert(), {"get_earthrune", "use_earthrune", "get_airrune", "use_airrune",
                              "get_levitationstone"}));
  openZone(kPrecipice);
  heard();
  drop("inv_levitationstone", "obj_precipice_use_levitationstone");
  EXPECT_TRUE(isDone("use_levitationstone"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists("gzz_lvl4desert_precipice"));
  EXPECT_FALSE(exists("spr_lvl4desert_precipice_stone_1"));
  EXPECT_TRUE(input("gmg_lvl4desert_onedge"));
  EXPECT_EQ(opacity("gmg_lvl4desert_onedge"), 1);
  for (const char* view : {"spr_lvl4desert_precipice_stone_2", "spr_lvl4desert_precipice_stone_4",
                           "spr_lvl4desert_precipice_levitationstone"})
    EXPECT_EQ(opacity(view), 1) << view;
  EXPECT_FALSE(inBar("inv_levitationstone"));
  // The raised stones stay on the use's last frame, in the rebuilt room too.
  EXPECT_EQ(h->props("anm_precipice_stones").sequence, "func_magic_stone_use");
  expectReplaySame();
}

// A game saved while a use's animation plays has not used the item: the reload gives it back
// with its place, and the use can be made again.
TEST_F(DesertTest, AUseCutShortByASaveIsMadeAgainAfterTheReload) {
  resume(plus(toTheDesert(), {"get_unusuallockpick"}));
  ASSERT_TRUE(inBar("inv_unusuallockpick"));
  openZone(kWreck);
  h->run("int_blackbartext.Hide()");
  idle();
  ASSERT_TRUE(h->hp.pointer().drag("inv_unusuallockpick", "obj_lvl4wreckage_use_unusuallockpick"));
  tick(0.3);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(inBar("inv_unusuallockpick"));
  EXPECT_FALSE(exists("obj_lvl4wreckage_use_unusuallockpick"));
  reload();
  EXPECT_FALSE(isDone("use_unusuallockpick"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(inBar("inv_unusuallockpick"));
  openZone(kWreck);
  EXPECT_TRUE(exists("obj_lvl4wreckage_use_unusuallockpick"));
  drop("inv_unusuallockpick", "obj_lvl4wreckage_use_unusuallockpick");
  EXPECT_TRUE(isDone("use_unusuallockpick"));
}

// ---- the bells ----

struct BellsCase {
  const char* name;
  Strings parts;
  bool moves;
};

class DesertBells : public DesertTest, public ::testing::WithParamInterface<BellsCase> {};

// The boulder moves only with all five bells, the fifth counted through Rick's bag's win: the
// stone debris closes for good and the cave's gate opens; with four the drop is a wrong use and
// the bells stay.
TEST_P(DesertBells, TheBellsMoveTheBoulderOnlyWithAllFive) {
  const auto& c = GetParam();
  resume(plus(toTheDesert(), c.parts));
  hold("inv_bell");
  openZone(kDebris);
  wrongUses();
  heard();
  drop("inv_bell", "obj_stonedebris_use_bell");
  EXPECT_EQ(isDone("use_bell"), c.moves);
  EXPECT_EQ(wrongUses(), c.moves ? 0 : 1);
  EXPECT_EQ(inBar("inv_bell"), !c.moves);
  EXPECT_FALSE(locked());
  if (!c.moves) {
    EXPECT_EQ(zone(), kDebris);
    EXPECT_EQ(opacity("grm_lvl4desert_cave"), 0);
    return;
  }
  EXPECT_EQ(countOf(heard(), "aud_use_bell"), 1);
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists("gzz_lvl4desert_stonedebris"));
  EXPECT_FALSE(exists("spr_lvl4desert_stonedebris_stone"));
  EXPECT_TRUE(input("grm_lvl4desert_cave"));
  EXPECT_EQ(opacity("grm_lvl4desert_cave"), 1);
  // The moved boulder stays on the use's last frame, in the rebuilt room too.
  EXPECT_EQ(h->props("anm_stonedebris_stone").sequence, "func_bells_use");
  expectReplaySame();
}

INSTANTIATE_TEST_SUITE_P(
    Parts, DesertBells,
    ::testing::Values(
        BellsCase{"Four", {"get_bell1", "get_bell2", "get_bell3", "get_bell4"}, false},
        BellsCase{"FourAndRicksBag",
                  {"get_bell1", "get_bell2", "get_bell3", "get_bell4", "win_ricksbag"},
                  true},
        BellsCase{"RicksBagWithoutTheFirst",
                  {"get_bell2", "get_bell3", "get_bell4", "win_ricksbag"},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first bell's take adds the bells' item and redraws it with one part counted.
TEST_F(DesertTest, TheFirstBellIsOnePartOfTheBells) {
  resume(toTheDesert());
  openZone(kWreck);
  press("spr_lvl4wreckage_bell1");
  EXPECT_TRUE(isDone("get_bell1"));
  EXPECT_TRUE(inBar("inv_bell"));
  EXPECT_EQ(opacity("inv_bell1"), 1);
  EXPECT_EQ(opacity("inv_bell_num1"), 1);
  EXPECT_EQ(opacity("inv_bell2"), 0);
  for (const char* gone : {"gfx_lvl4wreckage_bell1", "obj_lvl4wreckage_bell1",
                           "spr_lvl4wreckage_bell1_shadow", "spr_lvl4desert_lvl4wreckage_bell"})
    EXPECT_FALSE(exists(gone)) << gone;
  expectReplaySame(kWreck);
}

// ---- the runes ----

struct RunesCase {
  const char* name;
  const char* first;
  const char* firstSlot;
  const char* second;
  const char* secondSlot;
};

class DesertRunes : public DesertTest, public ::testing::WithParamInterface<RunesCase> {};

// The first rune plays its slot only; the second plays its slot, then the activation, both slots
// hidden and the barrier before the levitation stone is revealed. Live and replayed alike.
TEST_P(DesertRunes, TheSecondRuneUnsealsTheCircleInEitherOrder) {
  const auto& c = GetParam();
  resume(plus(toTheDesert(), {"get_earthrune", "get_airrune"}));
  hold("inv_earthrune");
  hold("inv_airrune");
  openZone(kCircle);
  heard();
  drop(std::string("inv_") + c.first, std::string("obj_circleofstones_use_") + c.first);
  EXPECT_TRUE(isDone(std::string("use_") + c.first));
  EXPECT_EQ(heard(), Strings{std::string("aud_use_") + c.first});
  EXPECT_TRUE(exists(kShield));
  EXPECT_GE(h->props(c.firstSlot).frame, 9);
  EXPECT_FALSE(input("anm_circleofstones_levitationstone"));
  expectReplaySame(kCircle);

  h->run("int_blackbartext.Hide()");
  idle();
  ASSERT_TRUE(h->hp.pointer().drag(std::string("inv_") + c.second,
                                   std::string("obj_circleofstones_use_") + c.second));
  tick(0.5);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(h->props(c.secondSlot).playing);
  EXPECT_EQ(opacity(c.firstSlot), 1);
  tick(0.6);
  // The slot's animation has ended: the activation, the slots out of sight, the barrier.
  EXPECT_TRUE(locked());
  EXPECT_EQ(opacity("anm_circleofstones_rune_1"), 0);
  EXPECT_EQ(opacity("anm_circleofstones_rune_2"), 0);
  EXPECT_TRUE(h->props("anm_circleofstones_levitationstone_barrier").playing);
  EXPECT_EQ(h->props("anm_circleofstones_levitationstone_barrier").sequence,
            "func_levitationstone");
  EXPECT_FALSE(h->props("gfx_circleofstones_levitationstone").visible);
  EXPECT_FALSE(isDone(std::string("use_") + c.second));
  idle();
  EXPECT_FALSE(locked());
  EXPECT_TRUE(isDone(std::string("use_") + c.second));
  EXPECT_EQ(heard(),
            (Strings{std::string("aud_use_") + c.second, "aud_zz_circleofstones_runesactivation"}));
  for (const char* gone : {"anm_circleofstones_rune_1", "anm_circleofstones_rune_2", kShield,
                           "anm_lvl4desert_circleofstones_doom"})
    EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_TRUE(h->props("gfx_circleofstones_levitationstone").visible);
  EXPECT_TRUE(input("anm_circleofstones_levitationstone"));
  for (const char* light : {"spr_lvl4desert_circleofstones_airrune_light",
                            "spr_lvl4desert_circleofstones_earthrune_light"})
    EXPECT_EQ(opacity(light), 1) << light;
  expectReplaySame(kCircle);
  press("spr_circleofstones_levitationstone");
  EXPECT_TRUE(isDone("get_levitationstone"));
  EXPECT_TRUE(inBar("inv_levitationstone"));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DesertRunes,
    ::testing::Values(RunesCase{"EarthFirst", "earthrune", "anm_circleofstones_rune_2", "airrune",
                                "anm_circleofstones_rune_1"},
                      RunesCase{"AirFirst", "airrune", "anm_circleofstones_rune_1", "earthrune",
                                "anm_circleofstones_rune_2"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the takes that follow a use or another take ----

struct FollowCase {
  const char* name;
  Strings done;
  const char* zone;
  const char* item;  // dropped on `target`, or "" to press `target`
  const char* target;
  Strings taken;   // events done afterwards
  Strings left;    // events still not done
  Strings sounds;  // heard from the drop or press on
};

class DesertFollowUps : public DesertTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(DesertFollowUps, OneActionTakesWhatGoesAlongWithOneTakeSound) {
  const auto& c = GetParam();
  resume(plus(toTheDesert(), c.done));
  if (*c.item) hold(c.item);
  openZone(c.zone);
  heard();
  if (*c.item)
    drop(c.item, c.target);
  else
    press(c.target);
  for (const auto& e : c.taken) EXPECT_TRUE(isDone(e)) << e;
  for (const auto& e : c.left) EXPECT_FALSE(isDone(e)) << e;
  EXPECT_EQ(heard(), c.sounds);
  EXPECT_FALSE(locked());
  expectReplaySame(zone());
}

INSTANTIATE_TEST_SUITE_P(
    Along, DesertFollowUps,
    ::testing::Values(FollowCase{"TheHandleMakesTheHatchet",
                                 {"get_woodenhandle"},
                                 kWreck,
                                 "inv_woodenhandle",
                                 "obj_lvl4wreckage_use_woodenhandle",
                                 {"use_woodenhandle", "get_hatchet"},
                                 {},
                                 {"aud_use_woodenhandle", kTake}},
                      FollowCase{"TheLadleTakesTheSandAndTheSandpaper",
                                 {},
                                 kCircle,
                                 "inv_woodenladle",
                                 "obj_circleofstones_use_woodenladle",
                                 {"use_woodenladle", "get_lvl4sand", "get_sandpaper"},
                                 {},
                                 {"aud_use_woodenladle", kTake}},
                      FollowCase{"TheLadleAfterTheSandpaper",
                                 {"get_sandpaper"},
                                 kCircle,
                                 "inv_woodenladle",
                                 "obj_circleofstones_use_woodenladle",
                                 {"use_woodenladle", "get_lvl4sand"},
                                 {},
                                 {"aud_use_woodenladle", kTake}},
                      FollowCase{"TheStoneHeartTakesTheStopper",
                                 {"use_chesspiece", "get_oldmirror", "use_oldmirror"},
                                 kCircle,
                                 "",
                                 "spr_circleofstones_lvl4stoneheart",
                                 {"get_lvl4stoneheart", "get_glassstopper"},
                                 {},
                                 {kTake}},
                      FollowCase{
                          "TheStoneHeartAfterTheStopper",
                          {"use_chesspiece", "get_oldmirror", "use_oldmirror", "get_glassstopper"},
                          kCircle,
                          "",
                          "spr_circleofstones_lvl4stoneheart",
                          {"get_lvl4stoneheart"},
                          {},
                          {kTake}},
                      FollowCase{"TheSandpaperAlone",
                                 {},
                                 kCircle,
                                 "",
                                 "spr_circleofstones_sandpaper",
                                 {"get_sandpaper"},
                                 {"get_lvl4sand"},
                                 {kTake}}),
    [](const auto& info) { return std::string(info.param.name); });

// The hatchet and the sand lie out of reach until their uses bring them out.
TEST_F(DesertTest, TheHatchetAndTheSandTakeNoClickBeforeTheirUses) {
  resume(toTheDesert());
  openZone(kWreck);
  h->hp.pointer().click("obj_lvl4wreskage_hatchet");
  idle();
  closeZone();
  openZone(kCircle);
  h->hp.pointer().click("obj_circleofstones_lvl4sand");
  idle();
  EXPECT_FALSE(isDone("get_hatchet"));
  EXPECT_FALSE(isDone("get_lvl4sand"));
}

// ---- the map and the game on the edge ----

struct MapCase {
  const char* name;
  Strings taken;
  const char* record;
};

class DesertMap : public DesertTest, public ::testing::WithParamInterface<MapCase> {};

// Each of the statuette, the stone heart and the stopper lowers the desert's tasks by one, also
// when a reload rebuilds the map from the flags: all three mark the room's tasks done.
TEST_P(DesertMap, TheMapsTasksCountTheThreeTakesAfterAReload) {
  const auto& c = GetParam();
  resume(plus(toTheDesert(), c.taken));
  EXPECT_EQ(mapRecord(), c.record);
  reload();
  EXPECT_EQ(mapRecord(), c.record);
}

INSTANTIATE_TEST_SUITE_P(Takes, DesertMap,
                         ::testing::Values(MapCase{"None", {}, "[1,0,3,0,2]"},
                                           MapCase{"TwoOfThree",
                                                   {"get_waterdragonstatuette", "get_glassstopper"},
                                                   "[1,0,1,0,2]"},
                                           MapCase{"AllThree",
                                                   {"get_waterdragonstatuette", "get_glassstopper",
                                                    "get_lvl4stoneheart"},
                                                   "[1,1,0,0,2]"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the game on the edge is won, the desert shows the plateau's gate and no gate into the
// game, the win's part having waited for the desert's next entry.
TEST_F(DesertTest, AfterTheGameOnTheEdgeTheDesertLeadsToThePlateau) {
  resume(plus(toTheDesert(), {"get_earthrune", "use_earthrune", "get_airrune", "use_airrune",
                              "get_levitationstone", "use_levitationstone", "win_onedge"}));
  EXPECT_FALSE(exists("gmg_lvl4desert_onedge"));
  EXPECT_EQ(opacity("grm_lvl4desert_lvl4plateau"), 1);
  EXPECT_TRUE(input("grm_lvl4desert_lvl4plateau"));
  press("grm_lvl4desert_lvl4plateau");
  EXPECT_EQ(onScreen(), "rm_lvl4plateau");
}

// ---- the touches ----

struct TouchCase {
  const char* name;
  Strings done;
  const char* zone;
  const char* spot;  // the click area a person presses
  const char* sound;
  const char* text;
};

class DesertTouches : public DesertTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(DesertTouches, ATouchLocksPlaysShowsItsTextAndRepeats) {
  const auto& c = GetParam();
  resume(plus(toTheDesert(), c.done));
  openZone(c.zone);
  for (int round = 0; round < 2; ++round) {
    heard();
    const int shown = textCount(c.text);
    ASSERT_TRUE(h->hp.pointer().click(c.spot)) << c.spot;
    tick(0.05);
    EXPECT_TRUE(locked());
    idle();
    EXPECT_FALSE(locked());
    EXPECT_EQ(heard(), Strings{c.sound});
    EXPECT_EQ(textCount(c.text), shown + 1);
    h->run("int_blackbartext.Hide()");
    idle();
  }
}

INSTANTIATE_TEST_SUITE_P(Spots, DesertTouches,
                         ::testing::Values(TouchCase{"Stones",
                                                     {},
                                                     kPrecipice,
                                                     "obj_precipice_touch_stones",
                                                     "aud_xx_zz_precipice_stones",
                                                     "obj_precipice_use_levitationstone"},
                                           TouchCase{"Boulder",
                                                     {},
                                                     kDebris,
                                                     "obj_stonedebris_touch_stone",
                                                     "aud_xx_zz_stonedebris_stone",
                                                     "obj_stonedebris_use_bell"},
                                           TouchCase{"Chest",
                                                     {},
                                                     kWreck,
                                                     "obj_lvl4wreckage_touch_unusuallockpick",
                                                     "aud_xx_zz_lvl4wreckage_unusuallockpick",
                                                     "obj_lvl4wreckage_use_unusuallockpick"},
                                           TouchCase{"ChessMechanism",
                                                     {},
                                                     kWreck,
                                                     "obj_lvl4wreckage_touch_chesspiece",
                                                     "aud_xx_zz_lvl4wreckage_chesspiece",
                                                     "obj_lvl4wreckage_use_chesspiece"},
                                           TouchCase{"HatchetsPlace",
                                                     {},
                                                     kWreck,
                                                     "obj_lvl4wreckage_touch_hatchet",
                                                     "aud_xx_zz_lvl4wreckage_hatchet",
                                                     "obj_lvl4wreckage_use_woodenhandle"},
                                           TouchCase{"Shield",
                                                     {},
                                                     kCircle,
                                                     "obj_circleofstones_touch_levitationstone",
                                                     "aud_xx_zz_circleofstones_levitationstone",
                                                     "obj_circleofstones_use_earthrune"},
                                           TouchCase{"StoneCover",
                                                     {},
                                                     kCircle,
                                                     "obj_circleofstones_touch_stonecover",
                                                     "aud_xx_zz_circleofstones_stonecover",
                                                     "obj_circleofstones_use_oldmirror"},
                                           TouchCase{"Sand",
                                                     {},
                                                     kCircle,
                                                     "obj_circleofstones_touch_sand",
                                                     "aud_xx_zz_circleofstones_sand",
                                                     "obj_circleofstones_use_woodenladle"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The precipice's stones unlock as their click sequence ends and go on with their idle one.
TEST_F(DesertTest, ThePrecipicesStonesGoBackToTheirIdleSequenceAfterATouch) {
  resume(toTheDesert());
  openZone(kPrecipice);
  ASSERT_TRUE(h->hp.pointer().click("obj_precipice_touch_stones"));
  tick(0.5);
  EXPECT_TRUE(locked());
  EXPECT_EQ(h->props("anm_precipice_stones").sequence, "func_stone_clk");
  tick(0.6);
  EXPECT_FALSE(locked());
  EXPECT_EQ(h->props("anm_precipice_stones").sequence, "func_stone_anm");
  EXPECT_TRUE(h->props("anm_precipice_stones").playing);
}

// The shield plays over the zone and its frame, under the frame's object, and then leaves the
// drawn tree, kept for the next touch.
TEST_F(DesertTest, TheShieldDrawsOverTheFrameWhileItPlaysAndIsKeptAfter) {
  resume(toTheDesert());
  openZone(kCircle);
  ASSERT_TRUE(h->hp.pointer().click("obj_circleofstones_touch_levitationstone"));
  tick(0.5);
  EXPECT_EQ(parent(kShield), "int_frame_subroom_impl");
  EXPECT_TRUE(h->props(kShield).playing);
  idle();
  EXPECT_TRUE(exists(kShield));
  EXPECT_EQ(parent(kShield), "");
  EXPECT_FALSE(locked());
  ASSERT_TRUE(h->hp.pointer().click("obj_circleofstones_touch_levitationstone"));
  tick(0.5);
  EXPECT_EQ(parent(kShield), "int_frame_subroom_impl");
  idle();
  EXPECT_FALSE(locked());
}

// Once the runes have deleted the shield, its touch still sounds and shows its text but takes no
// lock, which nothing would release.
TEST_F(DesertTest, TheShieldsTouchAfterTheRunesTakesNoLock) {
  resume(plus(toTheDesert(), {"get_earthrune", "use_earthrune", "get_airrune", "use_airrune"}));
  openZone(kCircle);
  ASSERT_FALSE(exists(kShield));
  heard();
  ASSERT_TRUE(h->hp.pointer().click("obj_circleofstones_touch_levitationstone"));
  tick(0.05);
  EXPECT_FALSE(locked());
  idle();
  EXPECT_FALSE(locked());
  EXPECT_EQ(heard(), Strings{"aud_xx_zz_circleofstones_levitationstone"});
  EXPECT_EQ(textCount("obj_circleofstones_use_earthrune"), 1);
  press("spr_circleofstones_levitationstone");
  EXPECT_TRUE(isDone("get_levitationstone"));
}

}  // namespace
}  // namespace qv::test
