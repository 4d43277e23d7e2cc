// Chapter 1's, chapter 2's, chapter 3's and the bonus chapter's level loads at their heaviest: a
// profile with every event of the chapter's list done, so the progress replay queues the parts of
// all of them, from the level switch through the chapter's set-up and the replay to the room the
// profile resumes in on screen with the parts queued for it run (the first room, or chapter 3's
// fire circle, where its last event was played).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game.h"
#include "levels/level1/chapter1.h"
#include "shared/calls/room.h"
#include "shared/saved_state.h"

namespace {

using qv::test::Chapter;

constexpr const char* kProfile = "bench";
// Frames of the simulated clock, as the game's loop advances it.
constexpr double kFrame = 1.0 / 60;
// Far more than a load takes: a load that never reaches the room ends the run with an error.
constexpr int kMaxFrames = 60 * 30;

qv::pf::headless::Options options(const std::string& dir) {
  qv::pf::headless::Options o;
  o.data_dir = dir;
  return o;
}

bool inRoom(qv::app::Game& game, const std::string& room) {
  auto& ctx = game.ctx();
  return qv::calls::room::current(ctx).toString() == room && !qv::calls::room::isSwitching(ctx);
}

// Plays the chapter from the level switch until `room` is on screen; false if it never is.
bool loadChapter(qv::app::Game& game, const Chapter& chapter, const std::string& room) {
  game.run(std::string("common.LevelSwitch('") + chapter.level + "')");
  for (int i = 0; i < kMaxFrames; ++i) {
    game.hp().advance(kFrame);
    if (inRoom(game, room)) return true;
  }
  return false;
}

// A profile in `dir` on which every listed event of the chapter is done, resuming in `room`.
void writeFinishedProfile(const std::string& dir, const Chapter& chapter, const std::string& room) {
  qv::app::Game game(options(dir));
  game.launch();
  game.pf().profiles.add(kProfile);
  game.run(std::string("common.ProfileSetIos('") + kProfile + "', true)");
  loadChapter(game, chapter, chapter.firstRoom);
  std::vector<std::string> names;
  if (auto list = game.rt().global("game").get("progress_names").table())
    for (const auto& n : list->list())
      if (n.isString()) names.push_back(n.str());
  for (const auto& n : names) game.run("cmn.SetEventDone('" + n + "')");
  if (auto resume = qv::trackCommon(qv::currentTrack(game.pf().profiles.record())))
    resume->set("currentroom", room);
  game.pf().profiles.saveAll();
}

// The chapter's level load on a profile with its whole list done, to `room` on screen ("" the
// chapter's first room).
void fullReplayLoad(benchmark::State& state, const Chapter& chapter, std::string room = "") {
  if (room.empty()) room = chapter.firstRoom;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quorvane-bench-level-load-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  writeFinishedProfile(dir.string(), chapter, room);
  for (auto _ : state) {
    state.PauseTiming();
    {
      qv::app::Game game(options(dir.string()));
      game.launch();
      state.ResumeTiming();
      const bool reached = loadChapter(game, chapter, room);
      state.PauseTiming();
      if (!reached) {
        state.SkipWithError(("the room " + room + " never came on screen").c_str());
        break;
      }
    }
    state.ResumeTiming();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
void BM_Level1FullReplayLoad(benchmark::State& state) {
  fullReplayLoad(state, qv::test::kChapter1);
}
BENCHMARK(BM_Level1FullReplayLoad)->Unit(benchmark::kMillisecond);
// What the load reads of chapter 2: its level and its first room.
const Chapter kChapter2Load = {.level = "level2",
                               .track = "std",
                               .firstEvent = "beg_level2",
                               .firstRoom = "rm_subway2",
                               .end = nullptr,
                               .transcriptStem = "chapter2"};
void BM_Level2FullReplayLoad(benchmark::State& state) {
  fullReplayLoad(state, kChapter2Load);
}
BENCHMARK(BM_Level2FullReplayLoad)->Unit(benchmark::kMillisecond);
// What the load reads of chapter 3: its level and its first room; the profile resumes in the fire
// circle, where the chapter's last event plays.
const Chapter kChapter3Load = {.level = "level3",
                               .track = "std",
                               .firstEvent = "beg_level3",
                               .firstRoom = "rm_desert",
                               .end = nullptr,
                               .transcriptStem = "chapter3"};
void BM_Level3FullReplayLoad(benchmark::State& state) {
  fullReplayLoad(state, kChapter3Load, "rm_firecircle");
}
BENCHMARK(BM_Level3FullReplayLoad)->Unit(benchmark::kMillisecond);
// What the load reads of the bonus chapter: its level, its own track and its first room.
const Chapter kChapter4Load = {.level = "level4",
                               .track = "ext",
                               .firstEvent = "beg_level4",
                               .firstRoom = "rm_zedizasdesk",
                               .end = nullptr,
                               .transcriptStem = "chapter4"};
void BM_Level4FullReplayLoad(benchmark::State& state) {
  fullReplayLoad(state, kChapter4Load);
}
BENCHMARK(BM_Level4FullReplayLoad)->Unit(benchmark::kMillisecond);

}  // namespace
