// The party room behind the guarded door: the invitations shown to the guard, the four zones
// (the bar, the cloakroom, the stage platform with its screen, the service door with its keypad),
// the crowd's walk to the stage that opens the way to the lounge, and the vision resumed here.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level2::party {

inline constexpr const char* kRoom = "rm_party";
inline constexpr const char* kBar = "zz_patybar";
inline constexpr const char* kBarGate = "gzz_party_patybar";
inline constexpr const char* kCloakroom = "zz_cloakroom";
inline constexpr const char* kCloakroomGate = "gzz_party_cloakroom";
inline constexpr const char* kSnacksGate = "gho_party_snacks";
inline constexpr const char* kLoungeGate = "grm_party_lounge";
inline constexpr const char* kBack = "obj_party_back";
inline constexpr const char* kGuard = "anm_party_security";
inline constexpr const char* kInvitationsPlace = "obj_party_use_invitations";
inline constexpr const char* kNote1 = "obj_cloakroom_note_1";
inline constexpr const char* kNote1Small = "spr_cloakroom_note_1_small";
inline constexpr const char* kBadge = "spr_cloakroom_backstagebadge";
inline constexpr const char* kCrowdWalker = "anm_party_people3";

// The room's 33 events in the order Init declares them (the keypad's and the platform's wins are
// declared by the puzzles themselves), with their zone ends and handler rows. The invitations'
// walk-in and the two note clicks are the module's own handlers.
kit::RoomDecl declaration();

// Closes the zone when it is the one open.
void closeIfIn(Context& ctx, const char* zone);

// The service door's keypad: the code's next digit after those entered.
solve::Solver serviceDoorSolver();
// The stage platform: the lowest unplaced item dragged onto its own place.
solve::Solver stagePlatformSolver();

}  // namespace qv::level2::party
