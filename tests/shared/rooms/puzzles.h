// Two puzzles of the fixture chapter "level9" besides the minigame mg_lock, each bracketing its
// visits with `cmn.MiniGameShow` and `cmn.MiniGameHide` while it is unsolved:
//
//   porch_safe  a zone puzzle: the zone "zz_porch_safe" of the room rm_porch (reached with
//               `cmn.GotoRoom`), ready whenever the zone opens; its `Reset` and `Skip` are the
//               members of `rm_porch.zz_porch_safe`
//   casket      a close-up puzzle of inventory9 on the card "inv_complex_casket", opened by
//               `inventory9.opn_casket()` and ready whenever the card opens; its `Reset` and
//               `Skip` are the members of `inventory9.complex_casket`
//
// `Skip` solves a puzzle as its win would: the visit is closed first, then `win_<name>` is done.
// `Reset` and `Skip` write "<name>.Reset" and "<name>.Skip" through `note`.
#pragma once

#include <functional>
#include <string>

#include "support/harness.h"

namespace qv::test {

void registerPuzzles(Harness& h, std::function<void(const std::string&)> note);
// Adds rm_porch and both puzzles' events to the chapter's tables and the casket's card to the
// chapter's inventory; run by the chapter's start after its own tables and widgets.
void extendWithPuzzles(Harness& h, std::function<void(const std::string&)> note);

}  // namespace qv::test
