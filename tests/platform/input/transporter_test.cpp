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
  // A draggable item in a holder in the slot; as the inventory does, its drag start sends the
  // holder to the pointer.
  void draggableInAHolder() {
    group("holder", "slot");
    sprite("spr_item", "holder", 0, 0);
    scene.edit("spr_item")->drag_enabled = true;
    scene.setHandler("spr_item", PointerEvent::DragStart,
                     Value(rt::fn("start", [this](const rt::Args&) {
                       transporter.fly("holder", FlightKind::SlotToPointer, "", arrival("held"));
                       return Value();
                     })));
  }
};

TEST(FlightDuration, FixedPerKind) {
  EXPECT_EQ(flightDuration(FlightKind::SceneToSlot), 0.5);
  EXPECT_EQ(flightDuration(FlightKind::SlotToPointer), 0.1);
  EXPECT_EQ(flightDuration(FlightKind::PointerToSlot), 0.2);
  EXPECT_EQ(flightDuration(FlightKind::SceneToTask), 1.0);
  EXPECT_EQ(flightDuration(FlightKind::SceneToMap), 1.0);
}

TEST_F(Transporter, FliesOnItsLayerAndArrivesOnce) {
  scene.edit("room")->scale_x = 2;  // shown twice as wide: it keeps that size on the layer
  const int id = transporter.fly("spr_key", FlightKind::SceneToMap, "slot", arrival("landed"));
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
  clock.advance(0.09);
  EXPECT_TRUE(events.empty());
  clock.advance(0.01);
  EXPECT_EQ(events, Strings{"landed spr_key@0.2"});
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
  transporter.fly("spr_key", FlightKind::SceneToTask, "slot", arrival("first"));
  clock.advance(0.5);
  transporter.fly("spr_key", FlightKind::PointerToSlot, "room", arrival("second"));
  clock.advance(0.2);
  EXPECT_EQ(at("spr_key"), (Vec2{0, 0}));  // the room's origin, not the slot
  clock.advance(1);
  EXPECT_EQ(events, (Strings{"second spr_key@0.7", "first spr_key@1"}));
  EXPECT_EQ(at("spr_key"), (Vec2{0, 0}));
}

TEST_F(Transporter, SlotToPointerHoldsTheObjectUnderThePointerUntilStopped) {
  pointer.move(300, 300);
  transporter.fly("spr_key", FlightKind::SlotToPointer, "", arrival("held"));
  clock.advance(0.05);
  pointer.move(900, 500);
  clock.advance(0.05);
  EXPECT_EQ(events, Strings{"held spr_key@0.1"});
  EXPECT_EQ(at("spr_key"), (Vec2{900, 500}));
  pointer.move(600, 200);
  clock.advance(0.01);
  EXPECT_EQ(at("spr_key"), (Vec2{600, 200}));
  transporter.stop(FlightKind::SlotToPointer, "spr_key");
  pointer.move(100, 100);
  clock.advance(1);
  EXPECT_EQ(at("spr_key"), (Vec2{600, 200}));
  EXPECT_EQ(events.size(), 1u);
}

// Into a slot: the object ends in the slot itself, so it moves with the bar from then on.
TEST_F(Transporter, AFlightIntoASlotEndsInTheSlotAtItsEndScale) {
  struct Case {
    FlightKind kind;
    std::optional<double> endScale;
    double scale;
  };
  for (const auto& c : {Case{FlightKind::SceneToSlot, std::nullopt, 1},
                        Case{FlightKind::PointerToSlot, 0.7, 0.7}}) {
    transporter.fly("spr_key", c.kind, "slot", arrival("landed"), c.endScale);
    clock.advance(flightDuration(c.kind));
    EXPECT_EQ(scene.parent("spr_key"), "slot");
    EXPECT_EQ(scene.get("spr_key")->x, 0);
    EXPECT_EQ(scene.get("spr_key")->y, 0);
    EXPECT_EQ(scene.get("spr_key")->scale_x, c.scale);
    scene.edit("slot")->x = 300;
    EXPECT_EQ(at("spr_key"), (Vec2{300, 700}));
    scene.attach("spr_key", "room");
    scene.edit("slot")->x = 500;
  }
}

// A platform drag of an object the transporter carries to the pointer: only the flight moves it.
TEST_F(Transporter, ADraggedObjectInAFlightToThePointerMovesOnce) {
  draggableInAHolder();
  pointer.press(500, 700);
  pointer.move(510, 700);
  pointer.move(700, 400);
  clock.advance(0.1);
  EXPECT_EQ(at("spr_item"), (Vec2{700, 400}));
  pointer.move(650, 420);
  clock.advance(0.01);
  EXPECT_EQ(at("spr_item"), (Vec2{650, 420}));
  pointer.release();
}

// A drag with no time passing (the console's `drag`): the pointer's moves carry the holder.
TEST_F(Transporter, ADragWithoutTimeStillEndsUnderThePointer) {
  draggableInAHolder();
  pointer.press(500, 700);
  pointer.move(600, 600);
  pointer.move(700, 400);
  EXPECT_EQ(at("spr_item"), (Vec2{700, 400}));
  clock.advance(0.1);
  EXPECT_EQ(at("spr_item"), (Vec2{700, 400}));
}

// The task panel never deletes a flown object: arriving at its line takes it out of the scene.
// Its flights are cut by a share of their time; a flight of nothing still reports once.
TEST_F(Transporter, TaskFlightsEndWithTheObjectGoneAndAreShortenedByTheirReduction) {
  struct Case {
    double reduction, arrives;
  };
  for (const Case c : {Case{0, 1.0}, Case{0.2, 0.8}, Case{0.5, 0.5}, Case{3, 0.1}}) {
    SCOPED_TRACE(c.reduction);
    events.clear();
    if (!scene.get("spr_key")) sprite("spr_key", "room", 100, 100);
    const double start = clock.now();
    transporter.fly("spr_key", FlightKind::SceneToTask, "slot", arrival("landed"), std::nullopt,
                    c.reduction);
    clock.advance(c.arrives - 0.01);
    EXPECT_TRUE(events.empty());
    EXPECT_NE(scene.get("spr_key"), nullptr);
    clock.advance(0.01);
    EXPECT_EQ(events, Strings{"landed spr_key@" + rt::formatNumber(start + c.arrives)});
    EXPECT_EQ(scene.get("spr_key"), nullptr);
  }
  events.clear();
  EXPECT_EQ(
      transporter.fly("", FlightKind::SceneToTask, "slot", arrival("empty"), std::nullopt, 0.2), 0);
  clock.advance(0.01);
  EXPECT_EQ(events, Strings{"empty @" + rt::formatNumber(clock.now())});
}

}  // namespace
}  // namespace qv::pf::headless::test
