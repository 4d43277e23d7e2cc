// The trap floor of the ruins: a figure led from its start square across 26 tiles, one step at
// a time onto a tile beside it; a tile off the safe path springs its trap and sends the figure
// back to the start. The crossing reveals the all-seeing eye.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "levels/common/mg_frame/mg_frame.h"
#include "runtime/value.h"
#include "shared/solvers.h"

namespace qv::level4::passtrap {

inline constexpr int kTiles = 26;
inline constexpr int kSteps = 16;
// The counter once the figure has crossed.
inline constexpr int kCrossed = kSteps + 1;

struct Tile {
  double x, y;
  int kind;  // the trap it springs: 1 hides the figure at once, 2 and 3 after their frames
};
// Where the figure stands on each tile, in the game's space, and the tile's trap.
inline constexpr std::array<Tile, kTiles> kTileTable = {{
    {217, 84, 2},  {338, 84, 3},  {459, 84, 3},  {580, 84, 3},  {699, 84, 3},  {97, 202, 3},
    {218, 204, 2}, {338, 204, 2}, {459, 204, 3}, {580, 204, 1}, {699, 204, 1}, {820, 204, 2},
    {219, 323, 2}, {338, 323, 2}, {460, 324, 1}, {580, 324, 1}, {699, 324, 1}, {819, 324, 2},
    {98, 443, 1},  {218, 443, 2}, {337, 443, 3}, {458, 443, 1}, {580, 443, 1}, {700, 443, 2},
    {820, 443, 2}, {700, 563, 2},
}};
inline constexpr double kStartX = 97, kStartY = 323;
// The tiles to step on, in order.
inline constexpr std::array<int, kSteps> kSafePath = {13, 7, 8, 14, 15, 16, 10, 9,
                                                      3,  4, 5, 11, 17, 24, 25, 18};
// The tiles that take a click at each counter (1 to 16): those beside the figure's square that
// are not walked yet.
const std::vector<int>& clickableTiles(int counter);

std::string tile(int n);
const Tile& tileAt(int n);
// The tile the figure must step on at the counter (1 to 16).
int safeTile(int counter);

// The saved board: a list holding the step counter, 1 on the start square, k on the (k-1)-th
// safe tile, 17 crossed. A damaged counter reads as 1.
class Board {
 public:
  explicit Board(rt::TablePtr t) : t_(std::move(t)) {}
  int counter() const;
  void setCounter(int c);
  static rt::TablePtr at(int counter);

 private:
  rt::TablePtr t_;
};

mgframe::Config config();

// Pass-the-trap: the safe path's tile for the saved counter pressed while the tiles answer.
solve::Solver solver();

}  // namespace qv::level4::passtrap
