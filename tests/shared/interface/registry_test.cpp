// The widget registry: identifiers, Init, adding and removing widgets, implementations and their
// wide-screen placement.
#include "interface/interface_impl.h"
#include "interface_fixture.h"
#include "platform/headless/config.h"
#include "platform/messages.h"

namespace qv::test {
namespace {

using Registry = InterfaceTest;

TEST_F(Registry, InitDeclaresIdentifiersAndBuildsTheTopLayerWithItsBlocker) {
  // Each identifier is a global whose value is its own name, which lets script code write it bare
  // while the tests here pass it as a string.
  for (const char* id : {"InterfaceWidget_Map", "InterfaceWidget_Top", "InterfaceWidget_Achiev",
                         "InterfaceWidget_ButtonDiary", "Command_Effect_ShowHoHint",
                         "InterfaceWidget_DialogHint", "Command_DialogHint_Hide"})
    EXPECT_EQ(h.rt.global(id), rt::Value(id)) << id;
  EXPECT_EQ(h.rt.global("InterfaceWidget_Top_Name"), rt::Value("int_top"));

  EXPECT_EQ(scene().parent("int_top"), pf::roots::kInterface);
  EXPECT_EQ(props("int_top").depth, 665);
  EXPECT_EQ(scene().parent(kTopLock), "int_top");
  const auto& lock = props(kTopLock);
  EXPECT_EQ(lock.kind, pf::ObjKind::Group);
  EXPECT_EQ(lock.depth, 1000);
  // The blocker is created with its input off, so it takes no clicks until something switches it
  // on.
  EXPECT_FALSE(lock.input);
  EXPECT_EQ(lock.hit, (pf::Rect{-571, 0, 9366, 9768}));
}

TEST_F(Registry, ANewLevelStartsWithAFreshTopLayer) {
  // Both changes differ from what Init leaves behind. If the second Init kept the old layer, the
  // timer would survive or the blocker would still have its input on.
  scene().create("tmr_left_over", pf::ObjKind::Timer, "int_top");
  scene().setProp(kTopLock, "input", true);
  startLevel();
  EXPECT_FALSE(scene().exists("tmr_left_over"));
  EXPECT_EQ(scene().children("int_top"), std::vector<std::string>{kTopLock});
  EXPECT_FALSE(props(kTopLock).input);
}

// A chapter set-up of the collector's edition: 31 adds, with and without depths, custom ones
// among them. The default depth is the add's ordinal number; the window defaults to 664 and a
// custom widget to 0, and both still advance the count.
TEST_F(Registry, DepthsOfAChapterSetUp) {
  struct Add {
    const char* identifier;
    const char* module;
    // An empty value means that the add passes no depth, which is different from passing 0.
    rt::Value depth;
    double expected;
    bool custom = false;
  };
  // The order of the rows is part of the data. The item panel is the fifth add and gets 5 although
  // three adds before it asked for 3; the dialog gets 19 because the custom global task before it,
  // given depth 0, was still counted as number 18.
  const Add adds[] = {
      {"InterfaceWidget_FrameSubroom", "int_frame_subroom", {}, 1},
      {"InterfaceWidget_TaskHeader", "int_taskheader", 3, 3},
      {"InterfaceWidget_Inventory", "int_inventory", 3, 3},
      {"InterfaceWidget_TaskPanel", "int_taskpanel", 3, 3},
      {"InterfaceWidget_ItemPanel", "int_itempanel", {}, 5},
      {"InterfaceWidget_BtnHint", "int_button_hint", {}, 6},
      {"InterfaceWidget_BtnSkip", "int_button_skip", {}, 7},
      {"InterfaceWidget_BtnInfo", "int_button_info", {}, 8},
      {"InterfaceWidget_BtnReset", "int_button_reset", {}, 9},
      {"InterfaceWidget_BtnGuide", "int_button_guide", {}, 10},
      {"InterfaceWidget_Map", "int_map", {}, 11},
      {"InterfaceWidget_BtnMap", "int_button_map", {}, 12},
      {"InterfaceWidget_BtnMenu", "int_button_menu", {}, 13},
      {"InterfaceWidget_DialogHo", "int_dialog_ho", 260, 260},
      {"InterfaceWidget_Achiev", "int_achiev", 250, 250, true},
      {"InterfaceWidget_Bonus", "int_bonus", 250, 250, true},
      {"InterfaceWidget_Secretroom", "int_dialog_secretroom", 260, 260, true},
      {"InterfaceWidget_GlobalTask", "int_global_task", {}, 0, true},
      {"InterfaceWidget_Dialog", "int_dialog", {}, 19},
      {"InterfaceWidget_Tutorial", "int_tutorial", 700, 700},
      {"InterfaceWidget_Window", "int_window", {}, 664},
      {"InterfaceWidget_BlackBarText", "int_blackbartext", 1500, 1500},
      {"InterfaceWidget_DialogVideo", "int_dialog_video", {}, 23},
      {"InterfaceWidget_DialogStory", "int_dialog_story", {}, 24},
      {"InterfaceWidget_DialogCharacter", "int_dialog_character", {}, 25},
      {"InterfaceWidget_Popup", "int_popup", {}, 26},
      {"InterfaceWidget_Effects", "int_effects", {}, 27},
      {"InterfaceWidget_Pause", "int_pause", 1800, 1800},
      {"InterfaceWidget_PopupAchievement", "int_popup_achievements", {}, 0, true},
      {"InterfaceWidget_PanelNotification", "int_panel_notification", 2, 2, true},
      {"InterfaceWidget_StrategyGuide", "int_strategy_guide", {}, 31},
  };
  // Guards the table itself: a row dropped or inserted would shift the default depth of the rows
  // after it.
  ASSERT_EQ(std::size(adds), 31u);
  for (const auto& a : adds) {
    const std::string path =
        std::string(a.custom ? "assets/interface/" : "assets/shared/interface/") + a.module;
    // The stub has to be registered under the same path that the add will load from, and before
    // that add runs.
    stub(a.module, path);
    if (a.custom)
      call("CustomWidgetAdd", {a.identifier, path, a.module, a.depth});
    else
      call("WidgetAdd", {a.identifier, a.depth});
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(rec.inits.empty()) << a.identifier;
    EXPECT_EQ(rec.inits.back().first, a.module);
    EXPECT_EQ(rec.inits.back().second, rt::Value(a.expected)) << a.identifier;
  }
  // One Init for each add: none was skipped and none ran twice.
  EXPECT_EQ(rec.inits.size(), 31u);
}

// A widget whose module this build lacks still takes its place in the order, so the widgets
// after it keep the depths the set-up was written for.
TEST_F(Registry, AnAddWhoseModuleIsMissingStillCounts) {
  struct Add {
    const char* identifier;
    const char* module;  // nullptr: no module for it
    double expected;     // the depth Init gets; unused for a missing module
  };
  // The two rows without a module use up numbers 2 and 3, so the dialog gets 4 although it is only
  // the second widget that loads.
  const Add adds[] = {
      {"InterfaceWidget_FrameSubroom", "int_frame_subroom", 1},
      {"InterfaceWidget_Map", nullptr, 0},
      {"InterfaceWidget_BtnMap", nullptr, 0},
      {"InterfaceWidget_Dialog", "int_dialog", 4},
      {"InterfaceWidget_Popup", "int_popup", 5},
  };
  for (const auto& a : adds)
    if (a.module) stub(a.module);
  for (const auto& a : adds) {
    SCOPED_TRACE(a.identifier);
    const std::size_t before = rec.inits.size();
    call("WidgetAdd", {a.identifier});
    if (!a.module) {
      EXPECT_EQ(rec.inits.size(), before);
      continue;
    }
    // An assertion, not an expectation, because back() on the next line is this add's record only
    // if exactly one was appended.
    ASSERT_EQ(rec.inits.size(), before + 1);
    EXPECT_EQ(rec.inits.back(), std::make_pair(std::string(a.module), rt::Value(a.expected)));
  }
}

// Both stubs count their loads under the one name "int_dialog", so three builds means that each of
// the three adds loaded a module, whichever path it came from. The second add is number 2 but
// passes a depth of 5 itself.
TEST_F(Registry, EveryAddLoadsTheModuleAgainFromItsPath) {
  stub("int_dialog");
  stub("int_dialog", "assets/levels/menu/int_dialog");
  // Runs as script text, so the identifier is resolved through the global that Init declared.
  h.run("interface.WidgetAdd(InterfaceWidget_Dialog)");  // the identifiers are code constants
  call("WidgetAdd", {"InterfaceWidget_Dialog", 5, "assets/levels/menu/int_dialog"});
  startLevel();
  call("WidgetAdd", {"InterfaceWidget_Dialog"});
  EXPECT_EQ(rec.builds["int_dialog"], 3);
  ASSERT_EQ(rec.inits.size(), 3u);
  // The count starts again at the new level's Init.
  EXPECT_EQ(rec.inits[0].second, rt::Value(1));
  EXPECT_EQ(rec.inits[1].second, rt::Value(5));
  EXPECT_EQ(rec.inits[2].second, rt::Value(1));
}

TEST_F(Registry, IdentifiersWithoutAWidgetAreNeverAddedNorCounted) {
  stub("int_dialog");
  // Includes the top layer, a widget that other tests add through CustomWidgetAdd, an undeclared
  // name and nil. Had these six been counted, the dialog added afterwards would get depth 7
  // instead of 1.
  const rt::Value refused[] = {"InterfaceWidget_Top",     "InterfaceWidget_Transporter",
                               "InterfaceWidget_Custom",  "InterfaceWidget_Achiev",
                               "InterfaceWidget_Unknown", rt::Value()};
  for (const auto& id : refused) call("WidgetAdd", {id});
  EXPECT_TRUE(rec.inits.empty());
  EXPECT_EQ(h.countLogged("interface.WidgetAdd: no widget is registered"), std::size(refused));
  call("WidgetAdd", {"InterfaceWidget_Dialog"});
  ASSERT_EQ(rec.inits.size(), 1u);
  EXPECT_EQ(rec.inits[0].second, rt::Value(1));
}

TEST_F(Registry, WidgetRemoveDestroysAndDeletesTheRootButKeepsTheEntry) {
  stub("int_map");
  call("WidgetAdd", {"InterfaceWidget_Map"});
  call("WidgetRemove", {"InterfaceWidget_Map"});
  EXPECT_EQ(rec.calls, std::vector<std::string>{"int_map.Destroy"});
  EXPECT_FALSE(scene().exists("int_map"));
  // The identifier still leads to the module after the removal, so a second add works. Loading it
  // runs the stub's builder again, which recreates the root because it no longer exists.
  call("WidgetAdd", {"InterfaceWidget_Map"});
  EXPECT_EQ(rec.inits.size(), 2u);
  EXPECT_TRUE(scene().exists("int_map"));
}

// On a notched phone the port layer's answer clips and squeezes the widgets of the table.
TEST_F(Registry, NotchedPhoneClipAndSqueeze) {
  bool notched = true;
  auto port = rt::newTable();
  // The closure holds a reference to the flag, so changing the variable later changes the answer
  // without publishing the port again.
  port->set("checkIphoneX",
            rt::fn("port.checkIphoneX", [&](const rt::Args&) { return rt::Value(notched); }));
  h.rt.publish("port", port);
  struct Case {
    const char* identifier;
    const char* module;
    std::optional<pf::Rect> clip;
    double scaleY;
  };
  // Three groups: widgets that are clipped and squeezed, the hint and menu buttons that are only
  // squeezed, and the dialog and window that stay untouched with no clip and a scale of 1.
  const Case cases[] = {
      {"InterfaceWidget_Inventory", "int_inventory", pf::Rect{0, 0, 1024, 768}, 0.96},
      {"InterfaceWidget_BtnMap", "int_button_map", pf::Rect{0, 0, 1024, 768}, 0.96},
      {"InterfaceWidget_PanelNotification", "int_panel_notification", pf::Rect{0, 0, 1024, 768},
       0.96},
      {"InterfaceWidget_Achiev", "int_achiev", pf::Rect{0, -200, 1024, 768}, 0.96},
      {"InterfaceWidget_Bonus", "int_bonus", pf::Rect{-1024, -500, 934, 1500}, 0.96},
      {"InterfaceWidget_GlobalTask", "int_global_task", pf::Rect{-1224, -200, 1050, 768}, 0.96},
      {"InterfaceWidget_BtnHint", "int_button_hint", std::nullopt, 0.96},
      {"InterfaceWidget_BtnMenu", "int_button_menu", std::nullopt, 0.96},
      {"InterfaceWidget_Dialog", "int_dialog", std::nullopt, 1},
      {"InterfaceWidget_Window", "int_window", std::nullopt, 1},
  };
  for (const auto& c : cases) {
    const std::string path = std::string("assets/any/") + c.module;
    stub(c.module, path);
    call("CustomWidgetAdd", {c.identifier, path, c.module});
    EXPECT_EQ(props(c.module).clip, c.clip) << c.module;
    EXPECT_EQ(props(c.module).scale_y, c.scaleY) << c.module;
  }
  notched = false;
  // The stub's builder creates a root only when none exists. Without this removal the old object,
  // with its clip and its scale of 0.96, would be reused and the check would say nothing about the
  // new add.
  scene().remove("int_inventory");
  call("CustomWidgetAdd",
       {"InterfaceWidget_Inventory", "assets/any/int_inventory", "int_inventory"});
  EXPECT_EQ(props("int_inventory").clip, std::nullopt);
  EXPECT_EQ(props("int_inventory").scale_y, 1);
}

TEST_F(Registry, LoadImplementationLoadsInitsAttachesAndPlaces) {
  stub("int_inventory");
  // The implementation gets no direction and no position here, so the test covers only loading,
  // attaching and the order of the calls.
  stubImpl("assets/interface/int_taskheader_inventory_impl", "int_inventory_impl", {}, {});
  call("WidgetAdd", {"InterfaceWidget_Inventory"});  // the front end's layout gives its root
  // The first argument names the widget, giving "int_inventory" and "int_inventory_impl"; the
  // second replaces the default file name under assets/interface.
  call("LoadImplementation", {"inventory", "int_taskheader_inventory_impl"});
  EXPECT_EQ(scene().parent("int_inventory_impl"), "int_inventory");
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"int_inventory_impl.Init",
                                                 "int_inventory_impl.WideScreenUpdate"}));
}

