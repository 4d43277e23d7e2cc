// Assembly of the module `common`.
//
// How the framework modules are put together: each module's table is built by one assembly
// function that calls one installer per source file, in a fixed order; an installer adds the
// functions (native closures) and data fields of its topic to the table. What a module keeps
// between calls lives in its typed state struct (`CommonState`), owned by the run's
// `FrameworkCore` (app/framework.h), never in globals; the closures hold references to it.
// Private steps that another file provides are hooks in `CommonState::hooks`. To extend the
// module, add a file with its own `installCommon<Topic>` and one call below.
#include "shared/common/common.h"
#include "shared/common/lifecycle.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

bool showWindowEnabled(const CommonState& st) {
  auto common = st.table.lock();
  return common && flagOn(common->get("is_enabled_show_window"));
}

void setShowWindowEnabled(const CommonState& st, bool on) {
  if (auto common = st.table.lock()) common->set("is_enabled_show_window", on);
}

rt::Value menuFromGame(const CommonState& st) {
  auto common = st.table.lock();
  return common ? common->get("menu").get("is_fromgame") : rt::Value();
}

void setMenuFromGame(const CommonState& st, const rt::Value& fromGame) {
  auto common = st.table.lock();
  if (!common) return;
  auto menu = common->get("menu").table();
  if (!menu) {
    menu = rt::newTable();
    common->set("menu", menu);
  }
  menu->set("is_fromgame", fromGame);
}

rt::TablePtr buildCommon(Context& ctx, CommonState& st) {
  auto common = rt::newTable();
  st.table = common;
  // The system dialogs register their records here (one per dialog name).
  common->set("dialog", rt::newTable());
  common->set("menu", rt::newTable());
  setShowWindowEnabled(st, true);
  installCommonStartup(*common, st, ctx);
  installCommonLevels(*common, st, ctx);
  installCommonEvents(*common, st, ctx);
  installCommonProfile(*common, st, ctx);
  installCommonHelpers(*common, st, ctx);
  installCommonRooms(*common, st, ctx);
  installCommonLifecycle(*common, st, ctx);
  installCommonServices(*common, st, ctx);
  installCommonDialogs(*common, st, ctx);
  // Loading the module writes the game-mode default of its dialog into the record in memory.
  parkProfileRecord(ctx, st);
  setSavedGameMode(savedState(ctx), 1);
  return common;
}

}  // namespace qv
