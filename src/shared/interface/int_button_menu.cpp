// The menu button `int_button_menu` ("assets/shared/interface/int_button_menu"): reports its
// click, after which the framework opens the options dialog as opened from the game.
#include "shared/interface/hud_buttons.h"

namespace qv {

namespace {

class ButtonMenu : public hud::PressButton {
 public:
  explicit ButtonMenu(Context& ctx) : PressButton(ctx, "button_menu", "Event_ButtonMenu_Click") {}
};

}  // namespace

void registerButtonMenu(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonMenu>(ctx, assetPath, name);
}

}  // namespace qv
