// The black-bar text's look: the strip's fades and the optional speaker icon beside the text.
#include <cmath>

#include "platform/names.h"
#include "shared/interface/widget.h"

namespace qv {

namespace {

constexpr const char* kText = "txt_int_blackbartext";
constexpr double kFadeTime = 0.3;
constexpr double kLineWidth = 1024;
constexpr int kCharacters = 1;

std::string icon(double n) {
  return "spr_int_blackbartext_character_" + rt::formatNumber(n);
}

class BlackbartextImpl : public widget::Implementation {
 public:
  explicit BlackbartextImpl(Context& ctx) : Implementation(ctx, "blackbartext") {}

 protected:
  void onInit() override {
    publish("DIRECTION", 0);
    publish("SHOW_ANIM_TIME", kFadeTime);
    publish("HIDE_ANIM_TIME", kFadeTime);
    publish("characters", kCharacters);
    publish("character_shown", false);
    bind("obj_int_blackbartext_transpanent", pf::PointerEvent::Down, "MouseDown");
  }

  widget::Step showStep(const rt::Args&) override {
    layOutSpeaker();
    return {{widget::tween(name(), pf::Channel::Opacity, 0, 1, kFadeTime, 3)}};
  }

  widget::Step hideStep(const rt::Args&) override {
    return {{widget::tween(name(), pf::Channel::Opacity, 1, 0, kFadeTime, 3)}};
  }

 private:
  // A speaker icon asked for goes with this one text: it stands at the left edge of the
  // centred text, which moves right by half the icon's width.
  void layOutSpeaker() {
    auto self = table();
    const rt::Value speaker = self ? self->get("character_shown") : rt::Value();
    if (speaker.isNumber()) {
      self->set("character_shown", false);
      const std::string pic = icon(speaker.num());
      const double w = scene().drawnSize(pic).x;
      scene().setProp(kText, "wrap_width", kLineWidth - w);
      const double t = scene().drawnSize(kText).x;
      scene().set(pic, rt::Table{{prop::opacity, 1}, {prop::x, -std::floor(t / 2)}});
      scene().setProp(kText, prop::x, std::floor(w / 2));
      return;
    }
    const double count = self ? self->get("characters").num(kCharacters) : kCharacters;
    for (int i = 1; i <= count; ++i) scene().setProp(icon(i), prop::opacity, 0);
    scene().set(kText, rt::Table{{"wrap_width", kLineWidth}, {prop::x, 0}});
  }
};

}  // namespace

void registerBlackbartextImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<BlackbartextImpl>(ctx, assetPath, name);
}

}  // namespace qv
