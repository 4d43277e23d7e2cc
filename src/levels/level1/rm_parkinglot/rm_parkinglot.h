// The car park, chapter 1's start room: the room's declaration (events, zone ends, handler
// rows), which is also what the chapter's event-list checker reads.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level1::parkinglot {

inline constexpr const char* kRoom = "rm_parkinglot";
inline constexpr const char* kBackdoor = "zz_backdoor";
inline constexpr const char* kBackdoorGate = "gzz_parkinglot_backdoor";
inline constexpr const char* kPipes = "zz_pipes";
inline constexpr const char* kPipesGate = "gzz_parkinglot_pipes";
inline constexpr const char* kBillboard = "zz_billboard";
inline constexpr const char* kBillboardGate = "gzz_parkinglot_billboard";
inline constexpr const char* kRepairworks = "zz_repairworks";
inline constexpr const char* kRepairworksGate = "gzz_parkinglot_repairworks";

// The room's 31 events in the order Init declares them, with their zone ends and handler rows.
// The handlers that differ from the rows' shape (the scissors, the cable detector, the gallery's
// address) are the module's own.
kit::RoomDecl declaration();

// The car-park steps that the scan's layer can hide while it is pending, in the order the hint
// would offer them; the scan leads the hint until it is done.
inline constexpr const char* kBeforeScan[] = {
    "clk_backdoorfirst", "get_manpurse", "get_amonogram",   "get_replicabowl",   "get_nmonogram",
    "get_wrench",        "use_wrench",   "use_replicabowl", "get_bowlwithwater",
};

// The repair works' circuit: the first part away from the solved board clicked, once the board
// is open.
solve::Solver circuitSolver();
// The cable scan: the detector dragged from its picture onto the hint's place above the cable.
solve::Solver scanSolver();
// Arthur's first dialogue: the click area that a press reaches now.
solve::Moves answerDialogue1(Context& ctx);

}  // namespace qv::level1::parkinglot
