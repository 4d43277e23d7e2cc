// Arthur's first dialogue, at the start of a new game: Arthur and Rick talk, Arthur's story is
// shown as four pictures that slide in and turn from grey to colour, and Arthur drives off.
#pragma once

#include <functional>

#include "levels/common/picture_strip/picture_strip.h"

namespace qv::level1::parkinglot {

// The step table; `phoneAndSand` runs once the drive-off video has played and the HUD is back.
strip::Config arthurDialogue1(std::function<void()> phoneAndSand);

}  // namespace qv::level1::parkinglot
