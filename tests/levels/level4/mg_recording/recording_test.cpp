// The recording on the bonus chapter's track and in the extras room's replay: the levers'
// bounces and the sequences that solve them, a play's timing with a lever moved under it, the
// win with and without a play, reset and skip during a play, the two rewards in either order,
// the replay, the chapter's rule playing it, and its stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/common/mg_frame/mg_frame.h"
#include "levels/level4/mg_recording/mg_recording.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "recording_fixture.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using level4::recording::leverX;

// Speed 3, pitch 2 moving down: one click on the pitch lever solves it.
void oneShortOfTheSolution(RecordingTest& t) {
  // From the opening [[4,1],[3,-1]] the pitch goes 3 to 2, and the speed goes 4, 5, 4, 3, turning
  // at its upper end.
  for (int lever : {2, 1, 1, 1}) t.click(lever);
  ASSERT_EQ(t.board(), "[[3,-1],[2,-1]]");
}

bool playing(RecordingTest& t, const std::string& o) {
  // An animation shows in the scene's own flag and a video in the video player, so asking both
  // lets one helper serve kRecord and kPlayVideo.
  return t.h->props(o).playing || t.h->pf.video.playing(o);
}

TEST_F(RecordingTest, LeverClicksBounceAtTheEndsAndAnySequenceEndingAtTheSolutionWins) {
  struct Case {
    std::vector<int> clicks;
    // Each click's position of the lever it moved.
    std::vector<int> positions;
    const char* board;
    bool wins;
  };
  // Speed runs 1 to 5 and pitch 1 to 3. A lever turns on the click that leaves an end, not on the
  // one that reaches it: the first click of case one gives 5 still moving up, the second gives 4
  // moving down. The win needs speed 3 and pitch 1 together and ignores direction, as the fourth
  // case wins with the speed moving up. That case also passes speed 3 earlier with the pitch at 3,
  // which must not win.
  const std::vector<Case> cases = {
      {{1, 1, 1, 1, 1, 1}, {5, 4, 3, 2, 1, 2}, "[[2,1],[3,-1]]", false},
      {{2, 2, 2, 2, 2}, {2, 1, 2, 3, 2}, "[[4,1],[2,-1]]", false},
      {{2, 2, 1, 1, 1}, {2, 1, 5, 4, 3}, "[[3,-1],[1,-1]]", true},
      {{1, 1, 1, 1, 1, 1, 1, 2, 2}, {5, 4, 3, 2, 1, 2, 3, 2, 1}, "[[3,1],[1,-1]]", true},
      {{2, 1, 1, 1, 2}, {2, 5, 4, 3, 1}, "[[3,-1],[1,-1]]", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    resume();
    enterFromStudy();
    ASSERT_EQ(board(), "[[4,1],[3,-1]]");
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      const int lever = c.clicks[i];
      tap("spr_recording_lever_" + std::to_string(lever));
      EXPECT_TRUE(h->locked()) << "while the lever moves";
      tick(0.25);
      // Inside a test body the fixture's one-argument leverX hides the namespace's function, so
      // the expected place needs the qualified name.
      EXPECT_EQ(leverX(lever), level4::recording::leverX(lever, c.positions[i])) << i;
      // An ordinary click gives input back once the lever stops, but the winning one keeps it
      // locked through the wait for the win.
      EXPECT_EQ(h->locked(), c.wins && i + 1 == c.clicks.size()) << i;
    }
    EXPECT_EQ(board(), c.board);
    EXPECT_EQ(heard("aud_mg_recording_click_1") + heard("aud_mg_recording_click_2"),
              static_cast<int>(c.clicks.size()));
    // Long enough for the 2 s wait and the win after it, so a false here means that no win was
    // coming.
    tick(5);
    EXPECT_EQ(isDone(kWin), c.wins);
  }
}

