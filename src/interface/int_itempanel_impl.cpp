// The item panel's look `int_itempanel_impl`: the slide into the task header's place, the arrow
// highlights and clicks, the placement and moves of the slots, the hover zoom, the drag flights,
// and the two animations of a found item: the contour form, whose scene object flies onto its
// picture and has it taken off, and the colour-in form, whose picture stays and is coloured in
// part by part. It keeps no state beyond its constants; the header look's slide is copied at
// `Init`, so the task header is added first.
#include <string>
#include <vector>

#include "interface/inventory_look.h"
#include "interface/modules.h"
#include "platform/names.h"
#include "platform/transporter.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/room.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

constexpr double kSlotOffset = 85;
constexpr double kMoveTime = 0.3;
constexpr double kScale = 0.75;
constexpr double kScaleFocus = 0.85;
constexpr double kHoverTime = 0.15;
constexpr double kArrowTime = 0.3;
constexpr double kPartFade = 0.3;
constexpr const char* kGetFx = "assets/interface/resources/fx/ho_get_obj";

using widget::Track;

class ItempanelImpl : public widget::Implementation {
 public:
  explicit ItempanelImpl(Context& ctx) : Implementation(ctx, "itempanel") {}

 protected:
  void onInit() override {
    const rt::Value header = ctx_.rt.global("int_taskheader_impl");
    moveBeg_ = header.get("MOVE_ANIM_TIME_BEG").num(0.6);
    moveEnd_ = header.get("MOVE_ANIM_TIME_END").num(1.2);
    top_ = header.get("MOVE_ANIM_POS_Y_TOP").num(639);
    bottom_ = header.get("MOVE_ANIM_POS_Y_BOT").num(830);
    publish("ITEM_POSITION_OFFSET", kSlotOffset);
    publish("ITEM_POSITION_Y_OFFSET", rt::newList({6, -2, -6, -8, -6, -2, 6}));
    publish("ITEM_MOVE_ANIM_TIME", kMoveTime);
    publish("ITEM_SCALE", kScale);
    publish("ITEM_SCALE_FOCUS", kScaleFocus);
    publish("ITEM_MOUSE_OVER_ANIM_TIME", kHoverTime);
    publish("ARROW_ANIM_TIME", kArrowTime);
    publish("MOVE_ANIM_TIME_BEG", moveBeg_);
    publish("MOVE_ANIM_TIME_END", moveEnd_);
    publish("MOVE_ANIM_POS_Y_TOP", top_);
    publish("MOVE_ANIM_POS_Y_BOT", bottom_);
    for (const std::string arrow : {"left", "right"}) {
      const std::string area = "obj_int_itempanel_btn_" + arrow;
      const std::string arg = "('" + arrow + "')";
      scene().setHandler(area, pf::PointerEvent::Down, rt::Value(frontEnd() + ".ArrowClick" + arg));
      scene().setHandler(area, pf::PointerEvent::Enter,
                         rt::Value(name() + ".ArrowMouseEnterAnim" + arg));
      scene().setHandler(area, pf::PointerEvent::Leave,
                         rt::Value(name() + ".ArrowMouseLeaveAnim" + arg));
    }
  }

  // Waits at the hidden height for the header's first phase, then rises, whatever y it had.
  widget::Step showStep(const rt::Args&) override {
    return {{{name(),
              pf::Channel::Y,
              {{0, 0, {bottom_}}, {moveBeg_, 0, {bottom_}}, {moveEnd_, 2, {top_}}}}}};
  }
  widget::Step hideStep(const rt::Args&) override {
    return {{{name(),
              pf::Channel::Y,
              {{0, 0, {y(name())}}, {moveBeg_, 1, {bottom_}}, {moveEnd_, 0, {bottom_}}}}}};
  }

