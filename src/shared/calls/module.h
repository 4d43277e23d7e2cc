// Loading a module by asset path and running its `Init`, the first hook of every module the game
// loads. A module whose file is missing is not called; one without `Init` is logged.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::calls::module {

inline bool loadAndInit(Context& ctx, const std::string& path, const std::string& name) {
  if (!ctx.pf.level.loadModule(path)) return false;
  ctx.rt.require(name, "Init");
  return true;
}

}  // namespace qv::calls::module
