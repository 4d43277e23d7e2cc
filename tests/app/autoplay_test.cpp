// The console's `autoplay`: the words it refuses, each with one line and no game run, and the
// game binary's run of it, whose exit status says how it went.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/console.h"
#include "levels/level2/mg_helping/field.h"
#include "levels/level2/mg_helping/mg_helping.h"
#include "levels/level3/mg_cardgame/mg_cardgame.h"
#include "levels/level3/mg_cardgame/rules.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "shared/solvers.h"
#include "support/harness.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

struct Refused {
  const char* edition;
  const char* line;
  const char* answer;
};

class AutoplayRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(AutoplayRefuses, WithOneLineAndNoRun) {
  HarnessOptions o;
  o.build.collectors = std::string(GetParam().edition) == "collectors";
  Harness h(o);
  std::ostringstream out;
  app::Console console(h.game, out);
  console.execute(GetParam().line);
  EXPECT_EQ(out.str(), std::string("error: ") + GetParam().answer + "\n");
  EXPECT_EQ(console.status(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Words, AutoplayRefuses,
    ::testing::Values(
        Refused{"standard", "autoplay 4", "chapter 4 is the collector's edition's bonus chapter"},
        Refused{"collectors", "autoplay 5", "a chapter is a whole number from 1 to 4: 5"},
        Refused{"collectors", "autoplay 1.5", "a chapter is a whole number from 1 to 4: 1.5"},
        Refused{"collectors", "autoplay 0", "a chapter is a whole number from 1 to 4: 0"},
        Refused{"standard", "autoplay -1", "a chapter is a whole number from 1 to 4: -1"},
        Refused{"standard", "autoplay 1 --budget 0",
                "--budget takes the hours a chapter may take, above 0 and at most 1000"},
        Refused{"standard", "autoplay 1 --budget",
                "--budget takes the hours a chapter may take, above 0 and at most 1000"},
        Refused{"standard", "autoplay 1 2",
                "usage: autoplay [CHAPTER] [--only] [--budget HOURS] [--seed N]"},
        Refused{"standard", "autoplay 1 --seed",
                "--seed takes a whole number from 0 to 18446744073709551615"},
        Refused{"standard", "autoplay 1 --seed -4",
                "--seed takes a whole number from 0 to 18446744073709551615"},
        Refused{"standard", "autoplay --fast",
                "usage: autoplay [CHAPTER] [--only] [--budget HOURS] [--seed N]"}),
    [](const auto& info) {
      return rowName(std::string(info.param.edition) + " " + info.param.line);
    });

// The game binary run on a script of the one line, in the edition (the standard one unless named)
// on the platform (the desktop unless named) with seed 1: what it wrote, and last "status N".
std::string runBinary(const std::string& line, const std::string& edition = "standard",
                      const std::string& platform = "pc") {
  TempDir dir, files;
  const std::string script = files.path() + "/script";
  std::ofstream(script) << line << "\n";
  const std::string command = std::string(QV_GAME_BINARY) + " --data-dir '" + dir.path() +
                              "' --edition " + edition + " --platform " + platform +
                              " --seed 1 --script '" + script + "' 2>&1; echo \"status $?\"";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "";
  std::string output;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe.get())) output += buf.data();
  return output;
}

struct Chapter {
  const char* level;
  // How its end line says it ended.
  const char* end;
  const char* edition = "standard";
  const char* platform = "pc";
};

class AutoplayOnly : public ::testing::TestWithParam<Chapter> {};

