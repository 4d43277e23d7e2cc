// The gallery hall: the room's declaration (events, zone ends, the pairs of its mosaic box,
// handler rows), which is also what the chapter's event-list checker reads.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "levels/level2/rm_galleryhall/exhibit_hands.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level2::galleryhall {

inline constexpr const char* kSteps = "zz_steps";
inline constexpr const char* kStepsGate = "gzz_galleryhall_steps";
inline constexpr const char* kFountain = "zz_fountain";
inline constexpr const char* kFountainGate = "gzz_galleryhall_fountain";
inline constexpr const char* kDoor = "zz_lockeddoor";
inline constexpr const char* kDoorGate = "gzz_galleryhall_lockeddoor";
inline constexpr const char* kHallEnv = "aud_rm_galleryhall_env";
inline constexpr const char* kCopterEnv = "aud_rm_galleryhall_copter_env";

// The hall's 32 events in the order Init writes them, then its opening, with their zone ends
// and handler rows (the two puzzles declare their wins themselves).
kit::RoomDecl declaration();

// The plane's flight: an arrow toward the window held for the drag updates that bring the view
// inside it, one axis after the other, then the lift button.
solve::Solver planeFlightSolver();

}  // namespace qv::level2::galleryhall
