// Chapter 2's set-up with the real framework: the order of its steps as the modules it reaches
// see it, the editions' widgets and rooms, a jumped start over a saved chapter-2 game, a resumed
// one, and the credits left inside the chapter. The start room and the modules the set-up loads
// beside the room list are stand-ins here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level2/level2_tables.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/chapter_setup.h"
#include "support/harness.h"

namespace qv::test {
namespace {

struct Level2SetupTest : ChapterSetupTest {
  explicit Level2SetupTest(Edition e = Edition::Collectors, bool realCredits = false)
      : ChapterSetupTest({.level = "level2",
                          .inventory = "inventory2",
                          .startRoom = "rm_subway2",
                          .startEvent = "win_helping",
                          // A second room the player can stand in when the game is saved.
                          .alsoRooms = {"rm_party"},
                          .realCredits = realCredits},
                         e) {}
};

TEST_F(Level2SetupTest, StepsRunInTheirOrderWithTheHintSoundSilentThroughTheLoad) {
  launch();
  enterChapter();
  const std::vector<std::string> expected{
      "rm_achievements.Init off",
      "rm_collectable.Init off",
      "rm_collectable2.Init off",
      "inventory2.Init tables set, map made off",
      "rm_endroom.Init off",
      "rm_credits.Init off",
      "rm_subway2.Init off",
      "rm_subway2.Load off",
      "interface_impl.RemoveFlowersTotal off",
      "cmn.RemoveCollectable off",
      "rm_subway2.PreOpen off",
      "common_impl.PlayBackgroundMusic off",
      "common_impl.DialogCustomUpdate off",
      "int_button_map_impl.MapSetActive off",
  };
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(hintAudio(), "on");
  EXPECT_EQ(h.rt.module("common_impl")->get("is_in_map").num(-1), 0);
  EXPECT_TRUE(h.rt.module("level2")->get("in_progress").truthy());
  EXPECT_TRUE(h.logged("[debug] debug service: watching vid_int_button_hint_static"));
  EXPECT_EQ(current(), "rm_subway2");
  auto common = trackCommon(track());
  ASSERT_TRUE(common);
  EXPECT_EQ(common->get("chapter").toString(), "level2");
  EXPECT_TRUE(common->get("gamestart").truthy());
}

TEST_F(Level2SetupTest, TheGameTablesAreWrittenAsTheChapterGivesThem) {
  launch();
  enterChapter();
  auto game = h.rt.global("game").table();
  ASSERT_TRUE(game);
  const rt::Value g(game);
  EXPECT_EQ(rt::dumpJson(game->get("room_names")),
            R"(["rm_subway2","rm_party","rm_lounge","rm_galleryhall","rm_ridezovsstudy",)"
            R"("rm_isaacsroom","rm_ruins","ho_gettingready","ho_snacks","ho_isaacsstory",)"
            R"("ho_lvl2onmap","mg_helping","mg_videogame","mg_stainedglass"])");
  EXPECT_EQ(rt::getPath(g, {"dlg_witems_names", 4}).toString(), "obj_ruins_dialog_guardian1");
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"map_rooms", "rm_subway2"})), "[1,0,99,0,0]");
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"map_rooms", "rm_ridezovsstudy"})), "[0,0,2,0,3]");
  EXPECT_EQ(rt::dumpJson(game->get("progress_multyuse")),
            R"([["use_deactivatedglobe","beg_level2"],["use_lvl2historytextbook","beg_level2"],)"
            R"(["use_sharkfin","win_snacks"],["use_invitations","win_gettingready"]])");
  EXPECT_EQ(rt::dumpJson(game->get("progress_multyobj")),
            R"([["use_coloredlamp",3],["use_elementalfigurine",4],["use_planepart",4]])");
  EXPECT_EQ(rt::dumpJson(game->get("progress_multyobj_other")), "{}");
  EXPECT_EQ(game->get("progress_blockeduse").table()->list().size(), 12u);
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"progress_blockeduse", 12})),
            R"(["clk_ridezovspocket","opn_loungeaftermg"])");
  EXPECT_FALSE(game->get("progress_exeptions").truthy());
  // The level load gives every module a relation record; a built scene writes its exit room.
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"relations", "ho_gettingready"})),
            R"({"exitroom":"rm_subway2"})");
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"relations", "ho_snacks"})), R"({"exitroom":"rm_party"})");
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"relations", "ho_lvl2onmap"})),
            R"({"exitroom":"rm_isaacsroom"})");
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"relations", "rm_lounge"})), "{}");
  auto names = game->get("progress_names").table();
  ASSERT_TRUE(names);
  ASSERT_EQ(names->list().size(), 189u);
  // The places open with their story events at the positions the story gives.
  const std::pair<int, const char*> anchors[] = {
      {1, "beg_level2"},       {10, "opn_party"},         {26, "opn_lounge"},
      {58, "opn_galleryhall"}, {99, "opn_ridezovsstudy"}, {142, "opn_isaacsroom"},
      {166, "opn_ruins"},      {188, "get_ridezovsbag"},  {189, "tutor_21"}};
  for (const auto& [pos, event] : anchors)
    EXPECT_EQ(rt::getPath(g, {"progress_names", pos}).toString(), event) << pos;
}

