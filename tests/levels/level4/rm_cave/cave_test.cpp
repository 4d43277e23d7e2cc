// The cave from prepared profiles: the first entry, the lost souls' phases as saved, the gates of
// the prisoner, the dome and the obelisk that stay while the story still needs something inside,
// the three pairs in either order, the soul vessel's places in both rooms, the key parts, the
// dragons with and without the drawing, the roots' second wooden part, the prisoner's note and
// its hint, the roots' fire across a reload, the touches and the insects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave_fixture.h"
#include "platform/headless/media.h"
#include "platform/headless/pointer.h"
#include "shared/solvers.h"

namespace qv::test {
namespace {

constexpr const char* kObelisk = "zz_lvl4obelisk";
constexpr const char* kObeliskGate = "gzz_cave_lvl4obelisk";
constexpr const char* kRoots = "zz_roots";
constexpr const char* kPrisoner = "zz_prisoner";
constexpr const char* kPrisonerGate = "gzz_cave_prisoner";
constexpr const char* kDome = "zz_dome";
constexpr const char* kDomeGate = "gzz_cave_dome";
constexpr const char* kChimera = "zz_chimerastatue";
constexpr const char* kExhibitGate = "gho_cave_lvl4exhibit";
constexpr const char* kDialog = "obj_cave_dialog_lostsouls";
constexpr const char* kHolding = "anm_cave_dialog_lostsouls_girl_body_2";
constexpr const char* kVessel = "inv_soulvessel";

// The vessel with its three souls, the obelisk's cover open.
const Strings kVesselReady = {"opn_cave",        "get_soulvessel1", "use_soulvessel1",
                              "get_soulvessel2", "get_keypart1",    "get_soulvessel3",
                              "use_litcrystal"};
// The profiles grow out of one another. Constants at this level are initialised from top to
// bottom, so each has to stay below the one it extends.
const Strings kVesselSet = plus(kVesselReady, {"use_soulvessel3"});
const Strings kDialogueOver = plus(kVesselSet, {"opn_caveaftervessel"});

bool has(const Strings& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Field i (from 0) of a map record "[open,done,left,blocked,finds]".
int mapField(const std::string& record, int i) {
  // Starts behind the bracket and steps past i commas; stoi then reads up to the next character
  // that is not a digit. In "[1,0,2,0,3]" with i = 2 the position goes 1, 3, 5 and the result is
  // 2. The record must have more than i fields.
  std::size_t at = 1;
  for (int k = 0; k < i; ++k) at = record.find(',', at) + 1;
  return std::stoi(record.substr(at));
}

// ---- the first entry ----

TEST_F(CaveTest, TheFirstEntryOpensTheCaveOnTheMapWithItsTextAndMusicOnce) {
  resume({});
  EXPECT_TRUE(isDone("opn_cave"));
  EXPECT_EQ(mapField(mapRecord("rm_cave"), 0), 1);
  EXPECT_EQ(textCount("cave_open"), 1);
  EXPECT_EQ(played("aud_tension_pluck_mus"), 1);
  // Leaving and coming back enters the room a second time in the same game. The counts must stay
  // at one, so the text and the music hang on the first entry, not on each.
  enterRoom("rm_lvl4desert");
  enterRoom("rm_cave");
  EXPECT_EQ(textCount("cave_open"), 1);
  EXPECT_EQ(played("aud_tension_pluck_mus"), 1);
  EXPECT_EQ(played("aud_talk_1_mus"), 0);
}

// ---- the lost souls' phases, as saved ----

struct PhaseCase {
  const char* name;
  Strings events;
  // No more than one of the three is true in a case. All false is the time before the vessel is
  // set, when the conversation's object exists but has opacity 0.
  bool talking;  // the conversation runs after the entry
  bool holding;  // the girl holds the symbol out
  bool gone;     // the souls are gone
};

class CavePhases : public CaveTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(CavePhases, EachSavedPhaseOfTheSoulsComesBackAsItWasLeft) {
  const auto& c = GetParam();
  resume(c.events);
  EXPECT_FALSE(locked());
  // The "vesselset" profile does not contain this event and still expects it done: the entry
  // itself starts the conversation and marks it.
  EXPECT_EQ(isDone("opn_caveaftervessel"), c.talking || c.holding || c.gone);
  // The souls are marked as the current dialog both while they talk and while the girl holds the
  // symbol. The music and the object's opacity follow the same condition.
  const bool marked = c.talking || c.holding;
  EXPECT_EQ(currentDialog(), marked ? kDialog : "");
  EXPECT_EQ(played("aud_talk_1_mus") > 0, marked);
  EXPECT_EQ(shownText("dlg_lostsouls_phrase_1"), c.talking);
  EXPECT_EQ(exists(kDialog), !c.gone);
  if (!c.gone) {
    EXPECT_EQ(opacity(kDialog), marked ? 1 : 0);
  }
  // The girl must be visible and clickable together in the holding phase; in the others it is
  // enough that one of the two is missing.
  EXPECT_EQ(opacity(kHolding) == 1 && input(kHolding), c.holding);
  if (c.holding) {
    EXPECT_EQ(parent("obj_cave_guardianssymbol"), kHolding);
  }
  // The rise's sound belongs to the obelisk's closing, not to an entry.
  EXPECT_EQ(played("aud_rm_cave_move_1"), 0);
  // With the conversation still running the case ends here; the way out and back is tried for the
  // phases that leave the player free.
  if (c.talking) return;
  enterRoom("rm_lvl4desert");
  // The mark belongs to being in the room: it is cleared on the way out and set again from the
  // saved events on the way in.
  EXPECT_EQ(currentDialog(), "");
  enterRoom("rm_cave");
  EXPECT_EQ(currentDialog(), marked ? kDialog : "");
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Saved, CavePhases,
    ::testing::Values(PhaseCase{"beforethevessel", kVesselReady, false, false, false},
                      PhaseCase{"vesselset", kVesselSet, true, false, false},
                      PhaseCase{"dialogueover", kDialogueOver, false, true, false},
                      PhaseCase{"symboltaken", plus(kDialogueOver, {"get_guardianssymbol"}), false,
                                false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaveTest, WhileTheGirlHoldsTheSymbolOutEveryDropIsRefusedUntilTheCaveIsLeft) {
  resume(kDialogueOver);
  give("inv_spear");
  // Called for its side effect: it empties the count, so the 2 below stands for exactly the two
  // drops that follow.
  wrongUses();
  drop("inv_spear", kObeliskGate);
  drop("inv_spear", "spr_cave_back");
  EXPECT_EQ(wrongUses(), 2);
  EXPECT_EQ(zone(), "");
  enterRoom("rm_lvl4desert");
  EXPECT_EQ(currentDialog(), "");
}

TEST_F(CaveTest, TakingTheSymbolLetsTheSoulsVanishAndShowsTaskFortyNine) {
  resume(kDialogueOver);
  heard();
  // The click goes straight to the pointer and the clock is moved by hand, so that the checks can
  // look in while the scene still runs: first the take under the lock, then the vanishing, then
  // the end.
  EXPECT_TRUE(h->hp.pointer().click("spr_cave_guardianssymbol"));
  tick(0.05);
  EXPECT_TRUE(isDone("get_guardianssymbol"));
  EXPECT_TRUE(locked());
  EXPECT_EQ(currentDialog(), "");
  EXPECT_FALSE(exists("gfx_cave_guardianssymbol"));
  EXPECT_EQ(parent("obj_cave_guardianssymbol_sh"), kHolding);
  EXPECT_EQ(currentTask(), 49);
  EXPECT_TRUE(has(heard(), "aud_game_take_stuff"));
  // The souls' sound and their vanishing sequence are looked for half a second later, after the
  // take has already been marked and the task changed.
  tick(0.5);
  EXPECT_EQ(played("aud_rm_cave_move_3"), 1);
  EXPECT_EQ(h->props("anm_cave_lostsouls").sequence, "func_ghost_disappear");
  idle();
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists(kDialog));
  EXPECT_FALSE(exists("obj_cave_lostsouls"));
  EXPECT_TRUE(inBar("inv_guardianssymbol"));
  // Field 2 is what is left to do in the room; the symbol was the last thing this profile had open
  // there.
  EXPECT_EQ(mapField(mapRecord("rm_cave"), 2), 0);
  expectReplaySame();
}

// ---- the gates that wait for what is still inside ----

TEST_F(CaveTest, ThePrisonersSoulLeavesTheGateWhileKeyPartOneIsInsideAndItsTakeEndsIt) {
  // get_keypart1 is missing on purpose: it is what has to keep the gate live after the soul has
  // been taken.
  resume({"opn_cave", "get_soulvessel1", "use_powersymbol"});
  openZone(kPrisoner);
  drop(kVessel, "obj_prisoner_use_soulvessel1");
  EXPECT_TRUE(isDone("use_soulvessel1"));
  EXPECT_TRUE(isDone("get_soulvessel2"));
  EXPECT_TRUE(inBar(kVessel));
  // The profile brought the first part and this one drop marks both the use and the second soul,
  // so two of the three parts show.
  EXPECT_EQ(partsShown(kVessel, 3), 2);
  EXPECT_EQ(zone(), "");
  EXPECT_TRUE(gateLive(kPrisonerGate));
  expectReplaySame();
  // Asked again after the comparison, so the gate has to stay live across it as well.
  EXPECT_TRUE(gateLive(kPrisonerGate));

  press(kPrisonerGate);
  EXPECT_EQ(zone(), kPrisoner);
  press("obj_prisoner_clk_lvl4readdiary");
  EXPECT_TRUE(isDone("clk_lvl4readdiary2"));
  // The diary opens the note, and the key part is taken from there, so these two presses cannot
  // change places.
  press("spr_prisoner_diary");
  press("spr_prisoner_keypart1");
  EXPECT_TRUE(isDone("get_keypart1"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(gateLive(kPrisonerGate));
  expectReplaySame();
  EXPECT_FALSE(gateLive(kPrisonerGate));
}

TEST_F(CaveTest, TheDomeOpensWithTheLockerShutAndItsGateGoesWithTheKey) {
  resume({"opn_cave", "get_keypart1", "get_keypart2", "get_keypart3", "get_soulvesseldrawing"});
  // The statuettes are put in the bar by hand because no event of the profile brings them. The key
  // does not need this: its three parts come with the get_keypart events.
  give("inv_waterdragonstatuette");
  give("inv_firedragonstatuette");
  openZone(kDome);
  drop("inv_waterdragonstatuette", "obj_dome_use_waterdragonstatuette");
  EXPECT_EQ(zone(), kDome);
  drop("inv_firedragonstatuette", "obj_dome_use_firedragonstatuette");
  // The second dragon closes the zone and opens the way to the exhibit, but the dome's gate stays,
  // since the locker has not had its key yet.
  EXPECT_EQ(zone(), "");
  EXPECT_TRUE(gateLive(kExhibitGate));
  EXPECT_TRUE(gateLive(kDomeGate));
  expectReplaySame();

  press(kDomeGate);
  drop("inv_keypart", "obj_dome_use_keypart");
  EXPECT_TRUE(isDone("use_keypart"));
  EXPECT_EQ(zone(), "");
  // This gate is removed altogether, not just switched off, so its existence is what is checked.
  EXPECT_FALSE(exists(kDomeGate));
  EXPECT_TRUE(gateLive(kExhibitGate));
  expectReplaySame();
}

TEST_F(CaveTest, TheVesselOnTheObeliskLeavesTheGateWhileThePotionOrTheSnakeHeadIsInside) {
  // Each round leaves one of the two things inside and puts the other into the profile, so either
  // alone must be enough to keep the gate.
  for (const char* left : {"get_potionvial", "get_snakehead"}) {
    SCOPED_TRACE(left);
    const std::string other =
        left == std::string("get_potionvial") ? "get_snakehead" : "get_potionvial";
    resume(plus(kVesselReady, {"use_spear", other}));
    openZone(kObelisk);
    drop(kVessel, "obj_lvl4obelisk_use_soulvessel3");
    EXPECT_TRUE(isDone("use_soulvessel3"));
    EXPECT_EQ(zone(), "");
    EXPECT_TRUE(isDone("opn_caveaftervessel"));
    EXPECT_EQ(played("aud_rm_cave_move_1"), 1);
    EXPECT_TRUE(gateLive(kObeliskGate));
    // Setting the vessel has started the conversation, which holds the lock; skipping it frees the
    // input for the second visit.
    pressSkip();
    EXPECT_FALSE(locked());
    expectReplaySame();
    EXPECT_TRUE(gateLive(kObeliskGate));

    press(kObeliskGate);
    EXPECT_EQ(zone(), kObelisk);
    // The zone's closing after the souls starts nothing again.
    const int rises = played("aud_rm_cave_move_1");
    // Cutting off the four letters of "get_" turns the event into the object's name:
    // "get_potionvial" gives spr_lvl4obelisk_potionvial.
    press(std::string("spr_lvl4obelisk_") + (std::string(left).substr(4)));
    EXPECT_TRUE(isDone(left));
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(gateLive(kObeliskGate));
    EXPECT_EQ(played("aud_rm_cave_move_1"), rises);
    EXPECT_FALSE(locked());
    expectReplaySame();
  }
}

// The vessel's place stands in the cover that the crystal opens: before that no press reaches
// it, and the hint names the vessel there only once it does (the hint-following player dropped
// the vessel onto the zone's dim again and again).
TEST_F(CaveTest, TheHintNamesTheVesselOnTheObeliskOnlyOnceTheCrystalHasOpenedTheCover) {
  for (bool crystal : {false, true}) {
    SCOPED_TRACE(crystal ? "cover open" : "cover shut");
    // Everything else of the zone done, so that the vessel is its only step left.
    Strings events = plus(kVesselReady, {"get_brokenvessel", "get_soulstone", "use_spear",
                                         "get_potionvial", "get_snakehead"});
    // Taking the one event out of the full list keeps the two rounds alike in everything but the
    // crystal.
    if (!crystal) std::erase(events, "use_litcrystal");
    resume(events);
    openZone(kObelisk);
    // Both answers have to equal the flag: with the cover shut the place is out of reach and the
    // hint names something else, with it open the place can be reached and the hint names it.
    EXPECT_EQ(solve::reachable(h->game.ctx(), "obj_lvl4obelisk_use_soulvessel3"), crystal);
    EXPECT_EQ(h->rt.call("common_impl", "FindCurrentHintPlace", {kObelisk}).toString() ==
                  "use_soulvessel3",
              crystal);
  }
}

// ---- the three pairs, in either order ----

struct PairCase {
  const char* name;
  Strings events;  // the profile
  const char* zone;
  std::vector<std::pair<const char*, const char*>> steps;  // item (or "" for a take) and target
  // What the joint step removes. The objects must still exist after the first step, which shows
  // that one half alone does not trigger it.
  std::vector<const char*> gone;
  std::vector<const char*> shown;
};

class CavePairs : public CaveTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(CavePairs, TheSecondOfAPairFinishesItsSceneryWhicheverComesFirst) {
  const auto& c = GetParam();
  resume(c.events);
  // An empty item means the step is a plain press, so there is nothing to give. The items go into
  // the bar before the zone is opened.
  for (const auto& [item, target] : c.steps)
    if (*item) give(item);
  openZone(c.zone);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const auto& [item, target] = c.steps[i];
    // A step may close the zone behind it, in which case it is opened again for the next one.
    if (zone().empty()) openZone(c.zone);
    if (*item)
      drop(item, target);
    else
      press(target);
    // Only the second runs the joint step.
    if (i == 0)
      for (const char* o : c.gone) {
        EXPECT_TRUE(exists(o)) << o << " before the second";
      }
  }
  for (const char* o : c.gone) {
    EXPECT_FALSE(exists(o)) << o;
  }
  for (const char* o : c.shown) {
    EXPECT_EQ(opacity(o), 1) << o;
  }
  EXPECT_FALSE(locked());
  expectReplaySame();
}

// Each of these profiles stops just before its pair, with neither half done. The first one also
// serves the tests of the roots further down.
const Strings kRootsOpen = {"opn_cave", "use_woodendisk", "win_roots"};
const Strings kPawReady = {"opn_cave", "use_ropeladder"};
const Strings kDomeReady = {"opn_cave", "get_soulvesseldrawing"};

// The cases come in twos that share profile, zone and expected objects and differ in the order of
// the steps, so both orders must reach the same end. A new pair needs both of its cases.
INSTANTIATE_TEST_SUITE_P(
    EitherOrder, CavePairs,
    ::testing::Values(
        PairCase{"keypartfirst",
                 kRootsOpen,
                 kRoots,
                 {{"", "spr_roots_keypart3"}, {"", "spr_roots_stonepart"}},
                 {"anm_roots_roots", "anm_roots_roots_back", "spr_cave_roots_roots_1"},
                 {"anm_cave_roots_fire"}},
        PairCase{"stonepartfirst",
                 kRootsOpen,
                 kRoots,
                 {{"", "spr_roots_stonepart"}, {"", "spr_roots_keypart3"}},
                 {"anm_roots_roots", "anm_roots_roots_back", "spr_cave_roots_roots_1"},
                 {"anm_cave_roots_fire"}},
        PairCase{"snakefirst",
                 kPawReady,
                 kChimera,
                 {{"inv_snakehead", "obj_chimerastatue_use_snakehead"},
                  {"inv_lionpaw", "obj_chimerastatue_use_lionpaw"}},
                 {"spr_cave_chimerastatue_paw1"},
                 {"spr_cave_chimerastatue_paw2", "gfx_chimerastatue_staffoftruth"}},
        PairCase{"pawfirst",
                 kPawReady,
                 kChimera,
                 {{"inv_lionpaw", "obj_chimerastatue_use_lionpaw"},
                  {"inv_snakehead", "obj_chimerastatue_use_snakehead"}},
                 {"spr_cave_chimerastatue_paw1"},
                 {"spr_cave_chimerastatue_paw2", "gfx_chimerastatue_staffoftruth"}},
        PairCase{"waterfirst",
                 kDomeReady,
                 kDome,
                 {{"inv_waterdragonstatuette", "obj_dome_use_waterdragonstatuette"},
                  {"inv_firedragonstatuette", "obj_dome_use_firedragonstatuette"}},
                 {"anm_cave_dome"},
                 {kExhibitGate}},
        PairCase{"firefirst",
                 kDomeReady,
                 kDome,
                 {{"inv_firedragonstatuette", "obj_dome_use_firedragonstatuette"},
                  {"inv_waterdragonstatuette", "obj_dome_use_waterdragonstatuette"}},
                 {"anm_cave_dome"},
                 {kExhibitGate}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaveTest, TheSecondDragonTakesTheDrawingFirstWhenItStillLiesThere) {
  for (bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "drawing taken before" : "drawing still there");
    // One dragon is already in place in both rounds, so the drop below is the second; what differs
    // is whether the drawing has been taken.
    resume(taken ? Strings{"opn_cave", "get_soulvesseldrawing", "use_waterdragonstatuette"}
                 : Strings{"opn_cave", "use_waterdragonstatuette"});
    give("inv_firedragonstatuette");
    openZone(kDome);
    heard();
    drop("inv_firedragonstatuette", "obj_dome_use_firedragonstatuette");
    const Strings sounds = heard();
    EXPECT_TRUE(isDone("get_soulvesseldrawing"));
    EXPECT_TRUE(inBar("inv_soulvesseldrawing"));
    // The drawing ends up in the bar either way. The take's sound tells the rounds apart: it is
    // heard when the drop itself had to collect the drawing, and not when that was done before.
    EXPECT_EQ(has(sounds, "aud_game_take_stuff"), !taken);
    EXPECT_TRUE(has(sounds, "aud_zz_dome_domeopen"));
    EXPECT_EQ(h->props("anm_dome_dome").sequence, "func_doom_end");
    EXPECT_EQ(zone(), "");
  }
}

// ---- the soul vessel's places ----

struct VesselCase {
  const char* name;
  Strings events;
  const char* room;
  const char* zone;  // open before the drop ("" none)
  const char* target;
  const char* opens;  // the zone the drop opens ("" none)
  // The event the drop is to mark done. Any other of the three uses must keep the state it had.
  const char* uses;   // the use it plays ("" none)
  bool wrong;
};

class CaveVessel : public CaveTest, public ::testing::WithParamInterface<VesselCase> {};

TEST_P(CaveVessel, TheVesselAnswersEachGateAndPlaceInBothRoomsAndNothingElse) {
  const auto& c = GetParam();
  resume(c.events);
  // resume() already leaves the game in the cave, so another room is entered just for the
  // plateau's cases.
  if (std::string(c.room) != "rm_cave") enterRoom(c.room);
  if (*c.zone) openZone(c.zone);
  wrongUses();
  const std::vector<const char*> uses = {"use_soulvessel1", "use_soulvessel2", "use_soulvessel3"};
  // The profile may have uses done already, so the state is noted before the drop. For "tree" it
  // is true, false, false and must become true, true, false; a refused drop must leave it as it
  // was.
  std::vector<bool> before;
  for (const char* u : uses) before.push_back(isDone(u));
  drop(kVessel, c.target);
  EXPECT_EQ(wrongUses(), c.wrong ? 1 : 0);
  if (*c.opens) {
    EXPECT_EQ(zone(), c.opens);
  }
  for (std::size_t i = 0; i < uses.size(); ++i)
    EXPECT_EQ(isDone(uses[i]), before[i] || uses[i] == std::string(c.uses)) << uses[i];
  // The vessel goes back to the bar after the first two uses and after a refusal; the obelisk
  // keeps it.
  EXPECT_EQ(inBar(kVessel), std::string(c.uses) != "use_soulvessel3");
}

const Strings kOneSoul = {"opn_cave", "get_soulvessel1"};
const Strings kTwoSouls = plus(kOneSoul, {"use_soulvessel1", "get_soulvessel2", "use_litcrystal"});

// "obeliskwithtwo" and "obeliskwiththree" make the same drop on the same place and differ in the
// third soul alone: without it the drop is a wrong use, with it the vessel is set. The gate takes
// the vessel with two souls already, because there it just opens the zone.
INSTANTIATE_TEST_SUITE_P(
    Places, CaveVessel,
    ::testing::Values(
        VesselCase{"prisonergate", kOneSoul, "rm_cave", "", "gzz_cave_prisoner", kPrisoner, "",
                   false},
        VesselCase{"prisoner", kOneSoul, "rm_cave", kPrisoner, "obj_prisoner_use_soulvessel1", "",
                   "use_soulvessel1", false},
        VesselCase{"treegate", kTwoSouls, "rm_lvl4plateau", "", "gzz_lvl4plateau_fallentree",
                   "zz_fallentree", "", false},
        VesselCase{"tree", kTwoSouls, "rm_lvl4plateau", "zz_fallentree",
                   "obj_fallentree_use_soulvessel2", "", "use_soulvessel2", false},
        VesselCase{"obeliskgate", kTwoSouls, "rm_cave", "", kObeliskGate, kObelisk, "", false},
        VesselCase{"obeliskwithtwo", kTwoSouls, "rm_cave", kObelisk,
                   "obj_lvl4obelisk_use_soulvessel3", "", "", true},
        VesselCase{"obeliskwiththree", plus(kTwoSouls, {"get_soulvessel3"}), "rm_cave", kObelisk,
                   "obj_lvl4obelisk_use_soulvessel3", "", "use_soulvessel3", false},
        VesselCase{"elsewhere", kTwoSouls, "rm_cave", "", "anm_cave_bug_2", "", "", true},
        VesselCase{"dome", kTwoSouls, "rm_cave", kDome, "obj_dome_use_keypart", "", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaveTest, TheTreesSoulIsTakenThroughThePlateauAndSkippedWhileItIsNotThere) {
  resume(kTwoSouls);
  enterRoom("rm_lvl4plateau");
  openZone("zz_fallentree");
  heard();
  drop(kVessel, "obj_fallentree_use_soulvessel2");
  EXPECT_TRUE(has(heard(), "aud_use_soulvessel2"));
  EXPECT_EQ(h->props("anm_fallentree_skeleton_soul").sequence, "func_vessel_use");
  EXPECT_TRUE(h->logged("get_soulvessel3"));
  EXPECT_FALSE(locked());
}

// ---- the key parts ----

TEST_F(CaveTest, TheLockerTakesTheKeyOnlyWithAllThreeParts) {
  // Parts 1 and 3 without 2: the item is in the bar and can be dragged, but the locker has to
  // count the parts, not just see the item.
  resume({"opn_cave", "get_keypart1", "get_keypart3"});
  openZone(kDome);
  wrongUses();
  drop("inv_keypart", "obj_dome_use_keypart");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_FALSE(isDone("use_keypart"));
  EXPECT_TRUE(inBar("inv_keypart"));
  EXPECT_TRUE(exists("obj_dome_use_keypart"));
  // The missing part is marked in the running game, so the same drop that was refused must now be
  // taken without a reload.
  run("cmn.SetEventDone('get_keypart2')");
  drop("inv_keypart", "obj_dome_use_keypart");
  EXPECT_TRUE(isDone("use_keypart"));
  EXPECT_FALSE(inBar("inv_keypart"));
  EXPECT_EQ(opacity("spr_cave_dome_stash_open"), 1);
  // The dragons are still to come: the zone stays.
  EXPECT_EQ(zone(), kDome);
}

// ---- the roots ----

TEST_F(CaveTest, TheSecondWoodenPartWithdrawsTheRootsOnTheClockAndLightsTheFire) {
  // With the key part already taken, the click on the stone part is the second of the two and
  // starts the withdrawal.
  resume(plus(kRootsOpen, {"get_keypart3"}));
  openZone(kRoots);
  EXPECT_TRUE(h->hp.pointer().click("spr_roots_stonepart"));
  tick(0.05);
  EXPECT_TRUE(isDone("get_stonepart"));
  EXPECT_TRUE(locked());
  EXPECT_FALSE(exists("gfx_roots_stonepart"));
  EXPECT_TRUE(exists("spr_cave_roots_stonepart")) << "the end part waits for the roots";
  EXPECT_EQ(played("aud_zz_roots_woodenpart"), 1);
  tick(1.0);  // the roots' back withdraws
  // At about 1.05 s the back is down to 0.67 and half a second later it is still there within
  // 0.02. When all has run out the scale is 1 again, so the shrinking must not be left behind.
  EXPECT_NEAR(h->props("obj_roots_inside_back").scale_x, 0.67, 1e-6);
  tick(0.5);
  EXPECT_NEAR(h->props("obj_roots_inside_back").scale_x, 0.67, 0.02);
  EXPECT_TRUE(locked());
  tick(1.0);
  idle();
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("spr_cave_roots_stonepart"));
  EXPECT_FALSE(exists("anm_roots_roots"));
  EXPECT_TRUE(input("obj_roots_inside_back"));
  EXPECT_EQ(h->props("obj_roots_inside_back").scale_x, 1);
  EXPECT_TRUE(h->hp.sound().isPlaying("env", "assets/levels/level4/audio/env/aud_zz_roots_env"));
  expectReplaySame();
}

TEST_F(CaveTest, TheFirstWoodenPartOnlyGoesToTheBar) {
  resume(kRootsOpen);
  openZone(kRoots);
  press("spr_roots_keypart3");
  EXPECT_TRUE(isDone("get_keypart3"));
  EXPECT_TRUE(inBar("inv_keypart"));
  // The counterpart of the test above: the key part's picture leaves the room view, while the
  // roots stay and their sound is not played.
  EXPECT_FALSE(exists("spr_cave_roots_key"));
  EXPECT_TRUE(exists("anm_roots_roots"));
  EXPECT_EQ(played("aud_zz_roots_woodenpart"), 0);
}

TEST_F(CaveTest, TheRootsFireAmbiencePlaysInTheZoneAfterAReloadAndStopsOnLeavingIt) {
  const std::string fire = "assets/levels/level4/audio/env/aud_zz_roots_env";
  const std::string cave = "assets/levels/level4/audio/env/aud_rm_cave_env";
  resume(plus(kRootsOpen, {"get_keypart3", "get_stonepart"}));
  EXPECT_FALSE(h->hp.sound().isPlaying("env", fire));
  // Two visits, because closing the zone stops the fire: the second opening has to start it again,
  // and the cave's own ambience has to be back in between.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    openZone(kRoots);
    EXPECT_TRUE(h->hp.sound().isPlaying("env", fire));
    closeZone();
    EXPECT_FALSE(h->hp.sound().isPlaying("env", fire));
    EXPECT_TRUE(h->hp.sound().isPlaying("env", cave));
  }
  // The ice spell puts the fire out: no fire on the next visits.
  run("cmn.SetEventDone('use_icespell')");
  // The event was marked with the zone closed, so it is the opening that has to see it and leave
  // the fire silent.
  openZone(kRoots);
  EXPECT_FALSE(h->hp.sound().isPlaying("env", fire));
}

TEST_F(CaveTest, TheStaffFadesTheMiniHoInLateAndShowsItsTextAfterTheEndPart) {
  resume(plus(kRootsOpen, {"get_keypart3", "get_stonepart", "use_icespell"}));
  give("inv_staffoftruth");
  openZone(kRoots);
  // Clears the text bar first, so that the text checked below has to come from the staff's
  // sequence.
  h->run("int_blackbartext.Hide()");
  EXPECT_TRUE(h->hp.pointer().drag("inv_staffoftruth", "obj_roots_use_staffoftruth"));
  // Nothing of it shows at 3.4 s and it is fully there at 3.75 s, so the whole fade has to fall
  // into those 0.35 s. The text comes later still, and idle() runs on to it.
  tick(3.4);
  EXPECT_EQ(opacity("obj_roots_miniho"), 0);
  tick(0.35);
  EXPECT_EQ(opacity("obj_roots_miniho"), 1);
  EXPECT_FALSE(shownText("roots_after_staff"));
  idle();
  EXPECT_TRUE(isDone("use_staffoftruth"));
  EXPECT_TRUE(input("obj_roots_miniho"));
  EXPECT_TRUE(shownText("roots_after_staff"));
  // The mirror stays as the staff's sequence left it, in a rebuilt zone too.
  expectReplaySame(kRoots);
}

TEST_F(CaveTest, TheWoodenDiscStartsTheDiscPuzzlesButtons) {
  resume({"opn_cave"});
  give("inv_woodendisk");
  openZone(kRoots);
  drop("inv_woodendisk", "obj_roots_use_woodendisk");
  EXPECT_TRUE(isDone("use_woodendisk"));
  // The drop has to start the puzzle as well as mark the use; its picture on the base and the
  // base's input show that it can be played.
  EXPECT_TRUE(run("cmn.IsEventStart('win_roots')").truthy());
  EXPECT_EQ(opacity("spr_roots_woodenbase_item2"), 1);
  EXPECT_TRUE(input("anm_roots_woodenbase"));
}

// ---- the prisoner's note ----

TEST_F(CaveTest, TheNotePointsTheHintAtTheKeyPartWhileOpenAndTheZonesCloseHidesIt) {
  resume({"opn_cave", "use_powersymbol", "clk_lvl4readdiary2"});
  // With the note closed the hint leads to the diary; while the note is open it leads to the key
  // part in it. Each way of closing has to turn it back, or the hint would name something out of
  // sight.
  EXPECT_EQ(hintField("get_keypart1", "get_obj"), "spr_prisoner_diary");
  openZone(kPrisoner);
  press("spr_prisoner_diary");
  EXPECT_EQ(opacity("obj_prisoner_note"), 1);
  EXPECT_EQ(hintField("get_keypart1", "get_obj"), "spr_prisoner_keypart1");
  press("obj_prisoner_note_close");
  EXPECT_EQ(opacity("obj_prisoner_note"), 0);
  EXPECT_EQ(hintField("get_keypart1", "get_obj"), "spr_prisoner_diary");
  // Opened once more so that this time the closing of the zone, not the note's own button, has to
  // hide it and turn the hint back.
  press("spr_prisoner_diary");
  closeZone();
  EXPECT_EQ(opacity("obj_prisoner_note"), 0);
  EXPECT_EQ(hintField("get_keypart1", "get_obj"), "spr_prisoner_diary");
  // With the key part taken from the open note, the note closes with its fade and sound.
  openZone(kPrisoner);
  press("spr_prisoner_diary");
  // Counted once the note is open, so the one sound more has to come from its closing.
  const int paper = played("aud_game_paper_2");
  press("spr_prisoner_keypart1");
  EXPECT_TRUE(isDone("get_keypart1"));
  EXPECT_EQ(opacity("obj_prisoner_note"), 0);
  EXPECT_EQ(played("aud_game_paper_2"), paper + 1);
  EXPECT_TRUE(inBar("inv_keypart"));
}

TEST_F(CaveTest, ReadingTheDiaryShowsTheKeyPartAndUnlocksLast) {
  resume({"opn_cave", "use_powersymbol"});
  openZone(kPrisoner);
  EXPECT_TRUE(h->hp.pointer().click("obj_prisoner_clk_lvl4readdiary"));
  tick(0.05);
  EXPECT_TRUE(locked());
  // The clicked spot is gone at once, so it cannot be clicked twice; the key part is checked after
  // idle(), when the lock is off.
  EXPECT_FALSE(exists("obj_prisoner_clk_lvl4readdiary"));
  idle();
  EXPECT_TRUE(isDone("clk_lvl4readdiary2"));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(input("spr_prisoner_keypart1"));
  EXPECT_EQ(opacity("spr_prisoner_keypart1"), 1);
}

// ---- touches and the insects ----

TEST_F(CaveTest, TouchesLockUntilTheirAnimationEndsAndShowTheirText) {
  resume({"opn_cave"});
  struct Touch {
    const char* zone;
    const char* spot;
    // The text is filed under the name of a use place, not of the touched spot: touching
    // obj_dome_touch_dome counts up obj_dome_use_waterdragonstatuette.
    const char* text;
  };
  for (const Touch& t :
       {Touch{kDome, "obj_dome_touch_dome", "obj_dome_use_waterdragonstatuette"},
        Touch{kPrisoner, "obj_prisoner_touch_bag", "obj_prisoner_use_powersynbol"},
        Touch{kObelisk, "obj_lvl4obelisk_touch_cover", "obj_lvl4obelisk_use_litcrystal"}}) {
    SCOPED_TRACE(t.spot);
    openZone(t.zone);
    // The count is compared with its value just before the click, since opening the zone could
    // have shown texts of its own.
    const int before = textCount(t.text);
    EXPECT_TRUE(h->hp.pointer().click(t.spot));
    tick(0.05);
    EXPECT_TRUE(locked());
    EXPECT_EQ(textCount(t.text), before + 1);
    idle();
    EXPECT_FALSE(locked());
    closeZone();
  }
}

// The insects: the one, 5 s, the other, then a pause of whole seconds from 16 to 20 (draws beyond
// either end land on it), for as long as the level runs.
TEST_F(CaveTest, TheInsectsCrawlInTurnWithFiveSecondsAndThenADrawnPause) {
  resume({"opn_cave"});
  // The seconds until the insect's sequence plays (or has stopped).
  auto until = [this](const char* bug, bool playing) {
    // Steps by a tenth of a second and gives up after about 30, so an insect that does not move
    // fails the comparison instead of hanging the test. The step is also why the times are
    // compared within 0.15.
    double t = 0;
    while (h->props(bug).playing != playing && t < 30) {
      tick(0.1);
      t += 0.1;
    }
    return t;
  };
  // Waits for the first insect to set out; otherwise the first wait in the loop would return at
  // once, with the insect not yet started.
  until("anm_cave_bug_1", true);
  // One draw for each end of the range: 0 lies below it and gives 16 s, 99 lies above it and gives
  // 20 s.
  for (long long draw : {0, 99}) {
    SCOPED_TRACE(draw);
    until("anm_cave_bug_1", false);
    EXPECT_NEAR(until("anm_cave_bug_2", true), 5, 0.15);
    // Queued while the second insect still crawls, because the pause that follows its end is the
    // one that uses the draw.
    random->queueRange(draw);
    until("anm_cave_bug_2", false);
    EXPECT_NEAR(until("anm_cave_bug_1", true), draw == 0 ? 16 : 20, 0.15);
  }
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace qv::test
