// The gallery hall's live handlers on saved profiles: the exhibit's last two items taken in
// either order, the fountain's spray and solvent, the shark's three parts and the mosaic's two
// in every order (each held against the hall rebuilt from the profile), the horn before the
// spray, the plane sent up, Isaac's key before and after the note and on the door, and a touch
// just after a wrong use.
#include <algorithm>
#include <array>

#include "hall_fixture.h"
#include "levels/level2/rm_galleryhall/plane_flight.h"
#include "levels/level2/rm_galleryhall/rm_galleryhall.h"
#include "platform/headless/pointer.h"
#include "shared/calls/cmn.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using level2::galleryhall::kExhibitGate;
using level2::galleryhall::kFountainGate;

// The take sound, counted after every press in the exhibit's test so that a press giving two items
// is still held to one sound.
constexpr const char* kTake = "aud_game_take_stuff";

}  // namespace

// Both rows must end in the same hall. Pressing the sword alone puts the comb in the bar too, so
// that row has a single click, while the row with the comb first needs two.
TEST_F(HallTest, TheSwordTakesTheCombAlongAndTheSecondOfTheTwoClosesTheExhibit) {
  struct Case {
    const char* name;
    Strings clicks;
  };
  const Case cases[] = {
      {"the sword with the comb lying there", {"spr_lvl2exhibit_swordfigurine"}},
      {"the comb first", {"spr_lvl2exhibit_antiquecomb", "spr_lvl2exhibit_swordfigurine"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start({"opn_galleryhall", "use_strangephoto", "win_lvl2exhibit"});
    enterHall();
    openZone("zz_lvl2exhibit");
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      press(c.clicks[i]);
      // The zone closes with the last click only. With two clicks the first (i = 0) must leave
      // zz_lvl2exhibit open and the second empties the zone name; with one click i = 0 is already
      // the last.
      const bool last = i + 1 == c.clicks.size();
      EXPECT_EQ(zone(), last ? "" : "zz_lvl2exhibit");
      EXPECT_EQ(countOf(newSounds(), kTake), 1);
    }
    EXPECT_TRUE(inBar("inv_swordfigurine"));
    EXPECT_TRUE(inBar("inv_antiquecomb"));
    EXPECT_FALSE(exists(kExhibitGate));
    // The fallback of -1 differs from the expected 0, so an entry that is absent cannot pass for
    // one that has been cleared.
    EXPECT_EQ(rt::getPath(h->rt.global("game"), {"map_rooms", "rm_galleryhall", 3}).num(-1), 0);
    expectReplaySame();
  }
}

// The spray and the solvent lie in the case the signet opens: taken before, they closed the
// fountain for good with the shark and its finds still waiting there.
TEST_F(HallTest, TheSprayAndTheSolventWaitInTheCaseTheSignetOpens) {
  start({"opn_galleryhall"});
  enterHall();
  openZone("zz_fountain");
  // The profile has no use_signet, so neither press may take its item, and the two together must
  // not count as the pair that closes the fountain.
  for (const char* take : {"spr_fountain_freezingspray", "spr_fountain_solvent"}) press(take);
  EXPECT_EQ(zone(), "zz_fountain");
  EXPECT_TRUE(exists(kFountainGate));
  EXPECT_FALSE(inBar("inv_freezingspray"));
  EXPECT_FALSE(inBar("inv_solvent"));
}

// Each order starts from its own profile. The first take must leave the zone and its gate alone,
// whichever item it is, because the other one could no longer be reached if the gate went early.
TEST_F(HallTest, TheFountainClosesWithTheSecondOfTheSprayAndTheSolvent) {
  for (const auto& order :
       {std::array<const char*, 2>{"spr_fountain_freezingspray", "spr_fountain_solvent"},
        std::array<const char*, 2>{"spr_fountain_solvent", "spr_fountain_freezingspray"}}) {
    SCOPED_TRACE(order[0]);
    // Both lie in the case the signet opens.
    start({"opn_galleryhall", "use_signet"});
    enterHall();
    openZone("zz_fountain");
    press(order[0]);
    EXPECT_EQ(zone(), "zz_fountain");
    EXPECT_TRUE(exists(kFountainGate));
    press(order[1]);
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(exists(kFountainGate));
    expectReplaySame();
  }
}

TEST_F(HallTest, TheThirdSharkPartSetsTheWholeSharkDivingInAnyOrder) {
  // The names stand in alphabetical order because std::next_permutation returns false once it
  // wraps round to the sorted order. Starting sorted, the loop runs through all six orders;
  // starting elsewhere it would skip some.
  std::array<std::string, 3> parts = {"sharkeye", "sharkfin", "sharkstail"};
  do {
    SCOPED_TRACE(parts[0] + " " + parts[1] + " " + parts[2]);
    start({"opn_galleryhall", "win_snacks"});
    enterHall();
    openZone("zz_fountain");
    for (std::size_t i = 0; i < parts.size(); ++i) {
      give("inv_" + parts[i]);
      drop("inv_" + parts[i], "obj_fountain_use_" + parts[i]);
      const Strings heard = newSounds();
      // The dive belongs to the third part alone: the first two drops (i = 0 and 1) must be heard
      // without it, and a dive there would mean that the handler does not look at the other parts'
      // flags.
      EXPECT_EQ(countOf(heard, "aud_zz_fountain_sharkdiving"), i == 2 ? 1 : 0);
      EXPECT_TRUE(isDone("use_" + parts[i]));
      // Between drops the animation object stays in the scene but hidden, ready for the next part.
      // After the third it is removed altogether, so its opacity is asked for only while i is
      // below 2.
      if (i < 2) {
        EXPECT_EQ(opacity("anm_fountain_sharkpart_use"), 0);
      }
    }
    EXPECT_FALSE(exists("anm_fountain_sharkpart_use"));
    EXPECT_EQ(opacity("obj_galleryhall_fountain_shark_2"), 1);
    expectReplaySame();
  } while (std::next_permutation(parts.begin(), parts.end()));
}

// Each part has its own flag and sound, and the second one also has to bring the shared event
// use_mosaicparts, the stash's sound and the note's input. Checking them after both drops shows
// that they come with the second part and not before.
TEST_F(HallTest, TheSecondMosaicPartOpensTheBoxInEitherOrder) {
  for (const auto& order : {std::array<int, 2>{1, 2}, std::array<int, 2>{2, 1}}) {
    SCOPED_TRACE(order[0]);
    start({"opn_galleryhall"});
    enterHall();
    openZone("zz_steps");
    for (std::size_t i = 0; i < 2; ++i) {
      const std::string part = "mosaicpart" + std::to_string(order[i]);
      give("inv_" + part);
      drop("inv_" + part, "obj_steps_use_" + part);
      const Strings heard = newSounds();
      EXPECT_EQ(countOf(heard, "aud_use_mosaicpart"), 1);
      EXPECT_EQ(countOf(heard, "aud_zz_steps_openstash"), i == 1 ? 1 : 0);
      EXPECT_EQ(isDone("use_mosaicparts"), i == 1);
      EXPECT_EQ(input("obj_steps_clk_readnote3"), i == 1);
    }
    EXPECT_EQ(opacity("obj_steps_clk_readnote3"), 1);
    expectReplaySame();
  }
}

// Each of the plain uses dropped on its place: its sound, the lock through its animation, the
// item gone from the bar, and the hall it leaves as the profile rebuilds it.
TEST_F(HallTest, EachUseEndsAsTheHallRebuiltFromItsProfileShowsIt) {
  struct Case {
    const char* item;
    const char* zone;
    Strings heard;
    Strings taking;  // objects taking input at the end
  };
  const Case cases[] = {
      {"glassvase", "zz_lvl2exhibit", {"aud_use_glassvase"}, {"spr_lvl2exhibit_planepart4"}},
      {"strangephoto", "zz_lvl2exhibit", {"aud_use_strangephoto"}, {"obj_lvl2exhibit_minigame"}},
      {"donkeystatuette",
       "zz_steps",
       {"aud_use_donkeystatuette", "aud_zz_steps_donkey"},
       {"anm_steps_base"}},
      {"signet", "zz_fountain", {"aud_use_signet"}, {"anm_fountain_case"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    start({"opn_galleryhall"});
    enterHall();
    openZone(c.zone);
    const std::string item = std::string("inv_") + c.item;
    // The place's name is built from the zone without its leading "zz_" and the item: zz_steps
    // with donkeystatuette gives obj_steps_use_donkeystatuette. A new row has to follow this
    // naming or the drag finds no place.
    const std::string place = "obj_" + std::string(c.zone).substr(3) + "_use_" + c.item;
    give(item);
    // The text is hidden and the sounds so far are read away before the drag, so that the sounds
    // counted below come from the use and not from the giving of the item.
    h->run("int_blackbartext.Hide()");
    idle();
    newSounds();
    // A bare drag is made here, without waiting for the room to settle, because the lock can only
    // be seen while the use's animation still runs. The place must be gone by then already, not
    // just at the end.
    ASSERT_TRUE(h->hp.pointer().drag(item, place));
    EXPECT_TRUE(h->locked());
    EXPECT_FALSE(exists(place));
    idle();
    EXPECT_TRUE(isDone("use_" + std::string(c.item)));
    EXPECT_FALSE(inBar(item));
    const Strings heard = newSounds();
    for (const auto& s : c.heard) EXPECT_EQ(countOf(heard, s), 1) << s;
    for (const auto& o : c.taking) EXPECT_TRUE(input(o)) << o;
    // The donkey's video stands on its place, also in the hall rebuilt with the steps not yet
    // opened.
    if (std::string(c.item) == "donkeystatuette") {
      EXPECT_EQ(h->hp.scene().parent("vid_steps_donkey"), "obj_steps_donkeyplace");
    }
    expectReplaySame();
  }
}

// The same horn is dropped twice. The first drop must count as one wrong use and leave the item in
// the bar, or the second drop, after the spray has opened the horn's place, would have nothing to
// drag.
TEST_F(HallTest, TheHornBeforeTheSprayIsAWrongUse) {
  start({"opn_galleryhall"});
  enterHall();
  openZone("zz_lvl2exhibit");
  give("inv_unicornhorn");
  // The horn's place takes no drop until the spray is used: the drop lands on the showcase.
  drop("inv_unicornhorn", "anm_lvl2exhibit_showcase");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_FALSE(isDone("use_unicornhorn"));
  EXPECT_TRUE(inBar("inv_unicornhorn"));
  give("inv_freezingspray");
  drop("inv_freezingspray", "obj_lvl2exhibit_use_freezingspray");
  drop("inv_unicornhorn", "obj_lvl2exhibit_use_unicornhorn");
  EXPECT_TRUE(isDone("use_unicornhorn"));
  EXPECT_TRUE(h->props("gfx_lvl2exhibit_antiquefan").active);
  EXPECT_FALSE(exists("anm_lvl2exhibit_spray"));
  expectReplaySame();
}

TEST_F(HallTest, ThePlaneGoesUpWithItsViewFadingInAndTheCopterAlone) {
  start({"opn_galleryhall"});
  enterHall();
  give("inv_plane");
  h->run("int_blackbartext.Hide()");
  idle();
  ASSERT_TRUE(h->hp.pointer().drag("inv_plane", "obj_galleryhall_use_plane"));
  // Time is stepped by hand, as idle() would run past the fade. The view is still hidden 4.2 s
  // after the drop and fully shown at 4.8 s, so the whole fade has to fall between the two; a
  // change to the timing must keep to that.
  h->tick(4.2);
  EXPECT_EQ(opacity(level2::galleryhall::kPlaneView), 0);
  EXPECT_TRUE(h->locked());
  h->tick(0.6);
  EXPECT_EQ(opacity(level2::galleryhall::kPlaneView), 1);
  idle();
  EXPECT_TRUE(isDone("use_plane"));
  EXPECT_FALSE(inBar("inv_plane"));
  // The copter's ambience takes over from the hall's, so one must play and the other must not.
  EXPECT_TRUE(playing("aud_rm_galleryhall_copter_env"));
  EXPECT_FALSE(playing("aud_rm_galleryhall_env"));
  EXPECT_TRUE(input("obj_galleryhall_plane"));
  // The sway runs as background work under the view's own name, and it goes on after idle() has
  // returned and the lock is off.
  bool swaying = false;
  for (const auto& w : h->background())
    if (w.name == level2::galleryhall::kPlaneView) swaying = true;
  EXPECT_TRUE(swaying);
  // The view keeps its layout place until its first move.
  EXPECT_EQ(h->props("spr_galleryhall_plane_back").x, 0);
}

TEST_F(HallTest, IsaacsKeyReadsTheNoteFirstAndIsTakenOnceItIsRead) {
  start({"opn_galleryhall", "use_mosaicpart1", "use_mosaicpart2", "use_mosaicparts"});
  enterHall();
  openZone("zz_steps");
  // The handler is called directly with the note unread. It must stop at reading the note:
  // clk_readnote3 is done, get_isaacskey is not, and the key's picture now takes input for the
  // press that follows.
  h->run("rm_galleryhall.get_isaacskey()");
  idle();
  EXPECT_TRUE(isDone("clk_readnote3"));
  EXPECT_FALSE(isDone("get_isaacskey"));
  EXPECT_EQ(calls::cmn::currentNote(h->game.ctx()).toString(), "obj_steps_note_1");
  EXPECT_FALSE(exists("obj_steps_clk_readnote3"));
  EXPECT_TRUE(input("spr_steps_isaacskey"));
  press("obj_steps_note_1");
  press("spr_steps_isaacskey");
  EXPECT_TRUE(inBar("inv_isaacskey"));
  EXPECT_EQ(zone(), "");
  // The steps' gate is judged by its active flag, where the exhibit's, the fountain's and the
  // door's gates are expected to be gone from the scene.
  EXPECT_FALSE(h->props(level2::galleryhall::kStepsGate).active);
  expectReplaySame();
}

TEST_F(HallTest, IsaacsKeyOpensTheLockedDoorAndTheWayIntoIsaacsRoom) {
  // With get_isaacskey in the profile the rebuilt hall already has the key in the bar, so the test
  // drops it without giving it first.
  start({"opn_galleryhall", "clk_readnote3", "get_isaacskey"});
  enterHall();
  openZone("zz_lockeddoor");
  drop("inv_isaacskey", "obj_lockeddoor_use_isaacskey");
  EXPECT_TRUE(isDone("use_isaacskey"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(level2::galleryhall::kDoorGate));
  EXPECT_TRUE(input("grm_galleryhall_isaacsroom"));
  EXPECT_EQ(opacity("grm_galleryhall_isaacsroom"), 1);
  EXPECT_EQ(opacity("spr_galleryhall_lockeddoor_door_open_1"), 1);
  EXPECT_TRUE(glowing("grm_galleryhall_isaacsroom_focus"));
  expectReplaySame();
}

TEST_F(HallTest, TheGondolaRidesIntoTheStudyAndLeavesTheHallDarkWithItsGateGlowing) {
  start({"opn_galleryhall", "use_plane", "win_plane"});
  enterHall();
  ASSERT_TRUE(input("obj_galleryhall_clk_ongondola"));
  press("obj_galleryhall_clk_ongondola");
  EXPECT_TRUE(isDone("clk_ongondola"));
  EXPECT_FALSE(exists("obj_galleryhall_clk_ongondola"));
  EXPECT_EQ(countOf(h->soundsPlayed(), "assets/levels/level2/audio/mus/aud_vid_goingup_mus"), 1);
  // The ride changes the room by itself. The hall left behind must be black with its gate to the
  // study already taking input, and entering it again has to bring the tint back to white.
  EXPECT_EQ(h->rt.call("common", "GetCurrentRoom").toString(), "rm_ridezovsstudy");
  EXPECT_EQ(h->props("rm_galleryhall").tint, (pf::Color{0, 0, 0}));
  EXPECT_TRUE(input("grm_galleryhall_ridezovsstudy"));
  enterHall();
  EXPECT_EQ(h->props("rm_galleryhall").tint, (pf::Color{1, 1, 1}));
  EXPECT_TRUE(glowing("grm_galleryhall_ridezovsstudy_focus"));
}

TEST_F(HallTest, ATouchJustAfterAWrongUseShowsNoTextButRocksTheHands) {
  struct Case {
    const char* name;
    double after;
    bool text;
  };
  // The two rows lie on either side of the 0.3 s limit: a touch 0.1 s after the wrong use keeps
  // silent, and one after 1 s brings the text. The hands rock and the statue sounds in both.
  for (const Case c : {Case{"within 0.3 s", 0.1, false}, Case{"later", 1, true}}) {
    SCOPED_TRACE(c.name);
    start({"opn_galleryhall"});
    enterHall();
    openZone("zz_lvl2exhibit");
    give("inv_glassvase");
    h->run("int_blackbartext.Hide()");
    idle();
    // The vase is dropped on the photo's place to make the wrong use, and the same place is then
    // clicked for the touch.
    ASSERT_TRUE(h->hp.pointer().drag("inv_glassvase", "obj_lvl2exhibit_use_strangephoto"));
    tick(c.after);
    EXPECT_EQ(wrongUses(), 1);
    newSounds();
    // The texts are counted before the click and subtracted at the end, so one shown earlier does
    // not count as the touch's.
    const auto texts = countOf(h->texts(), "bbt_obj_lvl2exhibit_use_strangephoto");
    ASSERT_TRUE(h->hp.pointer().click("obj_lvl2exhibit_use_strangephoto"));
    EXPECT_TRUE(h->locked());
    // At 0.15 s the hands are caught in mid-rock, with the lock still on. Hand 2 is checked only
    // after idle(), when the movement is over and the lock released.
    h->tick(0.15);
    EXPECT_NEAR(h->props("spr_lvl2exhibit_minigame_hand_1").angle, -0.18, 1e-9);
    EXPECT_NEAR(h->props("spr_lvl2exhibit_minigame_hand_4").angle, 0.24, 1e-9);
    idle();
    EXPECT_FALSE(h->locked());
    EXPECT_NEAR(h->props("spr_lvl2exhibit_minigame_hand_2").angle, -0.2, 1e-9);
    EXPECT_EQ(countOf(newSounds(), "aud_xx_zz_lvl2exhibit_statue"), 1);
    EXPECT_EQ(countOf(h->texts(), "bbt_obj_lvl2exhibit_use_strangephoto") - texts, c.text ? 1 : 0);
  }
}

}  // namespace qv::test
