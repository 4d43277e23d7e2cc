// The old well as a player solves it: the first ring not upright is gripped on its band and
// dragged round the centre by the turn that brings it to 0, all in one drag (a drag measures its
// turn from its start, up to half a turn either way).
#include <cmath>
#include <numbers>

#include "levels/level3/rm_desert/oldwell.h"
#include "levels/level3/rm_desert/rm_desert.h"
#include "platform/names.h"

namespace qv::level3::desert {

namespace {

// Where each ring's band lies from the centre along the picture's own x axis (its hit area).
constexpr double kGrip[kRings] = {-90, -60, -30};

// The ring's band centre on the field, turned with the picture: counter-clockwise on screen,
// with y growing downward.
pf::Vec2 grip(double angle, int n) {
  const double r = kGrip[n - 1];
  return {kRingCentre.x + r * std::cos(angle), kRingCentre.y - r * std::sin(angle)};
}

}  // namespace

solve::Solver oldWellSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kOldWellWin);
    if (!board) return {};
    for (int n = 1; n <= kRings; ++n) {
      const double a = normalizedAngle(board->get(n).num(0));
      if (std::abs(a) <= kTolerance) continue;
      if (!solve::takesInput(ctx, ring(n))) return {};
      const pf::Vec2 from = grip(ctx.pf.scene.getProp(ring(n), prop::angle).num(0), n);
      // The turn that takes the ring to 0, the short way round.
      const double d = std::remainder(-a, 2 * std::numbers::pi);
      const pf::Vec2 s = {std::floor(from.x) - kRingCentre.x, std::floor(from.y) - kRingCentre.y};
      // A turn counts positive when the pointer goes round counter-clockwise on screen.
      const pf::Vec2 c = {s.x * std::cos(d) + s.y * std::sin(d),
                          -s.x * std::sin(d) + s.y * std::cos(d)};
      const pf::Vec2 to = {kRingCentre.x + c.x + 0.5, kRingCentre.y + c.y + 0.5};
      return {solve::press(from), solve::moveTo(to), solve::release()};
    }
    return {};
  };
}

}  // namespace qv::level3::desert
