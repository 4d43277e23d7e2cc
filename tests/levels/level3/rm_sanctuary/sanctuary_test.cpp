// The sanctuary from prepared profiles: Rick's opening and its lock, each use item on its zone's
// gate, the free takes, the fountain's crown and fire in either order with reloads between and
// after, the jug before and after the fountain opens,
// the trap's and the niche's pick-ups in either order, the altar's pair into the ritual, the
// entry after the ritual's amulet, the trap's first click, the lion's touch, and what the ritual
// and the fire circle leave here; each held against its replay where it matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/pointer.h"
#include "runtime/json.h"
#include "sanctuary_fixture.h"
#include "shared/calls/cmn.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

constexpr const char* kFountain = "zz_oldfountain";
constexpr const char* kFountainGate = "gzz_sanctuary_oldfountain";
constexpr const char* kAltar = "zz_ancientaltar";
constexpr const char* kAltarGate = "gzz_sanctuary_ancientaltar";
constexpr const char* kTrap = "zz_trap";
constexpr const char* kGameGate = "gmg_sanctuary_lvl3ritual";
constexpr const char* kOpens = "aud_zz_oldfountain_open";
constexpr const char* kFountainEnv = "aud_zz_oldfountain_env";
constexpr const char* kRoomEnv = "aud_rm_sanctuary_env";

// Arrived through the doors and past Rick's opening.
const Strings kInside = {"beg_level3", "win_doors", "opn_sanctuary"};
// The joint event use_crownfire is listed beside the two uses that lead to it, because resume
// marks events by name and plays none of the drops.
const Strings kFountainOpen = plus(kInside, {"use_magicfire", "use_crown", "use_crownfire"});

// Compares whole names, while the fixture's tracked accepts a part of one; a sound given here with
// its folder would not match a bare name.
bool has(const Strings& sounds, const std::string& s) {
  return std::find(sounds.begin(), sounds.end(), s) != sounds.end();
}

// ---- the entries ----

TEST_F(SanctuaryTest, TheFirstEntryHoldsEveryClickUntilRicksLineEndsThenShowsTheMapAndTask27) {
  // With settle left at its default the entry would have run to its end before the first check,
  // and the lock and Rick's line could no longer be seen.
  resume({"beg_level3", "win_doors"}, false);
  tick(1);
  EXPECT_TRUE(h->locked());
  tick(4);
  // The line runs under Rick's head; the room takes no click meanwhile.
  EXPECT_EQ(parent("vid_anctuary_rick_lipsync"), "obj_sanctuary_rick_head");
  EXPECT_EQ(opacity("anm_sanctuary_rick_2"), 1);
  EXPECT_EQ(opacity("anm_sanctuary_rick"), 0);
  EXPECT_TRUE(shownText("sanctuary_zediza_voc"));
  EXPECT_TRUE(h->locked());
  // The click is sent straight to the pointer while the lock holds, on a gate that would otherwise
  // open the fountain. The empty zone a tick later shows that it was swallowed.
  h->hp.pointer().click(kFountainGate);
  tick(1);
  EXPECT_EQ(zone(), "");
  // The map record is text that starts with a list; its first entry is 0 while the line runs and 1
  // once the opening is over. Comparing two characters leaves the rest of the record free.
  EXPECT_EQ(mapRecord("rm_sanctuary").substr(0, 2), "[0");
  idle();
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(mapRecord("rm_sanctuary").substr(0, 2), "[1");
  EXPECT_EQ(currentTask(), 27);
  // The opening's two pictures and the talking head are deleted, not just made transparent, and
  // the third picture stays as the standing Rick.
  EXPECT_FALSE(exists("anm_sanctuary_rick"));
  EXPECT_FALSE(exists("anm_sanctuary_rick_2"));
  EXPECT_FALSE(exists("vid_anctuary_rick_lipsync"));
  EXPECT_EQ(opacity("anm_sanctuary_rick_3"), 1);
  EXPECT_EQ(played("aud_3lvl_zediza_6_voc"), 1);
  EXPECT_EQ(played("aud_tension_1_mus"), 1);
  EXPECT_TRUE(tracked(kRoomEnv));
  // The replay rebuilds the room with the opening already done, so whatever the scene changed live
  // must also follow from its flag.
  expectReplaySame();
}

