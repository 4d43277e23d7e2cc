// Isaac's room on saved profiles: each phase rebuilt on entry, the first entry by game mode, the
// room lit after Isaac's story, the shelf's and the table's takes and uses, Ridezov waiting with
// the bag, the knight after the sword, and the bag's take into the switch to chapter 3, live
// and from the resume.
#include <algorithm>

#include "isaacsroom_fixture.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_isaacsroom/rm_isaacsroom.h"
#include "platform/headless/pointer.h"
#include "shared/saved_state.h"
#include "support/strings.h"

namespace qv::test {
namespace {

using namespace level2::isaacsroom;

constexpr const char* kOutroMusic = "assets/levels/level2/audio/mus/aud_vid_lvl2outro_mus";
constexpr const char* kVisionMusic = "assets/levels/level2/audio/mus/aud_vid_mind_mus";

}  // namespace

TEST_F(IsaacsRoomTest, EachPhaseIsRebuiltOnEntry) {
  struct Case {
    const char* name;
    Strings done;
    Strings gone, shown, taking;  // deleted; opacity 1; taking input
    std::string dialog;           // `current_dialog` in the room
  };
  const Case cases[] = {
      {"the scene gate",
       kProjected,
       {"anm_isaacsroom_projector_1"},
       {"anm_isaacsroom_projector", kStoryGate, "obj_isaacsroom_dark"},
       {kStoryGate},
       ""},
      {"lit",
       kLit,
       {"obj_isaacsroom_dark", "anm_isaacsroom_projector_1"},
       {"anm_isaacsroom_projector_2", kShelfGate, kTableGate},
       {kShelfGate, kTableGate, "spr_col_eye_12", "obj_bonus_12", "spr_col_figurine_6"},
       ""},
      {"the on-the-map gate",
       kSandUsed,
       {kShelfGate, "obj_lvl2figurines_use_magicsand"},
       {kMapGate},
       {kMapGate, kTableGate},
       ""},
      {"Ridezov waiting with the bag",
       kWaiting,
       {"anm_isaacsroom_dialog_ridezov3_body", "vid_isaacsroom_dialog_ridezov3_lipsync1"},
       {kDialog, "anm_isaacsroom_dialog_ridezov3_head", "anm_isaacsroom_dialog_ridezov3_body_2"},
       {"anm_isaacsroom_dialog_ridezov3_body_2", "spr_isaacsroom_ridezovsbag"},
       kDialog},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.done, 0, true);
    enterRoom();
    EXPECT_FALSE(h->locked());
    for (const auto& o : c.gone) EXPECT_FALSE(exists(o)) << o;
    for (const auto& o : c.shown) EXPECT_EQ(opacity(o), 1) << o;
    for (const auto& o : c.taking) EXPECT_TRUE(input(o)) << o;
    EXPECT_EQ(currentDialog(), c.dialog);
  }
  EXPECT_EQ(h->props("anm_isaacsroom_projector_2").frame, 300);
  EXPECT_EQ(parent("anm_isaacsroom_dialog_ridezov3_head"), "obj_isaacsroom_dialog_ridezov3_head_2");
}

// The gate's fade shows only where the game mode shows the gates' effect; the text and the
// raise follow it, or the projector at once.
TEST_F(IsaacsRoomTest, TheFirstEntryShowsTheSceneGateFadedOnlyInTheCasualMode) {
  struct Case {
    const char* name;
    int mode;
    bool faded;
  };
  for (const Case& c : {Case{"casual", 0, true}, Case{"advanced", 1, false}}) {
    SCOPED_TRACE(c.name);
    start({"opn_galleryhall", "use_isaacskey"}, c.mode);
    h->run("cmn.GotoRoom('rm_isaacsroom')");
    bool midway = false;
    for (int i = 0; i < 400 && !textShown(*h, "isaacsroom_open"); ++i) {
      const double o = opacity(kStoryGate);
      midway = midway || (o > 0 && o < 1);
      tick(0.02);
    }
    EXPECT_TRUE(textShown(*h, "isaacsroom_open"));
    EXPECT_EQ(midway, c.faded);
    idle();
    EXPECT_TRUE(isDone("opn_isaacsroom"));
    EXPECT_FALSE(exists("anm_isaacsroom_projector_1"));
    EXPECT_TRUE(input(kStoryGate));
    EXPECT_EQ(countOf(newSounds(), level2::sfx("aud_rm_isaacsroom_projector")), 1);
    EXPECT_EQ(rt::getPath(h->rt.global("game"), {"map_rooms", kRoom, 1}).num(0), 1);
    expectReplaySame();
  }
}

