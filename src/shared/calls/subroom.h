// Typed calls into the `subroom` module (the close-up zones), through the runtime by name so that
// an entry replaced at run time takes effect and a missing module is skipped.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::calls::subroom {

// A fresh hook table for the zone, which its room fills in its `Init`.
inline void define(Context& ctx, const std::string& zone) {
  ctx.rt.call("subroom", "Define", {zone});
}

// The close-up zone open now, as `subroom` answers it.
inline rt::Value current(Context& ctx) {
  return ctx.rt.call("subroom", "GetCurrent");
}
inline void open(Context& ctx, const rt::Value& zone, const rt::Value& from, const rt::Value& to,
                 const rt::Value& param) {
  ctx.rt.call("subroom", "Open", {zone, from, to, param});
}
inline void close(Context& ctx) {
  ctx.rt.call("subroom", "Close");
}
inline rt::Value eventAnimEnd(Context& ctx, const rt::Value& id) {
  return ctx.rt.call("subroom", "EventAnimEnd", {id});
}

}  // namespace qv::calls::subroom
