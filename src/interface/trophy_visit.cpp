/*
 * Starts a visit in a fixed order: the visit flag and the input locks come first, so both are in
 * place when the room change is requested. The caller's extra step runs after that request and may
 * be left empty.
 */
#include "interface/trophy_visit.h"

#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/map.h"
#include "shared/interface/dialog_widgets.h"

namespace qv::trophy {

void start(Context& ctx, const Visit& visit) {
  if (visit.clickSound) widget::playClick(ctx);
  calls::common_impl::setTrophyVisit(ctx, true);
  for (const char* w : visit.widgets) calls::interface::widgetSetInput(ctx, w, false);
  ctx.pf.scene.setProp("int_inventory_impl", prop::input, false);
  calls::interface::complexInvHide(ctx);
  calls::common::closeOpenZone(ctx);
  calls::common::gotoRoomKeepingResume(ctx, visit.room, 1);
  if (visit.afterRoomChange) visit.afterRoomChange();
}

void closeMapIfOpen(Context& ctx) {
  if (calls::common_impl::inMap(ctx)) calls::map::closeLd(ctx);
}

}  // namespace qv::trophy
