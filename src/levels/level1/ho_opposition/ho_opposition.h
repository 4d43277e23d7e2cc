// Opposition, the hidden-object scene of the alley, a fight: an opening slide, six objects on the
// task panel in two lines, an attack, seven objects on the item panel, two hands, and the globe;
// its win gives the magic ball and changes the alley.
#pragma once

#include "levels/common/ho_frame/ho_frame.h"
#include "shared/context.h"

namespace qv::level1::opposition {

// The scene on its frame: stem, exit room, stages, sounds, task objects and the win's effects.
hoframe::Config config();

}  // namespace qv::level1::opposition
