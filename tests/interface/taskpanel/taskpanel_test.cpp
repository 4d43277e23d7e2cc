// The task panel with its live look under the task header, driven through the glue
// `interface_impl` by the fixture's scene "ho_test": lines and the waiting list, finds and their
// flights, the end of a list, marks, the hint, closing, the developer key, the stage rule and the
// stage change, and the glue's fallbacks for a scene that breaks the protocol.
#include "interface/taskpanel/taskpanel_fixture.h"

namespace qv::test {
namespace {

// Drives the panel in fixed time steps: a test opens a list, reports finds, ticks to a point in
// the animation and compares properties, counts and journal there. On a find the glue settles the
// count, the saved entry and the completion inside the call, while the line's text, the strike and
// the dialog message follow with the ticks. Where a take stands relative to a tick is therefore
// part of what is tested. This first test fixes the resting layout of an opened panel.
TEST_F(TaskpanelTest, TheLiveLookStandsUnderTheHeaderWithTheCollectPartOnTheTopLayer) {
  EXPECT_EQ(h.pf.scene.parent("obj_int_taskpanel_collect"), "int_top");
  EXPECT_EQ(h.pf.scene.parent(kLook), kPanel);
  EXPECT_EQ(props(kPanel).depth, 3);
  showTasks(tasks(5));
  EXPECT_EQ(props(kLook).y, 639);
  EXPECT_TRUE(props(kPanel).input);
  // Five tasks: row 1 holds lines 1-4 at x 0, row 2 line 5 centred at 243, the rows at -11.
  EXPECT_EQ(props("obj_int_taskpanel_tasks_line_1").x, 0);
  EXPECT_EQ(props("obj_int_taskpanel_tasks_line_2").x, 243);
  EXPECT_EQ(props("obj_int_taskpanel_tasks").y, -11);
  EXPECT_EQ(props(line(1)).text, "str_int_taskpanel_pattern");
  EXPECT_EQ(params(1), "tsk_test_t1|1|1,1,1");
  EXPECT_EQ(props(line(6)).opacity, 0);
  EXPECT_EQ(props("spr_int_taskpanel_substrate").opacity, 0);
}

TEST_F(TaskpanelTest, AListLongerThanTheLimitWaitsAndHandsAFreedLineOver) {
  ho->set("last_task_in_ho", 8);
  ho->set("forbidden_task_change", rt::newList({3}));
  showTasks(tasks(14));
  EXPECT_EQ(countdown(), 14);
  EXPECT_FALSE(props("obj_test_t9").input);
  EXPECT_FALSE(props("obj_test_t14").input);
  EXPECT_TRUE(props("obj_test_t8").input);

  find("t2");
  EXPECT_FALSE(props("obj_test_t2").input);
  tick(0.8);  // the flight, cut by 0.2 of its second
  EXPECT_FALSE(h.pf.scene.exists("obj_test_t2"));
  tick(0.3);  // the strike fades in
  EXPECT_DOUBLE_EQ(props(strike(2)).opacity, 0.7);
  tick(0.21);  // the line fades out, the waiting task takes it over
  EXPECT_EQ(params(2), "tsk_test_t9|1|1,1,1");
  EXPECT_FALSE(props("obj_test_t9").input);
  tick(0.21);
  EXPECT_TRUE(props("obj_test_t9").input);

  // A forbidden line keeps its finished task.
  find("t3");
  tick(2);
  EXPECT_EQ(params(3), "tsk_test_t3|0|0.552941,0.454902,0.443137");
  EXPECT_TRUE(take().empty());
}

TEST_F(TaskpanelTest, ReopeningAfterAFindPutsTheFirstWaitingTaskOnTheFreedLineAtOnce) {
  ho->set("last_task_in_ho", 8);
  entry()->set("start", 1);
  entry()->get("found").table()->push(rt::newTable({{"task", "t2"}}));
  auto list = tasks(14);
  showTasks(list);
  EXPECT_EQ(params(2), "tsk_test_t9|1|1,1,1");
  EXPECT_TRUE(props("obj_test_t9").input);
  EXPECT_EQ(countdown(), 13);
}

TEST_F(TaskpanelTest, ATaskOfFiveCountsDownAndItsLastFindEndsTheListOnce) {
  showTasks(tasks(1, 5));
  EXPECT_EQ(props(line(1)).text, "str_int_taskpanel_pattern_multiple");
  for (int i = 1; i <= 4; ++i) {
    // A new object for each of these finds, since the flight deletes the one it carries.
    h.pf.scene.create("obj_piece_" + std::to_string(i), pf::ObjKind::Sprite, pf::roots::kLevelHub);
    find("t1", "obj_piece_" + std::to_string(i));
    tick(0.8);
    EXPECT_EQ(props(line(1)).text_params[4], std::to_string(5 - i));
  }
  EXPECT_EQ(props(line(1)).text, "str_int_taskpanel_pattern_multiple");
  EXPECT_TRUE(take().empty());
  // The fifth piece is the object made with the task. It takes the count from 1 to 0, and the
  // scene is finished before any time passes.
  find("t1");
  EXPECT_EQ(take(), Lines{"ho_test.HoComplete"});  // no stages: finished inside the find
  EXPECT_EQ(entry()->get("done"), rt::Value(1));
  tick(1.5);
  EXPECT_EQ(take(), Lines{"Event_DialogHo_Show"});
}

// Tasks with a count of 0 leave nothing to find, and the end of a list is triggered by a find, so
// opening one like this must stay silent.
TEST_F(TaskpanelTest, AListWithNothingLeftSendsNothingWhenOpened) {
  auto list = tasks(3, 0);
  showTasks(list);
  tick(2);
  EXPECT_TRUE(take().empty());
}

TEST_F(TaskpanelTest, TheHintPicksAmongRunningListsOfUsableGroups) {
  auto list = rt::newTable();
  addTask(list, "a", 1);
  addTask(list, "c", 1);
  // Task a: {A}, {B} share one running list; task c: {C}, {missing}, {D}.
  h.pf.scene.create("obj_b", pf::ObjKind::Sprite, pf::roots::kLevelHub);
  h.pf.scene.create("obj_d", pf::ObjKind::Sprite, pf::roots::kLevelHub);
  list->get(1).get("hint").table()->push(rt::newList({"obj_b"}));
  // A group without a usable object ends the running list, which is why obj_test_c and obj_d are
  // hinted separately.
  list->get(2).get("hint").table()->push(rt::newList({"obj_missing"}));
  list->get(2).get("hint").table()->push(rt::newList({"obj_d"}));
  showTasks(list);
  // Candidates: [A B], [A B], [C], [D].
  for (long long pick : {1, 2, 3, 4}) random->queueRange(pick);
  // Task a fills two of the four places, one for each of its groups, and both hold the finished
  // list, so picks 1 and 2 send the same hint.
  for (int i = 0; i < 4; ++i) call(kPanel, "ShowHoHint");
  EXPECT_EQ(take(), (Lines{"hint obj_test_a obj_b", "hint obj_test_a obj_b", "hint obj_test_c",
                           "hint obj_d"}));
  for (const char* o : {"obj_test_a", "obj_b", "obj_test_c", "obj_d"})
    h.pf.scene.setProp(o, "input", false);
  call(kPanel, "ShowHoHint");
  EXPECT_EQ(take(), Lines{"Event_HoHint_NoObjects"});
  // Closed: no list, the automatic player's press is cleared.
  h.rt.setGlobal("cheater",
                 rt::newTable({{"autobot_is_start", true}, {"autobot_hint_mdown", true}}));
  call(kPanel, "Hide");
  call(kPanel, "ShowHoHint");
  EXPECT_EQ(take(), Lines{"Event_HoHint_NoObjects"});
  EXPECT_EQ(h.rt.global("cheater").get("autobot_hint_mdown"), rt::Value(false));
}

TEST_F(TaskpanelTest, HideRunsOnceAndAlsoBeforeAnyShow) {
  call(kPanel, "HideForTaskHeader");
  tick(0.6);
  EXPECT_EQ(props("obj_int_taskpanel_collect").y, 191);
  tick(0.6);
  EXPECT_FALSE(props(kPanel).visible);
  // An arbitrary position that a second slide would overwrite.
  h.pf.scene.setProp("obj_int_taskpanel_collect", "y", 5);
  call(kPanel, "HideForTaskHeader");
  tick(1.2);
  EXPECT_EQ(props("obj_int_taskpanel_collect").y, 5);  // the second hide played nothing
}

TEST_F(TaskpanelTest, DeveloperKey32EndsOnlyAnUnfinishedScene) {
  struct Case {
    const char* room;
    int done;
    bool ends;
  };
  // Another room and a finished scene each block the key alone; the third case lifts both.
  for (const Case c :
       {Case{"rm_hall", 0, false}, Case{"ho_test", 1, false}, Case{"ho_test", 0, true}}) {
    SCOPED_TRACE(c.room);
    current = c.room;
    entry()->set("done", c.done);
    dispatch([&] { h.pf.bus.send("Event_Level_CheatKeyPressed", rt::newTable({{"key", 32}})); });
    EXPECT_EQ(take(), c.ends ? Lines{"DialogHo_Show true"} : Lines{});
  }
}

TEST_F(TaskpanelTest, AFindWhileALevelLoadsDeletesTheObjectAndStillEnds) {
  showTasks(tasks(2));
  // While loading, the object is deleted without waiting for a flight, so it is gone before any
  // tick. The second task keeps the completion out of this test.
  h.pf.level.setLoading(true);
  find("t1");
  EXPECT_FALSE(h.pf.scene.exists("obj_test_t1"));
  h.pf.level.setLoading(false);
  // The find was not lost: the line still goes to 0 and to the finished colour once time runs.
  tick(2);
  EXPECT_EQ(params(1), "tsk_test_t1|0|0.552941,0.454902,0.443137");
}

TEST_F(TaskpanelTest, TheGlueReconcilesAReenteredSceneWithItsFindsAndMarks) {
  entry()->set("start", 1);
  for (const char* t : {"t1", "t2", "t3"})
    entry()->get("found").table()->push(rt::newTable({{"task", t}}));
  entry()->set("unmark", rt::newTable({{"m", rt::newTable({{"done", 1}})}}));
  auto list = tasks(12);
  addTask(list, "p", 3);
  addTask(list, "m", 1, 1);
  entry()->get("found").table()->push(rt::newTable({{"task", "p"}}));
  entry()->get("found").table()->push(rt::newTable({{"task", "p"}}));
  call("interface_impl", "TaskPanelShow", {list});
  // t4 to t12 make 9, p has 3 - 2 = 1 piece left, and m adds 1. The glue writes the reconciled
  // counts, marks and full names into the list it was given.
  EXPECT_EQ(countdown(), 9 + 1 + 1);
  EXPECT_EQ(list->get(1).get("count"), rt::Value(0));
  EXPECT_EQ(list->get(13).get("count"), rt::Value(1));
  EXPECT_EQ(list->get(14).get("marked"), rt::Value(0));
  EXPECT_EQ(list->get(1).get("name"), rt::Value("tsk_test_t1"));
}

TEST_F(TaskpanelTest, TheGlueReadsABrokenSceneAsAFirstVisitWithAWarning) {
  entry()->set("start", 1);
  auto list = tasks(1);
  addTask(list, "m", 1, 1);  // marked, but without its unmark record
  call("interface_impl", "TaskPanelShow", {list});
  EXPECT_TRUE(h.logged("has no unmark record"));
  EXPECT_EQ(list->get(2).get("marked"), rt::Value(1));
  // Takes the whole entry away; the next show has to create one, count both tasks as open and
  // store start as 1.
  rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std"})
      .table()
      ->set("win_test", rt::Value());
  call("interface_impl", "TaskPanelShow", {tasks(2)});
  EXPECT_TRUE(h.logged("has no saved entry"));
  EXPECT_EQ(countdown(), 2);
  EXPECT_EQ(entry()->get("start"), rt::Value(1));
}

// What the find that ends a stage does, and in which order relative to its flight.
TEST_F(TaskpanelTest, TheStageRuleRunsInsideTheFindBeforeTheFlight) {
  struct Case {
    const char* name;
    rt::Value stage;
    rt::Value doors;
    std::string after;
    bool complete;
    int done;
  };
  // At 3 of 3 the stage goes one past its end to 4 and the scene completes with done left alone; a
  // stage already at 4 stays and done is set, as it is without stages. The doors value of the last
  // case holds the stage at 1 and stops the completion.
  const Case cases[] = {
      {"2 of 3", rt::newList({2, 3}), {}, "3,3", false, 0},
      {"3 of 3", rt::newList({3, 3}), {}, "4,3", true, 0},
      {"no stages", {}, {}, "", true, 1},
      {"beyond", rt::newList({4, 3}), {}, "4,3", true, 1},
      {"doors held", rt::newList({1, 2}), rt::newList({3, 3, 2, 3}), "1,2", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    entry()->set("stage", c.stage);
    entry()->set("panel_doors", c.doors);
    entry()->set("done", 0);
    // find keeps adding t1 to the saved finds from case to case; with start back at 0 they are
    // ignored and the list opens with one task to find.
    entry()->set("start", 0);
    showTasks(tasks(1));
    take();
    h.pf.scene.create("obj_test_t1", pf::ObjKind::Sprite, pf::roots::kLevelHub);
    find("t1");
    EXPECT_EQ(take(), c.complete ? Lines{"ho_test.HoComplete"} : Lines{});
    EXPECT_TRUE(h.pf.scene.exists("obj_test_t1"));  // still flying
    auto stage = entry()->get("stage").table();
    EXPECT_EQ(stage ? stage->get(1).toString() + "," + stage->get(2).toString() : "", c.after);
    EXPECT_EQ(entry()->get("done"), rt::Value(c.done));
    tick(2);
    // The dialog message comes in all five cases, also when the stage was held.
    EXPECT_EQ(take(), Lines{"Event_DialogHo_Show"});
    call(kPanel, "HideForTaskHeader");
    tick(1.2);
  }
}

TEST_F(TaskpanelTest, AFindBeyondTheCountFinishesNothingTwice) {
  entry()->set("stage", rt::newList({1, 2}));
  showTasks(tasks(1));
  find("t1");
  take();
  h.pf.scene.create("obj_extra", pf::ObjKind::Sprite, pf::roots::kLevelHub);
  // The count goes from 0 to -1. The stage rule must not run again at that point, or the stage
  // would go past 2.
  find("t1", "obj_extra");
  EXPECT_EQ(countdown(), -1);
  EXPECT_EQ(entry()->get("stage").get(1), rt::Value(2));
  EXPECT_TRUE(take().empty());
  tick(1.5);
  EXPECT_EQ(props(line(1)).text_params[4], "0");  // never -1
}

TEST_F(TaskpanelTest, AStageChangeSlidesTheNewListInAndOnlyThenUnlocks) {
  entry()->set("stage", rt::newList({1, 2}));
  showTasks(tasks(1));
  entry()->get("found").table()->push(rt::newTable({{"task", "n1"}}));  // ignored by the change
  auto next = rt::newTable();
  addTask(next, "n1", 2);
  call("interface_impl", "TaskPanelSetNewTask", {next});
  EXPECT_EQ(take(), Lines{"cmn.Lock 1"});
  // Two pieces, although a find of n1 is saved; taking it off would give 1.
  EXPECT_EQ(countdown(), 2);
  // Half of the 1.2 s change: the look is out at 830 and already has the new text. The lock holds
  // until it is back at 639.
  tick(0.6);
  EXPECT_EQ(props(kLook).y, 830);
  EXPECT_EQ(params(1), "tsk_test_n1|2|1,1,1");
  EXPECT_TRUE(take().empty());
  tick(0.6);
  EXPECT_EQ(props(kLook).y, 639);
  EXPECT_EQ(props("int_taskheader_impl").y, 639);
  EXPECT_EQ(take(), Lines{"cmn.Lock 0"});
  // The fading change leaves the panel where it stands.
  ho->set("change_stage_anim_type", "alp");
  call("interface_impl", "TaskPanelSetNewTask", {tasks(2)});
  take();
  // This change takes 0.6 s, with opacity 0 instead of a move at its middle.
  tick(0.3);
  EXPECT_EQ(props(kLook).y, 639);
  EXPECT_EQ(props("obj_int_taskpanel_tasks").opacity, 0);
  tick(0.3);
  EXPECT_EQ(take(), Lines{"cmn.Lock 0"});
}

TEST_F(TaskpanelTest, AStageChangeWithoutATaskPanelTakesNoLock) {
  // The unlock comes at the end of the panel's change, so a lock taken with no panel there would
  // not be released.
  h.rt.setGlobal(kPanel, rt::Value());
  call("interface_impl", "TaskPanelSetNewTask", {tasks(1)});
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(h.logged("no task panel is loaded"));
}

TEST_F(TaskpanelTest, OwnRowLayoutsAndTheStandardRowsAfterThem) {
  // Rows are centred by how many lines they hold, 81 for each one short of four: two give 162,
  // four give 0. A third row moves the block from -11 to -22.
  ho->set("tasks_line_pos",
          rt::newList({rt::Value(rt::newList({2, 3})), rt::Value(rt::newList({1, 4, 5, 8})),
                       rt::Value(rt::newList({6, 7}))}));
  showTasks(tasks(8));
  EXPECT_EQ(props("obj_int_taskpanel_tasks_line_1").x, 162);
  EXPECT_EQ(props("obj_int_taskpanel_tasks_line_2").x, 0);
  EXPECT_EQ(h.pf.scene.parent("obj_int_taskpanel_task_1"), "obj_int_taskpanel_tasks_line_2");
  EXPECT_EQ(props("obj_int_taskpanel_task_1").x, 0);
  EXPECT_EQ(props("obj_int_taskpanel_tasks").y, -22);
  ho->set("tasks_line_pos", rt::Value());
  call(kPanel, "HideForTaskHeader");
  tick(1.2);
  showTasks(tasks(8));
  EXPECT_EQ(h.pf.scene.parent("obj_int_taskpanel_task_1"), "obj_int_taskpanel_tasks_line_1");
  EXPECT_EQ(props("obj_int_taskpanel_task_5").x, 0);
}

TEST_F(TaskpanelTest, MarkedTasksKeepTheMarkedColourUntilUnmarked) {
  auto list = rt::newTable();
  addTask(list, "m", 1, 1);
  showTasks(list);
  EXPECT_EQ(params(1), "tsk_test_m|1|0.517647,0.835294,0.960784");
  // Goes through the facade with the bare name, and the colour changes without a tick.
  call("interface", "TaskPanelTaskUnmark", {"test", "m"});
  EXPECT_EQ(params(1), "tsk_test_m|1|1,1,1");
}

}  // namespace
}  // namespace qv::test
