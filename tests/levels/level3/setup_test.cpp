// Chapter 3's set-up with the real framework: the order of its steps as the modules it reaches
// see it, the editions' widgets, rooms and extras, the reset from chapter 2's end over a chapter
// finished once, and a game continued away from the desert. The desert, the plateau and the
// modules the set-up loads beside the room list are stand-ins here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level3/level3_tables.h"
#include "platform/headless/profiles.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/chapter_setup.h"
#include "support/harness.h"

namespace qv::test {
namespace {

struct Level3SetupTest : ChapterSetupTest {
  // One of each extra the start's steps remove: a bonus flower, an eye and a figurine, found or
  // not. The desert's first part waits for the desert to be entered.
  explicit Level3SetupTest(Edition e = Edition::Collectors)
      : ChapterSetupTest({.level = "level3",
                          .inventory = "inventory3",
                          .startRoom = "rm_desert",
                          .startEvent = "clk_desertfirst",
                          .startEventBound = true,
                          .extras = {"obj_bonus_1", "obj_bonus_2", "spr_col_eye_1", "spr_col_eye_2",
                                     "spr_col_figurine_1", "spr_col_figurine_2"},
                          .alsoRooms = {"rm_plateau"}},
                         e) {}

  bool isDone(const std::string& event) {
    return h.rt.call("cmn", "IsEventDone", {event}).truthy();
  }
};

TEST_F(Level3SetupTest, StepsRunInTheirOrderWithTheHintSoundSilentThroughTheLoad) {
  launch();
  enterChapter();
  const std::vector<std::string> expected{
      "rm_achievements.Init off",
      "rm_collectable.Init off",
      "rm_collectable2.Init off",
      "inventory3.Init tables set, map made off",
      "rm_endroom.Init off",
      "rm_credits.Init off",
      "rm_desert.Init off",
      "rm_desert.Load off",
      "interface_impl.RemoveFlowersTotal off",
      "cmn.RemoveCollectable off",
      "rm_desert.PreOpen off",
      "common_impl.PlayBackgroundMusic off",
      "common_impl.DialogCustomUpdate off",
      "int_button_map_impl.MapSetActive off",
  };
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(extrasAtOpening,
            std::vector<std::string>{" obj_bonus_1 obj_bonus_2 spr_col_eye_1 spr_col_eye_2 "
                                     "spr_col_figurine_1 spr_col_figurine_2"});
  EXPECT_EQ(hintAudio(), "on");
  EXPECT_EQ(h.rt.module("common_impl")->get("is_in_map").num(-1), 0);
  EXPECT_TRUE(h.rt.module("level3")->get("in_progress").truthy());
  EXPECT_TRUE(h.logged("[debug] debug service: watching vid_int_button_hint_static"));
  EXPECT_EQ(current(), "rm_desert");
  auto common = trackCommon(track());
  ASSERT_TRUE(common);
  EXPECT_EQ(common->get("chapter").toString(), "level3");
  EXPECT_TRUE(common->get("gamestart").truthy());
}

TEST_F(Level3SetupTest, TheGameTablesAreWrittenAsTheChapterGivesThem) {
  EXPECT_FALSE(h.rt.module("level3") && h.rt.module("level3")->get("in_progress").truthy());
  launch();
  enterChapter();
  auto game = h.rt.global("game").table();
  ASSERT_TRUE(game);
  const rt::Value g(game);
  EXPECT_EQ(rt::dumpJson(game->get("room_names")),
            R"(["rm_desert","rm_plateau","rm_catacombs","rm_lvl3ruins","rm_sanctuary",)"
            R"("rm_firecircle","mg_deactivation","mg_amuletcharging","mg_lvl3ritual",)"
            R"("mg_cardgame","ho_intrap","ho_travelnotes","ho_doors"])");
  EXPECT_EQ(rt::dumpJson(game->get("dlg_witems_names")),
            R"(["obj_plateau_dialog_zedizaandridezov1","obj_lvl3ruins_dialog_guardian2"])");
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"map_rooms", "rm_desert"})), "[1,0,1,0,3]");
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"map_rooms", "rm_catacombs"})), "[0,0,3,0,2]");
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"map_rooms", "rm_firecircle"})), "[0,0,99,0,2]");
  EXPECT_EQ(game->get("progress_multyuse").table()->list().size(), 9u);
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"progress_multyuse", 1})),
            R"(["use_jewelstone","win_travelnotes"])");
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"progress_multyuse", 9})),
            R"(["use_oldlighter3","get_oldlighter"])");
  EXPECT_EQ(rt::dumpJson(game->get("progress_multyobj")),
            R"([["use_jinglebell",4],["use_jewelstone",3],["use_hintpart",3]])");
  EXPECT_EQ(rt::dumpJson(game->get("progress_multyobj_other")),
            R"([["get_jewelstone3","win_travelnotes"]])");
  EXPECT_EQ(game->get("progress_blockeduse").table()->list().size(), 12u);
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"progress_blockeduse", 12})),
            R"(["use_jug","use_crownfire"])");
  EXPECT_FALSE(game->get("progress_exeptions").truthy());
  EXPECT_FALSE(game->get("zz_end_pos").truthy());
  // The level load gives every module of the list a relation record of its own.
  EXPECT_EQ(rt::dumpJson(rt::getPath(g, {"relations", "rm_plateau"})), "{}");
  EXPECT_EQ(game->get("progress_names").table()->list().size(), 174u);
}

