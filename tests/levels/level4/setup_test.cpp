// Chapter 4's set-up with the real framework: the order of its steps as the modules it reaches
// see it, the editions' widgets and rooms, the tables it writes, the bonus track it plays on
// beside the untouched story track, the ways into it, and the credits left inside it. The start
// room and the modules the set-up loads beside the room list are stand-ins here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level4/level4_tables.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/chapter_setup.h"
#include "support/harness.h"

namespace qv::test {
namespace {

// Chapter 4 is checked in a cheat build, whose chapter key F4 starts it again, and plays on the
// bonus track.
struct Level4SetupTest : ChapterSetupTest {
  explicit Level4SetupTest(Edition e = Edition::Collectors, bool realCredits = false)
      : ChapterSetupTest({.level = "level4",
                          .inventory = "inventory4",
                          .startRoom = "rm_zedizasdesk",
                          .startBack = false,
                          .noteOpen = true,
                          .alsoRooms = {"rm_lvl4parkinglot"},
                          .realCredits = realCredits,
                          .cheat = true},
                         e) {}

  rt::Value record() { return rt::Value(h.pf.profiles.record()); }
  rt::TablePtr track(const char* type = "ext") { return ChapterSetupTest::track(type); }
};

TEST_F(Level4SetupTest, StepsRunInTheirOrderWithTheHintSoundSilentThroughTheLoad) {
  launch();
  enterChapter();
  h.tick(1);
  const std::vector<std::string> expected{
      "rm_achievements.Init off",
      "rm_collectable.Init off",
      "rm_collectable2.Init off",
      "inventory4.Init tables set, map made off",
      "rm_endroom.Init off",
      "rm_credits.Init off",
      "rm_zedizasdesk.Init off",
      "rm_zedizasdesk.Load off",
      "interface_impl.RemoveFlowersTotal off",
      "cmn.RemoveCollectable off",
      "rm_zedizasdesk.PreOpen off",
      "common_impl.PlayBackgroundMusic off",
      "common_impl.DialogCustomUpdate off",
      "int_button_map_impl.MapSetActive off",
      "rm_zedizasdesk.Open on",
  };
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(h.rt.module("common_impl")->get("is_in_map").num(-1), 0);
  EXPECT_TRUE(h.rt.module("level4")->get("in_progress").truthy());
  EXPECT_TRUE(h.logged("[debug] debug service: watching vid_int_button_hint_static"));
  EXPECT_EQ(current(), "rm_zedizasdesk");
}

TEST_F(Level4SetupTest, TheGameTablesAreWrittenAsTheChapterGivesThem) {
  launch();
  enterChapter();
  auto game = h.rt.global("game").table();
  ASSERT_TRUE(game);
  const rt::Value g(game);
  EXPECT_EQ(rt::dumpJson(game->get("room_names")),
            R"(["rm_zedizasdesk","rm_lvl4parkinglot","rm_lvl4arthursstudy","rm_arthurslab",)"
            R"("rm_lvl4ruins","rm_lvl4desert","rm_lvl4plateau","rm_cave","rm_zedizasroom",)"
            R"("ho_intravelingbag","ho_observation","ho_ricksbag","ho_lvl4exhibit",)"
            R"("mg_recording","mg_passtrap","mg_onedge"])");
  EXPECT_EQ(rt::dumpJson(game->get("dlg_witems_names")),
            R"(["obj_arthurslab_dialog_darinaandarthur1","obj_lvl4ruins_dialog_guardian4",)"
            R"("obj_cave_dialog_lostsouls"])");
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"map_rooms", "rm_lvl4parkinglot"})), "[0,0,2,0,3]");
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"map_rooms", "rm_zedizasroom"})), "[0,0,99,0,0]");
  EXPECT_EQ(rt::dumpJson(game->get("progress_multyuse")),
            R"([["use_lvl4antiqueknife","win_intravelingbag"],["use_bell","win_ricksbag"],)"
            R"(["use_icespell","win_lvl4exhibit"],["use_hatchet1","get_hatchet"],)"
            R"(["use_hatchet2","get_hatchet"],["use_soulvessel2","get_soulvessel1"]])");
  EXPECT_EQ(rt::dumpJson(game->get("progress_multyobj")),
            R"([["use_voyagersemblem",3],["use_bell",5],["use_stoneshard",2],["use_keypart",3]])");
  EXPECT_EQ(rt::dumpJson(game->get("progress_multyobj_other")),
            R"([["get_bell5","win_ricksbag"]])");
  EXPECT_TRUE(game->get("progress_blockeduse").isTable());
  EXPECT_TRUE(game->get("progress_exeptions").isNil());
  EXPECT_TRUE(game->get("zz_end_pos").isNil());
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"relations", "rm_zedizasdesk"})), "{}");
  auto names = game->get("progress_names").table();
  ASSERT_TRUE(names);
  ASSERT_EQ(names->list().size(), 252u);
  EXPECT_EQ(rt::getPath(g, {"progress_names", 1}).toString(), "beg_level4");
  EXPECT_EQ(rt::getPath(g, {"progress_names", 252}).toString(), "tutor_28");
}

