// Chapter 4's `game` tables: the room list, the map records, and the event lists that order the
// progress replay and the hint search.
#include "levels/level4/level4_tables.h"

namespace qv::level4 {

namespace {

// The lists by the names of their fields.
struct Data : chapter::Lists {
  static constexpr const char* const roomNames[] = {
      "rm_zedizasdesk", "rm_lvl4parkinglot", "rm_lvl4arthursstudy", "rm_arthurslab",
      "rm_lvl4ruins",   "rm_lvl4desert",     "rm_lvl4plateau",      "rm_cave",
      "rm_zedizasroom", "ho_intravelingbag", "ho_observation",      "ho_ricksbag",
      "ho_lvl4exhibit", "mg_recording",      "mg_passtrap",         "mg_onedge",
  };

  static constexpr const char* const dialogsWithItems[] = {
      "obj_arthurslab_dialog_darinaandarthur1",
      "obj_lvl4ruins_dialog_guardian4",
      "obj_cave_dialog_lostsouls",
  };

  // Only the start room is open at first.
  static constexpr MapRoom mapRooms[] = {
      {"rm_zedizasdesk", 1, 0, 99, 0, 0},     {"rm_lvl4parkinglot", 0, 0, 2, 0, 3},
      {"rm_lvl4arthursstudy", 0, 0, 2, 0, 2}, {"rm_arthurslab", 0, 0, 1, 0, 2},
      {"rm_lvl4ruins", 0, 0, 1, 0, 2},        {"rm_lvl4desert", 0, 0, 3, 0, 2},
      {"rm_lvl4plateau", 0, 0, 1, 0, 3},      {"rm_cave", 0, 0, 1, 0, 3},
      {"rm_zedizasroom", 0, 0, 99, 0, 0},
  };

  // Items won in a scene, and items used more than once.
  static constexpr EventPair multiUse[] = {
      {"use_lvl4antiqueknife", "win_intravelingbag"},
      {"use_bell", "win_ricksbag"},
      {"use_icespell", "win_lvl4exhibit"},
      {"use_hatchet1", "get_hatchet"},
      {"use_hatchet2", "get_hatchet"},
      {"use_soulvessel2", "get_soulvessel1"},
  };

  static constexpr MultiPart multiObject[] = {
      {"use_voyagersemblem", 3},
      {"use_bell", 5},
      {"use_stoneshard", 2},
      {"use_keypart", 3},
  };

  // The fifth bell has no take of its own: Rick's bag hands it over.
  static constexpr EventPair multiObjectOther[] = {
      {"get_bell5", "win_ricksbag"},
  };

  // Steps the list's order alone would offer before what makes them possible: uses with a
  // condition the hint records do not carry, and targets that take input only through another
  // event's part. The search reads only the first row naming an event.
  static constexpr EventPair blockedUse[] = {
      // Uses with an extra condition.
      {"use_lvl4antiqueknife", "use_hammer"},
      {"use_oldscroll", "use_ancientsymbolparts"},
      {"use_antiquemagnifier", "use_archaeologistbrush"},
      {"use_listofchemicals", "use_pitchfork"},
      {"use_lvl4magicsand", "clk_unfoldmap"},
      // The dating machine's places, behind its cover.
      {"use_importantartifacts", "use_machinekey"},
      {"use_machineinstruction", "use_machinekey"},
      {"use_chemicalsolution", "use_machinekey"},
      // The pit fills in its order: branches, liana, sand.
      {"use_liana", "use_branches"},
      {"use_lvl4sand", "use_liana"},
      // The order exit: the web goes once the lianas are cut, the symbol's place once it has gone.
      {"use_stonespider", "get_liana"},
      {"use_guardianssymbol", "use_stonespider"},
      // The fallen tree's places come with the solved puzzle.
      {"use_ancientcup", "win_fallentree"},
      {"use_soulvessel2", "win_fallentree"},
      // The obelisk's vessel stands in the cover that the crystal opens.
      {"use_soulvessel3", "use_litcrystal"},
      // The chimera statue's zone opens with the rope ladder.
      {"get_woodendisk", "use_ropeladder"},
      {"use_lvl4stoneheart", "use_ropeladder"},
      {"use_snakehead", "use_ropeladder"},
      {"use_lionpaw", "use_ropeladder"},
      // Takes that a use uncovers.
      {"get_firedragonstatuette", "use_lvl4stoneheart"},
      {"get_staffoftruth", "use_lionpaw"},
      {"get_crackedmayamask", "use_hammer"},
      {"get_antiquemagnifier", "use_hammer"},
      {"get_compass", "use_lvl4antiqueknife"},
      {"get_seastarornament", "use_lvl4antiqueknife"},
      {"get_potionvial", "use_spear"},
      {"get_snakehead", "use_spear"},
      {"get_spear", "use_icespell"},
      {"get_stoneshard1", "use_icespell"},
      {"get_keypart1", "clk_lvl4readdiary2"},
      {"get_ancientcup", "use_potionvial"},
      {"get_firespell", "use_potionvial"},
      {"get_stoneshard2", "use_potionvial"},
      {"get_taringoblet", "use_ancientcup"},
      {"get_soulvessel3", "use_soulvessel2"},
      {"get_powersymbol", "use_hatchet2"},
      {"get_liana", "use_hatchet2"},
      {"get_beasthorns", "use_hatchet2"},
      {"get_waterdragonstatuette", "use_unusuallockpick"},
  };

