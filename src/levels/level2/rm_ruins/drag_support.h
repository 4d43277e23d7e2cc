// What the ruins' drag puzzles share: the pointer turned into a close-up zone's space and held
// inside the puzzle's frame, and the length of a flight home, which grows with its distance
// within bounds.
#pragma once

#include <algorithm>
#include <cmath>

#include "shared/context.h"

namespace qv::level2::ruins {

// The zone's centre in the game field once it has opened: the origin of the puzzles' layers.
inline constexpr pf::Vec2 kZoneCentre = {512, 350};

struct Bounds {
  double left, right, top, bottom;
};

// The pointer floored to a whole pixel, shifted by the zone's centre and held within `b`.
inline pf::Vec2 zonePointer(Context& ctx, const Bounds& b) {
  const pf::Vec2 at = ctx.pf.pointer.position();
  return {std::clamp(std::floor(at.x) - kZoneCentre.x, b.left, b.right),
          std::clamp(std::floor(at.y) - kZoneCentre.y, b.top, b.bottom)};
}

inline double distance(pf::Vec2 a, pf::Vec2 b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// A flight of `perPixel` seconds a pixel, never shorter than 0.15 s nor longer than 0.4 s.
inline double flightTime(pf::Vec2 from, pf::Vec2 to, double perPixel) {
  return std::clamp(perPixel * distance(from, to), 0.15, 0.4);
}

}  // namespace qv::level2::ruins
