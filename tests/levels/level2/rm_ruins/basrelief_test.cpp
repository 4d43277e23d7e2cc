// The bas-relief on saved profiles: stage 1's clicks in any order, stage 2's square window,
// stage 3's overlap, refused pieces flown back, the pointer held inside the relief, a board saved
// halfway or with a stage complete, the drag mode on leaving, and the win.
#include <algorithm>

#include "levels/level2/rm_ruins/rm_ruins.h"
#include "platform/headless/pointer.h"
#include "ruins_fixture.h"

namespace qv::test {

namespace {

using level2::ruins::kBasrelief;
using level2::ruins::kBasreliefWin;
using level2::ruins::piecePlace;
using level2::ruins::pieceReturn;
using level2::ruins::reliefPiece;
using level2::ruins::reliefPlace;
using level2::ruins::stage1Click;
using level2::ruins::stageGroup;

// A board as saved: the stage and its flags, those of `set` 1.
std::string saved(int stage, std::vector<int> set = {}) {
  std::string out = "[" + std::to_string(stage) + ",[";
  for (int i = 1; i <= level2::ruins::stageParts(stage); ++i)
    out += std::string(i > 1 ? "," : "") +
           (std::find(set.begin(), set.end(), i) != set.end() ? "1" : "0");
  return out + "]]";
}

}  // namespace

TEST_F(RuinsTest, TheReliefsStandInHoldsWhatThePuzzleAndItsWinName) {
  play(kReliefLive);
  Strings problems =
      kit::checkStandIn(h->game.ctx(), kit::RoomView(level2::ruins::basreliefWinDecl()), {});
  std::erase_if(problems, [](const std::string& p) {
    return p.find(": binding ") != p.npos && p.find("zz_basrelief.") == p.npos;
  });
  EXPECT_EQ(problems, Strings{});
}

TEST_F(RuinsTest, StageOnesPartsInAnyOrderOpenStageTwo) {
  play(kReliefLive);
  openZone(kBasrelief);
  EXPECT_EQ(hintField(kBasreliefWin, "use_place"), stage1Click(1));
  const struct {
    int part;
    std::vector<int> clicked;
    int hinted;  // the part named after the click, 0 once the stage is complete
  } clicks[] = {{3, {3}, 1}, {1, {1, 3}, 2}, {2, {1, 2, 3}, 0}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.part);
    ASSERT_TRUE(h->hp.pointer().click(stage1Click(c.part)));
    h->tick(0.01);
    EXPECT_TRUE(h->locked());
    EXPECT_EQ(played("aud_mmg_zz_basrelief_1_stage_" + std::to_string(4 - c.part)), 1u);
    EXPECT_FALSE(props(stage1Click(c.part)).input);
    if (c.hinted) {
      EXPECT_EQ(board(kBasreliefWin), saved(1, c.clicked));
      EXPECT_EQ(idle(), "");
      EXPECT_EQ(hintField(kBasreliefWin, "use_place"), stage1Click(c.hinted));
      EXPECT_EQ(hintField(kBasreliefWin, "type"), "click");
      EXPECT_FALSE(h->locked());
    }
  }
  // The stage after it is saved at once; the door hides the switch 0.8 s in.
  h->tick(1);
  EXPECT_EQ(board(kBasreliefWin), saved(2));
  EXPECT_EQ(played("aud_mmg_zz_basrelief_drag"), 1u);
  EXPECT_EQ(props(stageGroup(1)).opacity, 1);
  EXPECT_TRUE(h->locked());
  h->tick(0.4);
  EXPECT_EQ(props(stageGroup(1)).opacity, 0);
  EXPECT_FALSE(props(stageGroup(1)).input);
  EXPECT_EQ(props(stageGroup(2)).opacity, 1);
  EXPECT_TRUE(props(stageGroup(2)).input);
  EXPECT_EQ(hintField(kBasreliefWin, "type"), "use");
  EXPECT_EQ(hintField(kBasreliefWin, "inv_obj"), reliefPiece(2, 1));
  EXPECT_EQ(hintField(kBasreliefWin, "use_place"), reliefPlace(2, 1));
  EXPECT_EQ(idle(), "");
  EXPECT_FALSE(h->locked());
}