// A fresh bonus track: every listed name starts not done, only the desk is open on the map, and
// the story's track is left as it was.
TEST_F(Level4SetupTest, AFreshBonusTrackLeavesTheStoryTrackAlone) {
  launch();
  const std::string story = rt::dumpJson(rt::Value(track("std")));
  enterChapter();
  for (const char* event : level4::tables().progressNames)
    EXPECT_EQ(rt::dumpJson(track()->get(event)).substr(0, 19), R"({"done":0,"start":0)") << event;
  auto common = trackCommon(track());
  ASSERT_TRUE(common);
  EXPECT_EQ(common->get("chapter").toString(), "level4");
  EXPECT_TRUE(common->get("gamestart").truthy());
  EXPECT_EQ(record().get("currentprogress").toString(), "ext");
  EXPECT_EQ(rt::dumpJson(rt::Value(track("std"))), story);
  std::vector<std::string> open;
  const rt::Value map = h.rt.global("game").get("map_rooms");
  for (const auto& r : level4::tables().mapRooms)
    if (rt::getPath(map, {r.room, 1}).num(0) == 1) open.push_back(r.room);
  EXPECT_EQ(open, std::vector<std::string>{"rm_zedizasdesk"});
}

// The chapter key starts every entry afresh in the start room over a saved game that stood in
// another room; a plain start resumes it.
TEST_F(Level4SetupTest, TheChapterKeyResetsEveryEntryAndAPlainStartResumes) {
  launch();
  enterChapter();
  h.run("cmn.SetEventDone('clk_onfolder')");
  h.run("cmn.GotoRoom('rm_lvl4parkinglot')");
  h.tick(3);
  ASSERT_EQ(current(), "rm_lvl4parkinglot");
  h.pf.profiles.saveAll();

  enterChapter();
  EXPECT_EQ(current(), "rm_lvl4parkinglot");
  EXPECT_TRUE(h.rt.call("cmn", "IsEventDone", {"clk_onfolder"}).truthy());

  // F4, the chapter key of a cheat build.
  const int switches = h.levelSwitches();
  h.pf.test.key(115);
  h.tick(2);
  EXPECT_EQ(h.levelSwitches(), switches + 1);

  EXPECT_EQ(current(), "rm_zedizasdesk");
  for (const char* event : level4::tables().progressNames)
    EXPECT_EQ(rt::dumpJson(track()->get(event)).substr(0, 19), R"({"done":0,"start":0)") << event;
}

// The extras room's bonus Play makes the bonus track current before it switches; the main menu's
// Play then takes that track back into the chapter.
TEST_F(Level4SetupTest, TheExtrasRoomsBonusPlayAndThenTheMainMenusPlayEnterIt) {
  launch();
  trackCommon(track("std"))->set("gamewin", true);
  rt::ensureTable(track(), "common")->set("chapter", "level4");
  h.run("common.LevelSwitch('menu','game')");
  h.tick(2);
  h.run("rm_extra.ClickPlay_gameplay()");
  h.tick(2);
  EXPECT_EQ(current(), "rm_zedizasdesk");
  EXPECT_EQ(record().get("currentprogress").toString(), "ext");
  h.run("cmn.GotoRoom('rm_lvl4parkinglot')");
  h.tick(3);
  h.pf.profiles.saveAll();

  h.run("common.LevelSwitch('menu','game')");
  h.tick(2);
  trackCommon(track("std"))->set("gamestart", true);
  h.run("common.MenuPlay()");
  h.tick(1);
  h.run("common.dialog.ButtonMouseDown('playchoice','play','ext')");
  h.tick(6);
  EXPECT_EQ(h.rt.global("game").get("progress_names").get(1).toString(), "beg_level4");
  EXPECT_EQ(current(), "rm_lvl4parkinglot");
}

