// `port` lives for one level: every framework start builds it, its layout objects and its flags
// afresh.
#include "port_fixture.h"

namespace qv::test {
namespace {

using PortLifecycle = PortTest;

TEST_F(PortLifecycle, LevelSwitchRebuildsTheTableAndItsObjects) {
  // These objects must hang directly under the level root, so that they go and come with the
  // level.
  for (const char* obj : {"obj_port_tap_down", "tmr_port_tap_down", "tmr_common_forbidscale",
                          "tmr_common_logevent", "tmr_port_show_popup"})
    EXPECT_EQ(scene().parent(obj), pf::roots::kLevel) << obj;
  EXPECT_FALSE(blocking());

  // The next calls change each piece of state that the switch has to reset: a lit row, an open
  // popup, a five second block and a disabled back button.
  track("std", "level1");
  port("GrmEventLightOn", {"grm_parkinglot_alley_focus"});
  port("ShowPopUp");
  port("TapDown", {5});
  call("common_impl", "EnableAndroidBackButton", {false});
  // Kept to prove that the switch builds a new table instead of clearing the old one.
  const auto before = h.rt.module("port");

  h.run("common.LevelSwitch('menu')");
  h.tick(0.01);
  ASSERT_NE(h.rt.module("port"), before);
  EXPECT_TRUE(scene().exists("tmr_port_show_popup"));
  EXPECT_FALSE(blocking()) << "the block died with the old level";
  EXPECT_FALSE(field("active_popup").truthy());
  // The name is checked before the flag, so the 0 below is known to belong to the row lit above.
  EXPECT_EQ(field("list_gates_1").get(14).get(2), rt::Value("grm_parkinglot_alley_focus"));
  EXPECT_EQ(field("list_gates_1").get(14).get(3), rt::Value(0));

  bool options = false;
  h.pf.bus.subscribe("Event_ButtonMenu_Click", rt::fn("options", [&](const rt::Args&) {
                       options = true;
                       return rt::Value();
                     }));
  h.pf.profiles.add("anna");
  // The back button asks for the current room, so the test supplies an answer before pressing it.
  h.rt.module("room")->set("GetCurrent", rt::fn("GetCurrent", [](const rt::Args&) {
                             return rt::Value("mg_figurines");
                           }));
  call("common_impl", "AndroidBackPressed");
  EXPECT_TRUE(options) << "the back button is on again";
}

}  // namespace
}  // namespace qv::test
