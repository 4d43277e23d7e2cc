// The hint-following player of the cheat tools on the platform's test automation, against the
// tests' `HintPlayer` on the console: the same play, line for line, on the cellar's chapter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellar_fixture.h"
#include "platform/headless/test_automation.h"
#include "shared/cheater/player.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

rt::Value done(Harness& h, const char* event) {
  return rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", kCellarTrack, event, "done"});
}

TEST(CheatPlayer, PlaysTheChapterOnSyntheticInputAsTheConsolePlayerDoes) {
  Harness console;
  registerCellarChapter(console);
  startCellar(console);
  HintPlayer byConsole(console);
  ASSERT_TRUE(byConsole.play()) << byConsole.stop().text();

  Harness synthetic;
  registerCellarChapter(synthetic);
  startCellar(synthetic);
  cheater::Player bySynthetic(synthetic.game.ctx(), synthetic.game.solvers(),
                              cheater::syntheticHands(synthetic.game.ctx()));
  ASSERT_TRUE(bySynthetic.play()) << bySynthetic.stop().text();

  EXPECT_EQ(bySynthetic.transcript(), byConsole.transcript());
  EXPECT_EQ(done(synthetic, kCellarLastEvent), rt::Value(1));
  // Its clicks went out as presses and releases of the test automation, none at once.
  const auto& sent = synthetic.hp.test().sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front().kind, pf::Action::Kind::Press) << sent.front().line();
}

// A minigame whose solver the chapter did not register is where the player stops, named, and
// not a board it guesses at.
TEST(CheatPlayer, StopsAtAMinigameWithoutASolver) {
  Harness h;
  CellarChapterFaults faults;
  faults.valveSolver = false;
  registerCellarChapter(h, faults);
  startCellar(h);
  cheater::Player player(h.game.ctx(), h.game.solvers(), cheater::syntheticHands(h.game.ctx()));
  EXPECT_FALSE(player.play());
  EXPECT_EQ(player.stop().why, "no solver for mg_valve") << player.stop().text();
  EXPECT_EQ(player.stop().place, "mg_valve");
  EXPECT_NE(done(h, "win_valve"), rt::Value(1));
}

// Each line of a player's hands as the synthetic events that make it, delivered after the call.
struct HandsCase {
  const char* line;
  std::vector<std::string> sent;
};

class SyntheticHands : public ::testing::TestWithParam<HandsCase> {};

TEST_P(SyntheticHands, SendsTheEventsOfTheConsoleLine) {
  Harness h;
  registerCellarChapter(h);
  startCellar(h);
  const auto before = h.hp.test().sent().size();
  cheater::syntheticHands(h.game.ctx())(GetParam().line);
  const auto& sent = h.hp.test().sent();
  std::vector<std::string> lines;
  for (auto i = before; i < sent.size(); ++i) lines.push_back(sent[i].line());
  EXPECT_EQ(lines, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SyntheticHands,
    ::testing::Values(HandsCase{"press 10 20", {"press 10 20"}},
                      HandsCase{"move 30 40", {"move 30 40"}}, HandsCase{"key 72", {"key 72"}},
                      HandsCase{"tick 0.5", {}}, HandsCase{"wave 1 2", {}},
                      HandsCase{"click gfx_cellar_candle", {"press 650 450", "release"}}),
    NamedBy<&HandsCase::line>{});

}  // namespace
}  // namespace qv::test
