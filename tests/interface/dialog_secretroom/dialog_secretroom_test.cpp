// The replay result dialog: the run clock read once, the best time kept, one format for every
// time, and which control answers during and after the opening and during the closing.
#include "interface/overlay_fixture.h"
#include "interface/replay_time.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_dialog_secretroom";
constexpr const char* kClock = "tmr_extra_challenge_timer";
constexpr const char* kRun = "txt_int_dialog_secretroom_time_new_count";
constexpr const char* kBest = "txt_int_dialog_secretroom_time_best_count";

TEST(ReplayTimeFormat, MinutesAndTwoDigitSecondsAndTwoDigitMinutesUnderHours) {
  struct Case {
    ReplayTime t;
    const char* text;
  };
  const Case cases[] = {{{0, 0, 42}, "0:42"},
                        {{0, 3, 7}, "3:07"},
                        {{2, 5, 7}, "2:05:07"},
                        {{1, 0, 0}, "1:00:00"},
                        {{0, 59, 59}, "59:59"}};
  for (const auto& c : cases) EXPECT_EQ(formatReplayTime(c.t), c.text);
}

class SecretroomTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    call("interface_impl", "SecretroomAdd");
    // The extras room's run clock and minute counter, and a replayed scene on screen.
    extra = rt::newTable({{"count_timer", 0}});
    extra->set("GoToSecretroom_end", counter("GoToSecretroom_end"));
    h.rt.setGlobal("rm_extra", extra);
    scene().create(kClock, pf::ObjKind::Timer, pf::roots::kLevelHub);
    scene().setProp(kClock, "seconds", 60);
    scene().create("ho_exhibits", pf::ObjKind::Group, pf::roots::kLevelHub);
    h.rt.setGlobal("room",
                   rt::newTable({{"GetCurrent", rt::fn("room.GetCurrent", [](const rt::Args&) {
                                    return rt::Value("ho_exhibits");
                                  })}}));
    saved()->set("replay_time", rt::newTable());
  }
  rt::TablePtr saved() { return h.pf.profiles.record(); }
  // A run of `minutes` and `seconds`, stopped as the win does.
  void run(long long minutes, double seconds) {
    dispatch([&] { h.pf.timers.play(kClock); });
    tick(seconds);
    extra->set("count_timer", minutes);
    call(kRoot, "StopTimer");
  }
  std::vector<long long> best() {
    std::vector<long long> out;
    if (auto e = rt::getPath(saved()->get("replay_time"), {"win_exhibits"}).table())
      for (const auto& v : e->list()) out.push_back(v.integer());
    return out;
  }
  std::string text(const char* obj) { return props(obj).text; }
  rt::TablePtr extra;
};

TEST_F(SecretroomTest, TheBestTimeFirstSlowerFasterAndEqual) {
  struct Case {
    long long m;
    double s;
    std::vector<long long> best;
    const char* runText;
    const char* bestText;
  };
  const Case cases[] = {
      {3, 7.5, {0, 3, 7}, "3:07", "3:07"},    // the first run is the best
      {4, 0, {0, 3, 7}, "4:00", "3:07"},      // slower
      {0, 42, {0, 0, 42}, "0:42", "0:42"},    // faster
      {0, 42.2, {0, 0, 42}, "0:42", "0:42"},  // equal keeps the stored one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runText);
    run(c.m, c.s);
    EXPECT_EQ(best(), c.best);
    EXPECT_EQ(text(kRun), c.runText);
    EXPECT_EQ(text(kBest), c.bestText);
  }
  EXPECT_FALSE(h.pf.timers.running(kClock));
}

TEST_F(SecretroomTest, HoursLeadOnceTheMinutesPassFiftyNineInBothTexts) {
  run(125, 7);
  EXPECT_EQ(best(), (std::vector<long long>{2, 5, 7}));
  EXPECT_EQ(text(kRun), "2:05:07");
  EXPECT_EQ(text(kBest), "2:05:07");
  // A best under an hour shows without hours beside a run over an hour.
  saved()->set("replay_time", rt::newTable({{"win_exhibits", rt::newList({0, 12, 3})}}));
  run(61, 0);
  EXPECT_EQ(text(kRun), "1:01:00");
  EXPECT_EQ(text(kBest), "12:03");
}

TEST_F(SecretroomTest, WithoutTheSavedTableTheBestTextIsTheRunsText) {
  saved()->set("replay_time", rt::Value());
  run(1, 5);
  EXPECT_EQ(text(kBest), "1:05");
  EXPECT_TRUE(saved()->get("replay_time").isNil());
}

TEST_F(SecretroomTest, ASecondStopTimerAfterTheClockStoppedChangesNothing) {
  run(3, 7);
  tick(10);
  call(kRoot, "StopTimer");
  EXPECT_EQ(text(kRun), "3:07");
  EXPECT_EQ(best(), (std::vector<long long>{0, 3, 7}));
  run(2, 0);  // the next replay starts the clock again
  EXPECT_EQ(text(kRun), "2:00");
}

TEST_F(SecretroomTest, TheButtonAnswersFromTheOpeningTheExitOnlyAfterItAndNeitherWhileClosing) {
  run(1, 1);
  call(kRoot, "ShowAnim");
  EXPECT_EQ(sounds.back(), "snd assets/levels/common/audio/aud_game_ho_win_1");
  tick(0.3);
  dispatch([&] { click("obj_int_dialog_secretroom_exit"); });
  EXPECT_TRUE(props(kRoot).input);  // the exit control does not answer yet
  dispatch([&] { click("obj_int_dialog_secretroom_button"); });
  EXPECT_FALSE(props(kRoot).input);  // the button closes during the opening
  EXPECT_EQ(sounds.back(), "snd assets/levels/common/audio/aud_menu_clk");
  tick(0.7);
  EXPECT_FALSE(props(kRoot).visible);
  EXPECT_EQ(calls["GoToSecretroom_end"], 1);

  call("interface_impl", "ShowStarsWindow");
  tick(0.7);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_EQ(props("obj_int_dialog_secretroom_root").scale_x, 1);
  dispatch([&] { click("obj_int_dialog_secretroom_exit"); });
  EXPECT_FALSE(props(kRoot).input);
  tick(0.3);
  const std::size_t heard = sounds.size();
  dispatch([&] { click("obj_int_dialog_secretroom_button"); });
  dispatch([&] { click("obj_int_dialog_secretroom_exit"); });
  EXPECT_EQ(sounds.size(), heard);  // neither answers during the closing
  tick(0.4);
  EXPECT_EQ(calls["GoToSecretroom_end"], 2);
}

}  // namespace
}  // namespace qv::test
