// The reset button `int_button_reset` ("assets/shared/interface/int_button_reset"): slides in
// with a minigame and reports its click; the gameplay services reset the puzzle on screen.
#include "shared/interface/hud_buttons.h"

namespace qv {

namespace {

class ButtonReset : public hud::SlideButton {
 public:
  explicit ButtonReset(Context& ctx)
      : SlideButton(ctx, "button_reset", "Event_ButtonReset_Click") {}
};

}  // namespace

void registerButtonReset(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonReset>(ctx, assetPath, name);
}

}  // namespace qv
