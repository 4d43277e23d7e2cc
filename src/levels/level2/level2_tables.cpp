// Chapter 2's `game` tables: the room list, the map records, and the event lists that order the
// progress replay and the hint search.
#include "levels/level2/level2_tables.h"

namespace qv::level2 {

namespace {

// The lists by the names of their fields.
struct Data : chapter::Lists {
  static constexpr const char* const roomNames[] = {
      "rm_subway2",    "rm_party",   "rm_lounge",       "rm_galleryhall",  "rm_ridezovsstudy",
      "rm_isaacsroom", "rm_ruins",   "ho_gettingready", "ho_snacks",       "ho_isaacsstory",
      "ho_lvl2onmap",  "mg_helping", "mg_videogame",    "mg_stainedglass",
  };

  static constexpr const char* const dialogsWithItems[] = {
      "obj_lounge_dialog_ridezov1",
      "obj_ridezovsstudy_dialog_ridezov2",
      "obj_isaacsroom_dialog_ridezov3",
      "obj_ruins_dialog_guardian1",
  };

  // Only the start room is open at first.
  static constexpr MapRoom mapRooms[] = {
      {"rm_subway2", 1, 0, 99, 0, 0},      {"rm_party", 0, 0, 3, 0, 2},
      {"rm_lounge", 0, 0, 3, 0, 3},        {"rm_galleryhall", 0, 0, 1, 0, 2},
      {"rm_ridezovsstudy", 0, 0, 2, 0, 3}, {"rm_isaacsroom", 0, 0, 99, 0, 3},
      {"rm_ruins", 0, 0, 99, 0, 2},
  };

  // Items without a take of their own: given at the start or won in a scene.
  static constexpr EventPair multiUse[] = {
      {"use_deactivatedglobe", "beg_level2"},
      {"use_lvl2historytextbook", "beg_level2"},
      {"use_sharkfin", "win_snacks"},
      {"use_invitations", "win_gettingready"},
  };

  static constexpr MultiPart multiObject[] = {
      {"use_coloredlamp", 3},
      {"use_elementalfigurine", 4},
      {"use_planepart", 4},
  };

  // Steps the list's order alone would offer before what makes them possible.
  static constexpr EventPair blockedUse[] = {
      {"use_tiepin", "use_treeamulet"},
      {"clk_readnote2", "use_treeamulet"},
      {"use_cake", "use_lvl2accesscard"},
      {"use_makeupbrush", "use_cake"},
      {"use_flashdrive", "use_backstagebadge"},
      {"clk_takegamepad", "get_predictioncard"},
      {"use_fortunetellerboothcard", "use_spatula"},
      {"clk_pullhandle", "use_fortunetellerboothcard"},
      {"clk_readnote3", "use_mosaicparts"},
      {"use_ancienttablet2", "win_stainedglass"},
      {"use_deactivatedglobe", "use_ancienttablet2"},
      {"clk_ridezovspocket", "opn_loungeaftermg"},
  };

