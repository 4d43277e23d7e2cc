// Arthur's study entered directly on a profile whose flags the test sets: the replayed scene for
// each combination of done events, the live takes against it, and the room's stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "levels/level1/rm_arthursstudy/rm_arthursstudy.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "study_fixture.h"
#include "support/live_replay.h"
#include "support/playthrough.h"

namespace qv::test {
namespace {

TEST_F(StudyTest, AZoneGateGoesOnlyWithTheLastOfItsPickUpsWhicheverCameLast) {
  struct Case {
    Strings done;
    const char* gate;
    bool gone;
  };
  const Case cases[] = {
      {{"get_drawerkey"}, "gzz_arthursstudy_wardrobe", false},
      {{"get_brokenarm"}, "gzz_arthursstudy_wardrobe", false},
      {{"get_brokenarm", "get_drawerkey"}, "gzz_arthursstudy_wardrobe", true},
      {{"get_antiqueknife", "get_pictureofexhibits"}, "gzz_arthursstudy_skeleton", false},
      {{"get_patternpart2", "get_antiqueknife"}, "gzz_arthursstudy_skeleton", false},
      {{"get_patternpart2", "get_pictureofexhibits", "get_antiqueknife"},
       "gzz_arthursstudy_skeleton",
       true},
      {{"get_oldmap"}, "gzz_arthursstudy_boxes", true},
      {{"use_arthursnotes"}, "gzz_arthursstudy_informationboard", false},
      {{"use_pictureofexhibits", "use_arthursnotes"}, "gzz_arthursstudy_informationboard", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.gate) + " after " + c.done.back());
    start(true);
    replay(with(c.done));
    EXPECT_EQ(exists(c.gate), !c.gone);
  }
}

// The desk's gate stays in the scene; it loses its flag and opacity only once the first pattern
// part is out of the drawer too, so that part is never shut in.
TEST_F(StudyTest, TheDeskGateWaitsForThePatternPartLeftInTheDrawer) {
  struct Case {
    Strings done;
    bool ended;
  };
  const Case cases[] = {
      {{"get_arthursmedallion", "get_artifactlist"}, false},
      {{"get_patternpart1", "get_artifactlist"}, false},
      {{"get_arthursmedallion", "get_artifactlist", "get_patternpart1"}, true},
      {{"get_patternpart1", "get_arthursmedallion", "get_artifactlist"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.done.front() + " … " + c.done.back());
    start(true);
    // The outside cut scene is left out: the deferred step is not what is looked at here.
    Strings events = with(c.done);
    events.push_back("opn_arthursdeskmedallion");
    replay(events);
    ASSERT_TRUE(exists("gzz_arthursstudy_arthursdesk"));
    const auto& gate = h->props("gzz_arthursstudy_arthursdesk");
    EXPECT_EQ(gate.active, !c.ended);
    EXPECT_EQ(gate.opacity == 0, c.ended);
  }
}

TEST_F(StudyTest, APairOpensWithBothInEitherOrderAndStaysShutWithOne) {
  struct Case {
    Strings done;
    const char* opened;  // shown only when the pair's step ran
    const char* gone;    // deleted only when it ran
    bool both;
  };
  const Case cases[] = {
      {{"use_mayamask"}, "spr_arthursstudy_boxes_cover_open", "anm_boxes_use_mask", false},
      {{"use_mayamask", "use_africanmask"},
       "spr_arthursstudy_boxes_cover_open",
       "anm_boxes_use_mask",
       true},
      {{"use_africanmask", "use_mayamask"},
       "spr_arthursstudy_boxes_cover_open",
       "anm_boxes_use_mask",
       true},
      {{"use_bonerune"}, "spr_arthursstudy_skeleton_hands_2", "anm_skeleton_skeleton_rune", false},
      {{"use_bonerune", "use_amberrune"},
       "spr_arthursstudy_skeleton_hands_2",
       "anm_skeleton_skeleton_rune",
       true},
      {{"use_amberrune", "use_bonerune"},
       "spr_arthursstudy_skeleton_hands_2",
       "anm_skeleton_skeleton_rune",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.done.front() + " then " + c.done.back());
    start(true);
    replay(with(c.done));
    EXPECT_EQ(h->props(c.opened).opacity, c.both ? 1 : 0);
    EXPECT_EQ(exists(c.gone), !c.both);
  }
}

TEST_F(StudyTest, OneRunePlacedShowsItselfOnTheRoomsPictureAndTheOtherDoesNot) {
  replay(with({"use_amberrune"}));
  EXPECT_EQ(h->props("spr_arthursstudy_skeleton_amberrune").opacity, 1);
  EXPECT_EQ(h->props("spr_arthursstudy_skeleton_bonerune").opacity, 0);
}

TEST_F(StudyTest, TheBoardCompleteMakesTheMinigameGateActive) {
  replay(with({"use_arthursnotes", "use_pictureofexhibits"}));
  const auto& gate = h->props("gmg_arthursstudy_connections");
  EXPECT_TRUE(gate.active);
  EXPECT_TRUE(gate.input);
  EXPECT_EQ(gate.opacity, 1);
}

// Replayed, the doors' `_mid` runs after `_end`: attached inside, at their last frame, depth 5.
TEST_F(StudyTest, TheOpenedWardrobeDoorsEndInsideAtDepthFive) {
  replay(with({"clk_openwardrobe"}));
  EXPECT_EQ(h->hp.scene().parent("anm_wardrobe_doors"), "obj_wardrobe_inside");
  EXPECT_EQ(h->props("anm_wardrobe_doors").depth, 5);
  EXPECT_FALSE(exists("obj_wardrobe_clk_openwardrobe"));
}

TEST_F(StudyTest, UntilTheSceneIsWonEveryEntryIsDarkAndLocked) {
  replay({"opn_arthursstudy"});
  const auto& room = h->props(kRoom);
  EXPECT_EQ(room.tint.r, 0);
  EXPECT_EQ(room.tint.g, 0);
  EXPECT_EQ(room.tint.b, 0);
}

TEST_F(StudyTest, TheTakeCountsTheLastPickUpAndClosesTheZoneItEnds) {
  replay(with({"get_drawerkey"}));
  h->run("cmn.GotoSubRoom('zz_wardrobe')");
  h->tick(3);
  ASSERT_EQ(h->rt.call("subroom", "GetCurrent"), rt::Value("zz_wardrobe"));
  h->run("rm_arthursstudy.get_brokenarm()");
  h->tick(3);
  EXPECT_TRUE(done("get_brokenarm"));
  EXPECT_FALSE(exists("gzz_arthursstudy_wardrobe"));
  EXPECT_NE(h->rt.call("subroom", "GetCurrent"), rt::Value("zz_wardrobe"));
}

// The folder's take asks to close the zone that is already closing: it shrinks once.
TEST_F(StudyTest, LeavingTheOpenWardrobeTakesTheFolderAndClosesOnce) {
  replay(with({"clk_openwardrobe"}));
  h->run("cmn.GotoSubRoom('zz_wardrobe')");
  h->tick(3);
  ASSERT_EQ(h->rt.call("subroom", "GetCurrent"), rt::Value("zz_wardrobe"));
  h->run("subroom.Close()");
  h->tick(3);
  EXPECT_TRUE(done("get_folder"));
  EXPECT_FALSE(exists("gfx_wardrobe_folder"));
  EXPECT_EQ(h->rt.call("subroom", "GetCurrent"), rt::Value(""));
}

TEST_F(StudyTest, TheStandInHoldsEveryObjectTheRoomNames) {
  enter();
  const kit::RoomView view(level1::arthursstudy::declaration());
  // What the room's parts change in the subway and the car park lies in those rooms' layouts.
  const Strings elsewhere = {"anm_placeforritual_globe",
                             "anm_placeforritual_globe_symbols",
                             "anm_placeforritual_matches",
                             "anm_placeforritual_sand",
                             "anm_placeforritual_feather",
                             "anm_placeforritual_shell",
                             "obj_placeforritual_use_mysteriousmirror",
                             "gzz_subway_placeforritual",
                             "anm_placeforritual_mirror",
                             "grm_parkinglot_alley",
                             "grm_parkinglot_alley_focus"};
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view, elsewhere), Strings{});
}

