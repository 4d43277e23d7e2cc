// The popup: a caption shown 0.35 s after the request, growing out of the pointer to a place
// beside it inside the screen; item and gate captions at the bottom centre, hidden by the port
// layer after 2 s.
#include "interface/overlay_fixture.h"
#include "shared/interface/int_popup.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_popup";
constexpr const char* kTimer = "tmr_int_popup_show";

TEST(PopupPlacement, SettlesBesideTheStartPointInsideTheScreen) {
  struct Case {
    const char* name;
    double appWidth;
    pf::Vec2 size, start, settled;
  };
  const Case cases[] = {
      {"near the right edge", 1024, {200, 40}, {1000, 400}, {904, 350}},
      {"near the top and the left edge", 1024, {200, 40}, {10, 20}, {162, 70}},
      {"near the top", 1024, {200, 40}, {600, 20}, {480, 70}},
      {"in the middle", 1024, {200, 40}, {512, 384}, {512, 334}},
      {"wide: past the left bound", 1366, {100, 40}, {-160, 400}, {-101, 350}},
      {"wide: inside the left bound", 1366, {100, 40}, {-100, 400}, {-100, 350}},
      {"wide: past the right bound", 1366, {100, 40}, {1180, 400}, {1125, 350}},
      {"wide: near the top at the left bound", 1366, {100, 40}, {-160, 10}, {-58, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(popup::settlePoint(c.start, c.size, c.appWidth), c.settled);
  }
}

class PopupTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    add("InterfaceWidget_Popup", 250);
  }
  void show(const std::string& text) { call("interface", "PopupShow", {text}); }
  void hide() { call("interface", "PopupHide"); }
  void pointerAt(double x, double y) {
    dispatch([&] { h.hp.pointer().move(x, y); });
  }
  // The text of "str_popup_cap" is 13 characters of 16-point type: the caption is 104 + 30
  // wide and 19.2 + 15 high.
  static constexpr double kW = 134, kH = 34.2;
};

TEST_F(PopupTest, TheDelayTimerHangsOnTheTopLayer) {
  EXPECT_EQ(scene().parent(kTimer), "int_top");
  EXPECT_EQ(props(kRoot).depth, 250);
  EXPECT_FALSE(props(kRoot).active);
}

TEST_F(PopupTest, ACaptionGrowsFromThePointerAfterTheDelay) {
  pointerAt(300, 300);
  show("str_popup_cap");
  tick(0.34);
  EXPECT_FALSE(props(kRoot).active);
  tick(0.01);
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_EQ(props("txt_int_popup").text, "str_popup_cap");
  EXPECT_EQ(props(kRoot).x, 300);
  EXPECT_EQ(props(kRoot).scale_x, 0);
  EXPECT_NEAR(props("grd_int_popup").hit->h, 50, 1e-9);  // raised to twice the corner + middle
  EXPECT_NEAR(props("grd_int_popup").hit->w, kW, 1e-9);
  tick(0.2);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_EQ(props(kRoot).scale_x, 1);
  EXPECT_EQ(props(kRoot).x, 300);
  EXPECT_NEAR(props(kRoot).y, 300 - kH / 2 - 30, 1e-9);
  EXPECT_EQ(popupHidings, 0);  // not an item or gate caption

  const double y = props(kRoot).y;
  hide();
  tick(0.19);
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_EQ(props(kRoot).y, y);  // the shrink leaves the position alone
  tick(0.01);
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_FALSE(props(kRoot).visible);
}

TEST_F(PopupTest, LeavingWithinTheDelayShowsNothing) {
  show("pop_alley");
  tick(0.2);
  hide();
  tick(1);
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_EQ(popupHidings, 0);
}

TEST_F(PopupTest, ASecondRequestWithinTheDelayReplacesTheFirst) {
  show("str_first");
  tick(0.3);
  show("str_popup_cap");
  tick(0.34);
  EXPECT_FALSE(props(kRoot).active);
  tick(0.01);
  EXPECT_EQ(props("txt_int_popup").text, "str_popup_cap");
}

// Item and gate captions stand at the bottom centre wherever the pointer is, and arm the port
// layer's 2 s hiding unless it is armed already.
TEST_F(PopupTest, ItemAndGateCaptionsStandAtTheBottomCentre) {
  pointerAt(100, 100);
  show("pop_alley");
  tick(0.55);
  EXPECT_EQ(props(kRoot).x, 512);
  EXPECT_NEAR(props(kRoot).y, 645 - kH / 2 - 30, 1e-9);
  EXPECT_EQ(popupHidings, 1);
  show("inv_magicball");
  tick(0.35);
  EXPECT_EQ(popupHidings, 1);  // the earlier 2 s still run
  port->set("active_popup", false);
  show("str_global_task_1");
  tick(0.55);
  EXPECT_EQ(props(kRoot).x, 100);
  EXPECT_EQ(popupHidings, 1);
}

// A caption hidden while it grows shrinks from full size; one replaced while shown grows anew
// from its first key.
TEST_F(PopupTest, InterruptedAnimationsStartFromTheirFirstKey) {
  pointerAt(300, 300);
  show("str_popup_cap");
  tick(0.45);
  EXPECT_LT(props(kRoot).opacity, 1);
  hide();
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_EQ(props(kRoot).scale_x, 1);
  tick(0.1);
  show("str_popup_cap");
  tick(0.35);
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_EQ(props(kRoot).opacity, 0);
  tick(0.2);
  EXPECT_EQ(props(kRoot).opacity, 1);  // the old shrink's end came to nothing
  EXPECT_TRUE(props(kRoot).visible);
}

// On a wide screen the caption keeps inside the wider field, not the 1024 in its middle.
TEST_F(PopupTest, AWideScreenWidensTheBounds) {
  wideScreen(1366);
  struct Case {
    double pointerX, settledX;
  };
  const Case cases[] = {{-160, -171 + kW / 2 + 20}, {1190, 1195 - kW / 2 - 20}, {1100, 1100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointerX);
    pointerAt(c.pointerX, 400);
    show("str_popup_cap");
    tick(0.55);
    EXPECT_NEAR(props(kRoot).x, c.settledX, 1e-9);
    hide();
    tick(0.2);
  }
}

TEST_F(PopupTest, PatternParametersReachTheText) {
  call("interface", "PopupShow", {"str_popup_cap", "a", 2});
  tick(0.35);
  const auto& params = props("txt_int_popup").text_params;
  EXPECT_EQ(params[0], "a");
  EXPECT_EQ(params[1], "2");
  EXPECT_EQ(params[4], "");
}

}  // namespace
}  // namespace qv::test
