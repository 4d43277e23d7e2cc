// The guardian's conversation in the ruins: phrases 1 and 2 before the dialogue puzzle, 3 to 5
// after its win.
#pragma once

#include "levels/common/character_dialogue/character_dialogue.h"

namespace qv::level2::ruins {

// The first phrase of each part.
inline constexpr int kPartStarts[] = {1, 3};

talk::Config guardian1();
// Part 1 (the puzzle group comes up) or part 2 (the guardian comes to the player).
talk::Ending guardian1Ending(int part);
// The part a closing phrase ends.
int partClosedBy(int phrase);

}  // namespace qv::level2::ruins
