// The zoom-zone frame: sized from the zone, grown and shrunk on the zone's own key lists, and
// reporting a click on its close button or a close field once it is open.
#include "interface/overlay_fixture.h"
#include "shared/room_util.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_frame_subroom";
constexpr const char* kImpl = "int_frame_subroom_impl";
constexpr const char* kButton = "obj_int_frame_subroom_button";
constexpr const char* kTop = "obj_int_frame_subroom_top";
constexpr const char* kBottom = "obj_int_frame_subroom_bot";
constexpr const char* kLeft = "obj_int_frame_subroom_left";
constexpr const char* kRight = "obj_int_frame_subroom_right";

class FrameSubroomTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    add("InterfaceWidget_FrameSubroom", 0);
    closes = &record("Event_FrameSubroom_Click", "none");
  }
  void construct(double w, double h, bool ownGrid = false) {
    call(kRoot, "Construct", {w, h, rt::Value(), ownGrid});
  }
  // The lists the zoom-zone opener hands over for a zone opened from `from` to `to`.
  void show(pf::Vec2 from = {100, 100}, pf::Vec2 to = {512, 384}) {
    call(kRoot, "Show",
         {keyList(twoKeys(0.5, 0, {0}, 1, {1})),
          keyList(twoKeys(0.5, 0, {from.x, from.y}, 1, {to.x, to.y})),
          keyList(twoKeys(0.5, 0, {0, 0}, 1, {1, 1}))});
  }
  void hide(pf::Vec2 from = {100, 100}, pf::Vec2 to = {512, 384}) {
    call(kRoot, "Hide",
         {keyList(twoKeys(0.5, 0, {1}, 0, {0})),
          keyList(twoKeys(0.5, 0, {to.x, to.y}, 0, {from.x, from.y})),
          keyList(twoKeys(0.5, 0, {1, 1}, 0, {0, 0}))});
  }
  void open() {
    construct(400, 300);
    show();
    tick(0.5);
  }

  std::vector<std::string>* closes = nullptr;
};

// The grid is the zone plus 15 each way, at least 304 square; the close fields sit on the
// zone's edges whatever the grid's size.
TEST_F(FrameSubroomTest, ConstructSizesTheGridAndTheCloseFields) {
  struct Case {
    double w, h, gridW, gridH;
  };
  const Case cases[] = {{200, 150, 304, 304}, {800, 500, 815, 515}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    construct(c.w, c.h);
    EXPECT_EQ(props("grd_int_frame_subroom").hit,
              (pf::Rect{-c.gridW / 2, -c.gridH / 2, c.gridW, c.gridH}));
    EXPECT_EQ(props("pnt_int_frame_subroom_rgt_top2").x, c.gridW / 2);
    EXPECT_EQ(props(kTop).y, -c.h / 2);
    EXPECT_EQ(props(kBottom).y, c.h / 2);
    EXPECT_EQ(props(kTop).hit->x, -c.w / 2);
    EXPECT_EQ(props(kTop).hit->w, c.w);
    EXPECT_EQ(props(kTop).hit->h, 60);  // the layout's extent across the edge
    EXPECT_EQ(props(kLeft).x, -c.w / 2);
    EXPECT_EQ(props(kRight).x, c.w / 2);
  }
}

TEST_F(FrameSubroomTest, AZoneWithTheFrameFlagGetsItsOwnGridLaidOut) {
  construct(800, 500, true);
  EXPECT_EQ(props("grd_int_frame_subroom_impl").hit, (pf::Rect{-407.5, -257.5, 815, 515}));
  EXPECT_EQ(props("pnt_int_frame_subroom_impl_rgt_bot").y, 257.5);
  construct(200, 150);
  EXPECT_EQ(props("grd_int_frame_subroom_impl").hit, (pf::Rect{-407.5, -257.5, 815, 515}));
}

TEST_F(FrameSubroomTest, TheFrameGrowsAndShrinksWithTheZone) {
  construct(400, 300);
  show();
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_TRUE(props(kRoot).visible);
  EXPECT_FALSE(props(kRoot).input);
  EXPECT_EQ(props(kRoot).x, 100);
  tick(0.25);
  EXPECT_GT(props(kRoot).scale_x, 0);
  EXPECT_FALSE(props(kRoot).input);
  tick(0.25);
  EXPECT_EQ(props(kRoot).x, 512);
  EXPECT_EQ(props(kRoot).scale_y, 1);
  EXPECT_TRUE(props(kRoot).input);

  hide();
  EXPECT_FALSE(props(kRoot).input);
  tick(0.49);
  EXPECT_TRUE(props(kRoot).visible);
  tick(0.01);
  EXPECT_FALSE(props(kRoot).visible);
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_EQ(props(kRoot).x, 100);
}

