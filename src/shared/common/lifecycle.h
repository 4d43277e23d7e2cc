// The lifecycle half of `common`: the interface events and the platform notifications it answers
// (messages.cpp), and the framework services around them: game mode, interface timers,
// cursors, chapter jumps, the project record and the start checks (services.cpp), and the
// system dialogs' windows, router and standard buttons (dialogs.cpp). They join `common`
// through its assembly (common.cpp).
#pragma once

#include "shared/common/common.h"

namespace qv {

// The framework's game-mode message to the widgets: {mode, realmode}.
inline constexpr const char* kGameModeUpdate = "Command_Interface_UpdateGameMode";

// The asset of the module that owns the system-dialog windows.
inline constexpr const char* kCommonImplPath = "assets/levels/common/mod_common_impl";

void installCommonLifecycle(rt::Table& common, CommonState& st, Context& ctx);
void installCommonServices(rt::Table& common, CommonState& st, Context& ctx);
void installCommonDialogs(rt::Table& common, CommonState& st, Context& ctx);

// The script-error notification's work: the record written once to the debug log, guarded by
// `bError` of `cmn` against errors raised while it is written.
void handleScriptError(Context& ctx, const rt::Value& record);

// Writes the hint button's share and, in a started and unsolved minigame, the skip button's
// share into the current track of the saved record.
void saveInterfaceTimers(Context& ctx);

// True while the menu level runs (`is_inmenunow` of `cmn`).
inline bool inMenuLevel(Context& ctx) {
  auto cmn = cmnTable(ctx);
  return cmn && cmn->get("is_inmenunow").truthy();
}

}  // namespace qv
