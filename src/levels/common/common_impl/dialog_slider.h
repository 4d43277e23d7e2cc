// The sliders of the options and custom game-mode dialogs: a drag handle that the pointer moves
// freely and a visible knob held on the track. Each dialog turns the knob's x into its value.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::slider {

struct Parts {
  std::string handle;  // dragged with the pointer
  std::string knob;    // the visible knob, on the track from 0 to `width`
  double width;
};

// One drag gesture: the pointer's offset from the handle, taken at its first step.
struct Drag {
  bool under_way = false;
  double offset = 0;
};

// A press on the track: the knob jumps to the pointer; the handle is put there. Answers the x.
double press(Context& ctx, const Parts& p);
// A drag step (with the hand cursor). Answers the clamped x for the knob.
double drag(Context& ctx, const Parts& p, Drag& d);
// The release: the gesture ends and the handle goes back onto the knob. Answers the knob's x.
double drop(Context& ctx, const Parts& p, Drag& d);

}  // namespace qv::slider
