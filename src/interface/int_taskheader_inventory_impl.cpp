// The inventory bar's live look, "int_taskheader_inventory_impl" (it publishes the table
// `int_inventory_impl`): where the slots stand on their arch, how large the items are, the slides
// into and out of sight and into and out of task-header mode, the item flights, the hover zoom,
// and the bar's buttons. It keeps no state beyond its constants: what the bar holds and whether it
// is open is the front end's. The task header's constants are copied at `Init`, so the header
// must be added first.
#include <functional>
#include <map>
#include <memory>

#include "interface/inventory_look.h"
#include "interface/modules.h"
#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr double kShownY = 672;
constexpr double kHeaderY = 596;
constexpr double kHiddenY = 714;

using widget::Track;
using widget::tween;

std::string stemOf(const std::string& item) {
  const auto at = item.find('_');
  return at == std::string::npos ? item : item.substr(at + 1);
}

class TaskheaderInventoryImpl : public InventoryLook {
 public:
  explicit TaskheaderInventoryImpl(Context& ctx)
      : InventoryLook(ctx, {.slotOffset = 85,
                            .shownY = kShownY,
                            .hiddenY = kHiddenY,
                            .moveY = true,
                            .hoverSound = true,
                            .closeOnLeave = true}) {}

 protected:
  void onInit() override {
    const rt::Value header = ctx_.rt.global("int_taskheader_impl");
    moveBeg_ = header.get("MOVE_ANIM_TIME_BEG").num(0.6);
    moveEnd_ = header.get("MOVE_ANIM_TIME_END").num(1.2);
    bottom_ = header.get("MOVE_ANIM_POS_Y_BOT").num(830);
    publishShared();
    publish("DIRECTION", 0);
    publish("ITEM_POSITION_Y_OFFSET", rt::newList({2, -6, -11, -15, -11, -6, 2}));
    publish("SHOW_TASKHEADER_POS_Y", kHeaderY);
    publish("ITEM_SCALE_HIDE", 0);
    publish("TASKHEADER_MOVE_ANIM_TIME_BEG", moveBeg_);
    publish("TASKHEADER_MOVE_ANIM_TIME_END", moveEnd_);
    publish("TASKHEADER_MOVE_ANIM_POS_Y_TOP", kHeaderY);
    publish("TASKHEADER_MOVE_ANIM_POS_Y_BOT", bottom_);
    const std::string fe = frontEnd();
    struct Button {
      const char* name;
      std::string up;
    };
    const Button buttons[] = {{"left", fe + ".ArrowClick('left')"},
                              {"right", fe + ".ArrowClick('right')"},
                              {"global_task", "interface_impl.ShowGlobalTask()"},
                              {"clues", "interface_impl.ShowCluesPanel()"}};
    for (const auto& b : buttons) {
      const std::string area = std::string("obj_int_inventory_btn_") + b.name;
      const std::string arg = std::string("('") + b.name + "')";
      scene().setHandler(area, pf::PointerEvent::Up, rt::Value(name() + ".ButtonUp" + arg));
      scene().setHandler(area, pf::PointerEvent::Enter, rt::Value(name() + ".ButtonEnter" + arg));
      scene().setHandler(area, pf::PointerEvent::Leave, rt::Value(name() + ".ButtonLeave" + arg));
      clicks_[b.name] = b.up;
    }
    for (const char* opener : {"obj_int_inventory_panel", "spr_int_inventory_header"})
      scene().setHandler(opener, pf::PointerEvent::Up, rt::Value(fe + ".Show(true)"));
  }

  widget::Step showStep(const rt::Args&) override {
    visibilityOnShowing(true);
    items(kScale, 1, 3);
    return {{tween(kBody, pf::Channel::Y, bodyY(), kShownY, kShowTime, 2)}};
  }

  widget::Step hideStep(const rt::Args&) override {
    items(0, 0, 3);
    return {{tween(kBody, pf::Channel::Y, bodyY(), kHiddenY, kShowTime, 1)}};
  }

