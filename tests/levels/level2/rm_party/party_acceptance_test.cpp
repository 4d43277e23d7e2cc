// The party room at the console, as a person checks it there: the stage's and the cloakroom's
// zones kept open for the box and the first figurine, the service door's keypad entered with a
// second's tick after each press, and its buttons shown and hidden once at each opening and close.
#include "levels/level2/rm_party/rm_party.h"
#include "levels/level2/rm_party/servicedoor.h"
#include "levels/level2/rm_party/stageplatform.h"
#include "party_room_fixture.h"

namespace qv::test {
namespace {

using namespace level2::party;

struct LeftBehind {
  const char* what;
  Strings done;
  const char* gate;
  const char* zone;
  const char* left;  // the pick-up still in the zone
  const char* event;
};

TEST_F(PartyRoomTest, AZoneWithANeededPickUpLeftOpensUntilItIsTaken) {
  const LeftBehind cases[] = {
      {"the stage with the box left",
       {"use_neonstick1", "use_neonstick2", "get_makeupbrush", "get_elementalfigurine2",
        "get_battery"},
       kStageplatformGate,
       kStageplatform,
       "spr_stageplatform_boxwithsecret",
       "get_boxwithsecret"},
      {"the cloakroom with the first figurine left",
       {"use_treeamulet", "use_tiepin", "use_intricatehandle", "get_planepart3",
        "get_donkeystatuette", "get_sharkeye"},
       kCloakroomGate,
       kCloakroom,
       "spr_cloakroom_elementalfigurine1",
       "get_elementalfigurine1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start("use_invitations", c.done);
    const std::string gate = console(std::string("get ") + c.gate);
    EXPECT_EQ(gate.find("error"), std::string::npos) << gate;
    console(std::string("click ") + c.gate);
    console("tick 2");
    EXPECT_EQ(zone(), c.zone);
    console(std::string("click ") + c.left);
    console("tick 2");
    EXPECT_TRUE(isDone(c.event));
    EXPECT_EQ(zone(), "");
    if (std::string(c.gate) == kStageplatformGate) {
      EXPECT_FALSE(exists(c.gate));
    } else {
      EXPECT_FALSE(props(c.gate).active);
      EXPECT_EQ(props(c.gate).opacity, 0);
    }
  }
}

TEST_F(PartyRoomTest, TheKeypadEnteredAtTheConsoleAfterTheBrushOpensTheWayToTheGalleryHall) {
  start("use_invitations", {"use_lvl2accesscard", "use_cake", "use_makeupbrush"});
  console(std::string("click ") + kServicedoorGate);
  console("tick 2");
  ASSERT_EQ(zone(), kServicedoor);
  const auto enter = [this](const std::vector<int>& ds) {
    for (int d : ds) {
      console("click " + digitButton(d));
      console("tick 1");
    }
  };
  enter({2, 7, 5, 9, 3});
  EXPECT_EQ(console("state progress.std.win_servicedoor.state"), "[\n  2,\n  7\n]\n");
  EXPECT_EQ(sounds("aud_mmg_zz_servicedoor_wrong"), 1);
  // The blink and the slots' fade hold the keypad a little longer than a second.
  console("tick 1");
  enter({4, 9, 3});
  console("tick 2");
  const std::string won = console("state progress.std.win_servicedoor");
  EXPECT_NE(won.find("\"done\": 1"), std::string::npos) << won;
  EXPECT_EQ(props("grm_party_galleryhall").opacity, 1);
  EXPECT_TRUE(props("grm_party_galleryhall").input);
  EXPECT_FALSE(exists(kServicedoorGate));
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The keypad's buttons come with the keypad itself: the brush's use shows them, each opening of
// the zone shows them again and each close hides them, once each.
TEST_F(PartyRoomTest, TheKeypadsButtonsAreShownOnceAtEachOpeningAndHiddenAtEachClose) {
  start("use_invitations", {"use_lvl2accesscard", "use_cake"});
  std::vector<std::string> calls;
  auto cmn = h->rt.module("cmn");
  for (const char* name : {"MiniGameShow", "MiniGameHide"}) {
    const rt::Value held = cmn->get(name);
    const std::string n = name;
    cmn->set(name, rt::fn("test." + n, [this, held, n, &calls](const rt::Args& a) {
               calls.push_back(n + " " + (a.empty() ? "" : a[0].toString()));
               return h->rt.callHeld(held, a);
             }));
  }
  give("inv_makeupbrush");
  openZone(level2::party::kServicedoor);
  drop("inv_makeupbrush", "obj_servicedoor_use_makeupbrush");
  ASSERT_TRUE(isDone("use_makeupbrush"));
  EXPECT_EQ(calls, Strings{"MiniGameShow servicedoor"});
  closeZone();
  openZone(level2::party::kServicedoor);
  EXPECT_EQ(calls,
            (Strings{"MiniGameShow servicedoor", "MiniGameHide servicedoor", "MiniGameShow nil"}));
  EXPECT_TRUE(props("obj_servicedoor_game").input);
}

}  // namespace
}  // namespace qv::test
