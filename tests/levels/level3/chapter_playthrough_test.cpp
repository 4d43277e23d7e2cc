// Chapter 3 played by the hint-following player, continuously from each of its starts (chapter 2
// played to its hand-over in the same game, the profile saved at that hand-over resumed by Play,
// a fresh profile taken to chapter 3 by F3 in a cheat build): the opening video, the first click
// and Ridezov's line, the stone arch's barrier scene, the takes of the arch, the thicket, the well
// and the waggon, the tent moved aside, the totem's part and what it uncovers, the chisel on the
// well's stone, the blade's card and the machete, the thicket's search, the totem's branch and
// berries, the jerboa and the waggon, the well's three uses and its rings, the hands, the staff and
// the brain, the stones and the dagger's video, the open gate to the plateau and the plateau's
// first entry with the trap video, the trap scene, the plateau's trips and conversations, the
// deactivation and its magic globe, the plateau's transition video into the catacombs, their dark
// lit by the lighter's three points, the obelisk, the bells, the staff and the guardian's
// encounter, the ruins with their guardian, pedestal and statues, the returns to the catacombs with
// the travel notes and the amulet charging, the cover and the door scene, the sanctuary with its
// fountain, crossbow and trap, the altar into the ritual, the fire circle with the card game, the
// crossing and the outro, and the credits into the main menu. Each run is played live, its
// transcript run again by the game binary on an empty data directory to the same saved state (the
// resumed run's begins with the run that kept its profile), and played again with a reload at
// every room change, whose transcript the game binary plays too; a reload in the credits resumes
// in the fire circle, which ends the story again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chapter3.h"
#include "support/chapter_run.h"
#include "support/game_entry.h"
#include "support/playthrough.h"
#include "support/reload_run.h"

namespace qv::test {
namespace {

const auto kLaunch = [](Harness& h) { h.game.launch(); };

// The standard edition in advanced mode and the collector's in casual mode, every page answered;
// the runs that start before chapter 3 reach chapter 2 by its function key, so all but the
// resumed run are built with the developer keys.
const ChapterCase kStandardAdvancedCheat = {"standard", "dialog_gamemode_advanced_check", false,
                                            "pc", true};
const ChapterCase kStandardAdvanced = {"standard", "dialog_gamemode_advanced_check", false};
const ChapterCase kCollectorsCasualCheat = {"collectors", "dialog_gamemode_casual_check", true,
                                            "pc", true};

// Chapter 2 from F2 played to its hand-over and on into chapter 3 in the same game, which the
// hand-over restarts with `common.Start('level3','2')`.
const ChapterStart kFromChapter2 = byChapterKey("key 113", "fromchapter2");

// Chapter 2 from F2 with room to spare.
constexpr int kChapter2Steps = 4000;

// The profile the standard edition's run leaves at chapter 2's hand-over, played once in a test
// process; "" its folder when the run fell short, a failure of the test that asked first.
const KeptProfile& chapter2End() {
  static TempDir played, kept;
  static const KeptProfile profile = keepProfileAtHandOver(
      kChapter3, kFromChapter2, kStandardAdvancedCheat, "level3", kChapter2Steps, played, kept);
  return profile;
}

void copyChapter2End(const std::string& into) {
  const std::string& from = chapter2End().dir;
  ASSERT_FALSE(from.empty()) << "no chapter-2 end profile";
  copyDataDir(from, into);
}

// The chapter-2 end profile resumed in a new game by the main menu's Play.
const ChapterStart kResumed = {kChapterRunProfile,
                               kLaunch,
                               [](const ChapterCase&) { return kIntoTheSavedGame; },
                               "resumed",
                               copyChapter2End,
                               {},
                               [] { return chapter2End().transcript; }};
// A fresh profile taken to chapter 3 by F3.
const ChapterStart kByF3 = byChapterKey("key 114", "f3");

class Chapter3 : public ::testing::TestWithParam<SeededStart> {};

TEST_P(Chapter3, PlaysToTheMenuAfterTheCreditsLiveReplayedAndReloaded) {
  const auto& [run, seed] = GetParam();
  withRunSeed(seed, [&run = run](std::uint64_t s) { runChapter(kChapter3, *run.start, run.c, s); });
}

INSTANTIATE_TEST_SUITE_P(
    Starts, Chapter3,
    ::testing::Combine(::testing::Values(StartedCase{&kFromChapter2, kStandardAdvancedCheat},
                                         StartedCase{&kFromChapter2, kCollectorsCasualCheat},
                                         StartedCase{&kResumed, kStandardAdvanced},
                                         StartedCase{&kByF3, kCollectorsCasualCheat}),
                       ::testing::ValuesIn(kRunSeeds)),
    [](const auto& info) { return seededName(info.param); });

}  // namespace
}  // namespace qv::test
