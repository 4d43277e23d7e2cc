// Look into the past, the hidden-object scene of Arthur's study: ten clues that form five pairs,
// then five evidence cards dragged onto the slots that show the pairs' texts in the order the
// pairs were completed, then five events laid on a timeline; its win plays the vision and hands
// the player back to the study.
#pragma once

#include "levels/common/ho_frame/ho_frame.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level1::lookintopast {

// The scene on its frame: stem, exit room, stages, sounds, task objects and the win's effects.
hoframe::Config config();

// The clues clicked in their numbers' order, then each evidence card onto the slot of its pair's
// place in the found order, then each event onto its place on the timeline.
solve::Solver solver();

}  // namespace qv::level1::lookintopast
