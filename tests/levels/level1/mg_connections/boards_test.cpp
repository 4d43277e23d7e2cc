// The boards as data: the slot search, a card's move with the card it displaces, the solution
// test, the solved board a skip writes from whatever the player left, and a saved board read
// back whatever it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level1/mg_connections/boards.h"
#include "runtime/json.h"

namespace qv::test {
namespace {

using level1::connections::Placement;
using level1::connections::SlotRef;

Placement emptyOf(int s) {
  return level1::connections::startingModel().boards[static_cast<std::size_t>(s) - 1];
}

TEST(ConnectionsBoards, TheSlotSearchTakesTheFirstSlotWithinReachColumnsFirst) {
  struct Case {
    const char* what;
    int board;
    pf::Vec2 at;
    std::optional<SlotRef> slot;
  };
  const Case cases[] = {
      {"on a centre", 1, {559, 269}, SlotRef{2, 1}},
      {"80 px right of a centre", 1, {140 + 80, 277}, SlotRef{1, 1}},
      {"80 px below a centre", 3, {904, 390 + 80}, SlotRef{5, 1}},
      {"48, 64: 80 px on a slant", 2, {529 + 48, 297 + 64}, SlotRef{2, 1}},
      {"81 px from the nearest centre", 3, {904 + 81, 390}, std::nullopt},
      {"in the pool", 1, {210, 580}, std::nullopt},
      // Board 3's first column has its two slots 117 px apart: between them both are in reach,
      // and the earlier slot wins. No two columns of any board lie that close.
      {"two slots in reach", 3, {145, 448}, SlotRef{1, 1}},
      {"the later of two slots only", 3, {148, 507 + 20}, SlotRef{1, 2}},
      {"the later column only", 3, {255, 390}, SlotRef{2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(level1::connections::slotNear(c.board, c.at), c.slot);
  }
}

TEST(ConnectionsBoards, APlacedCardMovesOutOfItsOldSlotAndDisplacesTheCardInItsNewOne) {
  Placement p = emptyOf(1);
  EXPECT_EQ(level1::connections::placeCard(p, 3, {1, 1}), 0);
  EXPECT_EQ(level1::connections::placeCard(p, 5, {1, 2}), 0);
  // Card 3 onto card 5's slot: 3's old slot is freed, 5 goes back to the pool.
  EXPECT_EQ(level1::connections::placeCard(p, 3, {1, 2}), 5);
  EXPECT_EQ(p.slots[0], (std::vector<int>{0, 3, 0}));
  EXPECT_EQ(p.column[2], 1);
  EXPECT_EQ(p.column[4], 0);
  // Onto the slot it already holds: it stays, nothing is displaced.
  EXPECT_EQ(level1::connections::placeCard(p, 3, {1, 2}), 0);
  EXPECT_EQ(p.slots[0], (std::vector<int>{0, 3, 0}));
  level1::connections::poolCard(p, 3);
  EXPECT_FALSE(p.anyPlaced());
  EXPECT_EQ(p.column[2], 0);
}

TEST(ConnectionsBoards, ABoardIsSolvedWithEveryCardInItsColumnWhateverItsSlot) {
  struct Case {
    const char* what;
    int board;
    std::vector<std::vector<int>> slots;
    bool solved;
  };
  const Case cases[] = {
      {"the solution's slots", 1, {{3, 5, 7}, {1, 4, 6}, {2, 8}}, true},
      {"other slots of the right columns", 1, {{7, 3, 5}, {6, 1, 4}, {8, 2}}, true},
      {"two cards swapped between columns", 1, {{3, 5, 1}, {7, 4, 6}, {2, 8}}, false},
      {"one card still in the pool", 1, {{3, 5, 7}, {1, 4, 6}, {2, 0}}, false},
      {"board 3 in other slots", 3, {{6, 1}, {4}, {5}, {3}, {2}}, true},
      {"board 2, one card short", 2, {{2, 3, 0}, {1}, {4}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Placement p = emptyOf(c.board);
    for (std::size_t col = 0; col < c.slots.size(); ++col)
      for (std::size_t i = 0; i < c.slots[col].size(); ++i)
        if (c.slots[col][i] != 0)
          level1::connections::placeCard(p, c.slots[col][i],
                                         {static_cast<int>(col) + 1, static_cast<int>(i) + 1});
    EXPECT_EQ(level1::connections::solved(p, c.board), c.solved);
  }
}

// Every card of the board stands in exactly one slot of its solution column.
void expectEachCardOnce(const Placement& p, int s) {
  const auto& g = level1::connections::board(s);
  for (int card = 1; card <= g.cards(); ++card) {
    int seen = 0;
    for (const auto& column : p.slots)
      seen += static_cast<int>(std::count(column.begin(), column.end(), card));
    EXPECT_EQ(seen, 1) << "card " << card;
    EXPECT_EQ(p.columnHolding(card), g.solutionColumn(card)) << "card " << card;
    EXPECT_EQ(p.column[static_cast<std::size_t>(card) - 1], g.solutionColumn(card));
  }
}

TEST(ConnectionsBoards, TheSolvedListsHoldEachCardOnceAndKeepTheCardsInTheirRightColumn) {
  struct Case {
    const char* what;
    int board;
    std::vector<std::vector<int>> left;      // as the player left it
    std::vector<std::vector<int>> expected;  // the solved lists
  };
  const Case cases[] = {
      {"nothing placed: the solution",
       1,
       {{0, 0, 0}, {0, 0, 0}, {0, 0}},
       {{3, 5, 7}, {1, 4, 6}, {2, 8}}},
      // 7 and 3 lie in each other's solved slots, 5 in its own: a card-by-card swap would
      // write 3 twice; each keeps where it lies.
      {"cards in each other's solved slots",
       1,
       {{7, 5, 3}, {0, 0, 0}, {0, 0}},
       {{7, 5, 3}, {1, 4, 6}, {2, 8}}},
      {"a cycle of three", 1, {{5, 7, 3}, {4, 6, 1}, {8, 2}}, {{5, 7, 3}, {4, 6, 1}, {8, 2}}},
      // 5 kept in slot 1; 3, whose solved slot that is, takes 5's solved slot, 7 its own.
      {"one kept card on another's slot",
       1,
       {{5, 0, 0}, {0, 0, 0}, {0, 0}},
       {{5, 3, 7}, {1, 4, 6}, {2, 8}}},
      // Wrong cards in a column go; the right ones stay where they lie.
      {"wrong cards among right ones",
       1,
       {{1, 0, 3}, {5, 4, 0}, {0, 2}},
       {{7, 5, 3}, {1, 4, 6}, {8, 2}}},
      {"board 2 half placed", 2, {{0, 5, 2}, {4}, {0}}, {{3, 5, 2}, {1}, {4}}},
      {"board 3 swapped", 3, {{6, 1}, {0}, {0}, {0}, {0}}, {{6, 1}, {4}, {5}, {3}, {2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Placement left = emptyOf(c.board);
    for (std::size_t col = 0; col < c.left.size(); ++col)
      for (std::size_t i = 0; i < c.left[col].size(); ++i)
        if (c.left[col][i] != 0)
          level1::connections::placeCard(left, c.left[col][i],
                                         {static_cast<int>(col) + 1, static_cast<int>(i) + 1});
    const Placement out = level1::connections::solvedPlacement(c.board, left);
    EXPECT_EQ(out.slots, c.expected);
    expectEachCardOnce(out, c.board);
  }
}

TEST(ConnectionsBoards, EveryArrangementOfAColumnSkipsToEachCardOnce) {
  // Board 1's first column in every order of its three cards, with the other slots empty or
  // filled by wrong cards.
  std::vector<int> cards = {3, 5, 7};
  std::sort(cards.begin(), cards.end());
  do {
    for (int wrong : {0, 1, 8}) {
      Placement left = emptyOf(1);
      level1::connections::placeCard(left, cards[0], {1, 1});
      level1::connections::placeCard(left, cards[1], {1, 2});
      if (wrong != 0)
        level1::connections::placeCard(left, wrong, {1, 3});
      else
        level1::connections::placeCard(left, cards[2], {1, 3});
      SCOPED_TRACE(std::to_string(cards[0]) + std::to_string(cards[1]) + " wrong " +
                   std::to_string(wrong));
      const Placement out = level1::connections::solvedPlacement(1, left);
      expectEachCardOnce(out, 1);
      EXPECT_EQ(out.slots[0][0], cards[0]);
      EXPECT_EQ(out.slots[0][1], cards[1]);
    }
  } while (std::next_permutation(cards.begin(), cards.end()));
}

TEST(ConnectionsBoards, ASavedBoardReadsBackAndDamageReadsAsTheStart) {
  level1::connections::Model m = level1::connections::startingModel();
  level1::connections::placeCard(m.boards[0], 3, {1, 2});
  m.current = 2;
  (*m.notes)[0] = 1;
  const auto state = level1::connections::newState(m);
  EXPECT_EQ(rt::dumpJson(rt::Value(state)),
            "[[0,0,1,0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0,0],2,[[0,3,0],[0,0,0],[0,0]],"
            "[[0,0,0],[0],[0]],[[0,0],[0],[0],[0],[0]],[1,0,0]]");
  const level1::connections::Model back = level1::connections::readState(*state);
  EXPECT_EQ(back.boards[0].slots, m.boards[0].slots);
  EXPECT_EQ(back.current, 2);
  EXPECT_EQ(back.notes, m.notes);

  struct Case {
    const char* what;
    const char* json;
    int current;
    std::vector<std::vector<int>> board1;
  };
  const Case damaged[] = {
      {"not a board", "{\"x\":1}", 1, {{0, 0, 0}, {0, 0, 0}, {0, 0}}},
      {"a board out of range", "[[],[],[],9]", 1, {{0, 0, 0}, {0, 0, 0}, {0, 0}}},
      {"unknown cards and a card twice",
       "[[],[],[],1,[[3,99,3],[-1,\"x\",0],[3]]]",
       1,
       {{3, 0, 0}, {0, 0, 0}, {0, 0}}},
      {"a short column list", "[[],[],[],3,[[7]]]", 3, {{7, 0, 0}, {0, 0, 0}, {0, 0}}},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.what);
    rt::Value v;
    std::string error;
    ASSERT_TRUE(rt::parseJsonText(c.json, v, error) && v.isTable()) << error;
    const level1::connections::Model read = level1::connections::readState(*v.table());
    EXPECT_EQ(read.current, c.current);
    EXPECT_EQ(read.boards[0].slots, c.board1);
  }
  // The solved board a skip writes has no notes field: no note shows on it.
  rt::Value skipped;
  std::string error;
  ASSERT_TRUE(rt::parseJsonText("[[],[],[],3]", skipped, error));
  EXPECT_FALSE(level1::connections::readState(*skipped.table()).notes.has_value());
}

}  // namespace
}  // namespace qv::test
