// Isaac's story, the scene of Isaac's projector: four pictures of a story, four like things found
// in each on the scene's own counter, a phrase of the story held after each picture, and the
// way back to Isaac's room after the fourth.
#pragma once

#include <array>

#include "levels/common/ho_frame/ho_frame.h"
#include "shared/context.h"

namespace qv::level2::isaacsstory {

// The thing found in each stage, four of each.
inline constexpr std::array<const char*, 4> kStageItems = {"feather", "bottle", "leaf",
                                                           "magnifier"};
inline constexpr int kPerStage = 4;
// A found picture is set to its place on the game field moved by this much; the stand-in keeps
// the pictures in a group that far up and to the left, so the picture stays where it is drawn.
inline constexpr double kShiftX = 171;
inline constexpr double kShiftY = 50;

// The scene on its frame: stem, exit room, stages, sounds, the snapshot's objects and the win's
// effects.
hoframe::Config config();

}  // namespace qv::level2::isaacsstory
