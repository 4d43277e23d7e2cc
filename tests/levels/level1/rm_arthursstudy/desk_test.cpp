// The desk computer's keypad: the note's automatic entry of the code, the display's digits and
// the hint's button after each digit, and the solved state after a level load.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "shared/saved_state.h"
#include "study_fixture.h"

namespace qv::test {
namespace {

using Digits = std::vector<int>;

// The room as it stands when the note with the password comes to the desk.
const Strings kReady = with({"use_drawerkey"});

class DeskTest : public StudyTest {
 protected:
  rt::TablePtr state() const {
    auto track = currentTrack(savedState(h->game.ctx()));
    auto entry = track ? track->get("win_arthursdesk").table() : nullptr;
    return entry ? entry->get("state").table() : nullptr;
  }
  Digits digits() const {
    Digits out;
    if (auto s = state())
      for (std::size_t i = 1; i <= s->length(); ++i)
        out.push_back(static_cast<int>(s->get(rt::Value(double(i))).num()));
    return out;
  }
  std::string hintButton() const {
    return h->rt.global("game").get("hint").get("win_arthursdesk").get("use_place").toString();
  }
  void press(int digit) {
    h->run("rm_arthursstudy.zz_arthursdesk.ClickCode(" + std::to_string(digit) + ")");
  }
  pf::Vec2 at(int k) const {
    const auto& p = h->props("spr_arthursdesk_number_" + std::to_string(k));
    return {p.x, p.y};
  }
};

constexpr pf::Vec2 kSlot[] = {{-75, -192}, {-95, -187}, {-117, -181}, {-140, -175}};

// The note types one digit a second; nothing the player clicks gets through before the
// computer's win animation has ended.
TEST_F(DeskTest, TheNoteEntersTheCodeOneDigitASecondBehindTheLock) {
  replay(kReady);
  openZone("zz_arthursdesk");
  drop("use_notewithpassword", "obj_arthursdesk_use_notewithpassword");
  std::vector<Digits> seen;
  std::vector<double> when;
  const double t0 = h->pf.clock.now();
  while (h->locked() && h->pf.clock.now() - t0 < 20) {
    click("obj_arthursdesk_clk_reademail1");
    ASSERT_FALSE(done("clk_reademail"));
    h->tick(0.01);
    if (seen.empty() || digits() != seen.back()) {
      seen.push_back(digits());
      when.push_back(h->pf.clock.now() - t0);
    }
  }
  const std::vector<Digits> grown = {{}, {3}, {3, 7}, {3, 7, 5}, {3, 7, 5, 9}};
  ASSERT_EQ(seen, grown);
  for (std::size_t i = 2; i < when.size(); ++i) EXPECT_NEAR(when[i] - when[i - 1], 1.0, 0.015);
  EXPECT_FALSE(exists("anm_arthursdesk_pc"));
  EXPECT_FALSE(exists("obj_arthursdesk_minigame"));
  click("obj_arthursdesk_clk_reademail1");
  idle();
  EXPECT_TRUE(done("clk_reademail"));
  EXPECT_EQ(h->rt.call("cmn", "GetCurrentNote"), rt::Value("obj_arthursdesk_note_1"));
}

// The same read at the console: the saved code grows a digit a second while the clock ticks,
// and the e-mail's click does nothing until the computer's win animation is over. (The note's
// drag from the bar at the console is the study's playthrough's; entered here without the car
// park's opening, the bar is not up.)
TEST_F(DeskTest, AtTheConsoleTheCodeGrowsADigitASecondAndTheMailWaitsForTheAnimation) {
  replay(kReady);
  openZone("zz_arthursdesk");
  std::ostringstream out;
  app::Console console(h->game, out);
  auto say = [&](const std::string& line) {
    out.str("");
    console.execute(line);
    std::string shown = out.str();
    std::erase_if(shown, [](char ch) { return ch == ' ' || ch == '\n'; });
    return shown;
  };
  drop("use_notewithpassword", "obj_arthursdesk_use_notewithpassword");
  std::vector<std::string> seen;
  std::vector<double> when;
  const double t0 = h->pf.clock.now();
  while (exists("anm_arthursdesk_pc") && h->pf.clock.now() - t0 < 20) {
    say("click obj_arthursdesk_clk_reademail1");
    ASSERT_FALSE(done("clk_reademail"));
    say("tick 0.1");
    const std::string code = say("state progress.std.win_arthursdesk.state");
    if (code.starts_with("[") && code != "[]" && (seen.empty() || seen.back() != code)) {
      seen.push_back(code);
      when.push_back(h->pf.clock.now() - t0);
    }
  }
  const std::vector<std::string> grown = {"[3]", "[3,7]", "[3,7,5]", "[3,7,5,9]"};
  ASSERT_EQ(seen, grown);
  for (std::size_t i = 1; i < when.size(); ++i) EXPECT_NEAR(when[i] - when[i - 1], 1.0, 0.15);
  say("tick 1");
  say("click obj_arthursdesk_clk_reademail1");
  idle();
  EXPECT_TRUE(done("clk_reademail"));
}

TEST_F(DeskTest, EachDigitMovesTheHintOrRollsBack) {
  struct Case {
    Digits before;
    int digit;
    Digits after;
    const char* hint;
  };
  const Case cases[] = {
      {{}, 3, {3}, "spr_arthursdesk_button_7"},
      {{3}, 7, {3, 7}, "spr_arthursdesk_button_5"},
      {{3, 7}, 5, {3, 7, 5}, "spr_arthursdesk_button_9"},
      {{}, 4, {}, "spr_arthursdesk_button_3"},
      {{3}, 1, {3}, "spr_arthursdesk_button_7"},
      {{3, 7}, 9, {3, 7}, "spr_arthursdesk_button_5"},
      {{3, 7, 5}, 3, {3, 7, 5}, "spr_arthursdesk_button_9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("digit " + std::to_string(c.digit) + " after " + std::to_string(c.before.size()));
    start(true);
    replay(kReady);
    openZone("zz_arthursdesk");
    for (int d : c.before) state()->push(d);
    press(c.digit);
    h->tick(2);
    EXPECT_EQ(digits(), c.after);
    EXPECT_EQ(hintButton(), c.hint);
    // The keypad keeps the lock: the entry that drives it holds it until the win.
    EXPECT_TRUE(h->locked());
    const auto n = static_cast<int>(c.after.size());
    for (int k = 1; k <= n; ++k) {
      EXPECT_DOUBLE_EQ(at(k).x, kSlot[n - k].x);
      EXPECT_DOUBLE_EQ(at(k).y, kSlot[n - k].y);
    }
    if (c.after.size() == c.before.size()) {
      EXPECT_EQ(h->props("spr_arthursdesk_number_" + std::to_string(n + 1)).opacity, 0);
    }
  }
}

TEST_F(DeskTest, TheFourthRightDigitWinsAndOpensTheMail) {
  replay(kReady);
  openZone("zz_arthursdesk");
  for (int d : {3, 7, 5}) state()->push(d);
  press(9);
  idle();
  EXPECT_TRUE(done("win_arthursdesk"));
  EXPECT_FALSE(exists("anm_arthursdesk_pc"));
  EXPECT_FALSE(exists("spr_arthursstudy_arthursdesk_screencode"));
  EXPECT_TRUE(h->props("obj_arthursdesk_clk_reademail1").input);
  EXPECT_EQ(h->props("obj_arthursdesk_clk_reademail1").opacity, 1);
}

TEST_F(DeskTest, ReopeningBeforeTheWinShowsTheDigitsAsStarsInTheirSlots) {
  replay(kReady);
  for (int d : {3, 7}) state()->push(d);
  save();
  start(false);
  enter();
  openZone("zz_arthursdesk");
  const auto& older = h->props("spr_arthursdesk_number_1");
  EXPECT_EQ(older.opacity, 1);
  EXPECT_EQ(older.resource, "assets/levels/level1/rm_arthursstudy/zz_arthursdesk/star");
  EXPECT_DOUBLE_EQ(at(1).x, kSlot[1].x);
  EXPECT_DOUBLE_EQ(at(2).x, kSlot[0].x);
  EXPECT_EQ(h->props("spr_arthursdesk_number_3").opacity, 0);
}

// The win is set at the entry's start: a level load before its animation ends rebuilds the
// solved desk without the sequence.
TEST_F(DeskTest, ALevelLoadBetweenTheWinAndItsEventRebuildsTheSolvedDesk) {
  replay(kReady);
  openZone("zz_arthursdesk");
  drop("use_notewithpassword", "obj_arthursdesk_use_notewithpassword");
  h->tick(2.5);
  ASSERT_TRUE(h->locked());
  save();
  start(false);
  enter();
  openZone("zz_arthursdesk");
  idle();
  EXPECT_FALSE(exists("anm_arthursdesk_pc"));
  EXPECT_TRUE(h->props("obj_arthursdesk_clk_reademail1").input);
  EXPECT_FALSE(h->locked());
}

}  // namespace
}  // namespace qv::test
