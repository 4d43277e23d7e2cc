// Chapter 3's `game` tables: the room list, the map records, and the event lists that order the
// progress replay and the hint search.
#include "levels/level3/level3_tables.h"

namespace qv::level3 {

namespace {

// The lists by the names of their fields.
struct Data : chapter::Lists {
  static constexpr const char* const roomNames[] = {
      "rm_desert",     "rm_plateau",      "rm_catacombs",      "rm_lvl3ruins",  "rm_sanctuary",
      "rm_firecircle", "mg_deactivation", "mg_amuletcharging", "mg_lvl3ritual", "mg_cardgame",
      "ho_intrap",     "ho_travelnotes",  "ho_doors",
  };

  static constexpr const char* const dialogsWithItems[] = {
      "obj_plateau_dialog_zedizaandridezov1",
      "obj_lvl3ruins_dialog_guardian2",
  };

  // Only the desert is open at first.
  static constexpr MapRoom mapRooms[] = {
      {"rm_desert", 1, 0, 1, 0, 3},    {"rm_plateau", 0, 0, 1, 0, 2},
      {"rm_catacombs", 0, 0, 3, 0, 2}, {"rm_lvl3ruins", 0, 0, 2, 0, 3},
      {"rm_sanctuary", 0, 0, 1, 0, 3}, {"rm_firecircle", 0, 0, 99, 0, 2},
  };

  // Items without a take of their own name: given at the start, won, turned or lit.
  static constexpr EventPair multiUse[] = {
      {"use_jewelstone", "win_travelnotes"},
      {"use_lvl3ridezovsbag", "beg_level3"},
      {"use_lvl3fossilizedegg", "beg_level3"},
      {"use_lvl3coloredglass", "beg_level3"},
      {"use_lvl3antiquecomb", "beg_level3"},
      {"use_lvl3activatedglobe", "get_lvl3deactivatedglobe"},
      {"use_oldlighter1", "get_oldlighter"},
      {"use_oldlighter2", "get_oldlighter"},
      {"use_oldlighter3", "get_oldlighter"},
  };

  static constexpr MultiPart multiObject[] = {
      {"use_jinglebell", 4},
      {"use_jewelstone", 3},
      {"use_hintpart", 3},
  };

  // The third jewel stone is held once the travel notes are won.
  static constexpr EventPair multiObjectOther[] = {
      {"get_jewelstone3", "win_travelnotes"},
  };

  // Steps the list's order alone would offer before what makes them possible.
  static constexpr EventPair blockedUse[] = {
      {"clk_unclasphands", "win_oldwell"}, {"clk_ritualdagger", "use_stoneheartbrain"},
      {"use_exhaustpipe", "use_machete"},  {"use_ancientbowl", "use_machete"},
      {"use_berries", "use_machete"},      {"use_snakescales", "use_machete"},
      {"use_jeroba", "clk_moveasidetent"}, {"use_mayasymbol1", "use_jeroba"},
      {"use_mayasymbol2", "use_jeroba"},   {"clk_moveawayplate", "win_zedizasstuff"},
      {"use_hintpart", "use_oldlighter3"}, {"use_jug", "use_crownfire"},
  };