TEST_F(RecordingTest, APlayAtSpeedFourStopsAfterFourteenSecondsWithTheLeverMovedDuringIt) {
  resume();
  enterFromStudy();
  tap(kPlayLever);
  EXPECT_FALSE(h->locked()) << "the levers stay usable during a play";
  EXPECT_FALSE(input(kPlayLever));
  EXPECT_TRUE(playing(*this, kRecord));
  EXPECT_TRUE(playing(*this, kPlayVideo));
  EXPECT_EQ(music(), (Strings{"play aud_mg_recording_melody_pitch_down_4",
                              "play aud_mg_recording_loop_mech"}));
  tick(5);
  // The swap fades the old melody over 0.5 s, and the mechanism's loop is absent from the events
  // because it runs on. A play that ends fades both over 1 s.
  click(2);
  EXPECT_EQ(music(), (Strings{"stop aud_mg_recording_melody_pitch_down_4 0.5",
                              "play aud_mg_recording_melody_pitch_up_4"}));
  tick(3);
  EXPECT_TRUE(playing(*this, kPlayVideo)) << "the lever's video plays over again";
  // 5 + 0.25 + 3 s have passed, so this stops at 13.9 s and the next tick reaches 14.1 s. The
  // lever moved at 5 s must not have restarted the count.
  tick(14 - 5.25 - 3 - 0.1);
  EXPECT_TRUE(playing(*this, kRecord));
  EXPECT_EQ(music(), Strings{});
  tick(0.2);
  EXPECT_EQ(music(), (Strings{"stop aud_mg_recording_melody_pitch_up_4 1",
                              "stop aud_mg_recording_loop_mech 1"}));
  EXPECT_FALSE(playing(*this, kRecord));
  // Longer than one showing of the 1.5 s video, so the showing under way when the melody stopped
  // has run out by now.
  tick(1.6);
  EXPECT_FALSE(playing(*this, kPlayVideo));
  EXPECT_TRUE(input(kPlayLever)) << "the video's end gave the lever back";
  EXPECT_FALSE(isDone(kWin));
}

// With no melody the solution's own starts and the win follows 2 s after the lever stops; during
// a play the melody turns to the solution's and the win follows 0.5 s after. Either way the play
// is never stopped by its timer.
TEST_F(RecordingTest, TheWinWaitsTwoSecondsWithoutAPlayAndHalfASecondDuringOne) {
  for (const bool withPlay : {false, true}) {
    SCOPED_TRACE(withPlay ? "during a play" : "without a play");
    resume();
    enterFromStudy();
    oneShortOfTheSolution(*this);
    if (withPlay) {
      tap(kPlayLever);
      tick(1);
    }
    // Drops the events of the play's start, leaving only what the solving click causes.
    music();
    tap("spr_recording_lever_2");
    tick(0.2);
    // Without a play both the melody and the mechanism's loop have to start. During one the loop
    // is already running, so only the melody changes.
    const Strings expected = withPlay ? Strings{"stop aud_mg_recording_melody_pitch_up_3 0.5",
                                                "play aud_mg_recording_melody_pitch_normal_3"}
                                      : Strings{"play aud_mg_recording_melody_pitch_normal_3",
                                                "play aud_mg_recording_loop_mech"};
    EXPECT_EQ(music(), expected);
    const double wait = withPlay ? 0.5 : 2;
    // Counted from the tap, with the lever's move included, the win is still silent at 2.1 s and
    // heard by 2.25 s. During a play those times are 0.6 s and 0.75 s.
    tick(wait - 0.1);
    EXPECT_EQ(heard("aud_mg_recording_win"), 0);
    tick(0.15);
    EXPECT_EQ(heard("aud_mg_recording_win"), 1);
    EXPECT_TRUE(h->locked());
    tick(2.1);
    EXPECT_TRUE(isDone(kWin));
    EXPECT_FALSE(h->locked());
    EXPECT_TRUE(input(kWinAnim));
    EXPECT_FALSE(input("obj_recording_game"));
    // An ordinary play would have ended with two stop events and the lever given back. Here the
    // record and the video still run and the lever stays without input.
    tick(30);
    EXPECT_EQ(music(), Strings{}) << "the melody runs out by itself";
    EXPECT_TRUE(playing(*this, kRecord));
    EXPECT_TRUE(playing(*this, kPlayVideo));
    EXPECT_FALSE(input(kPlayLever));
  }
}