const Strings kZones = {"zz_wardrobe", "zz_arthursdesk", "zz_boxes", "zz_informationboard",
                        "zz_skeleton"};

// What the hint sends a player to click or drop on inside a zone lies in the zone's window, not
// out under the frame around it, whatever the zone's state.
TEST_F(StudyTest, EveryHintedTargetInAZoneLiesInsideItsWindow) {
  replay(kLit);
  const kit::RoomView view(level1::arthursstudy::declaration());
  std::size_t seen = 0;
  for (const auto& zone : kZones) {
    openZone(zone);
    const auto centre = h->hp.pointer().centreOf(zone);
    ASSERT_TRUE(centre);
    const auto& window = h->props(zone);
    for (const auto& e : view.events()) {
      if (!e.record || e.record->zz != zone) continue;
      const std::string& target = e.record->type == "get" ? e.record->getObj : e.record->usePlace;
      if (target.empty() || !exists(target)) continue;
      SCOPED_TRACE(e.name + " at " + target);
      const auto at = h->hp.pointer().centreOf(target);
      ASSERT_TRUE(at);
      EXPECT_LE(std::abs(at->x - centre->x), window.width * window.scale_x / 2);
      EXPECT_LE(std::abs(at->y - centre->y), window.height * window.scale_y / 2);
      ++seen;
    }
    closeZone();
    idle();
  }
  EXPECT_GT(seen, 20u);
}

