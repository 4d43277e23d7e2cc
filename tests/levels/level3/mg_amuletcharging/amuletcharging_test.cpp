// Amulet charging in the story and in the extras room's replay: the arrow flips, a matched side
// and its disabled climb, a stay ended by the clock or the gate, the turns, reset and skip, the
// board after a reload, a stay that waits while the game is left, the moved buttons, the win
// with the take, the chapter's rule playing it, and the replay's win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "amuletcharging_fixture.h"
#include "levels/level3/mg_amuletcharging/mg_amuletcharging.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {
namespace {

using level3::amuletcharging::interfaceArrow;
using level3::amuletcharging::kArrowsPos;

// Played as an arrow goes from 0 to 1; the one after it belongs to the way back to 0.
constexpr const char* kFlipOn = "aud_mg_amuletcharging_arrow";
constexpr const char* kFlipOff = "aud_mg_amuletcharging_arrow_2";
// Heard when a side is matched, and also when a skip ends a stay; kWrong marks a stay ended by the
// clock, the gate or a reset.
constexpr const char* kRight = "aud_mg_amuletcharging_right_2";
constexpr const char* kWrong = "aud_mg_amuletcharging_wrong";
constexpr const char* kSwitch = "aud_mg_amuletcharging_switchside";

// Side 1's pattern but its arrow 14, and each side's pattern.
const std::vector<int> kSide1AllBut14 = {4, 6, 11};
// These are arrow numbers counted from 1, as saveBoard takes them. A row saved with its side's
// full list opens as a done side.
const std::vector<int> kSide1 = {4, 6, 11, 14};
const std::vector<int> kSide2 = {1, 3, 5, 6, 14, 16};
const std::vector<int> kSide3 = {1, 5, 9, 10, 13, 14, 15};

// An arrow has one place for each state, so its position tells which state the picture shows,
// independently of the saved flag.
void expectAt(const pf::ObjectProps& p, int j, int state) {
  const auto& at = kArrowsPos[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(state)];
  EXPECT_EQ(p.x, at.x) << j;
  EXPECT_EQ(p.y, at.y) << j;
}

// Side 1's pattern does not include arrow 1, so neither flip can match the side and the view has
// to stay at the top.
TEST_F(AmuletchargingTest, AnArrowFlippedTwiceComesBackWithTheOtherSound) {
  enter();
  climb();
  tap(arrow(1, 1));
  EXPECT_TRUE(h->locked());
  h->tick(kFlip);
  EXPECT_EQ(arrowState(1, 1), 1);
  expectAt(props(arrow(1, 1)), 1, 1);
  EXPECT_EQ(played(kFlipOn), 1u);
  EXPECT_FALSE(h->locked()) << "the side check let go";
  tap(arrow(1, 1));
  h->tick(kFlip);
  EXPECT_EQ(arrowState(1, 1), 0);
  expectAt(props(arrow(1, 1)), 1, 0);
  EXPECT_EQ(played(kFlipOff), 1u);
  EXPECT_EQ(backY(), 722) << "still at the top";
  EXPECT_FALSE(h->locked());
}

// The saved row holds 4, 6 and 11 of the pattern 4, 6, 11, 14, so a single tap on arrow 14
// completes it.
TEST_F(AmuletchargingTest, AMatchedSideIsMarkedBringsTheViewDownAndKeepsItsClimbDisabled) {
  saveBoard({kSide1AllBut14, {}, {}}, 1);
  enter();
  EXPECT_TRUE(props(kUp).input);
  climb();
  tap(arrow(1, 14));
  h->tick(kFlip);
  EXPECT_EQ(played(kRight), 1u);
  // Checked before the view starts its way down in test time: the stay has to end at the match
  // itself, or it could still run out during the descent.
  EXPECT_FALSE(h->pf.timers.running(kStayTimer));
  h->tick(kClimb);
  EXPECT_EQ(backY(), 0);
  EXPECT_EQ(props(doneMark(1)).opacity, 1);
  EXPECT_EQ(props(kUpOff).opacity, 1);
  EXPECT_FALSE(props(kUp).input);
  // 220 is the full width, so the bar is refilled for the next stay.
  EXPECT_EQ(props(kBar).clip->w, 220);
  EXPECT_FALSE(h->locked());
  // One matched side of three is not yet the win.
  EXPECT_FALSE(done(kEvent));
  // Turned away and back, the climb follows the side in view.
  tap(interfaceArrow(3));
  h->tick(1.1);
  EXPECT_TRUE(props(kUp).input);
  EXPECT_EQ(props(kUpOff).opacity, 0);
  // Arrow 2 turns the opposite way to arrow 3, so this goes from side 2 back to the done side 1.
  tap(interfaceArrow(2));
  h->tick(1.1);
  EXPECT_FALSE(props(kUp).input);
  EXPECT_EQ(props(kUpOff).opacity, 1);
}

// Both endings share the checks after the branch: the view is down, the bar full, the flipped
// arrow kept and the room unchanged.
TEST_F(AmuletchargingTest, AStayEndsAfterFifteenSecondsOrThroughTheGateAndTheArrowsStay) {
  for (bool byGate : {false, true}) {
    SCOPED_TRACE(byGate ? "through the gate" : "timed out");
    start();
    enter();
    climb();
    tap(arrow(1, 2));
    h->tick(kFlip);
    if (byGate) {
      Strings captions;
      // The recorder takes the place of the caption popup, to show that hovering the gate during a
      // stay raises no caption.
      h->rt.module("interface")->set("PopupShow", rt::fn("test.PopupShow", [&](const rt::Args& a) {
                                       captions.push_back(rt::arg(a, 0).toString());
                                       return rt::Value();
                                     }));
      const auto at = h->pf.pointer.centreOf(kExitGate);
      ASSERT_TRUE(at);
      h->hp.pointer().move(at->x, at->y);
      EXPECT_EQ(h->pf.cursors.current(), h->rt.global("CURSOR_DOWN").integer());
      EXPECT_EQ(captions, Strings{});
      tap(kExitGate);
      EXPECT_EQ(played(kWrong), 1u);
    } else {
      // 15 s from the press on the up arrow: the climb and the flip are in them.
      h->tick(15 - kClimb - kFlip - 0.1);
      EXPECT_EQ(played(kWrong), 0u);
      EXPECT_EQ(backY(), 722);
      // The tick before stopped at 14.9 s from the press; this one reaches 15.1 s, so the two
      // checks close in on the 15 s mark.
      h->tick(0.2);
      EXPECT_EQ(played(kWrong), 1u);
    }
    h->tick(kClimb);
    // During a stay the gate only ends the stay; leaving the room takes a second click, made
    // below.
    EXPECT_EQ(room(), kGame);
    EXPECT_EQ(backY(), 0);
    EXPECT_EQ(props(kBar).clip->w, 220);
    EXPECT_EQ(arrowState(1, 2), 1);
    EXPECT_FALSE(h->locked());
    // The gate leads out again.
    tap(kExitGate);
    idle();
    EXPECT_EQ(room(), "rm_catacombs");
  }
}

TEST_F(AmuletchargingTest, TheTimeBarShrinksSixPixelsAStepWhileTheStayLasts) {
  enter();
  climb();
  // Ten steps and a little of the eleventh.
  h->tick(4);
  // Ten steps take 60 pixels and the eleventh 6 more, so the width has to lie between 154 and 160.
  EXPECT_GT(props(kBar).clip->w, 220 - 66);
  EXPECT_LT(props(kBar).clip->w, 220 - 60);
  // This runs past the end of the stay, after which the bar stands at its full 220 again.
  h->tick(15);
  EXPECT_EQ(props(kBar).clip->w, 220);
}

// Each highlight takes the rest of its 0.3 s from where it stands, with its cursor.
TEST_F(AmuletchargingTest, EachHoverFadesItsHighlightFromWhereItStandsWithItsCursor) {
  struct Case {
    const char* what;
    std::string target, focus;
    // The side's arrows and the gate's stay behaviour are tried from the top, so those cases climb
    // first.
    bool onTop;
    const char* cursor;
  };
  const Case cases[] = {
      {"the up arrow", kUp, "spr_amuletcharging_arrow_1_focus", false, "CURSOR_HAND"},
      {"an arrow of the side", arrow(1, 5), arrow(1, 5) + "_focus", true, "CURSOR_HAND"},
      {"the gate during a stay", kExitGate, "grm_amuletcharging_catacombs_focus", true,
       "CURSOR_DOWN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    enter();
    if (c.onTop) climb();
    const auto at = h->pf.pointer.centreOf(c.target);
    ASSERT_TRUE(at);
    h->hp.pointer().move(at->x, at->y);
    EXPECT_EQ(h->pf.cursors.current(), h->rt.global(c.cursor).integer());
    h->tick(0.15);
    // Half of the 0.3 s has passed. The bounds are loose because the test needs only a highlight
    // caught partway, and it measures the way back from the value found.
    const double half = props(c.focus).opacity;
    EXPECT_GT(half, 0.2);
    EXPECT_LT(half, 0.8);
    // Left halfway, it goes down in the part of 0.3 s its opacity stands for.
    h->hp.pointer().move(512, 384);
    EXPECT_EQ(h->pf.cursors.current(), h->rt.global("CURSOR_DEFAULT").integer());
    // An opacity of 0.5 gives 0.16 s: 0.15 s for the fade and a little over. A fade that took its
    // whole 0.3 s from any height would still be showing here.
    h->tick(half * 0.3 + 0.01);
    EXPECT_EQ(props(c.focus).opacity, 0);
  }
}

TEST_F(AmuletchargingTest, TurningThreeTimesEitherWayComesBackToTheFirstSide) {
  struct Case {
    const char* what;
    int arrow;
    std::vector<int> sides;
  };
  // From side 1, arrow 3 goes through 2 and 3 and arrow 2 through 3 and 2, both ending on side 1
  // at the third turn.
  for (const Case& c : {Case{"arrow 3", 3, {2, 3, 1}}, Case{"arrow 2", 2, {3, 2, 1}}}) {
    SCOPED_TRACE(c.what);
    start();
    enter();
    for (int to : c.sides) {
      tap(interfaceArrow(c.arrow));
      // Read before any time passes, so the new side is in the profile even if the turn's
      // animation is never finished.
      EXPECT_EQ(inView(), to) << "saved at once";
      EXPECT_TRUE(h->locked());
      h->tick(1.05);
      EXPECT_FALSE(h->locked());
      // Only the side in view hangs under the background; the other two have no parent at all, and
      // the interface moves along to the side shown.
      for (int s = 1; s <= 3; ++s) EXPECT_EQ(parent(side(s)), s == to ? kBack : "") << s;
      EXPECT_EQ(parent("obj_amuletcharging_interface"), side(to));
      EXPECT_EQ(props(side(to)).opacity, 1);
    }
    // One sound a turn; each case starts its own game, so the count is three both times.
    EXPECT_EQ(played(kSwitch), 3u);
  }
}

TEST_F(AmuletchargingTest, AResetClearsEverySideKeepsTheSideInViewAndEndsAStay) {
  struct Case {
    const char* what;
    bool onTop;
    bool viewDone;
  };
  for (const Case& c :
       {Case{"during a stay", true, false}, Case{"the side in view done", false, true}}) {
    SCOPED_TRACE(c.what);
    start();
    // Every side has something to clear, and the view stands on side 2 so that a reset falling
    // back to side 1 would be noticed. Side 2 holds either a lone arrow 3 or its whole pattern.
    saveBoard({{1, 2}, c.viewDone ? kSide2 : std::vector<int>{3}, {7}}, 2);
    enter();
    if (c.onTop) climb();
    ASSERT_EQ(props(doneMark(2)).opacity, c.viewDone ? 1 : 0);
    h->run("mg_amuletcharging.Reset()");
    // The reset plays the failure sound only when it cuts a stay short.
    EXPECT_EQ(played(kWrong), c.onTop ? 1u : 0u);
    h->tick(kClimb + 0.7);
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(inView(), 2);
    // The -1 default tells a missing field from one really set to 0.
    EXPECT_EQ(entry()->get("skip").num(-1), 0);
    for (int s = 1; s <= 3; ++s) {
      EXPECT_EQ(props(doneMark(s)).opacity, 0);
      for (int j = 1; j <= 16; ++j) {
        EXPECT_EQ(arrowState(s, j), 0);
        expectAt(props(arrow(s, j)), j, 0);
      }
    }
    EXPECT_EQ(backY(), 0);
    // A done side has its climb disabled, so in the second case the reset has to give it back.
    EXPECT_TRUE(props(kUp).input);
    EXPECT_EQ(props(kUpOff).opacity, 0);
    EXPECT_FALSE(h->pf.timers.running(kStayTimer));
  }
}

// The skip is made from below, with no stay running. All that changes on the sides' pictures is
// the mark of side 1, the one in view.
TEST_F(AmuletchargingTest, ASkipWithNoSideDoneMarksTheSideInViewAndChargesTheAmulet) {
  enter();
  h->run("mg_amuletcharging.Skip()");
  h->tick(0.31);
  EXPECT_EQ(props(doneMark(1)).opacity, 1);
  EXPECT_EQ(props(doneMark(2)).opacity, 0);
  EXPECT_EQ(props(doneMark(3)).opacity, 0);
  // The patterns are saved; the pictures stay.
  EXPECT_EQ(arrowState(1, 4), 1);
  expectAt(props(arrow(1, 4)), 4, 0);
  idle();
  EXPECT_TRUE(done(kEvent));
  EXPECT_EQ(entry()->get("skip").num(-1), 1);
  auto record = h->pf.profiles.record();
  // A skipped win must not be entered among the games won without a skip; the played-out win
  // further down does set that field.
  EXPECT_TRUE(rt::getPath(rt::Value(record), {"noskipgames", kEvent}).isNil());
  // The amulet has come down to its place at 330; from here it is the one thing to click, with the
  // climb and the turns disabled.
  EXPECT_EQ(props(kAmulet).y, 330);
  EXPECT_EQ(props("anm_amuletcharging_magicamulet").sequence, "func_activatedamulet_anm");
  EXPECT_TRUE(props(kAmulet).input);
  EXPECT_FALSE(props(kUp).input);
  EXPECT_FALSE(props(interfaceArrow(2)).input);
  EXPECT_FALSE(h->locked());
}

// Unlike a reset, a skip ends the stay as a success: the right sound, no wrong one, and the timer
// stopped at once.
TEST_F(AmuletchargingTest, ASkipDuringAStayBringsTheViewDownAsAMatchAndCharges) {
  enter();
  climb();
  h->run("mg_amuletcharging.Skip()");
  EXPECT_EQ(played(kRight), 1u);
  EXPECT_EQ(played(kWrong), 0u);
  EXPECT_FALSE(h->pf.timers.running(kStayTimer));
  h->tick(kClimb);
  EXPECT_EQ(backY(), 0);
  EXPECT_EQ(props(kBar).clip->w, 220);
  EXPECT_EQ(props(doneMark(1)).opacity, 1);
  idle();
  EXPECT_TRUE(done(kEvent));
  // The gate is bound back for the story: it leads out, not down.
  tap(kExitGate);
  idle();
  EXPECT_EQ(room(), "rm_catacombs");
}

TEST_F(AmuletchargingTest, TheWinChargesTheAmuletWhoseTakeLeadsBackWithIt) {
  // Sides 1 and 2 are complete and side 3 lacks only arrow 15, so one flip wins the game.
  saveBoard({kSide1, kSide2, {1, 5, 9, 10, 13, 14}}, 3);
  enter();
  climb();
  tap(arrow(3, 15));
  // Covers the flip and the view's descent. The lock is still held then, because the amulet's own
  // way down follows.
  h->tick(kFlip + kClimb);
  EXPECT_TRUE(h->locked()) << "the amulet comes down";
  EXPECT_EQ(played("aud_mg_amuletcharging_win"), 1u);
  idle();
  EXPECT_TRUE(done(kEvent));
  auto record = h->pf.profiles.record();
  EXPECT_EQ(rt::getPath(rt::Value(record), {"noskipgames", kEvent}).num(0), 1);
  EXPECT_TRUE(props("gfx_amuletcharging_chargedmagicamulet").visible);
  tap(kAmulet);
  idle();
  EXPECT_TRUE(done(kTake));
  EXPECT_EQ(room(), "rm_catacombs");
  const Strings items = bar();
  EXPECT_NE(std::find(items.begin(), items.end(), "inv_chargedmagicamulet"), items.end());
  EXPECT_FALSE(exists(kEntryGate));
  EXPECT_FALSE(exists("gfx_amuletcharging_chargedmagicamulet"));
}

TEST_F(AmuletchargingTest, ReopenedAfterAReloadTwoDoneSidesShowTheirMarksAndNoClimb) {
  // Sides 1 and 3 carry their full patterns while side 2 has a single flipped arrow, so the marks
  // have to be worked out from the saved rows.
  saveBoard({kSide1, {2}, kSide3}, 1);
  enter();
  EXPECT_EQ(props(doneMark(1)).opacity, 1);
  EXPECT_EQ(props(doneMark(2)).opacity, 0);
  EXPECT_EQ(props(doneMark(3)).opacity, 1);
  expectAt(props(arrow(2, 2)), 2, 1);
  EXPECT_EQ(backY(), 0);
  // Arrow 3 leads from the done side 1 to the open side 2 and then to the done side 3, so the
  // climb has to switch on and off again.
  for (const auto& [turnTo, climbable] : {std::pair{2, true}, std::pair{3, false}}) {
    tap(interfaceArrow(3));
    h->tick(1.05);
    ASSERT_EQ(inView(), turnTo);
    EXPECT_EQ(props(kUp).input, climbable) << turnTo;
    EXPECT_EQ(props(kUpOff).opacity, climbable ? 0 : 1) << turnTo;
  }
  EXPECT_FALSE(done(kEvent));
}

TEST_F(AmuletchargingTest, AStayWaitsWhileTheGameIsLeftAndGoesOnAtTheReturn) {
  for (bool byLog : {false, true}) {
    SCOPED_TRACE(byLog ? "the travel log's scene" : "the map to the desert");
    start({"get_travellog", "use_fastenerpart"});
    enter();
    climb();
    h->tick(5);
    if (byLog) {
      rt::ensureTable(progressTrack(h->pf.profiles.record(), "std"), "win_travelnotes")
          ->set("exitroom", "rm_catacombs");
      h->run("cmn.GotoRoom('ho_travelnotes')");
    } else {
      h->run("cmn.GotoRoom('rm_desert')");
    }
    // Twice the length of a stay: a timer still running outside the game would have played the
    // failure sound by now.
    h->tick(30);
    ASSERT_NE(room(), kGame);
    EXPECT_EQ(played(kWrong), 0u);
    enter();
    // The return shows the view at the top straight away, without a new climb.
    EXPECT_EQ(backY(), 722);
    EXPECT_TRUE(h->pf.timers.running(kStayTimer));
    // The room changes took their moments of the stay; the rest is still to run.
    const double left = h->pf.timers.remaining(kStayTimer);
    // At least 5 of the 15 s were spent before leaving, so less than 10 can be left; the lower
    // bound allows for the climb and the room changes.
    EXPECT_GT(left, 5);
    EXPECT_LT(left, 10);
    tap(arrow(1, 3));
    h->tick(kFlip);
    EXPECT_EQ(arrowState(1, 3), 1);
    // The flip has already used kFlip of what was left, so ticking the whole of it passes the end
    // by that much.
    h->tick(left);
    EXPECT_EQ(played(kWrong), 1u);
    h->tick(kClimb);
    EXPECT_EQ(backY(), 0);
  }
}

// Both buttons stand 40 further down while the game is open and have to be back at 440 and 520
// once the player is out.
TEST_F(AmuletchargingTest, TheInfoAndResetButtonsStandLowerWhileTheGameIsOpen) {
  enter();
  EXPECT_EQ(props("int_button_info_impl").y, 480);
  EXPECT_EQ(props("int_button_reset_impl").y, 560);
  tap(kExitGate);
  idle();
  ASSERT_EQ(room(), "rm_catacombs");
  EXPECT_EQ(props("int_button_info_impl").y, 440);
  EXPECT_EQ(props("int_button_reset_impl").y, 520);
}

// The chapter's rule through the pointer, as the chapter's run plays it.
TEST_F(AmuletchargingTest, TheChaptersRuleChargesTheAmulet) {
  enter();
  const auto solve = level3::amuletcharging::solver();
  // The cap turns a rule that never wins into a failed check instead of an endless loop.
  for (int step = 0; step < 400 && !done(kEvent); ++step) {
    const auto moves = solve(h->game.ctx());
    // Nothing to say while the amulet charges.
    if (moves.empty()) h->tick(0.5);
    for (const auto& m : moves) {
      if (m.kind == solve::Move::Kind::Click)
        tap(m.object);
      else
        h->tick(m.seconds);
    }
  }
  idle();
  EXPECT_TRUE(done(kEvent));
  EXPECT_EQ(played(kWrong), 0u) << "no stay ran out";
  // The amulet could be taken now, yet the rule offers no move for it.
  EXPECT_TRUE(solve(h->game.ctx()).empty()) << "the take is the hint's";
}

TEST_F(AmuletchargingTest, AReplaysWinShowsTheResultWindowAndTakesNothing) {
  startInExtras(h, *dir);
  auto record = h->pf.profiles.record();
  rt::ensureTable(record, "playedgames")->set(kEvent, 1);
  std::vector<std::string> raised;
  auto cmn = h->rt.module("cmn");
  const rt::Value original = cmn->get("CallEventHandler");
  // The wrapper notes each event's name and hands the call on to the kept original, so the game
  // behaves as before while the test can show that a replay's win raises no event.
  cmn->set("CallEventHandler", rt::fn("test.CallEventHandler", [&](const rt::Args& a) {
             raised.push_back(rt::arg(a, 0).toString());
             return h->rt.callHeld(original, a);
           }));
  tap("obj_extra_btn_minigame");
  h->tick(0.5);
  // The game is the eighth of the page.
  for (int i = 0; i < 7; ++i) {
    tap("spr_extra_arr_minigame_right");
    h->tick(0.5);
  }
  tap("obj_extra_btn_play");
  h->tick(3);
  ASSERT_EQ(room(), kGame);
  // The amulet waits at -15 and comes down to 330 only with the win.
  EXPECT_EQ(props(kAmulet).y, -15);
  EXPECT_FALSE(props(kAmulet).input);
  EXPECT_TRUE(props(kExitGate).input);
  // Starting from side 1, two turns by arrow 3 reach the other sides; the third match wins, so no
  // turn follows it.
  for (int s = 1; s <= 3; ++s) {
    matchSideInView();
    if (s < 3) {
      tap(interfaceArrow(3));
      h->tick(1.1);
    }
  }
  h->tick(5);
  // The replay is recorded on its own track, and the story's entry must not become done.
  EXPECT_EQ(entry("secret")->get("done").num(0), 1);
  EXPECT_TRUE(props("int_dialog_secretroom").visible);
  // With the result window up, neither the gate nor the game may take clicks.
  EXPECT_FALSE(props(kExitGate).input);
  EXPECT_FALSE(props(kGame).input);
  EXPECT_EQ(props(kAmulet).y, 330);
  EXPECT_FALSE(props(kAmulet).input) << "charged, not takeable";
  EXPECT_EQ(raised, Strings{});
  auto story = progressTrack(record, "std");
  // The story track may be missing altogether, which also counts as not done.
  EXPECT_FALSE(story && story->get(kEvent).get("done").num(0) == 1);
}

TEST_F(AmuletchargingTest, ItsStandInHoldsWhatTheGameNamesAndBinds) {
  enter();
  Strings named = {kBack,
                   kExitGate,
                   "grm_amuletcharging_catacombs_focus",
                   "obj_amuletcharging_interface",
                   kUpOff,
                   kBar,
                   kStayTimer,
                   kAmulet,
                   "anm_amuletcharging_magicamulet",
                   "gfx_amuletcharging_chargedmagicamulet",
                   "tmr_amuletcharging_timer"};
  for (int a = 1; a <= 3; ++a) {
    named.push_back(interfaceArrow(a));
    named.push_back("spr_amuletcharging_arrow_" + std::to_string(a) + "_focus");
  }
  for (int s = 1; s <= 3; ++s) {
    named.push_back(side(s));
    named.push_back(doneMark(s));
    // Each of the 48 arrows needs its highlight too, since a hover fades the object with the added
    // ending.
    for (int j = 1; j <= 16; ++j) {
      named.push_back(arrow(s, j));
      named.push_back(arrow(s, j) + "_focus");
    }
  }
  for (const auto& o : named) EXPECT_TRUE(exists(o)) << o;
  EXPECT_EQ(
      kit::checkStandIn(h->game.ctx(),
                        kit::RoomView(mgframe::declaration(level3::amuletcharging::config())), {}),
      Strings{});
  // The second check passes a declaration that names just the room, with nothing of the frame's
  // own.
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), kit::RoomView(kit::RoomDecl{.room = kGame}), {}),
            Strings{});
  Strings sequences;
  for (const auto& [name, seq] : props("anm_amuletcharging_magicamulet").sequences)
    sequences.push_back(name);
  // Sorted so that the comparison does not depend on the order in which the sequences are stored.
  std::sort(sequences.begin(), sequences.end());
  EXPECT_EQ(sequences,
            (Strings{"func_activatedamulet_anm", "func_amulet_activated", "func_amulet_anm"}));
}

}  // namespace
}  // namespace qv::test
