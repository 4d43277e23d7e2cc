// The skip button `int_button_skip` ("assets/shared/interface/int_button_skip"): the hint
// button's recharge machine for minigames. Its full and step times are public fields, from which
// the facade reports the share still to run; every click marks the minigame as skipped for the
// analytics event sent when it ends, ready or not.
#include "shared/interface/hud_buttons.h"

namespace qv {

namespace {

class ButtonSkip : public hud::RechargeButton {
 public:
  explicit ButtonSkip(Context& ctx) : RechargeButton(ctx, hud::kSkipRecharge) {}

 protected:
  void onInstall(const rt::Binder& op) override {
    RechargeButton::onInstall(op);
    op.table().set("RELOAD_TIME_MIN", hud::kRechargeStep);
  }

  void fullTimeChanged() override {
    if (auto t = table())
      t->set("RELOAD_TIME_FULL", fullTime() ? rt::Value(*fullTime()) : rt::Value());
  }

  void beforeClickEvent() override {
    if (auto port = ctx_.rt.module("port")) port->set("skip_mg", true);
  }
};

}  // namespace

void registerButtonSkip(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonSkip>(ctx, assetPath, name);
}

}  // namespace qv
