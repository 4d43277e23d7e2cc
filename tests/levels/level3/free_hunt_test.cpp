// Chapter 3 played by the free player over the seeds `tools/hunt` names, to the main menu after
// the story's credits: a fresh profile taken to chapter 3 by F3 in a cheat build of the standard
// edition, casual; skipped in the ordinary test run.
#include <gtest/gtest.h>

#include "chapter3.h"
#include "support/chapter_run.h"
#include "support/free_player.h"

namespace qv::test {
namespace {

const ChapterCase kStandardCheat = {"standard", "dialog_gamemode_casual_check", false, "pc", true};
const ChapterStart kByF3 = byChapterKey("key 114", "f3");

TEST(FreeHunt, Seeds) {
  if (!huntFromEnvironment(kChapter3, kByF3, kStandardCheat))
    GTEST_SKIP() << "no hunt asked for (tools/hunt sets QV_HUNT)";
}

}  // namespace
}  // namespace qv::test
