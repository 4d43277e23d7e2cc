/*
 * Checks the clock behind scheduled calls, tracks, timers and videos, and its two ways of running
 * code: `dispatch` for a callback and `defer` for work that waits until the outermost callback is
 * over. No test waits for real time; `advance` moves the clock by the seconds given and due
 * operations run inside that call. An operation started within a callback waits for a later step
 * even when its delay is 0.
 */
#include <stdexcept>

#include "world_fixture.h"

namespace qv::pf::headless::test {
namespace {

using ClockTest = World;

TEST_F(ClockTest, TriggersOfOneInstantFireInStartOrderAfterEarlierOnes) {
  make("spr_a");
  scene.create("tmr_a", ObjKind::Timer, roots::kLevelHub);
  scene.setProp("tmr_a", "seconds", Value(0.5));
  scene.setProp("tmr_a", "end_trigger", note("timer"));

  // This call, the track and the timer are all due at 0.5 s and must fire in the order they were
  // started. The 0.3 s call is started last and still comes first, because due time goes before
  // start order.
  clock.schedule(0.5, [this] { fired.push_back("plain@" + rt::formatNumber(clock.now())); });
  anim.animate("spr_a", Channel::Opacity, ramp(0, 1, 0.5), false, note("track"));
  timers.play("tmr_a");
  video.play("spr_a", note("video"));  // no video_length: 1 s
  clock.schedule(0.3, [this] { fired.push_back("early@" + rt::formatNumber(clock.now())); });

  clock.advance(2);
  EXPECT_EQ(fired, (Strings{"early@0.3", "plain@0.5", "track@0.5", "timer@0.5", "video@1"}));
}

TEST_F(ClockTest, NothingFiresInsideTheCallThatStartedIt) {
  make("spr_a");
  clock.dispatch([&] {
    anim.animate("spr_a", Channel::X, {{0, 0, {5}}}, false, note("zero"));
    clock.schedule(0, [&] { fired.push_back("scheduled"); });
  });
  EXPECT_TRUE(fired.empty());
  clock.advance(0);  // exactly one empty step
  EXPECT_EQ(fired, (Strings{"zero@0", "scheduled"}));
  EXPECT_EQ(clock.now(), 0);

  // Started by a trigger, a 0 s operation waits for the step after.
  fired.clear();
  clock.schedule(0.01, [&] {
    fired.push_back("first");
    clock.schedule(0, [&] { fired.push_back("second"); });
  });
  clock.advance(0.01);
  EXPECT_EQ(fired, (Strings{"first"}));
  clock.advance(0);
  EXPECT_EQ(fired, (Strings{"first", "second"}));
}

TEST_F(ClockTest, TimeIsExactAcrossManySmallAndPartialSteps) {
  // Adding 0.001 a thousand times in floating point does not give exactly 1.0, so a clock that
  // merely sums the seconds fails the equality below.
  for (int i = 0; i < 1000; ++i) clock.advance(0.001);
  EXPECT_EQ(clock.now(), 1.0);
  clock.schedule(0.015, [&] { fired.push_back(rt::formatNumber(clock.now())); });
  clock.advance(0.012);
  EXPECT_TRUE(fired.empty());
  clock.advance(0.003);
  EXPECT_EQ(fired, (Strings{"1.015"}));
}

TEST_F(ClockTest, DeferredOperationsRunAfterTheOutermostCallbackInOrder) {
  Strings seen;
  // With no callback running, this stays queued until the next dispatch ends, and then goes ahead
  // of what that dispatch deferred.
  clock.defer([&] { seen.push_back("queued outside"); });
  EXPECT_TRUE(seen.empty());
  clock.dispatch([&] {
    clock.defer([&] {
      seen.push_back("deferred 1");
      clock.defer([&] { seen.push_back("deferred by deferred"); });
    });
    // The end of a nested callback does not empty the queue; the outer one has to finish first.
    clock.dispatch([&] { seen.push_back("nested callback"); });
    clock.defer([&] { seen.push_back("deferred 2"); });
    seen.push_back("callback end");
  });
  EXPECT_EQ(seen, (Strings{"nested callback", "callback end", "queued outside", "deferred 1",
                           "deferred 2", "deferred by deferred"}));
}

TEST_F(ClockTest, CancelledOperationsStaySilentEvenWithinTheirStep) {
  int late = 0;
  const int a = clock.schedule(0.2, [&] { fired.push_back("a"); });
  clock.schedule(0.1, [&] { fired.push_back("b"); });
  clock.cancel(a);
  clock.advance(1);
  int later = 0;
  clock.schedule(0.1, [&] {
    fired.push_back("canceller");
    clock.cancel(later);
  });
  // The canceller holds `later` by reference, so it sees the id assigned here. Both calls are due
  // in the same step, and the second must stay silent though its time has come.
  later = clock.schedule(0.1, [&] { ++late; });
  clock.advance(1);
  EXPECT_EQ(fired, (Strings{"b", "canceller"}));
  EXPECT_EQ(late, 0);
  clock.cancel(12345);  // unknown ids are ignored
}

TEST_F(ClockTest, BadInputIsLoggedAndNeverThrown) {
  clock.advance(-1);
  EXPECT_EQ(clock.now(), 0);
  EXPECT_EQ(logged("clock: refused to advance by -1"), 1u);

  clock.dispatch([] { throw std::runtime_error("boom"); });
  EXPECT_EQ(logged("boom"), 1u);

  // A deferred operation that defers itself again forever is cut off.
  std::function<void()> again = [&] { clock.defer(again); };
  // Each run queues itself once more, so the queue would never empty. Reaching the check below
  // shows that dispatch gave up and returned.
  clock.dispatch([&] { clock.defer(again); });
  EXPECT_EQ(logged("deferred operations after one callback"), 1u);
}

}  // namespace
}  // namespace qv::pf::headless::test
