// Chapter 1 to its hand-over, from a first launch on a fresh data directory, played headless by
// the tests' hint-following player: how much wall time a simulated minute of play costs, and how
// many times faster than real time the chapter runs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "levels/level1/chapter_run.h"

namespace {

using namespace qv::test;

constexpr int kMaxSteps = 4000;

void BM_ChapterPlaythrough(benchmark::State& state) {
  double wall = 0, simulated = 0;
  for (auto _ : state) {
    TempDir dir;
    Harness h(chapterRunOptions(kStandardCasual, dir.path(), 1));
    HintPlayer player(h);
    const auto start = std::chrono::steady_clock::now();
    h.game.launch();
    for (const auto& line : intoANewGame(kStandardCasual)) player.act(line);
    if (!player.play(kMaxSteps, kChapterRunEnd.reached)) {
      state.SkipWithError(
          ("short of " + std::string(kChapterRunEnd.name) + ": " + player.stop().text()).c_str());
      return;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += h.hp.clock().now();
  }
  state.counters["wall_ms_per_sim_minute"] = wall * 1000 / (simulated / 60);
  state.counters["times_real_time"] = simulated / wall;
  state.counters["sim_minutes"] =
      benchmark::Counter(simulated / 60, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChapterPlaythrough)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