// Leaving the wardrobe with the folder taken: the zone closes once, Arthur sits down once.
TEST_F(StudyTest, ArthurSitsDownOnceWhenTheWardrobeClosesWithTheFolder) {
  replay(with({"clk_openwardrobe"}));
  openZone("zz_wardrobe");
  closeZone();
  idle();
  EXPECT_TRUE(done("opn_arthursstudyarthur"));
  EXPECT_EQ(played("aud_rm_arthursstudy_arthur_sit"), 1u);
  EXPECT_EQ(h->props("obj_arthursstudy_chair_2").opacity, 1);
  EXPECT_TRUE(h->props("obj_arthursstudy_use_activatedmagicball").input);
  EXPECT_FALSE(h->locked());
}

// Opened, then left through the map (pressed beside the black-bar text that lies over its
// centre): the car park is entered free, and Arthur sits down once the study is entered again.
TEST_F(StudyTest, TheWardrobeLeftThroughTheMapSeatsArthurAtTheNextEntry) {
  // The chapter as the hint leads it up to the wardrobe, with the HUD the car park handed over.
  markListedThrough(*h, "tutor_10");
  replay({});
  auto play = [this](const Strings& lines) {
    for (const auto& line : lines) {
      std::ostringstream out;
      EXPECT_TRUE(app::Console(h->game, out).execute(line)) << line;
      idle();
    }
  };
  const Strings kMapButton = {"click obj_int_button_map"};
  play({"click gzz_arthursstudy_wardrobe", "click obj_wardrobe_clk_openwardrobe"});
  play(kMapButton);
  play({"click spr_int_map_rm_parkinglot"});
  EXPECT_EQ(h->rt.call("room", "GetCurrent"), rt::Value("rm_parkinglot"));
  EXPECT_TRUE(done("get_folder"));
  EXPECT_FALSE(done("opn_arthursstudyarthur"));
  play(kMapButton);
  play({"click spr_int_map_rm_arthursstudy"});
  EXPECT_EQ(h->rt.call("room", "GetCurrent"), rt::Value(kRoom));
  EXPECT_TRUE(done("opn_arthursstudyarthur"));
  EXPECT_EQ(played("aud_rm_arthursstudy_arthur_sit"), 1u);
  EXPECT_EQ(h->props("obj_arthursstudy_chair_2").opacity, 1);
}

// A step cut short by leaving runs at the next entry, from the flags.
TEST_F(StudyTest, DeferredStepsRunAtTheNextEntry) {
  replay(with({"clk_openwardrobe", "get_folder"}));
  idle();
  EXPECT_TRUE(done("opn_arthursstudyarthur"));
  EXPECT_FALSE(exists("obj_arthursstudy_chair"));

  start(true);
  replay(with({"use_drawerkey", "clk_reademail", "opn_arthursdeskscare", "get_arthursmedallion"}));
  idle();
  EXPECT_TRUE(videoPlayed("vid_outside"));
  EXPECT_TRUE(done("opn_arthursdeskmedallion"));
  // The list left open is taken at the entry.
  EXPECT_TRUE(done("get_artifactlist"));
  EXPECT_EQ(h->props(kRoom).tint.r, 0);
}

