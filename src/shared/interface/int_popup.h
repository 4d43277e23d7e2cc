// Where the popup's caption settles beside the pointer, kept inside the screen.
#pragma once

#include "platform/types.h"

namespace qv::popup {

// The gap between the start point and the caption, and the width of the cursor picture that a
// caption placed below the pointer keeps clear of.
inline constexpr double kOffsetX = 20;
inline constexpr double kOffsetY = 30;
inline constexpr double kCursorWidth = 32;

// The caption's centre for a caption of `size` growing out of `start` on a field `appWidth`
// wide (1024 or wider, centred): above the start point, or below and to one side of it when
// there is no room above, and never past the left or right edge.
pf::Vec2 settlePoint(pf::Vec2 start, pf::Vec2 size, double appWidth);

}  // namespace qv::popup
