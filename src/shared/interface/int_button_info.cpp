// The info button `int_button_info` ("assets/shared/interface/int_button_info"): slides in with
// a minigame and reports its click; the gameplay services show the puzzle's rules.
#include "shared/interface/hud_buttons.h"

namespace qv {

namespace {

class ButtonInfo : public hud::SlideButton {
 public:
  explicit ButtonInfo(Context& ctx) : SlideButton(ctx, "button_info", "Event_ButtonInfo_Click") {}
};

}  // namespace

void registerButtonInfo(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonInfo>(ctx, assetPath, name);
}

}  // namespace qv
