// The item panel with its look under the task header, on a small scene "ho_test" registered
// here: a group "obj_test_items" of pictures "itm_test_i<k>", the scene objects "obj_test_i<k>"
// to find with their shadows, and recording stand-ins for the glue's item operations and the
// completion. Placement and paging, removal with its window rules, drag and fly-back, the hint,
// closing, completion, the developer key, and the look's slides, highlights and find flights.
#include <cmath>

#include "interface/itempanel/itempanel_fixture.h"
#include "platform/transporter.h"

namespace qv::test {
namespace {

constexpr const char* kPanel = "int_itempanel";
constexpr const char* kLook = "int_itempanel_impl";

// An item's hub carries its slot: position, scale and opacity are read from it. The holder has a
// scale of its own, 0.75 at rest, and is the node that flies while its picture is dragged, so the
// tests check the two apart.
std::string hub(int k) {
  return "hub_int_itempanel_test_i" + std::to_string(k);
}
std::string holder(int k) {
  return "itm_int_itempanel_test_i" + std::to_string(k);
}

// Recorded calls go to the journal as lines of text. take() hands these lines over and empties the
// list, so an expectation covers what happened since the last take(), in order.
class ItempanelTest : public ItempanelFixture {
 protected:
  void SetUp() override {
    ItempanelFixture::SetUp();
    ho = rt::newTable();
    h.rt.setGlobal("ho_test", ho);
    // The glue's item side as far as the panel reaches it: a removal takes the picture off.
    glue = rt::newTable();
    // Calls back into the panel's DeleteObject, so a find that ends here really takes the picture
    // out of the list. The journal line also says whether the object named by arriving still
    // exists at that moment, which fixes the order of removal and deletion.
    glue->set("ItemPanelItemRemove",
              rt::fn("interface_impl.ItemPanelItemRemove", [this](const rt::Args& a) {
                const std::string pic = rt::arg(a, 0).toString();
                journal.push_back("ItemPanelItemRemove " + pic + " " + rt::arg(a, 1).toString() +
                                  (h.pf.scene.exists(arriving) ? " object there" : ""));
                h.rt.require(kPanel, "DeleteObject", {pic});
                return rt::Value();
              }));
    glue->set("ItemPanelItemEnableToUse",
              rt::fn("interface_impl.ItemPanelItemEnableToUse", [this](const rt::Args& a) {
                journal.push_back("ItemPanelItemEnableToUse " + rt::arg(a, 0).toString());
                return rt::Value();
              }));
    glue->set("ItemPanelHide", rt::fn("interface_impl.ItemPanelHide", [this](const rt::Args&) {
                journal.push_back("ItemPanelHide");
                return rt::Value();
              }));
    h.rt.setGlobal("interface_impl", glue);
    // The progress entry of the test scene, under the mode that currentprogress names. entry()
    // returns this same table, so a case can give it item_parts and the panel then reads a
    // colour-in scene.
    auto record = rt::newTable({{"currentprogress", "std"}});
    rt::ensureTable(rt::ensureTable(record, "progress"), "std")
        ->set("win_test", rt::newTable({{"done", 0}, {"start", 1}, {"found", rt::newTable()}}));
    h.pf.profiles.setRecord(record);
    add("InterfaceWidget_TaskHeader", 1);
    call("interface", "WidgetAdd",
         {"InterfaceWidget_ItemPanel", 3, "assets/interface/int_itempanel"});
    scene().create(kItems, pf::ObjKind::Group, pf::roots::kLevelHub);
    // A part picture for the colour-in cases. It starts at opacity 0, so any later value shows how
    // far its fade has come.
    scene().create("itm_test_i1_2", pf::ObjKind::Sprite, kItems);
    scene().setProp("itm_test_i1_2", "opacity", 0);
  }

