// The extras room of the collector's edition, where the replays of scenes and minigames start.
#pragma once

#include <memory>
#include <string>

#include "support/harness.h"

namespace qv::test {

// A collector's-edition game on a new profile "player" (kept in `dataDir`), taken from its
// launch to the menu level's extras room, with `playedEvent` counted as won in the story so
// that its replay is offered.
std::unique_ptr<Harness> openExtrasRoom(const std::string& dataDir, const std::string& playedEvent);

}  // namespace qv::test
