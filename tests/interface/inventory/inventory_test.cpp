// The inventory bar with its live look: adding, paging, removing, drag and drop, what holds the
// bar open with auto-hide on, task-header mode, the depth messages, and the look's key frames.
// Item sprites are made here as a chapter's inventory layout would hold them; scene objects fly
// in from a room group under the level hub.
#include "interface/overlay_fixture.h"
#include "platform/headless/transporter.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kBody = "int_inventory_impl";
constexpr const char* kRoot = "int_inventory";
constexpr double kOpenY = 672, kClosedY = 714;

class InventoryTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    h.rt.defineConstant("CURSOR_NULL", h.pf.cursors.load("", 0));
    scene().create("room", pf::ObjKind::Group, pf::roots::kLevelHub);
    add("InterfaceWidget_TaskHeader", 1);
    add("InterfaceWidget_Inventory", 3);
    // The first-item flag of every scene-to-slot request, then the request itself.
    auto inv = h.rt.module(kRoot);
    const rt::Value fly = inv->get("StdItemFlyAnimation");
    inv->set("StdItemFlyAnimation", rt::fn("test.fly", [this, fly](const rt::Args& a) {
               firstItemFlags.push_back(rt::arg(a, 3).toString());
               return h.rt.runHandler(fly, a);
             }));
  }

  // An item sprite as the chapter's inventory holds it, its own drop handler recording.
  void item(const std::string& name) {
    if (scene().exists(name)) return;
    scene().create(name, pf::ObjKind::Sprite, pf::roots::kLevelHub);
    scene().set(name, rt::Table{{"width", 60}, {"height", 60}});
    scene().setHandler(name, pf::PointerEvent::DragEnd,
                       rt::fn("own drop " + name, [this, name](const rt::Args&) {
                         drops.push_back(name);
                         if (consume) call(kRoot, "DeleteObject", {name});
                         return rt::Value();
                       }));
  }
  std::string sceneObject(const std::string& name, double x = 300, double y = 300) {
    scene().create(name, pf::ObjKind::Sprite, "room");
    scene().set(name, rt::Table{{"x", x}, {"y", y}, {"width", 50}, {"height", 50}});
    return name;
  }
  void addItem(const std::string& name, const std::string& object = "", rt::Value func = {}) {
    item(name);
    call(kRoot, "AddObject", {name, object, std::move(func)});
  }
  void autohide(bool on) { call(kRoot, "SetAutohide", {on}); }
  double bodyY() { return props(kBody).y; }
  std::string hub(const std::string& stem) { return "hub_int_inventory_" + stem; }
  Lines heldNames() {
    Lines out;
    const rt::Value list = call(kRoot, "GetInvObjects");
    for (const auto& e : list.table()->list())
      out.push_back(e["name"].str() + "@" + e["pos"].toString());
    return out;
  }
  // Closes the bar with auto-hide on and lets everything settle.
  void closedWithAutohide() {
    autohide(true);
    call(kRoot, "Hide", {false});
    tick(1);
    ASSERT_EQ(bodyY(), kClosedY);
  }
  // Presses an item, moves it off its slot and waits for the flight to the pointer.
  void pickUp(const std::string& name, bool wait = true) {
    const auto c = h.hp.pointer().centreOf(name);
    ASSERT_TRUE(c.has_value()) << name;
    h.hp.pointer().press(c->x, c->y);
    h.hp.pointer().move(c->x, c->y - 40);
    h.hp.pointer().move(500, 300);
    if (wait) tick(0.1);
  }
  void letGo() { h.hp.pointer().release(); }

  Lines firstItemFlags, drops;
  bool consume = false;
};

