// The chapter's event list against the rules every order of play must keep: run on the list
// the set-up writes, with whatever hint records the chapter's registered modules declare, and
// on small broken lists, each of which must be caught by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "support/event_list_check.h"
#include "support/harness.h"

namespace qv::test {
namespace {

using events::Lists;
using events::Pair;
using events::Room;
using events::Rules;
using events::Step;

// Chapter 1's list starts with its opening.
constexpr const char* kFirstEvent = "beg_level1";

// Every event chapter 1's modules set, test, read, hint or show as a tutorial, by module.
const char* const kMembers[] = {
    // rm_parkinglot
    "get_manpurse",
    "get_bowlwithwater",
    "get_amonogram",
    "get_amberrune",
    "get_mayamask",
    "get_replicabowl",
    "get_nmonogram",
    "get_switch",
    "get_serialnumber",
    "get_pigeonfeather",
    "get_electriccabledetector",
    "get_wrench",
    "get_scissors",
    "use_bowlwithwater",
    "use_wrench",
    "use_replicabowl",
    "use_cane",
    "use_scissors",
    "use_magnifier",
    "use_seeds",
    "use_switch",
    "use_accesscard",
    "use_electriccabledetector",
    "use_galleryaddress",
    "use_researcherswin",
    "clk_backdoorfirst",
    "clk_removepipesand",
    "clk_parkinglotdlg",
    "beg_level1",
    "opn_parkinglot",
    "opn_parkinglotalarmoff",
    "tutor_1",
    "opn_billboard",
    "tutor_3",
    "tutor_enable",
    "tutor_2",
    "opn_parkinglotbbt",
    "tutor_15",
    "tutor_22",
    "tutor_14",
    "tutor_8",
    "win_repairworks",
    "tutor_13",
    "tutor_12",
    // rm_arthursstudy
    "get_folder",
    "get_drawerkey",
    "get_brokenarm",
    "get_patternpart1",
    "get_arthursnotes",
    "get_artifactlist",
    "get_arthursmedallion",
    "get_cane",
    "get_patternpart3",
    "get_necklace",
    "get_oldmap",
    "get_bonerune",
    "get_antiqueknife",
    "get_pictureofexhibits",
    "get_patternpart2",
    "get_mysteriousmirror",
    "use_patternpart",
    "use_drawerkey",
    "use_notewithpassword",
    "use_mayamask",
    "use_antiqueknife",
    "use_africanmask",
    "use_arthursnotes",
    "use_pictureofexhibits",
    "use_amberrune",
    "use_bonerune",
    "use_activatedmagicball",
    "clk_openwardrobe",
    "clk_reademail",
    "clk_clearoffsand",
    "opn_arthursstudy",
    "opn_arthursdeskmedallion",
    "opn_arthursstudyarthur",
    "opn_arthursdeskscare",
    "tutor_10",
    "win_arthursdesk",
    // rm_alley
    "get_africanmask",
    "get_fang1",
    "get_fuel",
    "get_redbutton",
    "get_chain",
    "get_ignitionkeys",
    "get_zedizasbracelet",
    "get_handfinger2",
    "get_fang3",
    "get_strangesand",
    "get_dollar",
    "get_galleryaddress",
    "use_awl2",
    "use_caramulet",
    "use_awl1",
    "use_deerstatuette",
    "use_scarab",
    "use_eyeofhorus",
    "use_handkerchief",
    "use_artifactlist",
    "clk_alleyfirst",
    "opn_alley",
    "tutor_17",
    // rm_neargallery
    "get_scarab",
    "get_fang2",
    "get_antirust",
    "get_awl",
    "get_fishshell",
    "get_caramulet",
    "get_carabiners",
    "get_token",
    "get_deerstatuette",
    "use_arthursmedallion",
    "use_mechanicarm",
    "use_ancientdiadem",
    "use_redbutton",
    "use_ignitionkeys",
    "use_fishingrod",
    "use_antirust",
    "use_metalbrush",
    "use_oldmap",
    "use_chainwithcarabiners",
    "clk_connectchain",
    "clk_startboat",
    "clk_castrod1",
    "clk_detachcarabiner1",
    "clk_poweron",
    "clk_neargalleryfirst",
    "opn_neargallery",
    "opn_neargalleryboat",
    "use_connectchainbuttonkey",
    "use_brushantirust",
    // rm_subway
    "get_magnifier",
    "get_line",
    "get_shoe",
    "get_stick",
    "get_metalbrush",
    "get_bulb",
    "get_ancientdiadem",
    "get_enginepart",
    "get_historytextbook",
    "use_token",
    "use_fuel",
    "use_bulb",
    "use_enginepart",
    "use_shoe",
    "use_serialnumber",
    "use_pigeonfeather",
    "use_mysteriousmirror",
    "use_strangesand",
    "use_magicball",
    "use_fishshell",
    "use_matches",
    "use_zedizasbracelet",
    "clk_unscrewbulb",
    "clk_takeoutbox",
    "opn_subway",
    "opn_subwayaftertablet",
    "use_feathersandshellmatches",
    "win_oldcarriage",
    // rm_guardsroom
    "get_matches",
    "get_disk",
    "get_notebook",
    "get_seeds",
    "get_handfinger1",
    "get_hook",
    "get_eyeofhorus",
    "get_clues2",
    "use_soccerfigurine",
    "use_dollar",
    "use_disk",
    "clk_pullhandle",
    "clk_printscreen",
    "opn_guardsroom",
    "win_vendingmachine",
    "win_monitors",
    // rm_showroom
    "get_clues3",
    "get_handkerchief",
    "use_powernecklace",
    "use_notebook",
    "opn_showroom",
    "opn_showroomafterho",
    // ho_lookintopast
    "win_lookintopast",
    "tutor_6",
    "tutor_7",
    // ho_opposition
    "win_opposition",
    "opn_opposition",
    // ho_ritual
    "win_ritual",
    // ho_exhibits
    "win_exhibits",
    "opn_exhibits",
    "use_holvl1weight",
    "use_holvl1hat",
    "use_holvl1spray",
    "use_holvl1diamond",
    "use_holvl1boxamulet",
    "use_holvl1knife",
    // mg_connections
    "get_notewithpassword",
    "get_clues1",
    "win_connections",
    // mg_onmap
    "win_onmap",
    // mg_figurines
    "get_soccerfigurine",
    "win_figurines",
    // inventory1
    "get_accesscard",
    "use_amonogram",
    "use_nmonogram",
    "clk_readdiary",
    "clk_readdiary2",
    "clk_readdiary3",
    "clk_readbusinesscard",
    "get_mechanicarm",
    "use_handfinger",
    "get_powernecklace",
    "use_fang",
    "get_hints",
    "use_clues",
    "clk_openfolder",
    "get_fishingrod",
    "use_line",
    "use_hook",
    "use_hints",
    "get_chainwithcarabiners",
    "use_carabiners",
    "use_anmonograms",
    "tutor_4",
    "tutor_9",
    "win_ancienttablet",
    "win_folder",
    // the achievement tutorial and the map button
    "tutor_11",
    "tutor_16",
};

// Pairs the story fixes: what brings an item or opens a place before what needs it.
const Pair kMustPrecede[] = {
    // The subway's ritual-place gate is shown, shut and opened again by these three.
    {"opn_subwayaftertablet", "use_magicball"},
    {"use_magicball", "get_mysteriousmirror"},
    // The alley: Zediza only after Opposition; drops are refused while she talks.
    {"opn_alley", "win_opposition"},
    // Opposition's opening plays before any of its finds.
    {"opn_opposition", "win_opposition"},
    {"win_opposition", "clk_alleyfirst"},
    {"clk_alleyfirst", "use_artifactlist"},
    {"use_artifactlist", "get_galleryaddress"},
    // The attack opens Opposition; its win brings Zediza's tutorial and the globe; her address
    // sets off for the near gallery from the car park.
    {"opn_alley", "opn_opposition"},
    {"win_opposition", "tutor_17"},
    {"win_opposition", "use_magicball"},
    {"get_galleryaddress", "use_galleryaddress"},
    {"use_galleryaddress", "opn_neargallery"},
    {"clk_alleyfirst", "get_africanmask"},
    {"clk_alleyfirst", "get_fang1"},
    {"clk_alleyfirst", "get_fuel"},
    {"clk_alleyfirst", "get_redbutton"},
    {"clk_alleyfirst", "get_chain"},
    {"clk_alleyfirst", "get_ignitionkeys"},
    {"clk_alleyfirst", "get_zedizasbracelet"},
    {"clk_alleyfirst", "get_handfinger2"},
    {"clk_alleyfirst", "get_fang3"},
    {"clk_alleyfirst", "get_strangesand"},
    {"clk_alleyfirst", "get_dollar"},
    {"get_galleryaddress", "use_awl2"},
    {"get_galleryaddress", "use_caramulet"},
    {"get_galleryaddress", "use_awl1"},
    {"get_galleryaddress", "use_deerstatuette"},
    {"get_galleryaddress", "use_scarab"},
    {"get_galleryaddress", "use_eyeofhorus"},
    {"get_galleryaddress", "use_handkerchief"},
    // The cane frees the Maya mask; both masks open the casket with the old map.
    {"use_cane", "get_mayamask"},
    {"use_mayamask", "get_oldmap"},
    {"use_africanmask", "get_oldmap"},
    // The awl opens the van and the bars' panel, the deer the bars' door.
    {"use_awl2", "get_fang1"},
    {"use_awl2", "get_africanmask"},
    {"use_awl1", "get_redbutton"},
    {"use_deerstatuette", "get_chain"},
    {"use_deerstatuette", "get_ignitionkeys"},
    // The car amulet opens the van's safe with the fuel; the casket holds the third fang too.
    {"use_caramulet", "get_fuel"},
    {"use_scarab", "get_fang3"},
    {"use_eyeofhorus", "get_fang3"},
    // The carabiners complete the chain for the boat, whose departure frees the hatch.
    {"clk_detachcarabiner1", "get_carabiners"},
    {"use_carabiners", "get_chainwithcarabiners"},
    {"use_chainwithcarabiners", "clk_connectchain"},
    {"use_redbutton", "clk_startboat"},
    {"use_ignitionkeys", "clk_startboat"},
    {"clk_connectchain", "clk_startboat"},
    {"clk_startboat", "opn_neargalleryboat"},
    {"opn_neargalleryboat", "use_oldmap"},
    {"opn_neargalleryboat", "use_fishingrod"},
    {"use_oldmap", "win_onmap"},
    {"win_onmap", "opn_subway"},
    // The diadem opens the installation's hand; antirust and brush the tower's door.
    {"use_ancientdiadem", "get_antirust"},
    {"use_arthursmedallion", "get_antirust"},
    {"use_antirust", "get_token"},
    {"use_metalbrush", "get_token"},
    {"use_antirust", "clk_poweron"},
    {"use_metalbrush", "clk_poweron"},
    // The token opens the turnstile; the magnifier reads the serial number for the booth.
    {"use_token", "get_magnifier"},
    {"use_magnifier", "get_serialnumber"},
    {"use_serialnumber", "clk_takeoutbox"},
    {"clk_takeoutbox", "get_enginepart"},
    {"use_bulb", "use_fuel"},
    {"use_bulb", "use_enginepart"},
    {"use_fuel", "win_oldcarriage"},
    {"use_enginepart", "win_oldcarriage"},
    {"win_oldcarriage", "opn_guardsroom"},
    // Thumb and middle finger make the mechanic arm: Figurines, table soccer, monitors.
    {"use_scarab", "get_handfinger2"},
    {"use_eyeofhorus", "get_handfinger2"},
    {"get_mechanicarm", "use_mechanicarm"},
    {"use_mechanicarm", "win_figurines"},
    {"use_soccerfigurine", "clk_pullhandle"},
    {"clk_pullhandle", "get_disk"},
    {"clk_pullhandle", "get_notebook"},
    {"use_disk", "clk_printscreen"},
    {"clk_printscreen", "get_clues2"},
    {"get_clues2", "win_monitors"},
    // The guards' room: its first entry comes before anything is taken there, and the
    // figurine's use takes the matches first.
    {"opn_guardsroom", "get_matches"},
    {"opn_guardsroom", "get_handfinger1"},
    {"opn_guardsroom", "get_eyeofhorus"},
    {"get_matches", "use_soccerfigurine"},
    {"use_disk", "get_clues2"},
    {"win_monitors", "opn_showroom"},
    // Zediza in the subway, in the replay's order of the parts bound there: the power shows
    // her, the guards' room's first entry takes her away, the showroom's twins bring her back.
    {"clk_poweron", "opn_guardsroom"},
    {"opn_guardsroom", "get_clues3"},
    {"opn_guardsroom", "get_handkerchief"},
    // The showroom's scene gate lights up with the necklace.
    {"use_powernecklace", "opn_exhibits"},
    // The subway's coin slot needs the power.
    {"clk_poweron", "use_token"},
    // The handkerchief clears the alley's sand; the dollar the seeds and the hook.
    {"use_handkerchief", "get_strangesand"},
    {"use_handkerchief", "get_dollar"},
    {"use_dollar", "win_vendingmachine"},
    {"win_vendingmachine", "get_seeds"},
    {"win_vendingmachine", "get_hook"},
    // Arthur's study: what lies inside is reached once its place is open.
    {"clk_openwardrobe", "get_folder"},
    {"clk_openwardrobe", "get_drawerkey"},
    {"use_drawerkey", "get_patternpart1"},
    {"use_drawerkey", "get_arthursnotes"},
    {"use_patternpart", "get_brokenarm"},
    {"clk_clearoffsand", "use_antiqueknife"},
    {"use_antiqueknife", "use_mayamask"},
    {"use_amberrune", "get_antiqueknife"},
    {"use_bonerune", "get_antiqueknife"},
    {"use_amberrune", "get_pictureofexhibits"},
    {"use_bonerune", "get_pictureofexhibits"},
    {"use_arthursnotes", "win_connections"},
    {"use_pictureofexhibits", "win_connections"},
    {"get_folder", "opn_arthursstudyarthur"},
    {"opn_arthursstudyarthur", "use_activatedmagicball"},
    {"clk_reademail", "opn_arthursdeskscare"},
    {"get_arthursmedallion", "opn_arthursdeskmedallion"},
    // The study's opening sends the player into Look into the past, whose openings show the
    // first two pages one at a time and whose close after the win the last one.
    {"opn_arthursstudy", "win_lookintopast"},
    {"tutor_6", "tutor_7"},
    {"tutor_7", "win_lookintopast"},
    {"win_lookintopast", "tutor_10"},
    // Wins before what their rewards enable.
    {"win_lookintopast", "clk_openwardrobe"},
    // The information board with both items sends the player into Connections.
    {"use_arthursnotes", "win_connections"},
    {"use_pictureofexhibits", "win_connections"},
    {"win_connections", "get_notewithpassword"},
    {"win_connections", "get_clues1"},
    {"use_notewithpassword", "win_arthursdesk"},
    {"win_arthursdesk", "clk_reademail"},
    {"opn_arthursdeskscare", "get_artifactlist"},
    {"opn_arthursdeskscare", "get_arthursmedallion"},
    {"use_powernecklace", "win_exhibits"},
    // Exhibits: the first entry marks the six exhibits that the in-scene uses free; the win
    // needs every one of them found.
    {"opn_exhibits", "use_holvl1weight"},
    {"opn_exhibits", "use_holvl1hat"},
    {"opn_exhibits", "use_holvl1spray"},
    {"opn_exhibits", "use_holvl1diamond"},
    {"opn_exhibits", "use_holvl1boxamulet"},
    {"opn_exhibits", "use_holvl1knife"},
    {"use_holvl1weight", "win_exhibits"},
    {"use_holvl1hat", "win_exhibits"},
    {"use_holvl1spray", "win_exhibits"},
    {"use_holvl1diamond", "win_exhibits"},
    {"use_holvl1boxamulet", "win_exhibits"},
    {"use_holvl1knife", "win_exhibits"},
    {"win_exhibits", "use_hints"},
    {"win_figurines", "get_soccerfigurine"},
    {"win_folder", "get_hints"},
    {"win_ancienttablet", "opn_subwayaftertablet"},
    {"win_repairworks", "opn_parkinglotalarmoff"},
    {"win_ritual", "use_activatedmagicball"},
    // Ritual's win clears the ritual place: the four offerings lie there first.
    {"use_pigeonfeather", "win_ritual"},
    {"use_strangesand", "win_ritual"},
    {"use_fishshell", "win_ritual"},
    {"use_magicball", "win_ritual"},
    {"use_activatedmagicball", "get_mysteriousmirror"},
    {"use_notebook", "get_clues3"},
    // The showroom: the sand man stands guard until the necklace; Zediza takes the notebook
    // only after her talk, and hands both items over once she has written in it.
    {"opn_showroom", "use_powernecklace"},
    {"win_exhibits", "opn_showroomafterho"},
    {"opn_showroomafterho", "use_notebook"},
    {"use_notebook", "get_handkerchief"},
    // Close-up cards: each card's events after the take of its item.
    {"use_anmonograms", "clk_readdiary"},
    {"clk_readbusinesscard", "get_accesscard"},
    {"get_manpurse", "use_amonogram"},
    {"get_brokenarm", "use_handfinger"},
    {"use_handfinger", "get_mechanicarm"},
    {"get_necklace", "use_fang"},
    {"use_fang", "get_powernecklace"},
    {"get_folder", "clk_openfolder"},
    {"clk_openfolder", "use_clues"},
    {"use_clues", "win_folder"},
    {"get_stick", "use_line"},
    {"get_stick", "use_hook"},
    {"use_line", "get_fishingrod"},
    {"use_hook", "get_fishingrod"},
    {"get_chain", "use_carabiners"},
    {"use_hints", "win_ancienttablet"},
    // Arthur's first dialogue follows the intro; the circuit's pages come with its first
    // openings, and its opening takes the wrench first.
    {"beg_level1", "clk_parkinglotdlg"},
    {"use_accesscard", "tutor_13"},
    {"tutor_13", "tutor_12"},
    {"get_wrench", "win_repairworks"},
    // The scan: the car park blocks these until the cable is found.
    {"use_electriccabledetector", "use_researcherswin"},
    {"use_researcherswin", "clk_removepipesand"},
    {"clk_removepipesand", "use_accesscard"},
    {"use_accesscard", "win_repairworks"},
    // The car park: the opening's stages; the box's switch frees the wrench and the detector;
    // the water fills the bowl; the door takes the bowl once the alarm is off.
    {"beg_level1", "clk_parkinglotdlg"},
    {"clk_parkinglotdlg", "opn_parkinglot"},
    {"use_switch", "get_wrench"},
    {"use_switch", "get_electriccabledetector"},
    {"use_wrench", "use_replicabowl"},
    {"use_replicabowl", "get_bowlwithwater"},
    {"use_seeds", "get_pigeonfeather"},
    {"win_repairworks", "use_bowlwithwater"},
    // The scan's layer covers the room: the car-park steps that can still be open then, and
    // that the scan's own blocker rows leave out, come after the find.
    {"use_researcherswin", "use_scissors"},
    {"use_researcherswin", "get_amberrune"},
    // The near gallery: the guard first; the hand frees the scarab and the antirust; the rod
    // brings the shell up; the door's and the boat's markers go with the last of their steps.
    {"opn_neargallery", "clk_neargalleryfirst"},
    {"clk_neargalleryfirst", "get_awl"},
    {"clk_neargalleryfirst", "get_deerstatuette"},
    {"clk_neargalleryfirst", "clk_detachcarabiner1"},
    {"use_arthursmedallion", "get_scarab"},
    {"use_ancientdiadem", "get_scarab"},
    // The boat starts once all three of its steps are in; the tower's door opens with the
    // second of antirust and brush.
    {"use_connectchainbuttonkey", "clk_startboat"},
    {"use_brushantirust", "clk_poweron"},
    {"use_brushantirust", "get_token"},
    {"get_carabiners", "use_carabiners"},
    {"use_redbutton", "use_connectchainbuttonkey"},
    {"use_ignitionkeys", "use_connectchainbuttonkey"},
    {"clk_connectchain", "use_connectchainbuttonkey"},
    {"use_antirust", "use_brushantirust"},
    {"use_metalbrush", "use_brushantirust"},
    {"use_fishingrod", "clk_castrod1"},
    {"clk_castrod1", "get_fishshell"},
    // The subway: Zediza's talk before the bracelet, the bracelet before her textbook; the
    // shoe opens the semaphore's door to the bulb; the four offerings before the magic ball,
    // which the pentagram's gate lets in; the mirror's place re-armed by its take.
    {"opn_subway", "use_zedizasbracelet"},
    {"use_zedizasbracelet", "get_historytextbook"},
    {"use_token", "get_line"},
    {"use_token", "get_shoe"},
    {"use_shoe", "clk_unscrewbulb"},
    {"clk_unscrewbulb", "get_bulb"},
    {"get_bulb", "use_bulb"},
    {"get_enginepart", "use_enginepart"},
    {"opn_subwayaftertablet", "use_pigeonfeather"},
    {"opn_subwayaftertablet", "use_strangesand"},
    {"opn_subwayaftertablet", "use_fishshell"},
    {"opn_subwayaftertablet", "use_matches"},
    {"use_pigeonfeather", "use_feathersandshellmatches"},
    {"use_strangesand", "use_feathersandshellmatches"},
    {"use_fishshell", "use_feathersandshellmatches"},
    {"use_matches", "use_feathersandshellmatches"},
    {"use_feathersandshellmatches", "use_magicball"},
    {"get_mysteriousmirror", "use_mysteriousmirror"},
};

// The rows the car park adds to the blocked uses while the cable scan is pending.
const char* const kScanBlocked[] = {"clk_backdoorfirst", "get_manpurse",    "get_amonogram",
                                    "get_replicabowl",   "get_nmonogram",   "get_wrench",
                                    "use_wrench",        "use_replicabowl", "get_bowlwithwater"};

// Steps that a room's hook, not an event's part, makes possible.
const std::pair<const char*, const char*> kHookEnabled[] = {
    {"use_scissors", "the billboard zone's hooks set the plain flag opn_billboard"},
    {"win_arthursdesk", "the desk zone's Open enters the code once the note lies there"},
    {"win_vendingmachine", "the vending zone's Open runs the code test once the dollar is in"},
    {"win_monitors", "the monitors zone's Open runs the switch test once the printout is taken"},
    {"use_activatedmagicball",
     "the study's Open seats Arthur once the folder is taken, long before the ball is activated"},
    {"use_notebook",
     "the showroom's Open starts Zediza's talk on the return from the won scene, which the hint "
     "offers first in the room"},
};

// Events done only after another, though no blocker row says so.
const Pair kDoneOnlyAfter[] = {
    // The four offerings go onto the ritual place, which the pentagram opens.
    {"use_feathersandshellmatches", "opn_subwayaftertablet"},
};

Rules chapterRules() {
  Rules r;
  r.firstEvent = kFirstEvent;
  r.doneOnlyAfter.assign(std::begin(kDoneOnlyAfter), std::end(kDoneOnlyAfter));
  r.members.assign(std::begin(kMembers), std::end(kMembers));
  r.mustPrecede.assign(std::begin(kMustPrecede), std::end(kMustPrecede));
  for (const char* event : kScanBlocked) r.runtimeBlocked.emplace_back(event, "use_researcherswin");
  r.cardSources["ancienttablet"] = "win_exhibits";
  for (const auto& [step, why] : kHookEnabled) r.hookEnabled[step] = why;
  return r;
}

// The rooms as the chapter's loaded modules declare them (every registered module that declares,
// so a module joins the check by being registered), and the rest as their hint records do.
std::vector<Room> chapterRooms(Context& ctx, const rt::Table& game) {
  const auto declared = kit::declaredRooms(ctx);
  std::vector<const kit::RoomView*> views;
  for (const auto& room : declared) views.push_back(&room->view());
  std::vector<Room> rooms = events::roomsFromViews(views);
  for (auto& room : events::roomsFromHints(game)) {
    const bool viewed = std::any_of(rooms.begin(), rooms.end(),
                                    [&room](const Room& r) { return r.name == room.name; });
    if (!viewed) rooms.push_back(std::move(room));
  }
  return rooms;
}

TEST(EventListTest, TheAuthoredListPassesWithTheRegisteredModules) {
  Harness h;
  h.game.launch();
  h.pf.profiles.add("tester");
  h.run("common.ProfileSetIos('tester', true)");
  h.run("common.LevelSwitch('level1')");
  h.tick(1.5);
  auto game = h.rt.global("game").table();
  ASSERT_TRUE(game);
  const Lists lists = events::readLists(*game);
  ASSERT_FALSE(lists.names.empty());
  EXPECT_EQ(events::check(lists, chapterRooms(h.game.ctx(), *game), chapterRules()),
            std::vector<std::string>{});
  // Each loaded room of the chapter's list is among the declared, so none is read from its hint
  // records alone.
  const auto declared = kit::declaredRooms(h.game.ctx());
  if (auto names = game->get("room_names").table()) {
    for (const rt::Value& name : names->list()) {
      if (!name.isString() || !name.str().starts_with("rm_") || !h.rt.module(name.str())) continue;
      EXPECT_TRUE(std::any_of(declared.begin(), declared.end(), [&name](const auto& room) {
        return room->view().room() == name.str();
      })) << name.str();
    }
  }
  // A flag call on a name without an entry means a name the list lacks.
  EXPECT_EQ(h.countLogged("has no entry in the"), 0u);
}

// A small well-formed chapter: a key taken and used, a card with its own event, a lever that
// opens a box in another zone, with the blocker row that keeps the hint from offering the coin
// first.
Rules fixtureRules() {
  Rules r;
  r.firstEvent = kFirstEvent;
  return r;
}

Lists fixtureLists() {
  Lists l;
  l.names = {"beg_level1",     "get_key",
             "use_key",        "get_letter",
             "clk_readletter", "clk_lever",
             "get_coin",       "get_ring1",
             "get_ring2",      "use_ring",
             "win_box",        "opn_subwayaftertablet",
             "use_magicball",  "get_mysteriousmirror"};
  l.multiObject = {{"use_ring", 2}};
  l.multiUse = {{"use_magicball", "win_box"}};
  l.blockedUse = {{"get_coin", "clk_lever"}};
  return l;
}

Step step(const std::string& event, const std::string& type, const std::string& zone,
          std::vector<std::string> enabledBy = {}) {
  Step s;
  s.event = event;
  s.hinted = true;
  s.type = type;
  s.room = "rm_hall";
  s.zone = zone;
  s.enabledBy = std::move(enabledBy);
  return s;
}

std::vector<Room> fixtureRooms() {
  Step card = step("clk_readletter", "click", "inv_complex_letter");
  card.room = "int_complex_inv";
  return {Room{"rm_hall",
               {step("get_key", "get", ""), step("use_key", "use", "zz_door"),
                step("clk_lever", "click", "zz_wall"),
                step("get_coin", "get", "zz_box", {"clk_lever"})},
               {}},
          Room{"inventory9", {card}, {}}};
}

struct BrokenCase {
  const char* name;
  std::function<void(Lists&, std::vector<Room>&, Rules&)> breakIt;
  std::vector<std::string> faults;
};

void moveBefore(Lists& l, const std::string& event, const std::string& before) {
  auto& n = l.names;
  n.erase(std::find(n.begin(), n.end(), event));
  n.insert(std::find(n.begin(), n.end(), before), event);
}

// The coin's box opened by a story beat of the hall, which has parts but no hint record.
void coinFreedByBeat(Lists& l, std::vector<Room>& rooms, const std::string& beat) {
  Step s = step(beat, "", "zz_box");
  s.hinted = false;
  s.hasParts = true;
  rooms[0].steps.push_back(s);
  for (auto& st : rooms[0].steps)
    if (st.event == "get_coin") st.enabledBy = {beat};
  l.names.insert(std::find(l.names.begin(), l.names.end(), "get_coin"), beat);
}

const BrokenCase kBroken[] = {
    {"Sound", [](Lists&, std::vector<Room>&, Rules&) {}, {}},
    {"NotStartingWithTheChapterStart",
     [](Lists& l, auto&, auto&) { moveBefore(l, "get_key", "beg_level1"); },
     {"rule 1: the list starts with 'get_key', not 'beg_level1'"}},
    {"Duplicate",
     [](Lists& l, auto&, auto&) { l.names.push_back("get_coin"); },
     {"rule 1: 'get_coin' is listed twice"}},
    {"PartName",
     [](Lists& l, auto&, auto&) { l.names.push_back("use_key_inv"); },
     {"rule 1: 'use_key_inv' is a handler part's name"}},
    {"MemberMissing",
     [](Lists& l, auto&, Rules& r) {
       r.members = {"get_key", "clk_lost"};
       l.names.erase(std::find(l.names.begin(), l.names.end(), "get_ring2"));
     },
     {"rule 2: 'clk_lost' is not listed (a member of the chapter's table)",
      "rule 2: 'get_ring2' is not listed (a part of use_ring)"}},
    {"DeclaredEventMissing",
     [](Lists&, std::vector<Room>& rooms, auto&) {
       rooms[0].steps.push_back(step("get_lamp", "get", ""));
     },
     {"rule 2: 'get_lamp' is not listed (declared by rm_hall)"}},
    {"UseBeforeTake",
     [](Lists& l, auto&, auto&) { moveBefore(l, "use_key", "get_key"); },
     {"rule 3: 'use_key' is listed before 'get_key', which brings its item"}},
    {"UseBeforeAPart",
     [](Lists& l, auto&, auto&) { moveBefore(l, "use_ring", "get_ring2"); },
     {"rule 3: 'use_ring' is listed before 'get_ring2', which brings its item"}},
    {"UseNeverAvailable",
     [](Lists& l, std::vector<Room>& rooms, auto&) {
       l.names.push_back("use_lamp");
       rooms[0].steps.push_back(step("use_lamp", "use", ""));
     },
     {"rule 3: 'use_lamp' is hinted but its item is never available"}},
    {"CardEventBeforeItsCard",
     [](Lists& l, auto&, auto&) { moveBefore(l, "clk_readletter", "get_letter"); },
     {"rule 4: 'clk_readletter' in the card of 'letter' is not listed after 'get_letter'"}},
    {"SubwayTripleReversed",
     [](Lists& l, auto&, auto&) { moveBefore(l, "use_magicball", "opn_subwayaftertablet"); },
     {"rule 5: 'opn_subwayaftertablet' must come before 'use_magicball'"}},
    {"StepAfterTheEndOfItsZone",
     [](Lists&, std::vector<Room>& rooms, auto&) {
       rooms[0].zoneEnds = {{"zz_box", {"clk_lever"}}};
     },
     {"rule 5: 'get_coin' of zz_box comes after 'clk_lever', which ends the zone"}},
    {"EnabledElsewhereWithoutABlocker",
     [](Lists& l, auto&, auto&) { l.blockedUse.clear(); },
     {"rule 6: 'get_coin' can be offered before 'clk_lever' enables it and no blocker row "
      "names it"}},
    {"ZoneGateEnabledInAnotherRoom",
     [](Lists&, std::vector<Room>& rooms, auto&) {
       rooms[0].steps[1].gateEnabledBy = {"clk_readletter"};
     },
     {"rule 6: 'use_key' can be offered before 'clk_readletter' opens its zone and no blocker "
      "row names it"}},
    {"EnabledByABeatTheHintNeverOffers",
     [](Lists& l, std::vector<Room>& rooms, auto&) {
       coinFreedByBeat(l, rooms, "opn_hallafterlever");
     },
     {"rule 6: 'get_coin' can be offered before 'opn_hallafterlever' enables it and no blocker "
      "row names it"}},
    {"EnabledByTheRoomsFirstEntry",
     [](Lists& l, std::vector<Room>& rooms, auto&) { coinFreedByBeat(l, rooms, "opn_hall"); },
     {}},
    {"ASecondBlockerRowForOneEvent",
     [](Lists& l, auto&, auto&) { l.blockedUse.emplace_back("get_coin", "get_key"); },
     {"rule 7: the blocker row {'get_coin', 'get_key'} is never read: the hint search reads only "
      "{'get_coin', 'clk_lever'}"}},
    {"ABlockerOnlyASecondRowNames",
     [](Lists& l, auto&, auto&) {
       l.blockedUse.insert(l.blockedUse.begin(), {"get_coin", "get_key"});
     },
     {"rule 6: 'get_coin' can be offered before 'clk_lever' enables it and no blocker row "
      "names it",
      "rule 7: the blocker row {'get_coin', 'clk_lever'} is never read: the hint search reads "
      "only {'get_coin', 'get_key'}"}},
    {"ABlockerDoneOnlyAfterTheEnabler",
     [](Lists& l, auto&, Rules& r) {
       l.blockedUse = {{"get_coin", "win_box"}};
       r.doneOnlyAfter = {{"win_box", "clk_lever"}};
     },
     {}},
    {"HookEnabledStepsAreExempt",
     [](Lists& l, auto&, Rules& r) {
       l.blockedUse.clear();
       r.hookEnabled["get_coin"] = "the box zone's Open opens the lid";
     },
     {}},
};

// The toolkit's declaration of a room plugs in: the lever's click gives the coin's picture
// input, in another zone, so the coin needs a blocker row; the box's gate goes with the coin.
TEST(EventListTest, ReadsTheToolkitsDeclarations) {
  kit::RoomDecl decl;
  decl.room = "rm_yard";
  decl.events = {kit::click("clk_lever", "obj_wall_clk_lever", "zz_wall", "gzz_yard_wall", {},
                            {kit::input("spr_box_coin")}),
                 kit::take("get_coin", "spr_box_coin", "zz_box", "gzz_yard_box",
                           {kit::invAdd("inv_coin", "spr_box_coin")}, {kit::del("gfx_box_coin")}),
                 kit::click("clk_lid", "obj_box_clk_lid", "zz_box", "gzz_yard_box", {}, {})};
  decl.zoneEnds = {kit::ZoneEnd{"zz_box", "gzz_yard_box", {"get_coin"}, {}, {}}};
  const kit::RoomView view(decl);
  const auto rooms = events::roomsFromViews({&view});
  Lists lists;
  lists.names = {"beg_level1", "clk_lever", "get_coin", "clk_lid"};
  EXPECT_EQ(events::check(lists, rooms, fixtureRules()),
            (std::vector<std::string>{
                "rule 5: 'clk_lid' of zz_box comes after 'get_coin', which ends the zone",
                "rule 6: 'get_coin' can be offered before 'clk_lever' enables it and no blocker "
                "row names it"}));
  lists.names = {"beg_level1", "clk_lever", "clk_lid", "get_coin"};
  lists.blockedUse = {{"get_coin", "clk_lever"}};
  EXPECT_EQ(events::check(lists, rooms, fixtureRules()), std::vector<std::string>{});
}

struct BrokenListTest : ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenListTest, IsCaughtByName) {
  Lists lists = fixtureLists();
  std::vector<Room> rooms = fixtureRooms();
  Rules rules = fixtureRules();
  rules.mustPrecede = {{"opn_subwayaftertablet", "use_magicball"},
                       {"use_magicball", "get_mysteriousmirror"}};
  GetParam().breakIt(lists, rooms, rules);
  EXPECT_EQ(events::check(lists, rooms, rules), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(Lists, BrokenListTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
