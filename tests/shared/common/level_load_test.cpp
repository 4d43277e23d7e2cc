// `LevelLoad` of a chapter: the module protocol, the progress replay, the chapter jumps, a
// profile that does not load, and what survives a chapter handover.
#include "shared/common/core_fixture.h"

namespace qv::test {
namespace {

using Names = std::vector<std::string>;

// A chapter of two rooms and a scene; e1..e4 are its events.
class LevelLoadTest : public ::testing::Test, public CoreFixture {
 protected:
  explicit LevelLoadTest(HarnessOptions o = {}) : CoreFixture(std::move(o)) {
    levelModule("level1", "rm_a", {{"e1", "instant"}, {"e1", "rm_a"}, {"e2", "rm_b"}});
    levelModule("level1", "rm_b", {{"e2", "instant"}, {"e3", "rm_b"}, {"e4", "inv_complex_box"}});
    levelModule("level1", "ho_c", {{"e3", "ho_c"}}, /*withLoad=*/false);
    chapter("level1", {"rm_a", "rm_b", "ho_c"}, {"e1", "e2", "e3", "e4"});
    h.module("assets/shared/interface/mod_interface", "interface", [this](rt::Table& t) {
      for (const char* op : {"InventoryAutoHideLoad", "ButtonHintReload", "ButtonHintHide"})
        t.set(op, recorder(std::string("interface.") + op));
      t.set("WidgetSetInput", rt::fn("interface.WidgetSetInput", [this](const rt::Args& a) {
              calls.push_back("interface.WidgetSetInput " + rt::arg(a, 0).toString() + " " +
                              rt::arg(a, 1).toString());
              return Value();
            }));
    });
  }

