// The look of the hint button: `int_button_hint_impl` ("assets/interface/int_button_hint_impl"),
// the recharge looks with the hover on the desktop only, and the switch to the second look,
// which the skip button follows.
#include "interface/hud_looks.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr double kSwitchTime = 0.3;

class ButtonHintImpl : public hud::RechargeLook {
 public:
  explicit ButtonHintImpl(Context& ctx) : RechargeLook(ctx, hud::kHintRecharge, false) {}

 protected:
  void onInstall(const rt::Binder& op) override {
    RechargeLook::onInstall(op);
    op("ChangeVidAnim", [this] {
      setNewHint(savedState(ctx_), true);
      Context& ctx = ctx_;
      const std::string self = name();
      ctx_.pf.anim.animate(self, pf::Channel::Opacity,
                           widget::tween(self, pf::Channel::Opacity, 1, 0, kSwitchTime).keys, false,
                           widget::action(self + ".ChangeVidAnim", [&ctx, self] {
                             hud::setSecondLook(ctx, hud::kHintRecharge);
                             // The skip button of this level, when it has one, swaps at once.
                             if (ctx.pf.scene.exists("int_button_skip_impl"))
                               hud::setSecondLook(ctx, hud::kSkipRecharge);
                             ctx.pf.anim.animate(
                                 self, pf::Channel::Opacity,
                                 widget::tween(self, pf::Channel::Opacity, 0, 1, kSwitchTime).keys,
                                 false, {});
                           }));
    });
  }
};

}  // namespace

void registerButtonHintImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonHintImpl>(ctx, assetPath, name);
}

}  // namespace qv
