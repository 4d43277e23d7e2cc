// Ritual, the hidden-object scene of the subway: four stages, one per element (earth, water,
// air, fire), of four symbols each, shown on the task panel as pictures; each finished stage
// brings its element's hand and fades its bowl, and the fire hand ends the scene with all the
// hands together and the activated magic ball.
#pragma once

#include "levels/common/ho_frame/ho_frame.h"
#include "shared/context.h"

namespace qv::level1::ritual {

// The scene on its frame: stem, exit room, stages, sounds, task objects and the win's effects.
hoframe::Config config();

}  // namespace qv::level1::ritual
