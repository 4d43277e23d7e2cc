// The look of the guide button: `int_button_guide_impl`
// ("assets/interface/int_button_guide_impl"). Only the collector's edition has the guide; the
// other editions show the not-available picture, without caption and without input.
#include "interface/hud_looks.h"
#include "platform/names.h"

namespace qv {

namespace {

class ButtonGuideImpl : public hud::PressLook {
 public:
  explicit ButtonGuideImpl(Context& ctx) : PressLook(ctx, "button_guide") {}

 protected:
  bool prepare() override {
    if (ctx_.pf.build.info().collectors) return true;
    scene().setProp(frontEnd(), prop::input, false);
    scene().setProp("spr_int_button_guide", prop::resource,
                    "assets/interface/resources/strategy_guide_button_na");
    scene().setProp("txt_int_button_guide", prop::visible, false);
    return false;
  }
};

}  // namespace

void registerButtonGuideImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonGuideImpl>(ctx, assetPath, name);
}

}  // namespace qv
