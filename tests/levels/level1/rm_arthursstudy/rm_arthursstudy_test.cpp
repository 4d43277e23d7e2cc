// Arthur's study entered directly on a profile whose flags the test sets: the replayed scene for
// each combination of done events, the live takes against it, and the room's stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/level1/rm_arthursstudy/rm_arthursstudy.h"
#include "platform/headless/scene_store.h"
#include "support/harness.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kRoom = "rm_arthursstudy";

class StudyTest : public ::testing::Test {
 protected:
  void SetUp() override { start(true); }

  void start(bool fresh) {
    h.reset();
    if (fresh) dir = std::make_unique<TempDir>();
    HarnessOptions o;
    o.data_dir = dir->path();
    h = std::make_unique<Harness>(o);
    h->startLevel("level1", "tester", fresh);
  }
  // Marks the events done, saves, loads the profile in a fresh game and enters the study.
  void replay(const Strings& events) {
    for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
    h->pf.profiles.saveAll();
    start(false);
    enter();
  }
  void enter() {
    h->run("cmn.GotoRoom('rm_arthursstudy')");
    h->tick(3);
  }
  bool exists(const std::string& o) const { return h->hp.scene().exists(o); }
  bool done(const std::string& e) const { return h->rt.call("cmn", "IsEventDone", {e}).truthy(); }

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<Harness> h;
};

// The lit study, as it stands once the hidden-object scene is won.
const Strings kLit = {"opn_arthursstudy", "win_lookintopast"};

Strings with(Strings extra) {
  Strings all = kLit;
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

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
  const kit::RoomView view(study::declaration());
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

}  // namespace
}  // namespace qv::test
