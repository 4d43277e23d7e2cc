// The tablet photo's vision: the video that follows the puzzle's win and takes the player to the
// ruins, darkening the room it leaves. A game stopped during it plays it again in the next room
// entered, so the rooms of the chapter share these steps.
#pragma once

#include "shared/context.h"

namespace qv::level2 {

// The vision is owed: the tablet photo is won and the ruins were never opened.
bool tabletVisionOwed(Context& ctx);
// A room's PreOpen: while the vision is owed, input is locked until the room's Open plays it.
// True when it is owed.
bool tabletVisionPreOpen(Context& ctx);
// A room's Open: while the vision is owed, the ambiences stop, the lock goes and the vision
// plays. True when it is owed (the room's own opening then does not run).
bool tabletVisionOpen(Context& ctx);
// The video and what follows it: the room the player is in is recorded as `room_from_tablet` of
// `inventory2`, tinted black, and the player goes to the ruins. The puzzle's own win holds the
// achievement pop-ups until the video's end (`achievementsHeld`).
void playTabletVision(Context& ctx, bool achievementsHeld = false);
// The ruins' arrival: the room the vision left, as `room_from_tablet` of `inventory2` names it,
// gets its colour back.
void restoreRoomLeft(Context& ctx);

}  // namespace qv::level2