// The hand-over from chapter 2 over a profile that once played chapter 3 to its end: chapter 3
// starts afresh in the desert and the stored profile has the reset from the first room switch,
// while chapters 1 and 2 keep what they had in the same track.
TEST_F(Level3SetupTest, TheResetKeyStartsTheChapterAfreshAndLeavesTheEarlierChapters) {
  launch();
  enterChapter();
  for (const char* event : {"clk_desertfirst", "win_cardgame", "opn_firecircleaftermg"})
    h.run(std::string("cmn.SetEventDone('") + event + "')");
  for (const char* earlier : {"beg_level1", "win_helping"}) {
    auto entry = rt::newTable();
    entry->set("done", 1);
    entry->set("start", 0);
    track()->set(earlier, entry);
  }
  rt::getPath(rt::Value(track()), {"win_oldwell"}).table()->set("state", rt::newList({1, 2, 3}));
  trackCommon(track())->set("currentroom", "rm_plateau");
  h.pf.profiles.saveAll();

  enterChapter("2");
  EXPECT_EQ(current(), "rm_desert");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "part clk_desertfirst off"), 0);
  // The card game's Init deals its entry a fresh, empty board, the door scene's Load its first
  // stage on the middle screen; the deactivation's and the trap scene's loads write theirs, the
  // amulet charging's Load a fresh board, the catacombs' Load the guardian's encounter at its
  // start, the travel notes' Load page 1 with the desert to go back to, the ruins' Load the
  // pedestal's search unfound and its cover on its start places, and the ritual's Load its start
  // board at stage 1.
  const std::pair<std::string_view, const char*> fresh[] = {
      {"win_cardgame",
       R"({"done":0,"start":0,"skip":0,"state":[[[0,0],[0,0,0,0]],[[0,0],[0,0,0,0]]]})"},
      {"win_doors",
       R"({"done":0,"start":0,"stage":[1,3],"state":[2,[[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0]],[0,0,0]]})"},
      {"win_deactivation",
       R"({"done":0,"start":0,"skip":0,"state":[[[739,466,378,595,132,318],[71,393,242,328,372,469]],1]})"},
      {"win_intrap",
       R"({"done":0,"start":0,"complete":[0,0,0,0,0,0,0,0],"stage":[1,3],"state":[[0,0],[0,0,0,0,0,0,0,0,0,0]]})"},
      {"win_amuletcharging",
       R"({"done":0,"start":0,"skip":0,"state":[[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
       R"([0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],1]})"},
      {"win_lvl3guard", R"({"done":0,"start":0,"state":[1,[0,0,0],[0,0,0]]})"},
      {"win_lvl3ritual",
       R"({"done":0,"start":0,"skip":0,"stage":1,"state":[[0,1,0,1,0,1,0,1,0],0,[0,0,0,0],{},0,0]})"},
      {"win_travelnotes",
       R"({"done":0,"start":0,"stage":[1,5],"voice_found":[[0,0,0],[0,0,0],[0,0,0],[0,0,0]],)"
       R"("exitroom":"rm_desert"})"},
      {"win_pedestal", R"({"done":0,"start":0,"state":[0,0,0,0,0,0]})"},
      {"win_pedestal2", R"({"done":0,"start":0,"state":[1,2,3,4,5]})"}};
  auto freshEntry = [&fresh](std::string_view event) {
    for (const auto& [e, json] : fresh)
      if (e == event) return json;
    return R"({"done":0,"start":0})";
  };
  for (const char* event : level3::tables().progressNames)
    EXPECT_EQ(rt::dumpJson(track()->get(event)), freshEntry(event)) << event;
  for (const char* earlier : {"beg_level1", "win_helping"})
    EXPECT_EQ(track()->get(earlier).get("done").num(0), 1) << earlier;
  const auto stored = h.hp.profiles().fileText(pf::headless::HeadlessProfiles::fileOf("tester"));
  ASSERT_TRUE(stored);
  rt::Value saved;
  std::string err;
  ASSERT_TRUE(rt::parseJsonText(*stored, saved, err)) << err;
  EXPECT_EQ(rt::getPath(saved, {"record", "progress", "std", "win_cardgame", "done"}).num(-1), 0);
  EXPECT_EQ(rt::getPath(saved, {"record", "progress", "std", "win_helping", "done"}).num(-1), 1);
}