TEST_F(InventoryTest, AnItemFliesIntoItsSlotAndAnotherAddRaisesItsCount) {
  rt::Value counted = counter("end");
  addItem("inv_key", sceneObject("gfx_key"), counted);
  EXPECT_EQ(scene().parent("gfx_key"), "fly_int_inventory_key_1");
  EXPECT_EQ(scene().parent("inv_key"), "itm_int_inventory_key");
  EXPECT_EQ(scene().parent("itm_int_inventory_key"), "sub_int_inventory_key");
  EXPECT_EQ(props("itm_int_inventory_key").scale_x, 0.7);
  EXPECT_EQ(props("itm_int_inventory_key").depth, 13);
  EXPECT_EQ(props("spr_int_inventory_key_back").resource,
            "assets/interface/int_inventory/obj_frame");
  EXPECT_EQ(calls["end"], 0);
  tick(0.5);
  EXPECT_FALSE(scene().exists("gfx_key"));
  EXPECT_FALSE(scene().exists("fly_int_inventory_key_1"));
  EXPECT_EQ(calls["end"], 1);

  // A second piece of the same item: its slot, with the first-item flag 0, scrolled into view.
  for (int i = 1; i <= 8; ++i) addItem("inv_i" + std::to_string(i));
  tick(0.3);
  EXPECT_EQ(heldNames().front(), "inv_key@-1");
  addItem("inv_key", sceneObject("gfx_key_2"));
  EXPECT_EQ(firstItemFlags, (Lines{"1", "0"}));
  EXPECT_EQ(heldNames().front(), "inv_key@0");
  EXPECT_EQ(heldNames().size(), 9u);
  tick(0.5);
  EXPECT_FALSE(scene().exists("gfx_key_2"));
  EXPECT_EQ(scene().parent("inv_key"), "itm_int_inventory_key");
}

TEST_F(InventoryTest, AddsWithoutAFlight) {
  struct Case {
    const char* name;
    bool loading;
    bool withObject;
  };
  for (const auto& c :
       {Case{"while the level loads", true, true}, Case{"without a scene object", false, false}}) {
    SCOPED_TRACE(c.name);
    h.pf.level.setLoading(c.loading);
    calls.clear();
    const std::string stem = c.loading ? "a" : "b";
    const std::string obj = c.withObject ? sceneObject("gfx_" + stem) : "";
    addItem("inv_" + stem, obj, counter("end"));
    h.pf.level.setLoading(false);
    EXPECT_EQ(calls["end"], 1);  // at once
    if (c.withObject) {
      EXPECT_FALSE(scene().exists(obj));
    }
    EXPECT_FALSE(scene().exists("fly_int_inventory_" + stem + "_1"));
    EXPECT_EQ(h.hp.transporter().flightCount(), 0u);
  }
}

// A level load replays its takes and uses in one callback; the bar must move and fade as the
// same changes made one at a time leave it, halfway through the moves and at their end.
TEST_F(InventoryTest, ChangesDuringALevelLoadMoveTheBarAsTheyDoOneByOne) {
  using Step = std::pair<const char*, const char*>;  // "add" or "remove", and the item's stem
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  auto adds = [](int from, int to) {
    std::vector<Step> out;
    static const char* const kStems[] = {"", "i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9"};
    for (int i = from; i <= to; ++i) out.emplace_back("add", kStems[i]);
    return out;
  };
  auto join = [](std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"adds that scroll the window", adds(1, 9)},
      {"an item used up in between", join(adds(1, 8), {{"remove", "i3"}, {"add", "i9"}})},
      // The second piece of i1 scrolls back and fades i8 out on the right; the add after it
      // leaves i8 there without a fade of its own.
      {"a slot faded out by an add before the last",
       join(adds(1, 8), {{"add", "i1"}, {"add", "i2"}})},
      // The left arrow becomes usable on the eighth add and unusable again after the two removes.
      {"removes that bring every item back into view",
       join(adds(1, 9), {{"remove", "i1"}, {"remove", "i2"}})},
  };
  auto bar = [&] {
    Lines out;
    for (const auto& held : heldNames()) {
      const std::string stem = held.substr(4, held.find('@') - 4);
      const auto& p = props(hub(stem));
      out.push_back(held + " x=" + std::to_string(p.x) + " y=" + std::to_string(p.y) + " opacity=" +
                    std::to_string(p.opacity) + " scale=" + std::to_string(p.scale_x));
    }
    for (const std::string arrow : {"left", "right"}) {
      const std::string btn = "_int_inventory_btn_" + arrow;
      out.push_back(arrow + (props("obj" + btn).input ? " usable" : " not usable") +
                    (props("spr" + btn).visible ? " shown" : "") +
                    (props("spr" + btn + "_na").visible ? " greyed" : ""));
    }
    out.push_back("close test in " +
                  std::to_string(h.pf.timers.remaining("tmr_int_inventory_close_test")));
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Lines> seen[2];
    for (bool loading : {false, true}) {
      SCOPED_TRACE(loading ? "during a level load" : "one by one");
      dispatch([&] {
        h.pf.level.setLoading(loading);
        for (const auto& [op, stem] : c.steps) {
          if (std::string(op) == "add")
            addItem(std::string("inv_") + stem);
          else
            call(kRoot, "DeleteObject", {std::string("inv_") + stem});
        }
        h.pf.level.setLoading(false);
      });
      for (double step : {0.0, 0.15, 0.2}) {
        tick(step);
        seen[loading].push_back(bar());
      }
      for (const auto& held : heldNames())
        call(kRoot, "DeleteObject", {held.substr(0, held.find('@'))});
      tick(0.5);
    }
    EXPECT_EQ(seen[1], seen[0]);
  }
}

