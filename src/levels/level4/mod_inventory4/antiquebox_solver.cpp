/*
 * Works out the next single drag from the saved board, starting afresh on each call. The first
 * misplaced piece whose winning slot is empty goes there. When all such slots are held, the first
 * misplaced piece is sent home to free one.
 */
#include "levels/level4/mod_inventory4/inventory4.h"
#include "levels/level4/mod_inventory4/solvers.h"

namespace qv::level4::inventory4 {

solve::Solver antiqueBoxSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kBoxWin);
    if (!board) return {};
    // Takes off the offset that AntiqueBox::pointer adds, so the piece lands on the slot's centre.
    auto onField = [](pf::Vec2 p) {
      return pf::Vec2{p.x - kPointerOffset.x, p.y - kPointerOffset.y};
    };
    auto holder = [&](int slot) {
      for (int j = 1; j <= kPieces; ++j)
        if (board->get(j).num(0) == slot) return j;
      return 0;
    };
    int misplaced = 0;
    for (int i = 1; i <= kPieces; ++i) {
      const int slot = kWinningSlots[i - 1];
      if (board->get(i).num(0) == slot) continue;
      if (!misplaced) misplaced = i;
      // A slot another piece holds waits until that piece has moved on.
      if (holder(slot) != 0) continue;
      const auto from = ctx.pf.pointer.centreOf(piece(i));
      if (!from || !solve::takesInput(ctx, piece(i))) return {};
      return solve::dragAlong(*from, onField(kSlotPlaces[slot - 1]));
    }
    if (!misplaced) return {};
    // Pieces holding each other's slots: one of them goes home first.
    const auto from = ctx.pf.pointer.centreOf(piece(misplaced));
    if (!from || !solve::takesInput(ctx, piece(misplaced))) return {};
    // If pieces 1 and 2 have swapped slots, 1 goes home, then 2 can move, then 1.
    return solve::dragAlong(*from, onField(kPieceStarts[misplaced - 1]));
  };
}

}  // namespace qv::level4::inventory4