  // The order of play, as the story gives it; each place begins with its comment.
  static constexpr const char* const progressNames[] = {
      // From the desert: the chapter's start, the first click, the zones' takes and uses, the old
      // well,
      // the totem and the thicket, and the stones that show the ritual dagger.
      "beg_level3",
      "clk_desertfirst",
      "opn_stonearch",
      "get_totempart",
      "get_bluntblade",
      "get_ancientbowl",
      "clk_moveasidetent",
      "get_clothpiece",
      "get_chisel",
      "use_totempart",
      "get_mayasymbol1",
      "get_cordreel",
      "use_chisel",
      "get_sharpeningstone",
      "use_clothpiece",
      "use_cordreel",
      "use_sharpeningstone",
      "get_machete",
      "use_machete",
      "win_thicket",
      "get_longbranch",
      "use_ancientbowl",
      "get_poisonousjuice",
      "use_longbranch",
      "get_mechanismpart",
      "win_ancienttotem",
      "get_berries",
      "use_berries",
      "get_jeroba",
      "use_jeroba",
      "get_stoneheart",
      "use_lvl3coloredglass",
      "use_poisonousjuice",
      "use_mechanismpart",
      "win_oldwell",
      "clk_unclasphands",
      "get_unusualstaff",
      "get_stonebrain",
      "use_stoneheart",
      "use_stonebrain",
      "use_stoneheartbrain",
      "clk_ritualdagger",
      // From the plateau: the trap scene, Zediza's things, the waggon's case and the deactivation
      // game.
      "opn_plateau",
      "opn_intrap",
      "use_lvl3ridezovsbag",
      "win_intrap",
      "opn_plateauafterho",
      "opn_zedizasstuff",
      "get_mayasymbol2",
      "get_snakescales",
      "use_mayasymbol1",
      "use_mayasymbol2",
      "get_oldlighter",
      "get_exhaustpipe",
      "use_snakescales",
      "get_jinglebell1",
      "get_ancientscroll",
      "use_ancientscroll",
      "get_bagcode",
      "use_bagcode",
      "win_zedizasstuff",
      "clk_moveawayplate",
      "get_jinglebell2",
      "get_lvl3deactivatedglobe",
      "get_lvl3activatedglobe",
      "use_exhaustpipe",
      "get_cactusjuice",
      "use_cactusjuice",
      "use_oldlighter1",
      "get_magicpaint",
      "use_magicpaint",
      "use_lvl3activatedglobe",
      "win_deactivation",
      "get_magicglobe",
      "opn_plateauaftermg",
      // From the catacombs: the lighter's candles, the bells and the guard.
      "opn_catacombs",
      "use_oldlighter2",
      "clk_oldlighter21",
      "clk_oldlighter22",
      "clk_oldlighter23",
      "get_jinglebell3",
      "use_lvl3fossilizedegg",
      "get_shiningcrystal",
      "get_jinglebell4",
      "get_wolfskull",
      "use_wolfskull",
      "use_shiningcrystal",
      "use_jinglebell",
      "get_summonstaff",
      "use_summonstaff",
      "win_lvl3guard",
      // From the ruins: the pedestal, its search, the travel log and the doors scene.
      "opn_lvl3ruins",
      "clk_lvl3ruinsfirst",
      "get_hintpart1",
      "opn_pedestalfirst",
      "use_oldlighter3",
      "win_pedestal",
      "get_antiquebracelet",
      "use_magicglobe",
      "get_scroll",
      "get_hintpart2",
      "get_mageseal1",
      "use_lvl3antiquecomb",
      "use_antiquebracelet",
      "get_travellog",
      "get_deathdate",
      "use_deathdate",
      "get_stonesword",
      "use_stonesword",
      "get_hintpart3",
      "get_crown",
      "use_hintpart",
      "win_pedestal2",
      "opn_doors",
      "clk_zedizanotes",
      "win_doors",
      // From the sanctuary: the seals, the amulets, the travel notes, the crossbow and the ritual.
      "opn_sanctuary",
      "get_preciousstatuette",
      "get_mageseal2",
      "clk_trapfirst",
      "get_brokencrossbow",
      "get_magicstaff",
      "use_mageseal1",
      "use_mageseal2",
      "get_spellscroll",
      "use_magicstaff",
      "use_spellscroll",
      "get_magicamulet",
      "use_magicamulet",
      "win_amuletcharging",
      "get_chargedmagicamulet",
      "use_chargedmagicamulet",
      "get_jewelstone1",
      "get_magicfire",
      "use_magicfire",
      "use_crown",
      "use_crownfire",
      "get_enormouskey",
      "get_crossbowstring",
      "use_enormouskey",
      "get_bolt",
      "get_metalflower",
      "use_metalflower",
      "get_fastenerpart",
      "get_jewelstone2",
      "get_crossbowtrigger",
      "use_fastenerpart",
      "win_travelnotes",
      "use_jewelstone",
      "get_guardiansamulet",
      "get_gear",
      "use_crossbowstring",
      "use_gear",
      "use_crossbowtrigger",
      "use_bolt",
      "get_loadedcrossbow",
      "use_loadedcrossbow",
      "get_chargedwarrioramulet",
      "get_jug",
      "use_jug",
      "get_darkwaterjug",
      "use_guardiansamulet",
      "use_darkwaterjug",
      "win_lvl3ritual",
      "get_chargedguardianamulet",
      "opn_sanctuaryaftermg",
      "use_chargedguardianamulet",
      "use_chargedwarrioramulet",
      "opn_lvl3ruinsafteramulets",
      // From the fire circle: the guardian and the card game, where the story ends.
      "opn_firecircle",
      "clk_onguardian",
      "win_cardgame",
      "opn_firecircleaftermg",
      // The chapter's page of the achievement-strip tutorial.
      "tutor_25",
  };
};

}  // namespace

const chapter::Tables& tables() {
  return chapter::tablesOf<Data>();
}

}  // namespace qv::level3
