// The snacks scene at the party's bar: twelve snacks pictured on the item panel and found in the
// scene; its completion gives the shark fin and leads back to the party.
#pragma once

#include <array>

#include "levels/common/ho_frame/ho_frame.h"
#include "shared/context.h"

namespace qv::level2::snacks {

// The snacks in the item panel's order.
inline constexpr std::array<const char*, 12> kItems = {
    "cocktail1", "apple",  "canape",   "lollipop",  "icecream1", "cupcake",
    "cocktail2", "donuts", "sharkfin", "pineapple", "cocktail3", "icecream2"};

// The scene on its frame: stem, exit room, sounds, the item panel, the snacks' objects with
// their shadows and icons, and the win's effects outside the scene.
hoframe::Config config();

}  // namespace qv::level2::snacks
