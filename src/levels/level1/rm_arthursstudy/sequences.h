// Arthur's study: the animated steps that the room's hooks and handlers start, and the two notes
// on the desk. Each step that locks input releases the lock at its last end trigger.
#pragma once

#include "shared/context.h"

namespace qv::level1::arthursstudy {

// Arthur takes his chair; input is locked by the caller and released at the end.
void arthurSitsDown(Context& ctx);
// "vid_outside", then the alley; "opn_arthursdeskmedallion" is already done.
void outsideCutScene(Context& ctx);
// The scare at the desk that breaks the vase; input locked and the music stopped by the caller.
void scare(Context& ctx);
// The activated magic ball on Arthur: the memories video, then his second dialogue.
void useActivatedMagicBall(Context& ctx);

// `scroll_is_open`: the artifact list lies open on the desk.
bool scrollIsOpen(Context& ctx);
void setScrollIsOpen(Context& ctx, bool open);
// The artifact list laid open after the medallion's take.
void openArtifactList(Context& ctx);
// The open list put away as it is taken, with a fade of `seconds`.
void putAwayArtifactList(Context& ctx, double seconds);
// The e-mail note, which a hint leaves open: shown, and closed with the scare still to come.
void openMail(Context& ctx);
void closeDeskNote(Context& ctx);

}  // namespace qv::level1::arthursstudy
