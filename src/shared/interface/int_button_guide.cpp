// The guide button `int_button_guide` ("assets/shared/interface/int_button_guide"): reports its
// click, after which the framework opens the strategy guide. Only the collector's edition binds
// it (see its implementation).
#include "shared/interface/hud_buttons.h"

namespace qv {

namespace {

constexpr int kGuidePressed = 17;

class ButtonGuide : public hud::PressButton {
 public:
  explicit ButtonGuide(Context& ctx)
      : PressButton(ctx, "button_guide", "Event_ButtonGuide_Click", kGuidePressed) {}
};

}  // namespace

void registerButtonGuide(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonGuide>(ctx, assetPath, name);
}

}  // namespace qv