TEST_F(IsaacsRoomTest, AfterIsaacsStoryTheProjectorLightsTheRoomAndOpensBothZones) {
  start(plus(kProjected, {"win_isaacsstory"}));
  enterRoom();
  EXPECT_TRUE(isDone("opn_isaacsroomafterho1"));
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(exists("obj_isaacsroom_dark"));
  EXPECT_TRUE(input(kShelfGate));
  EXPECT_TRUE(input(kTableGate));
  EXPECT_EQ(countOf(newSounds(), level2::sfx("aud_rm_isaacsroom_projector_2")), 1);
  expectReplaySame();
}

// The room lit leaves the gallery hall's door behind it standing open the other way, live and
// after a level load.
TEST_F(IsaacsRoomTest, TheRoomLitLeavesTheGalleryHallsDoorOpenBehind) {
  start(plus(kProjected, {"win_isaacsstory"}));
  leaveRoom();
  EXPECT_EQ(opacity("spr_galleryhall_lockeddoor_door_open_1"), 1);
  EXPECT_EQ(opacity("spr_galleryhall_lockeddoor_door_open_2"), 0);
  enterRoom();
  ASSERT_TRUE(isDone("opn_isaacsroomafterho1"));
  for (bool reloaded : {false, true}) {
    SCOPED_TRACE(reloaded ? "after a level load" : "live");
    if (reloaded) reload();
    leaveRoom();
    EXPECT_FALSE(exists("spr_galleryhall_lockeddoor_door_open_1"));
    EXPECT_EQ(opacity("spr_galleryhall_lockeddoor_door_open_2"), 1);
  }
}

// The moon metal and the notes lie with the knight, who takes input once he holds the sword:
// taken before, the magic sand could close the shelf for good with the sword still to place.
TEST_F(IsaacsRoomTest, TheMetalAndTheNotesWaitWithTheKnightUntilHeHoldsTheSword) {
  start(kLit);
  enterRoom();
  openZone(*h, kShelf);
  for (const char* take : {"spr_lvl2figurines_moonmetal", "spr_lvl2figurines_isaacsnotes"})
    press(take);
  EXPECT_FALSE(isDone("get_moonmetal"));
  EXPECT_FALSE(isDone("get_isaacsnotes"));
  EXPECT_EQ(currentZone(*h), kShelf);
}

TEST_F(IsaacsRoomTest, IsaacsNotesTakeTheMoonMetalAlongWithOneSound) {
  start(plus(kLit, {"use_swordfigurine"}));
  enterRoom();
  openZone(*h, kShelf);
  newSounds();
  press("spr_lvl2figurines_isaacsnotes");
  EXPECT_TRUE(isDone("get_isaacsnotes"));
  EXPECT_TRUE(isDone("get_moonmetal"));
  EXPECT_TRUE(inBar(*h, "inv_isaacsnotes"));
  EXPECT_TRUE(inBar(*h, "inv_moonmetal"));
  for (const char* o : {"gfx_lvl2figurines_moonmetal", "spr_lvl2figurines_moonmetal_sh",
                        "spr_isaacsroom_lvl2figurines_metal", "gfx_lvl2figurines_isaacsnotes"})
    EXPECT_FALSE(exists(o)) << o;
  EXPECT_EQ(countOf(newSounds(), kit::kTakeSound), 1);
  EXPECT_EQ(currentZone(*h), kShelf);
  expectReplaySame();
}

// The photo lies on the tray, which takes input only once the developer is used.
TEST_F(IsaacsRoomTest, TheStrangePhotoClosesItsZoneForGood) {
  start(plus(kLit, {"get_brush"}));
  enterRoom();
  openZone(*h, kTable);
  h->hp.pointer().click("spr_developingtable_strangephoto");
  idle();
  EXPECT_FALSE(isDone("get_strangephoto"));
  closeZone(*h);
  start(plus(kLit, {"get_brush", "use_developer"}));
  enterRoom();
  openZone(*h, kTable);
  press("spr_developingtable_strangephoto");
  EXPECT_TRUE(isDone("get_strangephoto"));
  EXPECT_TRUE(inBar(*h, "inv_strangephoto"));
  EXPECT_EQ(currentZone(*h), "");
  EXPECT_FALSE(exists(kTableGate));
  expectReplaySame();
  EXPECT_FALSE(exists(kTableGate));
}