// Wide-screen shift: x = POSITION + DIRECTION x (application width - 1024) / 2, then the
// implementation's own re-layout.
TEST_F(Registry, WideScreenShift) {
  struct Case {
    const char* kind;
    rt::Value direction, position;
    bool wide;
    double expectedX;
  };
  // With a width of 1366 the shift is (1366 - 1024) / 2 = 171, so 956 becomes 1127 and 0 becomes
  // -171. A nil position counts as 0. On a normal screen the shift is 0, but x is still set to the
  // position.
  const Case cases[] = {
      {"button_info", 1, 956, true, 1127},
      {"button_info", 1, 956, false, 956},
      {"panel_notification", -1, 0, true, -171},
      {"button_reset", 1, {}, true, 171},
      {"map", 0, 300, true, 40},  // not shifted: keeps its layout position
      {"popup", {}, 300, true, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto& display = h.hp.display().info();
    display.wide_screen = c.wide;
    // The width is 1366 in the narrow case as well, so that case shows that the wide_screen flag
    // decides, not the width.
    display.screen_width = 1366;
    const std::string impl = std::string("int_") + c.kind + "_impl";
    stub(std::string("int_") + c.kind);
    stubImpl("assets/interface/" + impl, impl, c.direction, c.position);
    rec.calls.clear();
    call("LoadImplementation", {c.kind});
    // Loading has already placed the implementation once. Moving it to 40 shows what the explicit
    // update does: a direction of 0 or nil must leave 40 alone, even with a position of 300.
    scene().setProp(impl, "x", 40);
    // Drops the Init and the re-layout recorded during loading, so that the last check sees only
    // the explicit update.
    rec.calls.clear();
    call("WideScreenUpdate", {c.kind});
    EXPECT_EQ(props(impl).x, c.expectedX);
    EXPECT_EQ(rec.calls, std::vector<std::string>{impl + ".WideScreenUpdate"});
  }
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Uses a bare harness because the fixture would call Init itself; here only the launch of the game
// can have built the top layer.
TEST(InterfaceAtStart, TheFrameworkStartInitialisesTheInterface) {
  Harness h;
  h.game.launch();
  EXPECT_EQ(h.hp.scene().parent(kTopLock), "int_top");
  EXPECT_EQ(h.hp.scene().parent("int_top"), pf::roots::kInterface);
  EXPECT_EQ(h.rt.global("InterfaceWidget_Window"), rt::Value("InterfaceWidget_Window"));
}

}  // namespace
}  // namespace qv::test
