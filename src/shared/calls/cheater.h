// Typed calls into the developer tools `cheater`, loaded only in cheat builds.
#pragma once

#include "shared/calls/module.h"

namespace qv::calls::cheater {

inline void destroy(Context& ctx) {
  if (ctx.rt.module("cheater")) ctx.rt.call("cheater", "Destroy");
}
inline void loadAndInit(Context& ctx, const std::string& path) {
  module::loadAndInit(ctx, path, "cheater");
}

}  // namespace qv::calls::cheater
