// The guards' room: the room's declaration (events, zone ends, handler rows), which is also what
// the chapter's event-list checker reads.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level1::guardsroom {

inline constexpr const char* kRoom = "rm_guardsroom";
inline constexpr const char* kSoccer = "zz_tablesoccer";
inline constexpr const char* kSoccerGate = "gzz_guardsroom_tablesoccer";
inline constexpr const char* kVending = "zz_vendingmachine";
inline constexpr const char* kVendingGate = "gzz_guardsroom_vendingmachine";
inline constexpr const char* kMonitors = "zz_monitors";
inline constexpr const char* kMonitorsGate = "gzz_guardsroom_monitors";
inline constexpr const char* kVendingWin = "win_vendingmachine";
inline constexpr const char* kMonitorsWin = "win_monitors";

// The two puzzle wins, then the room's 14 events in the order Init declares them, with their
// zone ends and handler rows. The monitors' gate stays until the eye of Horus is taken, so the
// eye that the alley's casket needs is never shut in the zone.
kit::RoomDecl declaration();

// The vending machine's keypad: the code's buttons not yet entered, in the code's order.
solve::Solver vendingMachineSolver();
// The monitors' camera switches: the first camera still on is switched off.
solve::Solver monitorsSolver();

}  // namespace qv::level1::guardsroom
