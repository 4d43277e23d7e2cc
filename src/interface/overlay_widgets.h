// Registration of the dialogue, caption and overlay widgets: the character and story dialogues,
// the effects layer, the black-bar text, the zoom-zone frame, the notification panel, the popup
// and the tutorial overlay. Each widget's front end ("assets/shared/interface/int_<kind>") and
// implementation ("assets/interface/int_<kind>_impl") registers itself from its own file.
#pragma once

#include "shared/context.h"

namespace qv {

void registerOverlayWidgets(Context& ctx);

void registerDialogCharacterFrontEnd(Context& ctx);
void registerDialogCharacterImpl(Context& ctx);
void registerDialogStoryFrontEnd(Context& ctx);
void registerDialogStoryImpl(Context& ctx);
void registerEffectsFrontEnd(Context& ctx);
void registerEffectsImpl(Context& ctx);
void registerBlackBarTextFrontEnd(Context& ctx);
void registerBlackBarTextImpl(Context& ctx);
void registerFrameSubroomFrontEnd(Context& ctx);
void registerFrameSubroomImpl(Context& ctx);
void registerPanelNotificationFrontEnd(Context& ctx);
void registerPanelNotificationImpl(Context& ctx);
void registerPopupFrontEnd(Context& ctx);
void registerPopupImpl(Context& ctx);
void registerTutorialFrontEnd(Context& ctx);
void registerTutorialImpl(Context& ctx);

}  // namespace qv
