// The queue-replay workload of a level load: a chapter of N rooms and 10 × N events, each event
// with three parts (one "instant", one bound to its own room, one to the next room). One
// iteration registers every part, queues every event as done (the replay step of a level
// load), then enters each room once (one drain per room). Time per iteration is per chapter.
// bench/queue_replay.lua is the same workload for the Lua interpreters; tools/bench prints both.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/framework.h"
#include "app/game.h"

namespace {

constexpr int kEventsPerRoom = 10;

struct Chapter {
  qv::app::Game game{qv::pf::headless::Options{}};
  std::shared_ptr<qv::FrameworkCore> core = qv::registerFrameworkCore(game.ctx());
  std::vector<qv::rt::Value> rooms, events;
  qv::rt::Value names;
  qv::rt::TablePtr track = qv::rt::newTable();
  qv::rt::Value part;
  long long ran = 0;

  explicit Chapter(int roomCount) {
    game.launch();
    auto list = qv::rt::newTable();
    for (int r = 0; r < roomCount; ++r) rooms.emplace_back("rm_room" + std::to_string(r));
    for (int e = 0; e < roomCount * kEventsPerRoom; ++e) {
      events.emplace_back("get_item" + std::to_string(e));
      list->push(events.back());
      track->set(events.back(), qv::rt::newTable({{"done", 1}, {"start", 1}}));
    }
    names = list;
    part = qv::rt::fn("part", [this](const qv::rt::Args&) {
      ++ran;
      return qv::rt::Value();
    });
  }
  const qv::rt::Value& room(std::size_t e, std::size_t offset) const {
    return rooms[(e / kEventsPerRoom + offset) % rooms.size()];
  }
  void count(benchmark::State& state) const {
    state.counters["parts_run_per_chapter"] =
        benchmark::Counter(static_cast<double>(ran) / static_cast<double>(state.iterations()));
  }
};

// As the rooms reach the queue: through the functions of `cmn`.
void BM_QueueReplayThroughCmn(benchmark::State& state) {
  Chapter ch(static_cast<int>(state.range(0)));
  auto cmn = ch.game.rt().global("cmn");
  const qv::rt::Value add = cmn.get("AddSubscriber"), drain = cmn.get("ExecuteQueue");
  const qv::rt::Value instant("instant");
  for (auto _ : state) {
    ch.core->common.events.clear();
    for (std::size_t e = 0; e < ch.events.size(); ++e) {
      const auto& ev = ch.events[e];
      add.call(ev, ch.part, instant);
      add.call(ev, ch.part, ch.room(e, 0));
      add.call(ev, ch.part, ch.room(e, 1));
    }
    qv::replayProgress(ch.core->common, *ch.track, ch.names);
    for (const auto& r : ch.rooms) drain.call(r);
  }
  ch.count(state);
}
BENCHMARK(BM_QueueReplayThroughCmn)->Arg(30)->Arg(120)->Unit(benchmark::kNanosecond);

// The same on the typed queue alone, without the calls by value.
void BM_QueueReplayTyped(benchmark::State& state) {
  Chapter ch(static_cast<int>(state.range(0)));
  auto& ctx = ch.game.ctx();
  auto& st = ch.core->common;
  for (auto _ : state) {
    st.events.clear();
    for (std::size_t e = 0; e < ch.events.size(); ++e) {
      // The names as the rooms' values carry them: shared texts.
      const qv::rt::Text& ev = *ch.events[e].textRef();
      st.events.subscribe(ev, ch.part, qv::kInstantPlace);
      st.events.subscribe(ev, ch.part, *ch.room(e, 0).textRef());
      st.events.subscribe(ev, ch.part, *ch.room(e, 1).textRef());
    }
    qv::replayProgress(st, *ch.track, ch.names);
    for (const auto& r : ch.rooms) qv::drainQueue(ctx, st, *r.textRef());
  }
  ch.count(state);
}
BENCHMARK(BM_QueueReplayTyped)->Arg(30)->Arg(120)->Unit(benchmark::kNanosecond);

}  // namespace