TEST_F(StudyTest, PartsBoundElsewhereWaitForTheirRooms) {
  // The subway is not entered on the way to the study: its part waits.
  replay(with({"use_activatedmagicball", "get_mysteriousmirror"}));
  EXPECT_TRUE(queuedFor("get_mysteriousmirror", "rm_subway"));
  // A chapter 1 profile is resumed in the car park, where the medallion's part runs at the load
  // (the gate to the alley shown and live) rather than waiting for a later entry.
  start(true);
  for (const auto& e : with({"get_arthursmedallion", "opn_arthursdeskmedallion"}))
    h->run("cmn.SetEventDone('" + e + "')");
  save();
  start(false);
  h->tick(3);
  ASSERT_EQ(h->rt.call("room", "GetCurrent"), rt::Value("rm_parkinglot"));
  EXPECT_FALSE(queuedFor("opn_arthursdeskmedallion", "rm_parkinglot"));
  EXPECT_EQ(h->props("grm_parkinglot_alley").opacity, 1);
  EXPECT_TRUE(h->props("grm_parkinglot_alley").input);
}

// The mirror's live take: the dialogue group fades out, its subway part waits.
TEST_F(StudyTest, TheMirrorTakenFromArthurLeavesItsSubwayPartQueued) {
  replay(with({"get_folder", "opn_arthursstudyarthur", "use_activatedmagicball"}));
  EXPECT_EQ(currentDialog(), "obj_arthursstudy_dialog_arthur2");
  // Resumed after the dialogue, the mirror lies where a click reaches it.
  const auto at = h->hp.pointer().centreOf("spr_arthursstudy_mysteriousmirror");
  ASSERT_TRUE(at);
  EXPECT_EQ(h->hp.pointer().objectAt(at->x, at->y), "spr_arthursstudy_mysteriousmirror");
  call("get_mysteriousmirror");
  EXPECT_EQ(currentDialog(), "");
  idle();
  EXPECT_TRUE(done("get_mysteriousmirror"));
  EXPECT_FALSE(exists("obj_arthursstudy_dialog_arthur2"));
  EXPECT_TRUE(queuedFor("get_mysteriousmirror_loc", "rm_subway"));
}

// The magic ball: the memories, then the dialogue; drops are free right after it and refused
// from the next entry until the mirror is taken.
TEST_F(StudyTest, TheMagicBallLeadsThroughTheMemoriesIntoArthursDialogue) {
  replay(with({"get_folder", "opn_arthursstudyarthur"}));
  drop("use_activatedmagicball", "obj_arthursstudy_use_activatedmagicball");
  idle();
  EXPECT_TRUE(videoPlayed("vid_arthursmemories"));
  EXPECT_TRUE(done("use_activatedmagicball"));
  EXPECT_FALSE(exists("obj_arthursstudy_use_activatedmagicball"));
  EXPECT_EQ(h->props("obj_arthursstudy_dialog_arthur2").opacity, 1);
  EXPECT_EQ(currentDialog(), "");
  save();
  start(false);
  enter();
  EXPECT_EQ(currentDialog(), "obj_arthursstudy_dialog_arthur2");
}

// The mirror is Arthur's to hand over: no click reaches it before the magic ball or at any
// moment of his dialogue, whatever its click area is doing, and once he has handed it over it is
// taken with the interface back.
TEST_F(StudyTest, TheMirrorTakesAClickOnlyOnceArthurHasHandedItOver) {
  constexpr const char* kMirror = "spr_arthursstudy_mysteriousmirror";
  constexpr const char* kArea = "obj_arthursstudy_dialog_arthur2_pic";
  const auto reaches = [this](const std::string& object) {
    const auto centre = h->hp.pointer().centreOf(object);
    return centre && h->hp.pointer().objectAt(centre->x, centre->y) == object;
  };
  const auto reachesTheMirror = [&reaches] { return reaches(kMirror); };
  replay(with({"get_folder", "opn_arthursstudyarthur"}));
  EXPECT_FALSE(reachesTheMirror()) << "before the magic ball";
  drop("use_activatedmagicball", "obj_arthursstudy_use_activatedmagicball");
  int clicks = 0;
  for (double t = 0; t < 300 && exists(kArea); t += 0.1) {
    ASSERT_FALSE(reachesTheMirror())
        << "at " << t << " s of the dialogue, after " << clicks << " clicks";
    if (h->hp.scene().getProp(kArea, "input").truthy()) {
      click(kArea);
      ++clicks;
    }
    h->tick(0.1);
  }
  EXPECT_FALSE(exists(kArea));
  idle();
  ASSERT_TRUE(reachesTheMirror());
  click(kMirror);
  idle();
  EXPECT_TRUE(done("get_mysteriousmirror"));
  // Arthur's last line lies over the hint button until it is clicked away.
  constexpr const char* kBar = "obj_int_blackbartext_transpanent";
  if (reaches(kBar)) click(kBar);
  idle();
  EXPECT_TRUE(reaches("obj_int_button_hint_button"));
}

