// Chapter 2 played by the hint-following player on chapter 2's solvers, continuously from each
// of its starts: the starting items and the sand man, the helping game played on its running
// clock (red and yellow items clicked in flight, violet ones let through), Zediza's
// conversation, the poster and its video, the getting-ready scene (the laptop's chain with the
// password typed by itself, the phone, the wardrobe) and its video, then the party (the guard,
// the invitations, the zones, the cloakroom's notes, the badge and the flash drive, the stage
// platform and the crowd's walk), the lounge (its booths, Ridezov's card and the video game, his
// pocket) and the service door's keypad, then the gallery hall with the steps that criss-cross it
// (the box and its levers, the booths, the bar and the snacks scene, the shark, the steps, the
// exhibit's hands, the broken plane and its flight), the gondola into Ridezov's study and the study
// with the trips back to the hall (its zones and puzzles, the stained glass, Zediza's entries,
// the throwing game, Ridezov's sentence and his two items), Isaac's key in the hall's locked
// door, Isaac's room with his story and the tablet photo, the ruins with their puzzles and the
// guardian, and Isaac's room again with the sand, the map scene and Ridezov's bag, up to the
// switch to chapter 3. Each
// run is played live, its transcript run again by the game binary on an empty data directory to
// the same saved state (the resumed run's begins with the run that kept its profile), and played
// again with a reload at every room change, whose transcript the game binary plays too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chapter2.h"
#include "levels/level1/off_centre_left.h"
#include "platform/headless/scene_store.h"
#include "shared/common/common.h"
#include "support/chapter_run.h"
#include "support/game_entry.h"
#include "support/harness.h"
#include "support/playthrough.h"
#include "support/reload_run.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

// The first launch into a new game, the chapter 1 start let run, then F2.
std::vector<std::string> intoChapter2(const ChapterCase& c) {
  std::vector<std::string> lines = intoANewGame(c);
  lines.insert(lines.end(), {"tick 3", "key 113", "tick 2"});
  return lines;
}

// Chapter 1 from a first launch to its hand-over, with room to spare.
constexpr int kHandOverSteps = 4000;

// The chapter-1 end profile: the standard edition's run from a first launch, the game ended as a
// clean quit does at the end of the console line in which the switch to chapter 2 was asked for,
// before chapter 2 has begun. It is played once in a test process ("" the folder when the run
// fell short, a failure of the test that asked first).
const KeptProfile& chapter1End() {
  static TempDir played, kept;
  static const KeptProfile profile = keepProfileAtHandOver(
      kChapter2, kAFirstLaunch, kStandardCasual, "level2", kHandOverSteps, played, kept);
  return profile;
}

void copyChapter1End(const std::string& into) {
  const std::string& from = chapter1End().dir;
  ASSERT_FALSE(from.empty()) << "no chapter-1 end profile";
  copyDataDir(from, into);
}

const auto kLaunch = [](Harness& h) { h.game.launch(); };

// Chapter 1 played from a first launch to its hand-over and on into chapter 2 in the same
// game, which the hand-over restarts with `common.Start('level2','2')`.
const ChapterStart kFromChapter1 = {kChapterRunProfile, kLaunch, intoANewGame, "fromchapter1"};
// The chapter-1 end profile resumed in a new game by the main menu's Play.
const ChapterStart kResumed = {kChapterRunProfile,
                               kLaunch,
                               [](const ChapterCase&) { return kIntoTheSavedGame; },
                               "resumed",
                               copyChapter1End,
                               {},
                               [] { return chapter1End().transcript; }};
// A fresh profile taken to chapter 2 by F2 in a cheat build.
const ChapterStart kByF2 = {kChapterRunProfile, kLaunch, intoChapter2, "f2"};

// The collector's edition in advanced mode, built with the developer keys.
const ChapterCase kCollectorsCheat = {"collectors", "dialog_gamemode_advanced_check", true, "pc",
                                      true};

class Chapter2 : public ::testing::TestWithParam<SeededStart> {};

TEST_P(Chapter2, PlaysToChapter3LiveReplayedAndReloaded) {
  const auto& [run, seed] = GetParam();
  withRunSeed(seed, [&run = run](std::uint64_t s) { runChapter(kChapter2, *run.start, run.c, s); });
}

INSTANTIATE_TEST_SUITE_P(
    Starts, Chapter2,
    ::testing::Combine(::testing::Values(StartedCase{&kFromChapter1, kStandardCasual},
                                         StartedCase{&kFromChapter1, kCollectorsAdvanced},
                                         StartedCase{&kResumed, kStandardCasual},
                                         StartedCase{&kByF2, kCollectorsCheat}),
                       ::testing::ValuesIn(kRunSeeds)),
    [](const auto& info) { return seededName(info.param); });

}  // namespace
}  // namespace qv::test