  void onInstall(const rt::Binder& ops) override {
    installShared(ops);
    ops("TaskHeaderShowAnim", [this](const std::string& id) { intoHeader(id); });
    ops("TaskHeaderHideAnim", [this](const std::string& id) { outOfHeader(id); });
    ops("ArrowSetVisible", [this](const std::string& arrow, bool usable) {
      scene().setProp("spr_int_inventory_btn_" + arrow + "_na", prop::visible, !usable);
      scene().setProp("spr_int_inventory_btn_" + arrow, prop::visible, usable);
    });
    ops("ButtonUp", [this](const std::string& button) {
      ctx_.rt.runHandler(rt::Value(clicks_[button]));
      widget::playClick(ctx_);
    });
    ops("ButtonEnter", [this](const std::string& button) { focus(button, true); });
    ops("ButtonLeave", [this](const std::string& button) { focus(button, false); });
  }

 private:
  // Showing the body: in a replay it shows with its input as it was; on the way into a trophy
  // room nothing changes; otherwise it shows and takes input (`onlyIfHidden`: only when it was
  // invisible).
  void visibilityOnShowing(bool onlyIfHidden) {
    if (inSecretProgress(savedState(ctx_))) {
      scene().setProp(kBody, prop::visible, true);
      return;
    }
    if (moduleField(ctx_, "common_impl", "go_acievements").truthy()) return;
    if (onlyIfHidden && scene().getProp(kBody, prop::visible).truthy()) return;
    scene().set(kBody, rt::Table{{prop::visible, true}, {prop::input, true}});
  }

  // Every held item's holder to `scale` and slot back to `back`, without an end trigger.
  void items(double scale, double back, int code) {
    const rt::Value held = ctx_.rt.call(frontEnd(), "GetInvObjects");
    auto list = held.table();
    if (!list) return;
    for (const rt::Value& entry : list->list()) {
      const std::string stem = stemOf(entry["name"].toString());
      for (auto [obj, to] : {std::pair{"itm_int_inventory_" + stem, scale},
                             std::pair{"spr_int_inventory_" + stem + "_back", back}}) {
        Track tr = scaleTo(obj, to, kShowTime, code);
        ctx_.pf.anim.animate(tr.object, tr.channel, tr.keys, false, {});
      }
    }
  }

  // Two slides: down below the field, then (with `atBottom` run between) to `to`.
  void twoSlides(const std::string& id, std::function<void()> atBottom, double to, int code,
                 std::function<void()> after) {
    auto self = weak_from_this();
    const double second = moveEnd_ - moveBeg_;
    auto bottomReached =
        widget::action(name() + ".slide", [this, self, id, atBottom, to, code, second, after] {
          if (self.expired()) return;
          atBottom();
          ctx_.pf.anim.animate(kBody, pf::Channel::Y, {{0, code, {bottom_}}, {second, code, {to}}},
                               false, widget::action(name() + ".slid", [this, self, id, after] {
                                 if (self.expired()) return;
                                 ctx_.rt.require(frontEnd(), "EventAnimEnd", {id});
                                 if (after) after();
                               }));
        });
    ctx_.pf.anim.animate(kBody, pf::Channel::Y, {{0, 0, {bodyY()}}, {moveBeg_, 1, {bottom_}}},
                         false, bottomReached);
  }

  void intoHeader(const std::string& id) {
    if (!scene().exists(kBody)) return;
    twoSlides(id,
              [this] {
                scene().set(kBody, rt::Table{{prop::visible, false}, {prop::input, false}});
              },
              kHeaderY, 0, {});
  }

  void outOfHeader(const std::string& id) {
    if (!scene().exists(kBody)) return;
    // Auto-hide as it stands when the slide back to the hidden place starts.
    auto autohide = std::make_shared<bool>(true);
    twoSlides(
        id,
        [this, autohide] {
          visibilityOnShowing(false);
          items(0, 0, 3);
          *autohide = ctx_.rt.call(frontEnd(), "GetAutohide").truthy();
        },
        kHiddenY, 1,
        [this, autohide] {
          if (!*autohide) ctx_.rt.require(frontEnd(), "Show");
        });
  }

  double moveBeg_ = 0.6, moveEnd_ = 1.2, bottom_ = 830;
  std::map<std::string, std::string> clicks_;
};

}  // namespace

void registerTaskheaderInventoryImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<TaskheaderInventoryImpl>(ctx, assetPath, name);
}

}  // namespace qv
