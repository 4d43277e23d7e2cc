// The inventory lock button: the click's sound by the auto-hide value before it, the framework's
// flip of the auto-hide in between, then the bar opened or closed by the new value; the glow on
// desktop computers only.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kButton = "obj_int_button_lock";
// The two resting heights of the bar's body, 42 apart. They are compared exactly, so a check must
// wait until the bar has stopped moving or has not yet begun.
constexpr double kOpenY = 672, kClosedY = 714;

class ButtonLockTest : public OverlayTest {
 protected:
  // Takes the harness options so that the phone fixture below can run this same setup on another
  // platform.
  explicit ButtonLockTest(HarnessOptions o = {}) : OverlayTest(std::move(o)) {}
  // The inventory widget goes in before the button, because the button hangs inside the
  // inventory's own objects.
  void SetUp() override {
    OverlayTest::SetUp();
    scene().create("room", pf::ObjKind::Group, pf::roots::kLevelHub);
    add("InterfaceWidget_TaskHeader", 1);
    add("InterfaceWidget_Inventory", 3);
    call("interface", "ButtonLockAdd");
    // The framework's answer, as `common` gives it: the auto-hide flipped through the facade.
    h.pf.bus.subscribe("Event_ButtonLock_Click", rt::fn("test.lock", [this](const rt::Args&) {
                         const bool on = h.rt.call("interface", "InventoryAutoHideGet").truthy();
                         h.rt.call("interface", "InventoryAutoHideSet", {!on});
                         // Notes the state after the flip: with the auto-hide on before the click,
                         // `on` is true and the note is "off".
                         clicks.push_back(on ? "off" : "on");
                         return rt::Value();
                       }));
  }
  double bodyY() { return props("int_inventory_impl").y; }
  bool autohide() { return call("interface", "InventoryAutoHideGet").truthy(); }

  Lines clicks;
};

TEST_F(ButtonLockTest, ItHangsInTheBarAndSwitchesTheAutohide) {
  EXPECT_EQ(scene().parent("int_button_lock"), "obj_int_inventory_lock");
  EXPECT_EQ(scene().parent(kButton), "obj_int_inventory_container");
  tick(0.1);
  struct Step {
    const char* sound;
    bool autohideAfter;
    const char* picture;
    double y;
  };
  // The steps share one fixture and the second undoes the first. The auto-hide starts off, so
  // click one turns it on and closes the bar at 714, and click two brings it back to 672.
  const Step steps[] = {
      {"snd assets/levels/common/audio/aud_game_click_hold_2", true, "spr_int_button_lock_1",
       kClosedY},
      {"snd assets/levels/common/audio/aud_game_click_hold_1", false, "spr_int_button_lock_0",
       kOpenY},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.picture);
    sounds.clear();
    click(kButton);
    EXPECT_EQ(sounds, (Lines{s.sound}));
    EXPECT_EQ(autohide(), s.autohideAfter);
    EXPECT_TRUE(props(s.picture).visible);
    tick(1);
    EXPECT_EQ(bodyY(), s.y);
  }
  EXPECT_EQ(clicks, (Lines{"on", "off"}));
}

TEST_F(ButtonLockTest, AClickDuringAFlightClosesTheBarOnlyAfterIt) {
  scene().create("inv_key", pf::ObjKind::Sprite, pf::roots::kLevelHub);
  scene().create("gfx_key", pf::ObjKind::Sprite, "room");
  call("int_inventory", "AddObject", {"inv_key", "gfx_key"});
  tick(0.1);
  click(kButton);
  EXPECT_TRUE(autohide());
  // 0.1 + 0.35 puts this check 0.45 s after AddObject: the setting has already changed, yet the
  // bar still waits for the flying object.
  tick(0.35);
  EXPECT_EQ(bodyY(), kOpenY);
  // Another 0.75 s, so 1.2 s after AddObject the bar must have come to rest closed.
  tick(0.05 + 0.1 + 0.6);
  EXPECT_EQ(bodyY(), kClosedY);
}

class ButtonLockOnPhone : public ButtonLockTest {
 protected:
  ButtonLockOnPhone() : ButtonLockTest(onPlatform("ios")) {}
};

TEST_F(ButtonLockTest, TheGlowFollowsThePointerOnADesktop) {
  pointTo(kButton);
  EXPECT_EQ(cursorPath(), h.pf.cursors.path(h.rt.global("CURSOR_HAND").integer()));
  tick(0.3);
  EXPECT_EQ(props("spr_int_button_lock_focus_0").opacity, 1);
  EXPECT_EQ(props("spr_int_button_lock_focus_1").opacity, 1);
}

TEST_F(ButtonLockOnPhone, NoHoverOnAPhone) {
  // Remembered before the pointer moves, so the test holds whichever cursor is current at the
  // start.
  const int cursor = h.pf.cursors.current();
  pointTo(kButton);
  tick(0.3);
  EXPECT_EQ(props("spr_int_button_lock_focus_0").opacity, 0);
  EXPECT_EQ(h.pf.cursors.current(), cursor);
  pointTo("");
  EXPECT_EQ(h.pf.cursors.current(), cursor);
}

}  // namespace
}  // namespace qv::test
