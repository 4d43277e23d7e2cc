// What every game module is built with: the runtime (globals, modules, calls by name) and the
// platform services.
#pragma once

#include "platform/platform.h"
#include "runtime/bind.h"
#include "runtime/runtime.h"

namespace qv {

struct Context {
  rt::Runtime& rt;
  pf::Platform& pf;
};

// Registers every compiled-in module of the game with its asset path. Each subsystem adds its
// own registration function and calls it from here.
void registerGameModules(Context& ctx);

}  // namespace qv