TEST_F(RuinsTest, APieceIsTakenByItsStagesOwnTest) {
  struct Case {
    const char* name;
    int stage;
    int piece;
    pf::Vec2 at;  // the release point, in the zone's space
    bool taken;
  };
  const pf::Vec2 own3 = piecePlace(3, 1);
  const Case cases[] = {
      {"stage 2: 23 px off on both axes", 2, 1, {100, -58}, true},
      {"stage 2: 25 px off in x", 2, 1, {102, -81}, false},
      {"stage 2: on another piece's place", 2, 1, piecePlace(2, 2), false},
      {"stage 3: 38 px off and still over its area", 3, 1, {own3.x + 38, own3.y}, true},
      {"stage 3: 41 px off, clear of its area", 3, 1, {own3.x + 41, own3.y}, false},
      {"stage 3: on another piece's area", 3, 1, piecePlace(3, 4), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(kReliefLive, {{kBasreliefWin, saved(c.stage)}});
    openZone(kBasrelief);
    const std::string piece = reliefPiece(c.stage, c.piece);
    dragTo(piece, field(c.at));
    EXPECT_EQ(parent(piece), stageGroup(c.stage));
    EXPECT_TRUE(h->locked());
    // Saved at the release, before the flight.
    EXPECT_EQ(board(kBasreliefWin), c.taken ? saved(c.stage, {c.piece}) : saved(c.stage));
    const pf::Vec2 end = c.taken ? piecePlace(c.stage, c.piece) : pieceReturn(c.stage, c.piece);
    EXPECT_NEAR(runs(piece, pf::Channel::Position), c.taken ? 0.15 : 0.3, 0.011);
    EXPECT_EQ(idle(), "");
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(props(piece).x, end.x);
    EXPECT_EQ(props(piece).y, end.y);
    EXPECT_EQ(props(piece).input, !c.taken);
    EXPECT_EQ(
        played(c.taken ? "aud_mmg_zz_basrelief_2_3_stage_2" : "aud_mmg_zz_basrelief_2_3_stage_3"),
        1u);
    if (c.taken) {
      EXPECT_EQ(props(piece).depth, 3);
      EXPECT_EQ(hintField(kBasreliefWin, "inv_obj"), reliefPiece(c.stage, 2));
    }
  }
}

TEST_F(RuinsTest, ARefusedPieceFliesBackInAThirdOfASecondFromNearOrFar) {
  const pf::Vec2 back = pieceReturn(2, 1);
  for (const pf::Vec2 at : {pf::Vec2{back.x + 5, back.y}, pf::Vec2{-140, -200}}) {
    SCOPED_TRACE(at.x);
    play(kReliefLive, {{kBasreliefWin, saved(2)}});
    openZone(kBasrelief);
    dragTo(reliefPiece(2, 1), field(at));
    EXPECT_EQ(props(reliefPiece(2, 1)).x, at.x);
    EXPECT_NEAR(runs(reliefPiece(2, 1), pf::Channel::Position), 0.3, 0.011);
    EXPECT_EQ(props(reliefPiece(2, 1)).x, back.x);
  }
}

TEST_F(RuinsTest, ThePointerIsHeldInsideTheRelief) {
  play(kReliefLive, {{kBasreliefWin, saved(3)}});
  openZone(kBasrelief);
  auto& pointer = h->hp.pointer();
  const auto at = pointer.centreOf(reliefPiece(3, 2));
  ASSERT_TRUE(at);
  pointer.press(at->x, at->y);
  pointer.move(at->x + 3, at->y + 3);
  const struct {
    pf::Vec2 to, held;
  } moves[] = {{{0, 0}, {-140, -200}}, {{1020, 760}, {335, 210}}, {{600, 300}, {88, -50}}};
  for (const auto& m : moves) {
    pointer.move(m.to.x, m.to.y);
    EXPECT_EQ(props(reliefPiece(3, 2)).x, m.held.x);
    EXPECT_EQ(props(reliefPiece(3, 2)).y, m.held.y);
  }
  pointer.release();
  EXPECT_EQ(idle(), "");
}

TEST_F(RuinsTest, AReliefSavedAtStageTwoShowsItsPlacedPiecesAndHintsTheFirstLooseOne) {
  play(kReliefLive, {{kBasreliefWin, saved(2, {2, 5})}});
  openZone(kBasrelief);
  for (int g = 1; g <= 3; ++g) {
    EXPECT_EQ(props(stageGroup(g)).opacity, g == 2 ? 1 : 0) << g;
    EXPECT_EQ(props(stageGroup(g)).input, g == 2) << g;
  }
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const bool placed = i == 2 || i == 5;
    const pf::Vec2 at = placed ? piecePlace(2, i) : pieceReturn(2, i);
    EXPECT_EQ(props(reliefPiece(2, i)).x, at.x);
    EXPECT_EQ(props(reliefPiece(2, i)).y, at.y);
    EXPECT_EQ(props(reliefPiece(2, i)).input, !placed);
    EXPECT_EQ(props(reliefPiece(2, i)).depth, placed ? 3 : 2);
  }
  EXPECT_EQ(hintField(kBasreliefWin, "inv_obj"), reliefPiece(2, 1));
  EXPECT_EQ(hintField(kBasreliefWin, "use_place"), reliefPlace(2, 1));
  EXPECT_FALSE(h->locked());
}