  void onInstall(const rt::Binder& op) override {
    op("ArrowSetVisible", [this](const std::string& arrow, bool visible) {
      scene().setProp("obj_int_itempanel_btn_" + arrow, prop::visible, visible);
    });
    op("ArrowMouseEnterAnim", [this](const std::string& arrow) { highlight(arrow, true); });
    op("ArrowMouseLeaveAnim", [this](const std::string& arrow) { highlight(arrow, false); });
    op("ItemSet", [this](const std::string& hub, double x, double v) {
      scene().set(
          hub, rt::Table{{prop::x, x}, {prop::opacity, v}, {prop::scaleX, v}, {prop::scaleY, v}});
    });
    op("ItemMoveAnim",
       [this](const std::string& hub, long long kind, double x, double y, const std::string& id) {
         slotMove(ctx_, frontEnd(), hub, kind, x, y, kMoveTime, id);
       });
    op("ItemMouseEnterAnim",
       [this](const std::string& holder, const std::string& id) { zoom(holder, kScaleFocus, id); });
    op("ItemMouseLeaveAnim",
       [this](const std::string& holder, const std::string& id) { zoom(holder, kScale, id); });
    op("ItemDragAnim",
       [this](const std::string& holder, const std::string& sub, const std::string& id) {
         ctx_.rt.require(frontEnd(), "StdItemDragAnimation",
                         {holder, sub, widget::stepEnd(ctx_, frontEnd(), id)});
       });
    op("ItemDropAnim",
       [this](const std::string& holder, const std::string& sub, const std::string& id) {
         ctx_.rt.require(frontEnd(), "StdItemDropAnimation",
                         {holder, sub, widget::stepEnd(ctx_, frontEnd(), id), kScale});
       });
    op("HoItemContourFindAnim",
       [this](const std::string& object, const std::string& picture, const rt::Value& countdown,
              rt::Flag useItems) { contourFind(object, picture, countdown, useItems); });
    op("HoItemColorFindAnim",
       [this](const std::string& object, const std::string& picture, const rt::Value& index,
              const rt::Value& countdown,
              const rt::Value& fill) { colorFind(object, picture, index, countdown, fill); });
    op("AnimColorItem",
       [this](const std::string& picture, const rt::Value&, const rt::Value& countdown,
              const rt::Value& part) { colorItem(picture, countdown, part); });
  }

 private:
  double y(const std::string& obj) { return scene().getProp(obj, prop::y).num(); }

  void highlight(const std::string& arrow, bool enter) {
    widget::kit::hover(ctx_, "spr_int_itempanel_btn_" + arrow + "_focus", enter,
                       {kArrowTime, 2, 1});
  }

  void zoom(const std::string& holder, double to, const std::string& id) {
    widget::playStep(ctx_, frontEnd(), id, {{scaleFromHere(ctx_, holder, to, kHoverTime, 3)}});
  }

  void fly(const std::string& object, const std::string& picture, rt::Value trigger) {
    ctx_.rt.require(frontEnd(), "StdItemFlyAnimation", {object, picture, std::move(trigger), 0});
  }

  // The find's particles ride with the scene object and vanish where it lands.
  void effectFlight(const std::string& object, const std::string& picture) {
    const std::string fx = object + "_effect";
    if (!scene().create(fx, pf::ObjKind::Particles, object)) return;
    scene().setProp(fx, prop::resource, kGetFx);
    fly(fx, picture,
        widget::action(fx + ".arrived", whileCurrent([this, fx] { scene().remove(fx); })));
  }

  void contourFind(const std::string& object, const std::string& picture,
                   const rt::Value& countdown, bool useItems) {
    scene().setProp(object, prop::input, false);
    effectFlight(object, picture);
    fly(object, picture,
        widget::action(
            object + ".arrived", whileCurrent([this, object, picture, countdown, useItems] {
              if (useItems)
                calls::interface_impl::itemPanelItemEnableToUse(ctx_, rt::Value(picture));
              else
                calls::interface_impl::itemPanelItemRemove(ctx_, rt::Value(picture), countdown);
              scene().remove(object);
            })));
  }

  void colorFind(const std::string& object, const std::string& picture, const rt::Value& index,
                 const rt::Value& countdown, const rt::Value& fill) {
    effectFlight(object, picture);
    fly(object, picture,
        widget::action(
            object + ".arrived", whileCurrent([this, object, picture, index, countdown, fill] {
              scene().remove(object);
              ctx_.rt.require(name(), "AnimColorItem", {picture, index, countdown, fill});
            })));
  }

  // On arrival in the scene the last part asks for the completion before its sprite fades in;
  // after the player left, the last one closes the panel and the part shows at the next entry.
  void colorItem(const std::string& picture, const rt::Value& countdown, const rt::Value& part) {
    const rt::Value room = calls::room::current(ctx_);
    const bool inScene = room.isString() && room.str().rfind("ho_", 0) == 0;
    const bool last = countdown.num(-1) == 0;
    if (!inScene) {
      if (last) calls::interface_impl::itemPanelHide(ctx_);
      return;
    }
    if (last) ctx_.pf.bus.send("Event_DialogHo_Show", rt::newTable());
    ctx_.pf.anim.animate(picture + "_" + part.toString(), pf::Channel::Opacity,
                         {{0, 0, {0}}, {kPartFade, 0, {1}}}, false, {});
  }

  double moveBeg_ = 0.6, moveEnd_ = 1.2, top_ = 639, bottom_ = 830;
};

}  // namespace

void registerItempanelImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ItempanelImpl>(ctx, assetPath, name);
}

}  // namespace qv
