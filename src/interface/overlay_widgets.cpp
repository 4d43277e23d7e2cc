#include "interface/overlay_widgets.h"

namespace qv {

void registerOverlayWidgets(Context& ctx) {
  registerDialogCharacterFrontEnd(ctx);
  registerDialogCharacterImpl(ctx);
  registerDialogStoryFrontEnd(ctx);
  registerDialogStoryImpl(ctx);
  registerEffectsFrontEnd(ctx);
  registerEffectsImpl(ctx);
  registerBlackBarTextFrontEnd(ctx);
  registerBlackBarTextImpl(ctx);
  registerFrameSubroomFrontEnd(ctx);
  registerFrameSubroomImpl(ctx);
  registerPanelNotificationFrontEnd(ctx);
  registerPanelNotificationImpl(ctx);
  registerPopupFrontEnd(ctx);
  registerPopupImpl(ctx);
  registerTutorialFrontEnd(ctx);
  registerTutorialImpl(ctx);
}

}  // namespace qv