// A chapter played on its own from a first launch: its start line, its end (the hand-over to the
// next chapter, or the story's or the bonus chapter's track won), the success line and status 0.
// On a phone the player accepts the consent its first launch asks for before the chapter starts.
TEST_P(AutoplayOnly, ReachesItsEndWithStatusZero) {
  const std::string level = GetParam().level;
  const std::string platform = GetParam().platform;
  const std::string output =
      runBinary("autoplay " + level.substr(5) + " --only", GetParam().edition, platform);
  EXPECT_EQ(output.find("autoplay: player step answer: answer btn_dialog_gdpr_accept\nautoplay: " +
                        level + " starts at ") != std::string::npos,
            platform != "pc")
      << output;
  EXPECT_NE(output.find("autoplay: " + level + " starts at "), std::string::npos) << output;
  EXPECT_NE(output.find("autoplay: " + level + " ends (" + GetParam().end + ")"), std::string::npos)
      << output;
  EXPECT_NE(output.find("autoplay: success\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("autoplay: failure"), std::string::npos) << output;
  EXPECT_EQ(output.substr(output.rfind("status ")), "status 0\n") << output;
}

INSTANTIATE_TEST_SUITE_P(
    Chapters, AutoplayOnly,
    ::testing::Values(Chapter{"level1", "hand-over to level2"},
                      Chapter{"level2", "hand-over to level3"},
                      // The story's last conversation after every hinted step, then its outro.
                      Chapter{"level3", "the \"std\" track won"},
                      // The extras' announcements and trophy rooms on the way.
                      Chapter{"level1", "hand-over to level2", "collectors"},
                      Chapter{"level3", "the \"std\" track won", "collectors"},
                      Chapter{"level4", "the \"ext\" track won", "collectors"},
                      Chapter{"level1", "hand-over to level2", "standard", "android"},
                      Chapter{"level1", "hand-over to level2", "collectors", "ios"}),
    [](const auto& info) {
      const std::string edition = info.param.edition;
      const std::string platform = info.param.platform;
      return std::string(info.param.level) + (edition == "standard" ? "" : "_" + edition) +
             (platform == "pc" ? "" : "_" + platform);
    });

struct WholeGame {
  const char* edition;
  std::vector<std::string> ends;
  // Steps the bot stalls at and the player takes, by their report lines.
  std::vector<std::string> steps;
};

class AutoplayWholeGame : public ::testing::TestWithParam<WholeGame> {};

// The whole game from a first launch: every chapter of the edition in order, each to its end,
// the credits back to the menu, whose last automatic start writes the completion line and quits.
TEST_P(AutoplayWholeGame, PlaysEveryChapterToTheMenusCompletionLine) {
  const std::string output = runBinary("autoplay", GetParam().edition);
  std::size_t at = 0;
  for (const auto& end : GetParam().ends) {
    at = output.find(end, at);
    ASSERT_NE(at, std::string::npos) << end << "\n" << output;
  }
  for (const auto& step : GetParam().steps)
    EXPECT_NE(output.find("autoplay: player step " + step), std::string::npos) << step;
  EXPECT_NE(output.find("autoplay: the menu wrote \"АВТОБОТ: игра пройдена\"\n", at),
            std::string::npos)
      << output;
  EXPECT_EQ(output.substr(output.rfind("autoplay: ")), "autoplay: success\nstatus 0\n") << output;
}

INSTANTIATE_TEST_SUITE_P(
    Editions, AutoplayWholeGame,
    ::testing::Values(WholeGame{"standard",
                                {"autoplay: level1 ends (hand-over to level2)",
                                 "autoplay: level2 ends (hand-over to level3)",
                                 "autoplay: level3 ends (the \"std\" track won)"},
                                // A conversation's strip, one that waits for a click on what
                                // it shows, and an item the player drags onto its place.
                                {"answer: answer obj_character_dialog_continue",
                                 "click: clk_ridezovspocket", "drag: use_zedizasbracelet"}},
                      WholeGame{"collectors",
                                {"autoplay: level1 ends (hand-over to level2)",
                                 "autoplay: level2 ends (hand-over to level3)",
                                 "autoplay: level3 ends (the \"std\" track won)",
                                 "autoplay: level4 ends (the \"ext\" track won)"},
                                // The collector's finds, the table search and the sticker case.
                                {"pick up: pick up obj_bonus_", "solve: win_tablewithartifacts",
                                 "solve: win_zedizascar"}}),
    [](const auto& info) { return std::string(info.param.edition); });

// The collector's whole game finds everything the four chapters hide: both kinds' achievements
// and "collector" earned, every piece of the bonus picture open, every figurine taken.
TEST(AutoplayWholeGame, TheCollectorsGameEndsWithEveryFindsAchievementAndBonusPiece) {
  TempDir dir;
  const app::AutoplayOptions run;
  pf::BuildInfo collectors;
  collectors.collectors = true;
  HarnessOptions o;
  o.data_dir = dir.path();
  o.build = app::autoplayGameOptions(collectors, dir.path(), run).build;
  Harness h(o);
  std::ostringstream out;
  app::Autoplay play(h.game, run, out, dir.path());
  ASSERT_TRUE(play.run()) << out.str();
  const rt::TablePtr record = h.pf.profiles.record();
  for (const char* name : {"collector", "collector2", "collect_200_flowers"})
    EXPECT_EQ(achievementCount(record, name), 1) << name;
  std::vector<long long> closed;
  for (long long n = 1; n <= 26; ++n)
    if (!bonusFinds(record, 2) || bonusFinds(record, 2)->get(n).num(0) != 1) closed.push_back(n);
  EXPECT_EQ(closed, std::vector<long long>{}) << "bonus pieces still locked";
  EXPECT_EQ(collectablesFound(record), 12u);
}

// A chapter that overruns its budget fails the run: the binary says so, keeps the data directory
// with the transcript and ends with status 1.
TEST(AutoplayBinary, ABudgetOverrunEndsWithItsReportAndStatusOne) {
  const std::string output = runBinary("autoplay 1 --only --budget 0.01");
  ASSERT_FALSE(output.empty());
  EXPECT_NE(output.find("autoplay: level1 starts at "), std::string::npos) << output;
  EXPECT_NE(output.find("autoplay: level1 ends (stopped: level1 overran its budget"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("autoplay: failure: level1 overran its budget of 0.01 h of simulated "
                        "time\n  player stop: "),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("  seed 1\n"), std::string::npos) << output;
  const std::string kept = "  data directory kept: ";
  const auto at = output.find(kept);
  ASSERT_NE(at, std::string::npos) << output;
  const std::string rest = output.substr(at + kept.size());
  const std::string kept_dir = rest.substr(0, rest.find(' '));
  EXPECT_TRUE(std::filesystem::exists(kept_dir + "/autoplay.transcript")) << kept_dir;
  std::error_code ec;
  std::filesystem::remove_all(kept_dir, ec);
  EXPECT_EQ(output.substr(output.rfind("status ")), "status 1\n");
}

// The run's own `--seed` stands over the console's (seed 1 here), in its first line and in the
// failure's report.
TEST(AutoplayBinary, ItsOwnSeedStandsOverTheConsoles) {
  const std::string output = runBinary("autoplay 1 --only --budget 0.01 --seed 5");
  EXPECT_NE(output.find("autoplay: seed 5\n"), std::string::npos) << output;
  EXPECT_NE(output.find("  seed 5\n"), std::string::npos) << output;
  const std::string kept = "  data directory kept: ";
  if (const auto at = output.find(kept); at != std::string::npos) {
    const std::string rest = output.substr(at + kept.size());
    std::error_code ec;
    std::filesystem::remove_all(rest.substr(0, rest.find(' ')), ec);
  }
}

// A run where no chapter starts fails once the time outside a chapter passes its 600 s, with
// where the game stands, instead of holding the console.
TEST(AutoplayOutsideAChapter, ARunThatStartsNoChapterFailsWithinItsBudget) {
  struct Case {
    const char* what;
    const char* platform;
    const char* room;
    std::function<void(pf::headless::Options&)> set;
    std::function<void(app::Game&)> plant;
  };
  const Case cases[] = {
      {"a phone that never finishes starting",
       "android",
       "rm_intro",
       [](pf::headless::Options& o) { o.device.not_ready = 1e6; },
       {}},
      {"a consent whose accept takes no press",
       "ios",
       "rm_intro",
       {},
       [](app::Game& g) {
         if (g.hp().scene().exists("btn_dialog_gdpr_accept"))
           g.hp().scene().setProp("btn_dialog_gdpr_accept", "input", false);
       }},
      {"a menu whose automatic start is off",
       "pc",
       "rm_menu",
       [](pf::headless::Options& o) { o.build.config["autobot.auto_start_lvl"] = rt::Value("0"); },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const app::AutoplayOptions run;
    pf::BuildInfo build;
    build.platform = c.platform;
    auto options = app::autoplayGameOptions(build, dir.path(), run);
    if (c.set) c.set(options);
    app::Game game(options, 1);
    std::ostringstream out;
    app::Autoplay play(game, run, out, dir.path());
    // Past the budget the test ends the game itself, so that a run that would hold on fails here.
    play.watch([&] {
      if (c.plant) c.plant(game);
      if (game.pf().clock.now() > 700) game.pf().app.quit();
    });
    EXPECT_FALSE(play.run());
    game.close();
    EXPECT_NE(out.str().find("autoplay: failure: no chapter started within 600 s of simulated time "
                             "after the launch (at " +
                             std::string(c.room) + ")\n  player stop: "),
              std::string::npos)
        << out.str();
    EXPECT_LT(game.pf().clock.now(), 601);
    EXPECT_EQ(out.str().find(" starts at "), std::string::npos) << out.str();
  }
}

// What a chapter's automatic run met of the game's draws: the helping game's items, each slot's
// picture as it changed, and the card game's hands as the deal left them; with its report.
struct Draws {
  std::vector<std::string> helping, hands;
  std::string report;
  bool succeeded = false;
};

Draws autoplayDraws(int chapter, std::uint64_t seed) {
  TempDir dir;
  app::AutoplayOptions o;
  o.chapter = chapter;
  o.only = true;
  app::Game game(app::autoplayGameOptions(pf::BuildInfo{}, dir.path(), o), seed);
  std::ostringstream out;
  app::Autoplay play(game, o, out, dir.path());
  Draws d;
  const auto changed = [](std::vector<std::string>& seen, const std::string& now) {
    if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
  };
  play.watch([&] {
    auto& scene = game.hp().scene();
    for (int s = 1; s <= level2::helping::kSlots; ++s) {
      const std::string picture = level2::helping::picture(s);
      if (scene.exists(picture))
        changed(d.helping, std::to_string(s) + " " + scene.getProp(picture, "resource").toString());
    }
    if (const auto state = solve::savedBoard(game.ctx(), level3::cardgame::kEvent)) {
      const level3::cardgame::Board b(state);
      std::string hands;
      for (int side : {level3::cardgame::kPlayer, level3::cardgame::kGuardian})
        for (int slot = 1; slot <= level3::cardgame::kSlots; ++slot)
          hands += std::to_string(b.hand(side, slot));
      changed(d.hands, hands);
    }
  });
  d.succeeded = play.run();
  game.close();
  d.report = out.str();
  return d;
}

// The seed reaches the automatic run's game: under seeds 1 and 2 the helping game's items and
// the card game's deal come otherwise, the report names each seed, and both end as they should.
TEST(AutoplaySeeds, TwoSeedsDrawOtherwiseAndEndAlike) {
  struct Case {
    int chapter;
    std::vector<std::string> Draws::*drawn;
    const char* end;
  };
  const Case cases[] = {{2, &Draws::helping, "autoplay: level2 ends (hand-over to level3)"},
                        {3, &Draws::hands, "autoplay: level3 ends (the \"std\" track won)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter));
    const Draws one = autoplayDraws(c.chapter, 1), two = autoplayDraws(c.chapter, 2);
    for (const auto* d : {&one, &two}) {
      EXPECT_TRUE(d->succeeded) << d->report;
      EXPECT_NE(d->report.find(c.end), std::string::npos) << d->report;
      EXPECT_FALSE((d->*c.drawn).empty()) << "nothing drawn was seen";
    }
    EXPECT_EQ(one.report.rfind("autoplay: seed 1\n", 0), 0u) << one.report;
    EXPECT_EQ(two.report.rfind("autoplay: seed 2\n", 0), 0u) << two.report;
    EXPECT_NE(one.*c.drawn, two.*c.drawn);
  }
}

}  // namespace
}  // namespace qv::test
