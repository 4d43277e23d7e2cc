/*
 * Registers the overlay, task-header and inventory widgets on one context, each front end before
 * its implementation. The inventory has one front end and two implementations, the task-header
 * look first; `registerButtonLock` and its implementation come last.
 */
#include "interface/overlay_widgets.h"

namespace qv {

void registerOverlayWidgets(Context& ctx) {
  registerDialogCharacter(ctx);
  registerDialogCharacterImpl(ctx);
  registerDialogStory(ctx);
  registerDialogStoryImpl(ctx);
  registerEffects(ctx);
  registerEffectsImpl(ctx);
  registerBlackbartext(ctx);
  registerBlackbartextImpl(ctx);
  registerFrameSubroom(ctx);
  registerFrameSubroomImpl(ctx);
  registerPanelNotification(ctx);
  registerPanelNotificationImpl(ctx);
  registerPopup(ctx);
  registerPopupImpl(ctx);
  registerTutorial(ctx);
  registerTutorialImpl(ctx);
  registerTaskheader(ctx);
  registerTaskheaderImpl(ctx);
  registerInventory(ctx);
  registerTaskheaderInventoryImpl(ctx);
  registerInventoryImpl(ctx);
  registerButtonLock(ctx);
  registerButtonLockImpl(ctx);
}

}  // namespace qv
