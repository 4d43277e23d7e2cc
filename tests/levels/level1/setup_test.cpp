// Chapter 1's set-up with the real framework: the order of its steps as the modules it reaches
// see it, the editions' widgets and rooms, and a fresh, a resumed and a jumped start. Only the
// start room and the modules the set-up loads beside the room list are stand-ins here; the
// other rooms are not built and the level load logs them as missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level1/level1_tables.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "support/chapter_setup.h"
#include "support/harness.h"

namespace qv::test {
namespace {

std::string json(const rt::Value& v) {
  std::string out, err;
  rt::dumpJson(v, out, err);
  return out;
}

long count(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

struct SetupTest : ChapterSetupTest {
  explicit SetupTest(Edition e = Edition::Collectors)
      : ChapterSetupTest({.level = "level1",
                          .inventory = "inventory1",
                          .startRoom = "rm_parkinglot",
                          .startEvent = "get_manpurse",
                          .extras = {"obj_bonus_1", "obj_bonus_2"},
                          .notedRooms = {"rm_level1end"}},
                         e) {
    // The game's own item panel, not the framework's default, is added, with its layer.
    h.module("assets/interface/int_itempanel", "int_itempanel", [this](rt::Table& t) {
      t.set("Init", rt::fn("int_itempanel.Init", [this](const rt::Args& a) {
              note("int_itempanel.Init " + rt::arg(a, 0).toString());
              return rt::Value();
            }));
    });
  }

  void startInit() override {
    if (auto record = h.pf.profiles.record())
      if (auto common = rt::getPath(rt::Value(record), {"progress", "std", "common"}).table())
        replayed.push_back(common->get("gamestart").truthy() ? "gamestart" : "fresh");
  }

  std::vector<std::string> replayed;
};

TEST_F(SetupTest, StepsRunInTheirOrderWithTheHintSoundSilentThroughTheLoad) {
  launch();
  enterChapter();
  const std::vector<std::string> expected{
      "int_itempanel.Init 3 off",
      "rm_achievements.Init off",
      "rm_collectable.Init off",
      "rm_collectable2.Init off",
      "inventory1.Init tables set, map made off",
      "rm_endroom.Init off",
      "rm_level1end.Init off",
      "rm_credits.Init off",
      "rm_parkinglot.Init off",
      "rm_parkinglot.Load off",
      "interface_impl.RemoveFlowersTotal off",
      "cmn.RemoveCollectable off",
      "rm_parkinglot.PreOpen off",
      "common_impl.PlayBackgroundMusic off",
      "common_impl.DialogCustomUpdate off",
      "int_button_map_impl.MapSetActive off",
  };
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(hintAudio(), "on");
  EXPECT_EQ(h.rt.module("common_impl")->get("is_in_map").num(-1), 0);
  EXPECT_TRUE(h.rt.module("level1")->get("in_progress").truthy());
  EXPECT_TRUE(h.logged("[debug] debug service: watching vid_int_button_hint_static"));
  // Every room of the chapter is built: the level load misses none.
  EXPECT_FALSE(h.logged("module not found: assets/levels/level1/"));
}

TEST_F(SetupTest, TheGameTablesAreWrittenAsTheChapterGivesThem) {
  launch();
  enterChapter();
  auto game = h.rt.global("game").table();
  ASSERT_TRUE(game);
  EXPECT_EQ(rt::getPath(rt::Value(game), {"room_names", 1}).toString(), "rm_parkinglot");
  EXPECT_EQ(game->get("room_names").table()->list().size(), 14u);
  EXPECT_EQ(rt::getPath(rt::Value(game), {"dlg_witems_names", 4}).toString(),
            "obj_arthursstudy_dialog_arthur2");
  const auto subway = rt::getPath(rt::Value(game), {"map_rooms", "rm_subway"}).table();
  ASSERT_TRUE(subway);
  EXPECT_EQ(json(rt::Value(subway)), "[0,0,99,0,2]");
  EXPECT_EQ(rt::getPath(rt::Value(game), {"progress_multyuse", 11, 1}).toString(), "use_awl2");
  EXPECT_EQ(rt::getPath(rt::Value(game), {"progress_multyobj", 4, 2}).num(), 2);
  ASSERT_TRUE(game->get("progress_multyobj_other").isTable());
  EXPECT_TRUE(game->get("progress_multyobj_other").table()->list().empty());
  EXPECT_TRUE(game->get("progress_blockeduse").isTable());
  EXPECT_FALSE(game->get("progress_exeptions").truthy());
  EXPECT_FALSE(game->get("zz_end_pos").truthy());
  EXPECT_EQ(game->get("progress_names").table()->list().size(),
            level1::tables().progressNames.size());
  EXPECT_TRUE(game->get("relations").isTable());
}

TEST_F(SetupTest, AFreshStartMakesAnEntryForEveryListedEventAndRecordsTheStart) {
  launch();
  enterChapter();
  auto std = track();
  ASSERT_TRUE(std);
  for (const char* event : level1::tables().progressNames) {
    const auto entry = std->get(event);
    ASSERT_TRUE(entry.isTable()) << event;
    // The study's desk puzzle keeps its digits in its entry from the level load on, Look into
    // the past its stage, its clues, cards and events, and the order of its pairs, Opposition
    // its stage and whether the brick is found, Ritual its stage and its four lists of symbols,
    // Exhibits its stage and its pieces, Connections, On the map and Figurines their starting
    // boards, and the guards' keypad and camera switches theirs.
    const std::string name = event;
    const char* expected = R"({"done":0,"start":0})";
    if (name == "win_arthursdesk") expected = R"({"done":0,"start":0,"state":{}})";
    if (name == "win_lookintopast")
      expected = R"({"done":0,"start":0,"found_order":{},"stage":[1,3],)"
                 R"("state":[[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0]]})";
    if (name == "win_opposition") expected = R"({"done":0,"start":0,"stage":[1,3],"state":[0]})";
    if (name == "win_ritual")
      expected = R"({"done":0,"start":0,"stage":[1,4],)"
                 R"("state":[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]})";
    if (name == "win_exhibits")
      expected = R"({"done":0,"start":0,"stage":[1,3],"state":[0,0,0,0,0,0]})";
    if (name == "win_connections")
      expected = R"({"done":0,"start":0,"skip":0,"state":[[0,0,0,0,0,0,0,0],)"
                 R"([0,0,0,0,0],[0,0,0,0,0,0],1,[[0,0,0],[0,0,0],[0,0]],)"
                 R"([[0,0,0],[0],[0]],[[0,0],[0],[0],[0],[0]],[0,0,0]]})";
    if (name == "win_onmap") expected = R"({"done":0,"start":0,"skip":0,"state":[1,[[4,3]]]})";
    if (name == "win_figurines")
      expected = R"({"done":0,"start":0,"skip":0,"state":[[1,4],[2,5],[3,6],[0],[0],[0],false]})";
    if (name == "win_vendingmachine") expected = R"({"done":0,"start":0,"state":{}})";
    if (name == "win_monitors") expected = R"({"done":0,"start":0,"state":[1,1,1]})";
    if (name == "win_oldcarriage")
      expected = R"({"done":0,"start":0,"state":[[0,1,0,0],1],"skip":0})";
    EXPECT_EQ(json(entry), expected) << event;
  }
  auto common = std->get("common").table();
  ASSERT_TRUE(common);
  EXPECT_EQ(common->get("chapter").toString(), "level1");
  EXPECT_TRUE(common->get("gamestart").truthy());
  EXPECT_EQ(replayed, std::vector<std::string>{"fresh"});
}

// A second entry repeats every step; a saved done event replays its part. A jump restarts the
// track, so the same event is not done and nothing replays.
TEST_F(SetupTest, AResumedStartReplaysTheSavedEventsAndAJumpStartsTheChapterOver) {
  launch();
  enterChapter();
  EXPECT_EQ(count(journal, "part get_manpurse on"), 0);
  h.run("cmn.SetEventDone('get_manpurse')");

  enterChapter();
  EXPECT_EQ(journal.at(1), "rm_achievements.Init off");
  EXPECT_EQ(count(journal, "part get_manpurse off"), 1);
  EXPECT_TRUE(h.rt.call("cmn", "IsEventDone", {"get_manpurse"}).truthy());

  h.run("common.SetCheaterKeyF(1, 'level1')");
  enterChapter("1");
  EXPECT_EQ(count(journal, "part get_manpurse off"), 0);
  EXPECT_FALSE(h.rt.call("cmn", "IsEventDone", {"get_manpurse"}).truthy());
  EXPECT_EQ(json(track()->get("get_manpurse")), R"({"done":0,"start":0})");
  EXPECT_TRUE(rt::getPath(rt::Value(track()), {"common", "gamestart"}).truthy());
}

struct EditionCase {
  Edition edition;
  bool trophyRooms;
  bool strip;  // the achievement pop-up, the strip and the bonus counter
  bool guide;
  bool uncollectedStays;  // bonus flowers not yet found stay in the scene
};

struct EditionTest : SetupTest, ::testing::WithParamInterface<EditionCase> {
  EditionTest() : SetupTest(GetParam().edition) {}
};

TEST_P(EditionTest, AddsTheEditionsWidgetsAndRooms) {
  const auto& c = GetParam();
  launch();
  enterChapter();
  EXPECT_EQ(journal.at(1) == "rm_achievements.Init off", c.trophyRooms);
  expectEditionWidgets(h, c.strip, c.guide);
  EXPECT_EQ(h.hp.scene().exists("obj_bonus_2"), c.uncollectedStays);
}

// The start room opens within the level load: a fresh start and a loaded one both open it
// without the extras already collected, and without any in an edition that has none.
TEST_P(EditionTest, TheStartRoomOpensWithoutTheExtrasAlreadyCollected) {
  const auto& c = GetParam();
  launch();
  enterChapter();
  auto bonus = rt::newTable();
  bonus->set(1, 1);
  h.pf.profiles.record()->set("bonus", bonus);
  h.pf.profiles.saveAll();
  enterChapter();
  const std::string both = c.uncollectedStays ? " obj_bonus_1 obj_bonus_2" : "";
  const std::string uncollected = c.uncollectedStays ? " obj_bonus_2" : "";
  EXPECT_EQ(extrasAtOpening, (std::vector<std::string>{both, uncollected}));
}

INSTANTIATE_TEST_SUITE_P(
    Editions, EditionTest,
    ::testing::Values(EditionCase{Edition::Standard, false, false, false, false},
                      EditionCase{Edition::Survey, true, true, false, true},
                      EditionCase{Edition::Collectors, true, true, true, true}),
    [](const auto& info) {
      switch (info.param.edition) {
        case Edition::Standard:
          return std::string("Standard");
        case Edition::Survey:
          return std::string("Survey");
        case Edition::Collectors:
          return std::string("Collectors");
      }
      return std::string("Unknown");
    });

}  // namespace
}  // namespace qv::test
