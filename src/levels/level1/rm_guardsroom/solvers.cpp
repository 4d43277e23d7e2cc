// The guards' room's zone puzzles as a player solves them: the vending machine's code and the
// monitors' switches, from their saved state.
#include <string>

#include "levels/level1/rm_guardsroom/monitors.h"
#include "levels/level1/rm_guardsroom/rm_guardsroom.h"
#include "levels/level1/rm_guardsroom/vendingmachine.h"
#include "shared/calls/subroom.h"

namespace qv::level1::guardsroom {

namespace {

bool inList(const rt::TablePtr& list, double value) {
  if (!list) return false;
  for (const rt::Value& v : list->list())
    if (v.isNumber() && v.num() == value) return true;
  return false;
}

// The controls keep their input once the zone has been open, so a solver keyed by the win's
// event answers only while its zone is open: elsewhere its gate is the way.
bool inZone(Context& ctx, const char* zone) {
  return calls::subroom::current(ctx) == rt::Value(zone);
}

}  // namespace

solve::Solver vendingMachineSolver() {
  return [](Context& ctx) -> solve::Moves {
    if (!inZone(ctx, kVending)) return {};
    const auto entered = solve::savedBoard(ctx, kVendingWin);
    for (int b : kVendingCode) {
      const std::string button = keypadButton(b);
      if (!inList(entered, b) && solve::takesInput(ctx, button)) return {solve::click(button)};
    }
    return {};
  };
}

solve::Solver monitorsSolver() {
  return [](Context& ctx) -> solve::Moves {
    const auto cameras = solve::savedBoard(ctx, kMonitorsWin);
    if (!cameras || !inZone(ctx, kMonitors)) return {};
    for (int i = 1; i <= kCameras; ++i) {
      const std::string button = "spr_monitors_camera" + std::to_string(i) + "_button";
      if (cameras->get(i).num(1) != 0 && solve::takesInput(ctx, button))
        return {solve::click(button)};
    }
    return {};
  };
}

}  // namespace qv::level1::guardsroom
