// The hooks every hidden-object scene "ho_<stem>" keeps, called by the scene's stem.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::calls::scene {

// The scene's own end of play, which every scene must have.
inline void hoComplete(Context& ctx, const std::string& stem) {
  ctx.rt.require("ho_" + stem, "HoComplete");
}

}  // namespace qv::calls::scene
