// Zediza's desk, where the bonus chapter starts: the intro video behind a black room and hidden
// widgets, the folder's note, the diary's e-mail and the video to the meeting into the car park.
#pragma once

#include "levels/common/room_kit/vocabulary.h"
#include "shared/solvers.h"

namespace qv::level4::zedizasdesk {

inline constexpr const char* kRoom = "rm_zedizasdesk";
inline constexpr const char* kFolder = "obj_zedizasdesk_clk_onfolder";
inline constexpr const char* kDiary = "obj_zedizasdesk_clk_lvl4readdiary";
inline constexpr const char* kEMail = "obj_zedizasdesk_note_3";
inline constexpr const char* kEMailClose = "obj_zedizasdesk_note_3_close";
// The widgets the opening hides, always handled in this order.
inline constexpr const char* kOpeningWidgets[] = {
    "InterfaceWidget_Inventory", "InterfaceWidget_BtnHint", "InterfaceWidget_BtnGuide",
    "InterfaceWidget_BtnMenu", "InterfaceWidget_BtnMap"};

// The room's events and their parts, for the chapter's checker.
kit::RoomDecl declaration();

// The read e-mail's close clicked while a press reaches it and the map is not over the desk.
solve::Solver eMailClose();

}  // namespace qv::level4::zedizasdesk
