#include "platform/input/input_fixture.h"

namespace qv::pf::headless::test {
namespace {

using Strings = std::vector<std::string>;

class Transporter : public Input {
 protected:
  Transporter() {
    group("room", roots::kLevelHub);
    sprite("spr_key", "room", 100, 100);
    group("slot", roots::kInterfaceHub);
    scene.edit("slot")->x = 500, scene.edit("slot")->y = 700;
  }
  Handler arrival(const std::string& tag) {
    return Value(rt::fn(tag, [this, tag](const rt::Args& a) {
      events.push_back(tag + " " + a.at(0).str() + "@" + rt::formatNumber(clock.now()));
      return Value();
    }));
  }
  Vec2 at(const std::string& obj) const { return scene.positionIn(obj, ""); }
};

TEST(FlightDuration, FixedPerKind) {
  EXPECT_EQ(flightDuration(FlightKind::SceneToSlot), 1.0);
  EXPECT_EQ(flightDuration(FlightKind::SlotToPointer), 0.2);
  EXPECT_EQ(flightDuration(FlightKind::PointerToSlot), 0.3);
  EXPECT_EQ(flightDuration(FlightKind::SceneToTask), 1.0);
  EXPECT_EQ(flightDuration(FlightKind::SceneToMap), 1.0);
}

TEST_F(Transporter, FliesOnItsLayerAndArrivesOnce) {
  scene.edit("room")->scale_x = 2;  // shown twice as wide: it keeps that size on the layer
  const int id = transporter.fly("spr_key", FlightKind::SceneToSlot, "slot", arrival("landed"));
  EXPECT_GT(id, 0);
  EXPECT_EQ(scene.parent("spr_key"), roots::kTransporter);
  EXPECT_EQ(at("spr_key"), (Vec2{200, 100}));
  EXPECT_EQ(scene.get("spr_key")->scale_x, 2);
  EXPECT_TRUE(transporter.flying("spr_key"));

  clock.advance(0.5);
  EXPECT_EQ(at("spr_key"), (Vec2{350, 400}));
  clock.advance(0.49);
  EXPECT_TRUE(events.empty());
  clock.advance(0.01);
  EXPECT_EQ(events, Strings{"landed spr_key@1"});
  EXPECT_EQ(at("spr_key"), (Vec2{500, 700}));
  EXPECT_FALSE(transporter.flying("spr_key"));
  clock.advance(5);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(Transporter, ObjectDeletedOnTheWayStillArrivesAtTheDueTime) {
  transporter.fly("spr_key", FlightKind::PointerToSlot, "slot", arrival("landed"));
  clock.advance(0.1);
  scene.remove("spr_key");
  EXPECT_FALSE(transporter.flying("spr_key"));
  clock.advance(0.19);
  EXPECT_TRUE(events.empty());
  clock.advance(0.01);
  EXPECT_EQ(events, Strings{"landed spr_key@0.3"});
}

TEST_F(Transporter, MissingObjectAnswersZeroAndArrivesAtTheNextStep) {
  EXPECT_EQ(transporter.fly("spr_gone", FlightKind::SceneToMap, "slot", arrival("landed")), 0);
  EXPECT_TRUE(events.empty());  // never inside the call that asked for it
  clock.advance(0);
  EXPECT_EQ(events, Strings{"landed spr_gone@0"});
  clock.advance(2);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(Transporter, CancelledFlightStaysSilent) {
  const int id = transporter.fly("spr_key", FlightKind::SceneToTask, "slot", arrival("landed"));
  clock.advance(0.5);
  transporter.cancel(id);
  const Vec2 stopped = at("spr_key");
  clock.advance(2);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(at("spr_key"), stopped);
  EXPECT_FALSE(transporter.flying("spr_key"));
}

TEST_F(Transporter, SecondFlightTakesTheObjectOverAndEachArrivesOnce) {
  transporter.fly("spr_key", FlightKind::SceneToSlot, "slot", arrival("first"));
  clock.advance(0.5);
  transporter.fly("spr_key", FlightKind::PointerToSlot, "room", arrival("second"));
  clock.advance(0.3);
  EXPECT_EQ(at("spr_key"), (Vec2{0, 0}));  // the room's origin, not the slot
  clock.advance(1);
  EXPECT_EQ(events, (Strings{"second spr_key@0.8", "first spr_key@1"}));
  EXPECT_EQ(at("spr_key"), (Vec2{0, 0}));
}

TEST_F(Transporter, SlotToPointerFollowsThePointer) {
  pointer.move(300, 300);
  transporter.fly("spr_key", FlightKind::SlotToPointer, "", arrival("held"));
  clock.advance(0.1);
  pointer.move(900, 500);
  clock.advance(0.1);
  EXPECT_EQ(events, Strings{"held spr_key@0.2"});
  EXPECT_EQ(at("spr_key"), (Vec2{900, 500}));
}

}  // namespace
}  // namespace qv::pf::headless::test