// A jump (the hand-over from chapter 1, or F2) starts every entry afresh in the start room,
// over a saved chapter-2 game that stood in another room; a plain start keeps both.
TEST_F(Level2SetupTest, AJumpResetsEveryEntryAndAPlainStartResumes) {
  launch();
  enterChapter();
  h.run("cmn.SetEventDone('win_helping')");
  h.run("cmn.GotoRoom('rm_party')");
  h.tick(3);
  ASSERT_EQ(current(), "rm_party");
  h.pf.profiles.saveAll();

  enterChapter();
  EXPECT_EQ(current(), "rm_party");
  EXPECT_TRUE(h.rt.call("cmn", "IsEventDone", {"win_helping"}).truthy());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "part win_helping off"), 1);

  enterChapter("2");
  EXPECT_EQ(current(), "rm_subway2");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "part win_helping off"), 0);
  for (const char* event : level2::tables().progressNames)
    EXPECT_EQ(rt::dumpJson(track()->get(event)).substr(0, 19), R"({"done":0,"start":0)") << event;
}

struct Level2HandOverTest : Level2SetupTest {
  Level2HandOverTest() : Level2SetupTest(Edition::Standard) {}
};

// Chapter 1's widgets, the guide among them where chapter 1 left one, do not outlive the
// hand-over: the standard edition's chapter 2 has no guide.
TEST_F(Level2HandOverTest, TheStandardEditionEntersFromChapterOneWithoutTheGuide) {
  launch();
  h.run("common.LevelSwitch('level1')");
  h.tick(1.5);
  h.run("interface.WidgetAdd(InterfaceWidget_StrategyGuide)");
  ASSERT_TRUE(h.hp.scene().exists("int_strategy_guide"));
  enterChapter("2");
  EXPECT_EQ(current(), "rm_subway2");
  EXPECT_FALSE(h.hp.scene().exists("int_strategy_guide"));
  h.run("interface.StrategyGuideShow()");
  h.tick(1);
  EXPECT_FALSE(h.hp.scene().exists("int_strategy_guide"));
}

struct Level2CreditsTest : Level2SetupTest {
  Level2CreditsTest() : Level2SetupTest(Edition::Collectors, true) {}
};

// The credits, left from inside the chapter, come back to the room, also once the story is won.
TEST_F(Level2CreditsTest, LeftInsideTheChapterTheyReturnToTheRoom) {
  launch();
  enterChapter();
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "story won" : "story not won");
    if (won) trackCommon(track())->set("gamewin", true);
    // The options dialog's way in, which leaves the game's room as the one to come back to.
    h.run("common.GotoRoom('rm_credits',1,1)");
    h.tick(2);
    ASSERT_EQ(current(), "rm_credits");
    h.run("rm_credits.Exit(true)");
    h.tick(2);
    EXPECT_EQ(current(), "rm_subway2");
    EXPECT_EQ(h.levelSwitches(), 1);
  }
}

struct EditionCase {
  Edition edition;
  bool trophyRooms;
  bool strip;  // the achievement pop-up, the strip and the bonus counter
  bool guide;
};

struct Level2EditionTest : Level2SetupTest, ::testing::WithParamInterface<EditionCase> {
  Level2EditionTest() : Level2SetupTest(GetParam().edition) {}
};

TEST_P(Level2EditionTest, AddsTheEditionsWidgetsAndRooms) {
  const auto& c = GetParam();
  launch();
  enterChapter();
  EXPECT_EQ(journal.at(0) == "rm_achievements.Init off", c.trophyRooms);
  expectEditionWidgets(h, c.strip, c.guide);
}

INSTANTIATE_TEST_SUITE_P(Editions, Level2EditionTest,
                         ::testing::Values(EditionCase{Edition::Standard, false, false, false},
                                           EditionCase{Edition::Survey, true, true, false},
                                           EditionCase{Edition::Collectors, true, true, true}),
                         [](const auto& info) { return editionName(info.param.edition); });

}  // namespace
}  // namespace qv::test