TEST_F(InventoryTest, TheEighthItemPagesTheWindowAndTheArrowsFollow) {
  for (int i = 1; i <= 7; ++i) addItem("inv_i" + std::to_string(i));
  tick(0.3);
  EXPECT_FALSE(props("obj_int_inventory_btn_left").input);
  EXPECT_TRUE(props("spr_int_inventory_btn_left_na").visible);
  EXPECT_EQ(props(hub("i7")).x, 510);
  EXPECT_EQ(props(hub("i4")).y, -15);
  addItem("inv_i8");
  // A click while the re-layout runs does nothing.
  call(kRoot, "ArrowClick", {"left"});
  tick(0.3);
  EXPECT_EQ(props(hub("i1")).x, -85);
  EXPECT_EQ(props(hub("i1")).opacity, 0);
  EXPECT_EQ(props(hub("i1")).scale_x, 0);
  EXPECT_EQ(props(hub("i1")).y, 2);  // no y target off the window
  EXPECT_EQ(props(hub("i8")).x, 510);
  EXPECT_TRUE(props("obj_int_inventory_btn_left").input);
  EXPECT_TRUE(props("spr_int_inventory_btn_left").visible);
  EXPECT_FALSE(props("spr_int_inventory_btn_left_na").visible);
  EXPECT_FALSE(props("obj_int_inventory_btn_right").input);
  // With the last item in the window the right arrow takes no clicks, and a call pages nothing.
  EXPECT_NE(hitAt("obj_int_inventory_btn_right"), "obj_int_inventory_btn_right");
  call(kRoot, "ArrowClick", {"right"});
  EXPECT_EQ(heldNames().front(), "inv_i1@-1");
  EXPECT_EQ(heldNames().back(), "inv_i8@6");

  click("obj_int_inventory_btn_left");
  EXPECT_EQ(sounds, (Lines{"snd assets/levels/common/audio/aud_menu_clk"}));
  tick(0.3);
  EXPECT_EQ(props(hub("i1")).x, 0);
  EXPECT_EQ(props(hub("i1")).opacity, 1);
  EXPECT_EQ(props(hub("i8")).x, 595);
  EXPECT_EQ(props(hub("i8")).opacity, 0);
  EXPECT_TRUE(props("obj_int_inventory_btn_right").input);
  EXPECT_FALSE(props("obj_int_inventory_btn_left").input);
  // At the left end the arrow takes no clicks, and a call pages nothing.
  EXPECT_NE(hitAt("obj_int_inventory_btn_left"), "obj_int_inventory_btn_left");
  call(kRoot, "ArrowClick", {"left"});
  EXPECT_EQ(heldNames().front(), "inv_i1@0");
}

TEST_F(InventoryTest, ItemsNotHeldChangeNothing) {
  addItem("inv_a");
  tick(0.3);
  call(kRoot, "ShowObject", {"inv_gone"});
  call(kRoot, "DeleteObject", {"inv_gone"});
  call(kRoot, "ShowObject", {"inv_a"});  // visible already
  EXPECT_EQ(heldNames(), (Lines{"inv_a@0"}));
  // Nothing is moving: a page would be taken at once.
  EXPECT_FALSE(h.pf.anim.running(hub("a"), pf::Channel::X));
}

