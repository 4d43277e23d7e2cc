// Chapter 1 in one continuous run, as a new player meets it: a first launch on a fresh data
// directory, the first-launch dialogs, a new profile typed in, Play, the game mode and a new
// game, all at the console, and then the chapter by the hint search until the run's end. Three
// cases: the standard edition in casual mode with every tutorial page shown and answered, the
// collector's edition in advanced mode, which passes the pages over and has the collectables,
// the morphs and the strategy guide, and the standard edition on an Android phone as the headless
// device ships, whose first launch asks for the consent. Each case's transcript, run by the game
// binary in a new process, ends in the same state; and each case plays under the run seeds (seed 1,
// two more and the day's); and the run played again with a save, a fresh game and a reload at every
// room change must see every room it enters as the live run saw it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "chapter1.h"
#include "support/reload_run.h"

namespace qv::test {
namespace {

class ChapterPlaythrough : public ::testing::TestWithParam<std::tuple<ChapterCase, RunSeed>> {};

TEST_P(ChapterPlaythrough, FromAFirstLaunchToTheEndLiveReplayedAndReloaded) {
  const auto& [c, seed] = GetParam();
  withRunSeed(seed, [&c = c](std::uint64_t s) { runChapter(kChapter1, kAFirstLaunch, c, s); });
}

INSTANTIATE_TEST_SUITE_P(Editions, ChapterPlaythrough,
                         ::testing::Combine(::testing::Values(kStandardCasual, kCollectorsAdvanced,
                                                              kPhoneCasual),
                                            ::testing::ValuesIn(kRunSeeds)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name() + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace qv::test
