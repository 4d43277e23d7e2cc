// Chapter 4 played by the hint-following player on chapter 4's solvers, continuously from a
// fresh bonus track in both editions (the collector's entered by the extras room's bonus Play,
// the standard by F4): the intro at Zediza's desk, the folder's note and the diary's e-mail,
// whose close leads into the car park, then the car park's car, building door, keypad and truck,
// Arthur's study with its table, lockers and fed fish to the pass used on the lab door, Arthur's
// lab with Darina's key, the sticker case, the travelling bag and the truck's knife, the
// gramophone's recording, the notes' card and the artifact list, the lab's locker, table and
// dating machine, the second conversation and the wait, and the observation, whose flashback
// leads into the ruins. Each run is played live, its transcript run again by the game binary on
// a copy of the start's data directory to the same saved state, and played again with a reload
// at every room change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapter4.h"
#include "support/chapter_run.h"
#include "support/harness.h"
#include "support/reload_run.h"

namespace qv::test {
namespace {

const auto kLaunch = [](Harness& h) { h.game.launch(); };

// The first launch into a new game, chapter 1's start let run, then U (the story counted as won,
// the bonus track's chapter named), back to the main menu, whose message on the bonus chapter is
// answered, and the extras room's bonus Play.
std::vector<std::string> intoTheBonusChapter(const ChapterCase& c) {
  std::vector<std::string> lines = intoANewGame(c);
  lines.insert(lines.end(),
               {"tick 3", "key 85", "call common.LevelSwitch('menu','game')", "tick 2",
                "click dialog_common_button_center", "tick 1", "click menu_but_extra", "tick 1.5",
                "click obj_extra_btn_gameplay", "click obj_extra_btn_play", "tick 2"});
  return lines;
}
// The first launch into a new game, chapter 1's start let run, then F4.
std::vector<std::string> intoChapter4(const ChapterCase& c) {
  std::vector<std::string> lines = intoANewGame(c);
  lines.insert(lines.end(), {"tick 3", "key 115", "tick 2"});
  return lines;
}

const ChapterStart kByF4 = {kChapterRunProfile, kLaunch, intoChapter4, "f4"};
const ChapterStart kByBonusPlay = {kChapterRunProfile, kLaunch, intoTheBonusChapter, "bonusplay"};

// The collector's edition in casual mode and the standard edition in advanced mode, both built
// with the developer keys (U, F4).
const ChapterCase kCollectorsCasualCheat = {"collectors", "dialog_gamemode_casual_check", true,
                                            "pc", true};
const ChapterCase kStandardAdvancedCheat = {"standard", "dialog_gamemode_advanced_check", false,
                                            "pc", true};

struct Chapter4Run {
  const ChapterStart* start;
  ChapterCase c;
};
void PrintTo(const Chapter4Run& r, std::ostream* os) {
  *os << r.start->name << "_" << r.c.name();
}

class Chapter4 : public ::testing::TestWithParam<Chapter4Run> {};

TEST_P(Chapter4, PlaysToTheMenuAfterTheCreditsLiveReplayedAndReloaded) {
  runChapter(kChapter4, *GetParam().start, GetParam().c);
}

INSTANTIATE_TEST_SUITE_P(Starts, Chapter4,
                         ::testing::Values(Chapter4Run{&kByBonusPlay, kCollectorsCasualCheat},
                                           Chapter4Run{&kByF4, kStandardAdvancedCheat}),
                         [](const ::testing::TestParamInfo<Chapter4Run>& info) {
                           return std::string(info.param.start->name) + "_" + info.param.c.edition;
                         });

}  // namespace
}  // namespace qv::test
