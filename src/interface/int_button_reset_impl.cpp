// The look of the reset button: `int_button_reset_impl`
// ("assets/interface/int_button_reset_impl"), the info button's slides with its own click sound.
#include "interface/hud_looks.h"
#include "shared/common_audio.h"

namespace qv {

namespace {

class ButtonResetImpl : public hud::SlideLook {
 public:
  explicit ButtonResetImpl(Context& ctx)
      : SlideLook(ctx, "button_reset", common_audio::path("aud_game_reset_click")) {}
};

}  // namespace

void registerButtonResetImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonResetImpl>(ctx, assetPath, name);
}

}  // namespace qv
