// The framework core of one run: the state of `common` and `common_impl`, which outlives the
// module tables (they are rebuilt at every load) and lives as long as the registration.
#pragma once

#include <memory>

#include "levels/common/common_impl/common_impl.h"
#include "shared/common/common.h"

namespace qv {

struct FrameworkCore {
  CommonState common;
  CommonImplState impl{common};
};

// Registers `common` for "assets/shared/mod_common" and `common_impl` for
// "assets/levels/common/mod_common_impl". Answers the run's state (tests reach it this way).
std::shared_ptr<FrameworkCore> registerFrameworkCore(Context& ctx);

}  // namespace qv
