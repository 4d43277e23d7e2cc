// Achievements with their timed checks: the pop-up hold, the no-skip series, the visit timer
// with the fast-scene streak and the stopwatch between finds.
#include "ho_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Drives the achievement functions of `common_impl` against a simulated clock and checks the saved
// counts, the fast-scene streak in `ho_count` and the pop-up calls that `take()` hands out and
// clears. StartTimePassing opens a visit by putting an entry in `start_room` and starting a timer;
// EndTimePassing judges the elapsed time and removes the entry. The tests move time with `h.tick`,
// so each limit is probed with exact seconds. Loops that reuse the fixture call `start()` before
// each case, so no count or streak leaks into the next.
class AchievementsTest : public ::testing::Test, public HoFlowFixture {
 protected:
  void SetUp() override { start(); }
  void find(const char* object) { impl("HoTaskFind", {object, "cup"}); }
  // One visit of the scene on screen, finished `seconds` after its first entry.
  void visit(double seconds) {
    impl("StartTimePassing", {onScreen});
    h.tick(seconds);
    impl("EndTimePassing", {onScreen});
  }
};

TEST_F(AchievementsTest, FindsCloseTogetherCountOnceTheirWindowIsShortEnough) {
  struct Case {
    const char* name;
    std::vector<double> findsAt;
    long long counted;
  };
  const Case cases[] = {
      {"three finds within 2.5 s", {0, 1.0, 2.5}, 1},
      {"three finds spread over 4 s", {0, 2, 4}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    double now = 0;
    for (double at : c.findsAt) {
      // `findsAt` holds times since the start of the case while `tick` takes a step, so {0, 1.0,
      // 2.5} becomes steps of 0, 1 and 1.5 s.
      h.tick(at - now);
      now = at;
      // The same object is reported at every find, so the series counts calls, not distinct
      // objects.
      find("spr_shelf_cup");
    }
    EXPECT_EQ(count("three_item_ho"), c.counted);
    EXPECT_EQ(count("five_item_ho"), 0);
    // Closes the stopwatch and removes its timer, so the first find of the next case opens a new
    // series.
    impl("StopwatchHoClose");
    h.pf.scene.remove("tmr_shelf_object_achiev");
  }
}

TEST_F(AchievementsTest, TheVisitTimerJudgesASceneFinishedOnItsFirstVisit) {
  struct Case {
    const char* name;
    double seconds;
    long long fast, slow, streak;
  };
  // The times sit just beside the limits: 59 s is under one minute, 181 s just over three, and 601
  // s just past the 600 s the timer runs.
  const Case cases[] = {
      {"within a minute", 59, 1, 0, 2},
      {"after three minutes", 181, 0, 0, 0},
      {"after the timer ran out", 601, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    // Starting from a streak of 1 tells the outcomes apart: a fast visit makes it 2 and a slow one
    // 0. From 0, a broken streak would look like an untouched one.
    record()->set("ho_count", 1);
    visit(c.seconds);
    EXPECT_EQ(count("one_ho_less_one_min"), c.fast);
    EXPECT_EQ(count("one_ho_more_ten_min"), c.slow);
    EXPECT_EQ(record()->get("ho_count"), Value(c.streak));
    // The entry goes whatever the verdict, so the next visit is again a first one.
    EXPECT_EQ(record()->get("start_room").table()->length(), 0u);
  }
}

TEST_F(AchievementsTest, AStreakOfFastScenesCountsAtThreeFiveAndTen) {
  const char* marks[] = {"three_ho_three_min", "five_ho_three_min", "ten_ho_three_min"};
  std::vector<std::vector<long long>> after;
  for (int n = 1; n <= 10; ++n) {
    // 100 s is too slow for the one-minute achievement but still extends the streak. Each visit is
    // closed, so coming back to the same scene ten times still counts as ten first visits.
    visit(100);
    after.push_back({count(marks[0]), count(marks[1]), count(marks[2])});
  }
  // `after` is zero-based: after[1] is the state after two visits, after[2] after three. after[3]
  // shows that the fourth visit does not count the three-scene mark again.
  EXPECT_EQ(after[1], (std::vector<long long>{0, 0, 0}));
  EXPECT_EQ(after[2], (std::vector<long long>{1, 0, 0}));
  EXPECT_EQ(after[3], (std::vector<long long>{1, 0, 0}));
  EXPECT_EQ(after[4], (std::vector<long long>{1, 1, 0}));
  EXPECT_EQ(after[9], (std::vector<long long>{1, 1, 1}));
  // Reaching a mark does not restart the streak; it runs through 3 and 5 up to 10.
  EXPECT_EQ(record()->get("ho_count"), Value(10));
}

TEST_F(AchievementsTest, AMinigameSolvedByASkipCountsNothingAndKeepsTheStreak) {
  h.pf.build.edit().platform = "ios";
  onScreen = "mg_dial";
  record()->set("ho_count", 2);
  // The skip is marked in two places, in the puzzle's saved entry and in the `port` module's flag.
  // With a visit of only 10 s, time cannot be what keeps the count at zero.
  entry("win_dial")->set("skip", 1);
  h.rt.module("port")->set("skip_mg", true);
  visit(10);
  EXPECT_EQ(count("one_mg_less_one_min"), 0);
  EXPECT_EQ(record()->get("ho_count"), Value(2));
  EXPECT_EQ(record()->get("start_room").table()->length(), 0u);
  // The flag is used up by the visit; left standing, it would mark the next puzzle as skipped too.
  EXPECT_EQ(h.rt.module("port")->get("skip_mg"), Value(false));
  EXPECT_EQ(analytics(), (Lines{"15 {name=mg_dial,skip=yes}"}));
}

TEST_F(AchievementsTest, ASceneEnteredAgainCountsNothingAndBreaksTheStreak) {
  record()->set("ho_count", 2);
  impl("StartTimePassing", {"ho_shelf"});
  // A second start without an end in between raises the visit number in `start_room` to 2, and
  // that makes the 10 s finish below worthless.
  impl("StartTimePassing", {"ho_shelf"});
  EXPECT_EQ(render(record()->get("start_room")), "{{ho_shelf,2}}");
  h.tick(10);
  impl("EndTimePassing", {"ho_shelf"});
  EXPECT_EQ(count("one_ho_less_one_min"), 0);
  EXPECT_EQ(record()->get("ho_count"), Value(0));
  // A scene without an open visit changes nothing.
  record()->set("ho_count", 2);
  impl("EndTimePassing", {"ho_shelf"});
  EXPECT_EQ(record()->get("ho_count"), Value(2));
}

TEST_F(AchievementsTest, HeldPopUpsAreReleasedInOrderOnce) {
  impl("PauseAchiev", {1});
  impl("CompleteAchiev", {"collector2"});
  impl("CompleteAchiev", {"three_item_ho"});
  EXPECT_TRUE(take().empty());
  // A held achievement waits in a list in completion order, which is also the order of release.
  EXPECT_EQ(render(global("common_impl", "paused_achiev_tab")), "{collector2,three_item_ho}");
  impl("PauseAchiev", {0});
  EXPECT_EQ(take(), (Lines{"interface_impl.ShowAchiev(collector2)",
                           "interface_impl.ShowAchiev(three_item_ho)"}));
  impl("PauseAchiev", {0});
  EXPECT_TRUE(take().empty());
  // The hold delays only the pop-up; the count was saved on completion and releasing does not add
  // to it.
  EXPECT_EQ(count("collector2"), 1);
}

TEST_F(AchievementsTest, TheThirdPuzzleWithoutSkipReachesTheSecondTarget) {
  for (int n = 0; n < 3; ++n) impl("CheckAchiev", {"mg"});
  EXPECT_EQ(count("one_mg_without_skip"), 3);
  EXPECT_EQ(count("three_mg_without_skip"), 3);
  // Both counts are 3, yet only one achievement is at its target: the answer depends on each
  // achievement's own target, not on the count alone.
  EXPECT_TRUE(achievementAtTarget(record(), "three_mg_without_skip"));
  EXPECT_FALSE(achievementAtTarget(record(), "one_mg_without_skip"));
  EXPECT_EQ(count("all_mg_without_skip"), 3);
  // Three calls give fifteen lines, five a call: this layer sends requests without sorting out
  // which deserve a pop-up.
  EXPECT_EQ(take().size(), 15u) << "the strip decides which of them pops up";
  impl("CheckAchiev", {"other"});
  EXPECT_TRUE(take().empty());
}

TEST_F(AchievementsTest, TheStandardEditionCountsNothingAndSendsNoAnalytics) {
  // The edition is switched after the level has started, so the functions must read it at each
  // call for the zeros below to hold.
  h.pf.build.edit().collectors = false;
  h.pf.build.edit().platform = "android";
  impl("CompleteAchiev", {"collector"});
  impl("CheckAchiev", {"ho"});
  visit(10);
  find("spr_shelf_cup");
  EXPECT_EQ(count("collector"), 0);
  EXPECT_EQ(count("one_ho_without_hint"), 0);
  EXPECT_EQ(count("one_ho_less_one_min"), 0);
  EXPECT_EQ(record()->get("start_room").table()->length(), 0u);
  EXPECT_TRUE(analytics().empty());
  // Without collector's content a find does not even start the stopwatch, so no timer is left in
  // the scene.
  EXPECT_FALSE(h.pf.scene.exists("tmr_shelf_object_achiev"));
  // The hold works in every edition.
  impl("PauseAchiev", {1});
  EXPECT_EQ(global("common_impl", "pause_achiev"), Value(1));
}

TEST_F(AchievementsTest, AnUnknownNameIsIgnoredWithAWarning) {
  impl("CompleteAchiev", {"win_everything"});
  EXPECT_TRUE(h.logged("'win_everything' is no achievement"));
  EXPECT_TRUE(take().empty());
  // No record is made for the unknown name, so a misspelt one cannot end up in the save.
  EXPECT_EQ(savedAchievement(record(), "win_everything"), nullptr);
}

TEST_F(AchievementsTest, TheVisitTimerHangsUnderTheEnteredScene) {
  impl("StartTimePassing", {"ho_shelf"});
  EXPECT_EQ(h.pf.scene.parent("tmr_common_achiev"), "ho_shelf");
  h.tick(30);
  // 570 s left after 30 s gives a full run of 600 s, the ten-minute limit of the slow-scene
  // achievement.
  EXPECT_DOUBLE_EQ(h.pf.timers.remaining("tmr_common_achiev"), 570);
}

}  // namespace
}  // namespace qv::test