TEST_F(StudyTest, TheOpenArtifactListIsTakenByTheTakeOrTheZonesClose) {
  const Strings scared = with({"use_drawerkey", "clk_reademail", "opn_arthursdeskscare"});
  for (bool byClose : {false, true}) {
    SCOPED_TRACE(byClose ? "the zone's close" : "the take");
    start(true);
    replay(scared);
    openZone("zz_arthursdesk");
    call("get_arthursmedallion");
    idle();
    ASSERT_EQ(h->props("obj_arthursdesk_note_2").opacity, 1);
    EXPECT_EQ(h->rt.global("game").get("hint").get("get_artifactlist").get("get_obj"),
              rt::Value("spr_arthursdesk_artifactlist"));
    if (byClose)
      closeZone();
    else
      call("get_artifactlist");
    idle();
    EXPECT_TRUE(done("get_artifactlist"));
    EXPECT_EQ(h->props("obj_arthursdesk_note_2").opacity, 0);
    EXPECT_FALSE(h->props("obj_arthursdesk_note_2").input);
    EXPECT_FALSE(h->rt.global(kRoom).get("scroll_is_open").truthy());
  }
}

// The first pattern part left in the drawer keeps the desk open; taken last, it ends the zone,
// whose close plays the outside cut scene.
TEST_F(StudyTest, TheDeskClosesWithTheLastOfItsPickUpsThenTheCutScenePlays) {
  replay(with({"use_drawerkey", "get_arthursnotes", "clk_reademail", "opn_arthursdeskscare"}));
  openZone("zz_arthursdesk");
  call("get_arthursmedallion");
  idle();
  call("get_artifactlist");
  idle();
  EXPECT_EQ(zone(), "zz_arthursdesk");
  EXPECT_TRUE(h->props("gzz_arthursstudy_arthursdesk").active);
  call("get_patternpart1");
  idle();
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(h->props("gzz_arthursstudy_arthursdesk").active);
  EXPECT_TRUE(videoPlayed("vid_outside"));
  EXPECT_TRUE(done("opn_arthursdeskmedallion"));
}

// A zone's click played live, then rebuilt from the saved profile: the same room, its
// animations shown where the click left them.
TEST_F(StudyTest, ZoneClicksPlayedLiveMatchTheReplay) {
  struct Case {
    const char* zone;
    const char* click;
  };
  const Case cases[] = {{"zz_boxes", "clk_clearoffsand"}, {"zz_wardrobe", "clk_openwardrobe"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click);
    start(true);
    replay(kLit);
    openZone(c.zone);
    call(c.click);
    idle();
    ASSERT_TRUE(done(c.click));
    closeZone();
    idle();
    const auto live = roomState(*h, kRoom, kZones);
    save();
    start(false);
    enter();
    idle();
    EXPECT_EQ(differences(live, roomState(*h, kRoom, kZones)), Strings{});
  }
}

