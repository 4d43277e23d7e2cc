// The ruins' hooks on saved profiles: the arrival from the vision and the return after the sand,
// the guardian's presence rebuilt at a reload, the zones' openings and closings, the touches, the
// eye that raises the guardian and the sand that leads back to Isaac's room.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "levels/level2/rm_ruins/altarofelements.h"
#include "levels/level2/rm_ruins/basrelief.h"
#include "levels/level2/rm_ruins/rm_ruins.h"
#include "levels/level2/rm_ruins/ruinsdialog.h"
#include "levels/level2/tablet_vision.h"
#include "room_fixture.h"
#include "shared/calls/common_impl.h"

namespace qv::test {
namespace {

using namespace level2::ruins;

constexpr const char* kVoice = "assets/levels/level2/audio/voc/aud_2lvl_guardian_1_voc";
constexpr const char* kPluck = "assets/levels/common/audio/aud_tension_pluck_mus";
constexpr const char* kTensionLoop = "assets/levels/common/audio/aud_tension_vox_loop_mus";
constexpr const char* kRuinsEnvPath = "assets/levels/level2/audio/env/aud_rm_ruins_env";
constexpr const char* kAltarEnvPath = "assets/levels/level2/audio/env/aud_zz_altarofelements_env";
// The return video is known by its music.
constexpr const char* kCameBackMusic = "assets/levels/level2/audio/mus/aud_vid_cameback_mus";
constexpr const char* kOtherRooms[] = {"rm_party", "rm_lounge", "rm_galleryhall",
                                       "rm_ridezovsstudy", "rm_isaacsroom"};

constexpr pf::Color kLit{1, 1, 1};
constexpr pf::Color kBlack{0, 0, 0};

// How many of the lines hold `part`.
int holding(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

// A suite of its own beside the events' tests on the same fixture.
class RuinsHooksTest : public RuinsRoomTest {};

struct SandPress {
  const char* what;
  const char* through;  // the list done through this event
  bool takes;
};

class RuinsSandPress : public RuinsRoomTest, public ::testing::WithParamInterface<SandPress> {};

// Where the guardian holds the sand out, (560, 340), a press takes it only once his second part
// has handed it over: before the eye calls him, and with his puzzle still ahead, it reaches
// nothing and the ruins' road stays ahead of the player.
TEST_P(RuinsSandPress, APressWhereTheSandLiesTakesItOnlyOnceTheGuardianHoldsItOut) {
  const SandPress& c = GetParam();
  startThrough(c.through);
  h->run("int_blackbartext.Hide()");
  settle(*h);
  // Before the eye nothing of him is in the room.
  EXPECT_TRUE(isDone("use_allseeingeye") || h->hp.scene().parent(kDialog) != kRoom);
  h->hp.pointer().press(560, 340);
  h->hp.pointer().release();
  EXPECT_EQ(isDone("get_magicsand"), c.takes);
  EXPECT_EQ(held("inv_magicsand"), c.takes);
  if (c.takes) return;
  settle(*h);
  EXPECT_EQ(room(), "rm_ruins");
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(isDone("win_ruinsdialog"));
}

INSTANTIATE_TEST_SUITE_P(
    Ruins, RuinsSandPress,
    ::testing::Values(SandPress{"BeforeTheEye", "opn_ruins", false},
                      SandPress{"WhileHisPuzzleWaits", "use_allseeingeye", false},
                      SandPress{"AfterHisSecondPart", "win_ruinsdialog", true}),
    [](const auto& info) { return std::string(info.param.what); });

struct ArrivalCase {
  const char* what;
  const char* room;  // where the vision plays
  bool closeUpsWin;  // the photo won there, else an owed vision played as the room opens
};

class RuinsArrival : public RuinsRoomTest, public ::testing::WithParamInterface<ArrivalCase> {};

// The vision darkens the room it leaves; the ruins' first arrival closes the map behind the
// player, names task 18, speaks and gives that room its colour back, and only once.
TEST_P(RuinsArrival, TheFirstArrivalRunsOnceAndGivesTheRoomLeftItsColourBack) {
  const ArrivalCase& c = GetParam();
  startBeforeTheVision(c.room, !c.closeUpsWin);
  if (c.closeUpsWin) {
    ASSERT_EQ(room(), c.room);
    ASSERT_FALSE(isDone("opn_ruins"));
    h->run("cmn.SetEventDone('win_tabletphoto')");
    level2::playTabletVision(h->game.ctx(), true);
  }
  // The vision's end darkens the room and asks for the ruins.
  ASSERT_TRUE(tickUntil([&] { return isDone("opn_ruins"); })) << room();
  EXPECT_EQ(room(), "rm_ruins");
  EXPECT_EQ(h->rt.module("inventory2")->get("room_from_tablet").toString(), c.room);
  EXPECT_EQ(props(c.room).tint, kLit);
  EXPECT_EQ(mapRecord("rm_ruins").substr(0, 2), "[1");
  for (const char* other : kOtherRooms)
    EXPECT_EQ(rt::getPath(h->rt.global("game"), {"map_rooms", other, 4}).num(0), 1) << other;
  EXPECT_EQ(globalTask(savedState(h->game.ctx())), 18);
  EXPECT_TRUE(textShown(*h, "ruins_stranger_voc"));
  EXPECT_EQ(played(kVoice), 1);
  EXPECT_EQ(globalTaskShows(), 1);
  // The arrival's music comes 6 s after it.
  if (c.closeUpsWin) {
    h->tick(5.9);
    EXPECT_EQ(played(kPluck), 0);
    h->tick(0.2);
    EXPECT_EQ(played(kPluck), 1);
  }
  settle(*h);
  EXPECT_EQ(played(kPluck), 1);

  // Back in the ruins after a reload: no second arrival.
  reload();
  EXPECT_EQ(played(kVoice), 0);
  EXPECT_EQ(played(kPluck), 0);
  EXPECT_FALSE(textShown(*h, "ruins_stranger_voc"));
  EXPECT_EQ(globalTaskShows(), 0);
  EXPECT_EQ(played(kRuinsEnvPath), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ruins, RuinsArrival,
    ::testing::Values(ArrivalCase{"ResumedInTheGalleryHall", "rm_galleryhall", false},
                      ArrivalCase{"WonInTheCloseUpInTheParty", "rm_party", true}),
    [](const auto& info) { return std::string(info.param.what); });

// With the guardian there after a reload, his puzzle is drawn as saved and judged, his dialogue
// counts as running (which refuses drops) with the drag mode off, and the tension loops;
// leaving lets drops through again.
TEST_F(RuinsHooksTest, AReloadWithTheGuardianPresentRebuildsHisPuzzle) {
  startThrough("use_allseeingeye", {}, {{kDialogWin, "[2,[1,1,1,1,1,1],[2,1,1,2,1,1]]"}});
  EXPECT_EQ(props(kDialogBoard).opacity, 1);
  EXPECT_EQ(props(dialogPart(2, 1)).x, dialogGoal(2, 1).x);
  EXPECT_TRUE(props(dialogPart(2, 2)).input);
  EXPECT_EQ(rt::getPath(h->rt.global("game"), {"hint", kDialogWin, "inv_obj"}).toString(),
            dialogPart(2, 2));
  EXPECT_EQ(h->rt.module("common_impl")->get("current_dialog").toString(), kDialog);
  EXPECT_EQ(played(kTensionLoop), 1);
  EXPECT_EQ(lastDragMode(), "off");
  EXPECT_FALSE(h->locked());
  h->run("cmn.GotoRoom('rm_isaacsroom')");
  settle(*h);
  EXPECT_EQ(h->rt.module("common_impl")->get("current_dialog").toString(), "");
}

// The room's entry draws the altar's picture from its saved board, and the zone's opening points
// the hint at the next action.
TEST_F(RuinsHooksTest, AnAltarSavedAtItsThirdActionIsDrawnInTheRoomAndHinted) {
  startThrough("use_lvl2historytextbook", {}, {{kAltarWin, "[3]"}});
  EXPECT_EQ(props("spr_ruins_altarofelements_pan_liquid").opacity, 1);
  EXPECT_EQ(props("spr_ruins_altarofelements_pan").opacity, 0);
  openZone(*h, kAltar);
  const rt::Value hint = rt::getPath(h->rt.global("game"), {"hint", kAltarWin});
  EXPECT_EQ(rt::getPath(hint, {"inv_obj"}).toString(), altarPicture(2));
  EXPECT_EQ(rt::getPath(hint, {"use_place"}).toString(), "obj_altarofelements_cube");
  EXPECT_FALSE(h->locked());
}

// A picture saved with every part placed wins as the room opens, and the drag mode the win gives
// back stays on.
TEST_F(RuinsHooksTest, AGuardiansPictureSavedWholeWinsOnEntryWithTheDragModeOn) {
  startThrough("use_allseeingeye", {}, {{kDialogWin, "[2,[1,1,1,1,1,1],[2,2,2,2,2,2]]"}});
  EXPECT_TRUE(isDone(kDialogWin));
  EXPECT_EQ(lastDragMode(), "on");
}

// An item still to be used is refused on its own place while the guardian is there.
TEST_F(RuinsHooksTest, ADropOnItsPlaceIsRefusedWhileTheGuardianIsThere) {
  startThrough("win_basrelief", {"get_firesphere", "use_firesphere", "use_icesphere",
                                 "use_moonmetal", "use_allseeingeye"});
  give("inv_lvl2historytextbook");
  openZone(*h, kAltar);
  const int before = wrongUses();
  drop("inv_lvl2historytextbook", "obj_altarofelements_use_lvl2historytextbook");
  EXPECT_EQ(wrongUses(), before + 1);
  EXPECT_TRUE(held("inv_lvl2historytextbook"));
  EXPECT_FALSE(isDone("use_lvl2historytextbook"));
}

// A game saved with the sand taken but the ruins still its room plays the return again: input
// held until the video, the ruins black, Isaac's room, and no task panel this time.
TEST_F(RuinsHooksTest, AResumeAfterTheSandPlaysTheReturnWithoutThePanel) {
  startThrough("win_ruinsdialog", {"get_magicsand"});
  EXPECT_EQ(room(), "rm_isaacsroom");
  EXPECT_EQ(props(kRoom).tint, kBlack);
  EXPECT_EQ(played(kCameBackMusic), 1);
  EXPECT_EQ(globalTaskShows(), 0);
  EXPECT_FALSE(exists(kDialog));
  EXPECT_FALSE(h->locked());
}

// What only live play starts comes back with the zones' openings: the floating stones at every
// opening, the spheres at the altar's first opening of the run, the altar's ambience while it is
// open once the fire sphere is there.
TEST_F(RuinsHooksTest, TheZonesOpeningsStartAgainWhatOnlyLivePlayStarted) {
  startThrough("use_icesphere");
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    h->pf.anim.stopSequence(kStones);
    h->run("cmn.GotoSubRoom('zz_wreckage')");
    EXPECT_TRUE(props(kStones).playing);
    EXPECT_EQ(props(kStones).sequence, "func_stone_ckl");
    settle(*h);
    closeZone(*h);
  }
  h->run("cmn.GotoSubRoom('zz_altarofelements')");
  EXPECT_TRUE(props(kFireSphere).playing);
  EXPECT_TRUE(props(kIceSphere).playing);
  settle(*h);
  EXPECT_EQ(played(kAltarEnvPath), 1);
  closeZone(*h);
  h->run("cmn.GotoSubRoom('zz_altarofelements')");
  EXPECT_FALSE(props(kFireSphere).playing);
  EXPECT_FALSE(props(kIceSphere).playing);
  settle(*h);
  EXPECT_EQ(played(kAltarEnvPath), 2);
  closeZone(*h);
  // The altar's ambience stops with its zone; the ruins' own plays on.
  const auto ambiences = h->pf.sound.playing("env");
  EXPECT_EQ(holding(ambiences, kAltarEnvPath), 0);
  EXPECT_EQ(holding(ambiences, kRuinsEnvPath), 1);
}

// The altar answers a touch by its spot while a sphere is missing, the text alone once both are
// placed; the stones and the bas-relief's door play what they hold.
TEST_F(RuinsHooksTest, TouchesNameTheItemTheSpotWaitsFor) {
  struct Case {
    const char* zone;
    const char* spot;
    const char* text;
    const char* animation;  // "" when the touch plays none
  };
  const Case kBeforeTheSpheres[] = {
      {kAltar, "obj_altarofelements_use_icesphere", "obj_altarofelements_use_icesphere",
       "anm_altarofelements_ice"},
      {kAltar, "obj_altarofelements_use_lvl2historytextbook",
       "obj_altarofelements_use_lvl2historytextbook", "anm_altarofelements_ice"},
      {kAltar, "obj_altarofelements_use_moonmetal", "obj_altarofelements_use_moonmetal",
       "anm_altarofelements_ice"},
      {kWreckage, "obj_wreckage_use_levitationpowder", "obj_wreckage_use_levitationpowder",
       kStones},
      {kBasrelief, "obj_basrelief_use_oldchain", "obj_basrelief_use_oldchain",
       "anm_basrelief_door_1"},
  };
  const Case kWithBothSpheres[] = {
      {kAltar, "obj_altarofelements_use_moonmetal", "obj_altarofelements_use_moonmetal", ""},
  };
  for (const bool spheres : {false, true}) {
    if (spheres)
      startThrough("use_icesphere");
    else
      start();
    for (const Case& c :
         spheres ? std::vector<Case>(std::begin(kWithBothSpheres), std::end(kWithBothSpheres))
                 : std::vector<Case>(std::begin(kBeforeTheSpheres), std::end(kBeforeTheSpheres))) {
      SCOPED_TRACE(std::string(c.spot) + (spheres ? " with both spheres" : ""));
      openZone(*h, c.zone);
      const auto texts = h->texts().size();
      ASSERT_TRUE(h->hp.pointer().click(c.spot));
      EXPECT_TRUE(std::find(h->texts().begin() + static_cast<std::ptrdiff_t>(texts),
                            h->texts().end(), std::string("bbt_") + c.text) != h->texts().end());
      if (*c.animation) {
        EXPECT_TRUE(h->locked());
        EXPECT_TRUE(props(c.animation).playing);
      } else {
        EXPECT_FALSE(h->locked());
        EXPECT_FALSE(props("anm_altarofelements_ice").playing);
      }
      settle(*h);
      EXPECT_FALSE(h->locked());
      closeZone(*h);
    }
  }
}

// The eye in its place raises the guardian: the lock held into his first part, the tension,
// the dialogue faded in and the drag mode off; the end of his first part shows the puzzle.
TEST_F(RuinsHooksTest, TheEyeRaisesTheGuardianIntoHisFirstPart) {
  startThrough("get_allseeingeye");
  give("inv_allseeingeye");
  h->run("int_blackbartext.Hide()");
  settle(*h);
  ASSERT_TRUE(h->hp.pointer().drag("inv_allseeingeye", "obj_ruins_use_allseeingeye"));
  EXPECT_FALSE(held("inv_allseeingeye"));
  EXPECT_TRUE(h->locked());
  ASSERT_TRUE(tickUntil([&] { return isDone("use_allseeingeye"); }, 10));
  EXPECT_FALSE(exists(kEye));
  EXPECT_EQ(props(kGuardian).opacity, 1);
  EXPECT_EQ(props(kGuardian).frame, 0);
  EXPECT_EQ(h->hp.scene().parent("anm_ruins_guardian_sand_1"), "obj_ruins_guardian_sand_1");
  EXPECT_EQ(played(kTensionLoop), 1);
  EXPECT_EQ(h->hp.scene().parent(kDialog), kRoom);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(lastDragMode(), "off");
  // Through his first part, skipped, to the puzzle's board.
  h->tick(0.6);
  h->run("rm_ruins.skip_dlg_guardian1()");
  settle(*h);
  EXPECT_TRUE(textShown(*h, "ruins_inside_dialog"));
  EXPECT_EQ(props(kDialogBoard).opacity, 1);
  EXPECT_TRUE(props(kDialogBoard).input);
  EXPECT_EQ(h->rt.module("common_impl")->get("current_dialog").toString(), kDialog);
}

// The sand's take: the map and the task move on, the miniatures change, the guardian fades, and
// the return video's end leaves the ruins black for Isaac's room, where Ridezov now waits; the
// sand's end part runs in the ruins at once, and the study has lost him.
TEST_F(RuinsHooksTest, TheSandTakesThePlayerBackToIsaacsRoom) {
  startThrough("win_ruinsdialog");
  ASSERT_TRUE(exists(kSand));
  h->run("rm_ruins.get_magicsand()");
  EXPECT_TRUE(held("inv_magicsand"));
  EXPECT_FALSE(exists("gfx_ruins_magicsand"));
  EXPECT_EQ(rt::getPath(h->rt.global("game"), {"map_rooms", "rm_ruins", 4}).num(0), 1);
  for (const char* other : kOtherRooms) {
    EXPECT_EQ(rt::getPath(h->rt.global("game"), {"map_rooms", other, 1}).num(0), 1) << other;
    EXPECT_EQ(rt::getPath(h->rt.global("game"), {"map_rooms", other, 4}).num(0), 0) << other;
  }
  EXPECT_EQ(globalTask(savedState(h->game.ctx())), 19);
  const auto miniature = [&](const char* room) {
    return minibackVariant(savedState(h->game.ctx()), room).num(0);
  };
  EXPECT_EQ(miniature("rm_ridezovsstudy"), 4);
  EXPECT_EQ(miniature("rm_isaacsroom"), 3);
  EXPECT_EQ(h->rt.module("common_impl")->get("current_dialog").toString(), "");
  EXPECT_TRUE(h->locked());
  // The guardian fades in half a second; the video follows.
  ASSERT_TRUE(tickUntil([&] { return played(kCameBackMusic) > 0; }, 2));
  EXPECT_EQ(props(kDialog).opacity, 0);
  EXPECT_FALSE(h->locked());
  // At the video's end the ruins are still on screen while the black covers them: the sand's end
  // part runs there at once.
  ASSERT_TRUE(tickUntil([&] { return !exists(kDialog); }, 30));
  EXPECT_EQ(props(kRoom).tint, kBlack);
  EXPECT_EQ(globalTaskShows(), 1);
  settle(*h);
  EXPECT_EQ(room(), "rm_isaacsroom");
  EXPECT_EQ(props("anm_isaacsroom_ridezov").opacity, 1);
  EXPECT_TRUE(props("obj_isaacsroom_ridezov_bbt").input);
  h->run("cmn.GotoRoom('rm_ridezovsstudy')");
  settle(*h);
  EXPECT_FALSE(exists("anm_ridezovsstudy_ridezov"));
  EXPECT_FALSE(exists("obj_ridezovsstudy_ridezov_bbt"));
}
}  // namespace
}  // namespace qv::test
