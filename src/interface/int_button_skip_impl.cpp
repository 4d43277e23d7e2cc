// The look of the skip button: `int_button_skip_impl` ("assets/interface/int_button_skip_impl"),
// the hint button's recharge looks with the hover on every platform.
#include "interface/hud_looks.h"

namespace qv {

namespace {

class ButtonSkipImpl : public hud::RechargeLook {
 public:
  explicit ButtonSkipImpl(Context& ctx) : RechargeLook(ctx, hud::kSkipRecharge, true) {}
};

}  // namespace

void registerButtonSkipImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonSkipImpl>(ctx, assetPath, name);
}

}  // namespace qv