// Played live in the zone, then rebuilt from the saved profile: the same room. What lies in the
// box is taken before, so that the bar's order is the event list's on both sides.
TEST_F(StudyTest, PairsPlayedLiveInEitherOrderMatchTheReplay) {
  const Strings kBoxOpen = {"clk_clearoffsand", "use_antiqueknife", "get_cane", "get_patternpart3",
                            "get_necklace"};
  struct Case {
    Strings before;
    const char* zone;
    std::pair<const char*, const char*> first, second;
  };
  const Case cases[] = {
      {kBoxOpen,
       "zz_boxes",
       {"use_mayamask", "obj_boxes_use_mayamask"},
       {"use_africanmask", "obj_boxes_use_africanmask"}},
      {kBoxOpen,
       "zz_boxes",
       {"use_africanmask", "obj_boxes_use_africanmask"},
       {"use_mayamask", "obj_boxes_use_mayamask"}},
      {{},
       "zz_skeleton",
       {"use_amberrune", "obj_skeleton_use_amberrune"},
       {"use_bonerune", "obj_skeleton_use_bonerune"}},
      {{},
       "zz_skeleton",
       {"use_bonerune", "obj_skeleton_use_bonerune"},
       {"use_amberrune", "obj_skeleton_use_amberrune"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first.first) + " then " + c.second.first);
    start(true);
    replay(with(c.before));
    openZone(c.zone);
    drop(c.first.first, c.first.second);
    idle();
    drop(c.second.first, c.second.second);
    idle();
    closeZone();
    idle();
    const auto live = levelState(*h, kRoom, kZones);
    save();
    start(false);
    enter();
    idle();
    EXPECT_EQ(differences(live, levelState(*h, kRoom, kZones)), Strings{});
  }
}