  // The current profile holds these entries in its "std" track.
  void withEntries(std::vector<std::pair<std::string, std::pair<int, int>>> entries) {
    savedProfile([&](const rt::TablePtr& rec) {
      auto story = progressTrack(rec, "std");
      for (const auto& [ev, flags] : entries)
        story->set(ev, rt::newTable({{"done", flags.first}, {"start", flags.second}}));
      story->set("elsewhere", rt::newTable({{"done", 1}, {"start", 1}, {"state", rt::newTable()}}));
    });
  }
  void start(const std::string& code = "common.Start('level1')") {
    launch();
    calls.clear();
    run(code);
  }
  Names after(const std::string& what) const {
    if (!called(what)) {
      ADD_FAILURE() << "never called: " << what;
      return {};
    }
    return Names(calls.begin() + static_cast<std::ptrdiff_t>(index(what)) + 1, calls.end());
  }
};

TEST_F(LevelLoadTest, ModulesInitInOrderThenLoadAfterTheReplayIsQueued) {
  // e1 before e2 in the list: e1's parts run first, each event's in registration order; an
  // event that is done but not started replays too.
  withEntries({{"e1", {1, 1}}, {"e2", {1, 0}}});
  trackCommon(track())->set("hinttimer", 0.25);
  store().saveAll();
  whenCommonLoads.push_back(
      [this] { st().hooks.cheaterReset = [this] { calls.push_back("CheaterReset"); }; });
  start();
  EXPECT_EQ(calls, (Names{"room.Init", "level1.Start nil", "rm_a.Init", "rm_b.Init", "ho_c.Init",
                          "UpdateGameMode 0", "interface.InventoryAutoHideLoad",
                          "interface.ButtonHintReload 0.25", "rm_a.Load", "rm_b.Load",
                          "room.SetAutosave on", "GotoStartRoom rm_a", "e1@instant", "e1@rm_a",
                          "e2@instant", "CheaterReset"}));
  // Every listed module got its relation record before its Init.
  auto relations = gameTable(ctx())->get("relations").table();
  for (const char* m : {"rm_a", "rm_b", "ho_c"}) EXPECT_TRUE(relations->get(m).isTable()) << m;
  EXPECT_EQ(global("prg", "current"), Value("std"));
  EXPECT_EQ(record()->get("currentprogress"), Value("std"));
  EXPECT_EQ(trackCommon(track())->get("chapter"), Value("level1"));
}

TEST_F(LevelLoadTest, AModuleWithoutInitIsReportedAndTheLoadGoesOn) {
  h.module("assets/levels/level1/rm_b/mod_b", "rm_b", [](rt::Table&) {});
  withEntries({});
  start();
  EXPECT_TRUE(h.logged("required function missing: rm_b.Init"));
  EXPECT_TRUE(called("GotoStartRoom rm_a"));
}

TEST_F(LevelLoadTest, ReplayQueuesDoneAndStartedEventsInListOrder) {
  withEntries({{"e2", {1, 1}}, {"e3", {0, 1}}, {"e4", {0, 0}}});
  start();
  // At the start room: the instant parts of e2, then nothing of rm_b or the close-up.
  EXPECT_EQ(after("GotoStartRoom rm_a"), (Names{"e2@instant"}));
  EXPECT_EQ(st().events.pending(),
            (std::vector<EventQueue::Pending>{{"e2", "rm_b"}, {"e3", "rm_b"}, {"e3", "ho_c"}}));
  // The missing entry was made, not queued; entries outside the list stay untouched.
  auto e1 = entry("e1");
  ASSERT_TRUE(e1);
  EXPECT_EQ(e1->get("done"), Value(0));
  EXPECT_EQ(e1->get("start"), Value(0));
  EXPECT_TRUE(entry("elsewhere")->get("state").isTable());
  calls.clear();
  run("common.CallRoomEventHandlers('rm_b')");
  EXPECT_EQ(calls, (Names{"e2@rm_b", "e3@rm_b"}));
}

TEST_F(LevelLoadTest, TheSavedResumeRoomWinsOverTheStartRoom) {
  savedProfile([](const rt::TablePtr& rec) {
    trackCommon(progressTrack(rec, "std"))->set("currentroom", "rm_b");
  });
  start();
  EXPECT_TRUE(called("GotoStartRoom rm_b"));
}

// A chapter started with a jump key rewrites its list's flags and its resume room.
struct JumpCase {
  const char* name;
  Value event;
  Value room;
  std::vector<int> marks;  // done = start for e1..e4 after the load
  Value resume;
};

class ChapterJump : public LevelLoadTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ChapterJump, RewritesTheListAndTheResumeRoom) {
  const auto& c = GetParam();
  withEntries({{"e1", {1, 1}}, {"e2", {1, 1}}, {"e3", {0, 1}}, {"e4", {1, 0}}});
  entry("e2")->set("state", rt::newTable({{"solved", true}}));
  trackCommon(track())->set("currentroom", "rm_b");
  store().saveAll();
  // F5: the framework's own start registers F1 to F4 afresh.
  whenCommonLoads.push_back([this, c] { st().chapterJumps["F5"] = {"level1", c.event, c.room}; });
  start("common.Start('level1','5')");
  for (std::size_t i = 0; i < c.marks.size(); ++i) {
    auto e = entry("e" + std::to_string(i + 1));
    EXPECT_EQ(e->get("done"), Value(c.marks[i])) << i;
    EXPECT_EQ(e->get("start"), Value(c.marks[i])) << i;
    EXPECT_EQ(e->size(), 2u) << "only done and start are kept";
  }
  EXPECT_EQ(trackCommon(track())->get("currentroom"), c.resume);
  EXPECT_TRUE(entry("elsewhere")->get("state").isTable());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterJump,
    ::testing::Values(JumpCase{"no_event_no_room", Value(), Value(), {0, 0, 0, 0}, Value()},
                      JumpCase{"an_event_of_the_list", "e3", Value(), {1, 1, 0, 0}, Value()},
                      JumpCase{"an_event_outside_the_list", "zz", Value(), {1, 1, 1, 1}, Value()},
                      JumpCase{"a_start_room", Value(), "rm_b", {0, 0, 0, 0}, "rm_b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelLoadTest, AnUnregisteredJumpKeyKeepsTheSavedProgress) {
  withEntries({{"e1", {1, 1}}});
  whenCommonLoads.push_back([this] { st().chapterJumps.clear(); });
  start("common.Start('level1','9')");
  EXPECT_TRUE(h.logged("no chapter jump is registered under F9"));
  EXPECT_EQ(entry("e1")->get("done"), Value(1));
}

TEST_F(LevelLoadTest, AChapterWithoutRelationsGetsNone) {
  levelModule("level2", "rm_x", {});
  chapter("level2", {"rm_x"}, {"f1"}, "", "std", /*relations=*/false);
  withEntries({});
  start("common.Start('level2')");
  EXPECT_TRUE(called("rm_x.Init"));
  EXPECT_FALSE(gameTable(ctx())->has("relations"));
}

// The replay level of the extras: modules from several chapters' folders, its own event list,
// the hint button hidden, no chapter jump and no auto-hide restore.
TEST_F(LevelLoadTest, TheReplayLevelLoadsItsOwnListsOnTheSecretTrack) {
  levelModule("secretroom", "rm_s", {{"s1", "instant"}, {"e1", "rm_s"}});
  h.module("assets/levels/secret/mod_secret", "secret", [this](rt::Table& t) {
    t.set(
        "Start", rt::fn("secret.Start", [this](const rt::Args& a) {
          calls.push_back("secret.Start " + rt::arg(a, 0).toString());
          auto game = gameTable(ctx());
          game->set("secret_room_names",
                    rt::newList({rt::newList({0, "rm_s"}), rt::newList({1, "rm_a"})}));
          game->set("secret_progress_names", list({"e1", "s1"}));
          h.rt.call("common_impl", "SetCurrentProgress", {"std"});
          h.rt.call("common_impl", "SecretLevelLoad", {"secret", "secret", "rm_s", rt::arg(a, 0)});
          return Value();
        }));
  });
  savedProfile([](const rt::TablePtr& rec) {
    progressTrack(rec, "secret")->set("e1", rt::newTable({{"done", 1}, {"start", 1}}));
  });
  // The key 2 names a registered jump, which would clear e1; the replay level has none.
  start("common.Start('secret','2')");
  EXPECT_EQ(
      after("secret.Start 2"),
      (Names{"rm_s.Init", "rm_a.Init", "UpdateGameMode 0", "interface.ButtonHintReload 0",
             "interface.ButtonHintHide", "interface.WidgetSetInput nil false", "rm_s.Load",
             "rm_a.Load", "room.SetAutosave on", "GotoStartRoom rm_s", "e1@rm_s", "e1@instant"}));
  EXPECT_EQ(global("common_impl", "progress_to_secretroom"), Value("std"));
  EXPECT_EQ(global("prg", "current"), Value("secret"));
  EXPECT_EQ(record()->get("currentprogress"), Value("secret"));
  EXPECT_EQ(entry("e1", "secret")->get("done"), Value(1));
  EXPECT_EQ(entry("s1", "secret")->get("done"), Value(0));
  EXPECT_FALSE(track("secret")->has("e2")) << "the chapter's own list plays no part";
}

// A damaged stored profile: the chapter plays from a fresh record that never reaches the disk.
// A data folder holding the profile "anna" with e1 done, saved by an earlier run.
struct DataDir {
  DataDir() {
    CoreFixture earlier(withData(dir.path()));
    earlier.savedProfile([](const rt::TablePtr& rec) {
      progressTrack(rec, "std")->set("e1", rt::newTable({{"done", 1}, {"start", 1}}));
    });
  }
  TempDir dir;
};
class DamagedProfileLoad : private DataDir, public LevelLoadTest {
 protected:
  DamagedProfileLoad() : LevelLoadTest(withData(dir.path())) {}
};

TEST_F(DamagedProfileLoad, PlaysOnFromAFreshRecordWithAutosaveOff) {
  const std::string file = pf::headless::HeadlessProfiles::fileOf("anna");
  store().plantFile(file, "{ not json");
  const int saves = store().saveCount();
  start();
  EXPECT_TRUE(h.logged("FATAL ERROR!!! Save doesn't exist!"));
  EXPECT_TRUE(h.logged("from a fresh record in memory with autosave off"));
  EXPECT_FALSE(called("room.SetAutosave on"));
  // Defaults and an entry for every event of the chapter, nothing queued from the damaged file.
  EXPECT_EQ(record()->get("gamemode"), Value(0));
  for (const char* ev : {"e1", "e2", "e3", "e4"}) EXPECT_EQ(entry(ev)->get("done"), Value(0)) << ev;
  EXPECT_EQ(after("GotoStartRoom rm_a"), Names{});
  // Playing on: a flag set in a room works, and nothing was written.
  run("cmn.SetEventDone('e2')");
  EXPECT_EQ(entry("e2")->get("done"), Value(1));
  EXPECT_EQ(store().saveCount(), saves);
  EXPECT_EQ(store().fileText(file), std::optional<std::string>("{ not json"));
}

TEST_F(LevelLoadTest, AChapterHandoverKeepsTheWritesMadeAfterTheSwitch) {
  levelModule("level2", "rm_x", {{"f1", "instant"}});
  chapter("level2", {"rm_x"}, {"f1"});
  withEntries({{"e1", {1, 1}}});
  start();
  // The chapter end as the chapters do it: switch, then write the next chapter's track.
  const int saves = store().saveCount();
  rt::getPath(Value(record()), {"achiev", "collector"}).table()->set(1, 1);
  run("common.LevelSwitch('level2', 2)");
  trackCommon(track())->set("chapter", "level2");
  trackCommon(track())->set("currentroom", "rm_x");
  entry("e1")->set("state", rt::newTable({{"left", "open"}}));
  h.tick(0);
  EXPECT_TRUE(called("level2.Start 2"));
  EXPECT_TRUE(called("GotoStartRoom rm_x"));
  EXPECT_EQ(trackCommon(track())->get("chapter"), Value("level2"));
  EXPECT_EQ(entry("e1")->get("state").get("left"), Value("open"));
  // The start-time defaults did not land on the player's record.
  EXPECT_EQ(rt::getPath(Value(record()), {"achiev", "collector", 1}), Value(1));
  EXPECT_EQ(store().saveCount(), saves) << "neither the switch nor the level load saves";
}

// A profile played in one run is saved; a new game on the same data folder replays it.
TEST(LevelLoadRoundTrip, ASavedProfileReplaysToTheSameFlagsInANewGame) {
  TempDir dir;
  const Names events = {"get_key", "use_key", "win_lock", "opn_gate"};
  auto chapterOf = [&events](CoreFixture& f) {
    f.levelModule("level1", "rm_a",
                  {{"get_key", "instant"}, {"get_key", "rm_a"}, {"use_key", "rm_b"}});
    f.levelModule("level1", "rm_b", {{"use_key", "instant"}, {"win_lock", "rm_b"}});
    f.chapter("level1", {"rm_a", "rm_b"}, events);
  };
  using Flags = std::vector<std::pair<Value, Value>>;
  auto flagsOf = [&events](CoreFixture& f) {
    Flags out;
    for (const auto& ev : events)
      out.emplace_back(f.entry(ev)->get("done"), f.entry(ev)->get("start"));
    return out;
  };
  Flags played;
  {
    CoreFixture first(withData(dir.path()));
    chapterOf(first);
    first.savedProfile([](const rt::TablePtr&) {});
    first.launch();
    first.run("common.Start('level1')");
    first.run("cmn.SetEventDone('get_key')");
    first.run("cmn.SetEventStart('win_lock')");
    // A puzzle keeps its state table in the entry and changes it in place, also after a save
    // (the room change's autosave, which the fake room switch stands in for) and across a level
    // switch, which saves nothing.
    auto state = rt::newTable({{"turns", 1}});
    first.entry("win_lock")->set("state", state);
    first.store().saveAll();
    state->set("turns", 3);
    first.run("common.LevelSwitch('level1')");
    first.h.tick(0);
    ASSERT_EQ(first.entry("win_lock")->get("state"), Value(state)) << "the game's own record";
    state->set("open", rt::newList({1, 0, 1}));
    first.run("cmn.SetEventDone('opn_gate')");
    first.store().saveAll();
    played = flagsOf(first);
  }
  CoreFixture second(withData(dir.path()));
  chapterOf(second);
  second.launch();
  second.calls.clear();
  second.run("common.Start('level1')");
  EXPECT_EQ(flagsOf(second), played);
  EXPECT_EQ(played[0], std::pair(Value(1), Value(0)));
  EXPECT_EQ(rt::getPath(Value(second.entry("win_lock")), {"state", "turns"}), Value(3));
  EXPECT_EQ(rt::getPath(Value(second.entry("win_lock")), {"state", "open", 3}), Value(1));
  // The replay ran the start room's parts and keeps the others for their rooms.
  EXPECT_TRUE(second.called("get_key@instant"));
  EXPECT_TRUE(second.called("get_key@rm_a"));
  EXPECT_FALSE(second.called("use_key@instant"));
  EXPECT_EQ(second.st().events.pending(), (std::vector<EventQueue::Pending>{{"win_lock", "rm_b"}}));
}

}  // namespace
}  // namespace qv::test