// The door scene's win holds the lock into the sanctuary, whose opening releases it.
TEST_F(SanctuaryTest, TheDoorScenesWinLeadsIntoTheOpeningWhichReleasesTheLock) {
  // The profile is made by hand here because resume would write the sanctuary as the current room,
  // and this test has to start in the door scene.
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const char* e : {"beg_level3", "win_pedestal2", "opn_doors", "clk_zedizanotes"})
    h->run(std::string("cmn.SetEventDone('") + e + "')");
  // The track is written to below, so a missing one has to end the test here.
  auto track = currentTrack(h->pf.profiles.record());
  ASSERT_TRUE(track);
  rt::Value state;
  std::string err;
  ASSERT_TRUE(rt::parseJsonText(R"([2,[[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]],[1,0,0]])",
                                state, err))
      << err;
  auto found = rt::newTable();
  found->push(rt::newTable({{"task", "door"}, {"object", "obj_doors_door1"}}));
  // The record says started but not done, and win_doors is absent from the events marked above.
  // The win checked below must therefore come from the resumed scene itself.
  track->set("win_doors", rt::newTable({{"done", 0},
                                        {"start", 1},
                                        {"stage", rt::newList({4, 3})},
                                        {"state", state},
                                        {"found", found},
                                        {"unmark", rt::newTable()}}));
  trackCommon(track)->set("currentroom", "ho_doors");
  // By the time this returns, the win, the change of room and the whole opening have run, so the
  // checks below see the end of the chain. A lock left behind by either scene would show as still
  // held.
  reload();
  EXPECT_EQ(onScreen(), "rm_sanctuary");
  EXPECT_TRUE(isDone("win_doors"));
  EXPECT_TRUE(isDone("opn_sanctuary"));
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(currentTask(), 27);
  EXPECT_EQ(played("aud_3lvl_zediza_6_voc"), 1);
}

TEST_F(SanctuaryTest, AGameResumedAfterTheOpeningShowsRickStandingWithoutTheScene) {
  resume(kInside);
  EXPECT_FALSE(h->locked());
  // The count is of this game's own sounds: zero means the opening was skipped, where the test of
  // the first entry expects exactly one.
  EXPECT_EQ(played("aud_3lvl_zediza_6_voc"), 0);
  EXPECT_EQ(opacity("anm_sanctuary_rick_3"), 1);
  EXPECT_FALSE(exists("anm_sanctuary_rick"));
}

// The ritual's amulet taken: exactly one entry raises the next story step.
TEST_F(SanctuaryTest, TheEntryAfterTheChargedAmuletSetsTask28Once) {
  // The ritual is won but the amulet not yet taken. The first resume uses this list as it stands,
  // to show that the win alone does not raise the step.
  const Strings ritual =
      plus(kInside, {"use_guardiansamulet", "use_darkwaterjug", "win_lvl3ritual"});
  resume(ritual);
  EXPECT_FALSE(isDone("opn_sanctuaryaftermg"));
  resume(plus(ritual, {"get_chargedguardianamulet"}));
  EXPECT_TRUE(isDone("opn_sanctuaryaftermg"));
  EXPECT_EQ(currentTask(), 28);
  // The task is moved on by hand to 29, so a second raising of the step would be seen as a fall
  // back to 28. Leaving for the ruins and returning gives the second entry that could cause it.
  run("interface_impl.SetCurrentGlobalTask(29)");
  enterRoom("rm_lvl3ruins");
  enterRoom("rm_sanctuary");
  EXPECT_EQ(currentTask(), 29);
}

// ---- the gates and the takes ----

struct GateCase {
  const char* item;
  const char* gate;
  const char* zone;
  bool ownFrame;  // the zone opened with its own frame
};

class SanctuaryGates : public SanctuaryTest, public ::testing::WithParamInterface<GateCase> {};

// A use item dropped on its zone's gate opens the zone, whether or not it can be used there yet.
TEST_P(SanctuaryGates, AUseItemOnItsZonesGateOpensTheZoneAndStaysInTheBar) {
  // No event beyond the opening is marked, so the zones are tried in their earliest state. The
  // drop lands on the gate in the room and not on a place inside the zone, which is why the item
  // is still in the bar afterwards.
  const auto& c = GetParam();
  resume(kInside);
  give(c.item);
  drop(c.item, c.gate);
  EXPECT_EQ(zone(), c.zone);
  // The frame hangs under the zone itself when the zone brings its own, and under the interface's
  // shared node otherwise. Of the cases below the niche alone takes the second way.
  EXPECT_EQ(parent("obj_int_frame_subroom"), c.ownFrame ? c.zone : "int_frame_subroom_impl");
  EXPECT_TRUE(inBar(c.item));
}

