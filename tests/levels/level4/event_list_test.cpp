// Chapter 4's event list against the rules every order of play must keep, run on the list the
// set-up writes with whatever hint records and declarations the chapter's registered modules
// make; and the two ends the bonus chapter adds to the check (a gate switched off for good, a
// card emptied by its last take) on small fixtures, beside the chapter's own broken lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level4/level4_tables.h"
#include "support/chapter_event_list.h"

namespace qv::test {
namespace {

using events::Lists;
using events::Pair;
using events::Room;
using events::Rules;
using events::Step;

// Every event the chapter's modules define, by module: each must have its entry.
const char* const kMembers[] = {
    // rm_zedizasdesk
    "clk_onfolder", "clk_lvl4readdiary", "beg_level4",
    // rm_lvl4parkinglot
    "get_zedizasbriefcase", "get_buildingcode", "get_archaeologistbrush", "get_tribalnecklace",
    "get_engineoil", "get_crackedmayamask", "get_antiquemagnifier", "get_compass",
    "get_seastarornament", "use_glovecompartmentkey", "use_voyagersemblem", "use_buildingcode",
    "use_hammer", "use_lvl4antiqueknife", "opn_lvl4parkinglot", "opn_buildingdoorfirst",
    "win_buildingdoor", "win_zedizascar",
    // rm_lvl4arthursstudy
    "get_lifestone", "get_antiquebox", "get_oldscroll", "get_arthurspass", "get_importantartifacts",
    "get_listofchemicals", "get_hammer", "get_fishfood", "get_voyagersemblem2",
    "get_voyagersemblem3", "get_record", "get_tonearm", "get_ancientsymbolpart1",
    "get_ancientsymbolpart2", "use_archaeologistbrush", "use_antiquemagnifier", "use_fishfood",
    "use_lvl4artifactlist", "use_seastarornament", "use_fishornament", "use_record", "use_tonearm",
    "use_screwdriver", "use_gramophonehandle", "use_arthurspass", "use_tribalnecklace",
    "use_compass", "use_lvl4mayamask", "opn_lvl4arthursstudy", "win_tablewithartifacts",
    // rm_arthurslab
    "get_screwdriver", "get_machineinstruction", "get_gloves", "get_chemicalset",
    "get_gramophonehandle", "get_chemicalsolution", "get_machinekey", "use_importantartifacts",
    "use_machinekey", "use_machineinstruction", "use_chemicalsolution", "use_listofchemicals",
    "use_pitchfork", "use_gloves", "use_chemicalset", "opn_arthurslab", "opn_lockerwithchemicals",
    "opn_arthurslabdlg", "win_labtable", "win_lockerwithchemicals",
    "win_radioactivitydatingmachine",
    // rm_lvl4ruins
    "get_guardianfigurine", "get_warriorfigurine", "get_trapscheme", "get_basreliefpart1",
    "get_doorring", "get_basreliefpart2", "get_stonesphere", "get_lvl4magicsand", "use_doorring",
    "use_basreliefpart1", "use_basreliefpart2", "use_trapscheme", "use_stonesphere",
    "use_magefigurine", "use_guardianfigurine", "use_warriorfigurine", "use_lvl4allseeingeye",
    "use_lvl4magicsand", "clk_unfoldmap", "clk_trapfirst", "opn_lvl4ruins", "opn_lvl4trapfirst",
    // rm_lvl4desert
    "get_bell1", "get_lvl4chisel", "get_beastskull", "get_hatchet", "get_oldmirror",
    "get_waterdragonstatuette", "get_earthrune", "get_levitationstone", "get_oldbackpack",
    "get_lvl4sand", "get_sandpaper", "get_lvl4stoneheart", "get_glassstopper", "get_ancientpin",
    "use_chesspiece", "use_woodenhandle", "use_unusuallockpick", "use_levitationstone",
    "use_oldmirror", "use_earthrune", "use_airrune", "use_woodenladle", "use_bell",
    "opn_lvl4desert",
    // rm_lvl4plateau
    "get_bell3", "get_branches", "get_woodpiece", "get_taringoblet", "get_soulvessel3",
    "get_ropeladder", "get_chesspiece", "get_woodenladle", "get_ancientcup", "get_bell4",
    "get_ancientbook", "get_stonespider", "get_stoneshard2", "get_firespell", "get_liana",
    "get_beasthorns", "get_powersymbol", "get_keypart2", "get_metalfeather", "use_lvl4sand",
    "use_branches", "use_liana", "use_hatchet1", "use_ancientcup", "use_soulvessel2",
    "use_beastskull", "use_beasthorns", "use_beasteye", "use_beastfang", "use_potionvial",
    "use_hatchet2", "use_stonespider", "use_guardianssymbol", "opn_lvl4plateau",
    "opn_lvl4plateauafterpit", "opn_pitfirst", "opn_lvl4plateauafterguardiansymb", "win_fallentree",
    "win_orderexit",
    // rm_cave
    "get_potionvial", "get_brokenvessel", "get_snakehead", "get_soulstone", "get_beasteye",
    "get_spear", "get_litcrystal", "get_keypart3", "get_stonepart", "get_stoneshard1",
    "get_soulvessel2", "get_keypart1", "get_beastfang", "get_metallightning",
    "get_soulvesseldrawing", "get_woodendisk", "get_staffoftruth", "get_firedragonstatuette",
    "get_guardianssymbol", "use_soulvessel3", "use_spear", "use_litcrystal", "use_woodendisk",
    "use_icespell", "use_staffoftruth", "use_powersymbol", "use_soulvessel1",
    "use_waterdragonstatuette", "use_keypart", "use_firedragonstatuette", "use_lvl4stoneheart",
    "use_snakehead", "use_lionpaw", "use_ropeladder", "clk_lvl4readdiary2", "opn_cave",
    "opn_caveaftervessel", "win_roots", "win_roots2",
    // rm_zedizasroom
    "clk_readricksletter", "clk_uselink", "opn_zedizasroom",
    // the scenes and minigames
    "win_intravelingbag", "win_observation", "opn_observation", "win_ricksbag", "win_lvl4exhibit",
    "clk_holvl4cloth", "clk_holvl4wall", "clk_holvl4roof", "clk_holvl4roof2", "clk_holvl4tower",
    "clk_holvl4platform", "get_lvl4arthursnotes", "get_pitchfork", "win_recording",
    "get_lvl4allseeingeye", "win_passtrap", "win_onedge",
    // inventory4
    "get_glovecompartmentkey", "get_voyagersemblem1", "use_engineoil", "clk_goingthroughdocuments",
    "get_lvl4mayamask", "use_lifestone", "get_fishornament", "get_magefigurine", "use_oldscroll",
    "use_ancientsymbolpart1", "use_ancientsymbolpart2", "get_lvl4artifactlist", "clk_opendiary",
    "clk_gothroughdiary", "get_airrune", "get_bell2", "use_ancientpin", "get_woodenhandle",
    "use_lvl4chisel", "use_sandpaper", "get_unusuallockpick", "use_metalfeather",
    "use_metallightning", "clk_ancientbookpage", "get_lionpaw", "use_taringoblet", "use_stoneshard",
    "use_firespell", "get_soulvessel1", "use_glassstopper", "use_soulstone",
    "use_soulvesseldrawing", "use_ancientsymbolparts", "use_metalfeatherlightning",
    "win_antiquebox",
    // the achievement strip's page
    "tutor_28"};

// Chains the story fixes, each pair of neighbours one must-precede pair.
const std::vector<std::vector<const char*>> kChains = {
    // The rooms in the order the story opens them.
    {"beg_level4", "opn_lvl4parkinglot", "opn_lvl4arthursstudy", "opn_arthurslab", "opn_lvl4ruins",
     "opn_lvl4desert", "opn_lvl4plateau", "opn_cave", "opn_zedizasroom"},
    // The car park's door: the code from Zediza's car, the door's first opening, the keypad
    // into the study.
    {"opn_lvl4parkinglot", "get_buildingcode", "use_buildingcode", "win_buildingdoor",
     "opn_lvl4arthursstudy"},
    {"opn_buildingdoorfirst", "get_tribalnecklace"},
    {"opn_buildingdoorfirst", "use_buildingcode"},
    // The truck: the oil for the briefcase, the hammer before the mask and the magnifier.
    {"get_engineoil", "use_engineoil"},
    {"get_hammer", "use_hammer", "get_crackedmayamask"},
    {"use_hammer", "get_antiquemagnifier", "use_antiquemagnifier"},
    {"use_lvl4antiqueknife", "get_seastarornament", "use_seastarornament"},
    // The three emblems into the sticker case, whose scene gives the knife for the truck's box.
    {"get_voyagersemblem3", "use_voyagersemblem", "win_zedizascar", "win_intravelingbag",
     "use_lvl4antiqueknife", "get_compass", "use_compass"},
    // Arthur's study: the brush, the magnifier, the search and the scroll it uncovers; the fed
    // fish and the pass; the artifact list and its two takes.
    {"use_archaeologistbrush", "use_antiquemagnifier", "win_tablewithartifacts", "get_oldscroll"},
    {"use_fishfood", "get_arthurspass"},
    {"use_lvl4artifactlist", "get_importantartifacts"},
    {"use_lvl4artifactlist", "get_listofchemicals"},
    // The skeletons: the emblem before the compass, the hands before the symbol parts, the box
    // before the tonearm.
    {"get_voyagersemblem3", "use_compass", "get_tonearm"},
    {"use_tribalnecklace", "get_ancientsymbolpart1"},
    {"use_lvl4mayamask", "get_ancientsymbolpart1"},
    {"use_tribalnecklace", "get_ancientsymbolpart2"},
    {"use_lvl4mayamask", "get_ancientsymbolpart2"},
    // The gramophone's four items before the recording, whose win shows the notes and the
    // fork; the notes open on the diary.
    {"use_record", "win_recording"},
    {"use_tonearm", "win_recording"},
    {"use_screwdriver", "win_recording"},
    {"use_gramophonehandle", "win_recording", "get_lvl4arthursnotes", "clk_opendiary"},
    {"win_recording", "get_pitchfork"},
    // Arthur's lab: the key Darina holds out before anything else of the lab; the fork opens the
    // locker for the list, whose puzzle hands the instruction over; the machine's three items
    // before its switches.
    {"opn_arthurslab", "get_machinekey", "get_screwdriver"},
    {"get_machinekey", "get_gramophonehandle"},
    {"get_machinekey", "use_machinekey", "use_importantartifacts"},
    {"get_machinekey", "opn_lockerwithchemicals", "get_gloves"},
    {"get_machinekey", "use_pitchfork", "use_listofchemicals", "win_lockerwithchemicals",
     "get_machineinstruction", "use_machineinstruction"},
    {"win_lockerwithchemicals", "get_chemicalset", "use_chemicalset"},
    {"get_machinekey", "use_gloves", "win_labtable", "get_chemicalsolution",
     "use_chemicalsolution"},
    {"use_chemicalset", "win_labtable"},
    {"use_machinekey", "use_machineinstruction"},
    {"use_machinekey", "use_chemicalsolution"},
    {"use_importantartifacts", "win_radioactivitydatingmachine"},
    {"use_machineinstruction", "win_radioactivitydatingmachine"},
    {"use_chemicalsolution", "win_radioactivitydatingmachine"},
    // The dating machine before the second dialogue and the observation scene.
    {"win_radioactivitydatingmachine", "opn_arthurslabdlg", "opn_observation", "win_observation",
     "opn_lvl4ruins"},
    // The ruins: the door ring opens the brick onto the warrior figurine; the three figurines
    // start the fountain, which yields part 2 and the sphere; part 1 lies on the trap floor; the
    // two parts open the bas-relief onto the trap scheme.
    {"opn_lvl4ruins", "get_doorring", "use_doorring", "get_warriorfigurine", "use_warriorfigurine"},
    {"opn_lvl4ruins", "get_guardianfigurine", "use_guardianfigurine"},
    {"get_magefigurine", "use_magefigurine"},
    {"use_magefigurine", "get_basreliefpart2"},
    {"use_guardianfigurine", "get_basreliefpart2"},
    {"use_warriorfigurine", "get_basreliefpart2", "use_basreliefpart2"},
    {"use_warriorfigurine", "get_stonesphere", "use_stonesphere"},
    {"use_magefigurine", "get_stonesphere"},
    {"use_guardianfigurine", "get_stonesphere"},
    {"opn_lvl4ruins", "get_basreliefpart1", "use_basreliefpart1", "get_trapscheme"},
    {"use_basreliefpart2", "get_trapscheme", "use_trapscheme"},
    // The trap floor's first opening comes before anything done on it.
    {"opn_lvl4ruins", "opn_lvl4trapfirst", "clk_trapfirst"},
    {"opn_lvl4trapfirst", "get_basreliefpart1"},
    // The trap floor's scheme and sphere open the way into its game.
    {"use_trapscheme", "win_passtrap"},
    {"use_stonesphere", "win_passtrap"},
    // The trap floor's eye for the guardian, the sand on the unfolded map.
    {"win_passtrap", "get_lvl4allseeingeye", "use_lvl4allseeingeye", "get_lvl4magicsand",
     "clk_unfoldmap", "use_lvl4magicsand", "opn_lvl4desert"},
    // The desert: both runes free the levitation stone for the precipice; the mirror lies
    // behind the chess mechanism and opens the stone cover over the stone heart; the statuette
    // lies behind the chest; the handle and the ladle bring out the hatchet and the sand; the
    // five bells move the boulder.
    {"get_earthrune", "use_earthrune", "get_levitationstone", "use_levitationstone"},
    {"use_airrune", "get_levitationstone"},
    {"get_chesspiece", "use_chesspiece", "get_oldmirror", "use_oldmirror", "get_lvl4stoneheart"},
    {"get_unusuallockpick", "use_unusuallockpick", "get_waterdragonstatuette"},
    {"get_woodenhandle", "use_woodenhandle", "get_hatchet"},
    {"get_woodenladle", "use_woodenladle", "get_lvl4sand"},
    {"get_bell1", "use_bell"},
    {"get_bell2", "use_bell"},
    {"get_bell3", "use_bell"},
    {"get_bell4", "use_bell"},
    // The precipice's stone before its game, which leads to the plateau.
    {"use_levitationstone", "win_onedge", "opn_lvl4plateau"},
    // The plateau's pit fills with the branches, the liana and the sand; the hatchet at the
    // order exit frees the liana and the horns and lets the spider clear the web for the symbol;
    // the hatchet starts the fallen tree, whose win opens the cup's and the vessel's places; the
    // beast parts open the stash and the potion the cover.
    {"get_branches", "use_branches", "use_liana", "use_lvl4sand"},
    {"use_hatchet2", "get_liana", "use_liana"},
    {"use_hatchet2", "get_beasthorns", "use_beasthorns"},
    {"use_hatchet2", "use_stonespider", "use_guardianssymbol"},
    {"get_stonespider", "use_stonespider"},
    {"use_hatchet1", "win_fallentree", "use_ancientcup", "get_taringoblet"},
    {"win_fallentree", "use_soulvessel2", "get_soulvessel3"},
    {"get_ancientcup", "use_ancientcup"},
    {"use_beasthorns", "get_ropeladder"},
    {"use_beasteye", "get_ropeladder"},
    {"use_beastfang", "get_ropeladder"},
    {"use_beasthorns", "get_ancientbook"},
    {"use_beasteye", "get_ancientbook"},
    {"use_beastfang", "get_ancientbook"},
    {"use_beasthorns", "get_stonespider"},
    {"use_beasteye", "get_stonespider"},
    {"use_beastfang", "get_stonespider"},
    {"use_potionvial", "get_ancientcup"},
    {"use_potionvial", "get_firespell"},
    {"use_potionvial", "get_stoneshard2"},
    // The pit's sand, its cut scene and Rick's bag with the fifth bell before the cave.
    {"use_lvl4sand", "opn_lvl4plateauafterpit", "win_ricksbag", "use_bell", "opn_cave"},
    // The cave: the ladder into the chimera statue and its disc for the roots' puzzle, which
    // frees the key part and the stone part; the bag's diary with key part 1 for the locker; the
    // stone heart's statuette and the desert's for the dome and the exhibit's spell for the fire,
    // which uncovers the spear for the obelisk; the snake head and the paw for the staff, whose
    // mini-HO lights the crystal for the obelisk's cover; the three souls into the vessel.
    {"use_ropeladder", "get_woodendisk", "use_woodendisk", "win_roots", "get_keypart3",
     "use_keypart"},
    {"win_roots", "get_stonepart"},
    {"use_powersymbol", "clk_lvl4readdiary2", "get_keypart1", "use_keypart"},
    {"use_lvl4stoneheart", "get_firedragonstatuette", "use_firedragonstatuette", "win_lvl4exhibit"},
    {"use_waterdragonstatuette", "win_lvl4exhibit", "use_icespell", "get_spear", "use_spear",
     "get_potionvial"},
    {"use_icespell", "get_stoneshard1"},
    {"use_spear", "get_snakehead", "use_snakehead", "get_staffoftruth", "use_staffoftruth",
     "win_roots2", "get_litcrystal", "use_litcrystal", "use_soulvessel3"},
    {"use_lionpaw", "get_staffoftruth"},
    {"get_soulvessel1", "use_soulvessel1", "get_soulvessel2", "use_soulvessel2"},
    {"get_soulvessel3", "use_soulvessel3"},
    // The full vessel frees the souls, whose symbol opens the order exit and the way home.
    {"use_soulvessel3", "opn_caveaftervessel", "get_guardianssymbol", "use_guardianssymbol",
     "win_orderexit", "opn_lvl4plateauafterguardiansymb", "opn_zedizasroom", "clk_readricksletter",
     "clk_uselink"},
};

// Steps whose place a room's hook opens, not a part the declarations show.
const std::pair<const char*, const char*> kHookEnabled[] = {
    // The pit's closing plays "gotcaught" and only then raises the beat whose part gives Rick's
    // bag's gate its input, so the hint finds no way into the scene before.
    {"win_ricksbag", "the pit's Close raises opn_lvl4plateauafterpit after the cut scene"},
};

Rules chapterRules() {
  Rules r;
  r.firstEvent = "beg_level4";
  r.members.assign(std::begin(kMembers), std::end(kMembers));
  for (const auto& chain : kChains)
    for (std::size_t i = 1; i < chain.size(); ++i)
      r.mustPrecede.emplace_back(chain[i - 1], chain[i]);
  for (const auto& [step, why] : kHookEnabled) r.hookEnabled[step] = why;
  return r;
}

struct Level4EventList : ChapterEventListTest {
  Level4EventList() : ChapterEventListTest("level4") {}
};

TEST_F(Level4EventList, TheAuthoredListPassesWithTheRegisteredModules) {
  expectListPasses(chapterRules(), level4::tables().progressNames.size());
  EXPECT_EQ(events::readLists(*game).names.back(), "tutor_28");
  // The bonus chapter's entries are on its own track; the story's track gains none of them.
  const rt::Value record(h.pf.profiles.record());
  EXPECT_TRUE(rt::getPath(record, {"progress", "ext", "clk_lvl4readdiary"}).isTable());
  EXPECT_TRUE(rt::getPath(record, {"progress", "std", "clk_lvl4readdiary"}).isNil());
}

// Every listed name is one the chapter's modules define, or the strip's page: the list names
// nothing that no module sets or tests.
TEST_F(Level4EventList, ListsOnlyTheChaptersEvents) {
  std::vector<std::string> members(std::begin(kMembers), std::end(kMembers));
  std::sort(members.begin(), members.end());
  std::vector<std::string> listed(level4::tables().progressNames.begin(),
                                  level4::tables().progressNames.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, members);
}

// ---- the chapter's broken lists ----

// A small chapter in chapter 4's terms: a card with its tool, a zone whose gate one event
// switches off, and a use with a condition the hint record lacks, held back by its blocker row.
Lists fixtureLists() {
  Lists l;
  l.names = {"beg_level4",  "get_briefcase", "get_oil",     "use_oil",     "get_key",
             "get_emblem1", "use_key",       "get_hammer",  "use_hammer",  "get_mask",
             "win_bag",     "use_knife",     "get_compass", "opn_truckend"};
  l.multiUse = {{"use_knife", "win_bag"}};
  l.blockedUse = {{"use_knife", "use_hammer"}};
  return l;
}

Step step(const std::string& event, const std::string& type, const std::string& zone) {
  Step s;
  s.event = event;
  s.hinted = true;
  s.type = type;
  s.room = "rm_lvl4parkinglot";
  s.zone = zone;
  return s;
}

Step cardStep(const std::string& event, const std::string& type) {
  Step s = step(event, type, "inv_complex_briefcase");
  s.room = "int_complex_inv";
  return s;
}

std::vector<Room> fixtureRooms() {
  Step knife = step("use_knife", "use", "zz_truck");
  knife.enabledBy = {"use_hammer"};
  return {
      Room{"rm_lvl4parkinglot",
           {step("get_briefcase", "get", "zz_car"), step("get_oil", "get", "zz_truck"),
            step("use_key", "use", "zz_car"), step("get_hammer", "get", ""),
            // The truck's doors, in the room's view.
            step("use_hammer", "use", ""), step("get_mask", "get", "zz_truck"), knife,
            step("get_compass", "get", "zz_truck")},
           // The compass switches the truck's gate off for good.
           {{"zz_truck", {"get_compass"}}}},
      Room{"inventory4",
           {cardStep("use_oil", "use"), cardStep("get_key", "get"), cardStep("get_emblem1", "get")},
           // The second of the card's two takes removes the briefcase.
           {{"inv_complex_briefcase", {"get_key", "get_emblem1"}}}}};
}

void moveAfter(Lists& l, const std::string& event, const std::string& after) {
  auto& n = l.names;
  n.erase(std::find(n.begin(), n.end(), event));
  n.insert(std::next(std::find(n.begin(), n.end(), after)), event);
}

struct BrokenCase {
  const char* name;
  std::function<void(Lists&, std::vector<Room>&, Rules&)> breakIt;
  std::vector<std::string> faults;
};

const BrokenCase kBroken[] = {
    {"Sound", [](Lists&, std::vector<Room>&, Rules&) {}, {}},
    {"StartingWithTheStorysStart",
     [](Lists& l, auto&, auto&) { l.names.front() = "beg_level1"; },
     {"rule 1: the list starts with 'beg_level1', not 'beg_level4'"}},
    {"AHandlerPartsName",
     [](Lists& l, auto&, auto&) { l.names.push_back("use_oil_inv"); },
     {"rule 1: 'use_oil_inv' is a handler part's name"}},
    {"AMemberMissing",
     [](Lists&, auto&, Rules& r) { r.members = {"tutor_28"}; },
     {"rule 2: 'tutor_28' is not listed (a member of the chapter's table)"}},
    {"AUseBeforeItsTake",
     [](Lists& l, auto&, auto&) { moveAfter(l, "get_hammer", "use_hammer"); },
     {"rule 3: 'use_hammer' is listed before 'get_hammer', which brings its item"}},
    {"ACardEventBeforeItsCard",
     [](Lists& l, auto&, auto&) { moveAfter(l, "get_briefcase", "use_oil"); },
     {"rule 4: 'use_oil' in the card of 'briefcase' is not listed after 'get_briefcase'"}},
    {"AStoryPairReversed",
     [](Lists& l, auto&, Rules& r) {
       r.mustPrecede = {{"get_compass", "opn_truckend"}};
       moveAfter(l, "get_compass", "opn_truckend");
     },
     {"rule 5: 'get_compass' must come before 'opn_truckend'"}},
    {"AZonesStepAfterItsGateIsSwitchedOff",
     [](Lists& l, auto&, auto&) { moveAfter(l, "get_mask", "get_compass"); },
     {"rule 5: 'get_mask' of zz_truck comes after 'get_compass', which ends the zone"}},
    {"ACardEventAfterTheCardsLastTake",
     [](Lists& l, auto&, auto&) { moveAfter(l, "use_oil", "get_emblem1"); },
     {"rule 5: 'use_oil' of inv_complex_briefcase comes after 'get_emblem1', which ends the card"}},
    {"TheCardsFirstTakeEndsNothing",
     [](Lists& l, auto&, auto&) { moveAfter(l, "get_key", "get_emblem1"); },
     {}},
    {"AnExtraConditionWithoutItsBlockerRow",
     [](Lists& l, auto&, auto&) { l.blockedUse.clear(); },
     {"rule 6: 'use_knife' can be offered before 'use_hammer' enables it and no blocker row "
      "names it"}},
};

struct Level4BrokenList : ::testing::TestWithParam<BrokenCase> {};

TEST_P(Level4BrokenList, IsCaughtByName) {
  Lists lists = fixtureLists();
  std::vector<Room> rooms = fixtureRooms();
  Rules rules;
  rules.firstEvent = "beg_level4";
  GetParam().breakIt(lists, rooms, rules);
  EXPECT_EQ(events::check(lists, rooms, rules), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(Lists, Level4BrokenList, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// The toolkit's declarations give both ends by themselves: the gate deleted by the compass's
// part with no part bringing it back, and the card's item removed by its takes.
TEST(Level4EventEnds, ReadFromTheToolkitsDeclarations) {
  kit::RoomDecl decl;
  decl.room = "rm_yard";
  decl.events = {
      kit::take("get_mask", "spr_truck_mask", "zz_truck", "gzz_yard_truck",
                {kit::invAdd("inv_mask", "spr_truck_mask")}, {kit::del("gfx_truck_mask")}),
      kit::take("get_compass", "spr_truck_compass", "zz_truck", "gzz_yard_truck",
                {kit::invAdd("inv_compass", "spr_truck_compass")}, {kit::del("gzz_yard_truck")}),
      kit::take("get_key", "spr_complex_bag_key", "inv_complex_bag", "inv_bag",
                {kit::invRemove("inv_bag"), kit::invAdd("inv_key", "spr_complex_bag_key")}, {}),
      kit::click("clk_lid", "obj_complex_bag_clk_lid", "inv_complex_bag", "inv_bag", {}, {})};
  const kit::RoomView view(decl);
  const auto rooms = events::roomsFromViews({&view});
  Rules rules;
  rules.firstEvent = "beg_level4";
  Lists lists;
  lists.names = {"beg_level4", "get_compass", "get_mask", "get_bag", "get_key", "clk_lid"};
  EXPECT_EQ(
      events::check(lists, rooms, rules),
      (std::vector<std::string>{
          "rule 5: 'get_mask' of zz_truck comes after 'get_compass', which ends the zone",
          "rule 5: 'clk_lid' of inv_complex_bag comes after 'get_key', which ends the card"}));
  lists.names = {"beg_level4", "get_mask", "get_compass", "get_bag", "clk_lid", "get_key"};
  EXPECT_EQ(events::check(lists, rooms, rules), std::vector<std::string>{});
}

}  // namespace
}  // namespace qv::test
