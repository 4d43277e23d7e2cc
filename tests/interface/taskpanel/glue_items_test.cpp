// The glue's item side against a recording item panel and look: the records a scene builds and
// which of their scene objects take input, a find and the removal at the end of its flight, the
// switches between the panels, and the hint dialog's and the strip's adders and messages.
#include "interface/taskpanel/taskpanel_fixture.h"

namespace qv::test {
namespace {

// Puts a fake item panel and look behind the glue: SetUp registers functions that write to the
// fixture's journal, then loads the panel through WidgetAdd. Tests build lists with addItem or
// items, open them with ItemPanelShow, report finds with findItem and read the journal with take.
// The fake look plays no flight, so a test that needs the arrival calls ItemPanelItemRemove by
// hand.
class ItemGlueTest : public TaskpanelTest {
 protected:
  void SetUp() override {
    TaskpanelTest::SetUp();
    h.module("assets/interface/int_itempanel", "int_itempanel", [this](rt::Table& t) {
      t.set("ho_items", rt::newTable());
      t.set("Init", log("itempanel.Init"));
      t.set(
          "Show", rt::fn("itempanel.Show", [this](const rt::Args& a) {
            h.rt.module("int_itempanel")->set("ho_items", rt::arg(a, 0));
            journal.push_back("itempanel.Show " + std::to_string(rt::arg(a, 0).table()->length()));
            return rt::Value();
          }));
      t.set("Hide", log("itempanel.Hide"));
      t.set("TryCompleteHo", log("itempanel.TryCompleteHo"));
      t.set("DeleteObject", rt::fn("itempanel.DeleteObject", [this](const rt::Args& a) {
              journal.push_back("itempanel.DeleteObject " + rt::arg(a, 0).toString());
              return rt::Value();
            }));
    });
    auto look = rt::newTable();
    look->set("HoItemContourFindAnim", rt::fn("look", [this](const rt::Args& a) {
                // The stage is read at the moment the look is called, so a journal line shows
                // whether the glue raised it before starting the flight. Scenes without stages get
                // no suffix.
                auto stage = entry()->get("stage").table();
                journal.push_back("look " + rt::arg(a, 0).toString() + " " +
                                  rt::arg(a, 1).toString() + " " + rt::arg(a, 2).toString() +
                                  (stage ? " stage " + stage->get(1).toString() : ""));
                return rt::Value();
              }));
    h.rt.setGlobal("int_itempanel_impl", look);
    call("interface", "WidgetAdd",
         {"InterfaceWidget_ItemPanel", 3, "assets/interface/int_itempanel"});
    // Drops whatever loading the panel wrote, so a test's first take returns its own calls alone.
    take();
  }