// A zone closed while it still grows: the frame shrinks from the first key of the hide, and the
// grow's end does not open it again.
TEST_F(FrameSubroomTest, AHideDuringTheGrowTakesOver) {
  construct(400, 300);
  show();
  tick(0.2);
  hide();
  EXPECT_EQ(props(kRoot).opacity, 1);
  tick(0.5);
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_FALSE(props(kRoot).input);
}

TEST_F(FrameSubroomTest, RequestsThatDoNotFitTheFrameAreIgnored) {
  const std::size_t tracks = h.hp.anim().trackCount();
  hide();  // no zone open
  EXPECT_EQ(h.hp.anim().trackCount(), tracks);
  EXPECT_EQ(props(kRoot).opacity, 0);
  open();
  show({300, 300}, {600, 400});  // a second show while open
  EXPECT_EQ(props(kRoot).x, 512);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_TRUE(props(kRoot).input);
}

TEST_F(FrameSubroomTest, ClicksCloseOnlyAnOpenFrame) {
  construct(400, 300);
  show();
  tick(0.2);
  click(kButton);
  click(kTop);
  EXPECT_TRUE(closes->empty());
  EXPECT_TRUE(sounds.empty());
  tick(0.3);
  click(kButton);
  EXPECT_EQ(closes->size(), 1u);
  EXPECT_EQ(sounds, std::vector<std::string>{"snd assets/levels/common/audio/aud_game_click_1"});
  for (const char* field : {kTop, kBottom, kLeft, kRight}) click(field);
  EXPECT_EQ(closes->size(), 5u);
  EXPECT_EQ(sounds.size(), 1u);  // the fields close without a sound
}

TEST_F(FrameSubroomTest, ABlockedCloseStillClicksButSendsNothing) {
  open();
  call("interface", "BlockSubroomClose", {true});
  click(kButton);
  click(kLeft);
  EXPECT_TRUE(closes->empty());
  EXPECT_EQ(sounds.size(), 1u);
  call("interface", "BlockSubroomClose", {false});
  click(kLeft);
  EXPECT_EQ(closes->size(), 1u);
}

TEST_F(FrameSubroomTest, PointerOverTheFrameSetsCursorsAndHighlights) {
  open();
  const auto at = [&](const std::string& obj) {
    const auto c = h.hp.pointer().centreOf(obj);
    dispatch([&] { h.hp.pointer().move(c->x, c->y); });
  };
  at(kLeft);
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DOWN");
  at(kButton);
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  tick(0.15);
  const double a = props("spr_int_frame_subroom_button_focus").opacity;
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 1);
  dispatch([&] { h.hp.pointer().move(10, 10); });
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
  tick(a * 0.3 - 0.005);
  EXPECT_GT(props("spr_int_frame_subroom_button_focus").opacity, 0);
  tick(0.01);  // a fade reversed half-way takes the share of the time still to cover
  EXPECT_EQ(props("spr_int_frame_subroom_button_focus").opacity, 0);
}

// The scroll gate fields' hover takes the cursor its binding names, as a constant's name or as
// the number a code string hands over; the close button's hover may fade a partner along.
TEST_F(FrameSubroomTest, GateAndPartnerHighlights) {
  open();
  // A scrolling zone's opening switches its gate fields on.
  scene().set("obj_int_frame_subroom_frame_gate_left",
              rt::Table{{"active", true}, {"visible", true}});
  const std::string gate = "spr_int_frame_subroom_frame_gate_left_focus";
  for (const rt::Value& cursor : {rt::Value("CURSOR_DOWN"), h.rt.global("CURSOR_DOWN")}) {
    SCOPED_TRACE(cursor.toString());
    call(kImpl, "GateMouseEnterAnim", {"frame_gate_left", cursor});
    EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DOWN");
    tick(0.3);
    EXPECT_EQ(props(gate).opacity, 1);
    call(kImpl, "GateMouseLeaveAnim", {"frame_gate_left"});
    EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
    tick(0.3);
    EXPECT_EQ(props(gate).opacity, 0);
  }
  call(kImpl, "ButtonCloseMouseEnterAnim", {"button", "frame_gate_left"});
  tick(0.3);
  EXPECT_EQ(props("spr_int_frame_subroom_button_focus").opacity, 1);
  EXPECT_EQ(props(gate).opacity, 1);
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
}

// The options dialog freezes an open frame and releases only what it froze.
TEST_F(FrameSubroomTest, TheOptionsDialogFreezesAnOpenFrameOnly) {
  call(kImpl, "DisableActivityWhenOpenGameOptions");
  call(kImpl, "EnableActivityWhenCloseGameOptions");
  EXPECT_FALSE(props(kRoot).active);
  open();
  call(kImpl, "DisableActivityWhenOpenGameOptions");
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_TRUE(props(kRoot).visible);
  call(kImpl, "EnableActivityWhenCloseGameOptions");
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_TRUE(props(kRoot).input);
}

}  // namespace
}  // namespace qv::test
