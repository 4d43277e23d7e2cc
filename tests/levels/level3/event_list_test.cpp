// Chapter 3's event list against the rules every order of play must keep, run on the list the
// set-up writes with whatever hint records and declarations the chapter's registered modules
// make, and the hint search on the chapter's own multi-part rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "levels/level3/level3_tables.h"
#include "support/chapter_event_list.h"

namespace qv::test {
namespace {

using events::Lists;
using events::Pair;
using events::Rules;

// Every event chapter 3's modules set, test, read or hint, by module.
const char* const kMembers[] = {
    // rm_desert: the flag the second stone sets, which the arch's opening and the dagger's
    // blocker row read
    "use_stoneheartbrain",
    // rm_sanctuary: the crown's fire, which the jug's blocker row reads
    "use_crownfire",
    // the achievement strip's tutorial page
    "tutor_25",
};

// Pairs the story fixes: what brings an item or opens a place before what needs it.
const Pair kMustPrecede[] = {
    // The thicket's search opens with the machete.
    {"use_machete", "win_thicket"},
    // The branch wakes the totem, whose berries feed the jerboa that frees the vulture's perch
    // for the first Maya symbol.
    {"use_longbranch", "win_ancienttotem"},
    {"win_ancienttotem", "get_berries"},
    {"get_berries", "use_berries"},
    {"use_berries", "get_jeroba"},
    {"get_jeroba", "use_jeroba"},
    {"use_jeroba", "use_mayasymbol1"},
    // The tent moved aside uncovers the cloth and the chisel.
    {"clk_moveasidetent", "get_clothpiece"},
    {"clk_moveasidetent", "get_chisel"},
    // The well's rings turn only once its three missing things are in.
    {"use_poisonousjuice", "win_oldwell"},
    {"use_lvl3coloredglass", "win_oldwell"},
    {"use_mechanismpart", "win_oldwell"},
    // The well's rings free the skeleton's hands, which hold the staff.
    {"win_oldwell", "clk_unclasphands"},
    {"clk_unclasphands", "get_unusualstaff"},
    // Both stones show the dagger, whose video opens the plateau.
    {"use_stoneheartbrain", "clk_ritualdagger"},
    {"clk_ritualdagger", "opn_plateau"},
    // The trap scene's win lets the take-over play; the scroll gives the code, the code the lock,
    // the lock the plate, the plate the globe, whose activation comes with its take.
    {"win_intrap", "opn_plateauafterho"},
    {"use_ancientscroll", "get_bagcode"},
    {"get_bagcode", "use_bagcode"},
    {"use_bagcode", "win_zedizasstuff"},
    {"win_zedizasstuff", "clk_moveawayplate"},
    {"clk_moveawayplate", "get_lvl3deactivatedglobe"},
    {"get_lvl3deactivatedglobe", "get_lvl3activatedglobe"},
    // The minigame's win gives the magic globe, whose take leads on from the plateau.
    {"win_deactivation", "get_magicglobe"},
    {"get_magicglobe", "opn_plateauaftermg"},
    // The lighter's light shows the catacombs' three light points; once they have lit the room
    // its zones open, the obelisk's first among them, where the egg frees the crystal.
    {"use_oldlighter2", "clk_oldlighter21"},
    {"use_oldlighter2", "clk_oldlighter22"},
    {"use_oldlighter2", "clk_oldlighter23"},
    {"clk_oldlighter21", "use_lvl3fossilizedegg"},
    {"clk_oldlighter22", "use_lvl3fossilizedegg"},
    {"clk_oldlighter23", "use_lvl3fossilizedegg"},
    {"use_lvl3fossilizedegg", "get_shiningcrystal"},
    // The summoning staff calls up the guardian, whose encounter opens the way to the ruins.
    {"use_summonstaff", "win_lvl3guard"},
    {"win_lvl3guard", "opn_lvl3ruins"},
    // Each close-up's parts go in before its reward is taken, and the reward is taken before
    // it is used.
    {"use_sharpeningstone", "get_machete"},
    {"use_clothpiece", "get_machete"},
    {"use_cordreel", "get_machete"},
    {"get_machete", "use_machete"},
    {"use_wolfskull", "get_summonstaff"},
    {"use_shiningcrystal", "get_summonstaff"},
    {"use_jinglebell", "get_summonstaff"},
    {"get_summonstaff", "use_summonstaff"},
    {"use_mageseal1", "get_spellscroll"},
    {"use_mageseal2", "get_spellscroll"},
    {"get_spellscroll", "use_spellscroll"},
    {"use_jewelstone", "get_guardiansamulet"},
    {"use_crossbowtrigger", "get_loadedcrossbow"},
    {"use_crossbowstring", "get_loadedcrossbow"},
    {"use_bolt", "get_loadedcrossbow"},
    {"use_gear", "get_loadedcrossbow"},
    {"get_loadedcrossbow", "use_loadedcrossbow"},
    // The fastener leads into the travel notes, whose win brings the third stone; the stones
    // give the gear, which goes into the crossbow.
    {"use_fastenerpart", "win_travelnotes"},
    {"win_travelnotes", "use_jewelstone"},
    {"use_jewelstone", "get_gear"},
    {"get_gear", "use_gear"},
    // The magic amulet on the obelisk leads into its charging, whose win makes it takeable.
    {"use_magicamulet", "win_amuletcharging"},
    {"win_amuletcharging", "get_chargedmagicamulet"},
    // The lighter lights the pedestal's search, whose win frees the bracelet; the hint parts
    // start the cover, whose win shows the door scene, whose note and doors lead on to the
    // sanctuary.
    {"use_oldlighter3", "win_pedestal"},
    {"win_pedestal", "get_antiquebracelet"},
    {"use_hintpart", "win_pedestal2"},
    {"win_pedestal2", "opn_doors"},
    {"opn_doors", "clk_zedizanotes"},
    {"clk_zedizanotes", "win_doors"},
    // The mage statue gives its amulet up for the staff and the spell scroll.
    {"use_magicstaff", "get_magicamulet"},
    {"use_spellscroll", "get_magicamulet"},
    // The door scene's win opens the sanctuary. Its trap's first click frees the crossbow's
    // place, whose shot frees the jug; the crown's fire lets the jug be filled, and the filled
    // jug goes onto the altar.
    {"win_doors", "opn_sanctuary"},
    {"clk_trapfirst", "use_loadedcrossbow"},
    {"use_loadedcrossbow", "get_jug"},
    {"use_crownfire", "use_jug"},
    {"use_jug", "get_darkwaterjug"},
    {"get_darkwaterjug", "use_darkwaterjug"},
    // The fire circle's finale: the flare shows the guardian, his click opens the card game, and
    // its win leads to the crossing.
    {"opn_firecircle", "clk_onguardian"},
    {"clk_onguardian", "win_cardgame"},
    {"win_cardgame", "opn_firecircleaftermg"},
    // The guardian's amulet and the dark water on the altar lead into the ritual, whose win
    // leaves the charged amulet in the bowl.
    {"use_guardiansamulet", "win_lvl3ritual"},
    {"use_darkwaterjug", "win_lvl3ritual"},
    {"win_lvl3ritual", "get_chargedguardianamulet"},
};

constexpr const char* kPlateauTakenOver =
    "the plateau's entry after the trap scene's win plays the take-over, which opens both zones "
    "and the scroll's place, and the won scene leads straight back into that entry";

// Steps that a room's hook, not an event's part, makes possible.
const std::pair<const char*, const char*> kHookEnabled[] = {
    {"get_mayasymbol2", kPlateauTakenOver},   {"get_snakescales", kPlateauTakenOver},
    {"use_ancientscroll", kPlateauTakenOver}, {"use_bagcode", kPlateauTakenOver},
    {"win_zedizasstuff", kPlateauTakenOver},  {"clk_moveawayplate", kPlateauTakenOver},
    {"get_jinglebell2", kPlateauTakenOver},   {"get_lvl3deactivatedglobe", kPlateauTakenOver},
    {"use_magicpaint", kPlateauTakenOver},    {"use_lvl3activatedglobe", kPlateauTakenOver},
};

Rules chapterRules() {
  Rules r;
  r.firstEvent = "beg_level3";
  r.members.assign(std::begin(kMembers), std::end(kMembers));
  r.mustPrecede.assign(std::begin(kMustPrecede), std::end(kMustPrecede));
  for (const auto& [step, why] : kHookEnabled) r.hookEnabled[step] = why;
  return r;
}

struct Level3EventList : ChapterEventListTest {
  Level3EventList() : ChapterEventListTest("level3") {}
};

TEST_F(Level3EventList, TheGivenListPassesWithTheRegisteredModules) {
  expectListPasses(chapterRules(), level3::tables().progressNames.size());
}

// The desert's pairs hold the list to the story's order: each one put the other way round is
// caught by name.
TEST_F(Level3EventList, TheDesertsPairsCatchTheirStepsSwapped) {
  const Lists given = events::readLists(*game);
  const auto rooms = chapterRooms();
  for (const auto& [a, b] : kMustPrecede) {
    SCOPED_TRACE(a + " < " + b);
    Lists swapped = given;
    auto ia = std::find(swapped.names.begin(), swapped.names.end(), a);
    auto ib = std::find(swapped.names.begin(), swapped.names.end(), b);
    ASSERT_NE(ia, swapped.names.end());
    ASSERT_NE(ib, swapped.names.end());
    std::iter_swap(ia, ib);
    const auto faults = events::check(swapped, rooms, chapterRules());
    EXPECT_NE(
        std::find(faults.begin(), faults.end(), "rule 5: '" + a + "' must come before '" + b + "'"),
        faults.end());
  }
}

// The desert's, the catacombs', the ruins' and the sanctuary's zones end with their last pick-ups:
// a step of a zone listed after that pick-up would find the zone's gate gone, and the checker
// names it.
struct ZoneEndCase {
  const char* step;
  const char* end;
  const char* zone;
};

const ZoneEndCase kZoneEnds[] = {
    {"use_exhaustpipe", "get_cactusjuice", "zz_thicket"},
    {"use_mechanismpart", "get_stonebrain", "zz_oldwell"},
    {"use_mayasymbol2", "get_exhaustpipe", "zz_waggon"},
    {"use_longbranch", "get_magicpaint", "zz_ancienttotem"},
    {"get_jinglebell4", "get_deathdate", "zz_fallen"},
    {"get_wolfskull", "get_crossbowtrigger", "zz_tombstone"},
    // The sanctuary's: the fountain goes with the dark water, the altar with the second of its
    // two uses, the trap and the niche with the second of their pick-ups.
    {"get_crossbowstring", "get_darkwaterjug", "zz_oldfountain"},
    {"get_mageseal2", "use_darkwaterjug", "zz_ancientaltar"},
    {"get_brokencrossbow", "get_jug", "zz_trap"},
    {"get_magicstaff", "get_metalflower", "zz_niche"},
    {"get_antiquebracelet", "win_pedestal2", "zz_pedestal"},
    {"get_scroll", "use_chargedguardianamulet", "zz_guardianstatue"},
    {"get_hintpart2", "get_magicfire", "zz_magestatue"},
    {"get_crown", "use_chargedwarrioramulet", "zz_warriorstatue"},
};

TEST_F(Level3EventList, AStepListedAfterItsZonesLastPickUpIsCaught) {
  const Lists given = events::readLists(*game);
  const auto rooms = chapterRooms();
  for (const auto& c : kZoneEnds) {
    SCOPED_TRACE(c.step);
    Lists moved = given;
    auto& n = moved.names;
    n.erase(std::find(n.begin(), n.end(), c.step));
    n.insert(std::find(n.begin(), n.end(), c.end) + 1, c.step);
    const auto faults = events::check(moved, rooms, chapterRules());
    EXPECT_NE(std::find(faults.begin(), faults.end(),
                        std::string("rule 5: '") + c.step + "' of " + c.zone + " comes after '" +
                            c.end + "', which ends the zone"),
              faults.end());
  }
}

const std::vector<std::string> kThreeBells = {"get_jinglebell1", "get_jinglebell2",
                                              "get_jinglebell3"};
const std::vector<std::string> kTwoStones = {"get_jewelstone1", "get_jewelstone2"};

// The hint search on the chapter's own tables; the records stand in for their modules' in rooms
// that hold no other step the search could offer first (the catacombs, built, offer their own).
const HintCase kHintCases[] = {
    {"three bells", {"use_jinglebell@rm_firecircle"}, kThreeBells, "rm_firecircle", ""},
    {"all four bells",
     {"use_jinglebell@rm_firecircle"},
     plus(kThreeBells, {"get_jinglebell4"}),
     "rm_firecircle",
     "use_jinglebell"},
    {"two jewel stones", {"use_jewelstone@rm_sanctuary"}, kTwoStones, "rm_sanctuary", ""},
    {"the travel notes won without the first two stones",
     {"use_jewelstone@rm_sanctuary"},
     {"win_travelnotes"},
     "rm_sanctuary",
     ""},
    {"the third stone from the travel notes",
     {"use_jewelstone@rm_sanctuary"},
     plus(kTwoStones, {"win_travelnotes"}),
     "rm_sanctuary",
     "use_jewelstone"},
};

struct Level3HintTest : Level3EventList, ::testing::WithParamInterface<HintCase> {};

// Only the multi-part rows are asked about: the records of a built room at that place go.
TEST_P(Level3HintTest, OffersTheMultiPartUsesOnlyWithEveryPart) {
  const auto& c = GetParam();
  EXPECT_EQ(offered(c, Records::Replacing), c.offered.empty() ? "nil" : c.offered);
}

INSTANTIATE_TEST_SUITE_P(RealTables, Level3HintTest, ::testing::ValuesIn(kHintCases), hintCaseName);

}  // namespace
}  // namespace qv::test
