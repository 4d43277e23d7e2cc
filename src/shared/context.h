// What every game module is built with: the runtime (globals, modules, calls by name) and the
// platform services.
#pragma once

#include "platform/platform.h"
#include "runtime/runtime.h"

namespace qv {

struct Context {
  rt::Runtime& rt;
  pf::Platform& pf;
};

}  // namespace qv