// The test's name is the item without its first four characters, so inv_crown runs as crown. Two
// rows with the same item would clash, as names must be unique within a suite.
INSTANTIATE_TEST_SUITE_P(
    EachUse, SanctuaryGates,
    ::testing::Values(GateCase{"inv_magicfire", kFountainGate, kFountain, true},
                      GateCase{"inv_crown", kFountainGate, kFountain, true},
                      GateCase{"inv_jug", kFountainGate, kFountain, true},
                      GateCase{"inv_darkwaterjug", kAltarGate, kAltar, true},
                      GateCase{"inv_guardiansamulet", kAltarGate, kAltar, true},
                      GateCase{"inv_loadedcrossbow", "gzz_sanctuary_trap", kTrap, true},
                      GateCase{"inv_enormouskey", "gzz_sanctuary_niche", "zz_niche", false}),
    [](const auto& info) { return std::string(info.param.item).substr(4); });

struct TakeCase {
  const char* picture;
  const char* zone;
  const char* item;
  const char* star;  // the close-up whose star the take lights, "" none
};

class SanctuaryTakes : public SanctuaryTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(SanctuaryTakes, EachFreeTakeFliesIntoTheBarAndLeavesTheRoomViewWithoutIt) {
  const auto& c = GetParam();
  const std::string picture = c.picture;
  // Dropping the four characters of the spr_ prefix gives the stem shared with the glint:
  // spr_niche_bolt becomes niche_bolt, whose glint is gfx_niche_bolt.
  const std::string stem = picture.substr(4);
  // One profile serves all the cases: the fountain is open, the trap's spikes are gone and the
  // niche is unlocked, so each picture can be reached whatever its zone.
  resume(plus(kFountainOpen, {"clk_trapfirst", "use_loadedcrossbow", "use_enormouskey"}));
  openZone(c.zone);
  // The result is dropped on purpose: sounds from opening the zone are taken out here, so the
  // check after the press sees the take's own.
  newSounds();
  press(picture);
  EXPECT_TRUE(inBar(c.item));
  EXPECT_TRUE(has(newSounds(), "aud_game_take_stuff"));
  EXPECT_FALSE(exists("gfx_" + stem));
  // An empty string has the terminating zero as its first character, so the cases without a star
  // skip this check.
  if (*c.star) {
    EXPECT_EQ(opacity(std::string(c.star) + "_star_light"), 1);
  }
  expectReplaySame(c.zone);
}

INSTANTIATE_TEST_SUITE_P(
    EachZone, SanctuaryTakes,
    ::testing::Values(TakeCase{"spr_oldfountain_preciousstatuette", kFountain,
                               "inv_preciousstatuette", ""},
                      TakeCase{"spr_oldfountain_crossbowstring", kFountain, "inv_crossbowstring",
                               "inv_brokencrossbow"},
                      TakeCase{"spr_ancientaltar_mageseal2", kAltar, "inv_mageseal2", "inv_scroll"},
                      TakeCase{"spr_trap_brokencrossbow", kTrap, "inv_brokencrossbow", ""},
                      TakeCase{"spr_niche_magicstaff", "zz_niche", "inv_magicstaff", ""},
                      TakeCase{"spr_niche_bolt", "zz_niche", "inv_bolt", "inv_brokencrossbow"}),
    [](const auto& info) { return std::string(info.param.item).substr(4); });

// ---- the fountain ----

struct FountainCase {
  // The name is for the test's title. The other two are bare item names from which the tests build
  // the rest: crown gives inv_crown, obj_oldfountain_use_crown and use_crown. The altar's cases
  // reuse the type with their own items.
  const char* name;
  const char* first;
  const char* second;
};

class SanctuaryFountain : public SanctuaryTest,
                          public ::testing::WithParamInterface<FountainCase> {};

