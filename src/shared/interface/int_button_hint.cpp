// The hint button `int_button_hint` ("assets/shared/interface/int_button_hint"): the recharge
// machine with the hint's click. It only reports the click; the gameplay services answer it
// with a hint, or a note while the button recharges or the mode offers no hints.
#include "platform/messages.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/hud_buttons.h"

namespace qv {

namespace {

constexpr int kHintPressed = 19;

class ButtonHint : public hud::RechargeButton {
 public:
  explicit ButtonHint(Context& ctx) : RechargeButton(ctx, hud::kHintRecharge) {}

 protected:
  void onInstall(const rt::Binder& op) override {
    RechargeButton::onInstall(op);
    op("GetTime", [this] { return share(); });
  }

  void beforeClickEvent() override {
    if (ctx_.pf.build.info().mobile()) ctx_.pf.mobile.analytics(kHintPressed, rt::newTable());
    ctx_.pf.bus.send(pf::msg::kZoomReset);
    // The developer panel's automatic player waits for what the hint brings up.
    auto cheater = ctx_.rt.module("cheater");
    if (cheater && cheater->get("autobot_is_start").truthy())
      cheater->set("autobot_hint_mdown", true);
  }
};

}  // namespace

void registerButtonHint(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonHint>(ctx, assetPath, name);
}

}  // namespace qv
