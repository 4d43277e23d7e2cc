/*
 * Plays timers and videos against a clock that the tests advance by hand. A test creates an
 * object, starts it with a `note` handler as its end trigger, advances the clock and compares
 * `fired`. An entry there joins a tag to the clock time at which the handler ran, so one
 * comparison checks which triggers ran, in what order and when. The last tests feed in lengths and
 * advances that are negative, huge or not finite.
 */
#include <algorithm>
#include <limits>

#include "world_fixture.h"

namespace qv::pf::headless::test {
namespace {

class TimerTest : public World {
 public:
  void timer(const std::string& name, double seconds, bool stopwatch = false) {
    make(name, ObjKind::Timer);
    scene.set(name,
              *rt::newTable(
                  {{"seconds", seconds}, {"stopwatch", stopwatch}, {"end_trigger", note(name)}}));
  }
};

TEST_F(TimerTest, CountdownEndsAtItsSecondsAndRestartCountsFromTheFullTime) {
  timer("tmr_a", 1);
  EXPECT_TRUE(timers.play("tmr_a"));
  clock.advance(0.6);
  EXPECT_TRUE(timers.running("tmr_a"));
  EXPECT_DOUBLE_EQ(timers.remaining("tmr_a"), 0.4);
  // Replaying at 0.6 moves the end from 1 to 0.6 + 1 = 1.6. The advance to 2.6 below passes both
  // moments, so the single entry shows that the first end was dropped, and its 1.6 that a handler
  // sees its own due time, not the end of the advance.
  EXPECT_TRUE(timers.play("tmr_a"));
  EXPECT_DOUBLE_EQ(timers.remaining("tmr_a"), 1);
  clock.advance(2);
  EXPECT_EQ(fired, (Strings{"tmr_a@1.6"}));
  EXPECT_FALSE(timers.running("tmr_a"));
  EXPECT_FALSE(scene.get("tmr_a")->playing);
}

TEST_F(TimerTest, StopAndDeleteFireNothing) {
  timer("tmr_a", 1);
  timer("tmr_b", 1);
  timers.play("tmr_a");
  timers.play("tmr_b");
  clock.advance(0.5);
  timers.stop("tmr_a");
  scene.remove("tmr_b");
  clock.advance(2);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(timers.remaining("tmr_a"), 0);
}

TEST_F(TimerTest, StopwatchCountsUpUntilStopped) {
  timer("tmr_w", 0.5, true);
  timers.play("tmr_w");
  clock.advance(3.25);
  EXPECT_TRUE(timers.running("tmr_w"));
  EXPECT_DOUBLE_EQ(timers.remaining("tmr_w"), 3.25);
  EXPECT_DOUBLE_EQ(timers.elapsed("tmr_w"), 3.25);
  EXPECT_TRUE(fired.empty());
}

TEST_F(TimerTest, OnlyTimerObjectsPlay) {
  make("spr_a");
  EXPECT_FALSE(timers.play("spr_a"));
  EXPECT_EQ(logged("[debug] timer: 'spr_a' is not a timer"), 1u);
}

using VideoTest = World;

TEST_F(VideoTest, PlaysForItsLengthAndRecordsEveryRequest) {
  make("vid_a", ObjKind::Video);
  make("vid_b", ObjKind::Video);
  scene.setProp("vid_b", "video_length", Value(2));
  EXPECT_TRUE(video.play("vid_a", note("a")));  // no length: 1 s
  EXPECT_TRUE(video.play("vid_b", note("b")));
  clock.advance(0.5);
  video.pause("vid_b");
  EXPECT_FALSE(video.playing("vid_b"));
  clock.advance(1);
  video.resume("vid_b");
  // Only played time counts: 0.5 s before the pause and none of the second spent paused. At 25
  // frames a second that is 12.5, reported as frame 12.
  EXPECT_EQ(scene.get("vid_b")->frame, 12);
  video.seekFrame("vid_b", 25);  // 1 s in, 1 s left
  // The seek happens at 1.5 with one second left, so the end is due at 2.5; this step stops just
  // short, at 2.49.
  clock.advance(0.99);
  EXPECT_EQ(fired, (Strings{"a@1"}));
  clock.advance(0.01);
  EXPECT_EQ(fired, (Strings{"a@1", "b@2.5"}));
  EXPECT_EQ(video.history(),
            (Strings{"play vid_a", "play vid_b", "pause vid_b", "resume vid_b", "seek vid_b 25"}));
}

// Whole, the record keeps its latest kHistoryKept requests; told to keep a window, fewer.
TEST_F(VideoTest, TheRecordKeepsTheLatestRequests) {
  make("vid_a", ObjKind::Video);
  for (const auto& [whole, size] :
       {std::pair{true, HeadlessVideo::kHistoryKept}, std::pair{false, Record<int>::kWindow}}) {
    HeadlessVideo player(scene, clock);
    player.keepWholeRecord(whole);
    // Two requests more than the record holds push out seeks 0 and 1, leaving 2 as the oldest and
    // `size + 1` as the newest.
    for (std::size_t i = 0; i < size + 2; ++i) player.seekFrame("vid_a", static_cast<int>(i));
    const auto kept = player.history();
    ASSERT_EQ(kept.size(), size) << whole;
    EXPECT_EQ(kept.front(), "seek vid_a 2");
    EXPECT_EQ(kept.back(), "seek vid_a " + std::to_string(size + 1));
  }
}

// The record holds each object's name once and spells every request out when read.
TEST_F(VideoTest, TheRecordSpellsOutEveryKindOfRequest) {
  make("vid_a", ObjKind::Video);
  video.play("vid_a", note("a"));
  video.finish("vid_a");
  // Requests are recorded as given, whatever they achieve: this object was never made, and the
  // seek to -3 below keeps its sign although the frame itself is held at 0.
  video.stop("vid_missing");
  video.seekFrame("vid_a", -3);
  video.pause("vid_a");
  video.resume("vid_a");
  EXPECT_EQ(video.history(), (Strings{"play vid_a", "finish vid_a", "stop vid_missing",
                                      "seek vid_a -3", "pause vid_a", "resume vid_a"}));
}

TEST_F(VideoTest, StopReplayAndSeekPastTheEnd) {
  make("vid_a", ObjKind::Video);
  video.play("vid_a", note("stopped"));
  video.stop("vid_a");
  video.play("vid_a", note("replaced"));
  clock.advance(0.5);
  video.play("vid_a", note("replay"));  // from the start again; the old trigger is silent
  // The clock reaches 1, when the replaced run would have ended. The replay began at 0.5 and is
  // only half way.
  clock.advance(0.5);
  // A seek past the end does not run the trigger from inside the call; it waits for the next
  // advance, and one of zero length is enough.
  video.seekFrame("vid_a", 1000);
  EXPECT_TRUE(fired.empty());
  clock.advance(0);
  EXPECT_EQ(fired, (Strings{"replay@1"}));
}

TEST_F(VideoTest, AVideoThatIsNotPlayingIsPositionedAsAStill) {
  make("vid_a", ObjKind::Video);
  video.seekFrame("vid_a", 876);
  EXPECT_EQ(scene.get("vid_a")->frame, 876);
  EXPECT_FALSE(video.playing("vid_a"));
  video.seekFrame("vid_a", -3);
  EXPECT_EQ(scene.get("vid_a")->frame, 0);
}

TEST_F(VideoTest, PausedWhileItsRoomIsParked) {
  make("obj_room", ObjKind::Group);
  make("vid_a", ObjKind::Video, "obj_room");
  video.play("vid_a", note("a"));
  clock.advance(0.4);
  // Moving the parent is enough to hold the child: 0.4 s played, 3 s parked, then the missing 0.6
  // s, which puts the end at 4.
  scene.attach("obj_room", roots::kRoomsHub);
  clock.advance(3);
  scene.attach("obj_room", roots::kLevelHub);
  clock.advance(0.6);
  EXPECT_EQ(fired, (Strings{"a@4"}));
}

// Every time the platform is handed is checked where it comes in: a negative length is 0, and
// one beyond a day never comes (it must not wrap round into "at once"). Lengths that are not
// finite numbers never get that far: the scene refuses them as properties, the animator as keys.
class OutOfRangeTimes : public World {};

TEST_F(OutOfRangeTimes, AreSaturatedAndNeverDueAtOnce) {
  struct Case {
    double seconds;
    bool ends;  // within ten seconds
  };
  const Case cases[] = {
      {1e300, false}, {1e13, false}, {HeadlessClock::kLongest + 0.5, false}, {-5, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const std::string id = std::to_string(++n);
    make("tmr_" + id, ObjKind::Timer);
    scene.set("tmr_" + id, *rt::newTable({{"seconds", c.seconds}, {"end_trigger", note("timer")}}));
    make("spr_" + id);
    make("vid_" + id, ObjKind::Video);
    scene.setProp("vid_" + id, "video_length", Value(c.seconds));  // none below 0: 1 s
    fired.clear();

    EXPECT_TRUE(timers.play("tmr_" + id));
    EXPECT_TRUE(anim.animate("spr_" + id, Channel::Opacity, {{0, 0, {0}}, {c.seconds, 0, {1}}},
                             false, note("track")));
    EXPECT_TRUE(video.play("vid_" + id, note("video")));
    clock.schedule(c.seconds, [this] { fired.push_back("scheduled@"); });
    clock.advance(10);

    const Strings all = {"scheduled", "timer", "track", "video"};
    Strings names;
    // Rounds start at different clock times, and in the -5 round the video ends a second after the
    // rest. Without the times and sorted, only the names count, so `all` must stay in alphabetical
    // order.
    for (const auto& f : fired) names.push_back(f.substr(0, f.find('@')));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.ends ? all : Strings{});
  }
}

TEST_F(OutOfRangeTimes, NonFiniteLengthsAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  make("spr_a");
  for (double s : {nan, inf}) {
    SCOPED_TRACE(s);
    EXPECT_FALSE(anim.animate("spr_a", Channel::Opacity, {{0, 0, {0}}, {s, 0, {1}}}, false, {}));
  }
  bool ranNan = false, ranInf = false;
  clock.schedule(nan, [&] { ranNan = true; });  // taken as 0, with a line
  clock.schedule(inf, [&] { ranInf = true; });  // never
  clock.advance(1);
  EXPECT_TRUE(ranNan);
  EXPECT_FALSE(ranInf);
  EXPECT_EQ(logged("clock: a delay that is not a number is taken as 0"), 1u);
}

TEST_F(OutOfRangeTimes, AnAdvanceBeyondADayOrNotANumberIsRefused) {
  for (double s :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0,
        1e13, HeadlessClock::kLongest + 1}) {
    // Cleared so that the count below covers this round alone. The clock needs no reset, as a
    // refused advance leaves it at 0.
    log.clear();
    clock.advance(s);
    EXPECT_EQ(clock.now(), 0) << s;
    EXPECT_EQ(logged("clock: refused to advance by"), 1u) << s;
  }
}

}  // namespace
}  // namespace qv::pf::headless::test
