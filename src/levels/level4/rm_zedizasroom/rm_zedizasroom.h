// Zediza's room, where the bonus chapter ends: Rick's letter read on her screen, the link in it
// clicked, her line and her picture on the screen, and the chapter won into the credits.
#pragma once

#include "levels/common/room_kit/vocabulary.h"

namespace qv::level4::zedizasroom {

inline constexpr const char* kRoom = "rm_zedizasroom";
inline constexpr const char* kLetterArea = "obj_zedizasroom_clk_readricksletter";
inline constexpr const char* kLinkArea = "obj_zedizasroom_clk_uselink";
inline constexpr const char* kLetter = "obj_zedizasroom_note_1";
inline constexpr const char* kScreen = "obj_zedizasroom_screen";
inline constexpr const char* kZedizaScreen = "anm_zedizasroom_zediza_screen";
inline constexpr const char* kTimer = "tmr_zedizasroom_timer";
// How long Zediza's line is given before her picture plays.
inline constexpr double kLineTime = 5;
// The widgets the end of the chapter takes away, always in this order.
inline constexpr const char* kEndWidgets[] = {"InterfaceWidget_Inventory",
                                              "InterfaceWidget_BtnHint", "InterfaceWidget_BtnGuide",
                                              "InterfaceWidget_BtnMap", "InterfaceWidget_BtnMenu"};

// The room's three events and their parts, for the chapter's checker.
kit::RoomDecl declaration();

}  // namespace qv::level4::zedizasroom
