// The hooks of `common_impl` that the framework's services and message handlers end in.
#include "levels/common/common_impl/services.h"

namespace qv {

namespace {

// Operations the framework calls at fixed points for the game to hook into; this game does
// nothing there. A file that gives one of them a body keeps it, whatever the assembly order.
const char* const kEmptyHooks[] = {
    "UpdateGameMode",   "SaveInterfaceTimers",  "ButtonGuide_Click",
    "ButtonLock_Click", "ButtonMenu_Click",     "FrameSubroom_Click",
    "GotoMainMenu",     "Application_Unpaused", "Application_Closing",
};

}  // namespace

void installImplServices(rt::Table& impl, CommonImplState&, Context&) {
  for (const char* name : kEmptyHooks)
    if (!impl.get(name).isFunction())
      impl.set(name, rt::bind(std::string("common_impl.") + name, [] { return rt::Value(); }));
}

}  // namespace qv
