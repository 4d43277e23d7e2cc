// The framework's default task panel front end with the plain look, the pair a level without a
// task header gets when its set-up names no path: every task on its own line, the found object
// shrinking away in place, the quieter hint, the plain slide, and the developer key.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kPanel = "int_taskpanel";
constexpr const char* kLook = "int_taskpanel_impl";
constexpr const char* kNoTasks = "Warning! No available tasks for hinterface.";

std::string line(int i) {
  return "txt_int_taskpanel_task_" + std::to_string(i);
}

class DefaultTaskpanelTest : public HoSceneOverlayTest {
 protected:
  void SetUp() override {
    HoSceneOverlayTest::SetUp();
    for (const char* m :
         {"Event_DialogHo_Show", "Event_HoHint_NoObjects", "Command_Effect_ShowHoHint"})
      h.pf.bus.subscribe(m, rt::fn(m, [this, m](const rt::Args&) {
                           journal.push_back(m);
                           return rt::Value();
                         }));
    add("InterfaceWidget_TaskPanel", 3);
  }

  // Tasks "tsk_test_t<i>" of `count` pieces, each hinted by its scene object "obj_test_t<i>".
  rt::TablePtr tasks(int n, int count = 1) {
    auto list = rt::newTable();
    for (int i = 1; i <= n; ++i) {
      const std::string obj = "obj_test_t" + std::to_string(i);
      if (!h.pf.scene.exists(obj))
        h.pf.scene.create(obj, pf::ObjKind::Sprite, pf::roots::kLevelHub);
      h.pf.scene.set(obj, rt::Table{{"width", 10}, {"height", 10}, {"input", true}});
      list->push(rt::newTable({{"name", "tsk_test_t" + std::to_string(i)},
                               {"count", count},
                               {"marked", 0},
                               {"hint", rt::newList({rt::Value(rt::newList({obj}))})}}));
    }
    return list;
  }
  void show(const rt::TablePtr& list) {
    call(kPanel, "Show", {list});
    tick(0.6);
  }
  std::string params(int i) {
    const auto& p = props(line(i)).text_params;
    return p[3] + "|" + p[4] + "|" + p[0] + "," + p[1] + "," + p[2];
  }
};

TEST_F(DefaultTaskpanelTest, TheDefaultFrontEndLoadsThePlainLookWithTextLinesOnly) {
  EXPECT_EQ(h.pf.scene.parent(kLook), kPanel);
  EXPECT_TRUE(h.pf.scene.exists(line(12)));
  EXPECT_FALSE(h.pf.scene.exists("obj_int_taskpanel_task_1_line"));
  EXPECT_FALSE(h.pf.scene.exists("obj_int_taskpanel_collect"));
  EXPECT_FALSE(h.rt.global(kPanel).get("task_id").truthy());  // the line tables are private
}

TEST_F(DefaultTaskpanelTest, TwelveTasksFillTwelveLinesAndAFindBringsNoWaitingTaskIn) {
  auto list = tasks(12);
  h.pf.scene.setProp("obj_test_t12", "input", false);
  show(list);
  EXPECT_EQ(props(kLook).y, 688);
  EXPECT_TRUE(props(kPanel).input);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(params(i), "tsk_test_t" + std::to_string(i) + "|1|0,1,0");
  EXPECT_EQ(props(line(1)).text, "str_int_taskpanel_pattern");
  EXPECT_FALSE(props("obj_test_t12").input);  // the scene's input is left as it was

  call(kPanel, "CompleteTask", {"tsk_test_t2", "obj_test_t2"});
  tick(1);
  EXPECT_EQ(params(2), "tsk_test_t2|0|0,0.1,0");
  EXPECT_FALSE(h.rt.global(kPanel).get("GetAdditionalTask").truthy());
  EXPECT_TRUE(take().empty());
}

TEST_F(DefaultTaskpanelTest, TheLastFindReportsAfterItsObjectHasShrunkAwayInPlace) {
  show(tasks(1, 2));
  EXPECT_EQ(props(line(1)).text, "str_int_taskpanel_pattern_multiple");
  h.pf.scene.create("obj_piece", pf::ObjKind::Sprite, pf::roots::kLevelHub);
  call(kPanel, "CompleteTask", {"tsk_test_t1", "obj_piece"});
  tick(0.3);
  EXPECT_DOUBLE_EQ(props("obj_piece").scale_x, 2);
  EXPECT_EQ(params(1), "tsk_test_t1|2|0,1,0");  // redrawn only at the end
  tick(0.61);
  EXPECT_FALSE(h.pf.scene.exists("obj_piece"));
  EXPECT_EQ(params(1), "tsk_test_t1|1|0,1,0");
  EXPECT_TRUE(take().empty());

  call(kPanel, "CompleteTask", {"tsk_test_t1", "obj_test_t1"});
  EXPECT_FALSE(props("obj_test_t1").input);
  tick(0.8);
  EXPECT_TRUE(h.pf.scene.exists("obj_test_t1"));
  EXPECT_TRUE(take().empty());
  tick(0.11);
  EXPECT_FALSE(h.pf.scene.exists("obj_test_t1"));
  EXPECT_EQ(params(1), "tsk_test_t1|0|0,0.1,0");
  EXPECT_EQ(take(), Lines{"Event_DialogHo_Show"});
}

