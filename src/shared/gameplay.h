// Typed calls into the gameplay services (`common_impl`), through the runtime by name so that a
// service replaced at run time takes effect and a missing one is skipped.
#pragma once

#include "shared/context.h"

namespace qv::gameplay {

// Hides the close-up item panel.
inline void hideComplexItem(Context& ctx) {
  ctx.rt.call("common_impl", "HideComplexItem");
}

}  // namespace qv::gameplay
