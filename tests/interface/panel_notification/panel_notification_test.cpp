// The notification panel: notices slide in from the left, stay 4 s and slide out, one after the
// other in posting order; a click on a notice's button dismisses it and reports its type.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_panel_notification";
constexpr const char* kSlider = "int_panel_notification_impl_root";
constexpr const char* kStorage = "int_panel_notification_storage";
const std::string kNotice = "obj_int_panel_notification_";

class PanelNotificationTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    call("interface", "PanelNotificationAdd");
    clicks = &record("Event_PanelNotification_Click", "notification_type");
  }
  void post(const std::string& type, const std::string& text) {
    call("interface", "PanelNotificationShow", {type, rt::newTable({{"text", text}})});
  }
  // The notice on screen: "<type> <text>", "" when the panel is out of sight.
  std::string onScreen() {
    if (!props(kRoot).visible) return "";
    for (const char* type : {"achievement", "coin"})
      if (scene().parent(kNotice + type) == kSlider)
        return std::string(type) + " " +
               props("txt_int_panel_notification_" + std::string(type)).text;
    return "?";
  }
  double slider() { return props(kSlider).x; }

  std::vector<std::string>* clicks = nullptr;
};

TEST_F(PanelNotificationTest, AddedAtDepthZeroWithItsNoticesParked) {
  EXPECT_EQ(props(kRoot).depth, 0);
  EXPECT_EQ(scene().parent("int_panel_notification_storage_impl"), kStorage);
  EXPECT_FALSE(props(kRoot).visible);
  EXPECT_EQ(onScreen(), "");
}

// Each notice: 0.6 s in, 4 s still with its button live, 0.6 s out; the next follows at once.
TEST_F(PanelNotificationTest, QueuedNoticesFollowOneAnotherInPostingOrder) {
  post("achievement", "a1");
  post("coin", "c1");
  post("achievement", "a2");  // same objects as the first, new data
  struct Probe {
    double at;
    std::string shown;
    double x;
    bool input;
  };
  const Probe probes[] = {
      {0, "achievement a1", -128, false},
      {0.6, "achievement a1", 128, true},
      {4.59, "achievement a1", 128, true},
      {5.2, "coin c1", -128, false},
      {5.8, "coin c1", 128, true},
      {10.4, "achievement a2", -128, false},
      {15.6, "", -128, false},
  };
  double now = 0;
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.at);
    tick(p.at - now);
    now = p.at;
    EXPECT_EQ(onScreen(), p.shown);
    if (!p.shown.empty()) {
      EXPECT_NEAR(slider(), p.x, 1e-9);
    }
    EXPECT_EQ(props(kRoot).input, p.input);
  }
  EXPECT_EQ(scene().parent(kNotice + "achievement"), kStorage);
  EXPECT_EQ(scene().parent(kNotice + "coin"), kStorage);
}

TEST_F(PanelNotificationTest, AClickDismissesTheNoticeAndReportsItsType) {
  post("coin", "c1");
  post("achievement", "a1");
  tick(1);
  click("btn_int_panel_notification_coin_goto");
  EXPECT_EQ(*clicks, std::vector<std::string>{"coin"});
  EXPECT_FALSE(props(kRoot).input);
  tick(0.6);
  EXPECT_EQ(onScreen(), "achievement a1");
  tick(0.6);
  EXPECT_TRUE(props(kRoot).input);
  tick(3.99);
  EXPECT_TRUE(props(kRoot).input);  // its own full 4 s
}

TEST_F(PanelNotificationTest, ANoticeOfAnUnknownTypeIsRefused) {
  post("trophy", "t1");
  EXPECT_TRUE(h.logged("no notice of the type 'trophy'"));
  EXPECT_FALSE(props(kRoot).visible);
  post("coin", "c1");  // nothing queued ahead of it
  EXPECT_EQ(onScreen(), "coin c1");
}

TEST_F(PanelNotificationTest, AHideDuringTheSlideInIsLost) {
  post("coin", "c1");
  tick(0.3);
  call("interface", "PanelNotificationHide");
  tick(0.3 + 3.99);
  EXPECT_EQ(slider(), 128);
  EXPECT_TRUE(props(kRoot).input);
  tick(0.01);
  EXPECT_FALSE(props(kRoot).input);
}

// A hide ends the notice's 4 s with it: the next notice gets its own full time.
TEST_F(PanelNotificationTest, AHideStopsTheDisplayTimer) {
  post("coin", "c1");
  post("achievement", "a1");
  tick(1);
  call("interface", "PanelNotificationHide");
  EXPECT_FALSE(h.pf.timers.running("tmr_int_panel_notification"));
  tick(1.2);
  EXPECT_EQ(onScreen(), "achievement a1");
  EXPECT_TRUE(props(kRoot).input);
  tick(3.99);
  EXPECT_TRUE(props(kRoot).input);
  EXPECT_EQ(slider(), 128);
  tick(0.01);
  EXPECT_FALSE(props(kRoot).input);
}

TEST_F(PanelNotificationTest, HoverFadesTheButtonHighlight) {
  post("coin", "c1");
  tick(0.6);
  const auto c = h.hp.pointer().centreOf("btn_int_panel_notification_coin_goto");
  dispatch([&] { h.hp.pointer().move(c->x, c->y); });
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  tick(0.3);
  EXPECT_EQ(props("spr_int_panel_notification_coin_goto_focus").opacity, 1);
  dispatch([&] { h.hp.pointer().move(900, 700); });
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
  tick(0.3);
  EXPECT_EQ(props("spr_int_panel_notification_coin_goto_focus").opacity, 0);
}

TEST_F(PanelNotificationTest, OnAWideScreenThePanelKeepsToTheLeftEdge) {
  EXPECT_EQ(props("int_panel_notification_impl").x, 0);
  wideScreen(1366);
  EXPECT_EQ(props("int_panel_notification_impl").x, -171);
  wideScreen(1024);
  EXPECT_EQ(props("int_panel_notification_impl").x, 0);
}

}  // namespace
}  // namespace qv::test