// A game continued in the plateau enters it directly; the desert's parts wait in the queue
// until the desert is entered.
TEST_F(Level3SetupTest, AGameContinuedInThePlateauLeavesTheDesertsPartsQueued) {
  launch();
  enterChapter();
  h.run("cmn.SetEventDone('clk_desertfirst')");
  h.run("cmn.GotoRoom('rm_plateau')");
  h.tick(3);
  ASSERT_EQ(current(), "rm_plateau");
  h.pf.profiles.saveAll();

  enterChapter();
  EXPECT_EQ(current(), "rm_plateau");
  EXPECT_TRUE(isDone("clk_desertfirst"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "part clk_desertfirst off"), 0);
  EXPECT_TRUE(h.rt.module("level3")->get("in_progress").truthy());
  journal.clear();
  h.run("cmn.GotoRoom('rm_desert')");
  h.tick(3);
  EXPECT_EQ(current(), "rm_desert");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "part clk_desertfirst on"), 1);
}

struct EditionCase {
  const char* name;
  Edition edition;
  bool trophyRooms;
  bool strip;  // the achievement pop-up, the strip and the bonus counter
  bool guide;
  // The extras the desert opens with when the first of each is found: an edition without
  // extras removes them all.
  const char* extrasLeft;
};

struct Level3EditionTest : Level3SetupTest, ::testing::WithParamInterface<EditionCase> {
  Level3EditionTest() : Level3SetupTest(GetParam().edition) {}
};

TEST_P(Level3EditionTest, AddsTheEditionsWidgetsAndRoomsAndRemovesTheExtrasFound) {
  const auto& c = GetParam();
  launch();
  auto record = h.pf.profiles.record();
  record->set("bonus", rt::newList({1}));
  record->set("bonus_ravens", rt::newList({1}));
  auto figurine = rt::newTable();
  figurine->set("num", 1);
  record->set("collectable", rt::newList({figurine}));
  enterChapter();
  EXPECT_EQ(journal.at(0) == "rm_achievements.Init off", c.trophyRooms);
  expectEditionWidgets(h, c.strip, c.guide);
  EXPECT_EQ(extrasAtOpening, std::vector<std::string>{c.extrasLeft});
}

INSTANTIATE_TEST_SUITE_P(
    Editions, Level3EditionTest,
    ::testing::Values(EditionCase{"Standard", Edition::Standard, false, false, false, ""},
                      EditionCase{"Survey", Edition::Survey, true, true, false,
                                  " obj_bonus_2 spr_col_eye_2 spr_col_figurine_2"},
                      EditionCase{"Collectors", Edition::Collectors, true, true, true,
                                  " obj_bonus_2 spr_col_eye_2 spr_col_figurine_2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