  // The order of play, as the story gives it; each place begins with its comment.
  static constexpr const char* const progressNames[] = {
      // Subway: the chapter's start, the helping game, the poster and the getting-ready scene.
      "beg_level2",
      "win_helping",
      "opn_subway2aftermg",
      "clk_readposter",
      "opn_gettingready",
      "clk_holvl2papers",
      "clk_holvl2buttonok",
      "clk_holvl2connectphone",
      "win_gettingready",
      // The party: the invitations, the champagne and the notes, the backstage badge and the stage
      // platform.
      "opn_party",
      "use_invitations",
      "clk_emptyoutchampagne",
      "get_wineglass",
      "clk_readnote1",
      "get_backstagebadge",
      "get_boxwithsecret",
      "get_treeamulet",
      "use_treeamulet",
      "clk_readnote2",
      "get_elementalfigurine1",
      "get_flashdrive",
      "use_backstagebadge",
      "use_flashdrive",
      "win_stageplatform",
      "opn_partyafterplatform",
      // The lounge and its playing area: the fortune teller's booth, the prediction card, the video
      // game, Ridezov's pocket and the service door.
      "opn_lounge",
      "opn_playingarea",
      "get_fortunetellerboothcard",
      "get_barkey",
      "get_neonstick1",
      "use_barkey",
      "get_cake",
      "get_spatula",
      "use_spatula",
      "use_fortunetellerboothcard",
      "clk_pullhandle",
      "get_predictioncard",
      "opn_loungewithcard",
      "opn_playingareawithcard",
      "clk_takegamepad",
      "win_videogame",
      "opn_loungeaftermg",
      "clk_ridezovspocket",
      "get_lvl2accesscard",
      "get_tiepin",
      "use_tiepin",
      "get_neonstick2",
      "get_sharkeye",
      "use_neonstick1",
      "use_neonstick2",
      "get_makeupbrush",
      "get_elementalfigurine2",
      "get_battery",
      "use_lvl2accesscard",
      "use_cake",
      "use_makeupbrush",
      "win_servicedoor",
      // The gallery hall: the figurines, the box with a secret, the snacks scene, the shark, the
      // broken plane and its flight, the gondola.
      "opn_galleryhall",
      "get_elementalfigurine3",
      "get_brokenplane",
      "get_elementalfigurine4",
      "get_sharkstail",
      "use_elementalfigurine",
      "use_predictioncard",
      "win_boxwithsecret",
      "get_silverskull",
      "get_framedbutterfly",
      "use_silverskull",
      "get_dessertknife",
      "get_planepart1",
      "use_dessertknife",
      "win_snacks",
      "use_sharkfin",
      "use_sharkstail",
      "use_sharkeye",
      "get_planepart2",
      "get_frameddragonfly",
      "use_framedbutterfly",
      "use_frameddragonfly",
      "get_planescheme",
      "get_intricatehandle",
      "use_intricatehandle",
      "get_planepart3",
      "get_donkeystatuette",
      "use_donkeystatuette",
      "get_glassvase",
      "get_calendarpart",
      "use_glassvase",
      "get_planepart4",
      "get_mosaicpart1",
      "use_planescheme",
      "use_planepart",
      "use_battery",
      "win_brokenplane",
      "get_plane",
      "use_plane",
      "win_plane",
      "clk_ongondola",
      // Ridezov's study: the table, the lamp tree, the statue, the stained glass, the ancient
      // tablet,
      // Zediza and Ridezov, the mosaic and Isaac's key.
      "opn_ridezovsstudy",
      "get_littleball",
      "get_coloredlamp1",
      "get_signet",
      "get_pendulum",
      "use_signet",
      "get_solvent",
      "get_freezingspray",
      "use_solvent",
      "get_importantdate",
      "use_importantdate",
      "use_calendarpart",
      "win_ridezovstable",
      "get_unicornhorn",
      "get_coloredlamp2",
      "use_freezingspray",
      "use_unicornhorn",
      "get_antiquefan",
      "get_littlecube",
      "use_littleball",
      "use_littlecube",
      "get_coloredlamp3",
      "use_coloredlamp",
      "win_tree",
      "use_antiquefan",
      "use_wineglass",
      "win_statue",
      "win_stainedglass",
      "get_fossilizedegg",
      "get_ancienttablet2",
      "opn_ridezovsstudyaftermg",
      "use_ancienttablet2",
      "use_deactivatedglobe",
      "win_zediza5",
      "win_ridezov2",
      "get_tabletphoto",
      "get_mosaicpart2",
      "use_mosaicpart1",
      "use_mosaicpart2",
      "use_mosaicparts",
      "clk_readnote3",
      "get_isaacskey",
      "use_isaacskey",
      // Isaac's room: Isaac's story, the signs, the strange photo, the exhibit, the torch and the
      // tablet photo.
      "opn_isaacsroom",
      "win_isaacsstory",
      "opn_isaacsroomafterho1",
      "get_infinitysign",
      "get_brush",
      "use_brush",
      "get_strangetorch",
      "get_celticsign",
      "use_infinitysign",
      "use_celticsign",
      "get_coloredglass",
      "get_developer",
      "use_developer",
      "get_strangephoto",
      "use_strangephoto",
      "win_lvl2exhibit",
      "get_antiquecomb",
      "get_swordfigurine",
      "use_swordfigurine",
      "get_moonmetal",
      "get_isaacsnotes",
      "use_isaacsnotes",
      "use_strangetorch",
      "win_tabletphoto",
      // The ruins: the bas-relief, the altar of elements, the guardian's dialogue, the magic sand,
      // the scene on the map and Ridezov's bag.
      "opn_ruins",
      "get_levitationpowder",
      "get_oldchain",
      "use_levitationpowder",
      "get_wheel",
      "get_icesphere",
      "use_oldchain",
      "use_wheel",
      "win_basrelief",
      "get_firesphere",
      "use_firesphere",
      "use_icesphere",
      "use_moonmetal",
      "use_lvl2historytextbook",
      "win_altarofelements",
      "get_allseeingeye",
      "use_allseeingeye",
      "win_ruinsdialog",
      "get_magicsand",
      "use_magicsand",
      "win_lvl2onmap",
      "opn_isaacsroomafterho2",
      "get_ridezovsbag",
      // The chapter's page of the achievement-strip tutorial.
      "tutor_21",
  };
};

}  // namespace

const chapter::Tables& tables() {
  return chapter::tablesOf<Data>();
}

}  // namespace qv::level2
