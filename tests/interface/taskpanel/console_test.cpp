// The task panel from the console, in a launched game: with the task header the game's front end
// draws the live look, without it and without a path the framework's default front end draws
// the plain one.
#include "app/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/harness.h"

namespace qv::test {
namespace {

struct Console {
  Harness h;
  std::ostringstream out;
  app::Console console{h.game, out};

  Console() { h.game.launch(); }
  std::string run(const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  }
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(TaskpanelConsole, WithTheHeaderTheLiveLookDrawsRowsLinesAndStrikes) {
  Console c;
  c.run("call interface.WidgetAdd(InterfaceWidget_TaskHeader,1)");
  c.run("call interface.WidgetAdd(InterfaceWidget_TaskPanel,3,'assets/interface/int_taskpanel')");
  const std::string tree = c.run("tree int_taskpanel");
  EXPECT_TRUE(has(tree, "obj_int_taskpanel_tasks")) << tree;
  for (int r = 1; r <= 3; ++r)
    EXPECT_TRUE(has(tree, "obj_int_taskpanel_tasks_line_" + std::to_string(r)));
  for (int i = 1; i <= 12; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_TRUE(has(tree, "obj_int_taskpanel_task_" + n + "_line")) << n;
    EXPECT_TRUE(has(tree, "txt_int_taskpanel_task_" + n)) << n;
  }
  EXPECT_TRUE(has(c.run("tree int_top"), "obj_int_taskpanel_collect"));
}

TEST(TaskpanelConsole, WithoutTheHeaderTheDefaultFrontEndDrawsTextLinesOnly) {
  Console c;
  c.run("call interface.WidgetAdd(InterfaceWidget_TaskPanel,3)");
  const std::string tree = c.run("tree int_taskpanel");
  EXPECT_TRUE(has(tree, "int_taskpanel_impl")) << tree;
  EXPECT_TRUE(has(tree, "txt_int_taskpanel_task_12")) << tree;
  EXPECT_FALSE(has(tree, "_line")) << tree;
  EXPECT_FALSE(has(tree, "obj_int_taskpanel_tasks")) << tree;
}

}  // namespace
}  // namespace qv::test
