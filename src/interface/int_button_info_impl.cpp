// The look of the info button: `int_button_info_impl` ("assets/interface/int_button_info_impl"),
// the slides, and the blink that draws the eye when a puzzle's rules change.
#include "interface/hud_looks.h"
#include "platform/names.h"
#include "shared/common_audio.h"

namespace qv {

namespace {

class ButtonInfoImpl : public hud::SlideLook {
 public:
  explicit ButtonInfoImpl(Context& ctx)
      : SlideLook(ctx, "button_info", common_audio::path("aud_game_info_click")) {}

 protected:
  void onInstall(const rt::Binder& op) override {
    SlideLook::onInstall(op);
    op("AnimChangeInfo", [this] {
      // Deaf while it blinks, so no hover takes the highlight over and strands the input off.
      scene().setProp(clickArea(), prop::input, false);
      Context& ctx = ctx_;
      const std::string area = clickArea();
      ctx_.pf.anim.animate(
          focus(), pf::Channel::Opacity,
          {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {0}}, {0.9, 0, {1}}, {1.2, 0, {0}}}, false,
          widget::action(name() + ".AnimChangeInfo",
                         [&ctx, area] { ctx.pf.scene.setProp(area, prop::input, true); }));
    });
  }
};

}  // namespace

void registerButtonInfoImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonInfoImpl>(ctx, assetPath, name);
}

}  // namespace qv
