// The mobile-port layer: the global table `port`, rebuilt at every load of `common_impl`, with the
// touch adaptations of the game (device queries, the tap blocker and its timers, the gate glow,
// the notch fixes, the zoom switch, the self-hiding popups, analytics of scene openings, the
// video resize), and the back-button handling that lives on `common_impl`.
//
// The adaptations run on every platform: `isPortable` answers 1 everywhere, and the framework
// guards them with it. `inDevices` is the one query that tells phones and tablets apart.
//
// Requests to the mobile-device services made here: "device_language" and "device_model" (the
// answers are texts), "multitouch" {on}, and the drag mode {on} of `setDragMode`.
#pragma once

#include <memory>
#include <string>

#include "levels/common/common_impl/common_impl.h"
#include "runtime/bind.h"

namespace qv::port {

// What the port keeps between calls that is nobody else's business; fresh at every load, held by
// the functions that use it.
struct PortState {
  bool bottomBackgroundCreated = false;
  bool backButtonOn = true;
};

// The layout objects the port works with, attached to the level root at every load.
inline constexpr const char* kBlocker = "obj_port_tap_down";
inline constexpr const char* kPopupTimer = "tmr_port_show_popup";

// Installers of the files that make up the table, called in this order by `installImplPort`.
void installDevice(rt::Table& port, Context& ctx);
void installGates(rt::Table& port, const GateTables& tables, Context& ctx);
void installScreen(rt::Table& port, const std::shared_ptr<PortState>& st, Context& ctx);
void installPopups(rt::Table& port, Context& ctx);
// The back button's operations on `common_impl`.
void installBackButton(rt::Table& impl, const std::shared_ptr<PortState>& st, Context& ctx);

// The platform names that count as phones and tablets.
bool inDevices(Context& ctx);
// "ios" with the device model "iPhone X".
bool notchedPhone(Context& ctx);
// Switches the device's drag mode, which the touch drags of puzzles and developer tools need.
void setDragMode(Context& ctx, bool on);
// The `port` table of the running level; null before the first load.
rt::TablePtr table(Context& ctx);

}  // namespace qv::port
