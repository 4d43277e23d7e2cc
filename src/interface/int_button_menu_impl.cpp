// The look of the menu button: `int_button_menu_impl` ("assets/interface/int_button_menu_impl").
#include "interface/hud_looks.h"

namespace qv {

namespace {

class ButtonMenuImpl : public hud::PressLook {
 public:
  explicit ButtonMenuImpl(Context& ctx) : PressLook(ctx, "button_menu") {}

 protected:
  void onInstall(const rt::Binder& op) override {
    PressLook::onInstall(op);
    op("Destroy", [] {});
  }
};

}  // namespace

void registerButtonMenuImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonMenuImpl>(ctx, assetPath, name);
}

}  // namespace qv