TEST_F(RecordingTest, AResetWithBothLeversAtTheirStartOnlyStopsThePlay) {
  resume();
  enterFromStudy();
  // Two clicks take the speed 4, 5, 4, so the lever is back at its start with its direction
  // turned. Reset has nothing to slide and therefore does not lock.
  click(1);
  click(1);
  ASSERT_EQ(board(), "[[4,-1],[3,-1]]");
  tap(kPlayLever);
  tick(3);
  music();
  run("mg_recording.Reset()");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(board(), "[[4,-1],[3,-1]]") << "the directions stay";
  EXPECT_EQ(music(), (Strings{"stop aud_mg_recording_melody_pitch_down_4 1",
                              "stop aud_mg_recording_loop_mech 1"}));
  // The timer is what ends a play, so one left running could cut short the next play.
  EXPECT_FALSE(h->pf.timers.running(kTimer));
  EXPECT_TRUE(input(kPlayLever));
  EXPECT_FALSE(playing(*this, kRecord));
}

TEST_F(RecordingTest, AResetSlidesTheLeversHomeAStepAtATime) {
  resume();
  enterFromStudy();
  for (int lever : {2, 2, 1}) click(lever);
  ASSERT_EQ(board(), "[[5,1],[1,-1]]");
  run("mg_recording.Reset()");
  EXPECT_TRUE(h->locked());
  // The saved board is fresh at once, directions included, while the levers are still sliding on
  // screen.
  EXPECT_EQ(board(), "[[4,1],[3,-1]]");
  // The default of -1 keeps a missing field from passing as 0.
  EXPECT_EQ(gameEntry()->get("skip").num(-1), 0);
  tick(0.2);
  EXPECT_EQ(leverX(1), 75) << "one step in 0.15 s";
  EXPECT_TRUE(h->locked()) << "the pitch lever's two steps take 0.3 s";
  tick(0.15);
  EXPECT_EQ(leverX(2), 77);
  EXPECT_FALSE(h->locked());
}

TEST_F(RecordingTest, ASkipDuringAPlayStopsItAndWinsWithoutTheNoSkipMark) {
  resume();
  enterFromStudy();
  tap(kPlayLever);
  tick(2);
  music();
  run("mg_recording.Skip()");
  EXPECT_TRUE(h->locked());
  // Both directions read 1 because the skip writes the solution outright. Clicking there from the
  // start would leave the pitch at -1.
  EXPECT_EQ(board(), "[[3,1],[1,1]]");
  EXPECT_EQ(gameEntry()->get("skip").num(-1), 1);
  const Strings stopped = music();
  ASSERT_GE(stopped.size(), 2u);
  // Only the first two events are compared, as the skip may go on to start music of its own.
  EXPECT_EQ(Strings(stopped.begin(), stopped.begin() + 2),
            (Strings{"stop aud_mg_recording_melody_pitch_down_4 1",
                     "stop aud_mg_recording_loop_mech 1"}));
  // The speed has one step to go and the pitch two, so the longer slide ends at 0.3 s.
  tick(0.35);
  EXPECT_EQ(leverX(1), 50);
  EXPECT_EQ(leverX(2), 0);
  tick(5);
  EXPECT_TRUE(isDone(kWin));
  auto record = h->pf.profiles.record();
  auto noSkip = noSkipGames(record);
  // The no-skip table may not exist at all in a profile without such wins, hence the null check
  // before has().
  EXPECT_FALSE(noSkip && noSkip->has(kWin));
  auto played = playedGames(record);
  ASSERT_TRUE(played);
  EXPECT_TRUE(played->has(kWin));
}

TEST_F(RecordingTest, TheNotesTakeBothRewardsAndTheForkAloneLeavesTheNotes) {
  for (const bool forkFirst : {false, true}) {
    SCOPED_TRACE(forkFirst ? "the fork first" : "the notes first");
    resume({kWin});
    enterFromStudy();
    EXPECT_TRUE(input(kWinAnim)) << "the won game shows its rewards";
    if (forkFirst) {
      tap("spr_recording_pitchfork");
      tick(1);
      EXPECT_TRUE(inBar("inv_pitchfork"));
      EXPECT_FALSE(exists("gfx_recording_pitchfork"));
      EXPECT_EQ(onScreen(), kGame) << "the notes still lie there";
      EXPECT_TRUE(exists("spr_recording_lvl4arthursnotes"));
    }
    tap("spr_recording_lvl4arthursnotes");
    tick(3);
    EXPECT_EQ(onScreen(), kStudy);
    EXPECT_TRUE(isDone(kNotes));
    EXPECT_TRUE(isDone(kFork));
    EXPECT_TRUE(inBar("inv_lvl4arthursnotes"));
    EXPECT_TRUE(inBar("inv_pitchfork"));
    // The fork and then the notes make two takes, but the notes taken first bring the fork along
    // under a single sound. The count starts anew in each round because resume() launches again.
    EXPECT_EQ(heard("aud_game_take_stuff"), 2 - (forkFirst ? 0 : 1));
    EXPECT_FALSE(exists(kEntryGate));
  }
}

