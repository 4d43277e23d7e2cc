// The inventory bar's live look, "int_taskheader_inventory_impl" (it publishes the table
// `int_inventory_impl`): where the slots stand on their arch, how large the items are, the slides
// into and out of sight and into and out of task-header mode, the item flights, the hover zoom,
// and the bar's buttons. It keeps no state beyond its constants: what the bar holds and whether it
// is open is the front end's. The task header's constants are copied at `Init`, so the header
// must be added first.
#include "interface/modules.h"
#include "runtime/bind.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kBody = "int_inventory_impl";
constexpr double kShowTime = 0.6;
constexpr double kShownY = 672;
constexpr double kHeaderY = 596;
constexpr double kHiddenY = 714;
constexpr double kMoveTime = 0.3;
constexpr double kHoverTime = 0.15;
constexpr double kScale = 0.7;
constexpr double kScaleFocus = 0.8;
const widget::kit::HoverStyle kButtonHover{0.3, 2, 1};

using widget::Track;
using widget::tween;

std::string stemOf(const std::string& item) {
  const auto at = item.find('_');
  return at == std::string::npos ? item : item.substr(at + 1);
}

Track scaleTo(Context& ctx, const std::string& obj, double to, double time, int code) {
  const double x = ctx.pf.scene.getProp(obj, "scale_x").num(1);
  const double y = ctx.pf.scene.getProp(obj, "scale_y").num(1);
  return {obj, pf::Channel::Scale, {{0, code, {x, y}}, {time, code, {to, to}}}};
}

class TaskheaderInventoryImpl : public widget::Implementation {
 public:
  explicit TaskheaderInventoryImpl(Context& ctx) : Implementation(ctx, "inventory") {}

 protected:
  void onInit() override {
    const rt::Value header = ctx_.rt.global("int_taskheader_impl");
    moveBeg_ = header.get("MOVE_ANIM_TIME_BEG").num(0.6);
    moveEnd_ = header.get("MOVE_ANIM_TIME_END").num(1.2);
    bottom_ = header.get("MOVE_ANIM_POS_Y_BOT").num(830);
    publish("DIRECTION", 0);
    publish("ITEM_POSITION_OFFSET", 85);
    publish("ITEM_POSITION_Y_OFFSET", rt::newList({2, -6, -11, -15, -11, -6, 2}));
    publish("SHOW_ANIM_TIME", kShowTime);
    publish("SHOW_POS_Y", kShownY);
    publish("SHOW_TASKHEADER_POS_Y", kHeaderY);
    publish("HIDE_POS_Y", kHiddenY);
    publish("ITEM_MOVE_ANIM_TIME", kMoveTime);
    publish("ITEM_MOUSE_OVER_ANIM_TIME", kHoverTime);
    publish("ITEM_SCALE_HIDE", 0);
    publish("ITEM_SCALE", kScale);
    publish("ITEM_SCALE_FOCUS", kScaleFocus);
    publish("ARROW_ANIM_TIME", 0.3);
    publish("ITEM_FLY_ANIM_TIME", 0.5);
    publish("ITEM_DRAG_ANIM_TIME", 0.1);
    publish("ITEM_DROP_ANIM_TIME", 0.2);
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
    return {{tween(kBody, pf::Channel::Y, y(), kShownY, kShowTime, 2)}};
  }

  widget::Step hideStep(const rt::Args&) override {
    items(0, 0, 3);
    return {{tween(kBody, pf::Channel::Y, y(), kHiddenY, kShowTime, 1)}};
  }

  void onInstall(const rt::Binder& ops) override {
    ops("ForceShow", [this] { scene().setProp(kBody, "y", kShownY); });
    ops("TaskHeaderShowAnim", [this](const std::string& id) { intoHeader(id); });
    ops("TaskHeaderHideAnim", [this](const std::string& id) { outOfHeader(id); });
    ops("ItemFlyAnim", [this](const std::string& fly, const std::string& sub, long long count,
                              const std::string& id) {
      ctx_.rt.require(frontEnd(), "StdItemFlyAnimation",
                      {fly, sub, report(id), count == 1 ? 1 : 0});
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
                               const std::string& id) { move(hub, kind, x, y, id); });
    ops("ItemMouseEnterAnim", [this](const std::string& holder, const std::string& id) {
      const long long n = ctx_.rt.random().range(1, 3);
      widget::playEffect(
          ctx_, "assets/levels/common/audio/aud_game_arrow_stuff_inv_" + std::to_string(n));
      play(id, {scaleTo(ctx_, holder, kScaleFocus, kHoverTime, 3)});
    });
    ops("ItemMouseLeaveAnim", [this](const std::string& holder, const std::string& id) {
      ctx_.rt.require(frontEnd(), "Hide", {false});
      play(id, {scaleTo(ctx_, holder, kScale, kHoverTime, 3)});
    });
    ops("ArrowSetVisible", [this](const std::string& arrow, bool usable) {
      scene().setProp("spr_int_inventory_btn_" + arrow + "_na", "visible", !usable);
      scene().setProp("spr_int_inventory_btn_" + arrow, "visible", usable);
    });
    ops("ButtonUp", [this](const std::string& button) {
      ctx_.rt.runHandler(rt::Value(clicks_[button]));
      widget::playEffect(ctx_, widget::kClickSound);
    });
    ops("ButtonEnter", [this](const std::string& button) { focus(button, true); });
    ops("ButtonLeave", [this](const std::string& button) { focus(button, false); });
  }

