// Arthur's study: the room's declaration (events, zone ends, pairs, handler rows), which is also
// what the chapter's event-list checker reads.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level1::arthursstudy {

inline constexpr const char* kRoom = "rm_arthursstudy";
inline constexpr const char* kDesk = "zz_arthursdesk";
inline constexpr const char* kDeskGate = "gzz_arthursstudy_arthursdesk";
inline constexpr const char* kWardrobe = "zz_wardrobe";
inline constexpr const char* kWardrobeGate = "gzz_arthursstudy_wardrobe";
inline constexpr const char* kBoxes = "zz_boxes";
inline constexpr const char* kBoxesGate = "gzz_arthursstudy_boxes";
inline constexpr const char* kBoard = "zz_informationboard";
inline constexpr const char* kBoardGate = "gzz_arthursstudy_informationboard";
inline constexpr const char* kSkeleton = "zz_skeleton";
inline constexpr const char* kSkeletonGate = "gzz_arthursstudy_skeleton";

// The room's 34 events in the order Init declares them, with their shared steps and rows.
kit::RoomDecl declaration();

// Arthur's second dialogue: its one picture area clicked whenever a press reaches it.
solve::Moves answerDialogue2(Context& ctx);

}  // namespace qv::level1::arthursstudy