struct Level4CreditsTest : Level4SetupTest {
  Level4CreditsTest() : Level4SetupTest(Edition::Collectors, true) {}
};

// Left inside the chapter the credits come back to the room, the track won or not, while the
// chapter is in progress; once the link has been used, and after a reload that replays it, they
// lead to the menu level.
TEST_F(Level4CreditsTest, ReturnToTheRoomUntilTheLinkHasBeenUsed) {
  launch();
  enterChapter();
  auto leaveCredits = [&] {
    h.run("common.GotoRoom('rm_credits',1,1)");
    h.tick(2);
    EXPECT_EQ(current(), "rm_credits");
    h.run("rm_credits.Exit(true)");
    h.tick(2);
  };
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "track won" : "track not won");
    if (won) trackCommon(track())->set("gamewin", true);
    leaveCredits();
    EXPECT_EQ(current(), "rm_zedizasdesk");
    EXPECT_EQ(h.levelSwitches(), 1);
  }
  h.rt.module("level4")->set("in_progress", false);
  leaveCredits();
  EXPECT_EQ(h.levelSwitches(), 2);
}

// The link's use ends the chapter through the part of the room that holds it (a stand-in here
// that does only that): the chapter started again on the saved track (a reload, the main menu's
// play) puts itself in progress and the replay of the link's use takes it out again, so the
// credits still lead to the menu level.
TEST_F(Level4CreditsTest, AfterTheLinkAStartAgainOnTheSavedTrackStillLeadsToTheMenu) {
  h.module("assets/levels/level4/rm_zedizasroom/mod_zedizasroom", "rm_zedizasroom",
           [this](rt::Table& t) {
             t.set("Init", rt::fn("rm_zedizasroom.Init", [this](const rt::Args&) {
                     h.rt.call("cmn", "AddSubscriber",
                               {"clk_uselink",
                                rt::fn("rm_zedizasroom.clk_uselink",
                                       [this](const rt::Args&) {
                                         if (auto level = h.rt.module("level4"))
                                           level->set("in_progress", false);
                                         return rt::Value();
                                       }),
                                "instant"});
                     return rt::Value();
                   }));
           });
  launch();
  enterChapter();
  h.run("cmn.SetEventDone('clk_uselink')");
  trackCommon(track())->set("gamewin", true);
  enterChapter();
  h.tick(1);
  EXPECT_FALSE(h.rt.module("level4")->get("in_progress").truthy());
  h.run("common.GotoRoom('rm_credits',1,1)");
  h.tick(2);
  ASSERT_EQ(current(), "rm_credits");
  h.run("rm_credits.Exit(true)");
  h.tick(2);
  EXPECT_EQ(h.levelSwitches(), 3);
}

struct EditionCase {
  Edition edition;
  bool trophyRooms;
  bool strip;  // the achievement pop-up, the strip and the bonus counter
  bool guide;
};

struct Level4EditionTest : Level4SetupTest, ::testing::WithParamInterface<EditionCase> {
  Level4EditionTest() : Level4SetupTest(GetParam().edition) {}
};

TEST_P(Level4EditionTest, AddsTheEditionsWidgetsAndRooms) {
  const auto& c = GetParam();
  launch();
  enterChapter();
  EXPECT_EQ(journal.at(0) == "rm_achievements.Init off", c.trophyRooms);
  expectEditionWidgets(h, c.strip, c.guide);
}

INSTANTIATE_TEST_SUITE_P(Editions, Level4EditionTest,
                         ::testing::Values(EditionCase{Edition::Standard, false, false, false},
                                           EditionCase{Edition::Survey, true, true, false},
                                           EditionCase{Edition::Collectors, true, true, true}),
                         [](const auto& info) { return editionName(info.param.edition); });

}  // namespace
}  // namespace qv::test
