// The stained glass's star map as data: the 32 stars where they stand in the star layer, the
// three constellations with their target lines, the pan's step and bounds, the picture of a line
// between two stars, and the skip's slide time.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace qv::level2::stainedglass {

inline constexpr int kStars = 32;
inline constexpr int kStages = 3;
// The stage saved while the final slide runs, after the third constellation.
inline constexpr int kFinalStage = kStages + 1;

// Star n stands at [n - 1]; no two share an x or a y.
extern const std::array<pf::Vec2, kStars> kStarTable;
pf::Vec2 starAt(int n);

// A line between two stars, the smaller number first.
using Line = std::pair<int, int>;
Line lineOf(int a, int b);

struct Constellation {
  int first, last;  // its stars
  std::vector<Line> lines;
};
// Stage 1 to 3.
const Constellation& constellation(int stage);
bool isTarget(int stage, Line l);

// One pan step moves 3 px on one axis; a value is taken only strictly inside its axis's bounds.
inline constexpr double kPanStep = 3;
struct Axis {
  double lo, hi;
};
inline constexpr Axis kPanX{-1056, 125};
inline constexpr Axis kPanY{-402, 433};
inline bool inside(const Axis& a, double v) {
  return v > a.lo && v < a.hi;
}
// Arrow 1 adds 3 to x, arrow 2 takes 3 from it, arrows 3 and 4 do the same with y.
struct ArrowStep {
  bool onX;
  double delta;
};
ArrowStep arrowStep(int arrow);

// The picture of a line: at the floored midpoint of its stars, scaled by its floored length and
// turned by its angle from the vertical, the same for either order of the two stars.
struct LineGeometry {
  double x, y, scale, angle;
};
LineGeometry lineGeometry(int a, int b);

// The pan that brings the stage's constellation under the magnifier, as the layout places the
// star layer on the glass and the magnifier over it (stage 3 lies there at the start), clear of
// the arrows and the inventory bar below.
pf::Vec2 panUnderMagnifier(int stage);

// The skip's slide of the map back to x 0, by the distance it has to go.
double skipSlideTime(double panX);

}  // namespace qv::level2::stainedglass
