// Chapter 4's set-up, which the composition root runs with the framework's state.
#pragma once

#include "levels/common/common_impl/common_impl.h"

namespace qv {

// Registers the chapter's modules and hands its gate table to `common_impl`.
void registerLevel4(Context& ctx, CommonImplState& impl);

}  // namespace qv