TEST_F(InventoryTest, AnItemWithoutASpriteStillGetsItsSlotAndOneReportPerWrite) {
  call(kRoot, "AddObject", {"inv_ghost", ""});
  EXPECT_EQ(heldNames(), (Lines{"inv_ghost@0"}));
  // The bar's own write of the drag flag and the slot's placing of the item: one line each.
  EXPECT_EQ(h.countLogged("set: no object 'inv_ghost'"), 2u);
  EXPECT_EQ(props("itm_int_inventory_ghost").depth, 13);
  EXPECT_EQ(props("spr_int_inventory_ghost_back").resource,
            "assets/interface/int_inventory/obj_frame");
  call(kRoot, "DeleteObject", {"inv_ghost"});
  EXPECT_TRUE(heldNames().empty());
  EXPECT_FALSE(scene().exists(hub("ghost")));
}

TEST_F(InventoryTest, RemovingKeepsTheWindowFullFromTheLeft) {
  for (int i = 1; i <= 9; ++i) addItem("inv_i" + std::to_string(i));
  tick(0.3);
  EXPECT_EQ(heldNames()[2], "inv_i3@0");  // L = 2
  call(kRoot, "DeleteObject", {"inv_i5"});
  tick(0.3);
  EXPECT_EQ(heldNames()[1], "inv_i2@0");
  EXPECT_FALSE(scene().exists("inv_i5"));
  EXPECT_FALSE(scene().exists(hub("i5")));
  // An item right of the window leaves the window where it is; the last one empties the bar.
  for (int i : {1, 2, 3, 4, 6, 7, 8, 9}) call(kRoot, "DeleteObject", {"inv_i" + std::to_string(i)});
  tick(0.3);
  EXPECT_TRUE(heldNames().empty());
  EXPECT_FALSE(props("obj_int_inventory_btn_left").input);
  EXPECT_FALSE(props("obj_int_inventory_btn_right").input);
}

TEST_F(InventoryTest, ADropTheHandlerConsumesEndsWithoutAReturnFlight) {
  addItem("inv_key");
  tick(0.3);
  consume = true;
  pickUp("inv_key");
  EXPECT_EQ(call(kRoot, "GetDraggingObject"), rt::Value("inv_key"));
  EXPECT_EQ(cursorPath(), h.pf.cursors.path(h.rt.global("CURSOR_NULL").integer()));
  letGo();
  EXPECT_EQ(drops, (Lines{"inv_key"}));
  EXPECT_FALSE(scene().exists("inv_key"));
  EXPECT_EQ(h.hp.transporter().flightCount(), 0u);
  EXPECT_EQ(cursorPath(), h.pf.cursors.path(h.rt.global("CURSOR_DEFAULT").integer()));
  EXPECT_TRUE(call(kRoot, "GetDraggingObject").isNil());
  // The flight count is unchanged: with auto-hide on the bar closes.
  autohide(true);
  call(kRoot, "Hide", {false});
  tick(1);
  EXPECT_EQ(bodyY(), kClosedY);
}

TEST_F(InventoryTest, ADropOnTheSceneryFliesBackAndThenTheBarCloses) {
  addItem("inv_key");
  tick(0.3);
  autohide(true);
  for (bool early : {false, true}) {
    SCOPED_TRACE(early ? "dropped before the drag flight ended" : "dropped when held");
    drops.clear();
    pickUp("inv_key", !early);
    EXPECT_EQ(scene().parent("itm_int_inventory_key"), pf::roots::kTransporter);
    const pf::Vec2 sprite = scene().positionIn("inv_key", "");
    if (!early) {
      EXPECT_EQ(sprite, (pf::Vec2{500, 300}));  // under the pointer, moved once
    }
    letGo();
    // A second drop report during the return flight is ignored.
    dispatch([&] { h.rt.runHandler(scene().handler("inv_key", pf::PointerEvent::DragEnd)); });
    EXPECT_EQ(drops, (Lines{"inv_key"}));
    tick(0.2);
    EXPECT_EQ(scene().parent("itm_int_inventory_key"), "sub_int_inventory_key");
    EXPECT_EQ(props("itm_int_inventory_key").x, 0);
    EXPECT_EQ(props("itm_int_inventory_key").scale_x, 0.7);
    EXPECT_TRUE(props("inv_key").input);
    tick(0.09);
    EXPECT_EQ(bodyY(), kOpenY);
    tick(0.02);
    tick(0.6);
    EXPECT_EQ(bodyY(), kClosedY);
    call(kRoot, "Show", {true});
    tick(0.6);
  }
}