  // `n` items: pictures in the items group, scene objects that take input, with shadows. What
  // an earlier case took away is made again.
  rt::TablePtr items(int n) {
    auto list = rt::newTable();
    for (int k = 1; k <= n; ++k) {
      // The properties are set only when create makes a new object. A picture or object that
      // survived an earlier case keeps the input flag it was given there, so cases that depend on
      // the flag set it themselves.
      if (scene().create(picture(k), pf::ObjKind::Sprite, kItems))
        scene().set(picture(k), rt::Table{{"width", 60}, {"height", 40}, {"input", false}});
      if (scene().create(object(k), pf::ObjKind::Sprite, pf::roots::kLevelHub))
        scene().set(object(k),
                    rt::Table{{"x", 100 + 10 * k}, {"y", 300}, {"width", 20}, {"height", 20}});
      scene().create(object(k) + "_shadow", pf::ObjKind::Sprite, pf::roots::kLevelHub);
      list->push(rt::newTable({{"name", picture(k)}, {"marked", 0}, {"hint", object(k)}}));
    }
    return list;
  }
  // Between the cases of a table: the panel closed, the scene as SetUp left it.
  void reset() {
    // The tick after Hide has to cover the whole closing slide, because the pictures return to
    // their group only at its end. take() comes last, so that nothing the closing recorded leaks
    // into the next case.
    scriptRandom();
    call(kPanel, "Hide");
    tick(1.2);
    current = "ho_test";
    ho->set("use_ho_items", rt::Value());
    entry()->set("item_parts", rt::Value());
    scene().setProp("itm_test_i1_2", "opacity", 0);
    take();
  }
  // 1.2 is the full length of the opening. Before that the panel takes no input and its look is
  // still on the way.
  void show(const rt::TablePtr& list) {
    call(kPanel, "Show", {list});
    tick(1.2);
  }
  // The slot each listed picture stands at after the moves, by its hub's x.
  std::vector<int> slots(int n) {
    // Slots lie 85 apart, so x 510 gives 6, the last visible slot, and x 595 gives 7, the waiting
    // place on the right. Items paged off on the left all stand at x -85 and give -1. A removed
    // item has no hub and gives 99.
    std::vector<int> out;
    for (int k = 1; k <= n; ++k)
      out.push_back(scene().exists(hub(k)) ? static_cast<int>(std::lround(props(hub(k)).x / 85))
                                           : 99);
    return out;
  }
  // An arrow counts as on only when it is both shown and takes input, so a visible arrow that
  // cannot be pressed reads as off.
  std::pair<bool, bool> arrows() {
    return {
        props("obj_int_itempanel_btn_left").visible && props("obj_int_itempanel_btn_left").input,
        props("obj_int_itempanel_btn_right").visible && props("obj_int_itempanel_btn_right").input};
  }
  rt::TablePtr entry() {
    return rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std", "win_test"}).table();
  }
  // The completion request notes how far the colour-in part sprite has faded in.
  std::string onCompletion() override {
    return " part " + rt::formatNumber(props("itm_test_i1_2").opacity);
  }

