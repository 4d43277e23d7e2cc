// The hooks of `common_impl` that the framework's services and message handlers end in, and the
// thirteen standard cursors.
#include "levels/common/common_impl/services.h"
#include "shared/calls/common.h"

namespace qv {

namespace {

struct StandardCursor {
  const char* name;
  const char* image;  // "" for none
  int fallback;       // the system cursor shown when the picture cannot be
};

const StandardCursor kStandardCursors[] = {
    {"CURSOR_NULL", "", 0},
    {"CURSOR_DEFAULT", "assets/cursors/cursor", 2},
    {"CURSOR_LOUPE", "assets/cursors/cursor_loupe", 10},
    {"CURSOR_GET", "assets/cursors/cursor_get", 4},
    {"CURSOR_HAND", "assets/cursors/cursor_hand", 4},
    {"CURSOR_USE", "assets/cursors/cursor_use", 4},
    {"CURSOR_DOWN", "assets/cursors/cursor_down", 10},
    {"CURSOR_UP", "assets/cursors/cursor_up", 14},
    {"CURSOR_LEFT", "assets/cursors/cursor_left", 10},
    {"CURSOR_RIGHT", "assets/cursors/cursor_right", 10},
    {"CURSOR_FINGER", "assets/cursors/cursor_finger", 10},
    {"CURSOR_QUESTION", "assets/cursors/cursor_question", 10},
    {"CURSOR_DLG", "assets/cursors/cursor_dlg", 10},
};

// Operations the framework calls at fixed points for the game to hook into; this game does
// nothing there. A file that gives one of them a body keeps it, whatever the assembly order.
const char* const kEmptyHooks[] = {
    "UpdateGameMode",   "SaveInterfaceTimers",  "ButtonGuide_Click",
    "ButtonLock_Click", "ButtonMenu_Click",     "FrameSubroom_Click",
    "GotoMainMenu",     "Application_Unpaused", "Application_Closing",
};

}  // namespace

void installImplServices(rt::Table& impl, CommonImplState& st, Context& ctx) {
  for (const char* name : kEmptyHooks)
    if (!impl.get(name).isFunction())
      impl.set(name, rt::bind(std::string("common_impl.") + name, [] { return rt::Value(); }));
  // Every framework start registers the set anew. The numbering starts over with it, so the
  // set keeps the numbers 0 to 12, which code strings parsed in an earlier level still hold.
  st.hooks.loadStandardCursors = [&ctx] {
    ctx.pf.cursors.reset();
    for (const auto& c : kStandardCursors)
      calls::common::cursorLoad(ctx, c.name, c.image, c.fallback);
  };
}

}  // namespace qv
