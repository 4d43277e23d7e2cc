// The collector's edition's extras room, where the chapters' scenes and minigames are replayed:
// a new profile in `dir`, the game launched, the menu level loaded and the extras room open.
#pragma once

#include <memory>

#include "support/harness.h"

namespace qv::test {

std::unique_ptr<Harness> openExtras(const TempDir& dir);

}  // namespace qv::test
