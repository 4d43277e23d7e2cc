// The totem's, the thicket's and the pedestal's puzzles share the board of flags of the zone
// puzzles.
#pragma once

#include "levels/common/room_kit/flag_puzzle.h"

namespace qv::level3::desert {

using FlagPuzzle = kit::FlagPuzzle;

}  // namespace qv::level3::desert
