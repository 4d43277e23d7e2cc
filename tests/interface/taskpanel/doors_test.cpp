// The task panel's door variant, switched on by `panel_doors` in the scene's saved entry: the
// doors as the states leave them at the header show, the door a find opens, the outer door's
// opening, the use of the last door item and the stage it releases, the drag of a door item, and
// the line positions of "doors2" scenes.
#include "interface/taskpanel/taskpanel_fixture.h"

namespace qv::test {
namespace {

std::string outer(int d) {
  return "spr_int_taskpanel_panel_doors_1" + std::to_string(d);
}
std::string inner(int d) {
  return "spr_int_taskpanel_panel_doors_2" + std::to_string(d);
}
std::string holder(int d) {
  return "spr_int_taskpanel_panel_doors_3" + std::to_string(d);
}
std::string item(int d) {
  return "spr_test_panel_doors_itm_" + std::to_string(d);
}
std::string silhouette(int d) {
  return "spr_test_panel_doors_sil_" + std::to_string(d);
}

class DoorsTest : public TaskpanelTest {
 protected:
  void SetUp() override {
    TaskpanelTest::SetUp();
    for (int d = 1; d <= 4; ++d)
      for (const std::string& o : {item(d), silhouette(d), silhouette(d) + "_done"})
        h.pf.scene.create(o, pf::ObjKind::Sprite, pf::roots::kLevelHub);
    ho->set("stage_2", log("ho_test.stage_2"));
  }
  void doors(std::initializer_list<int> states) {
    auto list = rt::newTable();
    for (int s : states) list->push(s);
    entry()->set("panel_doors", list);
  }
  std::string states() {
    std::string out;
    for (const auto& v : entry()->get("panel_doors").table()->list()) out += v.toString();
    return out;
  }
  // A re-entered scene whose `found` already holds these tasks.
  void foundBefore(std::initializer_list<const char*> names) {
    entry()->set("start", 1);
    for (const char* t : names) entry()->get("found").table()->push(rt::newTable({{"task", t}}));
  }
  int doorOfFind() { return static_cast<int>(call(kPanel, "CompletePanelDoorTask").num()); }
};

TEST_F(DoorsTest, ASceneWithoutDoorStatesHidesTheDoorPanelAndOpensNoDoor) {
  showTasks(tasks(12));
  for (const char* o : {"spr_int_taskpanel_substrate", "obj_int_taskpanel_panel_doors_1",
                        "obj_int_taskpanel_panel_doors_2"})
    EXPECT_EQ(props(o).opacity, 0) << o;
  EXPECT_FALSE(props("obj_int_taskpanel_panel_doors_2").input);
  for (const char* t : {"t2", "t6", "t10"}) find(t);
  EXPECT_EQ(doorOfFind(), 0);
}

TEST_F(DoorsTest, TheHeaderShowRebuildsTheDoorsFromTheirStates) {
  doors({2, 0, 1, 3});
  showTasks(tasks(12));
  EXPECT_EQ(props("spr_int_taskpanel_substrate").opacity, 0);
  EXPECT_EQ(props("obj_int_taskpanel_panel_doors_1").opacity, 1);
  EXPECT_TRUE(props("obj_int_taskpanel_panel_doors_2").input);
  struct Door {
    int d;
    double outer, inner;
    bool holderInput;
  };
  for (const Door c :
       {Door{1, 0, 0, true}, Door{2, 1, 1, false}, Door{3, 0, 1, false}, Door{4, 0, 0, true}}) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(props(outer(c.d)).opacity, c.outer);
    EXPECT_EQ(props(inner(c.d)).opacity, c.inner);
    EXPECT_EQ(props(holder(c.d)).opacity, 1);
    EXPECT_EQ(props(holder(c.d)).input, c.holderInput);
    EXPECT_EQ(h.pf.scene.parent(item(c.d)), holder(c.d));
  }
  EXPECT_EQ(h.pf.scene.parent(silhouette(2)), outer(2));
  EXPECT_EQ(h.pf.scene.parent(silhouette(1)), pf::roots::kLevelHub);
  // Door 1 is open: its lines are hidden. Door 2 is shut: its tasks cannot be found.
  for (int i : {1, 5, 9}) EXPECT_EQ(props(line(i)).opacity, 0) << i;
  EXPECT_EQ(props(line(3)).opacity, 1);
  for (const char* t : {"obj_test_t2", "obj_test_t6", "obj_test_t10"})
    EXPECT_FALSE(props(t).input) << t;
  EXPECT_TRUE(props("obj_test_t3").input);
}

TEST_F(DoorsTest, AFindThatFinishesADoorsThreeTasksOpensThatDoorOnly) {
  doors({0, 1, 1, 0});
  // Door 1 has its tasks done but is still shut (state 0): the check passes it by.
  foundBefore({"t1", "t5", "t9", "t2", "t6", "t3", "t7", "t11"});
  showTasks(tasks(12));
  take();
  find("t10");
  EXPECT_EQ(states(), "0210");  // door 2 opened, door 3 waits for the next find
  tick(1.1);  // the flight and the strike: the door's lines fade out, its inner door slides down
  tick(0.3);
  for (int i : {2, 6, 10}) EXPECT_EQ(props(line(i)).opacity, 0) << i;
  EXPECT_EQ(props(strike(10)).opacity, 0);
  EXPECT_EQ(props(line(3)).opacity, 1);
  EXPECT_FALSE(props(holder(2)).input);
  tick(0.51);
  EXPECT_EQ(props(inner(2)).y, 250);
  EXPECT_TRUE(props(holder(2)).input);
  EXPECT_EQ(sounds.back(), "snd assets/levels/level2/audio/sfx/aud_ho_olddocuments_panel_move");
  find("t4");
  EXPECT_EQ(states(), "0220");
}

TEST_F(DoorsTest, OpeningTheOuterDoorFreesItsTasksAndUsingTheLastItemReleasesTheStage) {
  doors({0, 3, 3, 3});
  entry()->set("stage", rt::newList({1, 2}));
  showTasks(tasks(12));
  take();
  EXPECT_FALSE(props("obj_test_t5").input);
  call(kPanel, "OpenPanelDoor", {1, log("door 1 open")});
  EXPECT_EQ(states(), "1333");
  for (const char* t : {"obj_test_t1", "obj_test_t5", "obj_test_t9"}) EXPECT_TRUE(props(t).input);
  tick(0.3);
  EXPECT_EQ(props(silhouette(1) + "_done").opacity, 1);
  EXPECT_TRUE(take().empty());
  tick(0.5);
  EXPECT_EQ(props(outer(1)).y, 200);
  EXPECT_EQ(take(), Lines{"door 1 open"});

  call(kPanel, "OpenPanelDoor", {1, rt::Value()});  // its tasks found: state 2, nothing to play
  EXPECT_TRUE(take().empty());
  call(kPanel, "OpenPanelDoor", {1, rt::Value()});  // its item used: all four are used
  EXPECT_EQ(states(), "3333");
  EXPECT_EQ(take(), Lines{"ho_test.stage_2"});
  EXPECT_EQ(entry()->get("stage").get(1), rt::Value(2));
  tick(0.3);
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(props(holder(d)).opacity, 0) << d;
}

TEST_F(DoorsTest, ADraggedDoorItemIsDrawnOnTopAndGoesBackToItsHolder) {
  doors({2, 0, 0, 0});
  showTasks(tasks(12));
  call(kLook, "PanelDoorsObjStartDrag", {item(1)});
  EXPECT_EQ(h.pf.scene.parent(item(1)), "int_top");
  EXPECT_EQ(h.rt.global(kLook).get("PANEL_DOORS_DRAG_OBJ_PARENT"), rt::Value(holder(1)));
  call(kLook, "PanelDoorsObjDragDrop");
  EXPECT_EQ(h.pf.scene.parent(item(1)), holder(1));
  EXPECT_EQ(h.rt.global(kLook).get("PANEL_DOORS_DRAG_OBJ"), rt::Value(""));
}

TEST_F(DoorsTest, Doors2ScenesPlaceTheLinesBesideTheDoorsUntilAStandardScene) {
  ho->set("hop_type", "doors2");
  showTasks(tasks(12));
  EXPECT_EQ(props("obj_int_taskpanel_task_6").x, 132);
  EXPECT_EQ(props("obj_int_taskpanel_task_6").y, -11);
  EXPECT_EQ(props("obj_int_taskpanel_task_9").x, 31);
  EXPECT_EQ(props("obj_int_taskpanel_tasks").y, 0);
  ho->set("hop_type", rt::Value());
  call(kPanel, "HideForTaskHeader");
  tick(1.2);
  showTasks(tasks(12));
  EXPECT_EQ(props("obj_int_taskpanel_task_6").x, 162);
  EXPECT_EQ(props("obj_int_taskpanel_task_6").y, 0);
  EXPECT_EQ(props("obj_int_taskpanel_tasks").y, -22);
}

}  // namespace
}  // namespace qv::test
