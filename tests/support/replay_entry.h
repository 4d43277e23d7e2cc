// The player's way into a replay from the extras room, taken without the menu level: the
// "secret" track made current and its entries created, the module loaded afresh with its Init
// and Load (a scene with an empty relations record first), its entry cleared (a scene's finds
// too), and the scene or minigame entered without saving it as the room to resume in.
#pragma once

#include <string>

#include "support/harness.h"

namespace qv::test {

// `module` is "ho_<stem>" or "mg_<stem>", loaded from "assets/levels/<level>/<module>/mod_<stem>";
// `settle` is how long the entry is let run.
void enterReplay(Harness& h, const std::string& level, const std::string& module, double settle);

}  // namespace qv::test
