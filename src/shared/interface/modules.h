// The registration list of src/shared/interface: the interface framework and the widget front ends.
#pragma once

#include <span>

#include "shared/module_list.h"

namespace qv {

std::span<const ModuleRow> sharedInterfaceModules();

}  // namespace qv
