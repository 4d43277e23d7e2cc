// `autoplay` on the cellar's chapter: the developer panel's automatic player started by the
// menu's automatic start from a first launch, the hint-following player of the cheat tools taking
// the steps the bot cannot, and the run's report. The chapter's last step stands in for a won
// track (the fixture has no end of its own).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "cellar_fixture.h"
#include "platform/headless/test_automation.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"

namespace qv::test {
namespace {

constexpr int kCellarChapter = 8;

struct CellarAutoplay {
  explicit CellarAutoplay(const CellarChapterFaults& faults = {},
                          std::function<void(Harness&)> plant = {}, double budgetHours = 1,
                          bool finds = true)
      : budget(budgetHours),
        findsExpected(finds),
        h(options()),
        play(h.game, runOptions(), out, dir.path()) {
    registerCellarChapter(h, faults);
    play.chapter(kCellarChapter, "level8");
    // The shelf's item panel offers no hint for its pictures: the player finds them.
    if (findsExpected) play.expect("find");
    play.watch([this, plant] {
      if (!keyed) {
        keyed = true;
        h.run("common.SetCheaterKeyF(8, 'level8')");
      }
      if (plant) plant(h);
      auto record = h.pf.profiles.record();
      if (!record) return;
      auto track = progressTrack(record, kCellarTrack);
      if (track && track->get(kCellarLastEvent).get("done") == rt::Value(1))
        rt::ensureTable(track, "common")->set("gamewin", true);
    });
  }
  HarnessOptions options() {
    HarnessOptions o;
    o.data_dir = dir.path();
    o.build = app::autoplayGameOptions({}, dir.path(), runOptions()).build;
    return o;
  }
  app::AutoplayOptions runOptions() const {
    app::AutoplayOptions o;
    o.chapter = kCellarChapter;
    o.only = true;
    o.budgetHours = budget;
    return o;
  }
  bool run() {
    ok = play.run();
    return ok;
  }
  double budget;
  bool findsExpected;
  bool keyed = false, ok = false;
  TempDir dir;
  std::ostringstream out;
  Harness h;
  app::Autoplay play;
};

TEST(Autoplay, PlaysTheFixtureChapterFromAFirstLaunchToItsEnd) {
  CellarAutoplay a;
  EXPECT_TRUE(a.run()) << a.out.str();
  const std::string out = a.out.str();
  EXPECT_NE(out.find("autoplay: level8 starts at"), std::string::npos) << out;
  EXPECT_NE(out.find("autoplay: level8 ends (the \"ext\" track won)"), std::string::npos) << out;
  EXPECT_NE(out.find("events done 9 of 9"), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.rfind("autoplay: ")), "autoplay: success\n");
  EXPECT_EQ(a.h.pf.profiles.current(), "cheater");
  // Every synthetic event was written down as its console line, with the time between.
  std::ifstream file(a.dir.path() + "/autoplay.transcript");
  std::stringstream transcript;
  transcript << file.rdbuf();
  EXPECT_NE(transcript.str().find("type cheater\nkey 13\n"), std::string::npos);
  EXPECT_NE(transcript.str().find("tick "), std::string::npos);
}

// Each step the bot could not take went to the player, with its kind; one of a kind the run does
// not expect fails it.
TEST(Autoplay, HandsTheBotsStallsToThePlayerAndFailsOnAKindNotExpected) {
  CellarAutoplay expected;
  ASSERT_TRUE(expected.run()) << expected.out.str();
  EXPECT_GT(expected.play.steps().count("drag"), 0u) << expected.out.str();
  EXPECT_NE(expected.out.str().find("autoplay: player step drag: ho_crate task tsk_crate_lamp"),
            std::string::npos);
  // Every step was one takeover of the bot, counted on the chapter's end line and for the run.
  int stepped = 0;
  for (const auto& [kind, n] : expected.play.steps()) stepped += n;
  const std::string takeovers = std::to_string(expected.play.takeovers());
  EXPECT_GE(expected.play.takeovers(), stepped);
  EXPECT_GT(stepped, 0);
  EXPECT_NE(expected.out.str().find(", takeovers " + takeovers + ", player steps "),
            std::string::npos)
      << expected.out.str();
  EXPECT_NE(expected.out.str().find("autoplay: the hint-following player took over " + takeovers +
                                    " times\nautoplay: success\n"),
            std::string::npos)
      << expected.out.str();

  CellarAutoplay strict({}, {}, 1, false);
  EXPECT_FALSE(strict.run());
  EXPECT_NE(strict.out.str().find("autoplay: failure: a player step of a kind not expected: find "
                                  "(ho_shelf item itm_shelf_jar)"),
            std::string::npos)
      << strict.out.str();
}

// The automatic player alone, started by configuration, has no way past the crate's pair (the
// match dragged onto the lamp): it presses on until the repeat stop quits the game there.
TEST(Autoplay, TheBotAloneEndsInTheRepeatStopAtThePairThePlayerDrags) {
  TempDir dir;
  HarnessOptions o;
  o.data_dir = dir.path();
  app::AutoplayOptions run;
  run.chapter = kCellarChapter;
  o.build = app::autoplayGameOptions({}, dir.path(), run).build;
  Harness h(o);
  registerCellarChapter(h);
  h.game.launch();
  h.run("common.SetCheaterKeyF(8, 'level8')");
  for (int i = 0; i < 3600 && !h.pf.app.quitRequested(); ++i) h.tick(1);
  EXPECT_TRUE(h.pf.app.quitRequested());
  EXPECT_TRUE(h.logged("ОСТАНОВКА АВТОБОТА!!! 100 кликов в одной области"));
  EXPECT_EQ(roomOnScreen(h.game.ctx()), "ho_crate");
  EXPECT_NE(rt::getPath(rt::Value(h.pf.profiles.record()),
                        {"progress", kCellarTrack, "win_crate", "done"}),
            rt::Value(1));
}

// A dead end: the candle takes no input, so neither the bot nor the player can take it.
TEST(Autoplay, ADeadEndFailsWithThePlayersStopAndKeepsTheDataDirectory) {
  CellarAutoplay a({}, [](Harness& h) {
    if (h.pf.scene.exists("gfx_cellar_candle"))
      h.pf.scene.setProp("gfx_cellar_candle", "input", false);
  });
  EXPECT_FALSE(a.run());
  const std::string out = a.out.str();
  EXPECT_NE(out.find("autoplay: failure: "), std::string::npos) << out;
  EXPECT_NE(out.find("  player stop: "), std::string::npos) << out;
  EXPECT_NE(out.find("first undone: get_candle"), std::string::npos) << out;
  EXPECT_NE(out.find("  seed 1"), std::string::npos) << out;
  EXPECT_NE(out.find("data directory kept: " + a.dir.path()), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(a.dir.path() + "/autoplay.transcript"));
}

// A fault in the log fails the run at once, with where the hint search stands and whether the
// input lock is held then.
TEST(Autoplay, AFaultInTheLogFailsTheRunAndSaysWhetherTheLockIsHeld) {
  struct Case {
    const char* what;
    bool lock;
    std::function<void(Harness&)> fault;
    const char* logged;
  };
  const Case cases[] = {
      {"a script error", false, [](Harness& h) { h.rt.reportError("the key's handler failed"); },
       "the key's handler failed"},
      {"a script error under the lock", true,
       [](Harness& h) { h.rt.reportError("the key's handler failed"); },
       "the key's handler failed"},
      // The chapter's events then live nowhere: the next flag the room reads says so.
      {"a level without its progress track", false,
       [](Harness& h) {
         rt::ensureTable(h.pf.profiles.record(), "progress")->set(kCellarTrack, rt::Value());
         calls::cmn::isEventDone(h.game.ctx(), "win_crate");
       },
       "has no progress track"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool planted = false;
    CellarAutoplay a({}, [&planted, &c](Harness& h) {
      if (planted || rt::getPath(rt::Value(h.pf.profiles.record()),
                                 {"progress", kCellarTrack, "use_key", "done"}) != rt::Value(1))
        return;
      planted = true;
      h.game.pf().clock.dispatch([&h, &c] {
        calls::cmn::lockInput(h.game.ctx(), c.lock);
        c.fault(h);
      });
    });
    EXPECT_FALSE(a.run());
    const std::string out = a.out.str();
    const auto failure = out.find("autoplay: failure: a fault in the log: ");
    ASSERT_NE(failure, std::string::npos) << out;
    EXPECT_NE(out.find(c.logged, failure), std::string::npos) << out;
    EXPECT_NE(out.find(c.lock ? "; lock held; next listed" : "; lock free; next listed", failure),
              std::string::npos)
        << out;
  }
}

TEST(Autoplay, AChapterPastItsBudgetFailsTheRun) {
  CellarAutoplay a({}, {}, 0.01);
  EXPECT_FALSE(a.run());
  EXPECT_NE(a.out.str().find("autoplay: failure: level8 overran its budget of 0.01 h"),
            std::string::npos)
      << a.out.str();
}

}  // namespace
}  // namespace qv::test
