// The fixture chapter's task scenes played from the console: the panel, the bar and the header
// in task-header mode, finds that fly to their lines, an unmarking, a stage change under the
// input lock and the end of the last stage; then a new process on the same data directory
// reopens the scene as it was saved when it was last left.
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/console.h"
#include "platform/headless/profiles.h"
#include "shared/rooms/rooms_fixture.h"
#include "shared/rooms/task_scenes.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Set in the process that checks the reopened scene: the data directory the player left.
constexpr const char* kReopenDir = "QV_TASK_SCENES_REOPEN_DIR";

std::string line(int i) {
  return "txt_int_taskpanel_task_" + std::to_string(i);
}
std::string strike(int i) {
  return "obj_int_taskpanel_task_" + std::to_string(i) + "_line";
}
constexpr const char* kNormal = "1,1,1";
constexpr const char* kMarked = "0.517647,0.835294,0.960784";
constexpr const char* kCompleted = "0.552941,0.454902,0.443137";

class TaskScenes : public WithDataDir, public RoomsTest {
 protected:
  TaskScenes() : RoomsTest(onDisk(dir.path())), console(h.game, out) { addScenes(h); }

  void addScenes(Harness& hh) {
    registerTaskScenes(hh, [this](const std::string& l) { note(l); });
  }
  void extendChapter(Harness& hh) override { extendWithTaskScenes(hh); }

  // The completion as it will answer the panel's message: the scene's next stage while stages
  // remain.
  void recordCompletion(Harness& hh) {
    hh.rt.module("common_impl")
        ->set("DialogHo_Show", rt::fn("common_impl.DialogHo_Show", [this, &hh](const rt::Args&) {
                note("common_impl.DialogHo_Show");
                const std::string room = hh.rt.call("room", "GetCurrent").str();
                const rt::Value stage =
                    rt::getPath(rt::Value(hh.pf.profiles.record()),
                                {"progress", "std", "win_" + room.substr(3), "stage"});
                if (stage.isTable() && stage.get(1).num() <= stage.get(2).num())
                  hh.rt.call(room, "stage_" + stage.get(1).toString());
                return rt::Value();
              }));
  }

  std::string cmd(app::Console& c, const std::string& l) {
    out.str("");
    EXPECT_TRUE(c.execute(l)) << l;
    return out.str();
  }
  std::string cmd(const std::string& l) { return cmd(console, l); }
  void walk(app::Console& c, const std::string& gate) {
    cmd(c, "click " + gate);
    cmd(c, "tick 1");
  }
  static std::string screen(Harness& hh) { return hh.rt.call("room", "GetCurrent").str(); }
  // Caption, count and colour of a line.
  static std::string params(Harness& hh, int i) {
    const auto& p = hh.props(line(i)).text_params;
    return p[3] + "|" + p[4] + "|" + p[0] + "," + p[1] + "," + p[2];
  }
  static std::string caption(Harness& hh, const char* task) {
    return hh.pf.strings.get(std::string("tsk_study_") + task);
  }
  bool locked() { return h.rt.global("common_impl").get("lock_state").truthy(); }
  void reopenedFrom(const std::string& dataDir);

  std::ostringstream out;
  app::Console console;
};

void TaskScenes::reopenedFrom(const std::string& dataDir) {
  Harness again(onDisk(dataDir));
  registerChapter(again);
  addScenes(again);
  startChapter(again, false);
  app::Console c2(again.game, out);
  if (screen(again) != "ho_study") walk(c2, "gho_hall_study");
  cmd(c2, "tick 1.2");
  ASSERT_EQ(screen(again), "ho_study");
  // The lamp and the key were found before the scene was left: the lamp keeps its line,
  // finished; the unmarked cup is a task like any other.
  EXPECT_EQ(params(again, 1), caption(again, "lamp") + "|0|" + kCompleted);
  EXPECT_EQ(params(again, 2), caption(again, "cup") + "|1|" + kNormal);
  EXPECT_TRUE(again.props("gfx_study_cup").input);
}

