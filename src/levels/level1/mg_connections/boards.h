// The detective board of Connections as data: each board's pool, its slot centres column by
// column and its solution, and the saved board read into a typed model and written back. The
// solution table is also what a player that solves the game by itself reads.
//
// The saved `state` (the entry "win_connections") holds eight fields: 1 to 3 the column of each
// card of boards 1 to 3 (0 for the pool), 4 the current board, 5 to 7 each board's column lists
// (the card in each slot, 0 for none), 8 the notes shown, one flag per board (absent on the
// solved board a skip writes).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/types.h"
#include "runtime/value.h"

namespace qv::level1::connections {

inline constexpr int kBoards = 3;
// A card dropped this close to a slot's centre (border included) lands in it.
inline constexpr double kReach = 80;

struct BoardGeometry {
  std::vector<pf::Vec2> pool;                // card 1, 2, …
  std::vector<std::vector<pf::Vec2>> slots;  // column 1, 2, …; slot 1, 2, … within it
  std::vector<std::vector<int>> solution;    // the cards of each column, in solved slot order
  int cards() const { return static_cast<int>(pool.size()); }
  // The column whose solution holds the card (0 for none).
  int solutionColumn(int card) const;
};

// Boards 1 to 3.
std::span<const BoardGeometry> boards();
const BoardGeometry& board(int s);

// Where the cards of one board lie: `column[p - 1]` for card p, `slots[c - 1][i - 1]` the card in
// slot i of column c.
struct Placement {
  std::vector<int> column;
  std::vector<std::vector<int>> slots;
  // The column whose list holds the card, 0 when none does (the card is drawn in the pool).
  int columnHolding(int card) const;
  int slotHolding(int card) const;  // its slot index there, 0 when none
  bool anyPlaced() const;
};

struct Model {
  std::array<Placement, kBoards> boards;
  int current = 1;
  std::optional<std::array<int, kBoards>> notes;  // absent on a skipped board
};

struct SlotRef {
  int column = 0;
  int slot = 0;
  bool operator==(const SlotRef&) const = default;
};

// The first slot of board s, column by column and slot by slot, within reach of the point.
std::optional<SlotRef> slotNear(int s, pf::Vec2 at);

// A card's move: into a slot (answering the card it displaces, 0 for none) or back to the pool.
int placeCard(Placement& p, int card, SlotRef target);
void poolCard(Placement& p, int card);

// Every card of the board in the column whose solution holds it; slots do not matter.
bool solved(const Placement& p, int s);

// The starting board: every card in the pool, board 1 current, no note shown.
Model startingModel();
// The solved board after a skip from `left`: every card in its solution column, each column
// list holding each of its cards exactly once; a card already in its right column keeps its
// slot, and each other card takes its solved slot where that is free, else the solved slot of
// the card that keeps its place there, else the first free slot.
Model solvedModel(const Model& left);
Placement solvedPlacement(int s, const Placement& left);
// The current board cleared, the rest as it was.
Model resetModel(const Model& now);

// Reads a saved board; whatever is missing or out of range reads as the starting board's.
Model readState(const rt::Table& state);
// Writes the model into the table's eight fields (the table itself is kept: it is the entry's).
void writeState(const Model& m, rt::Table& state);
rt::TablePtr newState(const Model& m);

}  // namespace qv::level1::connections
