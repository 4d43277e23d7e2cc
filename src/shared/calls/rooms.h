// Typed calls into single rooms that the framework reaches by name: the credits room's exit, the
// door scene's gates and the extras strip's pages.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::calls::rooms {

inline void creditsExit(Context& ctx) {
  ctx.rt.call("rm_credits", "Exit");
}
// The door scene lays its gates out again after the screen changed.
inline void doorsSetGates(Context& ctx) {
  ctx.rt.call("ho_doors", "SetGates");
}

// A hidden-object scene's own end of play ("ho_<stem>"), which every scene must have.
inline void hoComplete(Context& ctx, const std::string& stem) {
  ctx.rt.require("ho_" + stem, "HoComplete");
}

}  // namespace qv::calls::rooms