TEST_F(IsaacsRoomTest, ItemsDroppedOnTheirGateTheirPlaceOrElsewhere) {
  struct Case {
    const char* item;
    Strings before;
    const char* gate;
    const char* zone;
    const char* place;
    Strings gone;
    Strings shown;
    std::string sound;
  };
  const Case cases[] = {
      {"inv_developer",
       {"get_brush"},
       kTableGate,
       kTable,
       "obj_developingtable_use_developer",
       {"anm_developingtable_photo", "spr_isaacsroom_developingtable_photo_1"},
       {"spr_isaacsroom_developingtable_developer"},
       level2::sfx("aud_use_developer")},
      {"inv_swordfigurine",
       {},
       kShelfGate,
       kShelf,
       "obj_lvl2figurines_use_swordfigurine",
       {"anm_lvl2figurines_knight_sword", "spr_isaacsroom_lvl2figurines_closed"},
       {"spr_isaacsroom_lvl2figurines_open"},
       level2::sfx("aud_use_swordfigurine")},
      {"inv_magicsand",
       {"win_tabletphoto", "opn_ruins", "get_magicsand"},
       kShelfGate,
       kShelf,
       "obj_lvl2figurines_use_magicsand",
       {kShelfGate},
       {kMapGate},
       level2::sfx("aud_use_magicsand")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    start(plus(kLit, c.before));
    enterRoom();
    give(c.item);
    drop(c.item, "spr_isaacsroom_back");
    EXPECT_EQ(wrongUses(), 1);
    EXPECT_TRUE(inBar(*h, c.item));
    drop(c.item, c.gate);
    EXPECT_EQ(currentZone(*h), c.zone);
    newSounds();
    drop(c.item, c.place);
    EXPECT_EQ(wrongUses(), 0);
    EXPECT_FALSE(inBar(*h, c.item));
    EXPECT_TRUE(isDone("use_" + std::string(c.item).substr(4)));
    EXPECT_FALSE(h->locked());
    EXPECT_FALSE(exists(c.place));
    for (const auto& o : c.gone) EXPECT_FALSE(exists(o)) << o;
    for (const auto& o : c.shown) EXPECT_EQ(opacity(o), 1) << o;
    EXPECT_EQ(countOf(newSounds(), c.sound), 1);
    expectReplaySame();
  }
}

TEST_F(IsaacsRoomTest, TheDeveloperPlaysBothTrayAnimationsAndLeavesTheTrayTakingInput) {
  start(plus(kLit, {"get_brush"}));
  enterRoom();
  give("inv_developer");
  drop("inv_developer", kTableGate);
  drop("inv_developer", "obj_developingtable_use_developer");
  EXPECT_EQ(h->props("anm_developingtable_tray").sequence, "func_photo_use_2");
  EXPECT_TRUE(input("anm_developingtable_tray"));
  EXPECT_EQ(currentZone(*h), kTable);
}

TEST_F(IsaacsRoomTest, TheMagicSandClosesTheShelfAndOpensTheWayToTheMap) {
  start(plus(kLit, {"win_tabletphoto", "opn_ruins", "get_magicsand"}));
  enterRoom();
  give("inv_magicsand");
  drop("inv_magicsand", kShelfGate);
  drop("inv_magicsand", "obj_lvl2figurines_use_magicsand");
  EXPECT_EQ(currentZone(*h), "");
  EXPECT_TRUE(input(kMapGate));
  EXPECT_TRUE(h->props(kMapGate).active);
}

// After the sword he stands at his last frame: his sequence ends in the next step, and its end
// releases the lock.
TEST_F(IsaacsRoomTest, TheKnightAfterTheSwordReleasesTheLockAtHisSequencesEnd) {
  start(plus(kLit, {"get_swordfigurine", "use_swordfigurine"}));
  enterRoom();
  openZone(*h, kShelf);
  EXPECT_EQ(h->props(kKnight).frame, 400);
  EXPECT_TRUE(h->hp.pointer().click(kKnight));
  EXPECT_TRUE(h->locked());
  EXPECT_TRUE(textShown(*h, "obj_lvl2figurines_use_swordfigurine"));
  tick(0.02);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(countOf(newSounds(), level2::sfx("aud_xx_zz_lvl2figurines_dragonknight")), 1);
}

TEST_F(IsaacsRoomTest, DropsAreRefusedWhileRidezovWaitsAndCountAgainOnceTheRoomIsLeft) {
  start(plus(kWaiting, {"get_swordfigurine"}));
  enterRoom();
  EXPECT_EQ(currentDialog(), kDialog);
  give("inv_swordfigurine");
  h->hp.pointer().drag("inv_swordfigurine", kShelfGate);
  idle();
  EXPECT_EQ(currentZone(*h), "");
  EXPECT_TRUE(inBar(*h, "inv_swordfigurine"));
  leaveRoom();
  EXPECT_EQ(currentDialog(), "");
  // Out of the room drops count again: the photo on the exhibit's gate opens its zone.
  give("inv_strangephoto");
  drop("inv_strangephoto", "gzz_galleryhall_lvl2exhibit");
  EXPECT_EQ(currentZone(*h), "zz_lvl2exhibit");
  closeZone(*h);
  enterRoom();
  EXPECT_EQ(currentDialog(), kDialog);
}

TEST_F(IsaacsRoomTest, AfterTheMapSceneRidezovFadesInAndTalksUnderTheLock) {
  start(plus(kSandUsed, {"win_lvl2onmap"}));
  h->run("cmn.GotoRoom('rm_isaacsroom')");
  tick(3);
  EXPECT_TRUE(isDone("opn_isaacsroomafterho2"));
  EXPECT_EQ(parent(kDialog), kRoom);
  EXPECT_EQ(opacity(kDialog), 1);
  EXPECT_EQ(countOf(h->soundsPlayed(), "assets/levels/common/audio/aud_talk_1_mus"), 1);
  EXPECT_TRUE(textShown(*h, "dlg_ridezov3_phrase_1"));
}

// The bag's take: its parts, the lock, the group's fade, the outro, and the switch recorded in
// the story track after the handler, live and from a profile saved with the bag taken.
TEST_F(IsaacsRoomTest, TheBagsTakeEndsTheChapterLiveAndFromTheResume) {
  for (bool resumed : {false, true}) {
    SCOPED_TRACE(resumed ? "resumed" : "live");
    start(resumed ? plus(kWaiting, {"get_ridezovsbag"}) : kWaiting);
    h->run("cmn.GotoRoom('rm_isaacsroom')");
    tick(2);
    if (!resumed) {
      EXPECT_TRUE(h->hp.pointer().click("spr_isaacsroom_ridezovsbag"));
      EXPECT_TRUE(isDone("get_ridezovsbag"));
      EXPECT_TRUE(h->locked());
      EXPECT_EQ(currentDialog(), "");
      EXPECT_EQ(parent("obj_isaacsroom_ridezov_bag"), "anm_isaacsroom_ridezov");
      EXPECT_FALSE(exists("gfx_isaacsroom_ridezovsbag"));
      EXPECT_EQ(countOf(newSounds(), kit::kTakeSound), 1);
      tick(0.6);
      EXPECT_FALSE(exists(kDialog));
    } else {
      EXPECT_EQ(h->props(kRoom).tint, (pf::Color{0, 0, 0}));
    }
    EXPECT_EQ(countOf(h->soundsPlayed(), kOutroMusic), 1);
    EXPECT_FALSE(h->logged("common.Start('level3','2')"));
    tick(8);
    EXPECT_TRUE(
        h->logged("common.LevelSwitch: after this callback the framework restarts with "
                  "common.Start('level3','2');"));
    EXPECT_EQ(h->rt.call("room", "GetCurrent").toString(), "rm_desert");
    auto common = trackCommon(progressTrack(h->pf.profiles.record(), "std"));
    ASSERT_TRUE(common);
    EXPECT_EQ(common->get("chapter").toString(), "level3");
    EXPECT_EQ(common->get("currentroom").toString(), "rm_desert");
  }
}

TEST_F(IsaacsRoomTest, TheVisionOwedPlaysAgainAndLeavesTheRoomDarkForTheRuins) {
  start(plus(kLit, {"win_tabletphoto"}));
  h->run("cmn.GotoRoom('rm_isaacsroom')");
  idle();
  EXPECT_EQ(countOf(h->soundsPlayed(), kVisionMusic), 1);
  // Dark from the vision until the ruins' arrival gives it its colour back.
  EXPECT_EQ(h->props(kRoom).tint, (pf::Color{1, 1, 1}));
  EXPECT_EQ(h->rt.module("inventory2")->get("room_from_tablet").toString(), kRoom);
  EXPECT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_ruins");
}

}  // namespace qv::test
