// Chapter 3's inventory module `inventory3`: the six close-up items (the blunt blade, the unusual
// staff, the travel log, the scroll, the precious statuette and the broken crossbow), each a card
// on the close-up panel declared on the chapter-content toolkit.
#pragma once

#include <string>
#include <vector>

#include "levels/common/room_kit/card.h"
#include "levels/common/room_kit/room_kit.h"

namespace qv::level3::inventory3 {

inline constexpr const char* kModule = "inventory3";
inline constexpr const char* kBlade = "bluntblade";
inline constexpr const char* kStaff = "unusualstaff";
inline constexpr const char* kLog = "travellog";
inline constexpr const char* kScroll = "scroll";
inline constexpr const char* kStatuette = "preciousstatuette";
inline constexpr const char* kCrossbow = "brokencrossbow";
inline constexpr const char* kNotes = "ho_travelnotes";
// The crossbow's gear turns on a video shown under its holder once all four parts are in.
inline constexpr const char* kGearVideo = "vid_complex_brokencrossbow_gear";
inline constexpr const char* kGearHolder = "obj_complex_brokencrossbow_gearvid";

// The cards in the order their events are declared: blade, staff, travel log, scroll,
// statuette, crossbow.
std::vector<kit::RoomDecl> cardDecls();
kit::RoomDecl crossbow();

// The uses whose drops may put their card's star light out, with what each needs collected. The
// travel log's fastener and the statuette's stones never do.
extern const kit::CardUse kStarParts[12];

// A card of the chapter, its star light put out by `kStarParts`.
kit::Card card(const std::string& item);

// The room the travel notes return to: the room on screen, or the one a minigame or scene on
// screen goes back to.
std::string exitRoom(Context& ctx);
// Writes it into the travel notes' entry, as the scene's exit.
void recordExitRoom(Context& ctx);

}  // namespace qv::level3::inventory3