// Left by its gate unsolved, the game keeps its levers in the saved board, across a reload too.
TEST_F(RecordingTest, TheLeversStayWhereTheyWereLeftAcrossTheExitAndAReload) {
  resume();
  enterFromStudy();
  click(1);
  click(2);
  press(kExitGate);
  ASSERT_EQ(onScreen(), kStudy);
  EXPECT_TRUE(input(kEntryGate)) << "the gate stays until the rewards are taken";
  reload();
  ASSERT_EQ(onScreen(), kStudy);
  // Read while still in the study, so the board comes from the reloaded record before the game is
  // entered again.
  EXPECT_EQ(board(), "[[5,1],[2,-1]]");
  enterFromStudy();
  EXPECT_EQ(leverX(1), 100);
  EXPECT_EQ(leverX(2), 38);
  EXPECT_FALSE(isDone(kWin));
}

// The console as a person at it reads the game: the saved levers, the bounce, the wins' waits and
// the play lever's video while a melody plays.
TEST_F(RecordingTest, TheConsoleReadsTheLeversAndTheWinsTiming) {
  auto state = [this] {
    std::string out = console("state progress.ext.win_recording.state");
    // The console's spaces and newlines are stripped so that its text compares with the same
    // strings as board().
    std::erase_if(out, [](char c) { return c == ' ' || c == '\n'; });
    return out;
  };
  resume();
  enterFromStudy();
  EXPECT_EQ(state(), "[[4,1],[3,-1]]");
  console("click spr_recording_lever_1");
  console("tick 0.3");
  EXPECT_EQ(state(), "[[5,1],[3,-1]]");
  console("click spr_recording_lever_1");
  console("tick 0.3");
  EXPECT_EQ(state(), "[[4,-1],[3,-1]]");
  // The speed goes 4 to 3 and the pitch 3 to 2, one click short of the solution, and then the play
  // starts.
  for (const char* line : {"click spr_recording_lever_1", "tick 0.3", "click spr_recording_lever_2",
                           "tick 0.3", "click obj_recording_lever_3", "tick 1"})
    console(line);
  // The lever's video plays on past its 1.5 s while the melody lasts.
  console("tick 2");
  const std::string lever = console("get obj_recording_lever_3");
  const auto video = lever.find("vid_recording_lever_3 (video)");
  ASSERT_NE(video, std::string::npos) << lever;
  // The search starts at the video's own heading, so a playing flag printed before it cannot
  // satisfy the check.
  EXPECT_NE(lever.find("playing = true", video), std::string::npos) << lever;
  console("click spr_recording_lever_2");
  console("tick 0.2");
  EXPECT_EQ(state(), "[[3,-1],[1,-1]]");
  console("tick 0.4");
  EXPECT_EQ(heard("aud_mg_recording_win"), 0);
  console("tick 0.2");
  EXPECT_EQ(heard("aud_mg_recording_win"), 1) << "0.5 s after the lever stopped";
}

