// Typed calls into `common`: rooms and zoom zones. Each still goes through the runtime by name,
// so a replaced entry takes effect and a missing module is skipped.
#pragma once

#include <string>

#include "shared/context.h"
#include "shared/room_util.h"

namespace qv::calls::common {

// The room recorded by the last room change that saved the resume room; "" when none.
inline std::string currentRoom(Context& ctx) {
  return nameOrEmpty(ctx.rt.call("common", "GetCurrentRoom"));
}
inline std::string prevRoom(Context& ctx) {
  return nameOrEmpty(ctx.rt.call("common", "GetPrevRoom"));
}
// `dontsave` leaves the resume room as it is.
inline void gotoRoom(Context& ctx, const std::string& room, rt::Value fade = {},
                     bool dontsave = false) {
  ctx.rt.call("common", "GotoRoom", {room, std::move(fade), dontsave ? rt::Value(1) : rt::Value()});
}
inline bool inSubRoom(Context& ctx) {
  return ctx.rt.call("common", "IsInSubRoom").truthy();
}
inline void closeSubRoom(Context& ctx) {
  ctx.rt.call("common", "CloseSubRoom");
}
// Closes an open zoom zone; nothing when none is open.
inline void closeOpenZone(Context& ctx) {
  if (inSubRoom(ctx)) closeSubRoom(ctx);
}

}  // namespace qv::calls::common