  // The order of play, as the story gives it; each stretch begins with its comment. A zone whose
  // gate goes with the last of several takes lists its other steps before that take.
  static constexpr const char* const progressNames[] = {
      // Zediza's desk: the intro, the folder and the diary.
      "beg_level4",
      "clk_onfolder",
      "clk_lvl4readdiary",
      // The car park: Zediza's car, the building door with its code and keypad, the truck's oil.
      "opn_lvl4parkinglot",
      "get_zedizasbriefcase",
      "get_archaeologistbrush",
      "get_buildingcode",
      "opn_buildingdoorfirst",
      "get_tribalnecklace",
      "use_buildingcode",
      "win_buildingdoor",
      "get_engineoil",
      // Zediza's briefcase: the oil, the documents, the key and the first emblem; the key opens
      // the glove compartment.
      "use_engineoil",
      "clk_goingthroughdocuments",
      "get_glovecompartmentkey",
      "get_voyagersemblem1",
      "use_glovecompartmentkey",
      // Arthur's study: the table's first takes, the lockers' hammer and fish food, the fish fed
      // for the pass, the lab door's emblem, the skeletons' hands with the record and the third
      // emblem.
      "opn_lvl4arthursstudy",
      "get_lifestone",
      "get_antiquebox",
      "use_archaeologistbrush",
      "get_hammer",
      "get_fishfood",
      "use_fishfood",
      "get_arthurspass",
      "get_voyagersemblem2",
      "use_tribalnecklace",
      "get_voyagersemblem3",
      "get_record",
      // The truck opened with the hammer: the mask and the magnifier.
      "use_hammer",
      "get_crackedmayamask",
      "get_antiquemagnifier",
      // The cracked mask mended with the life stone.
      "use_lifestone",
      "get_lvl4mayamask",
      // The study: the table's search and the old scroll; the mask opens the skeletons' box.
      "use_antiquemagnifier",
      "win_tablewithartifacts",
      "get_oldscroll",
      "use_lvl4mayamask",
      "get_ancientsymbolpart1",
      "get_ancientsymbolpart2",
      // The antique box: the two symbol parts, the scroll, the slots, the fish and the mage.
      "use_ancientsymbolpart1",
      "use_ancientsymbolpart2",
      "use_ancientsymbolparts",
      "use_oldscroll",
      "win_antiquebox",
      "get_fishornament",
      "get_magefigurine",
      // The pass opens the lab: the key, the screwdriver and the gramophone's handle.
      "use_arthurspass",
      "opn_arthurslab",
      "get_machinekey",
      "get_screwdriver",
      "get_gramophonehandle",
      // The car park: the emblems into the sticker case, the travelling bag's knife into the
      // truck's box, whose compass and sea-star end the truck.
      "use_voyagersemblem",
      "win_zedizascar",
      "win_intravelingbag",
      "use_lvl4antiqueknife",
      "get_compass",
      "get_seastarornament",
      // The study: the ornaments open the lockers' door, the compass the skeletons' last take,
      // and the gramophone's four items lead into the recording.
      "use_seastarornament",
      "use_fishornament",
      "use_compass",
      "get_tonearm",
      "use_record",
      "use_tonearm",
      "use_screwdriver",
      "use_gramophonehandle",
      "win_recording",
      "get_lvl4arthursnotes",
      "get_pitchfork",
      // Arthur's notes give the artifact list, which the table takes for the artifacts and the
      // list of chemicals.
      "clk_opendiary",
      "clk_gothroughdiary",
      "get_lvl4artifactlist",
      "use_lvl4artifactlist",
      "get_importantartifacts",
      "get_listofchemicals",
      // Arthur's lab: the machine's cover, the chemicals locker, the lab table, the dating
      // machine, the second dialogue and the observation scene.
      "use_machinekey",
      "use_importantartifacts",
      "opn_lockerwithchemicals",
      "get_gloves",
      "use_pitchfork",
      "use_listofchemicals",
      "win_lockerwithchemicals",
      "get_machineinstruction",
      "get_chemicalset",
      "use_gloves",
      "use_chemicalset",
      "win_labtable",
      "get_chemicalsolution",
      "use_machineinstruction",
      "use_chemicalsolution",
      "win_radioactivitydatingmachine",
      "opn_arthurslabdlg",
      "opn_observation",
      "win_observation",
      // The ruins: the door ring, the figurines, the bas-relief, the trap floor and its game, the
      // guardian's dialogue and the magic sand on the map.
      "opn_lvl4ruins",
      "get_guardianfigurine",
      "get_doorring",
      "opn_lvl4trapfirst",
      "clk_trapfirst",
      "get_basreliefpart1",
      "use_doorring",
      "get_warriorfigurine",
      "use_magefigurine",
      "use_guardianfigurine",
      "use_warriorfigurine",
      "get_basreliefpart2",
      "get_stonesphere",
      "use_basreliefpart1",
      "use_basreliefpart2",
      "get_trapscheme",
      "use_trapscheme",
      "use_stonesphere",
      "win_passtrap",
      "get_lvl4allseeingeye",
      "use_lvl4allseeingeye",
      "get_lvl4magicsand",
      "clk_unfoldmap",
      "use_lvl4magicsand",
      // The desert: what lies free, the old backpack's rune and bell, the runes freeing the
      // levitation stone, the precipice and the game on its edge.
      "opn_lvl4desert",
      "get_bell1",
      "get_lvl4chisel",
      "get_beastskull",
      "get_earthrune",
      "get_oldbackpack",
      "get_sandpaper",
      "get_glassstopper",
      "get_ancientpin",
      "use_ancientpin",
      "get_airrune",
      "get_bell2",
      "use_earthrune",
      "use_airrune",
      "get_levitationstone",
      "use_levitationstone",
      "win_onedge",
      // The plateau: the fallen tree's branches and wood piece, the pit's first opening, its bell
      // and branches, the skulls' first items, the order exit's key part and feather.
      "opn_lvl4plateau",
      "get_branches",
      "get_woodpiece",
      "opn_pitfirst",
      "get_bell3",
      "use_branches",
      "use_beastskull",
      "get_chesspiece",
      "get_woodenladle",
      "get_bell4",
      "get_keypart2",
      "get_metalfeather",
      // The wood piece carved into the hatchet's handle.
      "use_lvl4chisel",
      "use_sandpaper",
      "get_woodenhandle",
      // The desert: the chess piece and the handle in the wreckage, the mirror on the stone cover,
      // the ladle's sand.
      "use_chesspiece",
      "use_woodenhandle",
      "get_hatchet",
      "get_oldmirror",
      "use_oldmirror",
      "use_woodenladle",
      "get_lvl4sand",
      // The plateau: the hatchet at the order exit and the fallen tree, the liana and the sand
      // into the pit, Rick's bag with the fifth bell.
      "use_hatchet2",
      "get_powersymbol",
      "get_liana",
      "get_beasthorns",
      "use_hatchet1",
      "win_fallentree",
      "use_liana",
      "use_lvl4sand",
      "opn_lvl4plateauafterpit",
      "win_ricksbag",
      // The desert: the five bells move the boulder before the cave.
      "use_bell",
      // The cave: what lies free in the obelisk, the dome and the roots.
      "opn_cave",
      "get_brokenvessel",
      "get_soulstone",
      "get_metallightning",
      "get_soulvesseldrawing",
      "get_beastfang",
      "get_beasteye",
      // The plateau: the skull's horns, eye and fang open its stash; the spider clears the web.
      "use_beasthorns",
      "use_beasteye",
      "use_beastfang",
      "get_ropeladder",
      "get_ancientbook",
      "get_stonespider",
      "use_stonespider",
      // The ancient book: the feather and the lightning, the page, the lockpick.
      "use_metalfeather",
      "use_metallightning",
      "use_metalfeatherlightning",
      "clk_ancientbookpage",
      "get_unusuallockpick",
      // The desert: the lockpick's chest ends the wreckage, the stone heart the circle of stones.
      "use_unusuallockpick",
      "get_waterdragonstatuette",
      "get_lvl4stoneheart",
      // The cave: the rope ladder into the chimera statue, the disc puzzle of the roots, the
      // prisoner's diary, the dome's key and dragons, the exhibit scene's ice spell, the spear.
      "use_ropeladder",
      "get_woodendisk",
      "use_lvl4stoneheart",
      "get_firedragonstatuette",
      "use_woodendisk",
      "win_roots",
      "get_keypart3",
      "get_stonepart",
      "use_powersymbol",
      "clk_lvl4readdiary2",
      "get_keypart1",
      "use_keypart",
      "use_waterdragonstatuette",
      "use_firedragonstatuette",
      "clk_holvl4cloth",
      "clk_holvl4wall",
      "clk_holvl4roof",
      "clk_holvl4roof2",
      "clk_holvl4tower",
      "clk_holvl4platform",
      "win_lvl4exhibit",
      "use_icespell",
      "get_spear",
      "get_stoneshard1",
      "use_spear",
      "get_potionvial",
      "get_snakehead",
      // The broken vessel filled with its first soul; the prisoner's soul ends his zone.
      "use_glassstopper",
      "use_soulstone",
      "use_soulvesseldrawing",
      "get_soulvessel1",
      "use_soulvessel1",
      "get_soulvessel2",
      // The plateau: the potion opens the skulls' cover, the cup's resin and the third soul end
      // the fallen tree.
      "use_potionvial",
      "get_ancientcup",
      "get_firespell",
      "get_stoneshard2",
      "use_ancientcup",
      "get_taringoblet",
      "use_soulvessel2",
      "get_soulvessel3",
      // The stone part: the goblet, the shards and the spell give the lion's paw.
      "use_taringoblet",
      "use_stoneshard",
      "use_firespell",
      "get_lionpaw",
      // The cave: the staff of truth, the root scene's crystal, the obelisk's vessel, the lost
      // souls and their symbol.
      "use_snakehead",
      "use_lionpaw",
      "get_staffoftruth",
      "use_staffoftruth",
      "win_roots2",
      "get_litcrystal",
      "use_litcrystal",
      "use_soulvessel3",
      "opn_caveaftervessel",
      "get_guardianssymbol",
      // The plateau's order exit with its glow lines and the flashback.
      "use_guardianssymbol",
      "win_orderexit",
      "opn_lvl4plateauafterguardiansymb",
      // Zediza's room: Rick's letter and the link that ends the chapter.
      "opn_zedizasroom",
      "clk_readricksletter",
      "clk_uselink",
      // The chapter's page of the achievement-strip tutorial.
      "tutor_28",
  };
};

}  // namespace

const chapter::Tables& tables() {
  return chapter::tablesOf<Data>();
}

}  // namespace qv::level4
