// The module `room` ("assets/shared/mod_room"): the room on screen and every change of it through
// the black screen, with the hooks of the room left and of the room entered and the autosave.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv {

// Sent with {room} once the room entered has run its queued parts and its `PreOpen`, before the
// fade back and its `Open`: the room as its opening finds it, for whoever watches the switches
// (the game itself does not listen).
inline constexpr const char* kRoomOpening = "Event_Room_Opening";

// Puts the black screen where it always stands: a 64-pixel square stretched over 1366 by 768.
// The transition module `room_impl` fades it; the switch places it before each half.
void placeRoomBlack(Context& ctx, const std::string& black);

}  // namespace qv
