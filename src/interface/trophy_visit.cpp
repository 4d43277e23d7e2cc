#include "interface/trophy_visit.h"

#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/interface/dialog_widgets.h"

namespace qv::trophy {

void start(Context& ctx, const Visit& visit) {
  if (visit.clickSound) widget::playEffect(ctx, widget::kClickSound);
  calls::common_impl::setTrophyVisit(ctx, true);
  for (const char* w : visit.widgets) calls::interface::widgetSetInput(ctx, w, false);
  ctx.pf.scene.setProp("int_inventory_impl", "input", false);
  ctx.rt.call("int_complex_inv", "Hide");
  calls::common::closeOpenZone(ctx);
  calls::common::gotoRoom(ctx, visit.room, 1, true);
  if (visit.afterRoomChange) visit.afterRoomChange();
}

void closeMapIfOpen(Context& ctx) {
  if (calls::common_impl::inMap(ctx)) ctx.rt.call("int_map_impl", "CloseLd");
}

}  // namespace qv::trophy
