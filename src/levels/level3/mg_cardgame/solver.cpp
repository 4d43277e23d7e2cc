// The card game as a player plays it: in the player's turn, the card that the rules say makes
// something happen, else the one that builds the biggest pile.
#include "levels/level3/mg_cardgame/mg_cardgame.h"

namespace qv::level3::cardgame {

namespace {

// Shorter than any step of the table: a deal's card takes 1.3 s, a laid card's flight 1 s.
constexpr double kWatch = 0.25;

// A board of its own with the same hands and piles, to try a card on.
Board copyOf(const Board& b) {
  Board copy(Board::newGame());
  for (int side : {kPlayer, kGuardian}) {
    for (int slot = 1; slot <= kSlots; ++slot) copy.setHand(side, slot, b.hand(side, slot));
    for (int kind = kTree; kind <= kSphere; ++kind) copy.setCount(side, kind, b.count(side, kind));
  }
  return copy;
}

}  // namespace

int playerSlot(const Board& b) {
  int best = 0;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const int kind = b.hand(kPlayer, slot);
    if (kind == kEmpty) continue;
    Board tried = copyOf(b);
    const Laid laid = layCard(tried, kPlayer, slot);
    if (ruleTest(tried, kPlayer, laid.kind).action != Action::kNone) return slot;
    if (best == 0 || b.count(kPlayer, kind) > b.count(kPlayer, b.hand(kPlayer, best))) best = slot;
  }
  return best;
}

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    const auto state = solve::savedBoard(ctx, kEvent);
    if (!state) return {solve::wait(kWatch)};
    const int slot = playerSlot(Board(state));
    if (slot == 0) return {solve::wait(kWatch)};
    const std::string hand = handCard(kPlayer, slot);
    // Only where a press lands on the card itself: while the table moves, the lock lies over it.
    const auto at = ctx.pf.pointer.centreOf(hand);
    if (!solve::takesInput(ctx, hand) || !at || ctx.pf.pointer.objectAt(at->x, at->y) != hand ||
        ctx.pf.anim.running(hand, pf::Channel::Position))
      return {solve::wait(kWatch)};
    // A round can end on the very board it began with (each side burning the other's new card,
    // the deck dealing the same kinds again), so a laid card may save nothing new: watch on.
    return {solve::click(hand), solve::wait(kWatch)};
  };
}

}  // namespace qv::level3::cardgame
