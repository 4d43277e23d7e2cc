// Chapter 3 played by the hint-following player, continuously from a fresh profile taken to it by
// F3 in a cheat build: the opening video, the first click and Ridezov's line, the stone arch's
// barrier scene, the takes of the arch, the thicket, the well and the waggon, the tent moved
// aside, the totem's part and what it uncovers, the chisel on the well's stone, the blade's card
// and the machete, the thicket's search, the totem's branch and berries, the jerboa and the
// waggon, the well's three uses and its rings, the hands, the staff and the brain, the stones and
// the dagger's video, the open gate to the plateau and the plateau's first entry with the trap
// video, the trap scene, the plateau's trips and conversations, the deactivation and its magic
// globe, the plateau's transition video into the catacombs, their dark lit by the lighter's three
// points, the obelisk, the bells, the staff and the guardian's encounter, up to the open gate to
// the ruins. Each run is played live, its transcript run again by the game binary on a copy of
// the start's data directory to the same saved state, and played again with a reload at every
// room change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapter3.h"
#include "support/chapter_run.h"
#include "support/reload_run.h"

namespace qv::test {
namespace {

// The first launch into a new game, the chapter 1 start let run, then F3.
std::vector<std::string> intoChapter3(const ChapterCase& c) {
  std::vector<std::string> lines = intoANewGame(c);
  lines.insert(lines.end(), {"tick 3", "key 114", "tick 2"});
  return lines;
}

const ChapterStart kByF3 = {kChapterRunProfile, [](Harness& h) { h.game.launch(); }, intoChapter3};

// The standard edition in advanced mode and the collector's in casual mode, every page answered,
// both built with the developer keys.
const ChapterCase kStandardAdvancedCheat = {"standard", "dialog_gamemode_advanced_check", false,
                                            "pc", true};
const ChapterCase kCollectorsCasualCheat = {"collectors", "dialog_gamemode_casual_check", true,
                                            "pc", true};

class Chapter3 : public ::testing::TestWithParam<ChapterCase> {};

TEST_P(Chapter3, PlaysPastTheDeactivationLiveReplayedAndReloaded) {
  runChapter(kChapter3, kByF3, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Editions, Chapter3,
                         ::testing::Values(kStandardAdvancedCheat, kCollectorsCasualCheat),
                         [](const ::testing::TestParamInfo<ChapterCase>& info) {
                           return std::string(info.param.edition);
                         });

}  // namespace
}  // namespace qv::test
