// Chapter 2's event list against the rules every order of play must keep, run on the list the
// set-up writes with whatever hint records and declarations the chapter's registered modules
// make, and the chapter's own two rules: which listed events have a hint record, and that each
// room's map count is what its parts count down.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level2/level2_tables.h"
#include "support/chapter_event_list.h"

namespace qv::test {
namespace {

using events::Pair;
using events::Rules;

// Every event chapter 2's modules set, test, read or hint, by module.
const char* const kMembers[] = {
    // mg_helping
    "win_helping",
    // mg_videogame
    "win_videogame",
    // mg_stainedglass
    "win_stainedglass",
    "get_ancienttablet2",
    "get_fossilizedegg",
    // ho_gettingready
    "opn_gettingready",
    "clk_holvl2papers",
    "clk_holvl2buttonok",
    "clk_holvl2connectphone",
    "win_gettingready",
    // rm_party
    "win_servicedoor",
    "win_stageplatform",
    "opn_lounge",
    "win_tabletphoto",
    "opn_ruins",
    // ho_snacks
    "win_snacks",
    "get_wineglass",
    // ho_isaacsstory
    "win_isaacsstory",
    // ho_lvl2onmap
    "win_lvl2onmap",
    // rm_lounge: the with-card scene's flag, which has no parts
    "opn_loungewithcard",
};

// Pairs the story fixes: what brings an item or opens a place before what needs it.
const Pair kMustPrecede[] = {
    // The subway sends the player into the helping game until it is won.
    {"beg_level2", "win_helping"},
    // The laptop's chain: the papers free the lid, the password the mail, the connector the
    // download, whose end reads the mail and closes the stage.
    {"clk_holvl2papers", "clk_holvl2buttonok"},
    {"clk_holvl2buttonok", "clk_holvl2connectphone"},
    {"clk_holvl2connectphone", "win_gettingready"},
    // The party: the guard lets the player in with the scene's invitations, and only then do
    // the zones' gates come on.
    {"win_gettingready", "use_invitations"},
    {"opn_party", "use_invitations"},
    {"use_invitations", "clk_emptyoutchampagne"},
    {"use_invitations", "clk_readnote1"},
    {"use_invitations", "get_boxwithsecret"},
    {"use_invitations", "get_treeamulet"},
    // The bar: the champagne poured out frees the glass, the key the fridge with the cake and
    // the spatula; the glass taken before the dessert knife, whose use shows the snack scene.
    {"clk_emptyoutchampagne", "get_wineglass"},
    {"use_barkey", "get_cake"},
    {"use_barkey", "get_spatula"},
    {"get_wineglass", "use_dessertknife"},
    {"use_dessertknife", "win_snacks"},
    // The cloakroom: the first note holds the badge, the amulet opens the bag with the second
    // note, the pin the stick and the shark eye, the handle the door with the plane part and the
    // donkey.
    {"clk_readnote1", "get_backstagebadge"},
    {"get_treeamulet", "use_treeamulet"},
    {"use_treeamulet", "clk_readnote2"},
    {"use_treeamulet", "use_tiepin"},
    {"use_tiepin", "get_neonstick2"},
    {"use_tiepin", "get_sharkeye"},
    {"use_intricatehandle", "get_planepart3"},
    {"use_intricatehandle", "get_donkeystatuette"},
    // The stage: the badge opens the panel for the flash drive, whose screen holds the platform's
    // puzzle; the won puzzle walks the crowd to the stage. The two sticks open the case with the
    // brush, the second figurine and the battery.
    {"get_backstagebadge", "use_backstagebadge"},
    {"get_flashdrive", "use_flashdrive"},
    {"use_backstagebadge", "use_flashdrive"},
    {"use_flashdrive", "win_stageplatform"},
    {"win_stageplatform", "opn_partyafterplatform"},
    {"get_neonstick2", "use_neonstick2"},
    {"use_neonstick1", "get_makeupbrush"},
    {"use_neonstick2", "get_makeupbrush"},
    {"use_neonstick1", "get_elementalfigurine2"},
    {"use_neonstick2", "get_battery"},
    // The service door: the card, then the cake, then the brush, then the keypad.
    {"use_lvl2accesscard", "use_cake"},
    {"get_cake", "use_cake"},
    {"use_cake", "use_makeupbrush"},
    {"get_makeupbrush", "use_makeupbrush"},
    {"use_makeupbrush", "win_servicedoor"},
    // The lounge: the crowd's walk opens its gate; Ridezov's first scene, his card into the
    // oracle once the gum is off, the handle, the prediction card and what it brings, the
    // gamepad into the video game, the conversation after it and his pocket.
    {"opn_partyafterplatform", "opn_lounge"},
    {"opn_playingarea", "get_fortunetellerboothcard"},
    {"get_fortunetellerboothcard", "use_fortunetellerboothcard"},
    {"use_spatula", "use_fortunetellerboothcard"},
    {"use_fortunetellerboothcard", "clk_pullhandle"},
    {"clk_pullhandle", "get_predictioncard"},
    {"get_predictioncard", "opn_loungewithcard"},
    {"get_predictioncard", "opn_playingareawithcard"},
    {"opn_playingareawithcard", "clk_takegamepad"},
    {"clk_takegamepad", "win_videogame"},
    {"win_videogame", "opn_loungeaftermg"},
    {"opn_loungeaftermg", "clk_ridezovspocket"},
    {"clk_ridezovspocket", "get_lvl2accesscard"},
    {"clk_ridezovspocket", "get_tiepin"},
    // The booths: the skull opens the display with the knife and the plane part, the two framed
    // pictures the cover over the handle and the scheme.
    {"get_silverskull", "use_silverskull"},
    {"use_silverskull", "get_dessertknife"},
    {"use_silverskull", "get_planepart1"},
    {"get_framedbutterfly", "use_framedbutterfly"},
    {"get_frameddragonfly", "use_frameddragonfly"},
    {"use_framedbutterfly", "get_intricatehandle"},
    {"use_frameddragonfly", "get_intricatehandle"},
    {"use_framedbutterfly", "get_planescheme"},
    {"use_frameddragonfly", "get_planescheme"},
    // The gallery hall: the keypad's win opens the way in; the four figurines and the prediction
    // card into the box, whose levers give the skull and the butterfly.
    {"win_servicedoor", "opn_galleryhall"},
    {"get_elementalfigurine1", "use_elementalfigurine"},
    {"get_elementalfigurine2", "use_elementalfigurine"},
    {"get_elementalfigurine3", "use_elementalfigurine"},
    {"get_elementalfigurine4", "use_elementalfigurine"},
    {"get_predictioncard", "use_predictioncard"},
    {"use_elementalfigurine", "win_boxwithsecret"},
    {"use_predictioncard", "win_boxwithsecret"},
    {"win_boxwithsecret", "get_silverskull"},
    {"win_boxwithsecret", "get_framedbutterfly"},
    // The knife into the snacks scene, whose win gives the fin; the shark's three parts.
    {"get_dessertknife", "use_dessertknife"},
    {"win_snacks", "use_sharkfin"},
    {"get_sharkstail", "use_sharkstail"},
    {"get_sharkeye", "use_sharkeye"},
    // The handle, the donkey on its base and the vase into the box of the exhibit.
    {"get_intricatehandle", "use_intricatehandle"},
    {"get_donkeystatuette", "use_donkeystatuette"},
    {"use_donkeystatuette", "get_glassvase"},
    {"use_donkeystatuette", "get_calendarpart"},
    {"get_glassvase", "use_glassvase"},
    {"use_glassvase", "get_planepart4"},
    {"use_glassvase", "get_mosaicpart1"},
    // The broken plane: its scheme and four parts, the battery, the plane placed and flown, then
    // the gondola.
    {"get_brokenplane", "use_planescheme"},
    {"get_planescheme", "use_planescheme"},
    {"get_planepart1", "use_planepart"},
    {"get_planepart2", "use_planepart"},
    {"get_planepart3", "use_planepart"},
    {"get_planepart4", "use_planepart"},
    {"use_planescheme", "win_brokenplane"},
    {"use_planepart", "win_brokenplane"},
    {"get_battery", "use_battery"},
    {"win_brokenplane", "get_plane"},
    {"use_battery", "get_plane"},
    {"get_plane", "use_plane"},
    {"use_plane", "win_plane"},
    {"win_plane", "clk_ongondola"},
    // Isaac's room: the projector's gate into Isaac's story, which lights the room and opens
    // its zones; the developer before the photo on its tray; the sword from the exhibit for the
    // knight; the sand from the ruins opening the gate to the map; the map scene before
    // Ridezov's talk, which hands over the bag.
    {"opn_isaacsroom", "win_isaacsstory"},
    {"win_isaacsstory", "opn_isaacsroomafterho1"},
    {"opn_isaacsroomafterho1", "get_infinitysign"},
    {"opn_isaacsroomafterho1", "get_isaacsnotes"},
    {"opn_isaacsroomafterho1", "get_brush"},
    {"use_developer", "get_strangephoto"},
    {"get_swordfigurine", "use_swordfigurine"},
    {"use_magicsand", "win_lvl2onmap"},
    {"win_lvl2onmap", "opn_isaacsroomafterho2"},
    {"opn_isaacsroomafterho2", "get_ridezovsbag"},
    // The stretch through Isaac's room: the key opens the door in; the room's brush and signs
    // open the study's boxes with the developer, whose photo goes into the exhibit for the
    // sword; the notes and the torch make the tablet photo a puzzle.
    {"get_isaacskey", "use_isaacskey"},
    {"use_isaacskey", "opn_isaacsroom"},
    {"get_brush", "use_brush"},
    {"get_infinitysign", "use_infinitysign"},
    {"get_developer", "use_developer"},
    {"get_strangephoto", "use_strangephoto"},
    {"use_strangephoto", "win_lvl2exhibit"},
    {"win_lvl2exhibit", "get_swordfigurine"},
    {"get_tabletphoto", "use_isaacsnotes"},
    {"get_isaacsnotes", "use_isaacsnotes"},
    {"get_strangetorch", "use_strangetorch"},
    {"use_isaacsnotes", "win_tabletphoto"},
    {"use_strangetorch", "win_tabletphoto"},
    // The study: its zones, the dialogue scene with the tablet and the globe, Ridezov's items
    // and the two boxes.
    {"opn_ridezovsstudy", "get_littleball"},
    {"use_solvent", "get_importantdate"},
    {"get_importantdate", "use_importantdate"},
    {"use_coloredlamp", "win_tree"},
    {"opn_ridezovsstudyaftermg", "use_ancienttablet2"},
    {"use_ancienttablet2", "use_deactivatedglobe"},
    {"use_deactivatedglobe", "win_zediza5"},
    {"win_ridezov2", "get_tabletphoto"},
    {"win_ridezov2", "get_mosaicpart2"},
    {"use_brush", "get_strangetorch"},
    {"use_brush", "get_celticsign"},
    {"get_celticsign", "use_celticsign"},
    {"use_infinitysign", "get_coloredglass"},
    {"use_celticsign", "get_coloredglass"},
    {"use_infinitysign", "get_developer"},
    {"use_celticsign", "get_developer"},
    // The ruins: the vision leads in; the powder lifts the stones off the wheel and the ice
    // sphere, the chain and the wheel open the relief, whose win frees the fire sphere; the four
    // items wake the altar, whose win makes the eye that raises the guardian, whose puzzle leads
    // to the sand for Isaac's room.
    {"win_tabletphoto", "opn_ruins"},
    {"opn_ruins", "get_levitationpowder"},
    {"opn_ruins", "get_oldchain"},
    {"get_levitationpowder", "use_levitationpowder"},
    {"use_levitationpowder", "get_wheel"},
    {"use_levitationpowder", "get_icesphere"},
    {"get_oldchain", "use_oldchain"},
    {"get_wheel", "use_wheel"},
    {"use_oldchain", "win_basrelief"},
    {"use_wheel", "win_basrelief"},
    {"win_basrelief", "get_firesphere"},
    {"get_firesphere", "use_firesphere"},
    {"get_icesphere", "use_icesphere"},
    {"get_moonmetal", "use_moonmetal"},
    {"use_moonmetal", "win_altarofelements"},
    {"use_firesphere", "win_altarofelements"},
    {"use_icesphere", "win_altarofelements"},
    {"use_lvl2historytextbook", "win_altarofelements"},
    {"win_altarofelements", "get_allseeingeye"},
    {"get_allseeingeye", "use_allseeingeye"},
    {"use_allseeingeye", "win_ruinsdialog"},
    {"win_ruinsdialog", "get_magicsand"},
    {"get_magicsand", "use_magicsand"},
};

constexpr const char* kIsaacsRoomLit =
    "Isaac's room's opening after Isaac's story lights the room and opens both zones, and the "
    "won scene leads straight back into that opening";

// Steps that a room's hook, not an event's part, makes possible.
const std::pair<const char*, const char*> kHookEnabled[] = {
    {"win_helping",
     "the subway's opening sends the player into the game at every entry until it is won"},
    {"clk_readposter",
     "the subway's opening after the game's win marks Zediza's beat done before she speaks, and "
     "the won game leads straight into that opening"},
    {"win_stageplatform",
     "the platform's puzzle takes input once the flash drive's screen shows it, and its zone's "
     "opening judges the board"},
    {"win_servicedoor",
     "the keypad takes input once the brush is used, and its zone's opening shows its buttons"},
    {"clk_takegamepad",
     "the playing area's opening after the prediction card plays the scene that offers the "
     "gamepad, and the hint leads there through the area's gate"},
    {"win_boxwithsecret",
     "the box's levers take input once the figurines and the card are in, and the close-up's "
     "opening draws them"},
    {"win_plane",
     "the plane's view takes input once the plane is placed, and the hall's opening judges its "
     "flight"},
    {"get_infinitysign", kIsaacsRoomLit},
    {"get_moonmetal", kIsaacsRoomLit},
    {"get_isaacsnotes", kIsaacsRoomLit},
    {"get_strangephoto", kIsaacsRoomLit},
    {"get_brush", kIsaacsRoomLit},
    {"use_swordfigurine", kIsaacsRoomLit},
    {"use_magicsand", kIsaacsRoomLit},
    {"use_developer", kIsaacsRoomLit},
    {"use_moonmetal",
     "the moon metal's place on the altar takes input from the layout's start; the textbook's "
     "part only turns it on again while the metal is missing"},
    {"use_ancienttablet2",
     "the study's first entry after the ancient tablet's take marks its return beat done and "
     "brings Zediza's dialogue back before the tablet can be dropped"},
};

// The listed events the hint never offers: the chapter's start, the places' story beats, the
// mosaic's joining and the strip's tutorial page.
const char* const kUnhinted[] = {
    "beg_level2",
    "opn_subway2aftermg",
    "opn_gettingready",
    "opn_party",
    "opn_partyafterplatform",
    "opn_lounge",
    "opn_playingarea",
    "opn_loungewithcard",
    "opn_playingareawithcard",
    "opn_loungeaftermg",
    "opn_galleryhall",
    "opn_ridezovsstudy",
    "opn_ridezovsstudyaftermg",
    "opn_isaacsroom",
    "opn_isaacsroomafterho1",
    "opn_ruins",
    "opn_isaacsroomafterho2",
    "use_mosaicparts",
    "tutor_21",
};

Rules chapterRules() {
  Rules r;
  r.firstEvent = "beg_level2";
  r.members.assign(std::begin(kMembers), std::end(kMembers));
  r.mustPrecede.assign(std::begin(kMustPrecede), std::end(kMustPrecede));
  for (const auto& [step, why] : kHookEnabled) r.hookEnabled[step] = why;
  return r;
}

struct Level2EventList : ChapterEventListTest {
  Level2EventList() : ChapterEventListTest("level2") {}
};

TEST_F(Level2EventList, TheGivenListPassesWithTheRegisteredModules) {
  expectListPasses(chapterRules(), level2::tables().progressNames.size());
}

// Every listed event a registered module declares has a hint record, but for the nineteen the
// hint never offers, which none has.
TEST_F(Level2EventList, TheDeclaredEventsHaveHintRecordsButTheStoryBeats) {
  const std::set<std::string> unhinted(std::begin(kUnhinted), std::end(kUnhinted));
  const auto listed = level2::tables().progressNames;
  std::vector<std::string> faults;
  for (const auto& room : kit::declaredRooms(h.game.ctx()))
    for (const auto& e : room->view().events()) {
      if (std::find(listed.begin(), listed.end(), e.name) == listed.end()) continue;
      if (!unhinted.count(e.name) && !hinted(e.name)) faults.push_back(e.name + " has none");
    }
  for (const auto& e : unhinted) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), e), listed.end()) << e;
    if (hinted(e)) faults.push_back(e + " has one");
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

