// The amulet charging at the catacombs' obelisk: three sides of sixteen two-state arrows, each
// with its pattern; the obelisk turned side to side, a timed stay at the top of a side to flip
// its arrows, and the amulet charged once all three sides match.
#pragma once

#include <array>
#include <string>

#include "levels/common/mg_frame/mg_frame.h"
#include "runtime/value.h"
#include "shared/solvers.h"

namespace qv::level3::amuletcharging {

inline constexpr int kSides = 3;
inline constexpr int kArrows = 16;
using Pattern = std::array<int, kArrows>;
// The arrow states each side must show (1: flipped).
inline constexpr std::array<Pattern, kSides> kPatterns = {{
    {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0},
    {1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0},
}};
struct Spot {
  double x, y;
};
// Each arrow's picture in state 0 and state 1, relative to its parent on the side; every side
// shares the table.
inline constexpr std::array<std::array<Spot, 2>, kArrows> kArrowsPos = {{
    {{{35, -1}, {132, -1}}},
    {{{120, 0}, {32, 0}}},
    {{{-1, 25}, {-1, 111}}},
    {{{1, 18}, {107, 125}}},
    {{{1, 120}, {1, 29}}},
    {{{117, 15}, {9, 123}}},
    {{{-1, 21}, {-2, 106}}},
    {{{132, 1}, {43, 1}}},
    {{{27, 1}, {117, 1}}},
    {{{1, 126}, {1, 33}}},
    {{{15, 136}, {124, 28}}},
    {{{0, 29}, {0, 123}}},
    {{{118, 117}, {10, 10}}},
    {{{1, 128}, {1, 33}}},
    {{{35, 2}, {128, 2}}},
    {{{125, 0}, {39, 0}}},
}};

std::string side(int s);
std::string arrow(int s, int j);
std::string interfaceArrow(int a);

// The saved board: the three sides' arrow states, then the side in view. A damaged board reads
// as 0 arrows and side 1, each number checked before it picks anything.
struct Board {
  explicit Board(rt::TablePtr t) : t_(std::move(t)) {}
  int state(int s, int j) const;
  void flip(int s, int j);
  int inView() const;
  void setInView(int s);
  bool matches(int s) const;
  bool allMatch() const;
  static rt::TablePtr fresh(int inView);
  static rt::TablePtr solved(int inView);

 private:
  rt::TablePtr t_;
};

mgframe::Config config();

// The side in view turned away from once it matches, else climbed, and at the top its first
// arrow off the pattern flipped; nothing to say once the amulet is charged.
solve::Solver solver();

}  // namespace qv::level3::amuletcharging
