// The travelling bag in the car park: twelve things pictured on the item panel and found in the
// bag; the completion gives the antique knife and leads back to the car park.
#pragma once

#include <array>

#include "levels/common/ho_frame/ho_frame.h"
#include "shared/context.h"

namespace qv::level4::intravelingbag {

// The things in the item panel's order.
inline constexpr std::array<const char*, 12> kItems = {
    "bottle", "inkwell",      "haircomb", "ring",  "goblet",   "spoon",
    "mirror", "antiqueknife", "tiara",    "sword", "bracelet", "medallion"};

// The scene on its frame: stem, exit room, sounds, the item panel, the things' objects with
// their shadows and icons, and the win's effects outside the scene.
hoframe::Config config();

}  // namespace qv::level4::intravelingbag
