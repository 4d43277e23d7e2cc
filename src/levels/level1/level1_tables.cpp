// Chapter 1's `game` tables: the room list, the map records, and the event lists that order the
// progress replay and the hint search.
#include "levels/level1/level1_tables.h"

namespace qv::level1 {

namespace {

// The lists by the names of their fields.
struct Data : chapter::Lists {
  static constexpr const char* const roomNames[] = {
      "rm_parkinglot", "rm_arthursstudy", "rm_alley",        "rm_neargallery", "rm_subway",
      "rm_guardsroom", "rm_showroom",     "ho_lookintopast", "ho_opposition",  "ho_ritual",
      "ho_exhibits",   "mg_connections",  "mg_onmap",        "mg_figurines",
  };

  static constexpr const char* const dialogsWithItems[] = {
      "obj_alley_dialog_zediza1",
      "obj_subway_dialog_zediza2",
      "obj_showroom_dialog_zediza3",
      "obj_arthursstudy_dialog_arthur2",
  };

  static constexpr MapRoom mapRooms[] = {
      {"rm_parkinglot", 1, 0, 1, 0, 3}, {"rm_arthursstudy", 0, 0, 1, 0, 3},
      {"rm_alley", 0, 0, 2, 0, 2},      {"rm_neargallery", 0, 0, 1, 0, 3},
      {"rm_subway", 0, 0, 99, 0, 2},    {"rm_guardsroom", 0, 0, 2, 0, 2},
      {"rm_showroom", 0, 0, 2, 0, 2},
  };

  static constexpr EventPair multiUse[] = {
      {"use_magicball", "win_opposition"},
      {"use_activatedmagicball", "win_ritual"},
      {"use_researcherswin", "use_electriccabledetector"},
      {"use_holvl1weight", "use_powernecklace"},
      {"use_holvl1hat", "use_powernecklace"},
      {"use_holvl1spray", "use_powernecklace"},
      {"use_holvl1diamond", "use_powernecklace"},
      {"use_holvl1boxamulet", "use_powernecklace"},
      {"use_holvl1knife", "use_powernecklace"},
      {"use_awl1", "get_awl"},
      {"use_awl2", "get_awl"},
  };

  static constexpr MultiPart multiObject[] = {
      {"use_patternpart", 3},
      {"use_fang", 3},
      {"use_clues", 3},
      {"use_handfinger", 2},
  };

  // Only where the list's order alone would let the hint offer a step that cannot be taken yet
  // because what enables it lies in another zone.
  static constexpr EventPair blockedUse[] = {
      // The bowl is refused at the back door until the alarm is off.
      {"use_bowlwithwater", "win_repairworks"},
      // The boat starts only once both items are aboard and the chain is connected, which may
      // happen at the hatch.
      {"clk_startboat", "use_connectchainbuttonkey"},
      // The boat's departure, a story beat of the room, frees the old map's place at the hatch
      // and the fishing rod's at the pier.
      {"use_oldmap", "opn_neargalleryboat"},
      {"use_fishingrod", "opn_neargalleryboat"},
      // The repair works' sand takes the click only once the scan in the room has found the cable.
      {"clk_removepipesand", "use_researcherswin"},
      // The subway: the turnstile's slot needs the power; the old carriage's stick lies in the
      // dark until the bulb; the ritual place opens with the pentagram, the magic ball's place
      // with the four offerings (placed only once the pentagram is).
      {"use_token", "clk_poweron"},
      {"get_stick", "use_bulb"},
      {"use_pigeonfeather", "opn_subwayaftertablet"},
      {"use_strangesand", "opn_subwayaftertablet"},
      {"use_fishshell", "opn_subwayaftertablet"},
      {"use_matches", "opn_subwayaftertablet"},
      {"use_magicball", "use_feathersandshellmatches"},
  };

