// The notification panel's look: the slides of the sliding part, the notices' texts and the
// hover highlights of their buttons. The panel keeps to the left edge of a wide screen through
// the protocol's shift (DIRECTION -1).
#include "platform/names.h"
#include "shared/interface/widget.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

constexpr const char* kSlider = "int_panel_notification_impl_root";
constexpr double kShownX = 128;
constexpr double kHiddenX = -128;
constexpr double kSlideTime = 0.6;
constexpr double kHoverTime = 0.3;
// Each type needs its own button and focus sprite in the scene: "coin" stands for
// "btn_int_panel_notification_coin_goto" and "spr_int_panel_notification_coin_goto_focus".
const char* const kTypes[] = {"achievement", "coin"};

// Publishes its timings and positions, binds the buttons once at `Init`, and afterwards only
// supplies the two slides and fills in the notice texts.
class PanelNotificationImpl : public widget::Implementation {
 public:
  explicit PanelNotificationImpl(Context& ctx) : Implementation(ctx, "panel_notification") {}

 protected:
  void onInit() override {
    publish("DELAY_TIME", 4);
    publish("DIRECTION", -1);
    publish("POSITION", 0);
    publish("SHOW_POSITION", kShownX);
    publish("HIDE_POSITION", kHiddenX);
    publish("SHOW_TIME", kSlideTime);
    publish("MOUSE_OVER_ANIM_TIME", kHoverTime);
    for (const char* type : kTypes) {
      const std::string button = std::string("btn_int_panel_notification_") + type + "_goto";
      bind(button, pf::PointerEvent::Down, "MouseDown");
      widget::kit::bindHover(ctx_, name(), button,
                             std::string("spr_int_panel_notification_") + type + "_goto_focus",
                             {kHoverTime, 3, 3});
    }
  }

  widget::Step showStep(const rt::Args&) override {
    // Puts the slider at its start before the track is played, wherever an earlier slide left it.
    scene().setProp(kSlider, prop::x, kHiddenX);
    return {{widget::tween(kSlider, pf::Channel::X, kHiddenX, kShownX, kSlideTime, 2)}};
  }

  // The track starts at the shown place and not at the present x, so it fits a panel that has
  // finished sliding in.
  widget::Step hideStep(const rt::Args&) override {
    return {{widget::tween(kSlider, pf::Channel::X, kShownX, kHiddenX, kSlideTime, 1)}};
  }

  void onInstall(const rt::Binder& op) override {
    // `extended` is a table of properties set as they are on the text of that type; a value that
    // is not a table changes nothing.
    op("SetExtended", [this](const rt::Value& type, const rt::Value& extended) {
      if (auto props = extended.table())
        scene().set("txt_int_panel_notification_" + type.toString(), *props);
    });
  }
};

}  // namespace

void registerPanelNotificationImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<PanelNotificationImpl>(ctx, assetPath, name);
}

}  // namespace qv