TEST_P(SanctuaryFountain, OnlyTheSecondOfCrownAndFireOpensTheLionAndStartsTheWater) {
  const auto& c = GetParam();
  const std::string first = c.first, second = c.second;
  resume(kInside);
  give("inv_" + first);
  openZone(kFountain);
  newSounds();
  drop("inv_" + first, "obj_oldfountain_use_" + first);
  EXPECT_TRUE(isDone("use_" + first));
  EXPECT_FALSE(isDone("use_crownfire"));
  EXPECT_FALSE(has(newSounds(), kOpens));
  // The jug's place must stay closed and the water transparent after one use, or the jug could be
  // filled from a dry fountain.
  EXPECT_FALSE(input("obj_oldfountain_use_jug"));
  EXPECT_EQ(opacity("anm_oldfountain_water2"), 0);
  // Which picture shows depends on what went in: the crown shows itself, the fire shows the lion's
  // mouth. The mouth is deleted when the second use opens the lion, so it is checked as gone
  // further down.
  EXPECT_EQ(opacity(first == "crown" ? "spr_sanctuary_oldfountain_crown"
                                     : "spr_sanctuary_oldfountain_mouth"),
            1);
  // A reload between the two shows the first one's end state only.
  expectReplaySame(kFountain);

  // The second item is given after the replay check, so the first state is compared with the bar
  // free of it.
  give("inv_" + second);
  newSounds();
  drop("inv_" + second, "obj_oldfountain_use_" + second);
  EXPECT_TRUE(isDone("use_crownfire"));
  EXPECT_TRUE(has(newSounds(), kOpens));
  EXPECT_FALSE(exists("spr_sanctuary_oldfountain_mouth"));
  EXPECT_TRUE(input("anm_oldfountain_lion"));
  EXPECT_TRUE(input("obj_oldfountain_use_jug"));
  EXPECT_EQ(opacity("anm_oldfountain_water2"), 1);
  // The second use also switches the running water to another sequence, which the replay check
  // below must find again after a rebuild from the flags.
  EXPECT_EQ(h->props("anm_oldfountain_lionwater").sequence, "func_anm_blackwater");
  for (const char* t :
       {"spr_sanctuary_oldfountain_crossbowstring", "spr_sanctuary_oldfountain_enormouskey",
        "spr_sanctuary_oldfountain_fire", "spr_sanctuary_oldfountain_crown"})
    EXPECT_EQ(opacity(t), 1) << t;
  EXPECT_TRUE(tracked(kFountainEnv));
  // The key and the string lie open now.
  press("spr_oldfountain_enormouskey");
  EXPECT_TRUE(inBar("inv_enormouskey"));
  // After both: the zone's opening restarts the water as live play left it.
  expectReplaySame(kFountain);
  EXPECT_TRUE(tracked(kFountainEnv));
  // Closing the zone has to stop the fountain's loop and leave the room's own running. A loop
  // started on opening and not stopped here would go on sounding in the room.
  closeZone();
  EXPECT_FALSE(tracked(kFountainEnv));
  EXPECT_TRUE(tracked(kRoomEnv));
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, SanctuaryFountain,
                         ::testing::Values(FountainCase{"CrownFirst", "crown", "magicfire"},
                                           FountainCase{"FireFirst", "magicfire", "crown"}),
                         [](const auto& info) { return std::string(info.param.name); });

// At the console, as a person holding the jug before the fountain has opened.
TEST_F(SanctuaryTest, TheJugBeforeTheWaterOpensTheFountainAtItsGateAndIsRefusedAtItsPlace) {
  // The fire alone is in, so the fountain is halfway: the jug still opens the zone, but the place
  // that fills it is not ready.
  resume(plus(kInside, {"use_magicfire"}));
  give("inv_jug");
  // The drag goes through the console's text commands, with one tick after it so that the game has
  // handled it before the zone is read.
  console("drag inv_jug gzz_sanctuary_oldfountain");
  console("tick 1");
  EXPECT_EQ(zone(), kFountain);
  console("drag inv_jug obj_oldfountain_use_jug");
  console("tick 1");
  EXPECT_NE(console("sounds").find("assets/levels/common/audio/aud_game_use_stuff_wrong"),
            std::string::npos);
  // A refused item must go back to the bar with its event unset, or the player would lose the jug
  // before the water runs.
  EXPECT_TRUE(inBar("inv_jug"));
  EXPECT_FALSE(isDone("use_jug"));
}

