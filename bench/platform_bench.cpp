// The headless platform's own costs: building a scene and advancing many running tracks.
#include <benchmark/benchmark.h>

#include <string>

#include "app/game.h"
#include "platform/headless/scene_store.h"

namespace {

void BM_Create5000Objects(benchmark::State& state) {
  for (auto _ : state) {
    qv::app::Game game({});
    auto& scene = game.pf().scene;
    for (int i = 0; i < 5000; ++i)
      scene.create("spr_bench_" + std::to_string(i), qv::pf::ObjKind::Sprite,
                   qv::pf::roots::kLevelHub);
    benchmark::DoNotOptimize(game.hp().scene().objectCount());
  }
}
BENCHMARK(BM_Create5000Objects)->Unit(benchmark::kMillisecond);

// One simulated second with 1,000 looping tracks on live objects.
void BM_Advance1000Tracks(benchmark::State& state) {
  qv::app::Game game({});
  auto& pf = game.pf();
  for (int i = 0; i < 1000; ++i) {
    std::string name = "spr_bench_" + std::to_string(i);
    pf.scene.create(name, qv::pf::ObjKind::Sprite, qv::pf::roots::kLevelHub);
    pf.anim.animate(name, qv::pf::Channel::Opacity, {{0, 0, {0}}, {1, 0, {1}}}, true, {});
  }
  for (auto _ : state) pf.clock.advance(1.0);
}
BENCHMARK(BM_Advance1000Tracks)->Unit(benchmark::kMillisecond);

}  // namespace