TEST_F(InventoryTest, WhatHoldsTheBarOpenWithAutohideOn) {
  struct Case {
    const char* name;
    std::function<void()> hold, release;
  };
  const Case cases[] = {
      {"a flight", [&] { addItem("inv_f", sceneObject("gfx_f")); }, [&] { tick(0.5); }},
      {"a drag", [&] { pickUp("inv_key"); },
       [&] {
         letGo();
         tick(0.2);
       }},
      {"the pointer-over flag",
       [&] {
         closedWithAutohide();
         call(kRoot, "Show", {true});
         tick(0.6);
       },
       [&] { call(kRoot, "Hide", {false}); }},
      {"task-header mode", [&] { call(kRoot, "ShowForTaskHeader"); },
       [&] {
         call(kRoot, "HideForTaskHeader");
         tick(1.2);
       }},
  };
  addItem("inv_key");
  tick(0.3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    autohide(false);
    call(kRoot, "Show", {false});
    tick(0.6);
    autohide(true);
    c.hold();
    call(kRoot, "Hide");
    tick(1);
    EXPECT_NE(bodyY(), kClosedY);
    c.release();
    call(kRoot, "Hide");
    tick(1);
    EXPECT_EQ(bodyY(), kClosedY);
  }
}

TEST_F(InventoryTest, AnOpeningByThePanelClosesByItselfAfterTenSeconds) {
  closedWithAutohide();
  click("obj_int_inventory_panel");
  tick(0.6);
  EXPECT_EQ(bodyY(), kOpenY);
  EXPECT_TRUE(props("spr_int_inventory").input);
  tick(9.9);
  EXPECT_EQ(bodyY(), kOpenY);
  tick(0.2 + 0.6);
  EXPECT_EQ(bodyY(), kClosedY);
}

TEST_F(InventoryTest, OverlappingAddsOfOneItemBothRunTheLaterEndFunction) {
  addItem("inv_key", sceneObject("gfx_key_1"), counter("first"));
  tick(0.2);
  addItem("inv_key", sceneObject("gfx_key_2"), counter("second"));
  tick(0.6);
  EXPECT_EQ(calls["first"], 0);
  EXPECT_EQ(calls["second"], 2);
  EXPECT_FALSE(scene().exists("fly_int_inventory_key_1"));
  EXPECT_FALSE(scene().exists("fly_int_inventory_key_2"));
}

TEST_F(InventoryTest, AnItemRemovedWhileItFliesIn) {
  addItem("inv_key", sceneObject("gfx_key"), counter("end"));
  tick(0.2);
  call(kRoot, "DeleteObject", {"inv_key"});
  autohide(true);
  tick(0.3);
  EXPECT_EQ(calls["end"], 0);
  EXPECT_FALSE(scene().exists("gfx_key"));
  EXPECT_FALSE(scene().exists("fly_int_inventory_key_1"));
  tick(1);
  EXPECT_EQ(bodyY(), kClosedY);  // the flight no longer holds the bar
}

TEST_F(InventoryTest, LeavingTaskHeaderMode) {
  addItem("inv_key");
  tick(0.3);
  for (bool autohideOn : {true, false}) {
    SCOPED_TRACE(autohideOn ? "auto-hide on" : "auto-hide off");
    autohide(autohideOn);
    call(kRoot, "ShowForTaskHeader");
    tick(0.6);
    EXPECT_EQ(bodyY(), 830);
    EXPECT_FALSE(props(kBody).visible);
    tick(0.6);
    EXPECT_EQ(bodyY(), 596);
    call(kRoot, "HideForTaskHeader");
    tick(0.6);
    EXPECT_TRUE(props(kBody).visible);
    tick(0.6);
    EXPECT_EQ(bodyY(), kClosedY);
    EXPECT_EQ(props("itm_int_inventory_key").scale_x, 0);
    tick(0.6);
    EXPECT_EQ(bodyY(), autohideOn ? kClosedY : kOpenY);
    EXPECT_EQ(props("itm_int_inventory_key").scale_x, autohideOn ? 0 : 0.7);
  }
  // Open after the header with auto-hide off: switching it on closes the bar.
  autohide(true);
  call(kRoot, "Hide", {false});
  tick(0.7);
  EXPECT_EQ(bodyY(), kClosedY);
}