TEST_F(SanctuaryTest, TheJugAfterTheWaterFillsAndIsTakenClosingTheFountainForGood) {
  // With the key, the string and the statuette already taken, the jug is the last thing to do at
  // the fountain, so its use can close the zone and remove the gate.
  resume(plus(kFountainOpen, {"get_enormouskey", "get_crossbowstring", "get_preciousstatuette"}));
  give("inv_jug");
  openZone(kFountain);
  EXPECT_TRUE(tracked(kFountainEnv));
  // This one drop carries through two events: the jug is used, then the filled one is taken
  // without a press of its own, and the bar swaps inv_jug for inv_darkwaterjug.
  drop("inv_jug", "obj_oldfountain_use_jug");
  EXPECT_TRUE(isDone("use_jug"));
  EXPECT_TRUE(isDone("get_darkwaterjug"));
  EXPECT_TRUE(inBar("inv_darkwaterjug"));
  EXPECT_FALSE(inBar("inv_jug"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kFountainGate));
  EXPECT_FALSE(tracked(kFountainEnv));
  EXPECT_TRUE(tracked(kRoomEnv));
  expectReplaySame();
}

// ---- the trap and the niche ----

struct PairCase {
  const char* name;
  const char* zone;
  const char* gate;
  const char* opened;  // what makes both pick-ups reachable
  const char* first;
  const char* second;
};

class SanctuaryPickUps : public SanctuaryTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(SanctuaryPickUps, TheZoneStaysAfterTheFirstAndClosesWithoutItsGateAfterTheSecond) {
  const auto& c = GetParam();
  // The trap needs both its first click and the crossbow's shot before its pick-ups can be
  // reached. The niche's rows get the click too, and the event that opens them is the one from
  // their row.
  resume(plus(kInside, {"clk_trapfirst", c.opened}));
  openZone(c.zone);
  press(c.first);
  EXPECT_EQ(zone(), c.zone);
  // The gate must outlive the first pick-up, or a player who closed the zone then could not come
  // back for the second.
  EXPECT_TRUE(exists(c.gate));
  press(c.second);
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(c.gate));
  // No zone is named for the replay, because the second pick-up has closed it and the room view is
  // what is compared.
  expectReplaySame();
}

INSTANTIATE_TEST_SUITE_P(
    EitherOrder, SanctuaryPickUps,
    ::testing::Values(PairCase{"JugFirst", kTrap, "gzz_sanctuary_trap", "use_loadedcrossbow",
                               "spr_trap_jug", "spr_trap_chargedwarrioramulet"},
                      PairCase{"AmuletFirst", kTrap, "gzz_sanctuary_trap", "use_loadedcrossbow",
                               "spr_trap_chargedwarrioramulet", "spr_trap_jug"},
                      PairCase{"BoltFirst", "zz_niche", "gzz_sanctuary_niche", "use_enormouskey",
                               "spr_niche_bolt", "spr_niche_metalflower"},
                      PairCase{"FlowerFirst", "zz_niche", "gzz_sanctuary_niche", "use_enormouskey",
                               "spr_niche_metalflower", "spr_niche_bolt"}),
    [](const auto& info) { return std::string(info.param.name); });

