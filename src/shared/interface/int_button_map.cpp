// The map button `int_button_map` ("assets/shared/interface/int_button_map"): reports its click,
// after which the framework opens the chapter map. Its implementation does the rest: the click's
// steps, the two-way hover animation and the hand-over to the player.
#include "shared/interface/hud_buttons.h"

namespace qv {

namespace {

class ButtonMap : public hud::PressButton {
 public:
  explicit ButtonMap(Context& ctx) : PressButton(ctx, "button_map", "Event_ButtonMap_Click") {}
};

}  // namespace

void registerButtonMap(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonMap>(ctx, assetPath, name);
}

}  // namespace qv
