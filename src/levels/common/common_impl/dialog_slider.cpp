/*
 * Turns the pointer's x into a knob position held between 0 and the track's width; the functions
 * place the handle or answer an x, and moving the knob is left to the caller.
 */
#include "levels/common/common_impl/dialog_slider.h"

#include <algorithm>

#include "platform/names.h"
#include "shared/room_util.h"

namespace qv::slider {

namespace {

double localX(Context& ctx, const std::string& object) {
  const pf::ObjectProps* o = ctx.pf.scene.get(object);
  return o ? o->x : 0;
}

}  // namespace

double press(Context& ctx, const Parts& p) {
  const double fieldX = ctx.pf.scene.positionIn(p.knob, "").x;
  // The knob's local and on-screen x together convert the pointer to track coordinates: local 40,
  // screen 240 and pointer 260 give 60.
  const double x =
      std::clamp(localX(ctx, p.knob) + (ctx.pf.pointer.position().x - fieldX), 0.0, p.width);
  ctx.pf.scene.setProp(p.handle, prop::x, x);
  return x;
}

double drag(Context& ctx, const Parts& p, Drag& d) {
  setCursor(ctx, "CURSOR_HAND");
  const double pointer = ctx.pf.pointer.position().x;
  if (!d.under_way) {
    d.under_way = true;
    d.offset = pointer - localX(ctx, p.handle);
  }
  return std::clamp(pointer - d.offset, 0.0, p.width);
}

double drop(Context& ctx, const Parts& p, Drag& d) {
  d.under_way = false;
  const pf::ObjectProps* k = ctx.pf.scene.get(p.knob);
  const double x = k ? k->x : 0;
  ctx.pf.scene.set(p.handle, rt::Table{{prop::x, x}, {prop::y, k ? k->y : 0}});
  return x;
}

}  // namespace qv::slider
