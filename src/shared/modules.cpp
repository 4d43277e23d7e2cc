#include "app/framework.h"
#include "interface/overlay_widgets.h"
#include "shared/context.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/mod_interface.h"
#include "shared/room.h"

namespace qv {

void registerGameModules(Context& ctx) {
  registerFrameworkCore(ctx);
  registerRoomModules(ctx);
  registerInterface(ctx);
  registerDialogWidgets(ctx);
  registerOverlayWidgets(ctx);
}

}  // namespace qv
