// The lock button's look: its two pictures, the click sound chosen by the auto-hide value before
// the click, and a focus glow on desktop computers only. Its click area moves into the bar's
// container so that it slides with the bar.
#include "interface/modules.h"
#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/calls/interface.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace {

constexpr const char* kArea = "obj_int_button_lock";
constexpr double kGlowTime = 0.3;

class ButtonLockImpl : public widget::Implementation {
 public:
  explicit ButtonLockImpl(Context& ctx) : Implementation(ctx, "button_lock") {}

 protected:
  void onInit() override {
    publish("DIRECTION", 0);
    publish("BUTTON_MOUSE_OVER_ANIM_TIME", kGlowTime);
    scene().setHandler(kArea, pf::PointerEvent::Up, rt::Value(name() + ".Click()"));
    scene().setHandler(kArea, pf::PointerEvent::Enter, rt::Value(name() + ".Hover(true)"));
    scene().setHandler(kArea, pf::PointerEvent::Leave, rt::Value(name() + ".Hover(false)"));
    scene().attach(kArea, "obj_int_inventory_container");
  }

  void onInstall(const rt::Binder& ops) override {
    ops("WideScreenUpdate", [] {});
    ops("LockAnim", [this](bool lock, const rt::Value&) {
      scene().setProp("spr_int_button_lock_0", prop::visible, !lock);
      scene().setProp("spr_int_button_lock_1", prop::visible, lock);
    });
    ops("Click", [this] {
      const bool wasOn = calls::interface::inventoryAutoHide(ctx_);
      widget::playEffect(ctx_, wasOn ? common_audio::path("aud_game_click_hold_1")
                                     : common_audio::path("aud_game_click_hold_2"));
      ctx_.rt.require(frontEnd(), "MouseDown");
    });
    ops("Hover", [this](bool enter) {
      ctx_.rt.require(frontEnd(), enter ? "MouseEnter" : "MouseLeave");
      if (ctx_.pf.build.info().mobile()) return;
      widget::hoverFade(ctx_, {"spr_int_button_lock_focus_0", "spr_int_button_lock_focus_1"}, enter,
                        kGlowTime);
    });
  }
};

}  // namespace

void registerButtonLockImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonLockImpl>(ctx, assetPath, name);
}

}  // namespace qv
