// Connections played on a chapter 1 profile: drops at the console and as the layout makes them,
// a displaced card that keeps input locked until it is dropped in its turn, boards solved in
// other slots than the solution's, the reset of one board, the skip from each board, the notes
// shown once per board, the two rewards in either order, and the stand-in.
#include <algorithm>

#include "connections_fixture.h"
#include "levels/level1/mg_connections/mg_connections.h"
#include "platform/headless/scene_store.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using level1::connections::board;
using Strings = std::vector<std::string>;

constexpr const char* kStudyGate = "gmg_arthursstudy_connections";

// Each case drags card 1 by real pointer commands, so the drop rule is tested together with the
// layers the card passes through. The limit is inclusive: a release at x 220 is 220 - 140 = 80 px
// from the first slot and lands, one at x 221 is 81 px away and sends the card home.
TEST_F(ConnectionsTest, AtTheConsoleACardLandsWithin80PxOfASlotAndFliesHomeBeyond) {
  struct Case {
    const char* what;
    pf::Vec2 release;
    int column;  // where card 1 ends, 0 the pool
  };
  // Board 1's first slot is (140, 277); 81 px right of it the point is 82 px from the second
  // slot and farther from every other.
  const Case cases[] = {
      {"81 px from every slot", {221, 277}, 0},
      {"80 px from the first slot", {220, 277}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case launches again, so a card placed by one case cannot lie in the slot of the next.
    launch(true);
    enter();
    // Entering opens board 1's note over the cards. It has to be clicked away, and given half a
    // second to close, before a press can reach card 1.
    console("click obj_connections_note_1");
    tick(0.5);
    console("press 210 580");
    // A move of some 20 px with the button down is enough to start the drag. From then on the card
    // hangs under the fly layer, which the next check reads before the card goes on to its release
    // point.
    console("move 215 560");
    EXPECT_EQ(h->hp.scene().parent("obj_connections_stage_1_pic_1"), "obj_connections_stage_fly");
    console("move " + std::to_string(c.release.x) + " " + std::to_string(c.release.y));
    console("release");
    tick(0.6);
    EXPECT_FALSE(h->locked());
    // The saved state is read as text. Blanks and line breaks are stripped so that the search
    // below does not depend on how the console lays out the JSON.
    std::string shown = console("state progress.std.win_connections.state");
    std::erase_if(shown, [](char ch) { return ch == ' ' || ch == '\n'; });
    // The list has one entry for each of board 1's eight cards and holds the card's column, 0 for
    // the pool. Card 1 is the first entry, so a landing in column 1 reads [1,0,0,0,0,0,0,0].
    EXPECT_NE(shown.find(c.column ? "[1,0,0,0,0,0,0,0]" : "[0,0,0,0,0,0,0,0]"), std::string::npos)
        << shown;
    const auto& card = h->props("obj_connections_stage_1_pic_1");
    // Slots and pool places are indexed from 0: slots[0][0] is column 1, slot 1, and pool[0] is
    // the home of card 1.
    const pf::Vec2 at = c.column ? board(1).slots[0][0] : board(1).pool[0];
    EXPECT_EQ((pf::Vec2{card.x, card.y}), at);
    // Either way the card must have left the fly layer: for the right layer when it landed, as
    // column 1 is card 1's wrong or right home alike for the placement, and for the active layer
    // when it flew back.
    EXPECT_EQ(h->hp.scene().parent("obj_connections_stage_1_pic_1"),
              c.column ? "obj_connections_stage_1_right" : "obj_connections_stage_1_active");
    EXPECT_EQ(h->props("spr_connections_stage_1_pic_1_sh").opacity, 1);
  }
}

// The handler is given a card number and an on/off flag but no board, so it has to find the card
// on the current board. A full fade takes 0.3 s, and a fade that starts part-way takes only its
// share of that time.
TEST_F(ConnectionsTest, TheHoverLightsTheCardOfTheCurrentBoardAndFadesFromWhereItStands) {
  enter();
  run("cmn.HideNote()");
  // With board 1 solved the current board is 2. Both boards have a card 2, so a handler that
  // ignored the current board would light the wrong one, which the check on stage 1 would show.
  solve(1);
  ASSERT_EQ(model().current, 2);
  run("mg_connections.FocusPicture(2,1)");
  tick(0.15);
  const double half = h->props("spr_connections_stage_2_pic_2_focus").opacity;
  EXPECT_GT(half, 0.5) << "an ease-out fade is past half-way at half the time";
  EXPECT_EQ(h->props("spr_connections_stage_1_pic_2_focus").opacity, 0) << "board 1's card";
  // Left half-way, it fades out in the share of the time its opacity stands for.
  run("mg_connections.FocusPicture(2,0)");
  // At an opacity of 0.75, for example, the fade out lasts 0.75 * 0.3 = 0.225 s. The extra 0.02 s
  // lets the last step finish, while a fade of the full 0.3 s would still be under way.
  tick(half * 0.3 + 0.02);
  EXPECT_EQ(h->props("spr_connections_stage_2_pic_2_focus").opacity, 0);
  run("mg_connections.FocusPicture(2,1)");
  tick(0.35);
  EXPECT_EQ(h->props("spr_connections_stage_2_pic_2_focus").opacity, 1);
  // A binding that names no card of the board changes nothing.
  run("mg_connections.FocusPicture(6,1)");
  // Board 2 has five cards, so 6 is the first number past its end. The handler reports it in the
  // log and leaves the cards alone.
  EXPECT_TRUE(h->logged("board 2 has no card 6"));
}

// Card 5 is dropped on the slot where card 3 lies. The steps then follow the order of the
// exchange: card 5 flies in, card 3 goes to the pointer, and the lock ends with card 3's own drop.
TEST_F(ConnectionsTest, ADisplacedCardFollowsThePointerAndInputStaysLockedUntilItIsDropped) {
  enter();
  run("cmn.HideNote()");
  dropInSlot(3, 1, 1);
  // The pointer is put on the first slot of column 1, where card 3 was just placed, because the
  // drop handler is told only the card and takes the place from the pointer.
  h->pf.pointer.move(140, 277);
  run("mg_connections.DropPicture(5)");
  // After 0.2 s card 5 is still on its way. The check at 0.4 s in total finds the handover done,
  // so the two ticks enclose the moment of arrival.
  tick(0.2);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(h->pf.pointer.dragged(), "") << "card 3 is handed over when card 5 has arrived";
  tick(0.2);
  EXPECT_EQ(h->pf.pointer.dragged(), "obj_connections_stage_1_pic_3");
  // Empty slots are stored as 0, so the column keeps its length of three while only card 5 lies in
  // it.
  EXPECT_EQ(model().boards[0].slots[0], (std::vector<int>{5, 0, 0}));
  EXPECT_EQ(model().boards[0].column[2], 0) << "the displaced card lies in no column";
  // Five seconds is far longer than the flights in this test, which rules out a lock that runs out
  // by itself.
  tick(5);
  EXPECT_TRUE(h->locked()) << "nothing but the displaced card's drop ends the lock";
  // The held card follows a plain move without a button pressed, and its position equals the
  // pointer's, with no grab offset left over.
  console("move 303 294");
  const auto& held = h->props("obj_connections_stage_1_pic_3");
  EXPECT_EQ((pf::Vec2{held.x, held.y}), (pf::Vec2{303, 294}));
  // The player lets go of it where it is: the next press and release drop it.
  console("press 303 274");
  // The release is what drops the card. It lies near the second slot of column 1, so card 3 ends
  // there beside card 5 and the lock is lifted.
  console("release");
  tick(0.6);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(h->pf.pointer.dragged(), "");
  EXPECT_EQ(model().boards[0].slots[0], (std::vector<int>{5, 3, 0}));
}

// A column is right when it holds the right cards in any order. The lists given to solve name, for
// each card of the solution's column, the slot to use: column 1 is {3, 5, 7} and {2, 3, 1} puts 3
// in slot 2, 5 in slot 3 and 7 in slot 1, hence {7, 3, 5} below.
TEST_F(ConnectionsTest, ABoardSolvedInOtherSlotsThanTheSolutionsSlidesToTheNextWithItsNote) {
  enter();
  run("cmn.HideNote()");
  solve(1, {{2, 3, 1}, {3, 1, 2}, {2, 1}});
  EXPECT_EQ(model().current, 2);
  // At x -1364 the sliding layer shows the second screen, the one with board 2. Input moves along
  // with it, so the cards of a board that is out of view cannot be clicked.
  EXPECT_EQ(h->props("obj_connections_back").x, -1364);
  EXPECT_TRUE(h->props("obj_connections_stage_2").input);
  EXPECT_FALSE(h->props("obj_connections_stage_1").input);
  EXPECT_EQ(model().boards[0].slots[0], (std::vector<int>{7, 3, 5}));
  // Board 1's note was shown on entering and board 2's by the board change, while board 3's is
  // still to come.
  EXPECT_EQ(*model().notes, (std::array<int, 3>{1, 1, 0}));
  EXPECT_FALSE(done("win_connections"));
  solve(2, {{3, 1, 2}, {1}, {1}});
  EXPECT_EQ(model().current, 3);
  // Board 3 lies on the same screen as board 1, so the layer returns to x 0 and only the opacities
  // tell which of the two is showing.
  EXPECT_EQ(h->props("obj_connections_back").x, 0);
  EXPECT_EQ(h->props("obj_connections_stage_3").opacity, 1);
  EXPECT_EQ(h->props("obj_connections_stage_1").opacity, 0);
  solve(3, {{2, 1}, {1}, {1}, {1}, {1}});
  EXPECT_TRUE(done("win_connections"));
  // The win layer slides to y 0 and takes the input over from the boards, which stay in place
  // under the darkened screen.
  EXPECT_EQ(h->props("obj_connections_win").y, 0);
  EXPECT_TRUE(h->props("obj_connections_win").input);
  EXPECT_FALSE(h->props("obj_connections_back").input);
  EXPECT_DOUBLE_EQ(h->props("spr_connections_dark").opacity, 0.6);
  EXPECT_FALSE(h->locked());
}

// Boards 1 and 3 share the first screen: once board 2 has shown, board 1 stays hidden and board 3
// shows whenever the first screen comes into view again, during the slide back and after it.
TEST_F(ConnectionsTest, OnTheWayBackToTheFirstScreenBoardThreeShowsAndBoardOneNot) {
  struct Case {
    const char* what;
    int board;
    bool skip;
  };
  const Case cases[] = {
      {"board 2 solved", 2, false},
      {"a skip from board 2", 2, true},
      {"a skip from board 1", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshAtBoard(c.board);
    if (c.skip) {
      run("mg_connections.Skip()");
    } else {
      // The cards are dropped one by one here because solve returns when the board change is
      // already over, and the sampling below has to see the slide itself. Columns and slots count
      // from 1, the indexes from 0.
      const auto& g = level1::connections::board(2);
      for (std::size_t col = 0; col < g.solution.size(); ++col)
        for (std::size_t i = 0; i < g.solution[col].size(); ++i)
          dropInSlot(g.solution[col][i], static_cast<int>(col) + 1, static_cast<int>(i) + 1);
    }
    // Samples count only after board 2 has filled the screen once. Before that, in a skip from
    // board 1, board 1 is still rightly in view.
    bool boardTwoShown = false;
    int wrong = 0;
    // Forty-eight samples, one each quarter second, cover the whole change. A check at the end
    // alone would miss a wrong board that shows only during the slide.
    for (double t = 0; t < 12; t += 0.25) {
      tick(0.25);
      const double x = h->props("obj_connections_back").x;
      boardTwoShown = boardTwoShown || x == -1364;
      // An x above -1364 means that at least a strip of the first screen is in view, so board 3
      // must already be opaque there and board 1 fully hidden.
      if (boardTwoShown && x > -1364 &&
          (h->props("obj_connections_stage_1").opacity != 0 ||
           h->props("obj_connections_stage_3").opacity != 1))
        ++wrong;
    }
    // Without this check the test would pass emptily if board 2 never came into view, since no
    // sample would have been counted.
    EXPECT_TRUE(boardTwoShown);
    EXPECT_EQ(h->props("obj_connections_back").x, 0);
    EXPECT_EQ(wrong, 0) << "samples with board 1 on the first screen";
  }
}

// Each board is reset with and without a card on it, apart from board 3, which is tried with a
// card. The run with nothing placed must leave the saved JSON as it was and not even lock input.
TEST_F(ConnectionsTest, AResetClearsTheCurrentBoardOnlyAndDoesNothingWithNothingPlaced) {
  struct Case {
    int board;
    bool placeOne;
  };
  const Case cases[] = {{1, true}, {1, false}, {2, true}, {2, false}, {3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("board " + std::to_string(c.board) + (c.placeOne ? " with a card" : " empty"));
    freshAtBoard(c.board);
    // The card belongs to column 1 and goes into column 2, so it is placed without bringing the
    // board nearer to its solution.
    if (c.placeOne) dropInSlot(board(c.board).solution[0][0], 2, 1);
    const level1::connections::Model before = model();
    const std::string json = stateJson();
    // The entry is set to a known 0 so that the read after the reset shows that a reset does not
    // count as a skip.
    entry()->set("skip", 0);
    run("mg_connections.Reset()");
    if (!c.placeOne) {
      EXPECT_FALSE(h->locked());
      EXPECT_EQ(stateJson(), json);
      continue;
    }
    EXPECT_TRUE(h->locked());
    // The reset fades the card out, moves it and fades it in again: at 0.3 s it is invisible, and
    // by 0.95 s it is back at full opacity with input unlocked.
    tick(0.3);
    EXPECT_EQ(
        h->props(level1::connections::cardGroup(c.board, board(c.board).solution[0][0])).opacity,
        0);
    tick(0.65);
    EXPECT_FALSE(h->locked());
    const level1::connections::Model after = model();
    EXPECT_FALSE(after.boards[static_cast<std::size_t>(c.board) - 1].anyPlaced());
    // Boards before the current one keep their cards. For board 1 the loop has nothing to compare.
    for (int s = 1; s < c.board; ++s)
      EXPECT_EQ(after.boards[static_cast<std::size_t>(s) - 1].slots,
                before.boards[static_cast<std::size_t>(s) - 1].slots);
    EXPECT_EQ(after.current, c.board);
    EXPECT_EQ(after.notes, before.notes);
    EXPECT_EQ(entry()->get("skip"), rt::Value(0));
    EXPECT_EQ(
        h->props(level1::connections::cardGroup(c.board, board(c.board).solution[0][0])).opacity,
        1);
  }
}

// A skip keeps each card that already lies in its right column, in whatever slot, and fills the
// remaining slots with the missing ones. From board 1 or 2 it goes on through the later boards to
// the win.
TEST_F(ConnectionsTest, ASkipFromEachBoardSolvesTheRestKeepsRightCardsAndWins) {
  struct Case {
    const char* what;
    int board;
    // Drops on the current board: card, column, slot.
    std::vector<std::array<int, 3>> drops;
    std::vector<std::vector<int>> expected;  // the current board's lists after the skip
  };
  // In the second case column 1 holds 7, 1, 3. Cards 7 and 3 belong there and stay, 1 leaves and 5
  // fills slot 2, giving {7, 5, 3}. In column 2 card 6 keeps slot 1, 4 takes slot 2 and 1 gets the
  // slot left over, giving {6, 4, 1}.
  const Case cases[] = {
      {"board 1 untouched", 1, {}, {{3, 5, 7}, {1, 4, 6}, {2, 8}}},
      {"board 1, cards in each other's solved slots",
       1,
       {{7, 1, 1}, {3, 1, 3}, {1, 1, 2}, {6, 2, 1}},
       {{7, 5, 3}, {6, 4, 1}, {2, 8}}},
      {"board 2, a wrong card", 2, {{5, 1, 1}, {4, 2, 1}}, {{5, 3, 2}, {1}, {4}}},
      {"board 3, swapped", 3, {{6, 1, 1}, {1, 1, 2}}, {{6, 1}, {4}, {5}, {3}, {2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshAtBoard(c.board);
    for (const auto& d : c.drops) dropInSlot(d[0], d[1], d[2]);
    // The note is opened on purpose so that the skip finds one to close. For board 3 none is
    // opened, and the check for no note still has to hold.
    if (c.board < 3) run("mg_connections.ShowNote(" + std::to_string(c.board) + ")");
    run("mg_connections.Skip()");
    EXPECT_TRUE(h->locked());
    tick(0.7);
    EXPECT_EQ(note(), "") << "the skip closes the open note";
    EXPECT_EQ(model().boards[static_cast<std::size_t>(c.board) - 1].slots, c.expected);
    // Only a skip from board 1 passes over board 2, and it must show that board with its cards
    // already in the right layer before it slides on.
    if (c.board == 1) {
      tick(2);
      EXPECT_EQ(h->props("obj_connections_back").x, -1364) << "board 2 shows, solved";
      EXPECT_EQ(h->hp.scene().parent(level1::connections::cardGroup(2, 1)),
                "obj_connections_stage_2_right");
    }
    tick(10);
    EXPECT_TRUE(done("win_connections"));
    EXPECT_EQ(entry()->get("skip"), rt::Value(1));
    const level1::connections::Model m = model();
    EXPECT_EQ(m.current, 3);
    // After the win the list of shown notes is gone from the model, not merely filled with ones.
    EXPECT_FALSE(m.notes.has_value());
    for (int s = 1; s <= 3; ++s) {
      const auto& p = m.boards[static_cast<std::size_t>(s) - 1];
      EXPECT_TRUE(level1::connections::solved(p, s)) << "board " << s;
      // Each card must lie in exactly one slot. Counting catches a skip that lists a card twice or
      // loses one while filling the gaps.
      for (int card = 1; card <= board(s).cards(); ++card) {
        int seen = 0;
        for (const auto& column : p.slots)
          seen += static_cast<int>(std::count(column.begin(), column.end(), card));
        EXPECT_EQ(seen, 1) << "board " << s << " card " << card;
      }
    }
    EXPECT_EQ(h->props("obj_connections_back").x, 0);
    EXPECT_EQ(h->props("obj_connections_stage_3").opacity, 1);
    EXPECT_EQ(h->props("obj_connections_stage_1").opacity, 0);
    EXPECT_EQ(h->props("obj_connections_win").y, 0);
    EXPECT_FALSE(h->locked());
  }
}

// This takes the player's way, through the skip button and its dialog, where the other tests call
// the game's Skip directly. The left button confirms.
TEST_F(ConnectionsTest, TheSkipButtonsYesSkipsTheGameOnScreen) {
  enter();
  run("cmn.HideNote()");
  run("common_impl.ButtonSkip_Click(true)");
  tick(1);
  console("click dialog_common_button_left");
  tick(12);
  EXPECT_TRUE(done("win_connections"));
  EXPECT_EQ(entry()->get("skip"), rt::Value(1));
  EXPECT_FALSE(h->locked());
}

// The shown notes are part of the saved progress: they outlast leaving the room and a load. A
// replay keeps its own progress under "secret" and begins with board 1's note unshown.
TEST_F(ConnectionsTest, EachBoardsNoteShowsOnceInTheStoryAndInEveryReplay) {
  enter();
  EXPECT_EQ(note(), "obj_connections_note_1");
  run("cmn.HideNote()");
  run("cmn.GotoRoom('rm_arthursstudy')");
  tick(3);
  enter();
  EXPECT_EQ(note(), "") << "board 1's note was shown";
  solve(1);
  EXPECT_EQ(*model().notes, (std::array<int, 3>{1, 1, 0}));
  reload();
  enter();
  EXPECT_EQ(note(), "") << "board 2's note came with the board change";
  EXPECT_EQ(model().current, 2);

  // The second round shows that the first replay's progress, with its note marked as shown, is not
  // carried into the next one.
  for (int replay = 1; replay <= 2; ++replay) {
    SCOPED_TRACE("replay " + std::to_string(replay));
    startReplay();
    EXPECT_EQ(onScreen(), "mg_connections");
    EXPECT_EQ(note(), "obj_connections_note_1");
    EXPECT_EQ(model("secret").current, 1);
    EXPECT_EQ(*model("secret").notes, (std::array<int, 3>{1, 0, 0}));
    run("cmn.HideNote()");
    tick(0.5);
    run("cmn.GotoRoom('rm_arthursstudy',1,true)");
    tick(3);
  }
  EXPECT_EQ(model("std").current, 2) << "a replay leaves the story's board alone";
}

// A replay sets the win event but brings no win layer, which stays at y 705 instead of sliding to
// 0. Starting again must undo the end of the last replay: input is back on and board 1 is empty.
TEST_F(ConnectionsTest, AReplayWinsIntoTheResultWindowWithoutTheRewards) {
  startReplay();
  run("cmn.HideNote()");
  for (int s = 1; s <= 3; ++s) solve(s);
  EXPECT_TRUE(done("win_connections"));
  EXPECT_FALSE(h->props("obj_connections_back").input);
  EXPECT_EQ(h->props("obj_connections_win").y, 705) << "the win layer stays out of view";
  EXPECT_FALSE(h->props("grm_connections_arthursstudy").input);
  startReplay();
  EXPECT_TRUE(h->props("obj_connections_back").input);
  EXPECT_FALSE(model("secret").boards[0].anyPlaced());
}

// The handlers share one sequence: the first click on either reward enlarges the note, the next
// takes it, and only then can the clue be taken. The enlarged state is not saved, so after a load
// the sequence starts over.
TEST_F(ConnectionsTest, TheRewardsAreTakenNoteFirstInEitherClickOrderAndAfterALevelLoad) {
  struct Case {
    const char* what;
    Strings clicks;         // the handlers, in order
    bool reloadAfterFirst;  // a level load after the first click
    Strings taken;          // done afterwards
    bool inStudy;
  };
  const Case cases[] = {
      {"the clue first enlarges the note", {"get_clues1"}, false, {}, false},
      {"the clue twice takes the note",
       {"get_clues1", "get_clues1"},
       false,
       {"get_notewithpassword"},
       false},
      {"the clue thrice takes both",
       {"get_clues1", "get_clues1", "get_clues1"},
       false,
       {"get_notewithpassword", "get_clues1"},
       true},
      {"note, note, clue",
       {"get_notewithpassword", "get_notewithpassword", "get_clues1"},
       false,
       {"get_notewithpassword", "get_clues1"},
       true},
      {"after a load the note is enlarged again",
       {"get_notewithpassword", "get_notewithpassword"},
       true,
       {},
       false},
      {"after a load, enlarged again and taken",
       {"get_notewithpassword", "get_notewithpassword", "get_notewithpassword"},
       true,
       {"get_notewithpassword"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    run("mg_connections.Skip()");
    tick(12);
    ASSERT_TRUE(done("win_connections"));
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      run("mg_connections." + c.clicks[i] + "()");
      tick(0.7);
      // The load comes after the first click only. With two clicks, the first enlarges, the load
      // forgets it and the second enlarges again, so nothing has been taken.
      if (i == 0 && c.reloadAfterFirst) {
        reload();
        enter();
      }
    }
    // Both events are checked in every case, so a reward taken too early fails just as one that
    // was not taken.
    for (const char* e : {"get_notewithpassword", "get_clues1"})
      EXPECT_EQ(done(e), std::find(c.taken.begin(), c.taken.end(), e) != c.taken.end()) << e;
    // With nothing taken the note must still be open at its enlarged size and place, ready for the
    // click that takes it.
    if (c.taken.empty()) {
      EXPECT_DOUBLE_EQ(h->props("spr_connections_notewithpassword").scale_x, 1);
      EXPECT_DOUBLE_EQ(h->props("spr_connections_notewithpassword").y, 350);
    }
    tick(3);
    // Taking the last reward leads back to the study by itself. While one is left, the player
    // stays in the game.
    EXPECT_EQ(onScreen(), c.inStudy ? "rm_arthursstudy" : "mg_connections");
    EXPECT_FALSE(h->locked());
  }
}

// The gate is checked twice, on the first return and again after a load, because the saved
// progress alone must keep it from coming back.
TEST_F(ConnectionsTest, BothRewardsTakenTheStudyLosesItsGateAndTheBarHoldsBoth) {
  enter();
  run("mg_connections.Skip()");
  tick(12);
  for (const char* click : {"get_notewithpassword", "get_notewithpassword", "get_clues1"}) {
    run(std::string("mg_connections.") + click + "()");
    tick(0.7);
  }
  tick(3);
  ASSERT_EQ(onScreen(), "rm_arthursstudy");
  EXPECT_FALSE(h->hp.scene().exists(kStudyGate));
  reload();
  run("cmn.GotoRoom('rm_arthursstudy')");
  tick(3);
  EXPECT_FALSE(h->hp.scene().exists(kStudyGate));
  const Strings items = inventoryItems(*h);
  EXPECT_NE(std::find(items.begin(), items.end(), "inv_notewithpassword"), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), "inv_clues"), items.end());
  EXPECT_EQ(h->props("inv_folder_star_light").opacity, 0) << "one clue of three";
}

TEST_F(ConnectionsTest, TheStandInHoldsEveryObjectTheGameNames) {
  enter();
  // The room name has to be set before the view is built from the declaration. The check returns a
  // list of complaints, so an empty list is the pass.
  kit::RoomDecl d = level1::connections::declaration();
  d.room = level1::connections::kModule;
  const kit::RoomView view(d);
  // The entry gate lies in the study, the items in the chapter's inventory.
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view, {kStudyGate}), Strings{});
}

}  // namespace
}  // namespace qv::test
