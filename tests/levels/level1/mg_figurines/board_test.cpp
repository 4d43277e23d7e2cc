// The installation's rules without a scene: which click takes, puts or is refused, with which
// sound and where the hand travels; the turn into whole figurines and the win; what a reset and
// a skip fade; the saved board read back, damaged ones included; and the solution table, played
// through the rules from the start.
#include <gtest/gtest.h>

#include <string>

#include "levels/level1/mg_figurines/board.h"
#include "runtime/json.h"

namespace qv::level1::figurines {
namespace {

// Places come in the order stand 1 to 3, left hand, right hand, bowl, with {} for an empty one.
// Numbers 1 to 3 are heads and 4 to 6 bodies. Nothing is sorted or checked here, so a test can
// build boards that the rules themselves would not produce.
Board make(Load s1, Load s2, Load s3, Load h1, Load h2, Load bowl, bool phase2) {
  Board b;
  b.at(1) = std::move(s1);
  b.at(2) = std::move(s2);
  b.at(3) = std::move(s3);
  b.at(kHand1) = std::move(h1);
  b.at(kHand2) = std::move(h2);
  b.at(kBowl) = std::move(bowl);
  b.phase2 = phase2;
  return b;
}

// The kind of thing clicked, so that one table can hold clicks for all three rule functions.
enum class Control { Part, Figurine, Bowl };

// The bowl case leaves the switch for the last return, which gives every path a value. The bowl
// needs no number, so n is ignored there.
Decision decide(const Board& b, int hand, Control c, int n) {
  switch (c) {
    case Control::Part:
      return clickPart(b, hand, n);
    case Control::Figurine:
      return clickFigurine(b, hand, n);
    case Control::Bowl:
      break;
  }
  return clickBowl(b, hand);
}

// Each row asks the rules for a decision and applies nothing, so rows can share boards. Hand 0
// means none selected, 1 the left and 2 the right. The left hand reaches stands 1 and 2, the right
// hand stands 2 and 3, and both reach the bowl.
TEST(FigurinesRulesTest, EachClickTakesPutsOrIsRefusedWithItsSound) {
  // Phase 1 boards: the start; head 1 in the left hand; head 3 in the bowl; head 2 in the right.
  const Board start = startingBoard();
  // A held head leaves its body alone on the stand, here body 4 on stand 1, which is the only kind
  // of place on a stand that accepts a head.
  const Board leftHolds1 = make({4}, {2, 5}, {3, 6}, {1}, {}, {}, false);
  const Board inBowl3 = make({1, 4}, {2, 5}, {6}, {}, {}, {3}, false);
  const Board rightHolds2 = make({1, 4}, {5}, {3, 6}, {}, {2}, {}, false);
  // Phase 2 boards: the goal of phase 1; figurine 1 (head 3, body 4) in the left hand;
  // figurine 3 (head 2, body 6) in the bowl.
  const Board goal = [] {
    // The flag is set by hand because a matching arrangement alone does not start phase 2; in the
    // last test, too, the turn is a step of its own.
    Board b = phaseOneGoal();
    b.phase2 = true;
    return b;
  }();
  // In phase 2 head and body travel as a pair, so taking figurine 1 leaves stand 1 wholly empty.
  const Board leftHoldsF1 = make({}, {1, 5}, {2, 6}, {3, 4}, {}, {}, true);
  const Board inBowlF3 = make({}, {1, 5}, {}, {3, 4}, {}, {2, 6}, true);
  struct Case {
    const char* what;
    const Board* board;
    int hand;
    Control control;
    // The piece clicked, head or body. In phase 2 a body's number also stands for the legs of its
    // stand, so it can name a stand that is empty. Bowl rows carry 0.
    int num;
    Act act;
    // Which refusal it is follows from the control clicked: A for a piece, B for a figurine, C for
    // the bowl.
    Refusal refusal;
    // In these rows 1 goes with a refusal, 2 with a take, 3 with a put onto a stand, 4 with a put
    // into the bowl and 5 with a take by the bowl. 0 is silence, for a refused bowl click in phase
    // 1.
    int sound;
    int place;  // the place taken from or put onto
    pf::Vec2 target;
  };
  // The phase 2 targets are the hand's reach for the stand, corrected by an offset for the
  // figurine. Taking figurine 1 from stand 1 and putting it back both give (229, 427), so f(1, 1)
  // is zero and adding or subtracting it makes no difference; the next test uses an offset that
  // does.
  const Case cases[] = {
      // Phase 1: heads only, within reach.
      {"no hand selected, a head", &start, 0, Control::Part, 1, Act::Refuse, Refusal::A, 1, 0, {}},
      {"left hand takes head 1",
       &start,
       1,
       Control::Part,
       1,
       Act::Take,
       Refusal::None,
       2,
       1,
       {219, 295}},
      {"left hand takes head 2 (middle)",
       &start,
       1,
       Control::Part,
       2,
       Act::Take,
       Refusal::None,
       2,
       2,
       {506, 265}},
      {"left hand never reaches stand 3",
       &start,
       1,
       Control::Part,
       3,
       Act::Refuse,
       Refusal::A,
       1,
       0,
       {}},
      {"right hand never reaches stand 1",
       &start,
       2,
       Control::Part,
       1,
       Act::Refuse,
       Refusal::A,
       1,
       0,
       {}},
      {"a body cannot be taken",
       &leftHolds1,
       2,
       Control::Part,
       5,
       Act::Refuse,
       Refusal::A,
       1,
       0,
       {}},
      {"a held head onto a lone body",
       &leftHolds1,
       1,
       Control::Part,
       4,
       Act::Put,
       Refusal::None,
       3,
       1,
       {219, 295}},
      {"a held head not onto a body that has one",
       &leftHolds1,
       1,
       Control::Part,
       5,
       Act::Refuse,
       Refusal::A,
       1,
       0,
       {}},
      {"a held head, a click on a head",
       &leftHolds1,
       1,
       Control::Part,
       2,
       Act::Refuse,
       Refusal::A,
       1,
       0,
       {}},
      {"the bowl takes a held head",
       &leftHolds1,
       1,
       Control::Bowl,
       0,
       Act::Put,
       Refusal::None,
       4,
       kBowl,
       {399, 185}},
      {"the bowl, nothing held anywhere: silent",
       &start,
       1,
       Control::Bowl,
       0,
       Act::Refuse,
       Refusal::C,
       0,
       0,
       {}},
      {"the bowl without a hand: silent",
       &inBowl3,
       0,
       Control::Bowl,
       0,
       Act::Refuse,
       Refusal::C,
       0,
       0,
       {}},
      {"either hand takes the bowl's head by the head",
       &inBowl3,
       1,
       Control::Part,
       3,
       Act::Take,
       Refusal::None,
       2,
       kBowl,
       {399, 185}},
      {"... or the right one by the bowl",
       &inBowl3,
       2,
       Control::Bowl,
       0,
       Act::Take,
       Refusal::None,
       5,
       kBowl,
       {401, 186}},
      {"the bowl is full",
       &rightHolds2,
       2,
       Control::Bowl,
       0,
       Act::Put,
       Refusal::None,
       4,
       kBowl,
       {401, 186}},
      {"a head in the other hand is out of reach",
       &rightHolds2,
       1,
       Control::Part,
       2,
       Act::Refuse,
       Refusal::A,
       1,
       0,
       {}},
      // Phase 2: whole figurines, by a piece or by the legs; p = the stand, k = the figurine.
      {"left takes figurine 1 by its head: reach + f(1, 1)",
       &goal,
       1,
       Control::Figurine,
       3,
       Act::Take,
       Refusal::None,
       2,
       1,
       {229, 427}},
      {"right takes figurine 2 by the middle legs: reach + f(2, 2)",
       &goal,
       2,
       Control::Figurine,
       5,
       Act::Take,
       Refusal::None,
       2,
       2,
       {518, 420}},
      {"right takes figurine 3: reach + f(3, 3)",
       &goal,
       2,
       Control::Figurine,
       2,
       Act::Take,
       Refusal::None,
       2,
       3,
       {781, 376}},
      {"no hand selected, a figurine",
       &goal,
       0,
       Control::Figurine,
       3,
       Act::Refuse,
       Refusal::B,
       1,
       0,
       {}},
      {"left never reaches stand 3 in phase 2",
       &goal,
       1,
       Control::Figurine,
       6,
       Act::Refuse,
       Refusal::B,
       1,
       0,
       {}},
      {"a held figurine only onto an empty stand",
       &leftHoldsF1,
       1,
       Control::Figurine,
       5,
       Act::Refuse,
       Refusal::B,
       1,
       0,
       {}},
      {"a held figurine onto empty stand 1: reach - f(1, 1)",
       &leftHoldsF1,
       1,
       Control::Figurine,
       4,
       Act::Put,
       Refusal::None,
       3,
       1,
       {229, 427}},
      {"an empty stand with an empty hand",
       &inBowlF3,
       2,
       Control::Figurine,
       6,
       Act::Refuse,
       Refusal::B,
       1,
       0,
       {}},
      {"the figurine in the bowl clicked is the bowl's take",
       &inBowlF3,
       2,
       Control::Figurine,
       2,
       Act::Take,
       Refusal::None,
       5,
       kBowl,
       {400, 188}},
      {"the figurine in the bowl with a full hand",
       &inBowlF3,
       1,
       Control::Figurine,
       2,
       Act::Refuse,
       Refusal::B,
       1,
       0,
       {}},
      {"the full bowl refuses a put, with sound in phase 2",
       &inBowlF3,
       1,
       Control::Bowl,
       0,
       Act::Refuse,
       Refusal::C,
       1,
       0,
       {}},
      {"the bowl puts a figurine",
       &leftHoldsF1,
       1,
       Control::Bowl,
       0,
       Act::Put,
       Refusal::None,
       4,
       kBowl,
       {400, 187}},
      // Each phase's controls only: no stand emptied while heads move, no figurine split after.
      {"a figurine click while heads move",
       &start,
       1,
       Control::Figurine,
       1,
       Act::Refuse,
       Refusal::B,
       1,
       0,
       {}},
      {"a piece click on whole figurines",
       &goal,
       1,
       Control::Part,
       3,
       Act::Refuse,
       Refusal::A,
       1,
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Decision d = decide(*c.board, c.hand, c.control, c.num);
    EXPECT_EQ(d.act, c.act);
    EXPECT_EQ(d.refusal, c.refusal);
    EXPECT_EQ(d.sound, c.sound);
    // A take is checked by where it comes from and a put by where it goes. In refused rows the
    // place 0 and the empty target are fillers that nothing compares.
    if (c.act == Act::Take) {
      EXPECT_EQ(d.from, c.place);
    }
    if (c.act == Act::Put) {
      EXPECT_EQ(d.to, c.place);
    }
    if (c.act != Act::Refuse) {
      EXPECT_EQ(d.target, c.target);
    }
  }
}

// The table is read as f(k, p) for a take and f(p, k) for a put, with k the figurine and p the
// stand. Only a figurine away from the stand of its own number can tell the two readings apart.
TEST(FigurinesRulesTest, AFigurinesTripReadsTheOffsetTableBothWays) {
  // Figurine 2 (head 1, body 5) onto and off stand 2 by the left hand, and figurine 1 taken from
  // stand 2: the take adds f(k, p), the put subtracts f(p, k).
  Board b = make({}, {3, 4}, {2, 6}, {1, 5}, {}, {}, true);
  // Piece 3 is the head of figurine 1, which stands on stand 2. The right hand's reach there is
  // (518, 420) and f(1, 2) is (0, -24), so the hand goes to y 396.
  const Decision takeF1 = clickFigurine(b, 2, 3);
  EXPECT_EQ(takeF1.figurine, 1);
  EXPECT_EQ(takeF1.target, (pf::Vec2{518, 420 - 24}));
  Board empty1 = make({}, {}, {2, 6}, {1, 5}, {3, 4}, {}, true);
  // Number 4 names the legs of stand 1 here, although body 4 itself is in the right hand. The left
  // hand holds figurine 2, and the put subtracts -24, which gives y 427 + 24 = 451.
  const Decision putF2 = clickFigurine(empty1, 1, 4);
  EXPECT_EQ(putF2.figurine, 2);
  // f(p, k) with p = stand 1 and k = figurine 2 read as figurine 1 on stand 2: (0, -24).
  EXPECT_EQ(putF2.target, (pf::Vec2{229, 427 + 24}));
  // Applying the decision moves head and body together: stand 1 gets {1, 5}, the left hand is
  // emptied and the right hand keeps its figurine.
  apply(empty1, putF2);
  EXPECT_EQ(empty1, make({1, 5}, {}, {2, 6}, {}, {3, 4}, {}, true));
}

// The two checks ask different things. The goal of phase 1 wants every head with its own body,
// wherever the pair is, while the win wants the right pair on each stand.
TEST(FigurinesRulesTest, OnlyWholeFigurinesEndTheHeadsAndOnlyTheSolutionWins) {
  struct Case {
    const char* what;
    Board board;
    bool goal;
    bool won;
  };
  // The last row shows a difference that matters to callers: the goal check reads each list in
  // order and misses {6, 2}, while the win check accepts it. Lists must therefore be sorted before
  // the goal is tested.
  const Case cases[] = {
      {"the start", startingBoard(), false, false},
      {"every body with its head", phaseOneGoal(), true, false},
      {"two heads home, one in the bowl", make({3, 4}, {1, 5}, {6}, {}, {}, {2}, false), false,
       false},
      {"a figurine in a hand counts as whole", make({}, {1, 5}, {2, 6}, {3, 4}, {}, {}, true), true,
       false},
      {"the solution", solvedBoard(), true, true},
      {"the solution's stands with unsorted lists", make({6, 2}, {4, 3}, {5, 1}, {}, {}, {}, true),
       false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(meetsPhaseOneGoal(c.board), c.goal);
    EXPECT_EQ(solved(c.board), c.won);
  }
}

// Both functions return the pieces whose place differs from a target board, in ascending order:
// the start for a reset, the solution for a skip. A piece already in place is not faded.
TEST(FigurinesRulesTest, AResetFadesWhatLeftItsStartAndASkipWhatIsOffTheSolution) {
  struct Case {
    const char* what;
    Board board;
    std::vector<int> reset;
    std::vector<int> skip;
  };
  // At the goal of phase 1 the bodies have not left their stands, so a reset fades heads 1, 2 and
  // 3 only. With figurines 1 and 2 on their solution stands and figurine 3 in the bowl, a skip
  // fades just its pieces 2 and 6.
  const Case cases[] = {
      {"the start", startingBoard(), {}, {1, 2, 3, 4, 5, 6}},
      {"a lone body is unmoved; a held head moved",
       make({4}, {2, 5}, {3, 6}, {1}, {}, {}, false),
       {1},
       {1, 2, 3, 4, 5, 6}},
      {"the heads' goal", phaseOneGoal(), {1, 2, 3}, {1, 2, 3, 4, 5, 6}},
      {"one figurine home, one in the bowl",
       make({}, {3, 4}, {1, 5}, {}, {}, {2, 6}, true),
       {1, 2, 3, 4, 5, 6},
       {2, 6}},
      {"the solution", solvedBoard(), {1, 2, 3, 4, 5, 6}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(movedFromStart(c.board), c.reset);
    EXPECT_EQ(offSolution(c.board), c.skip);
  }
}

// An empty place is saved as [0] and not as an empty list, and the phase flag follows the six
// places. A board that breaks any rule is replaced by the start as a whole; no attempt is made to
// keep its good places.
TEST(FigurinesRulesTest, ASavedBoardReadsBackAndADamagedOneAsTheStart) {
  const Board mid = make({}, {1, 5}, {2, 6}, {3, 4}, {}, {}, true);
  const auto saved = newBoard(mid);
  EXPECT_EQ(rt::dumpJson(rt::Value(saved)), "[[0],[1,5],[2,6],[3,4],[0],[0],true]");
  bool intact = false;
  // The second argument reports whether the saved board was accepted, which the returned board
  // alone cannot tell when it equals the start.
  EXPECT_EQ(readBoard(*saved, &intact), mid);
  EXPECT_TRUE(intact);
  const char* const damaged[] = {
      "[]",
      "[[1,4],[2,5],[3,6],[0],[0],[0]]",          // no phase flag: reads as phase 1, fine
      "[[1,4],[2,5],[3,6],[0],[0],[1],false]",    // head 1 twice
      "[[1,4],[2,5],[6],[0],[0],[0],false]",      // head 3 nowhere
      "[[4],[2,5],[3,6],[1,5],[0],[0],false]",    // a pair held while heads move
      "[[5,1],[2,4],[3,6],[0],[0],[0],false]",    // a body off its stand while heads move
      "[[1,4],[2,5],[3,6],[0],[0],[0.5],false]",  // not a piece
      "[[1,4],[2,5],[3,6],[0],[0],[\"x\"],false]",
      "[[0],[2,5],[3,6],[1,4],[0],[0],true]",  // a head on the wrong body in phase 2
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    rt::Value v;
    std::string err;
    // Each text has to be valid JSON holding a table, so that what is turned down below is turned
    // down by the board's rules and not by the parser.
    ASSERT_TRUE(rt::parseJsonText(text, v, err) && v.isTable()) << err;
    // Set to true before each call, so a false afterwards can only have been written by readBoard.
    intact = true;
    const Board b = readBoard(*v.table(), &intact);
    // The second line is the only whole one: a missing flag is phase 1.
    EXPECT_EQ(intact, std::string(text) == damaged[1]);
    // This holds for the accepted text as well, since its six places spell out the starting
    // layout. Only the flag tells acceptance from replacement.
    EXPECT_EQ(b, startingBoard());
  }
}

// The table is played click by click through the same rules a player meets, so a change to reach,
// phases or pairs that breaks the stored solution shows up here at the click that fails.
TEST(FigurinesRulesTest, TheSolutionTablePlayedThroughTheRulesWins) {
  Board b = startingBoard();
  int hand = 0;
  bool turned = false;
  for (const Click& click : solution()) {
    SCOPED_TRACE(click.code());
    const std::string control = click.control;
    const int n = click.num;
    if (control == "ClickHand") {
      // Clicking the selected hand again deselects it, and clicking the other one switches over.
      // No decision is made for a hand click, so the rest of the loop is skipped.
      hand = hand == n ? 0 : n;
      continue;
    }
    const Decision d = control == "ClickPart"       ? clickPart(b, hand, n)
                       : control == "ClickFigurine" ? clickFigurine(b, hand, n)
                                                    : clickBowl(b, hand);
    // The test stops at the first refused click, because every later click counts on the board
    // this one should have produced.
    ASSERT_NE(d.act, Act::Refuse);
    // The bowl serves both phases, so only piece and figurine clicks are held to the phase they
    // belong to.
    if (control != "ClickBowl") {
      ASSERT_EQ(control == "ClickFigurine", b.phase2) << "the controls of the phase";
    }
    apply(b, d);
    // Sorting comes before the goal check, which reads each stand's list in order. A head put onto
    // a lone body may otherwise leave a list such as {4, 3}, and the turn to phase 2 would be
    // missed.
    sortStands(b);
    if (!b.phase2 && meetsPhaseOneGoal(b)) {
      b.phase2 = true;
      turned = true;
    }
    // The addresses are compared to find the last entry, which works because the loop runs over
    // the table by reference. The board must be solved at that click and at no earlier one.
    EXPECT_EQ(solved(b), &click == &solution().back());
  }
  // Shows that the phase change happened within the play and that the win was not reached some
  // other way.
  EXPECT_TRUE(turned);
  EXPECT_EQ(b, solvedBoard());
}

}  // namespace
}  // namespace qv::level1::figurines