TEST_F(TaskScenes, TheTwoStageScenePlayedAndReopenedByANewProcess) {
  if (const char* left = std::getenv(kReopenDir)) {
    reopenedFrom(left);
    return;
  }
  recordCompletion(h);
  cmd("click gho_hall_study");
  cmd("tick 1");
  ASSERT_EQ(screen(h), "ho_study");
  cmd("tick 1.2");
  EXPECT_EQ(props("int_taskheader_impl").y, 639);
  EXPECT_EQ(props("int_taskpanel_impl").y, 639);
  EXPECT_EQ(props("int_inventory_impl").y, 596);
  EXPECT_FALSE(props("int_inventory_impl").visible);  // held open out of sight
  EXPECT_EQ(props(line(1)).text, "str_int_taskpanel_pattern");
  EXPECT_EQ(params(h, 1), caption(h, "lamp") + "|1|" + kNormal);
  EXPECT_EQ(params(h, 2), caption(h, "cup") + "|1|" + kMarked);
  EXPECT_FALSE(props("gfx_study_key").input);  // waiting for a line

  cmd("click obj_study_drawer");
  EXPECT_EQ(params(h, 2), caption(h, "cup") + "|1|" + kNormal);

  // A find flies to its line and is gone on arrival; the strike comes in; the waiting key takes
  // the freed line.
  cmd("click gfx_study_lamp");
  EXPECT_TRUE(scene().exists("gfx_study_lamp"));
  cmd("tick 0.8");
  EXPECT_FALSE(scene().exists("gfx_study_lamp"));
  cmd("tick 0.3");
  EXPECT_DOUBLE_EQ(props(strike(1)).opacity, 0.7);
  cmd("tick 0.5");
  EXPECT_EQ(params(h, 1), caption(h, "key") + "|1|" + kNormal);
  EXPECT_TRUE(props("gfx_study_key").input);
  cmd("click gfx_study_key");
  cmd("tick 1.5");

  // Left and entered again: the room change saves what the new process will find.
  walk(console, "grm_study_hall");
  EXPECT_EQ(screen(h), "rm_hall");
  walk(console, "gho_hall_study");
  cmd("tick 1.2");
  EXPECT_EQ(params(h, 1), caption(h, "lamp") + "|0|" + kCompleted);
  EXPECT_EQ(params(h, 2), caption(h, "cup") + "|1|" + kNormal);
  take();

  // The last find of stage 1 raises the stage inside the find, before its flight ends.
  cmd("click gfx_study_cup");
  EXPECT_EQ(cmd("state progress.std.win_study.stage"), "[\n  2,\n  2\n]\n");
  EXPECT_TRUE(scene().exists("gfx_study_cup"));
  EXPECT_TRUE(take().empty());
  cmd("tick 1.1");  // flight and strike: the panel's message, the completion, the next stage
  EXPECT_EQ(take(), Lines{"common_impl.DialogHo_Show"});
  EXPECT_TRUE(locked());
  cmd("tick 0.6");
  EXPECT_TRUE(locked());
  EXPECT_EQ(params(h, 1), caption(h, "pen") + "|1|" + kNormal);
  cmd("tick 0.6");
  EXPECT_FALSE(locked());
  EXPECT_EQ(props("int_taskpanel_impl").y, 639);
  EXPECT_EQ(props("int_taskheader_impl").y, 639);
  EXPECT_EQ(props("int_inventory_impl").y, 596);

  cmd("click gfx_study_pen");
  EXPECT_EQ(cmd("state progress.std.win_study.stage"), "[\n  3,\n  2\n]\n");
  EXPECT_EQ(take(), Lines{"ho_study.HoComplete"});

  h.hp.profiles().close();  // the folder goes over to the new process
  const ChildRun child = runTestInNewProcess(currentTestName(), kReopenDir, dir.path());
  EXPECT_EQ(child.status, 0) << child.output;
  EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
}