  // Adds item `name` with its scene object "obj_test_<name>".
  void addItem(const rt::TablePtr& list, const std::string& name, int marked = 0) {
    const std::string obj = "obj_test_" + name;
    if (!h.pf.scene.exists(obj)) h.pf.scene.create(obj, pf::ObjKind::Sprite, pf::roots::kLevelHub);
    call("interface_impl", "ItemPanelItemAdd", {list, name, marked, obj});
  }
  rt::TablePtr items(int n) {
    auto list = rt::newTable();
    for (int i = 1; i <= n; ++i) addItem(list, "i" + std::to_string(i));
    return list;
  }
  bool input(const std::string& item) { return props("obj_test_" + item).input; }
  // What the find service does before it reports a find: the count goes down by one.
  void findItem(const std::string& item) {
    auto panel = h.rt.global("interface").get("itempanel").table();
    // Must come before the call: the look receives the count already lowered, so the first find of
    // nine reports 8.
    panel->set("countdown", panel->get("countdown").num() - 1);
    call("interface_impl", "ItemPanelItemComplete",
         {"test", "obj_test_" + item, "itm_test_" + item});
  }
  double itemsLeft() { return h.rt.global("interface").get("itempanel").get("countdown").num(); }
};

TEST_F(ItemGlueTest, RecordsSkipEarlierFindsAndOnlyTheFirstSevenUnmarkedTakeInput) {
  entry()->set("start", 1);
  // With start at 1 these saved finds apply: i2 is dropped from the list, while key2 must not take
  // out key, so names have to match whole.
  entry()->get("found").table()->push(rt::newTable({{"item", "itm_test_i2"}}));
  entry()->get("found").table()->push(rt::newTable({{"item", "itm_test_key2"}}));
  entry()->set("unmark", rt::newTable({{"m", rt::newTable({{"done", 1}})},
                                       {"k", rt::newTable({{"done", 0}})}}));
  auto list = rt::newTable();
  addItem(list, "m", 1);  // unmarked on an earlier visit
  addItem(list, "k", 1);  // still marked
  addItem(list, "key");   // "key2" was found, not "key"
  for (int i = 1; i <= 7; ++i) addItem(list, "i" + std::to_string(i));
  // Ten were added, and the order left is m, k, key, i1, i3, i4, i5, i6, i7. Place seven falls on
  // i5; k holds place two although it takes no input while marked.
  EXPECT_EQ(list->length(), 9u);  // i2 is left out
  EXPECT_EQ(list->get(1).get("name"), rt::Value("itm_test_m"));
  EXPECT_EQ(list->get(1).get("marked"), rt::Value(0));
  EXPECT_EQ(list->get(1).get("hint"), rt::Value("obj_test_m"));
  EXPECT_EQ(list->get(2).get("marked"), rt::Value(1));
  EXPECT_TRUE(input("m"));
  EXPECT_FALSE(input("k"));
  EXPECT_TRUE(input("key"));
  EXPECT_TRUE(input("i5"));
  EXPECT_FALSE(input("i6"));  // eighth record
  EXPECT_FALSE(input("i7"));

  // The item goes into a fresh list, where it would stand first and take input but for this flag.
  ho->set("no_item_input", true);
  addItem(rt::newTable(), "quiet");
  EXPECT_FALSE(input("quiet"));
}

TEST_F(ItemGlueTest, NineItemsGiveInputToTheRecordComingIntoTheSeventhPlace) {
  auto list = items(9);
  call("interface_impl", "ItemPanelShow", {list});
  EXPECT_EQ(take(), Lines{"itempanel.Show 9"});
  EXPECT_EQ(itemsLeft(), 9);
  EXPECT_FALSE(input("i8"));
  EXPECT_FALSE(input("i9"));

  struct Step {
    const char* found;
    double left;
    // Follows from the seven places: with i1 gone, i8 moves from eighth to seventh; with i2 gone,
    // i9 does; with i3 gone, six are left and nobody moves in.
    const char* gainsInput;  // "" when no record changes
  };
  for (const Step s : {Step{"i1", 8, "i8"}, Step{"i2", 7, "i9"}, Step{"i3", 6, ""}}) {
    SCOPED_TRACE(s.found);
    // Clears what earlier steps switched on, i8 in the second round for instance, so the check at
    // the end sees just the record that this find enabled.
    for (int i = 4; i <= 9; ++i)
      h.pf.scene.setProp("obj_test_i" + std::to_string(i), "input", false);
    findItem(s.found);
    const std::string picture = std::string("itm_test_") + s.found;
    EXPECT_EQ(take(), Lines{"look obj_test_" + std::string(s.found) + " " + picture + " " +
                            rt::formatNumber(s.left)});
    // The look's arrival step.
    call("interface_impl", "ItemPanelItemRemove", {picture, s.left});
    EXPECT_EQ(take(), (Lines{"itempanel.DeleteObject " + picture, "itempanel.TryCompleteHo"}));
    for (int i = 4; i <= 9; ++i) {
      const std::string item = "i" + std::to_string(i);
      EXPECT_EQ(input(item), item == s.gainsInput) << item;
    }
  }
}

TEST_F(ItemGlueTest, AFlightEndingInAnotherRoomOrWithoutTheTryCompletesNothing) {
  call("interface_impl", "ItemPanelShow", {items(2)});
  take();
  // The third argument turns the completion try off; the picture is deleted all the same.
  call("interface_impl", "ItemPanelItemRemove", {"itm_test_i1", 1, false});
  EXPECT_EQ(take(), Lines{"itempanel.DeleteObject itm_test_i1"});
  // Leaving the scene's room has the same effect, even with a count of 0.
  current = "rm_hall";
  call("interface_impl", "ItemPanelItemRemove", {"itm_test_i2", 0});
  EXPECT_EQ(take(), Lines{"itempanel.DeleteObject itm_test_i2"});
}

TEST_F(ItemGlueTest, TheLastItemOfAStageRaisesItBeforeItFliesWithoutTheDoorTest) {
  entry()->set("stage", rt::newList({1, 2}));
  entry()->set("panel_doors", rt::newList({0, 0, 0, 0}));  // not asked for items
  call("interface_impl", "ItemPanelShow", {items(2)});
  take();
  findItem("i1");
  findItem("i2");
  // The stage is still 1 of 2 when the first item flies with one left, and already 2 when the last
  // one does.
  EXPECT_EQ(take(), (Lines{"look obj_test_i1 itm_test_i1 1 stage 1",
                           "look obj_test_i2 itm_test_i2 0 stage 2"}));
  // Without stages the scene is finished inside the find.
  entry()->set("stage", rt::Value());
  // findItem writes nothing to the saved finds, so i1 can be listed and found a second time.
  call("interface_impl", "ItemPanelShow", {items(1)});
  take();
  findItem("i1");
  EXPECT_EQ(take(), (Lines{"ho_test.HoComplete", "look obj_test_i1 itm_test_i1 0"}));
  EXPECT_EQ(entry()->get("done"), rt::Value(1));
}

TEST_F(ItemGlueTest, SwitchingToTheItemPanelGivesTheInventoryItsInputBackWhenTheHeaderHasGone) {
  add("InterfaceWidget_Inventory", 3);
  showTasks(tasks(2));
  take();
  EXPECT_FALSE(props("int_inventory").input);
  // Switched on by hand so that the next check proves the change of panels takes the input away
  // itself, instead of reading the value left by the task panel.
  h.pf.scene.setProp("int_inventory", "input", true);
  call("interface_impl", "ChangeTaskPanelToItemPanel", {items(3)});
  EXPECT_EQ(take(), Lines{"itempanel.Show 3"});
  EXPECT_FALSE(props("int_inventory").input);
  // 1.1 s is just short of the 1.2 s the header needs to leave; the input returns with the last
  // 0.1 s.
  tick(1.1);
  EXPECT_FALSE(props("int_inventory").input);
  tick(0.1);
  EXPECT_TRUE(props("int_inventory").input);
  EXPECT_FALSE(props(kPanel).visible);

  // And back: the header, the bar and the panel come back with the scene's saved finds.
  entry()->get("found").table()->push(rt::newTable({{"task", "t1"}}));
  // The count is right at once, 2 tasks less the saved t1, while the panel needs 1.2 s to come
  // back.
  call("interface_impl", "ChangeItemPanelToTaskPanel", {tasks(2)});
  EXPECT_EQ(take(), Lines{"itempanel.Hide"});
  EXPECT_EQ(countdown(), 1);
  tick(1.2);
  EXPECT_EQ(props("int_taskheader_impl").y, 639);
  EXPECT_TRUE(props(kPanel).visible);
  EXPECT_EQ(params(1), "tsk_test_t1|0|0.552941,0.454902,0.443137");
}

TEST_F(ItemGlueTest, AFoundItemKeptForUseShowsItsSecondFormOnThePanel) {
  for (const char* o : {"itm_test_cup", "spr_test_cup_1", "spr_test_cup_2"})
    h.pf.scene.create(o, pf::ObjKind::Sprite, pf::roots::kLevelHub);
  // These start values are the opposite of what is expected afterwards, so the checks cannot pass
  // by default.
  h.pf.scene.set("itm_test_cup", rt::Table{{"input", false}});
  h.pf.scene.set("spr_test_cup_2", rt::Table{{"opacity", 0}});
  call("interface_impl", "ItemPanelItemEnableToUse", {"itm_test_cup"});
  EXPECT_FALSE(h.pf.scene.exists("spr_test_cup_1"));
  EXPECT_TRUE(props("itm_test_cup").input);
  EXPECT_EQ(props("spr_test_cup_2").opacity, 1);
}

TEST_F(ItemGlueTest, TheItemPanelCloseGivesTheInventoryBack) {
  add("InterfaceWidget_Inventory", 3);
  call("interface_impl", "ItemPanelShow", {items(1)});
  EXPECT_FALSE(props("int_inventory").input);
  take();
  // No tick follows: closing returns the input at once, unlike the switch from the task panel,
  // which waits for the header.
  call("interface_impl", "ItemPanelHide");
  EXPECT_EQ(take(), Lines{"itempanel.Hide"});
  EXPECT_TRUE(props("int_inventory").input);
}

TEST_F(ItemGlueTest, TheHintDialogIsAddedAndToldWhereToPoint) {
  auto& shown = record("Command_DialogHint_Show", "room");
  auto& hidden = record("Command_DialogHint_Hide", "room");
  call("interface_impl", "DialogHintAdd");
  EXPECT_EQ(h.pf.scene.parent("int_dialog_hint"), pf::roots::kInterfaceHub);
  call("interface_impl", "DialogHintShow", {"rm_hall"});
  call("interface_impl", "DialogHintHide");
  EXPECT_EQ(shown, std::vector<std::string>{"rm_hall"});
  EXPECT_EQ(hidden.size(), 1u);
  // The strip is checked by its module alone: adding it has to load int_achiev.
  call("interface_impl", "AchievAdd");
  EXPECT_NE(h.rt.module("int_achiev"), nullptr);
}

}  // namespace
}  // namespace qv::test
