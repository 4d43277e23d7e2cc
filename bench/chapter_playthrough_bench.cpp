// Chapter 1 to its hand-over, from a first launch on a fresh data directory, chapter 2 from a
// fresh profile started in it to its hand-over, chapter 3 from one to the main menu after the
// credits and the bonus chapter from a first launch's F4 to the main menu after its credits,
// played headless by the tests' hint-following player on the shared playthrough support:
// how much wall time a simulated minute of play costs, and how many times faster than real time
// each chapter runs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "levels/level1/chapter1.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/chapter_run.h"
#include "support/game_entry.h"
#include "support/hint_player.h"
#include "support/room_play.h"
#include "support/room_probe.h"

namespace {

using namespace qv::test;

constexpr int kMaxSteps = 8000;

// A chapter's run from its start to its end, on the playthrough support the tests play it on.
void playChapter(benchmark::State& state, const Chapter& chapter, const ChapterStart& start,
                 const ChapterCase& c) {
  double wall = 0, simulated = 0;
  for (auto _ : state) {
    TempDir dir;
    Harness h(chapterRunOptions(c, dir.path(), 1));
    if (chapter.registerIn) chapter.registerIn(h);
    HintPlayer player(h);
    const auto began = std::chrono::steady_clock::now();
    if (start.setUp) start.setUp(h);
    for (const auto& line : start.lines(c)) player.act(line);
    if (!player.play(kMaxSteps, chapter.end->reached)) {
      state.SkipWithError(
          ("short of " + std::string(chapter.end->name) + ": " + player.stop().text()).c_str());
      return;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    simulated += h.hp.clock().now();
  }
  state.counters["wall_ms_per_sim_minute"] = wall * 1000 / (simulated / 60);
  state.counters["times_real_time"] = simulated / wall;
  state.counters["sim_minutes"] =
      benchmark::Counter(simulated / 60, benchmark::Counter::kAvgIterations);
}

void BM_ChapterPlaythrough(benchmark::State& state) {
  playChapter(state, kChapter1, kAFirstLaunch, kStandardCasual);
}
BENCHMARK(BM_ChapterPlaythrough)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fresh profile whose game starts in the chapter, as its level switch starts it.
ChapterStart aFreshStart(const char* level) {
  return {kChapterRunProfile,
          [level](Harness& h) {
            h.game.launch();
            h.pf.profiles.add(kChapterRunProfile);
            h.run(std::string("common.ProfileSetIos('") + kChapterRunProfile + "', true)");
            h.run(std::string("common.LevelSwitch('") + level + "')");
          },
          [](const ChapterCase&) { return std::vector<std::string>{}; }, "fresh"};
}
const ChapterStart kAFreshChapter2 = aFreshStart("level2");
// The whole chapter: from its start to the hand-over to chapter 3.
const ChapterEnd kChapter2RunEnd = {"the hand-over to chapter 3", "", handedOverToChapter3};

// What the run reads of chapter 2: its level and its end (the tests' description of it belongs to
// the chapter-2 test binary, whose names chapter 1's share).
const Chapter kChapter2Run = {.level = "level2",
                              .track = "std",
                              .firstEvent = "beg_level2",
                              .firstRoom = "rm_subway2",
                              .end = &kChapter2RunEnd,
                              .transcriptStem = "chapter2"};

void BM_Chapter2Playthrough(benchmark::State& state) {
  playChapter(state, kChapter2Run, kAFreshChapter2, kStandardCasual);
}
BENCHMARK(BM_Chapter2Playthrough)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole chapter: from its start to the end of the story, the credits rolled into the main
// menu with the story won.
bool inTheMenuAfterTheStory(Harness& h) {
  const auto story = qv::trackCommon(qv::progressTrack(h.pf.profiles.record(), "std"));
  return roomOnScreen(h.game.ctx()) == "rm_menu" && story && story->get("gamewin").truthy();
}
const ChapterEnd kChapter3RunEnd = {"the main menu after the credits", "", inTheMenuAfterTheStory};

// What the run reads of chapter 3, as of chapter 2 above.
const Chapter kChapter3Run = {.level = "level3",
                              .track = "std",
                              .firstEvent = "beg_level3",
                              .firstRoom = "rm_desert",
                              .end = &kChapter3RunEnd,
                              .transcriptStem = "chapter3"};

void BM_Chapter3Playthrough(benchmark::State& state) {
  playChapter(state, kChapter3Run, aFreshStart("level3"), kStandardCasual);
}
BENCHMARK(BM_Chapter3Playthrough)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole bonus chapter: a new profile's game taken to it by the chapter key F4 (a cheat
// build), played to the main menu after its credits with its track won.
bool inTheMenuAfterTheBonusChapter(Harness& h) {
  const auto bonus = qv::trackCommon(qv::progressTrack(h.pf.profiles.record(), "ext"));
  return roomOnScreen(h.game.ctx()) == "rm_menu" && bonus && bonus->get("gamewin").truthy();
}
const ChapterEnd kChapter4RunEnd = {"the main menu after the credits", "",
                                    inTheMenuAfterTheBonusChapter};

const Chapter kChapter4Run = {.level = "level4",
                              .track = "ext",
                              .firstEvent = "beg_level4",
                              .firstRoom = "rm_zedizasdesk",
                              .end = &kChapter4RunEnd,
                              .transcriptStem = "chapter4"};
const ChapterCase kStandardCasualCheat = {"standard", "dialog_gamemode_casual_check", false, "pc",
                                          true};
const ChapterStart kByF4 = byChapterKey("key 115", "f4");

void BM_Chapter4Playthrough(benchmark::State& state) {
  playChapter(state, kChapter4Run, kByF4, kStandardCasualCheat);
}
BENCHMARK(BM_Chapter4Playthrough)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
