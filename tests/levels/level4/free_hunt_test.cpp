// The bonus chapter played by the free player over the seeds `tools/hunt` names, to the main menu
// after its credits: a fresh profile taken to chapter 4 by F4 in a cheat build of the standard
// edition, casual; skipped in the ordinary test run.
#include <gtest/gtest.h>

#include "chapter4.h"
#include "support/chapter_run.h"
#include "support/free_player.h"

namespace qv::test {
namespace {

const ChapterCase kStandardCheat = {"standard", "dialog_gamemode_casual_check", false, "pc", true};
const ChapterStart kByF4 = byChapterKey("key 115", "f4");

TEST(FreeHunt, Seeds) {
  if (!huntFromEnvironment(kChapter4, kByF4, kStandardCheat))
    GTEST_SKIP() << "no hunt asked for (tools/hunt sets QV_HUNT)";
}

}  // namespace
}  // namespace qv::test