 private:
  double y() { return scene().getProp(kBody, "y").num(kHiddenY); }

  rt::Value report(const std::string& id) { return widget::stepEnd(ctx_, frontEnd(), id); }

  void play(const std::string& id, std::vector<Track> tracks) {
    widget::playStep(ctx_, frontEnd(), id, {std::move(tracks)});
  }

  void focus(const std::string& button, bool enter) {
    widget::kit::hover(ctx_, "spr_int_inventory_btn_" + button + "_focus", enter, kButtonHover);
  }

  // Showing the body: in a replay it shows with its input as it was; on the way into a trophy
  // room nothing changes; otherwise it shows and takes input (`onlyIfHidden`: only when it was
  // invisible).
  void visibilityOnShowing(bool onlyIfHidden) {
    auto record = savedState(ctx_);
    if (record && record->get("currentprogress") == rt::Value("secret")) {
      scene().setProp(kBody, "visible", true);
      return;
    }
    if (moduleField(ctx_, "common_impl", "go_acievements").truthy()) return;
    if (onlyIfHidden && scene().getProp(kBody, "visible").truthy()) return;
    scene().set(kBody, rt::Table{{"visible", true}, {"input", true}});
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
        Track tr = scaleTo(ctx_, obj, to, kShowTime, code);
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
    ctx_.pf.anim.animate(kBody, pf::Channel::Y, {{0, 0, {y()}}, {moveBeg_, 1, {bottom_}}}, false,
                         bottomReached);
  }

  void intoHeader(const std::string& id) {
    if (!scene().exists(kBody)) return;
    twoSlides(id,
              [this] {
                scene().set(kBody, rt::Table{{"visible", false}, {"input", false}});
              },
              kHeaderY, 0, {});
  }

  void outOfHeader(const std::string& id) {
    if (!scene().exists(kBody)) return;
    const bool autohide = ctx_.rt.call(frontEnd(), "GetAutohide").truthy();
    twoSlides(
        id,
        [this] {
          visibilityOnShowing(false);
          items(0, 0, 3);
        },
        kHiddenY, 1,
        [this, autohide] {
          if (!autohide) ctx_.rt.require(frontEnd(), "Show");
        });
  }

  void move(const std::string& hub, long long kind, double x, const rt::Value& y,
            const std::string& id) {
    const double x0 = scene().getProp(hub, "x").num();
    std::vector<Track> tracks{tween(hub, pf::Channel::X, x0, x, kMoveTime, 3)};
    const bool withY = y.isNumber();
    if (withY)
      tracks.push_back(
          tween(hub, pf::Channel::Y, scene().getProp(hub, "y").num(), y.num(), kMoveTime, 3));
    if (kind == 1 || kind == 2) {
      const double to = kind == 1 ? 0 : 1;
      const int code = kind == 1 ? 2 : 1;
      Track s = scaleTo(ctx_, hub, to, kMoveTime, code);
      ctx_.pf.anim.animate(s.object, s.channel, s.keys, false, {});
      ctx_.pf.anim.animate(
          hub, pf::Channel::Opacity,
          {{0, code, {scene().getProp(hub, "opacity").num(1)}}, {kMoveTime, code, {to}}}, false,
          {});
    }
    // One report per animated axis.
    play(id, {tracks[0]});
    if (withY) play(id, {tracks[1]});
  }

  double moveBeg_ = 0.6, moveEnd_ = 1.2, bottom_ = 830;
  std::map<std::string, std::string> clicks_;
};

}  // namespace

void registerTaskheaderInventoryImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<TaskheaderInventoryImpl>(ctx, assetPath, name);
}

}  // namespace qv
