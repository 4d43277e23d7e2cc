// Loading a module by asset path and running its `Init`, the first hook of every module the game
// loads, and its `Load` after that. A module whose file is missing is not called; one without
// `Init` is logged, one without `Load` skipped.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::calls::module {

inline bool loadAndInit(Context& ctx, const std::string& path, const std::string& name) {
  if (!ctx.pf.level.loadModule(path)) return false;
  ctx.rt.require(name, "Init");
  return true;
}

// The first two hooks of a module loaded a moment ago, as a level load runs them for its own.
inline void initAndLoad(Context& ctx, const std::string& name) {
  ctx.rt.require(name, "Init");
  ctx.rt.call(name, "Load");
}

}  // namespace qv::calls::module
