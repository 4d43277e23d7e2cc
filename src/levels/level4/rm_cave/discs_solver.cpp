// The roots' discs as a player solves them: the discs in the order 1 to 4, each not yet at a
// whole turn gripped near its centre and turned the short way to one, once the earlier discs
// have carried it along (disc 1 brought home first puts the others back at their rest places).
#include <cmath>
#include <numbers>

#include "levels/level4/rm_cave/rm_cave.h"

namespace qv::level4::cave {

namespace {

// How far from the disc's centre the hand grips it.
constexpr double kGrip = 25;

pf::Vec2 around(pf::Vec2 c, double angle) {
  // The discs' angles grow counter-clockwise on screen, with y growing downward.
  return {c.x + kGrip * std::cos(angle), c.y - kGrip * std::sin(angle)};
}

}  // namespace

solve::Solver discsSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, "win_roots");
    if (!board) return {};
    const double first = board->get(1).num(0);
    for (int k = 1; k <= kDiscs; ++k) {
      const double a = board->get(k).num(0);
      if (solved({a})) continue;
      if (!solve::takesInput(ctx, disc(k))) return {};
      // The short way to a whole turn, gripped and let go on either side of the disc's x axis,
      // so the pointer's angle never crosses the line where it jumps.
      const double d = std::remainder(-a, 2 * std::numbers::pi);
      const pf::Vec2 c = discCentre(k, first);
      return {solve::press(around(c, -d / 2)), solve::moveTo(around(c, d / 2)), solve::release()};
    }
    return {};
  };
}

}  // namespace qv::level4::cave