  // The order of play from the chapter's first entry; each stretch begins with its comment.
  static constexpr const char* const progressNames[] = {
      // Car park: the intro, Arthur's first dialogue, the phone and the sand, the first pages.
      "beg_level1",
      "clk_parkinglotdlg",
      "opn_parkinglot",
      "tutor_enable",
      "tutor_2",
      "opn_parkinglotbbt",
      "tutor_15",
      "tutor_22",
      "tutor_14",
      // Car park, back door: the alarm, the man purse and its close-up.
      "tutor_3",
      "clk_backdoorfirst",
      "get_manpurse",
      "tutor_8",
      // Car park, pipes, billboard and repair works: the switch opens the box with the scissors.
      "get_amonogram",
      "get_switch",
      "use_switch",
      "get_scissors",
      "tutor_1",
      "opn_billboard",
      "get_nmonogram",
      "get_replicabowl",
      // The man purse's close-up: the monograms open it for the diary and the access card.
      "tutor_4",
      "use_amonogram",
      "use_nmonogram",
      "use_anmonograms",
      "tutor_9",
      "clk_readdiary",
      "clk_readdiary2",
      "clk_readdiary3",
      "clk_readbusinesscard",
      "get_accesscard",
      // Car park, pipes and repair works: the wrench fills the bowl; the cable detector.
      "get_wrench",
      "use_wrench",
      "use_replicabowl",
      "get_bowlwithwater",
      "get_electriccabledetector",
      // Car park: the cable scan, the sand, the circuit; the alarm goes off, the back door opens.
      "use_electriccabledetector",
      "use_researcherswin",
      "clk_removepipesand",
      "use_accesscard",
      "tutor_13",
      "tutor_12",
      "win_repairworks",
      "opn_parkinglotalarmoff",
      "use_bowlwithwater",
      // Car park, billboard and pipes: what the scan's layer may have hidden, offered after it.
      "use_scissors",
      "get_amberrune",
      // Arthur's study: the opening sends the player into Look into the past.
      "opn_arthursstudy",
      "tutor_11",
      "tutor_16",
      "tutor_6",
      "tutor_7",
      "win_lookintopast",
      "tutor_10",
      // Study, wardrobe and desk drawer: the folder, the key; Arthur sits down.
      "clk_openwardrobe",
      "get_folder",
      "clk_openfolder",
      "get_drawerkey",
      "opn_arthursstudyarthur",
      "use_drawerkey",
      "get_patternpart1",
      "get_arthursnotes",
      // Study, information board and skeleton: the runes open the skeleton.
      "get_bonerune",
      "get_patternpart2",
      "use_amberrune",
      "use_bonerune",
      "get_antiqueknife",
      "get_pictureofexhibits",
      // Study, boxes: the sand, the knife; the cane frees the car park's Maya mask.
      "clk_clearoffsand",
      "use_antiqueknife",
      "get_cane",
      "get_patternpart3",
      "get_necklace",
      "use_cane",
      "get_mayamask",
      "use_mayamask",
      // Study, the stash: the three pattern parts free the broken arm.
      "use_patternpart",
      "get_brokenarm",
      // Study: the board opens Connections, whose note unlocks the desk computer.
      "use_arthursnotes",
      "use_pictureofexhibits",
      "win_connections",
      "get_notewithpassword",
      "get_clues1",
      "use_notewithpassword",
      "win_arthursdesk",
      "clk_reademail",
      "opn_arthursdeskscare",
      "get_artifactlist",
      "get_arthursmedallion",
      "opn_arthursdeskmedallion",
      // Alley: the attack and Opposition, Zediza's conversations, the gallery address.
      "opn_alley",
      "opn_opposition",
      "win_opposition",
      "tutor_17",
      "clk_alleyfirst",
      "use_artifactlist",
      "get_galleryaddress",
      // The bracelet after her: while she holds the address out, the hint points at her.
      "get_zedizasbracelet",
      // Car park to the near gallery: the address, the set-off, the guard.
      "use_galleryaddress",
      "opn_neargallery",
      "clk_neargalleryfirst",
      // Near gallery: the awl (pier), the deer (hatch), the carabiners (tower).
      "get_awl",
      "get_deerstatuette",
      "clk_detachcarabiner1",
      "get_carabiners",
      // Alley: the awl opens the van (fang, African mask) and the bars' panel (red button); the
      // deer opens the bars' door (chain, ignition keys).
      "use_awl2",
      "get_fang1",
      "get_africanmask",
      "use_awl1",
      "get_redbutton",
      "use_deerstatuette",
      "get_chain",
      "get_ignitionkeys",
      // Study: both masks open the casket and its old map.
      "use_africanmask",
      "get_oldmap",
      // The chain with carabiners; the boat leaves and frees the hatch; On the map.
      "use_carabiners",
      "get_chainwithcarabiners",
      "use_chainwithcarabiners",
      "use_redbutton",
      "use_ignitionkeys",
      "clk_connectchain",
      "use_connectchainbuttonkey",
      "clk_startboat",
      "opn_neargalleryboat",
      "use_oldmap",
      "win_onmap",
      // Subway: Zediza's second dialogue, the bracelet, the first pick-ups.
      "opn_subway",
      "use_zedizasbracelet",
      "get_historytextbook",
      "get_ancientdiadem",
      "get_metalbrush",
      "get_stick",
      // Near gallery: the diadem and the medallion open the installation's hand.
      "use_arthursmedallion",
      "use_ancientdiadem",
      "get_scarab",
      "get_antirust",
      "get_fang2",
      // Near gallery, tower: antirust and brush open the door (token, power, car amulet).
      "use_antirust",
      "use_metalbrush",
      "use_brushantirust",
      "clk_poweron",
      "get_token",
      "get_caramulet",
      // Alley: the car amulet opens the van's safe.
      "use_caramulet",
      "get_fuel",
      // Subway, turnstile and semaphore: the token, the shoe, the bulb.
      "use_token",
      "get_magnifier",
      "get_line",
      "get_shoe",
      "use_line",
      "use_shoe",
      "clk_unscrewbulb",
      "get_bulb",
      "use_bulb",
      // Car park and booth: the magnifier reads the serial number, which opens the booth's box.
      "use_magnifier",
      "get_serialnumber",
      "use_serialnumber",
      "clk_takeoutbox",
      "get_enginepart",
      // Subway, old carriage: fuel and engine part; the carriage's departure.
      "use_fuel",
      "use_enginepart",
      "win_oldcarriage",
      // Guards' room: the thumb, the eye of Horus, the matches.
      "opn_guardsroom",
      "get_handfinger1",
      "get_eyeofhorus",
      "get_matches",
      // Alley, sand: scarab and eye of Horus open the casket (middle finger, third fang).
      "use_scarab",
      "use_eyeofhorus",
      "get_handfinger2",
      "get_fang3",
      // Close-ups: the fingers make the mechanic arm, the fangs the power necklace.
      "use_handfinger",
      "get_mechanicarm",
      "use_fang",
      "get_powernecklace",
      // Near gallery: the arm opens Figurines, whose figurine goes to the table soccer.
      "use_mechanicarm",
      "win_figurines",
      "get_soccerfigurine",
      // Guards' room: table soccer (disk, notebook), monitors (second clue); the door opens.
      "use_soccerfigurine",
      "clk_pullhandle",
      "get_disk",
      "get_notebook",
      "use_disk",
      "clk_printscreen",
      "get_clues2",
      "win_monitors",
      // Showroom: the sand man, Exhibits (the ancient tablet), Zediza's third dialogue.
      "opn_showroom",
      "use_powernecklace",
      "opn_exhibits",
      "use_holvl1weight",
      "use_holvl1hat",
      "use_holvl1spray",
      "use_holvl1diamond",
      "use_holvl1boxamulet",
      "use_holvl1knife",
      "win_exhibits",
      "opn_showroomafterho",
      "use_notebook",
      "get_clues3",
      "get_handkerchief",
      // Alley: the handkerchief clears the sand (strange sand, dollar).
      "use_handkerchief",
      "get_strangesand",
      "get_dollar",
      // Guards' room: the dollar and the code give the seeds and the hook.
      "use_dollar",
      "win_vendingmachine",
      "get_seeds",
      "get_hook",
      // The fishing rod and the shell (pier); the seeds feed the pigeon (feather).
      "use_hook",
      "get_fishingrod",
      "use_fishingrod",
      "clk_castrod1",
      "get_fishshell",
      "use_seeds",
      "get_pigeonfeather",
      // Close-ups: the clues open the folder's puzzle, whose hints solve the tablet.
      "use_clues",
      "win_folder",
      "get_hints",
      "use_hints",
      "win_ancienttablet",
      // Subway: the pentagram, the four offerings, the magic ball and Ritual.
      "opn_subwayaftertablet",
      "use_pigeonfeather",
      "use_strangesand",
      "use_fishshell",
      "use_matches",
      "use_feathersandshellmatches",
      "use_magicball",
      "win_ritual",
      // Study and subway: Arthur's memories, the mirror, the ritual place; the chapter's end.
      "use_activatedmagicball",
      "get_mysteriousmirror",
      "use_mysteriousmirror",
  };
};

}  // namespace

const chapter::Tables& tables() {
  return chapter::tablesOf<Data>();
}

}  // namespace qv::level1
