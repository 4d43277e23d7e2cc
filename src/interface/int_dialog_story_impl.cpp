// The story dialogue's look: the dialogue's fades, the text's cross-fade, the delayed skip
// button's reveal and hover highlight, and the buttons' place on wide screens.
#include "platform/names.h"
#include "shared/interface/widget.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

// Supplies the fades and button wiring of a story dialogue. onInit publishes the timings and
// positions and binds the pointer events, while onInstall registers the operations for changing
// the text, revealing the skip button and placing the buttons. The durations published are the
// same constants the animations run on, so a change to one constant reaches both.
constexpr const char* kRoot = "int_dialog_story";
constexpr const char* kText = "txt_int_dialog_story";
constexpr const char* kSkip = "obj_int_dialog_story_skip";
constexpr const char* kContinue = "obj_int_dialog_story_continue";
constexpr double kButtonX = 465;
constexpr double kShowTime = 0.6;
constexpr double kChangeTime = 0.3;  // out and in, half each
constexpr double kSkipShowTime = 0.3;
constexpr double kHoverTime = 0.3;

class DialogStoryImpl : public widget::Implementation {
 public:
  explicit DialogStoryImpl(Context& ctx) : Implementation(ctx, "dialog_story") {}

 protected:
  void onInit() override {
    publish("SKIP_POS_X", kButtonX);
    publish("CONTINUE_POS_X", kButtonX);
    publish("SHOW_ANIM_TIME", kShowTime);
    publish("CHANGE_ANIM_TIME", kChangeTime);
    publish("SKIP_SHOW_ANIM_TIME", kSkipShowTime);
    publish("SKIP_MOUSE_OVER_ANIM_TIME", kHoverTime);
    bind(kSkip, pf::PointerEvent::Down, "SkipClick");
    widget::kit::bindHover(ctx_, name(), kSkip, "txt_int_dialog_story_skip_focus",
                           {kHoverTime, 2, 1});
    // The input object and the continue button share ContinueClick, so a press on either has the
    // same result.
    bind("obj_int_dialog_story_input", pf::PointerEvent::Down, "ContinueClick");
    bind(kContinue, pf::PointerEvent::Down, "ContinueClick");
  }

  widget::Step showStep(const rt::Args&) override {
    return {{widget::tween(kRoot, pf::Channel::Opacity, 0, 1, kShowTime, 3)}};
  }

  widget::Step hideStep(const rt::Args&) override {
    return {{widget::tween(kRoot, pf::Channel::Opacity, 1, 0, kShowTime, 3)}};
  }

  void onInstall(const rt::Binder& op) override {
    // Takes half of the change time, 0.15 s, to bring the text to 0; ChangeProcAnim spends the
    // other 0.15 s bringing it back to 1. Run back to back they fill the published 0.3 s.
    animation(op, "ChangeBeginAnim", [this](const rt::Args&) {
      return widget::Step{{widget::fadeFromHere(ctx_, kText, 0, kChangeTime / 2, 1)}};
    });
    animation(op, "ChangeProcAnim", [this](const rt::Args&) {
      return widget::Step{{widget::fadeFromHere(ctx_, kText, 1, kChangeTime / 2, 2)}};
    });
    // Starts from a fixed opacity of 0, so running it on a visible button makes it vanish before
    // it fades in.
    animation(op, "SkipShowAnim", [](const rt::Args&) {
      return widget::Step{{widget::tween(kSkip, pf::Channel::Opacity, 0, 1, kSkipShowTime, 3)}};
    });
    // Works from the constant 465 and not from the buttons' present x, so repeated calls do not
    // add up. Both buttons get the same x.
    op("WideScreenUpdate", [this] {
      const double x = widget::kit::centredX(ctx_, kButtonX);
      scene().set(std::vector<std::string>{kSkip, kContinue}, rt::Table{{prop::x, x}});
      return rt::Value();
    });
  }
};

}  // namespace

void registerDialogStoryImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<DialogStoryImpl>(ctx, assetPath, name);
}

}  // namespace qv
