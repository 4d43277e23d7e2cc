// The global task panel from the console, in a launched game.
#include "app/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/harness.h"

namespace qv::test {
namespace {

// Drives the panel through text commands alone, from the request to the slide out, and reads
// positions and saved state back as printed text.
TEST(GlobalTaskConsole, ThePanelSlidesInWithTheTaskAndOutAgain) {
  Harness h;
  h.game.launch();
  std::ostringstream out;
  app::Console console{h.game, out};
  auto run = [&](const std::string& line) {
    // Emptied first, so the returned text belongs to this command only.
    out.str("");
    console.execute(line);
    return out.str();
  };
  run("call interface_impl.GlobalTaskAdd();interface_impl.SetCurrentGlobalTask(1);"
      "interface_impl.ShowGlobalTask()");
  run("tick 0.6");
  EXPECT_NE(run("get spr_int_global_task").find("x = -344"), std::string::npos);
  EXPECT_NE(run("get txt_int_global_task_text").find("str_global_task_1"), std::string::npos);
  // 0.6 s and 5 s make 5.6 s, when the slide out has ended.
  run("tick 5");
  EXPECT_EQ(h.props("spr_int_global_task").x, 0);
  EXPECT_EQ(run("state global_task_first"), "1\n");
}

}  // namespace
}  // namespace qv::test
