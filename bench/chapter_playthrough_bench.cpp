// Chapter 1 to its hand-over, from a first launch on a fresh data directory, played headless by
// the tests' hint-following player on the shared playthrough support: how much wall time a
// simulated minute of play costs, and how many times faster than real time the chapter runs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "levels/level1/chapter1.h"
#include "support/chapter_run.h"
#include "support/hint_player.h"

namespace {

using namespace qv::test;

constexpr int kMaxSteps = 4000;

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

}  // namespace