// The spikes spring at the first click and hide what lies behind them until the crossbow's shot.
TEST_F(SanctuaryTest, TheTrapsFirstClickHidesTheGlintsUntilTheCrossbowShowsThemAgain) {
  // Neither the click nor the shot is marked, so the spikes' whole course is played live from its
  // start.
  resume(kInside);
  openZone(kTrap);
  EXPECT_FALSE(input("obj_trap_use_loadedcrossbow"));
  // Two spots lead to the same event. Pressing the second must delete both, or the first could
  // still be clicked after the spikes have sprung.
  press("obj_trap_clk_trapfirst_2");
  EXPECT_TRUE(isDone("clk_trapfirst"));
  EXPECT_FALSE(exists("obj_trap_clk_trapfirst_1"));
  EXPECT_FALSE(exists("obj_trap_clk_trapfirst_2"));
  EXPECT_TRUE(input("obj_trap_use_loadedcrossbow"));
  EXPECT_TRUE(shownText("obj_trap_use_loadedcrossbow"));
  EXPECT_EQ(opacity("spr_sanctuary_trap_spikes"), 1);
  // The glints are hidden but still exist, which is what lets the crossbow's shot show them again;
  // deleted ones could not come back without a rebuild.
  for (const char* g : {"gfx_trap_jug", "gfx_trap_chargedwarrioramulet"})
    EXPECT_FALSE(h->props(g).visible) << g;
  // Between the click and the shot the hidden glints must follow from clk_trapfirst alone, as a
  // player may save and leave here.
  expectReplaySame(kTrap);

  give("inv_loadedcrossbow");
  drop("inv_loadedcrossbow", "obj_trap_use_loadedcrossbow");
  EXPECT_TRUE(isDone("use_loadedcrossbow"));
  EXPECT_FALSE(exists("spr_sanctuary_trap_spikes"));
  // Both properties are checked, so a glint that is visible but left inactive counts as a failure.
  for (const char* g : {"gfx_trap_jug", "gfx_trap_chargedwarrioramulet"})
    EXPECT_TRUE(h->props(g).visible && h->props(g).active) << g;
  EXPECT_TRUE(input("obj_trap_forloadedcrossbow"));
  expectReplaySame(kTrap);
}

// ---- the altar ----

class SanctuaryAltar : public SanctuaryTest, public ::testing::WithParamInterface<FountainCase> {};

TEST_P(SanctuaryAltar, TheSecondOfJugAndAmuletLeadsIntoTheRitualWhoseGateWaitsBack) {
  const auto& c = GetParam();
  const std::string first = c.first, second = c.second;
  resume(kInside);
  give("inv_" + first);
  // Both items are handed over at the start, so the second can be dropped while the zone is still
  // open from the first.
  give("inv_" + second);
  // The first item is dropped twice: on the gate it just opens the zone, and on its own place
  // inside it is used. After that the zone stays open for the second item.
  drop("inv_" + first, kAltarGate);
  EXPECT_EQ(zone(), kAltar);
  drop("inv_" + first, "obj_ancientaltar_use_" + first);
  EXPECT_TRUE(isDone("use_" + first));
  EXPECT_EQ(zone(), kAltar);
  EXPECT_TRUE(exists(kAltarGate));
  // The ritual's gate must not take input while one item is missing, or the ritual could be
  // entered too early.
  EXPECT_FALSE(input(kGameGate));
  drop("inv_" + second, "obj_ancientaltar_use_" + second);
  EXPECT_EQ(onScreen(), "mg_lvl3ritual");
  enterRoom("rm_sanctuary");
  EXPECT_FALSE(exists(kAltarGate));
  EXPECT_TRUE(input(kGameGate));
  EXPECT_EQ(opacity(kGameGate), 1);
  EXPECT_EQ(opacity("spr_sanctuary_ancientaltar_amulet"), 1);
  EXPECT_EQ(opacity("spr_sanctuary_ancientaltar_darkwaterjug"), 1);
  expectReplaySame();
}