// A room's tasks left on the map are the steps its declared parts count down; rooms that are
// never counted down (99) and rooms not built yet are left out.
TEST_F(Level2EventList, EachRoomsMapCountIsWhatItsPartsCountDown) {
  std::map<std::string, int> countedDown;
  std::set<std::string> declaredRooms;
  for (const auto& room : kit::declaredRooms(h.game.ctx())) {
    if (!room->view().events().empty()) declaredRooms.insert(room->view().room());
    for (const auto& e : room->view().events())
      for (const auto& part : e.parts)
        for (const auto& op : part.ops)
          if (op.kind == kit::Op::Kind::MapTasksDown) ++countedDown[op.object];
  }
  for (const auto& r : level2::tables().mapRooms) {
    if (r.tasksLeft == 99) {
      EXPECT_EQ(countedDown[r.room], 0) << r.room;
      continue;
    }
    if (declaredRooms.count(r.room) && h.rt.module(r.room)) {
      EXPECT_EQ(countedDown[r.room], r.tasksLeft) << r.room;
    }
  }
}

// A fresh start opens only the start room on the map.
TEST_F(Level2EventList, AFreshStartOpensOnlyTheSubway) {
  auto map = game->get("map_rooms").table();
  ASSERT_TRUE(map);
  std::vector<std::string> open;
  for (const auto& r : level2::tables().mapRooms)
    if (rt::getPath(rt::Value(map), {r.room, 1}).num(0) == 1) open.push_back(r.room);
  EXPECT_EQ(open, std::vector<std::string>{"rm_subway2"});
}

