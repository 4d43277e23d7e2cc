// The plateau from prepared profiles: the first entry once, the uses that wait for another as one
// table, the hatchet's two uses in both orders, the pit's bell with the branches, the liana with
// and without the horns, the stash and the cover in every order, the two gates that wait for
// what the story still needs inside, the pit's first sound and its cut scene, the flashback of a
// game left during it, and the touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plateau_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

constexpr const char* kPit = "zz_pit";
constexpr const char* kTree = "zz_fallentree";
constexpr const char* kSkulls = "zz_skulls";
constexpr const char* kExit = "zz_orderexit";
constexpr const char* kTreeGate = "gzz_lvl4plateau_fallentree";
constexpr const char* kSkullsGate = "gzz_lvl4plateau_skulls";
constexpr const char* kTake = "aud_game_take_stuff";
constexpr const char* kTension = "aud_tension_2_mus";

// ---- the entries ----

// The map opens the plateau with task 46; the text, the task panel and the tension track come
// with the first entry only.
TEST_F(PlateauTest, TheFirstEntryOpensTheMapAndShowsItsTextOnce) {
  resume(plateauAt(0));
  EXPECT_TRUE(isDone("opn_lvl4plateau"));
  EXPECT_EQ(textCount("lvl4plateau_open"), 1);
  EXPECT_EQ(timesPlayed(*h, kTension), 1u);
  EXPECT_EQ(currentTask(), 46);
  EXPECT_EQ(mapRecord("rm_lvl4plateau").substr(0, 2), "[1");
  reload();
  EXPECT_EQ(onScreen(), "rm_lvl4plateau");
  EXPECT_EQ(textCount("lvl4plateau_open"), 0);
  EXPECT_EQ(timesPlayed(*h, kTension), 0u);
  EXPECT_FALSE(locked());
}

// The pit's first opening plays the trap's sound and marks it; no later one does, also after a
// reload.
TEST_F(PlateauTest, ThePitsFirstOpeningPlaysItsSoundOnce) {
  resume(plateauAt(1));
  openZone(kPit);
  EXPECT_TRUE(isDone("opn_pitfirst"));
  closeZone();
  openZone(kPit);
  EXPECT_EQ(timesPlayed(*h, "aud_zz_lvl4trap_first_appear"), 1u);
  closeZone();
  reload();
  openZone(kPit);
  EXPECT_EQ(timesPlayed(*h, "aud_zz_lvl4trap_first_appear"), 0u);
}

// ---- uses that wait for another ----

struct NeedsCase {
  const char* name;
  Strings done;
  const char* item;
  const char* zone;
  const char* place;
  const char* event;  // "" for a wrong use
};

class PlateauNeeds : public PlateauTest, public ::testing::WithParamInterface<NeedsCase> {};

TEST_P(PlateauNeeds, ADropBeforeWhatItNeedsIsAWrongUseAndChangesNothing) {
  const auto& c = GetParam();
  resume(c.done);
  hold(c.item);
  openZone(c.zone);
  wrongUses();
  drop(c.item, c.place);
  const bool used = *c.event != 0;
  EXPECT_EQ(wrongUses(), used ? 0 : 1);
  EXPECT_EQ(inBar(c.item), !used);
  if (used) {
    EXPECT_TRUE(isDone(c.event));
    EXPECT_FALSE(exists(c.place));
  } else {
    EXPECT_TRUE(exists(c.place));
    EXPECT_FALSE(locked());
  }
}

