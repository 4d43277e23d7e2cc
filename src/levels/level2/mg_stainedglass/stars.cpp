/*
 * Answers questions about the star map from constant tables and keeps no state, so calls may come
 * in any order. Stars and stages count from 1 and are shifted to table indexes here. Lines are
 * matched as ordered pairs, so two stars in either order go through lineOf before isTarget can
 * find their line.
 */
#include "levels/level2/mg_stainedglass/stars.h"

#include <algorithm>
#include <cmath>

namespace qv::level2::stainedglass {

namespace {

// The picture "connection" is drawn 0.00426 of its size per pixel of the line's length, and
// stands 0.48 rad off the vertical.
constexpr double kScalePerPixel = 0.00426;
constexpr double kPictureAngle = 0.48;

// Each pair has its smaller star first, as lineOf makes it; a pair written the other way round
// would not be matched.
const std::array<Constellation, kStages> kConstellations{{
    {25, 32, {{25, 28}, {26, 27}, {26, 28}, {27, 29}, {28, 30}, {28, 31}, {29, 32}, {31, 32}}},
    {15,
     24,
     {{15, 17},
      {15, 18},
      {16, 17},
      {16, 19},
      {16, 21},
      {18, 19},
      {18, 24},
      {19, 20},
      {20, 21},
      {20, 24},
      {21, 22},
      {21, 23}}},
    {1,
     14,
     {{1, 2},
      {1, 3},
      {2, 5},
      {3, 4},
      {4, 5},
      {4, 7},
      {5, 9},
      {5, 12},
      {6, 7},
      {6, 8},
      {6, 11},
      {9, 11},
      {10, 11},
      {10, 13},
      {12, 14},
      {13, 14}}},
}};

}  // namespace

const std::array<pf::Vec2, kStars> kStarTable{{
    {-199, -222}, {-169, -184}, {-248, -119}, {-146, -103}, {-51, -168},  {-123, -34},
    {-211, 64},   {-108, 61},   {61, 58},     {185, 46},    {119, -49},   {106, -173},
    {156, -146},  {212, -295},  {853, 308},   {1049, 311},  {966, 249},   {953, 199},
    {1012, 195},  {1094, 227},  {1167, 307},  {1235, 385},  {1244, 298},  {1062, 39},
    {1023, -221}, {1193, -422}, {1176, -475}, {1109, -459}, {1124, -508}, {1155, -538},
    {1003, -439}, {1082, -603},
}};

// n must be 1 to 32: nothing checks it, and 0 would wrap to a huge index.
pf::Vec2 starAt(int n) {
  return kStarTable[static_cast<std::size_t>(n - 1)];
}

Line lineOf(int a, int b) {
  return {std::min(a, b), std::max(a, b)};
}

const Constellation& constellation(int stage) {
  return kConstellations[static_cast<std::size_t>(std::clamp(stage, 1, kStages) - 1)];
}

// The range is tested first because constellation clamps: stage 4, the final slide, would
// otherwise answer for stage 3.
bool isTarget(int stage, Line l) {
  if (stage < 1 || stage > kStages) return false;
  const auto& lines = constellation(stage).lines;
  return std::find(lines.begin(), lines.end(), l) != lines.end();
}

ArrowStep arrowStep(int arrow) {
  return {arrow <= 2, arrow % 2 == 1 ? kPanStep : -kPanStep};
}

LineGeometry lineGeometry(int a, int b) {
  const pf::Vec2 p = starAt(a), q = starAt(b);
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // The angle from the vertical, positive when the line runs down to the right.
  double fromVertical = length > 0 ? std::acos(std::fabs(dy) / length) : 0;
  // Stars 25 and 28: dx 86, dy -238, length 253.06. The midpoint is (1066, -340), the scale
  // 0.00426 * 253 = 1.078, and as dx * dy is negative the angle is -0.347 - 0.48 = -0.827.
  if (!(dx * dy > 0)) fromVertical = -fromVertical;
  return {std::floor((p.x + q.x) / 2), std::floor((p.y + q.y) / 2),
          kScalePerPixel * std::floor(length), fromVertical - kPictureAngle};
}

// Multiples of kPanStep, since the solver compares pans exactly: -1053 is 351 steps from 0, still
// inside the bound of -1056.
pf::Vec2 panUnderMagnifier(int stage) {
  const pf::Vec2 pans[] = {{-1053, 330}, {-1053, -291}, {0, 0}};
  return pans[std::clamp(stage, 1, kStages) - 1];
}

// A pan of -1053 gives 0.84, cut to 0.7; a map already at 0 still takes 0.3.
double skipSlideTime(double panX) {
  return std::clamp(std::fabs(panX) * 0.0008, 0.3, 0.7);
}

}  // namespace qv::level2::stainedglass
