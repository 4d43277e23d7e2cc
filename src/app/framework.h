// The composition root of the game's modules: the framework's state and the registration of
// every module. It sits above `shared`, `interface` and `levels`, so those never include one
// another upward; everything they need of each other they reach by name through the runtime.
#pragma once

#include <memory>

#include "levels/common/common_impl/common_impl.h"
#include "shared/common/common.h"

namespace qv {

// The framework core of one run: the state of `common` and `common_impl`, which outlives the
// module tables (they are rebuilt at every load) and lives as long as the registration.
struct FrameworkCore {
  CommonState common;
  CommonImplState impl{common};
};

// Registers `common` for "assets/shared/mod_common" and `common_impl` for
// "assets/levels/common/mod_common_impl", and runs every chapter's set-up on their state.
// Answers the run's state (tests reach it this way).
std::shared_ptr<FrameworkCore> registerFrameworkCore(Context& ctx);

// Registers every compiled-in module of the game with its asset path: the framework core, then
// each folder's registration list.
// Answers the framework's state, which tests and the console read.
std::shared_ptr<FrameworkCore> registerGameModules(Context& ctx);

}  // namespace qv