// Finds on one line whose shrinking overlaps: each end removes its own object, the line never
// counts below 0, and the list's end is reported once.
TEST_F(DefaultTaskpanelTest, OverlappingFindsOnOneLineEachEndTheirOwnAndTheListEndsOnce) {
  struct Case {
    const char* what;
    int count;
    double pause;  // between the two finds
  };
  const Case cases[] = {
      {"the last two pieces, one right after the other", 2, 0.05},
      {"a find beyond the count while the last piece shrinks", 1, 0.05},
      {"a find beyond the count once the task is finished", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    show(tasks(1, c.count));
    take();
    for (const char* obj : {"obj_piece_a", "obj_piece_b"}) {
      h.pf.scene.create(obj, pf::ObjKind::Sprite, pf::roots::kLevelHub);
      call(kPanel, "CompleteTask", {"tsk_test_t1", obj});
      tick(c.pause);
    }
    tick(1);
    EXPECT_FALSE(h.pf.scene.exists("obj_piece_a"));
    EXPECT_FALSE(h.pf.scene.exists("obj_piece_b"));
    EXPECT_EQ(params(1), "tsk_test_t1|0|0,0.1,0");
    EXPECT_EQ(take(), Lines{"Event_DialogHo_Show"});
    call(kPanel, "Hide");
    tick(0.6);
  }
}

TEST_F(DefaultTaskpanelTest, TheHintIsQuietWithoutDataAndWhenEverythingIsFinished) {
  call(kPanel, "ShowHoHint");
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(h.logged(kNoTasks));

  show(tasks(2, 0));
  call(kPanel, "ShowHoHint");
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(h.logged(kNoTasks));

  // An open task whose only object takes no input still says there is nothing to show.
  show(tasks(1));
  h.pf.scene.setProp("obj_test_t1", "input", false);
  call(kPanel, "ShowHoHint");
  EXPECT_EQ(take(), Lines{"Event_HoHint_NoObjects"});
  h.pf.scene.setProp("obj_test_t1", "input", true);
  call(kPanel, "ShowHoHint");
  EXPECT_EQ(take(), Lines{"Command_Effect_ShowHoHint"});
}

TEST_F(DefaultTaskpanelTest, ThePlainSlideAlwaysStartsFromBelowAndHidingForTheHeaderIsPlain) {
  show(tasks(1));
  h.pf.scene.setProp(kLook, "y", 700);
  call(kPanel, "Show", {tasks(1)});
  EXPECT_EQ(props(kLook).y, 888);
  tick(0.6);
  EXPECT_EQ(props(kLook).y, 688);

  call(kPanel, "HideForTaskHeader");
  tick(0.3);
  EXPECT_GT(props(kLook).y, 688);
  EXPECT_LT(props(kLook).y, 888);
  tick(0.31);
  EXPECT_EQ(props(kLook).y, 888);
  EXPECT_FALSE(props(kPanel).visible);
}

// The default's key used to ask for a completion in any room; it now acts as the game's own.
TEST_F(DefaultTaskpanelTest, DeveloperKey32EndsOnlyAnUnfinishedScene) {
  struct Case {
    const char* room;
    bool won, ends;
  };
  for (const Case c : {Case{"rm_hall", false, false}, Case{"ho_test", true, false},
                       Case{"ho_test", false, true}}) {
    SCOPED_TRACE(c.room);
    current = c.room;
    won = c.won;
    dispatch([&] { h.pf.bus.send("Event_Level_CheatKeyPressed", rt::newTable({{"key", 32}})); });
    EXPECT_EQ(take(), c.ends ? Lines{"DialogHo_Show true"} : Lines{});
  }
}

TEST_F(DefaultTaskpanelTest, TheGamesFrontEndWithThePlainLookLogsWhatTheLookLacks) {
  call("interface", "WidgetRemove", {"InterfaceWidget_TaskPanel"});
  call("interface", "WidgetAdd",
       {"InterfaceWidget_TaskPanel", 3, "assets/interface/int_taskpanel"});
  show(tasks(2));
  EXPECT_TRUE(h.logged("required function missing: int_taskpanel_impl.SetTaskPos"));
  EXPECT_EQ(props(kLook).y, 688);
  EXPECT_EQ(params(1), "tsk_test_t1|1|0,1,0");
}

}  // namespace
}  // namespace qv::test
