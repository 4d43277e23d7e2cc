// The module `interface_impl` ("assets/interface/mod_interface_impl"): the interface's own set-up
// beside the widget registry (the hint-elsewhere identifier and messages, the full-screen input
// blocker on the top layer). The adders of the edition widgets and the hidden-object panel flow
// join its table through their own installers in `buildInterfaceImpl`.
#pragma once

#include <string>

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
// The item-panel operations, the panel switches and the hint dialog's and strip's adders
// (interface_impl_items.cpp).
void installInterfaceImplItems(rt::Table& t, Context& ctx);

// What the task and item halves of the panel glue share (interface_impl_tasks.cpp).
namespace glue {
// The scene on screen: "ho_<scene>" gives "<scene>".
std::string sceneOnScreen(Context& ctx);
bool loaded(Context& ctx, const char* module);
// Calls a widget that may be absent only when its module is loaded.
rt::Value forward(Context& ctx, const char* module, const char* op, const rt::Args& args = {});
// The rule at count zero: raise the saved stage, or finish the scene when it has none left; with
// `testDoors` a stage stays while door items are still to be used.
void stageRule(Context& ctx, const std::string& stem, bool testDoors);
void taskPanelShow(Context& ctx, const rt::Value& tasks, bool changepanel);
}  // namespace glue

}  // namespace qv
