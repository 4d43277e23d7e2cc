// The registration list of src/levels/common: this game's transitions of rooms and zoom zones,
// and the touch developer panel.
#pragma once

#include <span>

#include "shared/module_list.h"

namespace qv {

std::span<const ModuleRow> levelsCommonModules();

}  // namespace qv
