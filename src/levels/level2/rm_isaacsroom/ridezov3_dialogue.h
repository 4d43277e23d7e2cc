// Ridezov's third conversation in Isaac's room.
#pragma once

#include "levels/common/character_dialogue/character_dialogue.h"

namespace qv::level2::isaacsroom {

talk::Config ridezov3();
// The bag handed over, after the last continue and after a skip alike.
talk::Ending ridezov3Ending();

}  // namespace qv::level2::isaacsroom