INSTANTIATE_TEST_SUITE_P(
    EitherOrder, SanctuaryAltar,
    ::testing::Values(FountainCase{"AmuletFirst", "guardiansamulet", "darkwaterjug"},
                      FountainCase{"JugFirst", "darkwaterjug", "guardiansamulet"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the lion ----

struct LionCase {
  const char* name;
  // Whether use_magicfire is marked before the entry. It decides both the lock and the sound: with
  // false the click locks the game and the lion is heard, with true neither happens, and the text
  // shows either way.
  bool fireIn;
  const char* spot;
  const char* text;
};

class SanctuaryLion : public SanctuaryTest, public ::testing::WithParamInterface<LionCase> {};

TEST_P(SanctuaryLion, TheLionSaysItsSpotsTextAndMovesOnlyUntilTheFireIsIn) {
  const auto& c = GetParam();
  resume(c.fireIn ? plus(kInside, {"use_magicfire"}) : kInside);
  openZone(kFountain);
  newSounds();
  // The pointer is used directly so that the lock can be read right after the click, before idle
  // lets the lion's movement end.
  ASSERT_TRUE(h->hp.pointer().click(c.spot));
  EXPECT_EQ(h->locked(), !c.fireIn);
  idle();
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(shownText(c.text));
  EXPECT_EQ(has(newSounds(), "aud_xx_zz_oldfountain_lion"), !c.fireIn);
}

// The text shown carries the name of the use place that the touched spot covers: the first spot
// speaks for the crown, the second for the fire.
INSTANTIATE_TEST_SUITE_P(
    Spots, SanctuaryLion,
    ::testing::Values(LionCase{"CrownsSpotBeforeTheFire", false, "obj_oldfountain_touch_lion_1",
                               "obj_oldfountain_use_crown"},
                      LionCase{"FiresSpotBeforeTheFire", false, "obj_oldfountain_touch_lion_2",
                               "obj_oldfountain_use_magicfire"},
                      LionCase{"CrownsSpotAfterTheFire", true, "obj_oldfountain_touch_lion_1",
                               "obj_oldfountain_use_crown"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what other rooms leave here ----

// The ritual and the fire circle bind parts to the sanctuary, run at its next entry; stand-ins
// of both subscribe them at their Init with what their records do to the sanctuary's objects.
using Effects = std::vector<std::pair<const char*, bool>>;  // shown, else deleted

void partsModule(Harness& g, const std::string& asset, const std::string& name,
                 std::vector<std::pair<const char*, Effects>> parts) {
  // The lambdas run after this function has returned, so they hold a copied pointer to the harness
  // and their own copies of the parts. The harness has to outlive the game's use of them.
  Harness* hp = &g;
  g.module(asset, name, [hp, name, parts](rt::Table& t) {
    t.set("Init", rt::fn("test." + name + ".Init", [hp, parts](const rt::Args&) {
            for (const auto& [event, effects] : parts)
              calls::cmn::addSubscriber(hp->game.ctx(), event,
                                        rt::fn(std::string("test.") + event,
                                               [hp, effects = effects](const rt::Args&) {
                                                 // An object that is already gone is skipped, which
                                                 // makes the result independent of the order in which
                                                 // handlers run: one that shows a picture after
                                                 // another has deleted it does nothing.
                                                 for (const auto& [o, shown] : effects)
                                                   if (!hp->hp.scene().exists(o))
                                                     continue;
                                                   else if (shown)
                                                     hp->hp.scene().setProp(o, "opacity", 1);
                                                   else
                                                     hp->hp.scene().remove(o);
                                                 return rt::Value();
                                               }),
                                        "rm_sanctuary");
            return rt::Value();
          }));
  });
}

TEST_F(SanctuaryTest, TheRitualsAndTheFireCirclesPartsChangeTheRoomAtItsEntry) {
  standIns = [](Harness& g) {
    partsModule(g, "assets/levels/level3/mg_lvl3ritual/mod_lvl3ritual", "mg_lvl3ritual",
                {{"win_lvl3ritual",
                  {{"spr_sanctuary_ancientaltar_mg_water", true},
                   {"anm_sanctuary_ancientaltar_amulet", true}}},
                 {"get_chargedguardianamulet",
                  {{kGameGate, false}, {"anm_sanctuary_ancientaltar_amulet", false}}}});
    partsModule(g, "assets/levels/level3/rm_firecircle/mod_firecircle", "rm_firecircle",
                {{"opn_firecircle", {{"obj_sanctuary_rick", false}}}});
  };
  const Strings ritual =
      plus(kInside, {"use_guardiansamulet", "use_darkwaterjug", "win_lvl3ritual"});
  resume(ritual);
  EXPECT_EQ(opacity("spr_sanctuary_ancientaltar_mg_water"), 1);
  EXPECT_EQ(opacity("anm_sanctuary_ancientaltar_amulet"), 1);
  EXPECT_TRUE(input(kGameGate));
  // Now both ritual events are done. The win's handler shows the water and the amulet, the take's
  // handler deletes the amulet and the gate, so the water alone remains of the altar's parts. The
  // fire circle's event removes Rick in the same entry.
  resume(plus(ritual, {"get_chargedguardianamulet", "opn_firecircle"}));
  EXPECT_FALSE(exists(kGameGate));
  EXPECT_FALSE(exists("anm_sanctuary_ancientaltar_amulet"));
  EXPECT_EQ(opacity("spr_sanctuary_ancientaltar_mg_water"), 1);
  EXPECT_FALSE(exists("obj_sanctuary_rick"));
}

}  // namespace
}  // namespace qv::test
