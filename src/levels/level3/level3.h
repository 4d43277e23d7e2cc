// Chapter 3's set-up, which the composition root runs with the framework's state.
#pragma once

#include <span>

#include "levels/common/common_impl/common_impl.h"
#include "shared/module_list.h"

namespace qv {

// Registers the chapter's modules, hands its gate table to `common_impl` and its solvers to the
// solver registry.
void registerLevel3(Context& ctx, CommonImplState& impl);

// The chapter's registration list, for the checks that walk every module of it.
std::span<const ModuleRow> level3Modules();

}  // namespace qv
