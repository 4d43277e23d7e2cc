// The video game on a chapter 2 profile with the opponent's draws scripted: the opponent's
// decision table, the screens with their resets and skips, the duel's exchanges, a lost duel, a
// saved result, leaving a duel and coming back, and the replay.
#include <algorithm>
#include <sstream>

#include "app/console.h"

#include "levels/level2/mg_videogame/mg_videogame.h"
#include "platform/headless/scene_store.h"
#include "videogame_fixture.h"

namespace qv::test {
namespace {

using namespace level2::videogame;

TEST(VideogameDecisions, DelayAndMoveFollowThePlayersStateAndHitPoints) {
  struct Case {
    const char* what;
    int row, enemyHp, stateThen, playerHpThen, draw;
    double delay;
    int move;
  };
  const Case cases[] = {
      {"shield answers a shield", kShielding, 14, kShielding, 14, 0, 2, kShield},
      {"an idle player, punch", kIdle, 14, kIdle, 14, 1, 0, kPunch},
      {"an idle player, power punch", kIdle, 14, kIdle, 14, 2, 0, kPowerPunch},
      {"a punch above 6 points", kPunching, 7, kPunching, 14, 0, 1, kShield},
      {"a punch at 6 points", kPunching, 6, kShielding, 14, 0, 0.5, kShield},
      {"a punch, the player idle since", kPunching, 14, kIdle, 14, 0, 1, kPunch},
      {"a charge, 1 drawn", kCharging, 14, kCharging, 14, 1, 1, kPunch},
      {"a charge, 2 drawn", kCharging, 14, kCharging, 14, 2, 2, kShield},
      {"a charge, 3 drawn above 8", kCharging, 14, kCharging, 9, 3, 3, kPowerPunch},
      {"a charge, 3 drawn at 8", kCharging, 14, kCharging, 8, 3, 3, kPunch},
      {"a charge, 2 drawn below 4", kCharging, 14, kIdle, 3, 2, 2, kPowerPunch},
      {"a charge, 1 drawn at 4", kCharging, 14, kCharging, 4, 1, 1, kPunch},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(counterDelay(c.row, c.enemyHp, c.draw), c.delay) << c.what;
    EXPECT_EQ(counterMove(c.row, c.stateThen, c.playerHpThen, c.draw), c.move) << c.what;
  }
}

// ---- the duel's exchanges ----
// Times are counted from the moment the duel is live; the player is the red fighter.
struct Act {
  double at;
  int button;  // 0 releases the pointer
};
struct Check {
  double at;
  int playerHp, enemyHp;
  int buttons;                // -1 not looked at
  const char* enemySequence;  // "" not looked at
};
struct ExchangeCase {
  const char* what;
  std::vector<int> draws;
  std::vector<Act> acts;
  std::vector<Check> checks;
};

struct VideogameExchange : VideogameTest, ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(VideogameExchange, Resolves) {
  const auto& c = GetParam();
  enter();
  toDuel(1);
  draws(c.draws);
  double now = 0;
  auto until = [&](double t) {
    if (t > now) tick(t - now);
    now = std::max(now, t);
  };
  std::size_t a = 0;
  for (const auto& check : c.checks) {
    for (; a < c.acts.size() && c.acts[a].at <= check.at; ++a) {
      until(c.acts[a].at);
      if (c.acts[a].button == 0) {
        release();
      } else {
        press(c.acts[a].button);
      }
    }
    until(check.at);
    EXPECT_EQ(pips(1), check.playerHp) << c.what << " at " << check.at;
    EXPECT_EQ(pips(2), check.enemyHp) << c.what << " at " << check.at;
    if (check.buttons >= 0) {
      EXPECT_EQ(buttonsTakeInput(), check.buttons == 1) << c.what << " at " << check.at;
    }
    if (*check.enemySequence) {
      EXPECT_EQ(h->props(robot(2)).sequence, check.enemySequence) << c.what << " at " << check.at;
    }
  }
  // No hum outlives its charge.
  EXPECT_EQ(humsPlaying(), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Duel, VideogameExchange,
    ::testing::Values(
        // The punch at 0.1 lands at 0.5; it is answered 1 s after the press by a shield, held
        // 2 s: the second punch is blocked and the buttons wait for the lowering's end at 3.5.
        ExchangeCase{"a punch into a raised shield",
                     {1},
                     {{0.1, 1}, {0.15, 0}, {2.0, 1}, {2.05, 0}},
                     {{1.05, 14, 13, 1, ""},
                      {3.0, 14, 13, 0, "func_green_robot_shield_up"},
                      {3.6, 14, 13, 1, "func_green_robot_static"}}},
        // A charge held: the opponent raises a shield 2 s later (2 drawn) and holds it 4 s; the
        // strike knocks it down for 1, and the hold's end lowers it once more.
        ExchangeCase{"a power strike into a shield",
                     {2, 1},
                     {{0.1, 3}, {2.8, 0}},
                     {{3.8, 14, 13, 1, "func_green_robot_shield_down"},
                      {6.2, 14, 13, -1, "func_green_robot_shield_down"}}},
        // The opponent's first decision (2 drawn) is a charge held 1 s; the punch landing at 2.7
        // breaks it, and the hold's end still strikes for 2.
        ExchangeCase{"a punch breaking a charge",
                     {2, 1},
                     {{2.3, 1}, {2.35, 0}},
                     {{2.75, 14, 14, -1, "func_green_robot_power_punch_2"},
                      {3.3, 14, 13, 1, ""},
                      {4.0, 12, 13, -1, ""}}},
        // A strike released 0.2 s before the opponent's move lands while that move winds up.
        ExchangeCase{"a strike on a robot throwing its punch",
                     {1, 1},
                     {{0.1, 3}, {0.9, 0}},
                     {{2.1, 13, 14, -1, ""}}},
        ExchangeCase{"a strike on a robot raising its shield",
                     {2, 1},
                     {{0.1, 3}, {1.9, 0}},
                     {{3.0, 14, 14, 0, "func_green_robot_shield_up"}, {4.6, 14, 14, 1, ""}}},
        ExchangeCase{"a strike on a robot starting its charge",
                     {3, 1},
                     {{0.1, 3}, {2.9, 0}},
                     {{3.5, 14, 14, 0, "func_green_robot_power_punch"}, {5.1, 12, 14, -1, ""}}},
        // Let go before the charge's sequence ends, the strike follows that end at once.
        ExchangeCase{"a release during the charge's sequence",
                     {3},
                     {{0.1, 3}, {0.3, 0}},
                     {{1.7, 14, 12, 1, ""}}}),
    [](const auto& info) {
      std::string n = info.param.what;
      std::replace_if(
          n.begin(), n.end(), [](char ch) { return !std::isalnum(ch); }, '_');
      return n;
    });

// ---- the screens ----

TEST_F(VideogameTest, AResetDoesNothingOnTheStartScreenAndGoesBackFromTheChoice) {
  enter();
  run("mg_videogame.Reset()");
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(h->props(kStartWindow).input);
  toChoice();
  EXPECT_TRUE(h->props(kChooseWindow).input);
  run("mg_videogame.Reset()");
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(h->props(kChooseWindow).input);
  tick(0.65);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(h->props(kStartWindow).opacity, 1);
  EXPECT_TRUE(h->props(kStartWindow).input);
  // Back on the start screen, a second reset does nothing.
  run("mg_videogame.Reset()");
  EXPECT_FALSE(h->locked());
}

// A reset while a robot holds its shield or its charge: it strikes, the way back follows 1 s
// later, and the next duel starts clean.
TEST_F(VideogameTest, AResetFromTheDuelStrikesOutTheHoldsAndStartsTheNextDuelClean) {
  struct Case {
    const char* what;
    std::vector<int> draws;
    int button;     // the player's hold, 0 none
    double before;  // from the duel's start to the reset
  };
  const Case cases[] = {{"the player shielding", {}, kShield, 0.6},
                        {"the opponent charging", {2}, 0, 2.7}};
  for (const auto& c : cases) {
    launch(true);
    enter();
    toDuel(1);
    draws(c.draws);
    if (c.button) press(c.button);
    tick(c.before);
    if (!c.button) {
      EXPECT_EQ(humsPlaying(), 1) << c.what;
    }
    run("mg_videogame.Reset()");
    if (c.button) release();
    EXPECT_TRUE(h->locked()) << c.what;
    EXPECT_EQ(humsPlaying(), 0) << c.what;
    const int holder = c.button ? 1 : 2;
    EXPECT_EQ(h->props(robot(holder)).sequence,
              holder == 1 ? "func_red_robot_power_punch_2" : "func_green_robot_power_punch_2")
        << c.what;
    tick(1.5);
    EXPECT_TRUE(h->locked()) << c.what;
    tick(0.4);
    EXPECT_FALSE(h->locked()) << c.what;
    EXPECT_TRUE(h->props(kStartWindow).input) << c.what;
    EXPECT_FALSE(buttonsTakeInput()) << c.what;
    EXPECT_EQ(pips(1) + pips(2), 28) << c.what;
    EXPECT_EQ(h->props(robot(2)).sequence, "func_green_robot_static") << c.what;
    // Nothing of the old duel is left to go off, and the opponent answers the first press.
    tick(5);
    EXPECT_EQ(humsPlaying(), 0) << c.what;
    EXPECT_EQ(result(), "[false,{},{}]") << c.what;
    toDuel(2);
    draws({1});
    press(kPunch);
    release();
    tick(1.05);
    EXPECT_EQ(h->props(robot(1)).sequence, "func_red_robot_shield_up") << c.what;
    EXPECT_EQ(pips(1), 13) << c.what;
  }
}

TEST_F(VideogameTest, ASkipFromEachScreenWritesItsResultAndEndsWithoutTheNoSkipMark) {
  struct Case {
    const char* what;
    int screen;  // 0 start, 1 choice, 2 duel
    const char* result;
    double exitWindowAfter;
  };
  const Case cases[] = {{"on the start screen", 0, "[3,[14,14],[0,0]]", 0.8},
                        {"with the choice up", 1, "[3,[14,14],[0,0]]", 0.8},
                        {"in the duel", 2, "[3,[14,13],[1,2]]", 0.5}};
  for (const auto& c : cases) {
    launch(true);
    enter();
    if (c.screen == 1) toChoice();
    if (c.screen == 2) {
      toDuel(1);
      draws({1});
      press(kPunch);
      release();
      tick(1.05);
    }
    run("mg_videogame.Skip()");
    EXPECT_TRUE(h->locked()) << c.what;
    EXPECT_EQ(result(), c.result) << c.what;
    EXPECT_EQ(entry()->get("skip").num(0), 1) << c.what;
    tick(c.exitWindowAfter - 0.05);
    EXPECT_EQ(h->props("obj_videogame_exit_window").opacity, 0) << c.what;
    tick(0.1);
    EXPECT_EQ(h->props("obj_videogame_exit_window").opacity, 1) << c.what;
    tick(0.3);
    EXPECT_EQ(sounds("skip"), 1) << c.what;
    tick(3);
    EXPECT_TRUE(isDone("win_videogame")) << c.what;
    EXPECT_EQ(onScreen(), "rm_lounge") << c.what;
    EXPECT_FALSE(mark("noskipgames")) << c.what;
    EXPECT_FALSE(h->hp.scene().exists(kEntryGate)) << c.what;
  }
}

// The player stands still; the opponent charges at every decision (2 drawn) and its
// continuations wait 1.5 s (1 drawn): seven power strikes of 2, each 1.4 s after its decision
// and 3.4 s after the one before. Ends 0.2 s into the last strike's blink.
void loseDuel(VideogameTest& t) {
  t.toDuel(1);
  for (int i = 0; i < 8; ++i) t.draws({2, 1});
  t.tick(2 + 6 * 3.4 + 1.4 + 0.2);
}

TEST_F(VideogameTest, ALostDuelEndsLikeAWonOneAndCountsAsSolvedWithoutASkip) {
  enter();
  loseDuel(*this);
  // The last strike, at 2 points, blinks out both.
  for (int n : {1, 2}) {
    EXPECT_GT(h->props(pip(1, n)).opacity, 0) << n;
    EXPECT_LT(h->props(pip(1, n)).opacity, 1) << n;
  }
  EXPECT_EQ(h->props(pip(1, 3)).opacity, 0);
  EXPECT_EQ(sounds("win"), 0);
  tick(0.35);
  EXPECT_EQ(result(), "[2,[0,14],[1,2]]");
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(sounds("win"), 1);
  EXPECT_EQ(sounds("lost"), 0);
  EXPECT_EQ(h->props(robot(1)).sequence, "func_red_robot_fatality");
  EXPECT_FALSE(buttonsTakeInput());
  tick(1.1);
  EXPECT_EQ(h->props("obj_videogame_lost_window").opacity, 1);
  EXPECT_EQ(h->props("obj_videogame_won_window").opacity, 0);
  tick(3);
  EXPECT_TRUE(isDone("win_videogame"));
  EXPECT_EQ(entry()->get("skip").num(0), 0);
  EXPECT_TRUE(mark("noskipgames"));
  EXPECT_EQ(onScreen(), "rm_lounge");
  EXPECT_FALSE(h->hp.scene().exists(kEntryGate));
  EXPECT_EQ(humsPlaying(), 0);
}

// The game ended during the end sequence after a save: the next entry shows the saved pips and
// plays the end of the saved result.
// The opponent's first decision a punch (1 drawn) leaves the player at 1 after six strikes: the
// seventh takes that one point only, and blinks out its one pip.
TEST_F(VideogameTest, AStrikeAtOnePointTakesItAndBlinksOutOnePip) {
  enter();
  toDuel(1);
  draws({1, 1});
  for (int i = 0; i < 8; ++i) draws({2, 1});
  tick(2 + 2.4 + 6 * 3.4 + 1.4 + 0.2);
  EXPECT_GT(h->props(pip(1, 1)).opacity, 0);
  EXPECT_LT(h->props(pip(1, 1)).opacity, 1);
  EXPECT_EQ(h->props(pip(1, 2)).opacity, 0);
  tick(0.35);
  EXPECT_EQ(result(), "[2,[0,14],[1,2]]");
}

// Both fighters brought to 2 points, then two power strikes crossing: the one that lands second
// falls within the half second of the first one's blink, and its result is the one played.
// The player charges six times, letting go during each charge and pressing again as each blink
// ends; every such press redraws the opponent's decision on a charging player (3 drawn: 3 s),
// so none comes until the player stops, and the last one is a power punch at 11.1: the
// opponent at 2. Then the player stands still and the opponent's strikes (charges, 2 drawn;
// continuations 1.5 s, 1 drawn) land at 12.5 and every 3.4 s after: the player at 2 from
// 29.5; the seventh charge comes at 31.5, is let go at 32.5 and lands at 32.9.
TEST_F(VideogameTest, BothFightersAtZeroWithinTheDecidingBlinkEndOnTheResultWrittenLast) {
  struct Case {
    const char* what;
    double press;  // the player's last charge: its strike lands 1 s later
    const char* result;
    const char* window;
    const char* dies;
    const char* effect;  // the one effect of the end sequence, named the other way round
  };
  const Case cases[] = {
      {"the player's strike lands last, at 33.1", 32.1, "[1,[0,0],[1,2]]", "won",
       "func_green_robot_fatality", "lost"},
      {"the opponent's strike lands last, after the player's at 32.6", 31.6, "[2,[0,0],[1,2]]",
       "lost", "func_red_robot_fatality", "win"},
  };
  for (const auto& c : cases) {
    launch(true);
    enter();
    toDuel(1);
    draws({3, 3, 3, 3, 3, 3, 1});
    for (int i = 0; i < 5; ++i) draws({2, 1});
    draws({2});
    double now = 0;
    auto until = [&](double t) {
      tick(t - now);
      now = t;
    };
    auto strike = [&](double at) {
      until(at);
      press(kPowerPunch);
      until(at + 0.05);
      release();
    };
    for (int i = 0; i < 6; ++i) strike(0.1 + 1.6 * i);
    until(30);
    EXPECT_EQ(pips(1), 2) << c.what;
    EXPECT_EQ(pips(2), 2) << c.what;
    EXPECT_EQ(result(), "[false,{},{}]") << c.what;
    strike(c.press);
    until(33.15);
    EXPECT_EQ(result(), c.result) << c.what;
    until(33.5);
    EXPECT_TRUE(h->locked()) << c.what;
    EXPECT_EQ(sounds(c.effect), 1) << c.what;
    EXPECT_EQ(sounds("win") + sounds("lost"), 1) << c.what;
    const int dying = std::string(c.dies).starts_with("func_red") ? 1 : 2;
    EXPECT_EQ(h->props(robot(dying)).sequence, c.dies) << c.what;
    EXPECT_EQ(h->props(robot(3 - dying)).sequence,
              dying == 1 ? "func_green_robot_static" : "func_red_robot_static")
        << c.what;
    until(35);
    EXPECT_EQ(h->props(std::string("obj_videogame_") + c.window + "_window").opacity, 1) << c.what;
    until(40);
    EXPECT_EQ(result(), c.result) << c.what;
    EXPECT_EQ(sounds("win") + sounds("lost"), 1) << c.what;
    EXPECT_TRUE(isDone("win_videogame")) << c.what;
    EXPECT_EQ(entry()->get("skip").num(0), 0) << c.what;
    EXPECT_EQ(onScreen(), "rm_lounge") << c.what;
    EXPECT_EQ(humsPlaying(), 0) << c.what;
  }
}

TEST_F(VideogameTest, ASavedDecidedResultIsFinishedOnEntry) {
  entry()->set("state", rt::newList({1, rt::newList({9, 0}), rt::newList({1, 2})}));
  reload();
  enter();
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(pips(1), 9);
  EXPECT_EQ(pips(2), 0);
  EXPECT_EQ(h->props(robot(2)).opacity, 1);
  EXPECT_EQ(sounds("lost"), 1);
  EXPECT_EQ(h->props(robot(2)).sequence, "func_green_robot_fatality");
  tick(4.5);
  EXPECT_EQ(h->props("obj_videogame_won_window").opacity, 1);
  EXPECT_TRUE(isDone("win_videogame"));
  EXPECT_EQ(onScreen(), "rm_lounge");
}

TEST_F(VideogameTest, ADuelLeftThroughTheExitGateGoesOnWhereItWas) {
  enter();
  toDuel(1);
  // A charge of 1.5 s struck for 2; the opponent's decision on it (3 drawn) is due at 3.01.
  draws({3});
  press(kPowerPunch);
  tick(1.5);
  EXPECT_EQ(humsPlaying(), 1);
  release();
  tick(1);
  EXPECT_EQ(humsPlaying(), 0);
  EXPECT_EQ(pips(2), 12);
  leave();
  const auto heard = h->soundsPlayed().size();
  tick(30);
  EXPECT_EQ(h->soundsPlayed().size(), heard);
  enter();
  EXPECT_EQ(pips(1), 14);
  EXPECT_EQ(pips(2), 12);
  EXPECT_EQ(humsPlaying(), 0);
  // The opponent's pending decision comes as it would have: a charge, whose hum stops while the
  // player is away and is heard again on the way back.
  draws({1});
  tick(1.2);
  EXPECT_EQ(h->props(robot(2)).sequence, "func_green_robot_power_punch");
  EXPECT_EQ(humsPlaying(), 1);
  leave();
  EXPECT_EQ(humsPlaying(), 0);
  enter();
  EXPECT_EQ(humsPlaying(), 1);
  tick(2);
  EXPECT_EQ(humsPlaying(), 0);
  EXPECT_EQ(pips(1), 12);
}

// At the console, on a game saved in the video game (which resumes in the lounge, before its
// gate): a charge held 2 s and struck, the exit gate, half a minute in the lounge and the way
// back find the same pips and no hum.
TEST_F(VideogameTest, AtTheConsoleADuelLeftAndComeBackToKeepsItsHitPoints) {
  enter();
  reload();
  std::ostringstream out;
  app::Console console{h->game, out};
  auto say = [&](const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  };
  auto pipsShown = [&] {
    std::string all;
    for (int f = 1; f <= 2; ++f)
      for (int n = 1; n <= 14; ++n)
        all += say("get spr_videogame_hp_" + std::to_string(f) + "_" + std::to_string(n));
    return all;
  };
  for (const char* line :
       {"click gmg_lounge_videogame", "tick 1", "click obj_videogame_start_control", "tick 1",
        "click obj_videogame_choose_1", "tick 1.5"})
    say(line);
  const auto at = h->pf.pointer.centreOf(button(kPowerPunch));
  ASSERT_TRUE(at);
  draws({3});
  say("press " + std::to_string(at->x) + " " + std::to_string(at->y));
  say("tick 2");
  say("release");
  say("tick 1");
  const std::string before = pipsShown();
  EXPECT_EQ(pips(2), 12);
  say("click grm_videogame_lounge");
  say("tick 2");
  ASSERT_EQ(onScreen(), "rm_lounge");
  say("tick 30");
  say("click gmg_lounge_videogame");
  say("tick 1");
  ASSERT_EQ(onScreen(), "mg_videogame");
  EXPECT_EQ(pipsShown(), before);
  EXPECT_EQ(say("sounds").find("playing snd assets/levels/level2/audio/sfx/aud_mg_videogame_2_"),
            std::string::npos);
}

// The solver's plan, played as console lines on the seeded draws, ends the game either way and
// the story goes on in the lounge.
TEST_F(VideogameTest, TheSolversPlanPlaysTheDuelToItsEnd) {
  enter();
  std::ostringstream out;
  app::Console console{h->game, out};
  const solve::Solver solver = level2::videogame::solver();
  for (int batch = 0; batch < 2000 && onScreen() == "mg_videogame"; ++batch)
    for (const auto& move : solver(h->game.ctx())) console.execute(move.line());
  EXPECT_TRUE(isDone("win_videogame"));
  EXPECT_EQ(entry()->get("skip").num(0), 0);
  EXPECT_EQ(onScreen(), "rm_lounge");
  const std::string r = result();
  EXPECT_TRUE(r.starts_with("[1,") || r.starts_with("[2,")) << r;
}

TEST_F(VideogameTest, AReplayStartsAfreshAndLeavesTheStoryAlone) {
  entry()->set("state", rt::newList({false, rt::newList({}), rt::newList({})}));
  reload();
  startReplay();
  EXPECT_TRUE(h->props(kStartWindow).input);
  EXPECT_EQ(result("secret"), "[false,{},{}]");
  loseDuel(*this);
  tick(4.9);
  EXPECT_TRUE(rt::getPath(rt::Value(entry("secret")), {"done"}).num(0) == 1);
  EXPECT_FALSE(h->props(kExitGate).input);
  EXPECT_FALSE(mark("noskipgames"));
  EXPECT_FALSE(mark("playedgames"));
  EXPECT_TRUE(h->hp.scene().exists(kEntryGate));
  EXPECT_EQ(rt::getPath(rt::Value(entry("std")), {"done"}).num(0), 0);
}

}  // namespace
}  // namespace qv::test