Strings noBranches() {
  return plus(plateauAt(2), {"opn_pitfirst", "get_bell3", "get_lvl4sand"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlateauNeeds,
    ::testing::Values(
        NeedsCase{"LianaBeforeTheBranches", noBranches(), "inv_liana", kPit, "obj_pit_use_liana",
                  ""},
        NeedsCase{"LianaAfterTheBranches", plus(noBranches(), {"use_branches"}), "inv_liana", kPit,
                  "obj_pit_use_liana", "use_liana"},
        NeedsCase{"SandBeforeTheLiana", plus(noBranches(), {"use_branches"}), "inv_lvl4sand", kPit,
                  "obj_pit_use_lvl4sand", ""},
        NeedsCase{"SpiderBeforeTheHatchet", plus(plateauAt(1), {"get_stonespider", "get_hatchet"}),
                  "inv_stonespider", kExit, "obj_orderexit_use_stonespider", ""},
        NeedsCase{"SymbolBeforeTheHatchet", plus(plateauAt(1), {"get_guardianssymbol"}),
                  "inv_guardianssymbol", kExit, "obj_orderexit_use_guardianssymbol", ""},
        NeedsCase{"SpiderAfterTheHatchet", plus(plateauAt(2), {"get_stonespider"}),
                  "inv_stonespider", kExit, "obj_orderexit_use_stonespider", "use_stonespider"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the hatchet ----

struct HatchetCase {
  const char* name;
  const char* firstZone;
  const char* firstPlace;
  const char* firstEvent;
  const char* secondZone;
  const char* secondPlace;
  const char* secondEvent;
};

class PlateauHatchet : public PlateauTest, public ::testing::WithParamInterface<HatchetCase> {};

// One item for two places: the first use keeps the hatchet, the second takes it, whichever zone
// comes first, live and rebuilt from the profile.
TEST_P(PlateauHatchet, TheFirstUseKeepsTheHatchetAndTheSecondTakesIt) {
  const auto& c = GetParam();
  resume(plateauAt(1));
  hold("inv_hatchet");
  openZone(c.firstZone);
  drop("inv_hatchet", c.firstPlace);
  EXPECT_TRUE(isDone(c.firstEvent));
  EXPECT_TRUE(inBar("inv_hatchet"));
  expectReplaySame(c.firstZone);
  // The desert's take of the hatchet is no replay's yet: the bar gets it back by hand.
  hold("inv_hatchet");
  closeZone();
  openZone(c.secondZone);
  drop("inv_hatchet", c.secondPlace);
  EXPECT_TRUE(isDone(c.secondEvent));
  EXPECT_FALSE(inBar("inv_hatchet"));
  expectReplaySame(c.secondZone);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, PlateauHatchet,
    ::testing::Values(HatchetCase{"TreeFirst", kTree, "obj_fallentree_use_hatchet", "use_hatchet1",
                                  kExit, "obj_orderexit_use_hatchet", "use_hatchet2"},
                      HatchetCase{"OrderExitFirst", kExit, "obj_orderexit_use_hatchet",
                                  "use_hatchet2", kTree, "obj_fallentree_use_hatchet",
                                  "use_hatchet1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The hatchet on the tree's gate from the room opens the zone in its own frame; at the order
// exit it cuts the lianas and takes the power symbol along.
TEST_F(PlateauTest, TheHatchetOpensTheTreeAndCutsTheLianasTakingTheSymbolAlong) {
  resume(plateauAt(1));
  hold("inv_hatchet");
  drop("inv_hatchet", kTreeGate);
  EXPECT_EQ(zone(), kTree);
  EXPECT_TRUE(h->props("grd_int_frame_subroom_impl").visible);
  closeZone();
  // A fresh game, so that the free frame the gate's drop used stays out of the comparison.
  reload();
  hold("inv_hatchet");
  openZone(kExit);
  newSounds();
  drop("inv_hatchet", "obj_orderexit_use_hatchet");
  const auto sounds = newSounds();
  EXPECT_EQ(countOf(sounds, kTake), 1);
  EXPECT_EQ(countOf(sounds, "aud_use_hatchet2"), 1);
  EXPECT_TRUE(isDone("get_powersymbol"));
  EXPECT_TRUE(inBar("inv_powersymbol"));
  EXPECT_TRUE(input("obj_orderexit_liana"));
  EXPECT_TRUE(input("spr_orderexit_beasthorns"));
  expectReplaySame(kExit);
}

// ---- the pit ----

// The branches take bell 3 along when it still lies there (its take sound before theirs), and
// nothing more when it was taken.
TEST_F(PlateauTest, TheBranchesTakeTheBellAlongOnlyWhileItLiesThere) {
  for (bool taken : {false, true}) {
    resume(taken ? plus(plateauAt(1), {"get_bell3"}) : plateauAt(1));
    hold("inv_branches");
    openZone(kPit);
    newSounds();
    drop("inv_branches", "obj_pit_use_branches");
    const auto sounds = newSounds();
    EXPECT_TRUE(isDone("use_branches"));
    EXPECT_TRUE(isDone("get_bell3"));
    EXPECT_EQ(countOf(sounds, kTake), taken ? 0 : 1) << taken;
    if (!taken) {
      const auto take = std::find(sounds.begin(), sounds.end(), kTake);
      const auto use = std::find(sounds.begin(), sounds.end(), "aud_use_branches");
      EXPECT_LT(take, use);
    }
    EXPECT_TRUE(input("obj_pit_use_liana"));
    expectReplaySame(kPit);
  }
}

// The sand ends the pit: its gate goes, the zone closes with input still locked, and the closing
// plays "gotcaught" once; its end shows Rick's bag's gate, the text and the task panel.
TEST_F(PlateauTest, TheSandClosesThePitIntoTheCutSceneAndRicksBag) {
  resume(plateauAt(3));
  hold("inv_lvl4sand");
  openZone(kPit);
  drop("inv_lvl4sand", "obj_pit_use_lvl4sand");
  EXPECT_TRUE(isDone("use_lvl4sand"));
  EXPECT_TRUE(isDone("opn_lvl4plateauafterpit"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists("gzz_lvl4plateau_pit"));
  EXPECT_FALSE(exists("obj_lvl4plateau_pit"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(timesPlayed(*h, "aud_rm_lvl4plateau_anim_fall_down"), 1u);
  EXPECT_EQ(textCount("lvl4plateau_after_vid_gotcaught"), 1);
  EXPECT_EQ(currentTask(), 47);
  EXPECT_EQ(opacity("gho_lvl4plateau_ricksbag"), 1);
  EXPECT_TRUE(input("gho_lvl4plateau_ricksbag"));
  expectReplaySame();
  EXPECT_EQ(timesPlayed(*h, "aud_rm_lvl4plateau_anim_fall_down"), 0u);
}

// A game saved after the sand but before the cut scene: the entry locks input, and the opening
// beat lets it go and plays the cut scene into Rick's bag's gate.
TEST_F(PlateauTest, AGameSavedBeforeTheCutScenePlaysItOnTheNextEntry) {
  resume(plus(plateauAt(3), {"use_lvl4sand"}));
  EXPECT_TRUE(isDone("opn_lvl4plateauafterpit"));
  EXPECT_EQ(timesPlayed(*h, "aud_rm_lvl4plateau_anim_fall_down"), 1u);
  EXPECT_EQ(textCount("lvl4plateau_after_vid_gotcaught"), 1);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(input("gho_lvl4plateau_ricksbag"));
  EXPECT_FALSE(exists("gzz_lvl4plateau_pit"));
}

// The liana brings the horns along when they were not taken; taken before, they come once.
TEST_F(PlateauTest, TheLianaTakesTheHornsAlongOnlyWhenTheyWereNotTaken) {
  for (bool horns : {false, true}) {
    resume(plus(plateauAt(1), horns ? Strings{"use_hatchet2", "get_powersymbol", "get_beasthorns"}
                                    : Strings{"use_hatchet2", "get_powersymbol"}));
    openZone(kExit);
    newSounds();
    press("obj_orderexit_liana");
    EXPECT_TRUE(isDone("get_liana"));
    EXPECT_TRUE(isDone("get_beasthorns"));
    EXPECT_TRUE(inBar("inv_liana"));
    EXPECT_TRUE(inBar("inv_beasthorns"));
    EXPECT_EQ(countOf(newSounds(), kTake), 1) << horns;
    EXPECT_FALSE(exists("anm_orderexit_lianas"));
    EXPECT_TRUE(input("obj_orderexit_use_stonespider"));
    EXPECT_FALSE(locked());
    // Called again once taken (as the console may), the handler takes nothing a second time.
    run("rm_lvl4plateau.get_liana()");
    tick(1);
    EXPECT_EQ(countOf(newSounds(), kTake), 0) << horns;
    EXPECT_FALSE(locked());
    expectReplaySame(kExit);
  }
}

// ---- the skulls ----

class PlateauStash : public PlateauTest, public ::testing::WithParamInterface<Strings> {};

// The first two beast parts show their pieces in the stash; the third, in any order, opens it
// with its sound and shows the ladder, the book and the spider in the room view.
TEST_P(PlateauStash, TheThirdBeastPartOpensTheStash) {
  const Strings& order = GetParam();
  resume(plus(plateauAt(4), {"use_hatchet2", "get_powersymbol", "get_liana", "get_beasthorns"}));
  openZone(kSkulls);
  const std::string piece[] = {"horn", "eye", "fang"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string stem = order[i];
    hold("inv_" + stem);
    newSounds();
    drop("inv_" + stem, "obj_skulls_use_" + stem);
    ASSERT_TRUE(isDone("use_" + stem));
    const bool last = i == 2;
    EXPECT_EQ(countOf(newSounds(), "aud_zz_skulls_skullopen"), last ? 1 : 0) << stem;
    EXPECT_EQ(input("anm_skulls_skullstash"), last) << stem;
  }
  for (const char* o : {"spr_lvl4plateau_skulls_ropeladder", "spr_lvl4plateau_skulls_ancientbook",
                        "spr_lvl4plateau_skulls_spider", "spr_lvl4plateau_skulls_recess2"})
    EXPECT_EQ(opacity(o), 1) << o;
  EXPECT_FALSE(exists("spr_skulls_skullstash_horn"));
  expectReplaySame(kSkulls);
}

INSTANTIATE_TEST_SUITE_P(Orders, PlateauStash,
                         ::testing::Values(Strings{"beasthorns", "beasteye", "beastfang"},
                                           Strings{"beasthorns", "beastfang", "beasteye"},
                                           Strings{"beasteye", "beasthorns", "beastfang"},
                                           Strings{"beasteye", "beastfang", "beasthorns"},
                                           Strings{"beastfang", "beasthorns", "beasteye"},
                                           Strings{"beastfang", "beasteye", "beasthorns"}),
                         [](const auto& info) { return info.param[0] + "_" + info.param[1]; });

Strings stashOpen() {
  return plus(plateauAt(4), {"use_beasthorns", "use_beasteye", "use_beastfang"});
}

class PlateauCover : public PlateauTest, public ::testing::WithParamInterface<Strings> {};

// With the stash emptied, the cover's three in any order: the skulls' gate and the zone go with
// the third.
TEST_P(PlateauCover, TheLastOfTheCoversThreeClosesTheSkulls) {
  const Strings& order = GetParam();
  resume(plus(stashOpen(),
              {"get_ropeladder", "get_ancientbook", "get_stonespider", "use_potionvial"}));
  openZone(kSkulls);
  for (std::size_t i = 0; i < order.size(); ++i) {
    press("spr_skulls_" + order[i]);
    ASSERT_TRUE(isDone("get_" + order[i]));
    const bool last = i == 2;
    EXPECT_EQ(zone(), last ? "" : kSkulls) << order[i];
    EXPECT_EQ(exists(kSkullsGate), !last) << order[i];
  }
  expectReplaySame();
  EXPECT_FALSE(exists(kSkullsGate));
}

INSTANTIATE_TEST_SUITE_P(Orders, PlateauCover,
                         ::testing::Values(Strings{"ancientcup", "firespell", "stoneshard2"},
                                           Strings{"ancientcup", "stoneshard2", "firespell"},
                                           Strings{"firespell", "ancientcup", "stoneshard2"},
                                           Strings{"firespell", "stoneshard2", "ancientcup"},
                                           Strings{"stoneshard2", "ancientcup", "firespell"},
                                           Strings{"stoneshard2", "firespell", "ancientcup"}),
                         [](const auto& info) { return info.param[0] + "_" + info.param[1]; });

// The spider clears the order exit's web, without which the chapter has no end: the cover's three
// taken while it still lies in the stash leave the gate, and the spider's take then closes the
// zone for good.
TEST_F(PlateauTest, TheSkullsGateWaitsForTheSpiderLeftInTheStash) {
  resume(plus(stashOpen(), {"get_ropeladder", "get_ancientbook", "use_potionvial"}));
  openZone(kSkulls);
  for (const char* stem : {"ancientcup", "firespell", "stoneshard2"})
    press(std::string("spr_skulls_") + stem);
  EXPECT_EQ(zone(), kSkulls);
  EXPECT_TRUE(exists(kSkullsGate));
  expectReplaySame(kSkulls);
  EXPECT_TRUE(exists(kSkullsGate));
  press("spr_skulls_stonespider");
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kSkullsGate));
  expectReplaySame();
}

// Stone shard 2 lights the stone part's mark only beside shard 1; the fire spell in any case.
TEST_F(PlateauTest, TheSecondShardLightsTheStonePartOnlyBesideTheFirst) {
  for (bool first : {false, true}) {
    Strings done = plus(stashOpen(), {"get_ropeladder", "get_ancientbook", "get_stonespider",
                                      "use_potionvial", "get_stonepart"});
    if (first) done.push_back("get_stoneshard1");
    resume(done);
    openZone(kSkulls);
    press("spr_skulls_stoneshard2");
    EXPECT_EQ(opacity("inv_stonepart_star_light"), first ? 1 : 0) << first;
    press("spr_skulls_firespell");
    EXPECT_EQ(opacity("inv_stonepart_star_light"), 1);
  }
}

// ---- the fallen tree's gate ----

struct TreeEndCase {
  const char* name;
  bool cupFirst;
};

class PlateauTreeEnd : public PlateauTest, public ::testing::WithParamInterface<TreeEndCase> {};

// The vessel can be whole before the cup is found: the third soul then closes the zone but keeps
// the gate, so the resin stays within reach; the second of the soul and the goblet removes it.
TEST_P(PlateauTreeEnd, TheGateGoesWithTheSecondOfTheSoulAndTheGoblet) {
  const auto& c = GetParam();
  const Strings won = plus(plateauAt(5), {"get_ancientcup"});
  resume(won);
  hold("inv_ancientcup");
  openZone(kTree);
  if (c.cupFirst) {
    drop("inv_ancientcup", "obj_fallentree_use_ancientcup");
    EXPECT_TRUE(isDone("get_taringoblet"));
    EXPECT_EQ(zone(), kTree);
    EXPECT_TRUE(exists(kTreeGate));
    vesselOnTheTree();
  } else {
    vesselOnTheTree();
    EXPECT_TRUE(isDone("get_soulvessel3"));
    EXPECT_EQ(zone(), "");
    EXPECT_TRUE(exists(kTreeGate));
    expectReplaySame();
    EXPECT_TRUE(exists(kTreeGate));
    openZone(kTree);
    drop("inv_ancientcup", "obj_fallentree_use_ancientcup");
    EXPECT_TRUE(isDone("get_taringoblet"));
  }
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kTreeGate));
  EXPECT_TRUE(inBar("inv_taringoblet"));
  EXPECT_TRUE(inBar("inv_soulvessel"));
  expectReplaySame();
  EXPECT_FALSE(exists(kTreeGate));
}

INSTANTIATE_TEST_SUITE_P(Orders, PlateauTreeEnd,
                         ::testing::Values(TreeEndCase{"CupThenSoul", true},
                                           TreeEndCase{"SoulThenCup", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// At the console, from a profile with the vessel whole and the cup not yet found: the vessel's
// use takes the third soul and closes the zone with the gate kept; after the cup's use the
// goblet's take closes it and the gate is gone.
TEST_F(PlateauTest, AtTheConsoleTheSoulBeforeTheCupKeepsTheGate) {
  resume(plateauAt(5));
  console(std::string("click ") + kTreeGate);
  console("tick 2");
  vesselOnTheTree();
  EXPECT_EQ(zone(), "");
  EXPECT_EQ(console(std::string("get ") + kTreeGate).find("no object"), std::string::npos);
  run("cmn.SetEventDone('get_ancientcup')");
  hold("inv_ancientcup");
  console(std::string("click ") + kTreeGate);
  console("tick 2");
  drop("inv_ancientcup", "obj_fallentree_use_ancientcup");
  EXPECT_EQ(zone(), "");
  EXPECT_NE(console(std::string("get ") + kTreeGate).find("no object"), std::string::npos);
}

// ---- the order exit's end ----

// A game saved during the flashback resumes on the plateau, which plays it again and goes on to
// Zediza's room.
TEST_F(PlateauTest, AGameLeftDuringTheFlashbackPlaysItAgainIntoZedizasRoom) {
  resume(plus(plateauAt(5), {"use_stonespider", "use_guardianssymbol", "win_orderexit"}));
  EXPECT_TRUE(isDone("opn_lvl4plateauafterguardiansymb"));
  EXPECT_EQ(timesPlayed(*h, "aud_vid_flashbackzediza2_mus"), 1u);
  EXPECT_EQ(onScreen(), "rm_zedizasroom");
}

// ---- the touches ----

struct TouchCase {
  const char* name;
  const char* zone;
  const char* spot;
  const char* sound;
  const char* text;
};

class PlateauTouches : public PlateauTest, public ::testing::WithParamInterface<TouchCase> {};

// Each touch plays its sound and the text of what its place waits for, with input locked for
// its animation, and plays again on the next click.
TEST_P(PlateauTouches, ATouchPlaysItsSoundAndTextEveryTime) {
  const auto& c = GetParam();
  resume(plateauAt(1));
  openZone(c.zone);
  touchTwice(c.spot, c.sound, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, PlateauTouches,
    ::testing::Values(TouchCase{"PitBranchesOne", kPit, "obj_pit_branches_1",
                                "aud_xx_zz_pit_branches", "obj_pit_use_liana"},
                      TouchCase{"PitBranchesTwo", kPit, "obj_pit_branches_2",
                                "aud_xx_zz_pit_branches", "obj_pit_use_lvl4sand"},
                      TouchCase{"TreeBranches", kTree, "obj_fallentree_touch_branches",
                                "aud_xx_zz_fallentree_branches", "obj_fallentree_use_hatchet"},
                      TouchCase{"Liana", kExit, "obj_orderexit_touch_liana",
                                "aud_xx_zz_orderexit_liana", "obj_orderexit_use_hatchet"},
                      TouchCase{"Cobweb", kExit, "obj_orderexit_touch_cobweb",
                                "aud_xx_zz_orderexit_cobweb", "obj_orderexit_use_stonespider"},
                      TouchCase{"Cover", kSkulls, "obj_skulls_touch_cover",
                                "aud_xx_zz_skulls_cover", "obj_skulls_use_potionvial"},
                      TouchCase{"LeftSkull", kSkulls, "obj_skulls_touch_leftskull",
                                "aud_xx_zz_skulls_leftskull", "obj_skulls_use_beastskull"},
                      TouchCase{"Stash", kSkulls, "obj_skulls_touch_skullstash",
                                "aud_xx_zz_skulls_skullstash", "obj_skulls_use_beasthorns"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