// A mask placed alone in the casket, or the scare after the e-mail, played live and then rebuilt
// from the saved profile: each animation stands where its sequence left it. Closing the e-mail
// leaves the note widget's hand cursor on it, which a loaded game, having shown no note yet,
// does not have.
TEST_F(StudyTest, AMaskAloneAndTheScarePlayedLiveMatchTheReplay) {
  const Strings kBoxOpen = {"clk_clearoffsand", "use_antiqueknife", "get_cane", "get_patternpart3",
                            "get_necklace"};
  const auto state = [this] {
    Strings lines = levelState(*h, kRoom, kZones);
    for (auto& line : lines)
      if (line.rfind("obj_arthursdesk_note_1 ", 0) == 0)
        if (const auto at = line.find(" h2=function common_impl.note_cursor"); at != line.npos)
          line.replace(at, line.find(" h3=") - at, " h2=nil");
    return lines;
  };
  struct Case {
    const char* name;
    Strings before;
    const char* zone;
    std::function<void()> play;
  };
  const Case cases[] = {
      {"the Maya mask", kBoxOpen, "zz_boxes",
       [this] { drop("use_mayamask", "obj_boxes_use_mayamask"); }},
      {"the African mask", kBoxOpen, "zz_boxes",
       [this] { drop("use_africanmask", "obj_boxes_use_africanmask"); }},
      {"the e-mail read and closed",
       {"use_drawerkey", "win_arthursdesk"},
       "zz_arthursdesk",
       [this] {
         call("clk_reademail");
         idle();
         call("close_arthursdesk_note");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(true);
    replay(with(c.before));
    openZone(c.zone);
    c.play();
    idle();
    closeZone();
    idle();
    const Strings live = state();
    save();
    start(false);
    enter();
    idle();
    EXPECT_EQ(differences(live, state()), Strings{});
  }
}

// A zone's pick-ups taken live in any order, then rebuilt from the saved profile: the same room
// and the same saved progress (the bar keeps the order of the takes, the replay the list's).
TEST_F(StudyTest, ZoneEndsTakenLiveInAnyOrderMatchTheReplay) {
  const Strings kStashOpen = {"clk_openwardrobe", "get_folder",       "opn_arthursstudyarthur",
                              "get_patternpart1", "get_patternpart2", "get_patternpart3",
                              "use_patternpart"};
  const Strings kSkeletonOpen = {"get_bonerune", "use_amberrune", "use_bonerune"};
  struct Case {
    Strings before;
    const char* zone;
    Strings takes;
  };
  const Case cases[] = {
      {kStashOpen, "zz_wardrobe", {"get_drawerkey", "get_brokenarm"}},
      {kStashOpen, "zz_wardrobe", {"get_brokenarm", "get_drawerkey"}},
      {kSkeletonOpen,
       "zz_skeleton",
       {"get_antiqueknife", "get_pictureofexhibits", "get_patternpart2"}},
      {kSkeletonOpen,
       "zz_skeleton",
       {"get_patternpart2", "get_pictureofexhibits", "get_antiqueknife"}},
      {kSkeletonOpen,
       "zz_skeleton",
       {"get_pictureofexhibits", "get_patternpart2", "get_antiqueknife"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.takes.front() + " … " + c.takes.back());
    start(true);
    replay(with(c.before));
    openZone(c.zone);
    for (const auto& t : c.takes) {
      EXPECT_EQ(zone(), c.zone);
      call(t);
      idle();
    }
    EXPECT_EQ(zone(), "");
    auto live = roomState(*h, kRoom, kZones);
    auto liveSaved = savedProgress(*h);
    save();
    start(false);
    enter();
    idle();
    EXPECT_EQ(differences(live, roomState(*h, kRoom, kZones)), Strings{});
    EXPECT_EQ(differences(liveSaved, savedProgress(*h)), Strings{});
  }
}

// The Maya mask takes what still lies in the box, pattern part first, with one take sound.
TEST_F(StudyTest, TheMayaMaskTakesWhatLiesInTheBoxWithOneTakeSound) {
  replay(with({"clk_clearoffsand", "use_antiqueknife"}));
  openZone("zz_boxes");
  drop("use_mayamask", "obj_boxes_use_mayamask");
  idle();
  EXPECT_TRUE(done("get_patternpart3"));
  EXPECT_TRUE(done("get_necklace"));
  EXPECT_EQ(played("aud_game_take_stuff"), 1u);
  // The casket stays shut and the mask's animation hidden until the other mask.
  EXPECT_EQ(h->props("anm_boxes_use_mask").opacity, 0);
  EXPECT_EQ(h->props("spr_arthursstudy_boxes_cover_open").opacity, 0);
}

TEST_F(StudyTest, DropsThatMissTheirConditionGiveTheWrongUseAndChangeNothing) {
  struct Case {
    Strings before;
    const char* zone;
    const char* handler;
    const char* target;
    bool accepted;
  };
  const Case cases[] = {
      // The stash needs the open wardrobe and all three parts.
      {{"get_patternpart1", "get_patternpart2", "get_patternpart3"},
       "zz_wardrobe",
       "use_patternpart",
       "obj_wardrobe_use_patternpart",
       false},
      {{"clk_openwardrobe", "get_patternpart1", "get_patternpart2"},
       "zz_wardrobe",
       "use_patternpart",
       "obj_wardrobe_use_patternpart",
       false},
      {{"clk_openwardrobe", "get_patternpart1", "get_patternpart2", "get_patternpart3"},
       "zz_wardrobe",
       "use_patternpart",
       "obj_wardrobe_use_patternpart",
       true},
      // The masks need the box opened with the knife.
      {{"clk_clearoffsand"}, "zz_boxes", "use_mayamask", "obj_boxes_use_mayamask", false},
      {{"clk_clearoffsand"}, "zz_boxes", "use_africanmask", "obj_boxes_use_africanmask", false},
      // Anywhere else.
      {{}, "zz_arthursdesk", "use_drawerkey", "obj_somewhere_else", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler + std::string(c.accepted ? " accepted" : " refused"));
    start(true);
    replay(with(c.before));
    openZone(c.zone);
    wrong = 0;
    drop(c.handler, c.target);
    idle();
    EXPECT_EQ(wrong, c.accepted ? 0 : 1);
    EXPECT_EQ(done(c.handler), c.accepted);
  }
}

// A drop on a zone's gate opens the zone, whatever the handler's condition.
TEST_F(StudyTest, AnItemDroppedOnAZoneGateOpensTheZone) {
  replay(kLit);
  drop("use_patternpart", "gzz_arthursstudy_wardrobe");
  h->tick(3);
  EXPECT_EQ(zone(), "zz_wardrobe");
  EXPECT_FALSE(done("use_patternpart"));
}

TEST_F(StudyTest, ATouchNamesThePlaceOfTheMissingItemAndUnlocksAtItsEnd) {
  struct Case {
    const char* zone;
    const char* handler;
    const char* sound;
    const char* text;
  };
  const Case cases[] = {
      {"zz_skeleton", "touch_skeleton", "aud_xx_zz_skeleton_arms", "obj_skeleton_use_amberrune"},
      {"zz_boxes", "touch_boxes_big_box", "aud_xx_zz_boxes_big_box", "obj_boxes_use_antiqueknife"},
      {"zz_boxes", "touch_boxes_casket", "aud_xx_zz_boxes_casket", "obj_boxes_use_mayamask"},
      {"zz_wardrobe", "touch_wardrobe_stash", "aud_xx_zz_wardrobe_stash",
       "obj_wardrobe_use_patternpart"},
      {"zz_arthursdesk", "touch_arthursdesk_drawer", "aud_xx_zz_arthursdesk_drawer",
       "obj_arthursdesk_use_drawerkey"},
      {"zz_arthursdesk", "touch_arthursdesk_pc", "aud_xx_zz_arthursdesk_pasword",
       "obj_arthursdesk_use_notewithpassword"},
  };
  replay(kLit);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    openZone(c.zone);
    call(c.handler);
    EXPECT_TRUE(h->locked());
    idle();
    EXPECT_EQ(played(c.sound), 1u);
    EXPECT_NE(std::find(h->texts().begin(), h->texts().end(), std::string("bbt_") + c.text),
              h->texts().end());
    closeZone();
  }
}

// The e-mail closed by its own click sets off the scare 0.3 s later; closed with the zone it
// goes without one, and the scare comes at once when the desk next opens.
TEST_F(StudyTest, TheScareFollowsTheMailClosedOrTheNextOpening) {
  for (bool byZone : {false, true}) {
    SCOPED_TRACE(byZone ? "closed with the zone" : "closed by its click");
    start(true);
    replay(with({"use_drawerkey", "win_arthursdesk"}));
    openZone("zz_arthursdesk");
    call("clk_reademail");
    idle();
    ASSERT_EQ(h->rt.call("cmn", "GetCurrentNote"), rt::Value("obj_arthursdesk_note_1"));
    if (byZone) {
      closeZone();
      idle();
      EXPECT_FALSE(done("opn_arthursdeskscare"));
      EXPECT_EQ(played("aud_zz_arthursdesk_scare"), 0u);
      h->run("cmn.GotoSubRoom('zz_arthursdesk')");
      EXPECT_TRUE(h->locked());
    } else {
      call("close_arthursdesk_note");
      EXPECT_TRUE(done("opn_arthursdeskscare"));
      h->tick(0.25);
      EXPECT_EQ(played("aud_zz_arthursdesk_scare"), 0u);
    }
    idle();
    EXPECT_EQ(played("aud_zz_arthursdesk_scare"), 1u);
    EXPECT_TRUE(done("opn_arthursdeskscare"));
    EXPECT_EQ(h->props("spr_arthursstudy_arthursdesk_vase_broken").opacity, 1);
    EXPECT_TRUE(h->props("anm_arthursdesk_vase").input);
    EXPECT_EQ(h->props("obj_arthursdesk_layer_1_2").scale_x, 1);
    EXPECT_NE(std::find(h->texts().begin(), h->texts().end(), "bbt_arthursdesk_after_scare"),
              h->texts().end());
  }
}

// The e-mail just read is what the scare's hint points at: a hint leaves it open, so its click
// is there to set the scare off (closed by the hint, the e-mail hid the hint's only target).
TEST_F(StudyTest, AHintAfterTheMailIsReadLeavesItOpenAndPointsAtItsClick) {
  replay(with({"use_drawerkey", "win_arthursdesk"}));
  openZone("zz_arthursdesk");
  click("obj_arthursdesk_clk_reademail1");
  idle();
  ASSERT_TRUE(done("clk_reademail"));
  h->run("common_impl.ButtonHint_Click(true)");
  h->tick(1);
  EXPECT_EQ(h->rt.call("cmn", "GetCurrentNote"), rt::Value("obj_arthursdesk_note_1"));
  EXPECT_TRUE(exists("obj_hint_place_zz_arthursdesk")) << "the hint shows its place";
  idle();
  click("obj_arthursdesk_clk_reademail3");
  idle();
  EXPECT_TRUE(done("opn_arthursdeskscare"));
  EXPECT_EQ(played("aud_zz_arthursdesk_scare"), 1u);
}

// The lit study's tutorial page, in the modes that offer tutorials only.
TEST_F(StudyTest, TheTutorialPageComesOnceTheSceneIsWon) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE("game mode " + std::to_string(mode));
    start(true);
    savedState(h->game.ctx())->set("gamemode", mode);
    replay({"opn_arthursstudy", "win_lookintopast"});
    const auto& pages = h->tutorials();
    EXPECT_EQ(std::find(pages.begin(), pages.end(), "str_tutor_10") != pages.end(), mode == 0);
  }
}

}  // namespace
}  // namespace qv::test
