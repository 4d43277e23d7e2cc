// Typed calls into the port layer `port`: the language of localised content.
#pragma once

#include <string>

#include "shared/context.h"
#include "shared/room_util.h"

namespace qv::calls::port {

// The two-letter language of localised content ("fr" on the desktop); "" while the port layer
// is not loaded.
inline std::string language(Context& ctx) {
  return nameOrEmpty(ctx.rt.call("port", "ios_lang"));
}

}  // namespace qv::calls::port
