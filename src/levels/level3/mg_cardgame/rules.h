// The card game's rules over its saved board alone, with no scene and no clock: what a laid card
// leads to, each action's effect on the counts, the guardian's choice of card, the step that
// follows every action, who moves at an entry, and the order the deck deals in. The module asks
// these and plays out the answers on the table.
#pragma once

#include <array>
#include <optional>

#include "runtime/value.h"

namespace qv::level3::cardgame {

// Sides: the player sits below, the guardian above.
inline constexpr int kPlayer = 1;
inline constexpr int kGuardian = 2;
inline constexpr int kSlots = 2;
// Kinds: the deck deals the first three; a sphere is only won.
enum Kind { kEmpty = 0, kTree = 1, kAmulet = 2, kScroll = 3, kSphere = 4 };
inline constexpr int kDealtKinds = 3;
inline constexpr int kKinds = 4;
// Three spheres end a game.
inline constexpr int kWinSpheres = 3;

inline constexpr int other(int side) {
  return side == kPlayer ? kGuardian : kPlayer;
}

// The saved board, `{{hand, table}, {hand, table}}` with the player's side first: a hand of two
// slots (0 or a dealt kind) and a table of four counts by kind. The view reads and writes that
// very table, so every change is saved at once. What play cannot leave there reads safely: a
// slot outside the dealt kinds as empty, a count that is not a whole number as 0, a count out of
// range as the nearest that play leaves; a list missing or of the wrong length is written anew,
// with what reads so, at the next change of it.
class Board {
 public:
  explicit Board(rt::TablePtr state) : state_(std::move(state)) {}
  // `{{{0, 0}, {0, 0, 0, 0}}, {{0, 0}, {0, 0, 0, 0}}}`.
  static rt::TablePtr newGame();

  int hand(int side, int slot) const;
  void setHand(int side, int slot, int kind);
  int count(int side, int kind) const;
  void setCount(int side, int kind, int n);
  int emptySlots(int side) const;
  // Whether the saved table has the board's shape with every value one that play leaves.
  bool intact() const;
  const rt::TablePtr& state() const { return state_; }

 private:
  rt::Value part(int side, int which) const;
  rt::TablePtr ensurePart(int side, int which);
  rt::TablePtr state_;
};

// ---- a laid card ----

// What the test after a side's card leads to, first that applies: a take of the other side's
// sphere; a burn of the other side's pile of the kind just laid; a trade of four of that kind
// for a sphere; a burn by a standing pile of three (tree, amulet, scroll in this order).
enum class Action { kNone, kTake, kBurn, kTrade };
struct Outcome {
  Action action = Action::kNone;
  int kind = kEmpty;  // what burns or is traded
  bool operator==(const Outcome&) const = default;
};
Outcome ruleTest(const Board& b, int side, int laid);

// A card laid from a side's slot: the slot empties and the side's pile of its kind grows.
// Answers the kind (kEmpty, and nothing changes, from an empty slot) and the pile's new count.
struct Laid {
  int kind = kEmpty;
  int n = 0;
};
Laid layCard(Board& b, int side, int slot);

// Each action's effect on the counts. A burn empties the loser's pile of the kind; a take gives
// up one tree, amulet and scroll for one of the other side's spheres; a trade turns four of a
// kind into a sphere. Take and trade answer the winner's new sphere count.
void burn(Board& b, int winner, int kind);
int take(Board& b, int winner);
int trade(Board& b, int side, int kind);
// Applies an outcome of `ruleTest` for that side.
void apply(Board& b, int side, const Outcome& o);

// What follows an action (kNone included) of a side: after the player's the guardian moves;
// after the guardian's the hands are refilled, unless its take or trade gave it its third
// sphere, which leads to the win test.
enum class Step { kGuardianMoves, kRefill, kWinTest };
Step stepAfter(const Board& b, int side, Action a);

// ---- the guardian's move ----

// The move starts with the three-sphere tests: the player's third sphere ends the game before
// the guardian lays anything; the guardian's leads to the win test.
enum class Move { kThreeSpheres, kWinTest, kLay };
Move guardianMove(const Board& b);
// The slot the guardian lays, by its three rules (no random draw): while the player holds a
// sphere, a card of the one kind missing from its table (slot 1 first), or of either of two
// missing kinds from slot 2 only; else the first card of a kind it holds two or more of; else
// slot 1. Never an empty slot: 0 when the hand is empty.
int guardianSlot(const Board& b);

// ---- the win test ----

enum class Result { kPlaying, kPlayerWins, kGuardianWins };
Result winTest(const Board& b);

// ---- entries and deals ----

// Who moves when the table is drawn: the guardian (the player is a card short and it is not);
// a deal (the guardian short, or both equally short); every empty slot dealt in the deal's
// order (a hand that play never leaves, such as a game left during its first deal, resumed so
// that the guardian never lays from an empty slot); else the win test, and the player's turn.
enum class Entry { kGuardianMoves, kDeal, kFill, kWinTest };
Entry whoMoves(const Board& b);

struct Slot {
  int side = kPlayer;
  int slot = 1;
  bool operator==(const Slot&) const = default;
};
// The slot a deal starts with: the first empty one of player 1, player 2, guardian 1, guardian 2.
std::optional<Slot> firstDeal(const Board& b);
// The slot dealt after `dealt`, by turns: after a player's slot the guardian's first empty one;
// after the guardian's slot n the player's slot n + 1 (slot 1 when slot 2 is filled). None when
// the slot so found lies past slot 2 or is filled: the deal ends.
std::optional<Slot> nextDeal(const Board& b, Slot dealt);
// The slot a fill deals next: simply the first empty one.
inline std::optional<Slot> nextFill(const Board& b) {
  return firstDeal(b);
}

}  // namespace qv::level3::cardgame