TEST_F(RuinsTest, LeavingTheReliefMidStageTurnsTheDragModeBackOn) {
  play(kReliefLive, {{kBasreliefWin, saved(2, {1})}});
  openZone(kBasrelief);
  EXPECT_EQ(dragModes(), "off");
  closeZone();
  EXPECT_EQ(dragModes(), "off on");
  openZone(kBasrelief);
  EXPECT_EQ(dragModes(), "off on off");
  // Before the chain and the wheel the relief is not on screen, yet a close turns the mode on.
  play({"use_levitationpowder", "use_oldchain"});
  openZone(kBasrelief);
  EXPECT_EQ(dragModes(), "");
  closeZone();
  EXPECT_EQ(dragModes(), "on");
}

TEST_F(RuinsTest, ASavedCompleteStageIsFinishedAsTheZoneOpens) {
  play(kReliefLive, {{kBasreliefWin, saved(2, {1, 2, 3, 4, 5})}});
  h->run("cmn.GotoSubRoom('zz_basrelief')");
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(board(kBasreliefWin), saved(3));
  EXPECT_EQ(props(stageGroup(3)).opacity, 1);
  EXPECT_EQ(props(stageGroup(2)).opacity, 0);
  EXPECT_EQ(hintField(kBasreliefWin, "inv_obj"), reliefPiece(3, 1));
  EXPECT_FALSE(h->locked());
}

TEST_F(RuinsTest, AReleaseWithoutAMoveNeverLetsGoAtAnEarlierDragsPoint) {
  play(kReliefLive, {{kBasreliefWin, saved(2)}});
  openZone(kBasrelief);
  // Piece 1 let go on piece 2's place is refused, which leaves that point as the last drag's.
  dragTo(reliefPiece(2, 1), field(piecePlace(2, 2)));
  EXPECT_EQ(idle(), "");
  auto& pointer = h->hp.pointer();
  const auto at = pointer.centreOf(reliefPiece(2, 2));
  ASSERT_TRUE(at);
  // Pressed and released in place: no drag starts, so nothing is let go.
  pointer.press(at->x, at->y);
  pointer.release();
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(board(kBasreliefWin), saved(2));
  EXPECT_EQ(props(reliefPiece(2, 2)).x, pieceReturn(2, 2).x);
  // A drag the console makes ends with a move at its release point, which is where piece 2 goes.
  console("drag " + reliefPiece(2, 2) + " " + reliefPiece(2, 3));
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(board(kBasreliefWin), saved(2));
  EXPECT_EQ(props(reliefPiece(2, 2)).x, pieceReturn(2, 2).x);
  EXPECT_EQ(played("aud_mmg_zz_basrelief_2_3_stage_3"), 2u);
}

TEST_F(RuinsTest, TheLastPieceOfStageThreeWinsTheRelief) {
  play(kReliefLive, {{kBasreliefWin, saved(3, {1, 2, 3, 4, 5})}});
  openZone(kBasrelief);
  dragTo(reliefPiece(3, 6), field(piecePlace(3, 6)));
  h->tick(0.2);
  EXPECT_TRUE(isDone(kBasreliefWin));
  EXPECT_EQ(dragModes(), "off on");
  EXPECT_TRUE(h->locked());
  // The switch 0.8 s after the stage's end, with the door still closing.
  h->tick(0.8);
  EXPECT_EQ(props(stageGroup(3)).opacity, 0);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(idle(), "");
  EXPECT_FALSE(h->locked());
  for (int g = 1; g <= 3; ++g) EXPECT_FALSE(exists(stageGroup(g))) << g;
  EXPECT_FALSE(exists("spr_ruins_basrelief_door_1"));
  EXPECT_TRUE(props("obj_basrelief_firesphere").input);
  EXPECT_NE(std::find(h->texts().begin(), h->texts().end(), "bbt_basrelief_after_win"),
            h->texts().end());
  // A solved relief opened again is not drawn and leaves the drag mode alone.
  closeZone();
  openZone(kBasrelief);
  EXPECT_EQ(dragModes(), "off on on");
}

TEST_F(RuinsTest, TheReliefsSolverSolvesItsThreeStages) {
  play(kReliefLive);
  openZone(kBasrelief);
  const auto solver = level2::ruins::basreliefSolver();
  for (int i = 0; i < 20 && !isDone(kBasreliefWin); ++i) {
    const auto moves = solver(h->game.ctx());
    ASSERT_FALSE(moves.empty()) << board(kBasreliefWin);
    for (const auto& m : moves) console(m.line());
    EXPECT_EQ(idle(), "");
  }
  EXPECT_TRUE(isDone(kBasreliefWin));
}

}  // namespace qv::test
