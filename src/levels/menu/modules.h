// The registration list of src/levels/menu: the menu level `menu` and its rooms.
#pragma once

#include <span>

#include "shared/module_list.h"

namespace qv {

std::span<const ModuleRow> menuModules();

}  // namespace qv
