// Chapter 1 played by the free player from a first launch, one fixed seed at the default weight:
// how many moves a second it makes, each with its checks and its share of reloads, of wall time
// (its saves wait for the disk) and of CPU time (the player's own work). Seeds per
// minute over the cores: `tools/bench` starts one process a core, each playing the seeds that
// QV_HUNT gives it as `tools/hunt` asks the test binaries ("A..B|W|DIR"), and reads their
// "hunt-seed" lines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "levels/level1/chapter1.h"
#include "support/free_player.h"

namespace {

using namespace qv::test;

constexpr std::uint64_t kSeed = 1;

void BM_FreePlayerChapter1(benchmark::State& state) {
  double wall = 0, cpu = 0, moves = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    const std::clock_t cpuBegan = std::clock();
    const FreeRun run = playFree(kChapter1, kAFirstLaunch, kStandardCasual, {.seed = kSeed});
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    cpu += static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC;
    moves += run.moves;
    if (run.end == FreeRun::End::Finding) {
      state.SkipWithError(run.text().c_str());
      return;
    }
  }
  state.counters["moves_per_second"] = moves / wall;
  state.counters["moves_per_cpu_second"] = moves / cpu;
  state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FreePlayerChapter1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_FreePlayerChapter1Hunt(benchmark::State& state) {
  for (auto _ : state) huntFromEnvironment(kChapter1, kAFirstLaunch, kStandardCasual);
}
// Only a process given seeds has it: the ordinary run has no seeds to play.
[[maybe_unused]] const bool kHuntRegistered =
    std::getenv("QV_HUNT") &&
    benchmark::RegisterBenchmark("BM_FreePlayerChapter1Hunt", BM_FreePlayerChapter1Hunt)
        ->Unit(benchmark::kSecond)
        ->UseRealTime()
        ->Iterations(1);

}  // namespace
