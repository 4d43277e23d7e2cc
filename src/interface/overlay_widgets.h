// Registration of the dialogue, caption and overlay widgets: the character and story dialogues,
// the effects layer, the black-bar text, the zoom-zone frame, the notification panel, the popup
// and the tutorial overlay. Each widget's front end ("assets/shared/interface/int_<kind>") and
// implementation ("assets/interface/int_<kind>_impl") registers itself from its own file.
#pragma once

#include "shared/context.h"

namespace qv {

void registerOverlayWidgets(Context& ctx);

void registerDialogCharacter(Context& ctx);
void registerDialogCharacterImpl(Context& ctx);
void registerDialogStory(Context& ctx);
void registerDialogStoryImpl(Context& ctx);
void registerEffects(Context& ctx);
void registerEffectsImpl(Context& ctx);
void registerBlackbartext(Context& ctx);
void registerBlackbartextImpl(Context& ctx);
void registerFrameSubroom(Context& ctx);
void registerFrameSubroomImpl(Context& ctx);
void registerPanelNotification(Context& ctx);
void registerPanelNotificationImpl(Context& ctx);
void registerPopup(Context& ctx);
void registerPopupImpl(Context& ctx);
void registerTutorial(Context& ctx);
void registerTutorialImpl(Context& ctx);

// The hidden-object panels and the inventory, in the order a chapter adds them.
void registerTaskheader(Context& ctx);
void registerTaskheaderImpl(Context& ctx);
void registerInventory(Context& ctx);
void registerTaskheaderInventoryImpl(Context& ctx);
void registerInventoryImpl(Context& ctx);
void registerButtonLock(Context& ctx);
void registerButtonLockImpl(Context& ctx);

}  // namespace qv
