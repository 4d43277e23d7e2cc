// The module `interface` ("assets/shared/interface/mod_interface"): the widget identifiers and
// the interface's command messages, the widget registry, adding widgets and loading their
// implementations, wide-screen placement, frame grids, the switches for the whole interface and
// the shown-interfaces list. The facade calls of the same module (inventory, panels, buttons,
// dialogs ...) are added to the table by their own installers in `buildInterface`.
//
// What the module keeps between calls lives in `InterfaceState`, owned by the run (the module's
// registration) and started afresh at every load of the module, i.e. at every level start.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/types.h"
#include "shared/context.h"

namespace qv {

inline constexpr const char* kInterfacePath = "assets/shared/interface/mod_interface";
// The interface's own set-up, loaded by `interface.Init`.
inline constexpr const char* kInterfaceImplPath = "assets/interface/mod_interface_impl";
inline constexpr const char* kInterfaceTop = "int_top";  // the top layer

struct InterfaceState {
  // Identifier -> front-end module name; "" for the reserved identifiers.
  std::unordered_map<std::string, std::string> widgets;
  int count = 0;        // adds since the last Init; yields the default depth
  int customCount = 0;  // custom adds since the last Init
  // Front-end modules added since the last Init, i.e. the widgets of the running level.
  std::unordered_set<std::string> added;
  // The shown-interfaces list, newest last.
  std::vector<std::string> shown;
};

// Builds the module table: the assembly calls one installer per file.
rt::TablePtr buildInterface(Context& ctx, InterfaceState& st);
// Identifiers, registry, adding and removing widgets, implementations (mod_interface.cpp).
void installInterfaceRegistry(rt::Table& t, InterfaceState& st, Context& ctx);
// Frame grids and frame sizes (interface_frames.cpp).
void installInterfaceFrames(rt::Table& t, InterfaceState& st, Context& ctx);
// Visibility and input of the whole interface, the shown-interfaces list, small helpers
// (interface_switches.cpp).
void installInterfaceSwitches(rt::Table& t, InterfaceState& st, Context& ctx);

// Shows or hides an object, over 0.6 s from its current opacity when `fade` is set; the last
// request wins over a fade still running. Missing objects are left alone.
void fadeVisible(Context& ctx, const std::string& obj, bool visible, bool fade);

// The front-end module registered for an identifier; "" when none or reserved.
std::string widgetModule(const InterfaceState& st, const rt::Value& identifier);

// ---- frame grids (interface_frames.cpp) ----
struct GridSizes {
  double gridW = 0, gridH = 0, cornerW = 0, cornerH = 0, midW = 0, midH = 0;
};
struct GridLayout {
  double w = 0, h = 0;                // the frame's size once raised to its minimum
  std::array<pf::Vec2, 16> vertices;  // 4 x 4, row by row from the top left
};
GridLayout frameGrid(GridSizes s);

// A rectangle as the scene's clip and hit properties take it.
rt::TablePtr rectTable(const pf::Rect& r);

}  // namespace qv
