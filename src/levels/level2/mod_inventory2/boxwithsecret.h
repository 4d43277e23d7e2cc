// The box with a secret's lever puzzle (`complex_boxwithsecret`): six levers, of which four
// pulled in the opening order open the box's doors. A wrong order is judged only with the fourth
// lever down: the marks blink, the levers spring up and the list starts again empty.
#pragma once

#include <memory>
#include <string>

#include "levels/level2/mod_inventory2/inventory2.h"

namespace qv::level2::inventory2 {

inline constexpr const char* kBoxWin = "win_boxwithsecret";
inline constexpr int kLevers = 6;
inline constexpr int kOpeningOrder[4] = {6, 4, 1, 3};

// The click object of lever n.
std::string lever(int n);

std::shared_ptr<CardPuzzle> makeBoxWithSecret(Context& ctx);

}  // namespace qv::level2::inventory2
