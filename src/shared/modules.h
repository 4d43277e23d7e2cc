// The registration list of the framework's room modules in src/shared.
#pragma once

#include <span>

#include "shared/module_list.h"

namespace qv {

std::span<const ModuleRow> sharedModules();

}  // namespace qv
