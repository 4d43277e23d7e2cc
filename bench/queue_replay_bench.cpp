// The queue-replay workload of a level load: a chapter of 30 rooms and 300 events, each event
// with three parts (one "instant", one bound to its own room, one to the next room). One
// iteration registers every part, queues every event as done (the replay step of a level
// load), then enters each room once (one drain per room). Time per iteration, in nanoseconds,
// is per chapter.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/framework.h"
#include "app/game.h"

namespace {

constexpr int kRooms = 30;
constexpr int kEvents = 300;

struct Chapter {
  qv::app::Game game{qv::pf::headless::Options{}};
  std::shared_ptr<qv::FrameworkCore> core = qv::registerFrameworkCore(game.ctx());
  std::vector<qv::rt::Value> rooms, events;
  qv::rt::Value names;
  qv::rt::TablePtr track = qv::rt::newTable();
  qv::rt::Value part;
  long long ran = 0;

  Chapter() {
    game.launch();
    auto list = qv::rt::newTable();
    for (int r = 0; r < kRooms; ++r) rooms.emplace_back("rm_room" + std::to_string(r));
    for (int e = 0; e < kEvents; ++e) {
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
  const qv::rt::Value& room(int e, int offset) const {
    return rooms[static_cast<std::size_t>((e * kRooms / kEvents + offset) % kRooms)];
  }
};

// As the rooms reach the queue: through the functions of `cmn`.
void BM_QueueReplayThroughCmn(benchmark::State& state) {
  Chapter ch;
  auto cmn = ch.game.rt().global("cmn");
  const qv::rt::Value add = cmn.get("AddSubscriber"), drain = cmn.get("ExecuteQueue");
  const qv::rt::Value instant("instant");
  for (auto _ : state) {
    ch.core->common.events.clear();
    for (int e = 0; e < kEvents; ++e) {
      const auto& ev = ch.events[static_cast<std::size_t>(e)];
      add.call({ev, ch.part, instant});
      add.call({ev, ch.part, ch.room(e, 0)});
      add.call({ev, ch.part, ch.room(e, 1)});
    }
    qv::replayProgress(ch.core->common, *ch.track, ch.names);
    for (const auto& r : ch.rooms) drain.call({r});
  }
  state.counters["parts_run_per_chapter"] =
      benchmark::Counter(static_cast<double>(ch.ran) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_QueueReplayThroughCmn)->Unit(benchmark::kNanosecond);

// The same on the typed queue alone, without the calls by value.
void BM_QueueReplayTyped(benchmark::State& state) {
  Chapter ch;
  auto& ctx = ch.game.ctx();
  auto& st = ch.core->common;
  for (auto _ : state) {
    st.events.clear();
    for (int e = 0; e < kEvents; ++e) {
      const std::string& ev = ch.events[static_cast<std::size_t>(e)].str();
      st.events.subscribe(ev, ch.part, qv::kInstantPlace);
      st.events.subscribe(ev, ch.part, ch.room(e, 0).str());
      st.events.subscribe(ev, ch.part, ch.room(e, 1).str());
    }
    qv::replayProgress(st, *ch.track, ch.names);
    for (const auto& r : ch.rooms) qv::drainQueue(ctx, st, r.str());
  }
}
BENCHMARK(BM_QueueReplayTyped)->Unit(benchmark::kNanosecond);

}  // namespace