  rt::TablePtr ho, glue;
  std::string arriving;  // the scene object whose presence at a removal is noted
};

TEST_F(ItempanelTest, TheFirstPlacementPutsSevenOnTheArchAndTheRestRightOfTheWindowAtScale0) {
  // The height of each visible slot from left to right. The middle slot is the highest at -8, and
  // both ends lie at 6.
  const double arch[] = {6, -2, -6, -8, -6, -2, 6};
  for (int n : {9, 12}) {
    SCOPED_TRACE(n);
    reset();
    // No tick follows, so the checks in the loop read the placement as Show itself leaves it,
    // before any animation has run.
    call(kPanel, "Show", {items(n)});
    EXPECT_EQ(h.pf.scene.parent(kItems), "interface_hub");
    for (int k = 1; k <= n; ++k) {
      SCOPED_TRACE(k);
      const auto& p = props(hub(k));
      EXPECT_EQ(h.pf.scene.parent(picture(k)), holder(k));
      EXPECT_DOUBLE_EQ(props(holder(k)).scale_x, 0.75);
      EXPECT_FALSE(props(picture(k)).input);  // the scene's own input flag is left alone
      if (k <= 7) {
        EXPECT_DOUBLE_EQ(p.x, 85 * (k - 1));
        EXPECT_DOUBLE_EQ(p.y, arch[k - 1]);
        EXPECT_DOUBLE_EQ(p.scale_x, 1);
        EXPECT_DOUBLE_EQ(p.opacity, 1);
      } else {
        EXPECT_DOUBLE_EQ(p.x, 595);
        EXPECT_DOUBLE_EQ(p.scale_x, 0);
        EXPECT_DOUBLE_EQ(p.opacity, 0);
      }
    }
    EXPECT_EQ(arrows(), std::pair(false, true));
  }
  // The hit area is the picture's size centred on the holder: 60 by 40 gives a corner at -30, -20.
  EXPECT_EQ(*props(holder(1)).hit, (pf::Rect{-30, -20, 60, 40}));
  EXPECT_EQ(props("spr_int_itempanel_test_i1_back").y, -4);
  EXPECT_EQ(h.rt.global(kPanel).get("already_hide"), rt::Value(false));
  // Input only once the slide has ended.
  EXPECT_FALSE(props(kPanel).input);
  // These two ticks bracket the end of the opening: 1.19 is just short of it and 1.21 just past.
  // The look then rests at y 639, its shown place.
  tick(1.19);
  EXPECT_FALSE(props(kPanel).input);
  tick(0.02);
  EXPECT_TRUE(props(kPanel).input);
  EXPECT_DOUBLE_EQ(props(kLook).y, 639);
}

// L is the number of items paged off on the left. It runs from 0 to the item count less seven, so
// nine items stop at L = 2 and the third press to the right changes nothing. At that end the right
// arrow is off and items 1 and 2 share the place at -1.
TEST_F(ItempanelTest, PagingMovesOneSlotAndStopsAtEitherEnd) {
  struct Case {
    const char* what;
    int n;
    std::vector<const char*> clicks;
    std::vector<int> slots;
    std::pair<bool, bool> arrows;
  };
  const Case cases[] = {
      {"right at L = 0", 12, {"right"}, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7}, {true, true}},
      {"left at L = 0", 12, {"left"}, {0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7}, {false, true}},
      {"right at the end",
       9,
       {"right", "right", "right"},
       {-1, -1, 0, 1, 2, 3, 4, 5, 6},
       {true, false}},
      {"back left", 9, {"right", "left"}, {0, 1, 2, 3, 4, 5, 6, 7, 7}, {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    show(items(c.n));
    for (const char* side : c.clicks) {
      call(kPanel, "ArrowClick", {side});
      // One page step takes at most 0.3, so the next press starts from items at rest.
      tick(0.3);
    }
    EXPECT_EQ(slots(c.n), c.slots);
    EXPECT_EQ(arrows(), c.arrows);
  }
}

TEST_F(ItempanelTest, APageStepShrinksTheLeavingItemAndGrowsTheEnteringOne) {
  show(items(12));
  call(kPanel, "ArrowClick", {"right"});
  // Half way through the step both items are partly scaled, the one leaving on the left and the
  // one entering on the right. The second half must land exactly on the slot values.
  tick(0.15);
  EXPECT_GT(props(hub(1)).scale_x, 0);
  EXPECT_GT(props(hub(8)).scale_x, 0);
  EXPECT_LT(props(hub(8)).scale_x, 1);
  tick(0.15);
  EXPECT_EQ(std::pair(props(hub(1)).x, props(hub(1)).y), std::pair(-85.0, 16.0));
  EXPECT_DOUBLE_EQ(props(hub(1)).scale_x, 0);
  EXPECT_DOUBLE_EQ(props(hub(1)).opacity, 0);
  EXPECT_EQ(std::pair(props(hub(8)).x, props(hub(8)).y), std::pair(510.0, 6.0));
  EXPECT_DOUBLE_EQ(props(hub(8)).scale_x, 1);
  EXPECT_DOUBLE_EQ(props(hub(8)).opacity, 1);
  EXPECT_DOUBLE_EQ(props(hub(2)).y, 6);  // item 2 now stands on slot 0
}

// With L = 0 the items after the gap move left, so removing 3 of nine brings item 4 to slot 2.
// With L = 2 and ten items, removing 5 lowers L to 1 instead: items 2, 3 and 4 move right to slots
// 0, 1 and 2, while 6 to 9 stay put. A removal left of the window also lowers L, and the visible
// items do not move.
TEST_F(ItempanelTest, RemovalClosesTheGapByTheWindowRules) {
  struct Case {
    const char* what;
    int n, pagesRight, removed;
    std::vector<int> slots;  // 99: taken off
    std::pair<bool, bool> arrows;
  };
  const Case cases[] = {
      {"visible at L = 0, nine items", 9, 0, 3, {0, 1, 99, 2, 3, 4, 5, 6, 7}, {false, true}},
      {"visible at L = 2, ten items", 10, 2, 5, {-1, 0, 1, 2, 99, 3, 4, 5, 6, 7}, {true, true}},
      {"left of the window", 10, 2, 1, {99, -1, 0, 1, 2, 3, 4, 5, 6, 7}, {true, true}},
      {"right of the window", 10, 0, 9, {0, 1, 2, 3, 4, 5, 6, 7, 99, 7}, {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    show(items(c.n));
    for (int i = 0; i < c.pagesRight; ++i) {
      call(kPanel, "ArrowClick", {"right"});
      tick(0.3);
    }
    call(kPanel, "DeleteObject", {picture(c.removed)});
    // The picture is gone as soon as DeleteObject returns. Only the closing of the gap takes time.
    EXPECT_FALSE(scene().exists(picture(c.removed)));
    tick(0.3);
    EXPECT_EQ(slots(c.n), c.slots);
    EXPECT_EQ(arrows(), c.arrows);
  }
}

TEST_F(ItempanelTest, RequestsOnAClosedPanelOrForAPictureNotListedDoNothing) {
  call(kPanel, "DeleteObject", {picture(1)});
  call(kPanel, "ShowHoHint");
  call(kPanel, "TryCompleteHo");
  call(kPanel, "Hide");  // before any opening
  EXPECT_FALSE(h.pf.anim.running(kLook, pf::Channel::Y));
  EXPECT_TRUE(take().empty());
  show(items(3));
  scene().create("itm_test_other", pf::ObjKind::Sprite, kItems);
  // This picture exists in the items group but not in the list given to Show, so the panel must
  // leave it where it is.
  call(kPanel, "DeleteObject", {"itm_test_other"});
  EXPECT_EQ(h.pf.scene.parent("itm_test_other"), kItems);
  call(kPanel, "TryCompleteHo");  // pictures left
  EXPECT_TRUE(take().empty());
  // No tick separates the removals from the request, so completion depends on the list being empty
  // and not on the moves that close the gaps.
  for (int k = 1; k <= 3; ++k) call(kPanel, "DeleteObject", {picture(k)});
  call(kPanel, "TryCompleteHo");
  EXPECT_EQ(take(), (Lines{"Event_DialogHo_Show part 0"}));
}

// Closing has two stages. Handlers, dragging and input change at once, while the pictures stay in
// their holders until the slide is over. Moving them earlier would take them off a panel that is
// still in view.
TEST_F(ItempanelTest, ClosingGivesTheHandlersBackAndThePicturesToTheirGroupAfterTheSlide) {
  auto list = items(9);
  scene().setHandler(picture(2), pf::PointerEvent::DragStart, rt::Value("scene.OwnDrag()"));
  show(list);
  call(kPanel, "DeleteObject", {picture(1)});
  call(kPanel, "Hide");
  EXPECT_EQ(scene().handler(picture(2), pf::PointerEvent::DragStart), rt::Value("scene.OwnDrag()"));
  EXPECT_TRUE(scene().handler(picture(3), pf::PointerEvent::Enter).isNil());
  EXPECT_TRUE(props(picture(2)).drag_enabled);
  EXPECT_FALSE(props(kPanel).input);
  EXPECT_EQ(h.rt.global(kPanel).get("already_hide"), rt::Value(true));
  // Picture 1 has been deleted, yet the list that was passed in still has nine entries. The panel
  // must therefore count what is left without shortening the caller's list.
  EXPECT_EQ(h.rt.global(kPanel).get("ho_items").table()->length(), 9u);  // kept whole
  tick(0.6);
  EXPECT_DOUBLE_EQ(props(kLook).y, 830);
  // If this call started the slide anew, the panel would still be visible after the last tick,
  // 1.21 after the first Hide.
  call(kPanel, "Hide");  // the second closing does nothing
  tick(0.59);
  EXPECT_EQ(h.pf.scene.parent(picture(2)), holder(2));
  EXPECT_TRUE(props(kPanel).visible);
  tick(0.02);
  EXPECT_FALSE(props(kPanel).visible);
  EXPECT_FALSE(props(kPanel).active);
  // Starts at 2 because picture 1 was deleted while the panel was open.
  for (int k = 2; k <= 9; ++k) EXPECT_EQ(h.pf.scene.parent(picture(k)), kItems) << k;
  EXPECT_FALSE(scene().exists(hub(2)));
  EXPECT_EQ(h.pf.scene.parent(kItems), "interface_hub");  // hidden with the panel
  EXPECT_FALSE(h.pf.scene.isShown(kItems));
}

// Each own handler notes whether the picture takes input when it runs. OwnDrag and OwnDrop are
// recorded without it, which shows that the panel's part, switching input off, ran first. Input is
// back once each flight has ended.
TEST_F(ItempanelTest, ADraggedPictureFliesBackToItsSlotWithTheOwnHandlersRunAfterThePanels) {
  h.module("assets/test/scene", "scene", [this](rt::Table& t) {
    for (const char* op : {"OwnDrag", "OwnDrop", "OwnEnter"})
      t.set(op, rt::fn(op, [this, op](const rt::Args& a) {
              journal.push_back(std::string(op) + " " + rt::arg(a, 0).toString() +
                                (props(picture(1)).input ? " input" : ""));
              return rt::Value();
            }));
  });
  h.rt.load("assets/test/scene");
  auto list = items(2);
  scene().setProp(picture(1), "input", true);
  scene().setHandler(picture(1), pf::PointerEvent::DragStart,
                     rt::Value("scene.OwnDrag('itm_test_i1')"));
  scene().setHandler(picture(1), pf::PointerEvent::DragEnd,
                     rt::Value("scene.OwnDrop('itm_test_i1')"));
  scene().setHandler(picture(1), pf::PointerEvent::Enter,
                     rt::Value("scene.OwnEnter('itm_test_i1')"));
  show(list);
  // Hovering raises the holder from 0.75 to 0.85. The drop has to undo that as well, so the scale
  // is checked again after the flight back.
  call(kPanel, "ItemMouseEnter", {picture(1)});
  tick(0.15);
  EXPECT_DOUBLE_EQ(props(holder(1)).scale_x, 0.85);
  call(kPanel, "StartDrag", {picture(1)});
  EXPECT_TRUE(h.pf.transporter.flying(holder(1)));
  tick(0.2);
  EXPECT_TRUE(props(picture(1)).input);
  call(kPanel, "StopDrag", {picture(1)});
  tick(0.2);
  // The flight ends with the holder under its own sub node again. A holder left elsewhere would no
  // longer move with its slot.
  EXPECT_EQ(h.pf.scene.parent(holder(1)), "sub_int_itempanel_test_i1");
  EXPECT_DOUBLE_EQ(props(holder(1)).scale_x, 0.75);
  EXPECT_TRUE(props(picture(1)).input);
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
  EXPECT_EQ(take(),
            (Lines{"OwnEnter itm_test_i1 input", "OwnDrag itm_test_i1", "OwnDrop itm_test_i1"}));
}

// The tick of 0.05 leaves the flight to the pointer unfinished. Deleting the picture then must
// stop the flight before its holder goes, and put back the cursor that the drag had changed.
TEST_F(ItempanelTest, RemovingTheDraggedPictureStopsItsPointerFlight) {
  show(items(3));
  call(kPanel, "StartDrag", {picture(2)});
  tick(0.05);
  EXPECT_TRUE(h.pf.transporter.flying(holder(2)));
  call(kPanel, "DeleteObject", {picture(2)});
  EXPECT_FALSE(h.pf.transporter.flying(holder(2)));
  EXPECT_FALSE(scene().exists(holder(2)));
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
  tick(0.3);
  EXPECT_EQ(slots(3), (std::vector<int>{0, 99, 1}));
}

// The panel keeps no dragged picture past its drop: that picture found later is taken off
// without a stop request or a cursor change, whatever cursor the scene shows by then.
TEST_F(ItempanelTest, ADroppedPictureFoundLaterLeavesTheCursorAlone) {
  show(items(3));
  call(kPanel, "StartDrag", {picture(2)});
  // This tick lets the flight to the pointer end, and the next one lets the picture settle in its
  // slot, so no drag is left when it is removed.
  tick(0.2);
  call(kPanel, "StopDrag", {picture(2)});
  tick(0.3);
  // The hand makes an unwanted cursor change visible: had the panel still held the picture as
  // dragged, the removal would set the default cursor.
  h.pf.cursors.set(static_cast<int>(h.rt.global("CURSOR_HAND").integer()));  // over the scene
  call(kPanel, "DeleteObject", {picture(2)});
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  tick(0.3);
  EXPECT_EQ(slots(3), (std::vector<int>{0, 99, 1}));
}

// Opening twice without closing: the handlers kept are the scene's, so a drag starts once and
// closing gives the scene's own back.
TEST_F(ItempanelTest, ASecondOpeningKeepsTheHandlersTheFirstOneKept) {
  int drags = 0;
  h.module("assets/test/scene", "scene", [&drags](rt::Table& t) {
    t.set("OwnDrag", rt::fn("OwnDrag", [&drags](const rt::Args&) {
            ++drags;
            return rt::Value();
          }));
  });
  h.rt.load("assets/test/scene");
  auto list = items(3);
  scene().setHandler(picture(1), pf::PointerEvent::DragStart,
                     rt::Value("scene.OwnDrag('itm_test_i1')"));
  show(list);
  // The new list names the same pictures, which by now carry the panel's handlers. If these were
  // kept as the scene's own, closing would put the panel's handler back on the picture.
  show(items(3));
  EXPECT_EQ(slots(3), (std::vector<int>{0, 1, 2}));
  dispatch([&] {
    h.rt.runHandler(scene().handler(picture(1), pf::PointerEvent::DragStart), {picture(1)});
  });
  EXPECT_EQ(drags, 1);
  call(kPanel, "Hide");
  EXPECT_EQ(scene().handler(picture(1), pf::PointerEvent::DragStart),
            rt::Value("scene.OwnDrag('itm_test_i1')"));
  // Picture 2 had no handler before the first opening, so closing must leave it with none.
  EXPECT_TRUE(scene().handler(picture(2), pf::PointerEvent::DragStart).isNil());
}

TEST_F(ItempanelTest, TheHintPointsAtOneFindableItemOrReportsNone) {
  struct Case {
    const char* what;
    std::function<void(const rt::TablePtr&)> arrange;
    Lines sent;
  };
  const Case cases[] = {
      {"one of the visible items", [](const rt::TablePtr&) {}, {"hint itm_test_i2 obj_test_i2"}},
      {"every visible item marked (its object takes no input)",
       [this](const rt::TablePtr&) {
         for (int k = 1; k <= 7; ++k) scene().setProp(object(k), "input", false);
       },
       {"Event_HoHint_NoObjects"}},
      {"a use-items scene",
       [this](const rt::TablePtr&) { ho->set("use_ho_items", 1); },
       {"Event_HoHint_NoObjects"}},
      {"colour-in: only unfinished items",
       [this](const rt::TablePtr&) {
         // One pair for each item. Item 1 at 3, 3 and item 3 at 2, 2 are complete, and item 2 at
         // 0, 2 is not, so the first candidate is item 2. The draw of 1 is queued here, ahead of
         // the 2 that the loop queues for every case.
         entry()->set("item_parts",
                      rt::newList({rt::Value(rt::newList({3, 3})), rt::Value(rt::newList({0, 2})),
                                   rt::Value(rt::newList({2, 2}))}));
         random->queueRange(1);
       },
       {"hint itm_test_i2 obj_test_i2"}},
      {"a hint given as groups",
       [](const rt::TablePtr& list) {
         // Here the hint is a list of groups. The first group names an object that does not exist,
         // so the second one serves, and the request carries the object without the picture's
         // name.
         list->get(2).table()->set("hint",
                                   rt::newList({rt::Value(rt::newList({"obj_gone"})),
                                                rt::Value(rt::newList({object(2), object(3)}))}));
       },
       {"hint obj_test_i2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    auto list = items(9);
    // Written for every object in every case, since objects that survive keep the flags of the
    // case before. It must come before arrange, which changes some of them again.
    for (int k = 1; k <= 9; ++k) scene().setProp(object(k), "input", k <= 7);
    c.arrange(list);
    show(list);
    random->queueRange(2);
    call(kPanel, "ShowHoHint");
    EXPECT_EQ(take(), c.sent);
  }
}

// The candidates are the first seven pictures whether the window is paged or not: items 8 and 9,
// visible once paged, are left out, and item 1, paged off on the left, stays in.
TEST_F(ItempanelTest, TheHintOfAPagedWindowOffersTheFirstSevenAsUnpaged) {
  for (int pages : {0, 1, 2}) {
    SCOPED_TRACE(std::to_string(pages) + " pages right");
    reset();
    auto list = items(9);
    // Only objects 8 and 9 take input at first. Paged once or twice to the right, the window shows
    // one or both of them, and the answer must still be that there is nothing to hint at.
    for (int k = 1; k <= 9; ++k) scene().setProp(object(k), "input", k >= 8);
    show(list);
    for (int i = 0; i < pages; ++i) call(kPanel, "ArrowClick", {"right"});
    call(kPanel, "ShowHoHint");
    EXPECT_EQ(take(), Lines{"Event_HoHint_NoObjects"});
    scene().setProp(object(7), "input", true);
    scene().setProp(object(1), "input", true);
    random->queueRange(1);
    call(kPanel, "ShowHoHint");
    // A draw of 9 lies beyond the two candidates and gives the last one. That this is item 7 shows
    // that neither 8 nor 9 follows it.
    random->queueRange(9);
    call(kPanel, "ShowHoHint");
    EXPECT_EQ(take(), (Lines{"hint itm_test_i1 obj_test_i1", "hint itm_test_i7 obj_test_i7"}));
  }
}

// Each case after the first changes one condition: the scene is already won, the room is not a
// hidden object scene, or the key is another one. Any of these alone must keep the key without
// effect.
TEST_F(ItempanelTest, DeveloperKey32FinishesOnlyAnUnfinishedHiddenObjectScene) {
  struct Case {
    const char* room;
    bool won;
    double key;
    Lines calls;
  };
  const Case cases[] = {
      {"ho_test", false, 32, {"DialogHo_Show true"}},
      {"ho_test", true, 32, {}},
      {"rm_hall", false, 32, {}},
      {"ho_test", false, 13, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + rt::formatNumber(c.key));
    current = c.room;
    won = c.won;
    sendKey(c.key);
    EXPECT_EQ(take(), c.calls);
  }
}

// ---- the look ----

TEST_F(ItempanelTest, TheSlidesBorrowTheHeaderTimesWhateverHeightThePanelHas) {
  show(items(2));
  call(kPanel, "Hide");
  tick(0.3);
  EXPECT_GT(props(kLook).y, 639);
  EXPECT_LT(props(kLook).y, 830);
  // The look first finishes its way down to 830 and rises only in the second 0.6. The earlier Hide
  // would have ended 0.9 after this call, and that end must not hide the panel or move the
  // pictures out, as the checks after 1.2 show.
  call(kPanel, "Show", {items(2)});  // right after a hide
  tick(0.59);
  EXPECT_DOUBLE_EQ(props(kLook).y, 830);
  tick(0.61);
  EXPECT_DOUBLE_EQ(props(kLook).y, 639);
  EXPECT_TRUE(props(kPanel).input);
  EXPECT_TRUE(props(kPanel).visible);
  EXPECT_EQ(h.pf.scene.parent(picture(1)), holder(1));

  call(kPanel, "Hide");  // from the shown place
  tick(0.6);
  EXPECT_DOUBLE_EQ(props(kLook).y, 830);
  EXPECT_TRUE(props(kPanel).visible);
  tick(0.6);
  EXPECT_FALSE(props(kPanel).visible);
}

// The time shrinks with the share still to go. A full fade takes 0.3, so from 0.4 the remaining
// 0.6 takes 0.18: not done at 0.17, done at 0.181. Leaving starts from 1 and needs the full 0.3.
TEST_F(ItempanelTest, AnArrowHighlightFinishesTheRemainingShareOfItsFade) {
  show(items(9));
  const std::string focus = "spr_int_itempanel_btn_right_focus";
  scene().setProp(focus, "opacity", 0.4);
  call(kLook, "ArrowMouseEnterAnim", {"right"});
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  tick(0.17);
  EXPECT_LT(props(focus).opacity, 1);
  tick(0.011);
  EXPECT_DOUBLE_EQ(props(focus).opacity, 1);
  call(kLook, "ArrowMouseLeaveAnim", {"right"});
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
  tick(0.3);
  EXPECT_DOUBLE_EQ(props(focus).opacity, 0);
}

TEST_F(ItempanelTest, AnArrowAreaPagesWhenPressed) {
  show(items(9));
  click("obj_int_itempanel_btn_right");
  tick(0.3);
  EXPECT_EQ(slots(9), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7}));
}

// The find ends after about 0.5. In an ordinary scene the glue is then asked to remove the picture
// while the scene object still exists. In a use-items scene the picture stays and is only enabled
// for use.
TEST_F(ItempanelTest, AContourFindTakesThePictureOffBeforeItsObjectIsDeleted) {
  struct Case {
    bool useItems;
    Lines calls;
  };
  const Case cases[] = {
      {false, {"ItemPanelItemRemove itm_test_i2 8 object there"}},
      {true, {"ItemPanelItemEnableToUse itm_test_i2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.useItems);
    reset();
    auto list = items(9);
    // Switched on so that the check after the find proves the find took input away at once, before
    // its flight ends.
    scene().setProp(object(2), "input", true);
    show(list);
    arriving = object(2);
    call(kLook, "HoItemContourFindAnim", {object(2), picture(2), 8, c.useItems});
    EXPECT_FALSE(props(object(2)).input);
    EXPECT_TRUE(scene().exists("obj_test_i2_effect"));
    tick(0.49);
    EXPECT_TRUE(take().empty());
    tick(0.02);
    EXPECT_EQ(take(), c.calls);
    EXPECT_FALSE(scene().exists(object(2)));
    EXPECT_FALSE(scene().exists("obj_test_i2_effect"));
    EXPECT_EQ(scene().exists(picture(2)), c.useItems);
  }
}

// What happens is decided when the flight ends, by the room the player is in then. In the scene
// the part fades in, and at countdown 0 completion is requested as well, before the fade has
// begun. Elsewhere nothing is coloured, and countdown 0 closes the panel.
TEST_F(ItempanelTest, AColourInPartColoursItsPictureOrClosesThePanelAfterThePlayerLeft) {
  struct Case {
    const char* room;
    double countdown;
    Lines calls;
    double partOpacity;
  };
  const Case cases[] = {
      {"ho_test", 0, {"Event_DialogHo_Show part 0"}, 1},
      {"ho_test", 2, {}, 1},
      {"rm_hall", 0, {"ItemPanelHide"}, 0},
      {"rm_hall", 2, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + rt::formatNumber(c.countdown));
    reset();
    auto list = items(3);
    show(list);
    // Made again for each case, because the end of the find deletes it.
    scene().create("obj_test_i1_2", pf::ObjKind::Sprite, pf::roots::kLevelHub);
    call(kLook, "HoItemColorFindAnim", {"obj_test_i1_2", picture(1), 1, c.countdown, 2});
    EXPECT_TRUE(props("obj_test_i1_2").input);
    // The room changes only after the find has started, as when the player leaves while the part
    // is still flying.
    current = c.room;
    tick(0.51);
    EXPECT_FALSE(scene().exists("obj_test_i1_2"));
    EXPECT_TRUE(scene().exists(picture(1)));
    tick(0.3);
    EXPECT_EQ(take(), c.calls);
    EXPECT_DOUBLE_EQ(props("itm_test_i1_2").opacity, c.partOpacity);
  }
}

}  // namespace
}  // namespace qv::test