TEST_F(InventoryTest, TheDepthMessagesMoveTheBarByOne) {
  EXPECT_EQ(props(kRoot).depth, 3);
  h.pf.bus.send("Command_Inventory_IncreaseZ", rt::newTable());
  EXPECT_EQ(props(kRoot).depth, 4);
  h.pf.bus.send("Command_Inventory_DecreaseZ", rt::newTable());
  EXPECT_EQ(props(kRoot).depth, 3);
}

// The fault the bar had with one timer for the close test and the re-layout: a re-layout started
// within 0.1 s of a close request replaced the close test, and the bar stayed in sight.
TEST_F(InventoryTest, ACloseRequestFollowedByARelayoutStillCloses) {
  for (int i = 1; i <= 8; ++i) addItem("inv_i" + std::to_string(i));
  tick(0.3);
  autohide(true);
  call(kRoot, "Hide", {false});
  tick(0.05);
  call(kRoot, "ArrowClick", {"left"});
  tick(1);
  EXPECT_EQ(bodyY(), kClosedY);
}

TEST_F(InventoryTest, TheLooksKeyFrames) {
  addItem("inv_key");
  tick(0.3);
  closedWithAutohide();
  EXPECT_EQ(props("itm_int_inventory_key").scale_x, 0);
  EXPECT_EQ(props("spr_int_inventory_key_back").scale_x, 0);
  call(kRoot, "Show", {true});
  tick(0.3);
  EXPECT_GT(bodyY(), kOpenY);
  EXPECT_LT(bodyY(), kClosedY);
  tick(0.3);
  EXPECT_EQ(bodyY(), kOpenY);
  EXPECT_EQ(props("itm_int_inventory_key").scale_x, 0.7);
  EXPECT_EQ(props("spr_int_inventory_key_back").scale_x, 1);
  // Leaving an item is a close request that clears the pointer-over flag: the bar closes.
  pointTo("inv_key");
  pointTo("");
  tick(0.1 + 0.6);
  EXPECT_EQ(bodyY(), kClosedY);

  // Hover with auto-hide off: one of three sounds each time, zoom to 0.8 in 0.15 s and back.
  autohide(false);
  call(kRoot, "Show");
  tick(0.6);
  sounds.clear();
  for (int i = 0; i < 2; ++i) {
    pointTo("inv_key");
    tick(0.15);
    EXPECT_EQ(props("itm_int_inventory_key").scale_x, 0.8);
    pointTo("");
    tick(0.15);
    EXPECT_EQ(props("itm_int_inventory_key").scale_x, 0.7);
  }
  ASSERT_EQ(sounds.size(), 2u);
  for (const auto& s : sounds)
    EXPECT_TRUE(s.starts_with("snd assets/levels/common/audio/aud_game_arrow_stuff_inv_")) << s;
  EXPECT_EQ(bodyY(), kOpenY);
}

TEST_F(InventoryTest, TheVisibilityRuleOnShowing) {
  struct Case {
    const char* name;
    const char* progress;
    bool toTrophyRoom;
    bool visible, input;
  };
  const Case cases[] = {
      {"a replay shows it with its input as it was", "secret", true, true, false},
      {"on the way into a trophy room nothing changes", "std", true, false, false},
      {"otherwise it shows and takes input", "std", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    closedWithAutohide();
    scene().set(kBody, rt::Table{{"visible", false}, {"input", false}});
    h.pf.profiles.record()->set("currentprogress", c.progress);
    impl->set("go_acievements", c.toTrophyRoom);
    call(kRoot, "Show", {true});
    EXPECT_EQ(props(kBody).visible, c.visible);
    EXPECT_EQ(props(kBody).input, c.input);
    call(kRoot, "Hide", {false});
    tick(1);
  }
}

TEST_F(InventoryTest, AHalfFadedFocusComesBackFromWhereItStands) {
  pointTo("obj_int_inventory_btn_global_task");
  EXPECT_EQ(cursorPath(), h.pf.cursors.path(h.rt.global("CURSOR_HAND").integer()));
  tick(0.3);
  EXPECT_EQ(props("spr_int_inventory_btn_global_task_focus").opacity, 1);
  pointTo("");
  scene().setProp("spr_int_inventory_btn_global_task_focus", "opacity", 0.5);
  pointTo("obj_int_inventory_btn_global_task");
  tick(0.15);
  EXPECT_EQ(props("spr_int_inventory_btn_global_task_focus").opacity, 1);
  // The global task lives in a later subsystem: the click reaches nothing but still sounds.
  click("obj_int_inventory_btn_global_task");
  click("obj_int_inventory_btn_clues");
  EXPECT_EQ(sounds, (Lines{"snd assets/levels/common/audio/aud_menu_clk",
                           "snd assets/levels/common/audio/aud_menu_clk"}));
}

// Without a task header the bar gets the plain look.
class PlainInventoryTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    add("InterfaceWidget_Inventory", 3);
  }
  void addItem(const std::string& name) {
    scene().create(name, pf::ObjKind::Sprite, pf::roots::kLevelHub);
    scene().set(name, rt::Table{{"width", 60}, {"height", 60}});
    call(kRoot, "AddObject", {name, ""});
  }
  double bodyY() { return props(kBody).y; }
};

