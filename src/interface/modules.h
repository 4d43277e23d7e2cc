// The registration list of src/interface: the interface's set-up and the widget implementations.
#pragma once

#include <span>

#include "shared/module_list.h"

namespace qv {

std::span<const ModuleRow> interfaceModules();

}  // namespace qv
