// The guardian's dialogue puzzle on saved profiles: the choice and the picture kept, drops
// within 40 px of a part's own target, flights timed by their length, the hint on the lowest
// loose part, a saved half-made picture drawn on entry, hovers at one speed, and the win.
#include <cmath>

#include "levels/level2/rm_ruins/rm_ruins.h"
#include "platform/headless/pointer.h"
#include "ruins_fixture.h"

namespace qv::test {

namespace {

using level2::ruins::dialogGoal;
using level2::ruins::dialogOption;
using level2::ruins::dialogOptionAnim;
using level2::ruins::dialogPart;
using level2::ruins::dialogParts;
using level2::ruins::dialogStart;
using level2::ruins::dialogTarget;
using level2::ruins::kDialogBoard;
using level2::ruins::kDialogWin;

// A board as saved: the kept option and the parts of the kept picture placed (the other's loose).
std::string saved(int kept, std::vector<int> placed = {}) {
  // Written without spaces because the tests compare it as text with the dumped board. For
  // example, saved(2, {1, 4}) gives [2,[1,1,1,1,1,1],[2,1,1,2,1,1]]: 2 is a placed part, 1 a loose
  // one.
  std::string out = "[" + std::to_string(kept);
  for (int option = 1; option <= 2; ++option) {
    out += ",[";
    for (int i = 1; i <= 6; ++i)
      out += std::string(i > 1 ? "," : "") +
             (option == kept && std::find(placed.begin(), placed.end(), i) != placed.end() ? "2"
                                                                                           : "1");
    out += "]";
  }
  return out + "]";
}

}  // namespace

TEST_F(RuinsTest, TheDialoguesStandInHoldsWhatThePuzzleAndItsWinName) {
  play(kGuardianLive);
  Strings problems =
      kit::checkStandIn(h->game.ctx(), kit::RoomView(level2::ruins::ruinsDialogWinDecl()), {});
  std::erase_if(problems, [](const std::string& p) {
    return p.find(": binding ") != p.npos && p.find("Dlg") == p.npos;
  });
  EXPECT_EQ(problems, Strings{});
}

TEST_F(RuinsTest, TheOptionClickedGoesAndTheOtherBreaksIntoItsParts) {
  struct Case {
    int clicked, kept;
    double startsFrom, startsTo;  // the x range of the kept picture's parts at their starts
  };
  // Clicking one option keeps the other: a click on 1 must save a board that begins with 2, and
  // the parts of picture 2 then start between x 110 and 471.
  for (const Case c : {Case{1, 2, 110, 471}, Case{2, 1, 558, 925}}) {
    SCOPED_TRACE(c.clicked);
    play(kGuardianLive);
    EXPECT_EQ(dragModes(), "off");
    EXPECT_EQ(hintField(kDialogWin, "inv_obj"), dialogOption(1));
    EXPECT_EQ(hintField(kDialogWin, "use_place"), dialogOption(2));
    ASSERT_TRUE(h->hp.pointer().click(dialogOption(c.clicked)));
    // One short tick is enough for the save, while the animations still run and the input is
    // locked; a game left at this point would keep the choice.
    h->tick(0.01);
    // The choice is saved at once.
    EXPECT_EQ(board(kDialogWin), saved(c.kept));
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(played("aud_rm_ruins_choose_dlg_option"), 1u);
    h->tick(0.3);
    EXPECT_EQ(props(dialogOptionAnim(c.clicked)).opacity, 0);
    EXPECT_EQ(props(dialogOptionAnim(c.kept)).sequence, "func_break");
    EXPECT_EQ(idle(), "");
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(props(dialogParts(c.kept)).opacity, 1);
    EXPECT_TRUE(props(dialogParts(c.kept)).input);
    EXPECT_EQ(props(dialogParts(c.clicked)).opacity, 0);
    EXPECT_FALSE(props(dialogOption(c.kept)).input);
    for (int i = 1; i <= 6; ++i) {
      SCOPED_TRACE(i);
      EXPECT_GE(props(dialogPart(c.kept, i)).x, c.startsFrom);
      EXPECT_LE(props(dialogPart(c.kept, i)).x, c.startsTo);
      EXPECT_TRUE(props(dialogPart(c.kept, i)).input);
    }
    EXPECT_EQ(hintField(kDialogWin, "inv_obj"), dialogPart(c.kept, 1));
    EXPECT_EQ(hintField(kDialogWin, "use_place"), dialogTarget(c.kept, 1));
    // A second choice is not taken.
    h->run("rm_ruins.ChooseDlgOption(" + std::to_string(c.kept) + ")");
    // Had this second choice been taken, the option passed in would have gone and the board would
    // begin with the other number, so an unchanged board shows the call was ignored.
    EXPECT_EQ(board(kDialogWin), saved(c.kept));
  }
}

TEST_F(RuinsTest, APartIsPlacedOnlyWithin40PxOfItsOwnTarget) {
  const pf::Vec2 goal = dialogGoal(2, 1);
  struct Case {
    const char* name;
    pf::Vec2 at;
    bool placed;
  };
  // The limit is the straight-line distance and includes 40 itself: 24 and 32 px off give 576 +
  // 1024 = 1600, the square of 40, and the part is placed. The goals go to dragTo as they are,
  // without the offset that field() adds for a zone's point.
  const Case cases[] = {
      {"exactly 40 px away", {goal.x + 40, goal.y}, true},
      {"40.01 px away", {goal.x + 40.01, goal.y}, false},
      {"on another part's target", dialogGoal(2, 2), false},
      {"24 px and 32 px off", {goal.x - 24, goal.y + 32}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(kGuardianLive, {{kDialogWin, saved(2)}});
    dragTo(dialogPart(2, 1), c.at);
    // Looked at before anything is ticked: the drop is judged and saved at once, while the part
    // still has to fly under the fly layer with the input locked.
    EXPECT_EQ(board(kDialogWin), c.placed ? saved(2, {1}) : saved(2));
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(parent(dialogPart(2, 1)), "obj_ruins_dialog_guardian1_game_fly");
    EXPECT_EQ(played(c.placed ? "aud_rm_ruins_puzzle_1" : "aud_rm_ruins_drop_puzzle"), 1u);
    EXPECT_EQ(idle(), "");
    EXPECT_FALSE(h->locked());
    // Either way the part ends exactly on a known point and returns to its picture's own parent;
    // only a part that went back to its start can be picked up again.
    const pf::Vec2 end = c.placed ? goal : dialogStart(2, 1);
    EXPECT_EQ(props(dialogPart(2, 1)).x, end.x);
    EXPECT_EQ(props(dialogPart(2, 1)).y, end.y);
    EXPECT_EQ(props(dialogPart(2, 1)).input, !c.placed);
    EXPECT_EQ(parent(dialogPart(2, 1)), dialogParts(2));
    EXPECT_EQ(hintField(kDialogWin, "inv_obj"), dialogPart(2, c.placed ? 2 : 1));
  }
}

TEST_F(RuinsTest, APartFliesAMillisecondAPixelWithinItsBounds) {
  const pf::Vec2 from = dialogStart(1, 1);
  struct Case {
    double away, seconds;
  };
  // The time is the distance in milliseconds, held between 0.15 and 0.4 s: 50 px would give 0.05
  // and is raised to 0.15, 300 px gives 0.3, and 900 px would give 0.9 and is cut to 0.4.
  for (const Case c : {Case{50, 0.15}, Case{300, 0.3}, Case{900, 0.4}}) {
    SCOPED_TRACE(c.away);
    play(kGuardianLive, {{kDialogWin, saved(1)}});
    // Dropped to the side of its start and away from its target, the part flies back over exactly
    // `away` pixels.
    dragTo(dialogPart(1, 1), {from.x - c.away, from.y});
    EXPECT_NEAR(runs(dialogPart(1, 1), pf::Channel::Position), c.seconds, 0.011);
    EXPECT_EQ(props(dialogPart(1, 1)).x, from.x);
  }
}

TEST_F(RuinsTest, PartsPlacedInAnyOrderWinWithTheHintOnTheLowestLoosePart) {
  play(kGuardianLive, {{kDialogWin, saved(2)}});
  // The hint follows the lowest number still loose, not the last drop: after 3 it stays on 1,
  // after 1 it moves to 2, and once 1, 2, 3 and 6 are placed it skips to 4.
  const struct { int part, hinted; } drops[] = {{3, 1}, {1, 2}, {6, 2}, {2, 4}, {5, 4}};
  for (const auto& d : drops) {
    SCOPED_TRACE(d.part);
    dragTo(dialogPart(2, d.part), dialogGoal(2, d.part));
    EXPECT_EQ(idle(), "");
    EXPECT_EQ(hintField(kDialogWin, "inv_obj"), dialogPart(2, d.hinted));
    EXPECT_EQ(hintField(kDialogWin, "use_place"), dialogTarget(2, d.hinted));
  }
  EXPECT_FALSE(isDone(kDialogWin));
  dragTo(dialogPart(2, 4), dialogGoal(2, 4));
  // Long enough for the last part's short flight to end and the win to begin, but too short for
  // the second dialogue, which must wait for the win animation.
  h->tick(0.3);
  EXPECT_TRUE(isDone(kDialogWin));
  EXPECT_TRUE(h->locked());
  // The whole history is compared: off from the room's entry, on from the win, and no request
  // besides.
  EXPECT_EQ(dragModes(), "off on");
  EXPECT_EQ(played("aud_rm_ruins_puzzle_win"), 1u);
  EXPECT_EQ(props("anm_ruins_dialog_guardian1_choice_2_win").sequence, "func_win");
  EXPECT_EQ(secondDialogues(), 0);
  // The board stays a moment and then fades while the win animation plays.
  h->tick(0.6);
  EXPECT_EQ(props(kDialogBoard).opacity, 1);
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(secondDialogues(), 1);
  // The second dialogue's end has raised the event: the guardian's second picture with the sand.
  EXPECT_FALSE(exists(kDialogBoard));
  EXPECT_FALSE(exists("anm_ruins_dialog_guardian1_body"));
  EXPECT_EQ(props("anm_ruins_dialog_guardian1_body_2").opacity, 1);
  EXPECT_TRUE(props("anm_ruins_dialog_guardian1_body_2").input);
  for (const char* o : {"obj_ruins_dialog_guardian1_sand_1", "obj_ruins_dialog_guardian1_sand_4",
                        "obj_ruins_dialog_guardian1_flame", "obj_ruins_magicsand"})
    EXPECT_EQ(parent(o), "anm_ruins_dialog_guardian1_body_2") << o;
}

TEST_F(RuinsTest, AHalfMadePictureSavedIsDrawnAsItStandsOnEntry) {
  play(kGuardianLive, {{kDialogWin, saved(2, {1, 4})}});
  EXPECT_EQ(props(dialogOptionAnim(2)).opacity, 1);
  // The break is not played again for a saved choice; its animation stands at frame 300 with the
  // parts already laid out.
  EXPECT_EQ(props(dialogOptionAnim(2)).frame, 300);
  EXPECT_EQ(props(dialogOptionAnim(1)).opacity, 0);
  EXPECT_EQ(props(dialogParts(1)).opacity, 0);
  EXPECT_FALSE(props(dialogParts(1)).input);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    const bool placed = i == 1 || i == 4;
    const pf::Vec2 at = placed ? dialogGoal(2, i) : dialogStart(2, i);
    EXPECT_EQ(props(dialogPart(2, i)).x, at.x);
    EXPECT_EQ(props(dialogPart(2, i)).y, at.y);
    EXPECT_EQ(props(dialogPart(2, i)).input, !placed);
  }
  EXPECT_EQ(hintField(kDialogWin, "inv_obj"), dialogPart(2, 2));
  EXPECT_FALSE(h->locked());
}

TEST_F(RuinsTest, ASavedPictureWithEveryPartPlacedWinsOnEntry) {
  // play waits until the room is idle, so the win and the second dialogue it starts are over
  // before the first check.
  play(kGuardianLive, {{kDialogWin, saved(1, {1, 2, 3, 4, 5, 6})}});
  EXPECT_TRUE(isDone(kDialogWin));
  EXPECT_EQ(secondDialogues(), 1);
  EXPECT_FALSE(exists(kDialogBoard));
}

TEST_F(RuinsTest, AHoverGrowsAndShrinksAtOneSpeed) {
  play(kGuardianLive);
  struct Case {
    const char* name;
    double from;
    int in;
    double seconds;
  };
  // A full hover goes from 1 to 1.05 in 0.3 s. From 1.025 half the way is left in either
  // direction, so it must take 0.15 s; a fixed duration would fail here.
  const Case cases[] = {
      {"left halfway", 1.025, 0, 0.15},
      {"entered whole", 1, 1, 0.3},
      {"entered halfway", 1.025, 1, 0.15},
  };
  const std::string anim = dialogOptionAnim(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Setting the scale by hand stands for a hover broken off midway.
    h->pf.scene.set(anim, rt::Table{{"scale_x", c.from}, {"scale_y", c.from}});
    h->run("rm_ruins.FocusDlgOption(1," + std::to_string(c.in) + ")");
    EXPECT_NEAR(runs(anim, pf::Channel::Scale), c.seconds, 0.011);
    EXPECT_DOUBLE_EQ(props(anim).scale_x, c.in ? 1.05 : 1);
  }
  // Through the layout: the pointer over the option and off it again.
  auto& pointer = h->hp.pointer();
  const auto at = pointer.centreOf(dialogOption(2));
  ASSERT_TRUE(at);
  pointer.move(at->x, at->y);
  h->tick(0.3);
  EXPECT_DOUBLE_EQ(props(dialogOptionAnim(2)).scale_x, 1.05);
  pointer.move(5, 5);
  h->tick(0.3);
  EXPECT_DOUBLE_EQ(props(dialogOptionAnim(2)).scale_x, 1);
}

TEST_F(RuinsTest, ADamagedSavedDialogueBoardKeepsWhatIsSound) {
  struct Case {
    const char* saved;
    const char* mended;
  };
  // Each piece is mended by itself. An option of 3 becomes 0 while both lists stay, the placed
  // part included; in the second board the option 2 stays, but the short list and the one holding
  // a 7 are reset whole, so the 2 beside the 7 is lost too.
  const Case cases[] = {
      {"[3,[1,1,1,1,1,1],[1,2,1,1,1,1]]", "[0,[1,1,1,1,1,1],[1,2,1,1,1,1]]"},
      {"[2,[1,1,1],[2,1,1,1,1,7]]", "[2,[1,1,1,1,1,1],[1,1,1,1,1,1]]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    play(kGuardianLive, {{kDialogWin, c.saved}});
    EXPECT_EQ(board(kDialogWin), c.mended);
    EXPECT_TRUE(h->logged("puzzle 'win_ruinsdialog': the saved"));
  }
}

TEST_F(RuinsTest, TheDialoguesSolverChoosesAndPutsThePictureTogether) {
  play(kGuardianLive);
  const auto solver = level2::ruins::ruinsDialogSolver();
  // The solver is asked again after each round, since its moves depend on the board as it then
  // stands. The bound of 10 ends the loop if the puzzle never gets won, and the check below then
  // fails.
  for (int i = 0; i < 10 && !isDone(kDialogWin); ++i) {
    const auto moves = solver(h->game.ctx());
    ASSERT_FALSE(moves.empty()) << board(kDialogWin);
    for (const auto& m : moves) console(m.line());
    EXPECT_EQ(idle(), "");
  }
  EXPECT_TRUE(isDone(kDialogWin));
}

}  // namespace qv::test