// Picture tasks count on the picture and are never struck; the scene's icons and its own row
// layout go onto the panel.
TEST_F(TaskScenes, ThePictureSceneWithIconsAndItsOwnRows) {
  recordCompletion(h);
  walk(console, "gho_hall_attic");
  cmd("tick 1.2");
  EXPECT_EQ(scene().parent("obj_attic_panel_icons"), "spr_int_taskpanel");
  EXPECT_EQ(props("obj_attic_panel_icons").y, 70);
  // Rows {2, 3} and {1}: the first row of two is centred, the box's line stands in row 2.
  EXPECT_EQ(scene().parent("obj_int_taskpanel_task_1"), "obj_int_taskpanel_tasks_line_2");
  EXPECT_EQ(props("obj_int_taskpanel_tasks_line_1").x, 162);
  EXPECT_EQ(scene().parent("spr_attic_box_task_img"), "obj_int_taskpanel_task_1");
  EXPECT_EQ(props("txt_attic_box_task_img_count").text, "x 2");
  EXPECT_EQ(props(line(1)).opacity, 0);
  cmd("click gfx_attic_box1");
  cmd("tick 0.8");
  EXPECT_EQ(props("txt_attic_box_task_img_count").text, "x 1");
  cmd("click gfx_attic_box2");
  cmd("tick 0.8");
  EXPECT_FALSE(scene().exists("spr_attic_box_task_img"));
  EXPECT_EQ(props(strike(1)).opacity, 0);
  take();
  // No stages: the last find finishes the scene at once, the completion follows its flight.
  cmd("click gfx_attic_rope");
  cmd("click gfx_attic_jar");
  EXPECT_EQ(take(), Lines{"ho_attic.HoComplete"});
  EXPECT_EQ(cmd("state progress.std.win_attic.done"), "1\n");
  cmd("tick 1.2");
  EXPECT_EQ(take(), Lines{"common_impl.DialogHo_Show"});
}

// A phrase task's portrait stands left of line 1, both centred within the width they take.
TEST_F(TaskScenes, ThePhraseSceneLaysItsPortraitOutBesideTheText) {
  walk(console, "gho_hall_cellar");
  cmd("tick 1.2");
  EXPECT_EQ(props(line(1)).text, "str_int_taskpanel_pattern");
  EXPECT_EQ(scene().parent("obj_cellar_owl_portrait"), "obj_int_taskpanel_task_1");
  EXPECT_EQ(props(line(1)).offset.x, 32);  // (60 + 5) / 2
  const double wrap = props(line(1)).wrap_width;
  EXPECT_GT(wrap, 0);
  EXPECT_EQ(props("obj_cellar_owl_portrait").x, -std::floor((wrap + 65) / 2 - 30));
}

// The door scene: the doors as saved, the door its three finds open, and the open door on
// re-entry.
TEST_F(TaskScenes, TheDoorSceneOpensADoorAndKeepsItOpen) {
  walk(console, "gho_hall_vault");
  cmd("tick 1.2");
  EXPECT_EQ(props("obj_int_taskpanel_panel_doors_1").opacity, 1);
  EXPECT_EQ(props("spr_int_taskpanel_panel_doors_11").opacity, 0);  // door 1 stands at 1
  EXPECT_EQ(props("spr_int_taskpanel_panel_doors_12").opacity, 1);
  EXPECT_EQ(scene().parent("spr_vault_panel_doors_sil_2"), "spr_int_taskpanel_panel_doors_12");
  EXPECT_EQ(scene().parent("spr_vault_panel_doors_itm_1"), "spr_int_taskpanel_panel_doors_31");
  EXPECT_FALSE(props("gfx_vault_t2").input);
  for (const char* t : {"gfx_vault_t1", "gfx_vault_t5", "gfx_vault_t9"}) {
    cmd(std::string("click ") + t);
    cmd("tick 1.2");
  }
  cmd("tick 0.8");
  EXPECT_EQ(cmd("state progress.std.win_vault.panel_doors"), "[\n  2,\n  0,\n  0,\n  0\n]\n");
  EXPECT_EQ(props("spr_int_taskpanel_panel_doors_21").y, 250);
  EXPECT_TRUE(props("spr_int_taskpanel_panel_doors_31").input);
  walk(console, "grm_vault_hall");
  walk(console, "gho_hall_vault");
  cmd("tick 1.2");
  for (int i : {1, 5, 9}) EXPECT_EQ(props(line(i)).opacity, 0) << i;
  EXPECT_EQ(props(line(2)).opacity, 1);
  EXPECT_TRUE(props("spr_int_taskpanel_panel_doors_31").input);
}

}  // namespace
}  // namespace qv::test
