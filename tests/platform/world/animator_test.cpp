/*
 * Drives the animator with a clock moved by hand and checks what it writes into scene objects and
 * when end triggers fire. The tests create an object, start a keyed track or a frame sequence,
 * advance the clock, then compare properties and the `fired` list, where `note` leaves entries of
 * the form name@time. Scene, clock, timers and level belong to one World, so removing, detaching
 * or freezing an object also reaches the tracks that run on it. A track or sequence that is
 * replaced, stopped or loses its object must end without its trigger.
 */
#include "world_fixture.h"

namespace qv::pf::headless::test {
namespace {

using AnimatorTest = World;

TEST_F(AnimatorTest, InterpolationCodesShapeTheWayToTheNextKey) {
  // x runs from 0 to 10 over one second; the values are the shapes' formulas at 1/4, 1/2, 3/4.
  struct Case {
    int interp;
    double quarter, half, threeQuarters;
  };
  // Each expected value is the shape's result times 10. Code 3 at 3/4 gives 1 - 2 * (1/4)^2 =
  // 0.875, hence 8.75.
  const Case cases[] = {
      {0, 2.5, 5, 7.5},        // linear: t
      {1, 0.625, 2.5, 5.625},  // ease in: t^2
      {2, 4.375, 7.5, 9.375},  // ease out: 1 - (1 - t)^2
      {3, 1.25, 5, 8.75},      // ease in and out: 2t^2, then 1 - 2(1 - t)^2
      {9, 2.5, 5, 7.5},        // unknown codes are linear
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interp);
    scene.create("spr_a", ObjKind::Sprite, roots::kLevelHub);
    anim.animate("spr_a", Channel::X, ramp(0, 10, 1, c.interp), false, {});
    for (double expected : {c.quarter, c.half, c.threeQuarters}) {
      clock.advance(0.25);
      EXPECT_NEAR(scene.get("spr_a")->x, expected, 1e-9);
    }
    // The fourth quarter lands on the last key, where x must be exactly 10 whatever the shape, so
    // no tolerance is given.
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(scene.get("spr_a")->x, 10);
    scene.remove("spr_a");
  }
}

TEST_F(AnimatorTest, EachChannelWritesItsProperties) {
  struct Case {
    Channel ch;
    std::vector<double> values;
    const char* prop;
    Value expected;
  };
  const Case cases[] = {
      {Channel::Position, {3, 4}, "y", Value(4)},
      {Channel::Scale, {2}, "scale_y", Value(2)},  // one value serves both axes
      {Channel::ScaleX, {3}, "scale_x", Value(3)},
      {Channel::Opacity, {0.25}, "opacity", Value(0.25)},
      {Channel::Depth, {7}, "depth", Value(7)},
      {Channel::Angle, {1.5}, "angle", Value(1.5)},
  };
  make("spr_a");
  for (const auto& c : cases) {
    SCOPED_TRACE(channelName(c.ch));
    // A single key at time 0 is written during the call itself, which is why the property can be
    // read without advancing the clock.
    anim.animate("spr_a", c.ch, {{0, 0, c.values}}, false, {});
    EXPECT_EQ(scene.getProp("spr_a", c.prop), c.expected);
  }
  anim.animate("spr_a", Channel::Color, {{0, 0, {0.1, 0.2, 0.3}}}, false, {});
  EXPECT_EQ(scene.get("spr_a")->tint, (Color{0.1, 0.2, 0.3}));
  // A colour given one value repeats it in all three components.
  anim.animate("spr_a", Channel::FontColor, {{0, 0, {0.5}}}, false, {});
  EXPECT_EQ(scene.get("spr_a")->font_color, (Color{0.5, 0.5, 0.5}));
  anim.animate("spr_a", Channel::Clip, {{0, 0, {1, 2, 3, 4}}}, false, {});
  EXPECT_EQ(scene.get("spr_a")->clip, (Rect{1, 2, 3, 4}));
}

TEST_F(AnimatorTest, EndTriggerFiresWithTheFinalValuesAtTheLastKey) {
  make("spr_a");
  double seen = -1;
  anim.animate("spr_a", Channel::X, {{0, 0, {0}}, {0.2, 0, {4}}, {0.333, 0, {9}}}, false,
               Value(rt::fn("end", [&](const rt::Args&) {
                 // Reading x inside the trigger proves the order: the last key's value is in the
                 // scene before the trigger runs.
                 seen = scene.get("spr_a")->x;
                 fired.push_back(rt::formatNumber(clock.now()));
                 return Value();
               })));
  // This stops 0.003 s short of the last key, so the track must still be running. The trigger then
  // carries the time at the end of the step that passes the key, 0.34, and not the key's own time.
  clock.advance(0.33);
  EXPECT_TRUE(anim.running("spr_a", Channel::X));
  clock.advance(1);
  EXPECT_EQ(fired, (Strings{"0.34"}));  // the step that reached 0.333
  EXPECT_EQ(seen, 9);
  EXPECT_FALSE(anim.running("spr_a", Channel::X));
  EXPECT_EQ(anim.trackCount(), 0u);
}

TEST_F(AnimatorTest, TakeOverStartsFromTheNewFirstKeyAndSilencesTheOldTrigger) {
  make("spr_a");
  anim.animate("spr_a", Channel::X, ramp(0, 10, 1), false, note("old"));
  clock.advance(0.5);
  // Same object and channel, so this track replaces the first one. x goes from 5 to 100 at once,
  // stands at 150 half a second later, and the end comes at 0.5 + 1 = 1.5 s. The old track would
  // have ended at 1 s, so a surviving trigger would show up as a second entry.
  anim.animate("spr_a", Channel::X, ramp(100, 200, 1), false, note("new"));
  EXPECT_EQ(scene.get("spr_a")->x, 100);
  clock.advance(0.5);
  EXPECT_EQ(scene.get("spr_a")->x, 150);
  clock.advance(2);
  EXPECT_EQ(fired, (Strings{"new@1.5"}));
}

TEST_F(AnimatorTest, StopAndDeleteFireNothing) {
  make("obj_room", ObjKind::Group);
  make("spr_a", ObjKind::Sprite, "obj_room");
  make("spr_b");
  // Ten frames at 10 per second make a sequence of 1 s, as long as the tracks, so it too is
  // halfway when it is stopped.
  scene.edit("spr_b")->sequences = {{"func_x", {10, 10}}};
  anim.animate("spr_a", Channel::X, ramp(0, 10, 1), false, note("deleted"));
  anim.animate("spr_a", Channel::Y, ramp(0, 10, 1), true, note("deleted loop"));
  anim.animate("spr_b", Channel::X, ramp(0, 10, 1), false, note("stopped"));
  anim.animate("spr_b", Channel::Y, ramp(0, 10, 1), false, note("stopped all"));
  anim.playSequence("spr_b", "func_x", note("sequence"));
  clock.advance(0.5);
  anim.stop("spr_b", Channel::X);
  anim.stopAll("spr_b");     // the frame sequence too
  scene.remove("obj_room");  // the ancestor's deletion takes the tracks along
  EXPECT_EQ(anim.trackCount(), 0u);
  EXPECT_EQ(scene.get("spr_b")->x, 5);  // a stopped track leaves the value where it was
  // The one-shot operations had 0.5 s left when they were cut off, so two more seconds would bring
  // out a trigger left behind.
  clock.advance(2);
  EXPECT_TRUE(fired.empty());
}

TEST_F(AnimatorTest, LoopsWrapAndNeverEnd) {
  make("spr_a");
  anim.animate("spr_a", Channel::X, ramp(0, 10, 1), true, note("loop"));
  // Two whole passes drop out and 0.25 s of the third remain: 10 * 0.25 = 2.5.
  clock.advance(2.25);
  EXPECT_DOUBLE_EQ(scene.get("spr_a")->x, 2.5);
  EXPECT_TRUE(anim.running("spr_a", Channel::X));
  EXPECT_TRUE(fired.empty());
}

TEST_F(AnimatorTest, RefusedStartsAnswerFalse) {
  EXPECT_FALSE(anim.animate("spr_missing", Channel::X, ramp(0, 1, 1), false, note("x")));
  EXPECT_EQ(logged("[debug] animate: no object 'spr_missing'"), 1u);
  make("spr_a");
  // The object exists now, so it is the keys that are refused: first an empty list, then a key
  // without values. Neither may leave a track or a trigger behind.
  EXPECT_FALSE(anim.animate("spr_a", Channel::X, {}, false, note("x")));
  EXPECT_FALSE(anim.animate("spr_a", Channel::X, {{0, 0, {}}}, false, note("x")));
  EXPECT_EQ(anim.trackCount(), 0u);
  clock.advance(1);
  EXPECT_TRUE(fired.empty());
}

// ---- paused subtrees ----

// A room with a 1 s track and a 1 s timer is paused after 0.3 s by `pause`, kept still for 5 s,
// then resumed: both continue from where they stood and end 0.7 s later.
TEST_F(AnimatorTest, PausedSubtreesResumeWhereTheyStood) {
  struct Case {
    const char* name;
    std::function<void(World&)> pause, resume;
  };
  const Case cases[] = {
      {"inactive ancestor", [](World& w) { w.scene.setProp("obj_room", "active", Value(false)); },
       [](World& w) { w.scene.setProp("obj_room", "active", Value(true)); }},
      {"detached", [](World& w) { w.scene.detach("obj_room"); },
       [](World& w) { w.scene.attach("obj_room", roots::kLevelHub); }},
      {"parked on the rooms hub", [](World& w) { w.scene.attach("obj_room", roots::kRoomsHub); },
       [](World& w) { w.scene.attach("obj_room", roots::kLevelHub); }},
      {"frozen level", [](World& w) { w.level.freeze(); }, [](World& w) { w.level.unfreeze(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fired.clear();
    make("obj_room", ObjKind::Group);
    make("obj_inner", ObjKind::Group, "obj_room");
    // Sprite and timer sit two levels below the room, so a pause has to reach them through an
    // ancestor and not through their direct parent.
    make("spr_a", ObjKind::Sprite, "obj_inner");
    make("tmr_a", ObjKind::Timer, "obj_inner");
    scene.setProp("tmr_a", "seconds", Value(1));
    scene.setProp("tmr_a", "end_trigger", note("timer"));
    // The clock runs on from case to case, so expected times are counted from this start.
    const double t0 = clock.now();
    anim.animate("spr_a", Channel::X, ramp(0, 10, 1), false, note("track"));
    timers.play("tmr_a");
    clock.advance(0.3);
    c.pause(*this);
    EXPECT_FALSE(scene.isLive("spr_a"));
    clock.advance(5);
    // 0.3 s of a ramp of 10 per second gives 3, and the timer has 1 - 0.3 = 0.7 s left; the five
    // seconds in between must count for neither.
    EXPECT_DOUBLE_EQ(scene.get("spr_a")->x, 3);
    EXPECT_DOUBLE_EQ(timers.remaining("tmr_a"), 0.7);
    c.resume(*this);
    clock.advance(0.69);
    EXPECT_TRUE(fired.empty());
    clock.advance(0.01);
    // 0.3 s of running, 5 s of standing still and 0.7 s of running add up to 6. Both end in the
    // same instant, and the track comes first because it was started first.
    const std::string at = rt::formatNumber(t0 + 6);
    EXPECT_EQ(fired, (Strings{"track@" + at, "timer@" + at}));
    // Takes the inner objects along and frees their names for the next case.
    scene.remove("obj_room");
  }
}

// ---- frame sequences ----

class SequenceTest : public World {
 protected:
  // A sequence is given as its frame count and frames per second, so func_open lasts 5 / 10 = 0.5
  // s and func_close 3 / 10 = 0.3 s.
  SequenceTest() {
    make("anm_a", ObjKind::FrameAnim);
    scene.edit("anm_a")->sequences = {{"func_open", {5, 10}}, {"func_close", {3, 10}}};
  }
};

TEST_F(SequenceTest, PlaysFromTheCurrentFrameToTheLastThenEnds) {
  EXPECT_TRUE(anim.playSequence("anm_a", "func_open", note("open")));
  EXPECT_EQ(scene.get("anm_a")->sequence, "func_open");
  EXPECT_TRUE(scene.get("anm_a")->playing);
  // Frames count from 0 and change every 0.1 s: 0.25 s shows frame 2 and 0.49 s the last one,
  // frame 4. That last frame stays up for its full 0.1 s before the trigger fires at 0.5 s.
  clock.advance(0.25);
  EXPECT_EQ(scene.get("anm_a")->frame, 2);
  clock.advance(0.24);
  EXPECT_EQ(scene.get("anm_a")->frame, 4);
  EXPECT_TRUE(fired.empty());
  clock.advance(0.01);
  EXPECT_EQ(fired, (Strings{"open@0.5"}));
  EXPECT_EQ(scene.get("anm_a")->frame, 4);
  EXPECT_FALSE(scene.get("anm_a")->playing);

  // From frame 2 only three frames are left.
  fired.clear();
  scene.setProp("anm_a", "frame", Value(2));
  // Starting does not rewind. Frames 2, 3 and 4 take 0.3 s, so the end comes at 0.5 + 0.3 = 0.8 s.
  anim.playSequence("anm_a", "func_open", note("rest"));
  clock.advance(0.3);
  EXPECT_EQ(fired, (Strings{"rest@0.8"}));
}

TEST_F(SequenceTest, StartedAtOrPastTheLastFrameShowsItAndEndsOnceInTheNextStep) {
  // func_close has frames 0 to 2, so 2 is its last frame and 300 lies far past it; the latter is
  // pulled back to 2 at the start.
  for (int frame : {2, 300}) {
    SCOPED_TRACE(frame);
    fired.clear();
    scene.setProp("anm_a", "frame", Value(frame));
    clock.dispatch([&] { anim.playSequence("anm_a", "func_close", note("touch")); });
    EXPECT_EQ(scene.get("anm_a")->frame, 2);
    EXPECT_TRUE(fired.empty());
    // The empty step fires the trigger, and the second that follows would expose a repeat. That is
    // why the expected time is one second before now.
    clock.advance(0);
    clock.advance(1);
    EXPECT_EQ(fired, (Strings{"touch@" + rt::formatNumber(clock.now() - 1)}));
  }
  // A sequence the object does not list has a single frame.
  fired.clear();
  scene.setProp("anm_a", "frame", Value(0));
  anim.playSequence("anm_a", "func_unknown", note("unknown"));
  clock.advance(0);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SequenceTest, ANewSequenceSilencesTheOldTrigger) {
  anim.playSequence("anm_a", "func_open", note("open"));
  clock.advance(0.2);
  anim.playSequence("anm_a", "func_close", note("close"));
  EXPECT_EQ(scene.get("anm_a")->sequence, "func_close");
  clock.advance(2);
  EXPECT_EQ(fired.size(), 1u);
  // The new sequence goes on from the frame the old one had reached, so its end time depends on
  // that; the name alone is compared.
  EXPECT_EQ(fired[0].rfind("close@", 0), 0u);

  fired.clear();
  // Back to the first frame, so the sequence has its full half second ahead when it is stopped.
  scene.setProp("anm_a", "frame", Value(0));
  anim.playSequence("anm_a", "func_open", note("stopped"));
  anim.stopSequence("anm_a");
  clock.advance(2);
  EXPECT_TRUE(fired.empty());
}

TEST_F(SequenceTest, AMissingObjectAnswersFalse) {
  EXPECT_FALSE(anim.playSequence("anm_missing", "func_open", note("never")));
  EXPECT_EQ(logged("no object 'anm_missing'"), 1u);
  clock.advance(1);
  EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace qv::pf::headless::test
