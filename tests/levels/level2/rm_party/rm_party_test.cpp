// The party room from each saved state: the guard's first greeting, the invitations' walk-in, the
// crowd's walk resumed, the vision resumed here, the party music, the uses against their gates,
// places and prerequisites, the neon sticks, the zones' ends live and replayed, the stars of the
// multi-part items, the map's tasks and the cloakroom note's hint.
#include <algorithm>
#include <cctype>
#include <ostream>

#include "levels/level2/rm_party/rm_party.h"
#include "levels/level2/rm_party/servicedoor.h"
#include "levels/level2/rm_party/stageplatform.h"
#include "party_room_fixture.h"

namespace qv::test {
namespace {

using namespace level2::party;

constexpr const char* kMusic = "aud_party_music_mus";

TEST_F(PartyRoomTest, TheFirstEntryHoldsInputThreeSecondsWhileTheGuardSpeaks) {
  start("win_gettingready", {}, false);
  for (int i = 0; i < 50 && !isDone("opn_party"); ++i) h->tick(0.05);
  ASSERT_TRUE(isDone("opn_party"));
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(props(kInvitationsPlace).input);
  EXPECT_TRUE(shown("party_guard_voc"));
  // The guard's stop sequence (1 s) gives the invitations' place its input back.
  h->tick(1.1);
  EXPECT_TRUE(props(kInvitationsPlace).input);
  EXPECT_EQ(props(kGuard).sequence, "func_security_big_01");
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(shown("party_open"));
  h->tick(2);
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(shown("party_open"));
  EXPECT_FALSE(exists("vid_party_security_lipsync"));
  EXPECT_EQ(props("anm_party_security_head").opacity, 1);
  auto game = h->rt.global("game");
  EXPECT_EQ(rt::getPath(game, {"map_rooms", "rm_party", 1}).num(0), 1);
  EXPECT_EQ(rt::getPath(game, {"map_rooms", "rm_subway2", 4}).num(0), 1);
  // The gates stay off until the invitations are shown.
  for (const char* g : {kBarGate, kCloakroomGate, kStageplatformGate, kServicedoorGate})
    EXPECT_FALSE(props(g).input) << g;
}

TEST_F(PartyRoomTest, TheInvitationsLetThePlayerInAndAReloadShowsTheHallAsLeft) {
  start("opn_party");
  ASSERT_TRUE(held("inv_invitations"));
  EXPECT_DOUBLE_EQ(props(kBack).scale_x, 0.613);
  drop("inv_invitations", kInvitationsPlace);
  EXPECT_TRUE(isDone("use_invitations"));
  EXPECT_FALSE(held("inv_invitations"));
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(exists(kGuard));
  EXPECT_TRUE(shown("party_zediza_voc"));
  EXPECT_TRUE(shown("party_after_zediza"));
  EXPECT_FALSE(exists("vid_party_zediza_lipsync"));
  EXPECT_EQ(props("anm_party_zediza").sequence, "func_anm_rick");
  auto hall = [this] {
    EXPECT_DOUBLE_EQ(props(kBack).scale_x, 1);
    EXPECT_DOUBLE_EQ(props(kBack).scale_y, 1);
    EXPECT_TRUE(props("obj_party_zediza_bbt").input);
    for (const char* g : {kBarGate, kCloakroomGate, kStageplatformGate, kServicedoorGate}) {
      EXPECT_TRUE(props(g).input) << g;
      EXPECT_EQ(props(g).opacity, 1) << g;
    }
  };
  hall();
  reload();
  EXPECT_FALSE(exists(kGuard));
  EXPECT_FALSE(held("inv_invitations"));
  EXPECT_EQ(sounds("aud_use_invitations"), 0);
  hall();
}

TEST_F(PartyRoomTest, AWonPlatformWhoseCrowdHasNotWalkedWalksOnEntryWithoutItsSound) {
  start("win_stageplatform", {}, false);
  // The room's entry takes the lock before the walk starts.
  h->tick(0.6);
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_TRUE(isDone("opn_partyafterplatform"));
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(shown("party_after_anim"));
  EXPECT_EQ(sounds("aud_rm_party_anim_peoples"), 0);
  EXPECT_FALSE(exists(kCrowdWalker));
  EXPECT_EQ(props("anm_party_people_stage").opacity, 1);
  EXPECT_TRUE(props(kLoungeGate).input);
  EXPECT_EQ(props(kLoungeGate).opacity, 1);
}

TEST_F(PartyRoomTest, TheVisionResumedHereLeavesTheRoomDarkForTheRuins) {
  start("opn_partyafterplatform", {"win_tabletphoto"}, false);
  idle();
  EXPECT_EQ(sounds("aud_vid_mind_mus"), 1);
  // Dark from the vision until the ruins' arrival gives it its colour back.
  EXPECT_EQ(props(kRoom).tint, (pf::Color{1, 1, 1}));
  EXPECT_EQ(h->rt.module("inventory2")->get("room_from_tablet").toString(), "rm_party");
  EXPECT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_ruins");
}

TEST_F(PartyRoomTest, ThePartyMusicPlaysOnEveryEntryUntilTheLoungeIsOpened) {
  start("use_invitations");
  EXPECT_EQ(sounds(kMusic), 1);
  // The level start enters the room it was saved in, and the test enters it again.
  reload();
  EXPECT_EQ(sounds(kMusic), 2);
  h->run("cmn.SetEventDone('opn_lounge')");
  reload();
  EXPECT_EQ(sounds(kMusic), 0);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

using namespace level2::party;

enum class Outcome { OpensTheZone, Plays, Wrong };

struct UseCase {
  const char* what;
  Strings done;
  const char* item;
  const char* zone;  // the zone open at the drop, "" for the room
  const char* target;
  const char* event;
  Outcome outcome;
};

const UseCase kUses[] = {
    {"the cake on the service door's gate before the card",
     {},
     "inv_cake",
     "",
     kServicedoorGate,
     "use_cake",
     Outcome::OpensTheZone},
    {"the cake on its place before the card",
     {},
     "inv_cake",
     kServicedoor,
     "obj_servicedoor_use_cake",
     "use_cake",
     Outcome::Wrong},
    {"the cake on its place after the card",
     {"use_lvl2accesscard"},
     "inv_cake",
     kServicedoor,
     "obj_servicedoor_use_cake",
     "use_cake",
     Outcome::Plays},
    {"the tie pin before the amulet",
     {},
     "inv_tiepin",
     kCloakroom,
     "obj_cloakroom_use_tiepin",
     "use_tiepin",
     Outcome::Wrong},
    {"the tie pin after the amulet",
     {"use_treeamulet"},
     "inv_tiepin",
     kCloakroom,
     "obj_cloakroom_use_tiepin",
     "use_tiepin",
     Outcome::Plays},
    {"the tie pin on the cloakroom's gate",
     {},
     "inv_tiepin",
     "",
     kCloakroomGate,
     "use_tiepin",
     Outcome::OpensTheZone},
    {"the brush before the cake",
     {"use_lvl2accesscard"},
     "inv_makeupbrush",
     kServicedoor,
     "obj_servicedoor_use_makeupbrush",
     "use_makeupbrush",
     Outcome::Wrong},
    {"the brush after the cake",
     {"use_lvl2accesscard", "use_cake"},
     "inv_makeupbrush",
     kServicedoor,
     "obj_servicedoor_use_makeupbrush",
     "use_makeupbrush",
     Outcome::Plays},
    {"the flash drive before the badge",
     {},
     "inv_flashdrive",
     kStageplatform,
     "obj_stageplatform_use_flashdrive",
     "use_flashdrive",
     Outcome::Wrong},
    {"the flash drive after the badge",
     {"use_backstagebadge"},
     "inv_flashdrive",
     kStageplatform,
     "obj_stageplatform_use_flashdrive",
     "use_flashdrive",
     Outcome::Plays},
    {"the bar key in the cloakroom",
     {},
     "inv_barkey",
     kCloakroom,
     "obj_cloakroom_use_treeamulet",
     "use_barkey",
     Outcome::Wrong},
    {"the bar key on the fridge",
     {},
     "inv_barkey",
     kBar,
     "obj_patybar_use_barkey",
     "use_barkey",
     Outcome::Plays},
};

void PrintTo(const UseCase& c, std::ostream* os) {
  *os << c.what;
}

struct PartyUse : PartyRoomTest, ::testing::WithParamInterface<UseCase> {};

TEST_P(PartyUse, OpensItsZoneFromTheGatePlaysOnItsPlaceOnceReadyAndIsRefusedElsewhere) {
  const UseCase& c = GetParam();
  start("use_invitations", c.done);
  give(c.item);
  if (*c.zone) openZone(c.zone);
  const int wrong = sounds("aud_game_use_stuff_wrong");
  drop(c.item, c.target);
  EXPECT_FALSE(h->locked());
  switch (c.outcome) {
    case Outcome::OpensTheZone:
      EXPECT_EQ(zone(), std::string(c.target) == kServicedoorGate ? kServicedoor : kCloakroom);
      EXPECT_TRUE(held(c.item));
      EXPECT_FALSE(isDone(c.event));
      break;
    case Outcome::Plays:
      EXPECT_TRUE(isDone(c.event));
      EXPECT_FALSE(held(c.item));
      EXPECT_FALSE(exists(c.target));
      EXPECT_EQ(zone(), c.zone);
      break;
    case Outcome::Wrong:
      EXPECT_EQ(sounds("aud_game_use_stuff_wrong"), wrong + 1);
      EXPECT_TRUE(held(c.item));
      EXPECT_FALSE(isDone(c.event));
      EXPECT_TRUE(exists(c.target));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Drops, PartyUse, ::testing::ValuesIn(kUses), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.what; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

// The first stick stays on the case; the second, whichever it is, opens it, and the room view
// shows the open case alike live and after a reload.
TEST_F(PartyRoomTest, TheNeonSticksOpenTheCaseInEitherOrder) {
  for (int first : {1, 2}) {
    SCOPED_TRACE(first);
    const int second = 3 - first;
    const std::string one = std::to_string(first), two = std::to_string(second);
    start("use_invitations");
    give("inv_neonstick" + one);
    give("inv_neonstick" + two);
    openZone(kStageplatform);
    drop("inv_neonstick" + one, "obj_stageplatform_use_neonstick" + one);
    EXPECT_TRUE(isDone("use_neonstick" + one));
    EXPECT_EQ(props("spr_party_stage_stick_" + one).opacity, 1);
    EXPECT_TRUE(exists("anm_stageplatform_neonstick" + one));
    EXPECT_FALSE(props("anm_stageplatform_case").input);
    EXPECT_EQ(sounds("aud_zz_stageplatform_open_box"), 0);
    drop("inv_neonstick" + two, "obj_stageplatform_use_neonstick" + two);
    EXPECT_EQ(sounds("aud_zz_stageplatform_open_box"), 1);
    auto caseOpen = [this] {
      for (const char* o : {"anm_stageplatform_neonstick1", "anm_stageplatform_neonstick2",
                            "spr_party_stage_box_closed"})
        EXPECT_FALSE(exists(o)) << o;
      EXPECT_TRUE(props("anm_stageplatform_case").input);
      EXPECT_EQ(props("spr_party_stage_box_open").opacity, 1);
      // The first stick's copy in the room view goes with the closed box it stood on.
      for (const char* o : {"spr_party_stage_stick_1", "spr_party_stage_stick_2"})
        EXPECT_EQ(props(o).opacity, 0) << o;
    };
    caseOpen();
    reload();
    caseOpen();
  }
}

struct ZoneEndCase {
  const char* what;
  Strings done;  // besides the invitations
  const char* zone;
  const char* last;  // the take that ends the zone
  const char* gate;
  bool parked;  // the gate stays, off, instead of going
};

// The stage's box and the cloakroom's first figurine are needed elsewhere: their zones stay
// open until they are taken too, whichever comes last.
const ZoneEndCase kZoneEnds[] = {
    {"the stage's box last",
     {"use_neonstick1", "use_neonstick2", "get_makeupbrush", "get_elementalfigurine2",
      "get_battery"},
     kStageplatform,
     "spr_stageplatform_boxwithsecret",
     kStageplatformGate,
     false},
    {"the stage's battery last",
     {"use_neonstick1", "use_neonstick2", "get_makeupbrush", "get_elementalfigurine2",
      "get_boxwithsecret"},
     kStageplatform,
     "spr_stageplatform_battery",
     kStageplatformGate,
     false},
    {"the cloakroom's first figurine last",
     {"use_treeamulet", "use_tiepin", "use_intricatehandle", "get_planepart3",
      "get_donkeystatuette", "get_sharkeye"},
     kCloakroom,
     "spr_cloakroom_elementalfigurine1",
     kCloakroomGate,
     true},
    {"the cloakroom's donkey last",
     {"use_treeamulet", "use_tiepin", "use_intricatehandle", "get_planepart3",
      "get_elementalfigurine1", "get_sharkeye"},
     kCloakroom,
     "spr_cloakroom_donkeystatuette",
     kCloakroomGate,
     true},
};

void PrintTo(const ZoneEndCase& c, std::ostream* os) {
  *os << c.what;
}

struct PartyZoneEnd : PartyRoomTest, ::testing::WithParamInterface<ZoneEndCase> {
  void expectEnded(const ZoneEndCase& c) {
    if (!c.parked) {
      EXPECT_FALSE(exists(c.gate));
      return;
    }
    ASSERT_TRUE(exists(c.gate));
    EXPECT_FALSE(props(c.gate).active);
    EXPECT_EQ(props(c.gate).opacity, 0);
  }
};

TEST_P(PartyZoneEnd, TheZoneStaysOpenUntilItsLastNeededTakeAndEndsAliveAndReplayed) {
  const ZoneEndCase& c = GetParam();
  start("use_invitations", c.done);
  ASSERT_TRUE(exists(c.gate));
  EXPECT_TRUE(props(c.gate).active);
  EXPECT_TRUE(props(c.gate).input);
  click(c.gate);
  ASSERT_EQ(zone(), c.zone);
  click(c.last);
  EXPECT_EQ(zone(), "");
  expectEnded(c);
  reload();
  expectEnded(c);
}

INSTANTIATE_TEST_SUITE_P(Zones, PartyZoneEnd, ::testing::ValuesIn(kZoneEnds), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.what; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

// The bar's gate goes with the dessert knife when the glass is taken; else it is parked, and a
// glass taken after the snack scene's win closes the zone and takes the gate.
TEST_F(PartyRoomTest, TheBarsGateEndsWithTheDessertKnifeOrWithTheGlassAfterTheSnacks) {
  for (bool glassFirst : {true, false}) {
    SCOPED_TRACE(glassFirst);
    Strings before = {"clk_emptyoutchampagne"};
    if (glassFirst) before.push_back("get_wineglass");
    start("use_invitations", before);
    give("inv_dessertknife");
    openZone(kBar);
    drop("inv_dessertknife", "obj_patybar_use_dessertknife");
    EXPECT_TRUE(isDone("use_dessertknife"));
    EXPECT_EQ(zone(), "");
    EXPECT_TRUE(props(kSnacksGate).active);
    EXPECT_TRUE(props(kSnacksGate).input);
    auto gateAfterKnife = [&] {
      if (glassFirst) {
        EXPECT_FALSE(exists(kBarGate));
        return;
      }
      ASSERT_TRUE(exists(kBarGate));
      EXPECT_FALSE(props(kBarGate).active);
      EXPECT_FALSE(props(kBarGate).input);
    };
    gateAfterKnife();
    // The boxes stand open at the end of their opening, live and rebuilt.
    idle();
    const int openFrame = props("anm_patybar_boxes").frame;
    EXPECT_GT(openFrame, 0);
    reload();
    gateAfterKnife();
    EXPECT_EQ(props("anm_patybar_boxes").frame, openFrame);
  }
  // The snack scene won, its own part brings the gate back; the glass then ends the zone.
  start("use_invitations", {"clk_emptyoutchampagne", "use_dessertknife", "win_snacks"});
  openZone(kBar);
  click("obj_patybar_wineglass");
  EXPECT_TRUE(held("inv_wineglass"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kBarGate));
  reload();
  EXPECT_FALSE(exists(kBarGate));
}

// The close-up's star lights with the fourth part, wherever the others were taken.
TEST_F(PartyRoomTest, TheFourthFigurineAndPlanePartLightTheirStarsAndTheThirdDoesNot) {
  struct Case {
    Strings elsewhere;
    const char* zone;
    const char* take;
    const char* star;
    bool lit;
  };
  const Case cases[] = {
      {{"get_elementalfigurine3", "get_elementalfigurine4"},
       kCloakroom,
       "spr_cloakroom_elementalfigurine1",
       "inv_boxwithsecret_star_light",
       false},
      {{"get_elementalfigurine1", "get_elementalfigurine3", "get_elementalfigurine4",
        "use_neonstick1", "use_neonstick2"},
       kStageplatform,
       "spr_stageplatform_elementalfigurine2",
       "inv_boxwithsecret_star_light",
       true},
      {{"get_planepart1", "get_planepart2", "use_intricatehandle"},
       kCloakroom,
       "spr_cloakroom_planepart3",
       "inv_brokenplane_star_light",
       false},
      {{"get_planepart1", "get_planepart2", "get_planepart4", "use_intricatehandle"},
       kCloakroom,
       "spr_cloakroom_planepart3",
       "inv_brokenplane_star_light",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.take + std::string(c.lit ? " lit" : " not lit"));
    start("use_invitations", c.elsewhere);
    openZone(c.zone);
    click(c.take);
    EXPECT_EQ(props(c.star).opacity, c.lit ? 1 : 0);
  }
}

TEST_F(PartyRoomTest, TheMapCountsTheRoomsThreeTasksDownAfterAReload) {
  start("use_invitations", {"use_intricatehandle", "get_planepart3"});
  EXPECT_EQ(mapTasksLeft(), 2);
  start("use_invitations",
        {"use_intricatehandle", "get_planepart3", "get_donkeystatuette", "get_battery"});
  EXPECT_EQ(mapTasksLeft(), 0);
}

// While the badge lies in the open note the hint points at it and keeps the note open; the
// note's close, the badge's take and the zone's close each end that.
TEST_F(PartyRoomTest, TheCloakroomNotesHintFollowsTheBadgeWhileTheNoteIsOpen) {
  start("use_invitations");
  openZone(kCloakroom);
  EXPECT_EQ(hintGetObj("get_backstagebadge"), kNote1Small);
  click("obj_cloakroom_clk_readnote1");
  EXPECT_TRUE(isDone("clk_readnote1"));
  EXPECT_EQ(h->rt.call("cmn", "GetCurrentNote").toString(), kNote1);
  EXPECT_EQ(hintGetObj("get_backstagebadge"), kBadge);
  EXPECT_TRUE(keepsNote());
  click(kNote1);
  EXPECT_EQ(hintGetObj("get_backstagebadge"), kNote1Small);
  EXPECT_FALSE(keepsNote());
  // Opened again from the small note, then left with the zone: hidden at once.
  click(kNote1Small);
  EXPECT_TRUE(keepsNote());
  closeZone();
  EXPECT_EQ(props(kNote1).opacity, 0);
  EXPECT_FALSE(keepsNote());
  EXPECT_EQ(hintGetObj("get_backstagebadge"), kNote1Small);
  openZone(kCloakroom);
  click(kNote1Small);
  click(kBadge);
  EXPECT_TRUE(isDone("get_backstagebadge"));
  EXPECT_TRUE(held("inv_backstagebadge"));
  EXPECT_FALSE(keepsNote());
}

// A touch of the service door's spots before the card: the door's own spot names nothing and
// the code's back blinks, ending shown; the card reader names the card and plays the lock.
TEST_F(PartyRoomTest, TheServiceDoorsTouchesNameWhatEachSpotNeeds) {
  start("use_invitations");
  openZone(kServicedoor);
  click("obj_servicedoor_door_touch");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(props("obj_servicedoor_game_code_back").opacity, 1);
  EXPECT_EQ(sounds("aud_xx_zz_servicedoor_door"), 1);
  EXPECT_FALSE(shown("obj_servicedoor_use_lvl2accesscard"));
  click("obj_servicedoor_use_lvl2accesscard");
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(shown("obj_servicedoor_use_lvl2accesscard"));
  EXPECT_EQ(sounds("aud_xx_zz_servicedoor_card"), 1);
  EXPECT_FALSE(isDone("use_lvl2accesscard"));
}

}  // namespace
}  // namespace qv::test
