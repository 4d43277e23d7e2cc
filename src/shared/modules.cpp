#include "interface/overlay_widgets.h"
#include "shared/context.h"
#include "shared/framework.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/hud_buttons.h"
#include "shared/interface/mod_interface.h"
#include "shared/room.h"

namespace qv {

void registerGameModules(Context& ctx) {
  registerFrameworkCore(ctx);
  registerRoomModules(ctx);
  registerInterfaceFramework(ctx);
  registerDialogWidgets(ctx);
  registerOverlayWidgets(ctx);
  registerHudButtons(ctx);
}

}  // namespace qv
