/*
 * Drives a HeadlessPointer over a real scene and checks which object it finds, which events the
 * handlers get, and how drags move things. Every test starts from one picture in a room on the
 * level layer. The hit and drop tables alter that scene through a setup function and then ask a
 * single question of it, while the event tests compare the fixture's `events` list, where order
 * counts as much as content. Sprites are placed by their centre, a group's hit rectangle by its
 * top-left corner.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/input/input_fixture.h"

namespace qv::pf::headless::test {
namespace {

using Strings = std::vector<std::string>;

// A room with one picture at (200, 200), 100 x 100, and the interface layer empty.
class Pointer : public Input {
 public:
  // The picture covers 150 to 250 on both axes, which is where the probe points around it come
  // from.
  Pointer() {
    group("room", roots::kLevelHub);
    sprite("spr_item", "room", 200, 200);
  }
};

struct HitCase {
  // Becomes part of the test's name through caseName, so two descriptions must still differ once
  // every character other than a letter or digit has turned into an underscore.
  const char* what;
  std::function<void(Pointer&)> setup;
  double x, y;
  const char* expected;
};

// Pointer is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HitTest : public Pointer, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, TopmostCandidate) {
  GetParam().setup(*this);
  EXPECT_EQ(pointer.objectAt(GetParam().x, GetParam().y), GetParam().expected);
  // The answers gathered once for many points agree with the walk.
  EXPECT_EQ(pointer.hits()->objectAt(GetParam().x, GetParam().y), GetParam().expected);
}

// Each case runs on a fresh fixture, so its changes never reach another case. Points sit close to
// edges on purpose: 249 and 251 lie either side of the right edge at 250. The 2000 wide picture
// centred at -1500 covers -2500 to -500, so -501 hits and -500 misses.
const HitCase kHitCases[] = {
    {"inside the picture", [](Pointer&) {}, 249, 151, "spr_item"},
    {"outside the picture", [](Pointer&) {}, 251, 200, ""},
    // Areas are half-open: the right and bottom edges belong to what lies beneath.
    {"the top-left corner is inside", [](Pointer&) {}, 150, 150, "spr_item"},
    {"the right edge is outside",
     [](Pointer& t) { t.sprite("spr_under", "room", 200, 200, 400, 400).depth = -1; }, 250, 200,
     "spr_under"},
    {"the bottom edge is outside",
     [](Pointer& t) { t.sprite("spr_under", "room", 200, 200, 400, 400).depth = -1; }, 200, 250,
     "spr_under"},
    {"own input off", [](Pointer& t) { t.scene.edit("spr_item")->input = false; }, 200, 200, ""},
    {"ancestor input off", [](Pointer& t) { t.scene.edit("room")->input = false; }, 200, 200, ""},
    {"ancestor inactive", [](Pointer& t) { t.scene.edit("room")->active = false; }, 200, 200, ""},
    {"ancestor invisible", [](Pointer& t) { t.scene.edit("level_root")->visible = false; }, 200,
     200, ""},
    {"detached", [](Pointer& t) { t.scene.detach("room"); }, 200, 200, ""},
    {"group without a hit rectangle has no area",
     [](Pointer& t) {
       ObjectProps& g = t.group("grp", "room");
       // Only `hit` gives a group an area, so this size must not count.
       g.width = g.height = 1000;
     },
     500, 500, ""},
    {"group hit rectangle from its top-left corner",
     [](Pointer& t) {
       ObjectProps& g = t.group("grp", "room");
       // The area runs from 510 to 530 on both axes, which takes in (515, 515).
       g.x = 500, g.y = 500, g.hit = Rect{10, 10, 20, 20};
     },
     515, 515, "grp"},
    {"hit rectangle replaces the drawn size",
     [](Pointer& t) {
       // (180, 180) lies inside the drawn picture, so a miss shows that the rectangle is used
       // instead of the drawn size and not in addition to it.
       t.scene.edit("spr_item")->hit = Rect{0, 0, 10, 10};
     },
     180, 180, ""},
    {"a child is drawn over its parent",
     [](Pointer& t) { t.sprite("spr_child", "spr_item", 0, 0, 20, 20); }, 200, 200, "spr_child"},
    {"larger depth in front",
     [](Pointer& t) {
       // Attached before spr_back, so attachment order alone would put it behind; depth is
       // compared first.
       t.sprite("spr_front", "room", 200, 200).depth = 1;
       t.sprite("spr_back", "room", 200, 200);
     },
     200, 200, "spr_front"},
    {"equal depth: the later attached in front",
     [](Pointer& t) { t.sprite("spr_later", "room", 200, 200); }, 200, 200, "spr_later"},
    {"interface above the level even at a lower depth",
     [](Pointer& t) {
       // Depth 50 against -5 would favour the item if depths were compared across layers. The
       // layer decides first, and depth only orders things within it.
       t.scene.edit("spr_item")->depth = 50;
       t.sprite("spr_button", roots::kInterfaceHub, 200, 200).depth = -5;
     },
     200, 200, "spr_button"},
    {"transporter layer above the interface",
     [](Pointer& t) {
       t.sprite("spr_button", roots::kInterfaceHub, 200, 200).depth = 100;
       t.sprite("spr_flying", roots::kTransporter, 200, 200);
     },
     200, 200, "spr_flying"},
    {"the drawing follows the draw offset",
     [](Pointer& t) {
       // The picture is now drawn from x 250 to 350, so 320 hits only if the offset is followed.
       t.scene.edit("spr_item")->offset = {100, 0};
     },
     320, 200, "spr_item"},
    {"a scaled parent scales the area",
     [](Pointer& t) {
       ObjectProps& r = *t.scene.edit("room");
       // Doubling the room puts the picture's centre at (400, 400) and its edges at 300 and 500,
       // so 499 is just inside.
       r.scale_x = r.scale_y = 2;
     },
     499, 400, "spr_item"},
    {"a rotated picture turns its area",
     [](Pointer& t) {
       ObjectProps& s = *t.scene.edit("spr_item");
       // A quarter turn makes the 200 x 20 strip cover x 190 to 210 and y 100 to 300, so y = 290
       // is inside.
       s.width = 200, s.height = 20, s.angle = std::numbers::pi / 2;
     },
     200, 290, "spr_item"},
    {"a rotated picture no longer covers its old extent",
     [](Pointer& t) {
       ObjectProps& s = *t.scene.edit("spr_item");
       // Before the turn the strip reached from x 100 to 300, which would have included 290.
       s.width = 200, s.height = 20, s.angle = std::numbers::pi / 2;
     },
     290, 200, ""},
    {"an area reaching far past the field, pressed beyond it",
     [](Pointer& t) { t.sprite("spr_long", "room", -1500, 200, 2000, 100); }, -2400, 200,
     "spr_long"},
    {"an area reaching far past the field, pressed at its near end",
     [](Pointer& t) { t.sprite("spr_long", "room", -1500, 200, 2000, 100); }, -501, 249,
     "spr_long"},
    {"an area reaching far past the field ends where it ends",
     [](Pointer& t) { t.sprite("spr_long", "room", -1500, 200, 2000, 100); }, -500, 200, ""},
    {"a picture over the whole field beneath a small one",
     [](Pointer& t) { t.sprite("spr_backdrop", "room", 512, 384, 1024, 768).depth = -1; }, 700, 700,
     "spr_backdrop"},
    {"a small picture above one over the whole field",
     [](Pointer& t) { t.sprite("spr_backdrop", "room", 512, 384, 1024, 768).depth = -1; }, 160, 240,
     "spr_item"},
    {"a picture turned clockwise and shrunk almost flat",
     [](Pointer& t) {
       ObjectProps& s = *t.scene.edit("spr_item");
       // The point is (100, 100) from the centre, about 141 along a strip whose half length is
       // 200. Its height is 100 * 1e-6 = 0.0001, so hardly any rounding error across the strip is
       // tolerated.
       s.width = 400, s.angle = -std::numbers::pi / 4, s.scale_y = 1e-6;
     },
     300, 300, "spr_item"},
    {"text: the drawn size of its shown text",
     [](Pointer& t) {
       // A failed assertion returns from this lambda only; the test body still goes on to its
       // queries.
       ASSERT_TRUE(t.scene.create("txt", ObjKind::Text, "room"));
       ObjectProps& p = *t.scene.edit("txt");
       // Centred on (600, 600), the text covers x 580 to 620 and y 588 to 612, so the probe is
       // just inside its bottom right corner.
       p.x = 600, p.y = 600, p.text = "abcd", p.font_size = 20;  // 40 x 24
     },
     619, 611, "txt"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HitTest, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return caseName(info.param.what); });

TEST_F(Pointer, FullScreenBlockerWithoutHandlerSwallowsTheClick) {
  on("spr_item", PointerEvent::Down, "down");
  ObjectProps& lock = group("obj_int_top_lock", roots::kInterfaceHub);
  // The rectangle covers x -171 to 1195, the whole wide field: 1366 is 1024 plus 171 on each side.
  // It therefore lies over the item at (200, 200).
  lock.x = -171, lock.hit = Rect{0, 0, 1366, 768};

  pointer.click("spr_item");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(pointer.objectAt(200, 200), "obj_int_top_lock");

  // With its input off the lock no longer stops the pointer, and the same click reaches the item
  // beneath.
  scene.edit("obj_int_top_lock")->input = false;
  pointer.click("spr_item");
  EXPECT_EQ(events, Strings{"down spr_item 200,200"});
}

TEST_F(Pointer, ClickWhereAHintPointsReachesTheObjectUnderneath) {
  on("spr_item", PointerEvent::Down, "down");
  // It covers the item and lies on a higher layer, so only its switched-off input lets the press
  // through.
  sprite("spr_hint_marker", roots::kInterfaceHub, 200, 200, 300, 300).input = false;
  pointer.press(210, 190);
  EXPECT_EQ(events, Strings{"down spr_item 210,190"});
}

TEST_F(Pointer, EnterAndLeaveFollowTheTopmostObject) {
  sprite("spr_other", "room", 300, 200);  // overlaps spr_item from x 250, in front of it
  for (const char* n : {"spr_item", "spr_other"}) {
    on(n, PointerEvent::Enter, "enter");
    on(n, PointerEvent::Leave, "leave");
  }
  pointer.move(200, 200);
  pointer.move(210, 200);  // same object: nothing
  pointer.move(260, 200);
  pointer.move(600, 600);
  // Leave comes before enter, and both carry the new point, not the one where the old object was
  // last touched. Moving to (600, 600) hits nothing, so that leave has no enter after it.
  EXPECT_EQ(events, (Strings{"enter spr_item 200,200", "leave spr_item 260,200",
                             "enter spr_other 260,200", "leave spr_other 600,600"}));
  EXPECT_EQ(pointer.hovered(), "");
}

TEST_F(Pointer, UpGoesToThePressedObjectAndTheReleaseCallRunsAfterIt) {
  sprite("spr_other", "room", 500, 200);
  scene.setHandler("spr_item", PointerEvent::Down, Value(rt::fn("down", [this](const rt::Args&) {
                     events.push_back("down");
                     // Registered during the press and used once: it runs after the Up handler and
                     // is given the name of the pressed object.
                     pointer.onRelease(Value(rt::fn("release", [this](const rt::Args& a) {
                       events.push_back("release call " + a.at(0).str());
                       return Value();
                     })));
                     // Deferred inside the press: runs when the press callback returns.
                     clock.defer([this] { events.push_back("deferred by down"); });
                     return Value();
                   })));
  // The pressed object is still set while Up runs and is cleared by the time release() returns.
  scene.setHandler("spr_item", PointerEvent::Up, Value(rt::fn("up", [this](const rt::Args&) {
                     events.push_back("up, pressed " + pointer.pressedObject());
                     return Value();
                   })));

  pointer.press(200, 200);
  // The button comes up over spr_other, yet Up must go to spr_item, which took the press.
  pointer.move(500, 200);
  pointer.release();
  EXPECT_EQ(events,
            (Strings{"down", "deferred by down", "up, pressed spr_item", "release call spr_item"}));
  EXPECT_EQ(pointer.pressedObject(), "");

  events.clear();
  pointer.click("spr_other");  // the release call was used up
  EXPECT_TRUE(events.empty());
}

TEST_F(Pointer, ReleaseWithoutPressDoesNothing) {
  on("spr_item", PointerEvent::Up, "up");
  // Puts the pointer over the item, so that only the missing press can keep Up from being sent.
  pointer.move(200, 200);
  pointer.release();
  EXPECT_TRUE(events.empty());
}

TEST_F(Pointer, PositionsAreClampedToTheField) {
  // `cx` and `cy` are the clamped point. The plain field is 0 to 1024 wide; at 1366 it gains (1366
  // - 1024) / 2 = 171 on each side and runs from -171 to 1195. The height stays 0 to 768 in both.
  struct Case {
    double width, x, y, cx, cy;
  };
  const Case cases[] = {
      {1024, -50, 900, 0, 768},   {1024, 2000, -1, 1024, 0},  {1024, 512, 384, 512, 384},
      {1366, -160, 10, -160, 10}, {1366, -500, 10, -171, 10}, {1366, 1300, 10, 1195, 10},
      {1024, NAN, 5, 512, 5},  // a coordinate that is not a number keeps the old one
  };
  for (const Case& c : cases) {
    display.info().wide_screen = c.width > 1024;
    display.info().screen_width = c.width;
    // Starts each case from a known point, so that the NAN case must fall back to x = 512 and not
    // to whatever the case before it left.
    pointer.move(512, 384);
    pointer.move(c.x, c.y);
    EXPECT_EQ(pointer.position(), (Vec2{c.cx, c.cy})) << c.width << " " << c.x << "," << c.y;
  }
  // Handlers see the clamped point too.
  on("spr_item", PointerEvent::Down, "down");
  // The picture now covers y -20 to 80, so the clamped point (200, 0) hits it while the raw y of
  // -40 would miss.
  scene.edit("spr_item")->y = 30;
  pointer.press(200, -40);
  EXPECT_EQ(events, Strings{"down spr_item 200,0"});
}

// The platform's drag of a drag_enabled object, as the console's `drag` drives it.
TEST_F(Pointer, DragDeliversAMoveAtTheReleasePointBeforeTheRelease) {
  // The reference is used again after spr_target has been created and the drag has run, so the
  // test relies on the scene keeping an object's properties in place.
  ObjectProps& item = *scene.edit("spr_item");
  item.drag_enabled = true;
  sprite("spr_target", "room", 600, 400);
  on("spr_item", PointerEvent::Down, "down");
  on("spr_item", PointerEvent::DragStart, "start");
  on("spr_item", PointerEvent::Drag, "drag");
  on("spr_item", PointerEvent::Up, "up");
  on("spr_item", PointerEvent::DragEnd, "drop");

  // Two steps from (200, 200) to (600, 400) give moves at (400, 300) and (600, 400). The first
  // reports both the start and a drag at the same point; the last falls on the drop point, before
  // Up and the drop.
  ASSERT_TRUE(pointer.drag("spr_item", "spr_target", 2));
  EXPECT_EQ(events,
            (Strings{"down spr_item 200,200", "start spr_item 400,300", "drag spr_item 400,300",
                     "drag spr_item 600,400", "up spr_item 600,400", "drop spr_item 600,400"}));
  // It followed the pointer and the drag ended with the release.
  EXPECT_EQ((Vec2{item.x, item.y}), (Vec2{600, 400}));
  EXPECT_EQ(pointer.dragged(), "");
}

TEST_F(Pointer, StartedDragFollowsMovesUntilStopped) {
  ObjectProps& room = *scene.edit("room");
  room.scale_x = room.scale_y = 2;  // the item moves in its parent's units
  sprite("spr_under", roots::kInterfaceHub, 700, 500);
  on("spr_under", PointerEvent::Enter, "enter");
  on("spr_item", PointerEvent::DragEnd, "drop");
  pointer.move(400, 400);
  // No press is needed: a drag started this way stays until stopDrag.
  pointer.startDrag("spr_item");
  pointer.move(700, 500);
  // The pointer at (700, 500) divided by the room's scale of 2 gives (350, 250) in the room's
  // units.
  EXPECT_EQ((Vec2{scene.get("spr_item")->x, scene.get("spr_item")->y}), (Vec2{350, 250}));
  pointer.press(700, 500);
  pointer.release();  // reported as a drop, but the drag goes on
  EXPECT_EQ(pointer.dragged(), "spr_item");
  pointer.stopDrag();
  pointer.move(800, 500);
  // Had the drag gone on, the move to 800 would have put the item at 400.
  EXPECT_EQ(scene.get("spr_item")->x, 350);
  // While it was dragged the item hid nothing under it from the pointer.
  EXPECT_EQ(events, (Strings{"enter spr_under 700,500", "drop spr_item 700,500"}));
}

struct DropCase {
  const char* what;
  std::function<void(Pointer&)> setup;
  bool accepted;
};

class DropTest : public Pointer, public ::testing::WithParamInterface<DropCase> {
 protected:
  // Runs after the Pointer constructor, so the room already exists. The zone puts an extra
  // ancestor between room and target, and the dragged item takes no input itself, which must not
  // stop it from being accepted.
  void SetUp() override {
    group("zone", "room");
    sprite("spr_target", "zone", 600, 400);
    sprite("spr_dragged", roots::kTransporter, 620, 410, 50, 50).input = false;
  }
};

TEST_P(DropTest, HonoursInputOfTheTargetAndItsAncestors) {
  GetParam().setup(*this);
  EXPECT_EQ(pointer.dropTest("spr_dragged", "spr_target"), GetParam().accepted);
}

// The target covers x 550 to 650. At 620 the item's centre is inside it; moved to 700, the 50 wide
// item starts at 675, past the target's edge.
const DropCase kDropCases[] = {
    {"item over the target", [](Pointer&) {}, true},
    {"item beside the target", [](Pointer& t) { t.scene.edit("spr_dragged")->x = 700; }, false},
    {"target takes no input", [](Pointer& t) { t.scene.edit("spr_target")->input = false; }, false},
    {"ancestor takes no input", [](Pointer& t) { t.scene.edit("zone")->input = false; }, false},
    {"ancestor inactive", [](Pointer& t) { t.scene.edit("room")->active = false; }, false},
    {"ancestor hidden", [](Pointer& t) { t.scene.edit("zone")->visible = false; }, false},
    {"target parked off screen", [](Pointer& t) { t.scene.attach("zone", roots::kRoomsHub); },
     false},
    {"a blocker above does not matter",
     [](Pointer& t) {
       // Unlike objectAt, the drop test looks at the one named target and not at what is topmost,
       // so a group over the whole field changes nothing.
       t.group("blocker", roots::kInterfaceHub).hit = Rect{0, 0, 1024, 768};
     },
     true},
    {"missing item", [](Pointer& t) { t.scene.remove("spr_dragged"); }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DropTest, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return caseName(info.param.what); });

// Touching edges do not overlap: at x = 275 the small picture starts exactly at 250 and misses,
// while at 270 it starts at 245 and overlaps. Likewise y = 124 ends at 149, short of 150, and y =
// 126 ends at 151.
TEST_F(Pointer, OverlapOfDrawnRectangles) {
  struct Case {
    double x, y;
    bool overlap;
  };
  // spr_item spans 150..250; a 50 x 50 picture at (x, y).
  const Case cases[] = {
      {270, 200, true}, {275, 200, false}, {200, 124, false}, {200, 126, true}, {200, 200, true}};
  sprite("spr_b", roots::kInterfaceHub, 0, 0, 50, 50).input = false;  // input plays no part
  for (const Case& c : cases) {
    scene.edit("spr_b")->x = c.x, scene.edit("spr_b")->y = c.y;
    EXPECT_EQ(pointer.overlap("spr_item", "spr_b"), c.overlap) << c.x << "," << c.y;
  }
  // An unknown name is answered with false.
  EXPECT_FALSE(pointer.overlap("spr_item", "missing"));
}

}  // namespace
}  // namespace qv::pf::headless::test
