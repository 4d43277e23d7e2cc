// Arthur's second dialogue, told as a strip of pictures in the study once the activated magic
// ball's memories have played and the dialogue group has faded in.
#pragma once

#include "shared/context.h"

namespace qv::level1::arthursstudy {

// Runs the dialogue from its first phrase to the mirror's hand-over, which ends in the handlers
// of "use_activatedmagicball_end".
void startArthurDialogue2(Context& ctx);

}  // namespace qv::level1::arthursstudy
