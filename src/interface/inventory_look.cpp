/*
 * Moves, zooms and publishes constants for the inventory bar, so that each look adds only its own
 * style values and extra operations. `installShared` binds the operations a front end calls. The
 * flights go back to that front end's `Std...Animation` operations with an end report, while
 * re-layout moves and hover zooms are built here as tracks that start from the object's present
 * state. `slotMove` and `scaleFromHere` stand outside the class because they need just a context
 * and object names.
 */
#include "interface/inventory_look.h"

#include "platform/names.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"

namespace qv {

widget::Track scaleFromHere(Context& ctx, const std::string& obj, double to, double time,
                            int code) {
  // Reading the present scale keeps an interrupted zoom smooth: a pointer that returns when the
  // holder has shrunk to 0.75 grows it from 0.75 to 0.8, without a jump. An axis without a number
  // counts as 1.
  const double x = ctx.pf.scene.getProp(obj, prop::scaleX).num(1);
  const double y = ctx.pf.scene.getProp(obj, prop::scaleY).num(1);
  return {obj, pf::Channel::Scale, {{0, code, {x, y}}, {time, code, {to, to}}}};
}

void slotMove(Context& ctx, const std::string& frontEnd, const std::string& hub, long long kind,
              double x, std::optional<double> y, double time, const std::string& id) {
  auto& scene = ctx.pf.scene;
  std::vector<widget::Track> axes{
      widget::tween(hub, pf::Channel::X, scene.getProp(hub, prop::x).num(), x, time, 3)};
  if (y)
    axes.push_back(
        widget::tween(hub, pf::Channel::Y, scene.getProp(hub, prop::y).num(), *y, time, 3));
  // The scale and the fade are started directly with an empty callback, so that a slot entering or
  // leaving adds no end report to those of the moving axes.
  if (kind == 1 || kind == 2) {
    const double to = kind == 1 ? 0 : 1;
    const int code = kind == 1 ? 2 : 1;
    const widget::Track s = scaleFromHere(ctx, hub, to, time, code);
    ctx.pf.anim.animate(s.object, s.channel, s.keys, false, {});
    // Only the first key of this fade is used; the end key is written anew below, so that the fade
    // lasts `time` like the scale and not the 1 passed here.
    const widget::Track o = widget::fadeFromHere(ctx, hub, to, 1, code);
    ctx.pf.anim.animate(hub, pf::Channel::Opacity, {o.keys.front(), {time, code, {to}}}, false, {});
  }
  // One report per animated axis.
  for (auto& axis : axes) widget::playStep(ctx, frontEnd, id, {{std::move(axis)}});
}

void InventoryLook::publishShared() {
  publish("ITEM_POSITION_OFFSET", style_.slotOffset);
  publish("SHOW_ANIM_TIME", kShowTime);
  publish("SHOW_POS_Y", style_.shownY);
  publish("HIDE_POS_Y", style_.hiddenY);
  publish("ITEM_MOVE_ANIM_TIME", kMoveTime);
  publish("ITEM_MOUSE_OVER_ANIM_TIME", kHoverTime);
  publish("ITEM_SCALE", kScale);
  publish("ITEM_SCALE_FOCUS", kScaleFocus);
  publish("ARROW_ANIM_TIME", 0.3);
  // Declared for a transporter that takes its times from the look; the headless one flies
  // these same times by itself.
  publish("ITEM_FLY_ANIM_TIME", 0.5);
  publish("ITEM_DRAG_ANIM_TIME", 0.1);
  publish("ITEM_DROP_ANIM_TIME", 0.2);
}

double InventoryLook::bodyY() {
  return scene().getProp(kBody, prop::y).num(style_.hiddenY);
}

rt::Value InventoryLook::report(const std::string& id) {
  return widget::stepEnd(ctx_, frontEnd(), id);
}

void InventoryLook::play(const std::string& id, std::vector<widget::Track> tracks) {
  widget::playStep(ctx_, frontEnd(), id, {std::move(tracks)});
}

widget::Track InventoryLook::scaleTo(const std::string& obj, double to, double time, int code) {
  return scaleFromHere(ctx_, obj, to, time, code);
}

void InventoryLook::focus(const std::string& button, bool enter) {
  widget::kit::hover(ctx_, "spr_int_inventory_btn_" + button + "_focus", enter, {0.3, 2, 1});
}

void InventoryLook::installShared(const rt::Binder& ops) {
  ops("ForceShow", [this] { scene().setProp(kBody, prop::y, style_.shownY); });
  ops("ItemFlyAnim", [this](const std::string& fly, const std::string& sub, long long count,
                            const std::string& id) {
    // The last argument is 1 for a single item and 0 for any other count, so 3 gives 0.
    ctx_.rt.require(frontEnd(), "StdItemFlyAnimation", {fly, sub, report(id), count == 1 ? 1 : 0});
  });
  ops("ItemDragAnim",
      [this](const std::string& holder, const std::string& sub, const std::string& id) {
        ctx_.rt.require(frontEnd(), "StdItemDragAnimation", {holder, sub, report(id)});
      });
  ops("ItemDropAnim",
      [this](const std::string& holder, const std::string& sub, const std::string& id) {
        ctx_.rt.require(frontEnd(), "StdItemDropAnimation", {holder, sub, report(id), kScale});
      });
  ops("ItemMoveAnim", [this](const std::string& hub, long long kind, double x, const rt::Value& y,
                             const std::string& id) {
    // A y target counts only when the style moves y and the caller gave a number. The caller then
    // gets two end reports for the id, otherwise one.
    slotMove(ctx_, frontEnd(), hub, kind, x,
             style_.moveY && y.isNumber() ? std::optional<double>(y.num()) : std::nullopt,
             kMoveTime, id);
  });
  ops("ItemMouseEnterAnim", [this](const std::string& holder, const std::string& id) {
    if (style_.hoverSound)
      widget::playEffect(ctx_, common_audio::path("aud_game_arrow_stuff_inv_") +
                                   std::to_string(ctx_.rt.random().range(1, 3)));
    play(id, {scaleTo(holder, kScaleFocus, kHoverTime, 3)});
  });
  ops("ItemMouseLeaveAnim", [this](const std::string& holder, const std::string& id) {
    // The close request goes out before the zoom back, which is played and reported either way.
    if (style_.closeOnLeave) ctx_.rt.require(frontEnd(), "Hide", {false});
    play(id, {scaleTo(holder, kScale, kHoverTime, 3)});
  });
}

}  // namespace qv
