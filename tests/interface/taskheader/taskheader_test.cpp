// The task header: its three states, the two-phase moves, the depth messages of its tabs in their
// order, the inventory's input per tab, and hover on the inactive tab only.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kRoot = "int_taskheader";
constexpr const char* kImpl = "int_taskheader_impl";
constexpr const char* kInventoryTab = "obj_int_taskheader_inventory";
constexpr const char* kTasksTab = "obj_int_taskheader_taskpanel";
constexpr const char* kInventoryFocus = "spr_int_taskheader_inventory_focus";
constexpr const char* kTasksFocus = "spr_int_taskheader_taskpanel_focus";

class TaskheaderTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    // The two panels that share the bottom edge, as depths moved by the header's messages.
    for (auto [message, panel, step] :
         {std::tuple{"Command_TaskPanel_IncreaseZ", &taskDepth, 1},
          std::tuple{"Command_TaskPanel_DecreaseZ", &taskDepth, -1},
          std::tuple{"Command_Inventory_IncreaseZ", &inventoryDepth, 1},
          std::tuple{"Command_Inventory_DecreaseZ", &inventoryDepth, -1}})
      h.pf.bus.subscribe(message, rt::fn("test.depth", [this, message = message, panel = panel,
                                                        step = step](const rt::Args&) {
                           *panel += step;
                           messages.push_back(message);
                           return rt::Value();
                         }));
    add("InterfaceWidget_TaskHeader", 1);
    // The inventory's input as the header asks for it.
    h.rt.module("interface")
        ->set("WidgetSetInput", rt::fn("test.WidgetSetInput", [this](const rt::Args& a) {
                if (rt::arg(a, 0) == rt::Value("InterfaceWidget_Inventory"))
                  inventoryInput = rt::arg(a, 1).truthy();
                return rt::Value();
              }));
  }
  void show() { call(kRoot, "Show"); }
  void hide() { call(kRoot, "Hide"); }
  void tab(const char* which) { call(kRoot, "MouseDown", {which}); }
  double y() { return props(kImpl).y; }
  bool shown() { return props(kRoot).active && props(kRoot).visible; }

  int taskDepth = 3, inventoryDepth = 3;
  Lines messages;
  bool inventoryInput = true;
};

TEST_F(TaskheaderTest, TheShowWaitsBelowThenRisesAndTheInventoryTabComesToTheFront) {
  EXPECT_EQ(props(kRoot).depth, 1);
  EXPECT_EQ(h.rt.global(kImpl).get("MOVE_ANIM_TIME_END"), rt::Value(1.2));
  show();
  EXPECT_TRUE(shown());
  EXPECT_FALSE(inventoryInput);
  EXPECT_EQ(props(kTasksFocus).opacity, 1);
  tick(0.6);
  EXPECT_EQ(y(), 830);
  EXPECT_FALSE(props(kRoot).input);
  tick(0.6);
  EXPECT_EQ(y(), 639);
  EXPECT_TRUE(props(kRoot).input);
  EXPECT_TRUE(messages.empty());  // the tasks were in front already

  click(kInventoryTab);
  EXPECT_EQ(messages, (Lines{"Command_TaskPanel_DecreaseZ", "Command_Inventory_IncreaseZ"}));
  EXPECT_EQ(taskDepth, 2);
  EXPECT_EQ(inventoryDepth, 4);
  EXPECT_TRUE(inventoryInput);
  EXPECT_EQ(props(kInventoryFocus).opacity, 1);
  tick(0.3);
  EXPECT_EQ(props(kTasksFocus).opacity, 0);
  // The tab already in front repeats its input and light and sends nothing.
  messages.clear();
  tab("inventory");
  EXPECT_TRUE(messages.empty());

  // The hide brings the tasks forward at once; the inventory's input waits for its end.
  hide();
  EXPECT_EQ(messages, (Lines{"Command_TaskPanel_IncreaseZ", "Command_Inventory_DecreaseZ"}));
  EXPECT_EQ(taskDepth, 3);
  EXPECT_EQ(inventoryDepth, 3);
  EXPECT_FALSE(inventoryInput);
  EXPECT_FALSE(props(kRoot).input);
  tick(0.6);
  EXPECT_EQ(y(), 830);
  EXPECT_TRUE(shown());
  tick(0.6);
  EXPECT_TRUE(inventoryInput);
  EXPECT_FALSE(shown());
  // Tabs do nothing while hidden.
  messages.clear();
  tab("inventory");
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(inventoryInput);
}

// Requests that overlap: where the header ends and when the inventory gets its input back.
TEST_F(TaskheaderTest, OverlappingRequestsEndInTheLastOnesState) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, const char*>> requests;  // at, "show" or "hide"
    double endY;
    bool endShown;
    double inputBackAt;  // 0: the inventory stays without input
  };
  const Case cases[] = {
      {"hide during the show", {{0, "show"}, {0.9, "hide"}}, 830, false, 2.1},
      {"show during a hide: the stale end is ignored",
       {{0, "show"}, {1.2, "hide"}, {1.8, "show"}},
       639,
       true,
       0},
      {"hide in 'hide' plays again and gives the input back", {{0, "hide"}}, 830, false, 1.2},
      {"a second show does nothing", {{0, "show"}, {0.3, "show"}}, 639, true, 0},
      {"a second hide does nothing", {{0, "show"}, {1.2, "hide"}, {1.8, "hide"}}, 830, false, 2.4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startLevel();
    add("InterfaceWidget_TaskHeader", 1);
    h.rt.module("interface")
        ->set("WidgetSetInput", rt::fn("test.WidgetSetInput", [this](const rt::Args& a) {
                inventoryInput = rt::arg(a, 1).truthy();
                return rt::Value();
              }));
    inventoryInput = false;
    double now = 0, inputBack = 0;
    std::size_t next = 0;
    while (now < 5) {
      while (next < c.requests.size() && c.requests[next].first <= now + 1e-9)
        c.requests[next++].second == std::string("show") ? show() : hide();
      tick(0.1);
      now += 0.1;
      if (inventoryInput && inputBack == 0) inputBack = now;
    }
    EXPECT_EQ(y(), c.endY);
    EXPECT_EQ(shown(), c.endShown);
    EXPECT_NEAR(inputBack, c.inputBackAt, 0.051);
  }
}

TEST_F(TaskheaderTest, OnlyTheInactiveTabAnswersTheHover) {
  show();
  tick(1.2);
  const std::string hand = h.pf.cursors.path(h.rt.global("CURSOR_HAND").integer());
  const std::string arrow = h.pf.cursors.path(h.rt.global("CURSOR_DEFAULT").integer());
  pointTo(kTasksTab);  // the lit one
  EXPECT_EQ(cursorPath(), arrow);
  EXPECT_EQ(props(kTasksFocus).opacity, 1);
  pointTo(kInventoryTab);
  EXPECT_EQ(cursorPath(), hand);
  tick(0.3);
  EXPECT_EQ(props(kInventoryFocus).opacity, 1);
  EXPECT_EQ(props(kTasksFocus).opacity, 1);
  pointTo("");
  EXPECT_EQ(cursorPath(), arrow);
  tick(0.3);
  EXPECT_EQ(props(kInventoryFocus).opacity, 0);
  EXPECT_EQ(props(kTasksFocus).opacity, 1);
}

}  // namespace
}  // namespace qv::test
