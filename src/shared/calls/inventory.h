// Typed calls into a chapter's inventory module ("inventory<N>"), by name so that the chapter
// being played answers and a chapter without the hook is skipped.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::calls::inventory {

// `inventory<N>.<card>_close` of chapter `level` ("level<N>"): the chapter's own step when the
// close-up card `card` closes.
inline void cardClosed(Context& ctx, const std::string& level, const std::string& card) {
  if (level.empty()) return;
  ctx.rt.call("inventory" + level.substr(level.size() - 1), card + "_close");
}

}  // namespace qv::calls::inventory
