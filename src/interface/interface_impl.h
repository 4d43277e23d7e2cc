// The module `interface_impl` ("assets/interface/mod_interface_impl"): the interface's own set-up
// beside the widget registry (the hint-elsewhere identifier and messages, the full-screen input
// blocker on the top layer). The adders of the edition widgets and the hidden-object panel flow
// join its table through their own installers in `buildInterfaceImpl`.
#pragma once

#include "shared/context.h"

namespace qv {

// The full-screen blocker that the input lock and the system dialogs switch.
inline constexpr const char* kTopLock = "obj_int_top_lock";

// Builds the module table: the assembly calls one installer per file.
rt::TablePtr buildInterfaceImpl(Context& ctx);
// `Init` (interface_impl.cpp).
void installInterfaceImplSetup(rt::Table& t, Context& ctx);
// The global task, the replay result dialog and the widgets the game does not include
// (interface_impl_extras.cpp).
void installInterfaceImplExtras(rt::Table& t, Context& ctx);
// The achievement tooltip and strip (interface_impl_edition.cpp).
void installInterfaceImplEdition(rt::Table& t, Context& ctx);
// The bonus objects and their counters (interface_impl_bonus.cpp).
void installInterfaceImplBonus(rt::Table& t, Context& ctx);
// The task-panel operations of hidden-object scenes (interface_impl_tasks.cpp).
void installInterfaceImplTasks(rt::Table& t, Context& ctx);

}  // namespace qv
