// Visibility and input of the whole interface, the shown-interfaces list and the helpers.
#include "interface_fixture.h"

namespace qv::test {
namespace {

using Switches = InterfaceTest;

TEST_F(Switches, VisibilityFadesOverSixTenthsThenSetsTheFlag) {
  call("InterfaceSetVisible", {false, true});
  EXPECT_TRUE(props(pf::roots::kInterface).visible);
  // Halfway through the 0.6 seconds the opacity is 0.5. The visible flag has to stay on until the
  // end, or the fade would not be seen.
  h.tick(0.3);
  EXPECT_NEAR(props(pf::roots::kInterface).opacity, 0.5, 1e-9);
  EXPECT_TRUE(props(pf::roots::kInterface).visible);
  h.tick(0.3);
  EXPECT_EQ(props(pf::roots::kInterface).opacity, 0);
  EXPECT_FALSE(props(pf::roots::kInterface).visible);

  call("InterfaceSetVisible", {true, true});  // starts visible, from the current opacity
  EXPECT_TRUE(props(pf::roots::kInterface).visible);
  EXPECT_EQ(props(pf::roots::kInterface).opacity, 0);
  h.tick(0.6);
  EXPECT_EQ(props(pf::roots::kInterface).opacity, 1);
}

TEST_F(Switches, VisibilityWithoutFadeIsImmediateAndCancelsARunningFade) {
  call("InterfaceSetVisible", {false, true});
  // Stops a third of the way through the fade, so the immediate call has both a changed opacity
  // and a pending end to deal with.
  h.tick(0.2);
  call("InterfaceSetVisible", {true, false});
  EXPECT_TRUE(props(pf::roots::kInterface).visible);
  EXPECT_EQ(props(pf::roots::kInterface).opacity, 1);
  h.tick(1);  // the fade's end must not hide the interface again
  EXPECT_TRUE(props(pf::roots::kInterface).visible);
  EXPECT_EQ(props(pf::roots::kInterface).opacity, 1);
}

TEST_F(Switches, InputOffKeepsThePauseOverlayUsableAboveTheInterface) {
  // Both false and the number 0 have to be taken as off.
  for (const rt::Value& off : {rt::Value(false), rt::Value(0)}) {
    SCOPED_TRACE(off.toString());
    scene().remove("int_pause");
    // A new overlay for each round starts under the hub with a scale of 1, free of what the
    // previous round set.
    scene().create("int_pause", pf::ObjKind::Group, pf::roots::kInterfaceHub);
    // Outside the hub the overlay no longer inherits the hub's scale, so it is given 0.8 and 0.9
    // itself to keep its size on screen. Back under the hub it must return to 1, or the scale
    // would apply twice. The two factors differ so that swapped axes would show.
    scene().set(pf::roots::kInterfaceHub, rt::Table{{"scale_x", 0.8}, {"scale_y", 0.9}});
    call("InterfaceSetInput", {off});
    EXPECT_FALSE(props(pf::roots::kInterfaceHub).input);
    EXPECT_EQ(scene().parent("int_pause"), pf::roots::kInterface);
    EXPECT_EQ(props("int_pause").scale_x, 0.8);
    EXPECT_EQ(props("int_pause").scale_y, 0.9);
    call("InterfaceSetInput", {true});
    EXPECT_TRUE(props(pf::roots::kInterfaceHub).input);
    EXPECT_EQ(scene().parent("int_pause"), pf::roots::kInterfaceHub);
    EXPECT_EQ(props("int_pause").scale_x, 1);
    EXPECT_EQ(props("int_pause").scale_y, 1);
  }
  // Without the overlay there is nothing to move, but the hub's input must still go off.
  scene().remove("int_pause");  // a level without the overlay
  call("InterfaceSetInput", {false});
  EXPECT_FALSE(props(pf::roots::kInterfaceHub).input);
}

// The list works as a stack: GetIntShown returns the last name added without removing it, and nil
// when the list is empty.
TEST_F(Switches, ShownInterfacesList) {
  EXPECT_TRUE(call("GetIntShown").isNil());
  call("RemoveIntFromList");  // empty: nothing happens
  call("AddIntToList");       // no name: nothing added
  EXPECT_TRUE(call("GetIntShown").isNil());
  call("AddIntToList", {"int_window"});
  call("AddIntToList", {"int_dialog"});
  EXPECT_EQ(call("GetIntShown"), rt::Value("int_dialog"));
  call("RemoveIntFromList");  // pops the newest whatever its name
  EXPECT_EQ(call("GetIntShown"), rt::Value("int_window"));
  call("RemoveIntFromList");
  EXPECT_TRUE(call("GetIntShown").isNil());
}

TEST_F(Switches, HideIntClosesTheNewestShownWidget) {
  stub("int_dialog_video");
  stub("int_map");
  // The modules are loaded directly, not added as widgets, because HideInt needs only a loaded
  // module and a name in the list.
  h.pf.level.loadModule("assets/shared/interface/int_dialog_video");
  h.pf.level.loadModule("assets/shared/interface/int_map");
  EXPECT_TRUE(call("HideInt").isNil());
  call("AddIntToList", {"int_map"});
  call("AddIntToList", {"int_dialog_video"});
  // HideInt returns the name but leaves it in the list. The video dialog is closed through
  // SkipClick, the map through Hide.
  EXPECT_EQ(call("HideInt"), rt::Value("int_dialog_video"));
  call("RemoveIntFromList");  // what the widget's hide animation does
  EXPECT_EQ(call("HideInt"), rt::Value("int_map"));
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"int_dialog_video.SkipClick", "int_map.Hide"}));
  call("AddIntToList", {"int_dialog_absent"});  // a module that is not loaded is left alone
  EXPECT_EQ(call("HideInt"), rt::Value("int_dialog_absent"));
}

TEST_F(Switches, Helpers) {
  // The name is what follows the first underscore, so later underscores are kept. Without an
  // underscore the result is nil.
  const std::pair<rt::Value, rt::Value> names[] = {
      {"inv_magicball", "magicball"},
      {"spr_exhibits_glasses", "exhibits_glasses"},
      {"inv_complex_antiquebox", "complex_antiquebox"},
      {"spr", rt::Value()},
      {"_x", "x"},
  };
  for (const auto& [in, out] : names) EXPECT_EQ(call("GetObjectName", {in}), out) << in.toString();

  auto record = h.pf.profiles.record();
  ASSERT_TRUE(record);
  // Only mode 0 is "casual"; modes 1 and 2 share one description.
  for (const auto& [mode, desc] : {std::pair{0, "casual"}, {1, "adv"}, {2, "adv"}}) {
    record->set("gamemode", mode);
    EXPECT_EQ(call("GetGameModeDesc"), rt::Value(desc)) << mode;
  }

  scene().create("spr_a", pf::ObjKind::Sprite, pf::roots::kInterfaceHub);
  // The second sprite is a child of the first, so its global position is (103, 96) and the
  // distance is the length of (3, -4), which is 5. Comparing the local positions would give about
  // 142.
  scene().create("spr_b", pf::ObjKind::Sprite, "spr_a");
  scene().set("spr_a", rt::Table{{"x", 100}, {"y", 100}});
  scene().set("spr_b", rt::Table{{"x", 3}, {"y", -4}});
  EXPECT_EQ(call("GetGlobalVector", {"spr_a", "spr_b"}), rt::Value(5));
}

}  // namespace
}  // namespace qv::test
