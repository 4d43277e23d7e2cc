// The global task panel and the operations of `interface_impl` around it: the slide in and out
// timed from the request, refused requests, the sentence read at the slide in, the screen
// placement, and the clues lists merged into the saved record while no clues panel exists.
#include <algorithm>

#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kPanel = "spr_int_global_task";
constexpr const char* kText = "txt_int_global_task_text";
constexpr const char* kAppear = "snd assets/levels/common/audio/aud_game_help_appears";
constexpr const char* kDisappear = "snd assets/levels/common/audio/aud_game_help_dissappears";
constexpr const char* kInventoryButton = "obj_int_inventory_btn_global_task";

class GlobalTaskTest : public OverlayTest {
 protected:
  explicit GlobalTaskTest(HarnessOptions o = {}) : OverlayTest(std::move(o)) {}
  void SetUp() override {
    OverlayTest::SetUp();
    call("interface_impl", "GlobalTaskAdd");
  }
  void setTask(int n) { call("interface_impl", "SetCurrentGlobalTask", {n}); }
  void request(rt::Value after = {}) {
    call("interface_impl", "ShowGlobalTask", {std::move(after)});
  }
  double x() { return props(kPanel).x; }
  std::string text() { return props(kText).text; }
  int count(const char* sound) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }
  rt::TablePtr saved() { return h.pf.profiles.record(); }
  std::vector<std::string> items(const char* key) {
    std::vector<std::string> out;
    if (auto t = saved()->get(key).table())
      for (const auto& v : t->list()) out.push_back(v.toString());
    return out;
  }
  int panelShownEvents() {
    int n = 0;
    for (const auto& c : h.pf.mobile.history())
      n += c.op == "analytics" && rt::arg(c.args, 0).integer() == 18;
    return n;
  }
};

class GlobalTaskOnPhone : public GlobalTaskTest {
 protected:
  GlobalTaskOnPhone() : GlobalTaskTest(onPlatform("ios")) {}
};

TEST_F(GlobalTaskOnPhone, TwoRequestsInARowSlideOnceAndLeaveFiveSecondsAfterTheFirst) {
  setTask(3);
  request(counter("after"));
  tick(0.3);
  request(counter("after"));
  EXPECT_EQ(count(kAppear), 1);
  EXPECT_EQ(panelShownEvents(), 1);
  tick(0.4);
  EXPECT_EQ(x(), -344);
  EXPECT_EQ(text(), "str_global_task_3");
  EXPECT_EQ(calls["after"], 1);  // at the end of the slide in, for the accepted request only
  tick(4.2);                     // 4.9 s after the first request: still fully in view
  EXPECT_EQ(x(), -344);
  EXPECT_EQ(count(kDisappear), 0);
  tick(0.2);
  EXPECT_EQ(count(kDisappear), 1);
  tick(0.7);
  EXPECT_EQ(x(), 0);
}

TEST_F(GlobalTaskTest, RefusedUntilTheSlideOutEndsThenShowsTheSentenceThenCurrent) {
  setTask(1);
  request();
  tick(1);
  setTask(2);  // the panel on screen keeps its sentence
  EXPECT_EQ(text(), "str_global_task_1");
  tick(4.2);  // 5.2 s: sliding out
  request();
  EXPECT_EQ(count(kAppear), 1);
  tick(0.5);  // the slide out has ended at 5.6 s
  EXPECT_EQ(x(), 0);
  request();
  EXPECT_EQ(count(kAppear), 2);
  EXPECT_EQ(text(), "str_global_task_2");
  EXPECT_EQ(panelShownEvents(), 0);  // not on the desktop
}

TEST_F(GlobalTaskTest, BeforeAnyTaskTheSentenceOfTaskZeroShows) {
  request();
  EXPECT_EQ(text(), "str_global_task_0");
}

TEST_F(GlobalTaskTest, TheSlideOutGivesTheInventoryButtonItsInputBack) {
  scene().create(kInventoryButton, pf::ObjKind::Group, pf::roots::kInterfaceHub);
  scene().setProp(kInventoryButton, "input", false);
  request();
  tick(5.5);
  EXPECT_FALSE(props(kInventoryButton).input);
  tick(0.2);
  EXPECT_TRUE(props(kInventoryButton).input);
}

TEST_F(GlobalTaskTest, TheGroupStandsByTheDisplayModeAndThePanelKeepsItsPlaceInIt) {
  EXPECT_EQ(props("int_global_task").x, 1200);
  request();
  tick(1);
  h.hp.display().info().wide_screen = true;
  call("int_global_task", "CheckScreen");
  EXPECT_EQ(props("int_global_task").x, 1370);
  EXPECT_EQ(x(), -344);
  h.hp.display().info().wide_screen = false;
  call("int_global_task", "CheckScreen");
  EXPECT_EQ(props("int_global_task").x, 1200);
}

TEST_F(GlobalTaskTest, CluesMergeKeepsTheGivenOrderAndSkipsIdsAlreadySaved) {
  saved()->set("clues", rt::newList({"c2"}));
  saved()->set("clues_found", rt::newList({}));
  call("interface_impl", "AddNewClues", {rt::newList({"c1", "c2", "c3", "c1"})});
  call("interface_impl", "SetCompleteClues", {rt::newList({"c3", "c1"})});
  EXPECT_EQ(items("clues"), (std::vector<std::string>{"c2", "c1", "c3"}));
  EXPECT_EQ(items("clues_found"), (std::vector<std::string>{"c3", "c1"}));
  // Without a panel the forwarders reach nothing, and a missing saved list merges nothing.
  saved()->set("clues", rt::Value());
  for (const char* op : {"ShowNewClues", "CompleteClues", "ShowCluesPanel", "HideCluesPanel",
                         "CluesPanelActivate", "AddNewClues"})
    call("interface_impl", op, {rt::newList({"c9"})});
  EXPECT_TRUE(saved()->get("clues").isNil());
}

}  // namespace
}  // namespace qv::test
