// A free run's transcript, its reloads written as `relaunch`, played again by the game binary on
// a fresh folder with no option but the folder comes to the same progress: what a hunt's
// finding line prints as its replay.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "chapter1.h"
#include "support/free_player.h"
#include "support/harness.h"
#include "support/playthrough.h"

namespace qv::test {
namespace {

TEST(FreeRunTranscript, ReplaysThroughTheGameBinaryReloadsAndAll) {
  const FreeRun run = playFree(kChapter1, kAFirstLaunch, kStandardCasual,
                               {.seed = 5, .maxMoves = 150, .reloadOneIn = 10});
  ASSERT_GT(run.reloads, 0) << run.text();
  ASSERT_FALSE(run.endState.empty());
  TempDir files, fresh;
  const std::string script = files.path() + "/free.transcript";
  writeTranscript(script, run, kStandardCasual);
  std::ofstream(script, std::ios::app) << "state progress." << kChapter1.track << "\n";
  const std::string output = runGameBinaryOn(fresh.path(), script);
  ASSERT_GE(output.size(), run.endState.size()) << output;
  EXPECT_EQ(output.substr(output.size() - run.endState.size()), run.endState) << run.text();
}

}  // namespace
}  // namespace qv::test