// Two replays in one visit to the extras room: the second starts from the start conditions
// though the first was won.
TEST_F(RecordingTest, AReplayStartsFreshAndEndsInTheResultWindowWithoutRewards) {
  dir = std::make_unique<TempDir>();
  startInExtras(h, *dir);
  rt::ensureTable(h->pf.profiles.record(), "playedgames")->set(kWin, 1);
  std::vector<std::string> raised;
  auto cmn = h->rt.module("cmn");
  // Taken before the replacement goes in, as the wrapper passes its calls on to this value and
  // would otherwise call itself. The wrapper holds these locals by reference, so it is good only
  // while this test body runs.
  const rt::Value original = cmn->get("CallEventHandler");
  cmn->set("CallEventHandler", rt::fn("test.CallEventHandler", [&](const rt::Args& a) {
             raised.push_back(rt::arg(a, 0).toString());
             return h->rt.callHeld(original, a);
           }));
  auto pressAndWait = [this](const std::string& o, double seconds) {
    tap(o);
    tick(seconds);
  };
  pressAndWait("obj_extra_btn_minigame", 0.5);
  // The game is the eleventh of the page.
  for (int i = 0; i < 10; ++i) pressAndWait("spr_extra_arr_minigame_right", 0.5);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    pressAndWait("obj_extra_btn_play", 3);
    ASSERT_EQ(onScreen(), kGame);
    // A replay keeps its board on the "secret" track, apart from the bonus chapter's. On the
    // second visit this shows that the first visit's solved levers were not carried over.
    EXPECT_EQ(board("secret"), "[[4,1],[3,-1]]");
    EXPECT_EQ(leverX(1), 75);
    EXPECT_TRUE(input(kExitGate));
    EXPECT_FALSE(input(kWinAnim));
    // The pitch goes 3, 2, 1 and the speed 4, 5, 4, 3, so the last click solves it.
    for (int lever : {2, 2, 1, 1, 1}) click(lever);
    tick(2.2);
    EXPECT_EQ(heard("aud_mg_recording_win"), 0) << "no win animation in a replay";
    EXPECT_EQ(gameEntry("secret")->get("done").num(0), 1);
    EXPECT_TRUE(h->props("int_dialog_secretroom").visible);
    EXPECT_FALSE(input(kExitGate));
    EXPECT_FALSE(input(kWinAnim)) << "no rewards";
    pressAndWait("obj_int_dialog_secretroom_button", 3);
    ASSERT_EQ(onScreen(), "rm_extra");
  }
  // Neither of the two wins called the event handler, which is how a replay leaves the chapter's
  // progress alone.
  EXPECT_EQ(raised, Strings{});
  EXPECT_FALSE(isDone(kNotes));
}

// The chapter's rule through the pointer, as the chapter's run plays it.
TEST_F(RecordingTest, TheChaptersRuleSetsTheLeversToTheSolution) {
  resume();
  enterFromStudy();
  const auto solve = level4::recording::solver();
  // The solver is asked again after each batch, since its answer depends on the game's present
  // state. The bound of 40 turns a solver that never finishes into a failed check below instead of
  // a hang.
  for (int step = 0; step < 40 && !isDone(kWin); ++step) {
    const auto moves = solve(h->game.ctx());
    // No moves before the win means there is nothing to press yet, so time has to pass, as during
    // the wait after the last lever.
    if (moves.empty()) tick(0.5);
    for (const auto& m : moves) {
      // The local named solve does not get in the way here, because a name before :: is looked up
      // only among namespaces and types.
      if (m.kind == solve::Move::Kind::Click)
        tap(m.object);
      else
        tick(m.seconds);
    }
  }
  tick(5);
  EXPECT_TRUE(isDone(kWin));
  EXPECT_EQ(board(), "[[3,-1],[1,-1]]");
  EXPECT_TRUE(solve(h->game.ctx()).empty()) << "the rewards are the hint's";
}

TEST_F(RecordingTest, ItsStandInHoldsWhatTheGameNamesAndBinds) {
  resume();
  enterFromStudy();
  for (const char* o :
       {"spr_recording_lever_1", "spr_recording_lever_1_focus", "spr_recording_lever_2",
        "spr_recording_lever_2_focus", kPlayLever, kPlayVideo, kRecord, "anm_recording_tonearm",
        kWinAnim, kTimer, "obj_recording_game", "spr_recording_lvl4arthursnotes",
        "gfx_recording_lvl4arthursnotes", "spr_recording_lvl4arthursnotes_sh",
        "spr_recording_pitchfork", "gfx_recording_pitchfork", "spr_recording_pitchfork_sh",
        kExitGate})
    EXPECT_TRUE(exists(o)) << o;
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(),
                              kit::RoomView(mgframe::declaration(level4::recording::config())), {}),
            Strings{});
  EXPECT_FALSE(input(kWinAnim)) << "the rewards wait for the win";
}

}  // namespace
}  // namespace qv::test