TEST_F(PlainInventoryTest, FlatSlotsParkedSpritesAndFairies) {
  EXPECT_EQ(props(kBody).y, 705);
  EXPECT_TRUE(h.rt.global(kBody).get("DONT_DELETE_ITEMS").truthy());
  for (const char* item : {"inv_a", "inv_b"}) addItem(item);
  tick(0.3);
  EXPECT_EQ(props("hub_int_inventory_b").x, 100);
  EXPECT_EQ(props("hub_int_inventory_b").y, 0);

  // With auto-hide on the bar closes 0.1 s after the pointer left it; the fairies fly meanwhile.
  call(kRoot, "SetAutohide", {true});
  pointTo("spr_int_inventory");
  pointTo("");
  tick(0.1);
  tick(0.3);
  EXPECT_TRUE(props("obj_int_inventory_fairy").active);
  tick(0.3);
  EXPECT_EQ(bodyY(), 778);
  EXPECT_EQ(props("itm_int_inventory_a").scale_x, 0.7);  // items keep their size
  EXPECT_EQ(props("spr_int_inventory_a_back").scale_x, 1);
  tick(1);
  EXPECT_FALSE(props("obj_int_inventory_fairy").active);
  // The pointer over the bar opens it.
  pointTo("spr_int_inventory");
  tick(0.6);
  EXPECT_EQ(bodyY(), 705);

  // A removed item's sprite is parked, not deleted, with its own (here: no) handlers back: a
  // press on it no longer starts a drag out of the bar.
  call(kRoot, "DeleteObject", {"inv_a"});
  EXPECT_EQ(scene().parent("inv_a"), "int_inventory_items_hub");
  EXPECT_FALSE(scene().exists("hub_int_inventory_a"));
  for (pf::PointerEvent ev : {pf::PointerEvent::DragStart, pf::PointerEvent::DragEnd,
                              pf::PointerEvent::Enter, pf::PointerEvent::Leave})
    EXPECT_TRUE(scene().handler("inv_a", ev).isNil()) << static_cast<int>(ev);

  // Task-header mode moves nothing and still reports.
  call(kRoot, "ShowForTaskHeader");
  call(kRoot, "HideForTaskHeader");
  tick(1.2);
  EXPECT_EQ(bodyY(), 705);
}

TEST_F(PlainInventoryTest, ArrowsPageOnPointerDownWithoutASound) {
  for (int i = 1; i <= 8; ++i) addItem("inv_i" + std::to_string(i));
  tick(0.3);
  EXPECT_FALSE(props("spr_int_inventory_btn_left_na").visible);
  EXPECT_TRUE(props("spr_int_inventory_btn_right_na").visible);
  EXPECT_EQ(props("hub_int_inventory_i1").x, -100);
  const auto c = h.hp.pointer().centreOf("obj_int_inventory_btn_left");
  ASSERT_TRUE(c.has_value());
  h.hp.pointer().press(c->x, c->y);
  tick(0.3);
  EXPECT_EQ(props("hub_int_inventory_i1").x, 0);
  h.hp.pointer().release();
  EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace qv::test
