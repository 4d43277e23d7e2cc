// The facade of `interface`: the calls through which rooms, scenes, the framework and the widgets
// themselves drive the interface widgets. A caller names the job; the facade forwards it to the
// widget only when the widget's front end was added in the running level (module tables outlive
// a level switch, so a table alone proves nothing), and does its own side work (inventory input,
// zoom switch, counters, saved fields) whether the widget is there or not. Getters of an absent
// widget answer fixed defaults.
//
// Two halves, one installer each: inventory, panels and buttons (facade_inventory.cpp); dialogs,
// frames and the other widgets (facade_dialogs.cpp). Helpers both use live here.
#pragma once

#include <span>
#include <string>

#include "runtime/bind.h"
#include "shared/interface/mod_interface.h"

namespace qv {

void installInterfaceFacadeInventory(rt::Table& t, InterfaceState& st, Context& ctx);
void installInterfaceFacadeDialogs(rt::Table& t, InterfaceState& st, Context& ctx);

namespace facade {

inline constexpr const char* kInventory = "InterfaceWidget_Inventory";

struct Facade {
  InterfaceState& st;
  Context& ctx;

  // The widget's front end was added since the last `Init` and its table is there.
  bool loaded(const std::string& module) const;
  // Calls the widget's operation when the widget is loaded; nil otherwise.
  rt::Value forward(const std::string& module, const std::string& op,
                    const rt::Args& args = {}) const;
  // The inventory's input, through `WidgetSetInput` (no effect in a level without it).
  void inventoryInput(bool on) const;
  // A facade call of this module by name, so replaced entries take effect.
  rt::Value self(const std::string& op, const rt::Args& args = {}) const;
};

// A facade call that only passes its first `args` arguments on to the target's operation.
struct Forward {
  const char* op;
  const char* module;
  const char* target;
  int args;
  bool widget = true;  // false: a module that is not a widget (guarded by its table alone)
};
void installForwards(rt::Table& t, const Facade& f, std::span<const Forward> list);

inline rt::Value orDefault(const rt::Value& v, rt::Value def) {
  return v.isNil() ? def : v;
}

// The stem of the room on screen ("exhibits" in "ho_exhibits"); "" without a room.
std::string sceneStem(Context& ctx);
// The saved entry "win_<stem>" in the track last played; null when missing.
rt::TablePtr sceneEntry(Context& ctx, const std::string& stem);
// Text of a name argument; nil counts as "".
std::string text(const rt::Value& v);

}  // namespace facade
}  // namespace qv