// The lounge's own steps up to the prediction card, and on to Ridezov's items.
const std::vector<std::string> kLoungeBeforeCard = {
    "get_fortunetellerboothcard", "get_barkey",    "get_neonstick1", "get_spatula", "use_spatula",
    "use_fortunetellerboothcard", "clk_pullhandle"};
const std::vector<std::string> kLoungeToPocket =
    plus(kLoungeBeforeCard, {"get_predictioncard", "clk_takegamepad", "opn_loungeaftermg",
                             "clk_ridezovspocket", "get_lvl2accesscard"});

// The study's steps before its lamp tree, with the lamp of the pendulum's close-up still there.
const std::vector<std::string> kStudyBeforeTheLastLamp = {
    "opn_ridezovsstudy", "get_littleball",   "get_coloredlamp1",  "get_signet",
    "get_pendulum",      "use_solvent",      "get_importantdate", "use_importantdate",
    "get_calendarpart",  "use_calendarpart", "win_ridezovstable", "get_unicornhorn",
    "get_coloredlamp2"};

// The hint search on the chapter's own tables; the records stand in for the rooms not built
// yet, in the rooms the story puts them, beside the lounge's own.
const HintCase kHintCases[] = {
    {"a lamp missing", {}, kStudyBeforeTheLastLamp, "rm_ridezovsstudy", ""},
    {"all three lamps",
     {},
     plus(kStudyBeforeTheLastLamp, {"get_coloredlamp3"}),
     "rm_ridezovsstudy",
     "use_coloredlamp"},
    {"the invitations before the scene is won", {"use_invitations@rm_party"}, {}, "rm_party", ""},
    {"the invitations once it is won",
     {"use_invitations@rm_party"},
     {"win_gettingready"},
     "rm_party",
     "use_invitations"},
    {"the gamepad before the card",
     {"clk_takegamepad@rm_lounge"},
     plus(kLoungeBeforeCard, {"win_stageplatform"}),
     "rm_lounge",
     "get_predictioncard"},
    {"the gamepad after the card",
     {"clk_takegamepad@rm_lounge"},
     plus(kLoungeBeforeCard, {"get_predictioncard"}),
     "rm_lounge",
     "clk_takegamepad"},
    {"the tie pin held back, a later use offered",
     {"use_tiepin@rm_lounge", "use_neonstick1@rm_lounge"},
     plus(kLoungeToPocket, {"win_videogame", "get_tiepin", "get_neonstick1"}),
     "rm_lounge",
     "use_neonstick1"},
    {"the tie pin once the amulet is used",
     {"use_tiepin@rm_lounge", "use_neonstick1@rm_lounge"},
     plus(kLoungeToPocket, {"win_videogame", "get_tiepin", "get_neonstick1", "use_treeamulet"}),
     "rm_lounge",
     "use_tiepin"},
    // Isaac's room: while it is dark its zones' steps wait behind the story's gate, which comes
    // first in the list.
    {"Isaac's room dark",
     {},
     {"use_isaacskey", "opn_isaacsroom"},
     "rm_isaacsroom",
     "win_isaacsstory"},
    {"Isaac's room lit",
     {},
     {"use_isaacskey", "opn_isaacsroom", "win_isaacsstory", "opn_isaacsroomafterho1"},
     "rm_isaacsroom",
     "get_infinitysign"},
};

struct Level2HintTest : Level2EventList, ::testing::WithParamInterface<HintCase> {};

TEST_P(Level2HintTest, OffersOnlyWhatCanBeDone) {
  const auto& c = GetParam();
  EXPECT_EQ(offered(c), c.offered.empty() ? "nil" : c.offered);
}

INSTANTIATE_TEST_SUITE_P(RealTables, Level2HintTest, ::testing::ValuesIn(kHintCases), hintCaseName);

}  // namespace
}  // namespace qv::test
