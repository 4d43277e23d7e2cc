// Chapter 2 played by the free player over the seeds `tools/hunt` names, to the end of the
// chapter's run as far as it is built: a fresh profile taken to chapter 2 by F2 in a cheat build
// of the standard edition; skipped in the ordinary test run.
#include <gtest/gtest.h>

#include "chapter2.h"
#include "support/chapter_run.h"
#include "support/free_player.h"

namespace qv::test {
namespace {

const ChapterCase kStandardCheat = {"standard", "dialog_gamemode_casual_check", false, "pc", true};

// The first launch into a new game, the chapter 1 start let run, then F2.
const ChapterStart kByF2 = {kChapterRunProfile, [](Harness& h) { h.game.launch(); },
                            [](const ChapterCase& c) {
                              std::vector<std::string> lines = intoANewGame(c);
                              lines.insert(lines.end(), {"tick 3", "key 113", "tick 2"});
                              return lines;
                            },
                            "f2"};

TEST(FreeHunt, Seeds) {
  if (!huntFromEnvironment(kChapter2, kByF2, kStandardCheat))
    GTEST_SKIP() << "no hunt asked for (tools/hunt sets QV_HUNT)";
}

}  // namespace
}  // namespace qv::test
