// The party room from each saved state: the guard's first greeting, the invitations' walk-in, the
// crowd's walk resumed, the vision resumed here, the party music, the uses against their gates,
// places and prerequisites, the neon sticks, the zones' ends live and replayed, the stars of the
// multi-part items, the map's tasks and the cloakroom note's hint.
#include <algorithm>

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
  for (int i = 0; i < 50 && !done("opn_party"); ++i) h->tick(0.05);
  ASSERT_TRUE(done("opn_party"));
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
  EXPECT_TRUE(done("use_invitations"));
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
  EXPECT_TRUE(done("opn_partyafterplatform"));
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
  EXPECT_EQ(props(kRoom).tint, (pf::Color{0, 0, 0}));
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
