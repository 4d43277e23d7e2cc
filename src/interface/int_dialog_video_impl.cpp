// The look of the video dialog: `int_dialog_video_impl` ("assets/interface/int_dialog_video_impl"),
// its fades, the skip button's reveal, hover highlight and wide-screen place, and the subtitle
// box.
#include <utility>

#include "platform/names.h"
#include "shared/calls/interface.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace {

// Supplies the look of a video dialog: whole-dialog fades, a skip button with two highlights, and
// a subtitle box that fades separately. onInit publishes the constants and points the skip
// button's events at a press handler and at two operations that onInstall registers. showStep and
// hideStep also add to and remove from the interface list, so they have to run in pairs.
constexpr const char* kSkip = "obj_int_dialog_video_skip";
constexpr const char* kFocus = "txt_int_dialog_video_skip_focus";
constexpr const char* kTextFocus = "txt_int_dialog_video_skip_text_focus";
constexpr const char* kSubtitle = "obj_int_dialog_video_subtitle";

constexpr double kSkipX = 465;
constexpr double kShowTime = 0.6;
constexpr double kSkipShowTime = 0.3;
constexpr double kSkipHoverTime = 0.3;
constexpr double kSubtitleTime = 0.3;

// Each duration here is the constant its animation uses, so published and actual times stay equal.
const std::pair<const char*, double> kConstants[] = {
    {"DIRECTION", 0},
    {"SKIP_POS_X", kSkipX},
    {"SHOW_ANIM_TIME", kShowTime},
    {"SKIP_SHOW_ANIM_TIME", kSkipShowTime},
    {"SKIP_MOUSE_OVER_ANIM_TIME", kSkipHoverTime},
    {"SUBTITLE_SHOW_ANIM_TIME", kSubtitleTime},
};

class DialogVideoImpl : public widget::Implementation {
 public:
  explicit DialogVideoImpl(Context& ctx) : Implementation(ctx, "dialog_video") {}

 protected:
  void onInit() override {
    for (const auto& [key, value] : kConstants) publish(key, value);
    auto& s = scene();
    Context& ctx = ctx_;
    const std::string front = frontEnd();
    // SkipClick runs before the click sound. The handler keeps a copy of the front end's name and
    // a reference to the context, and does not touch this widget.
    s.setHandler(kSkip, pf::PointerEvent::Down, widget::action(name() + ".skip", [&ctx, front] {
                   ctx.rt.require(front, "SkipClick");
                   widget::playClick(ctx);
                 }));
    // These strings name operations registered in onInstall; renaming one there means changing it
    // here too.
    s.setHandler(kSkip, pf::PointerEvent::Enter, name() + ".SkipMouseEnterAnim()");
    s.setHandler(kSkip, pf::PointerEvent::Leave, name() + ".SkipMouseLeaveAnim()");
  }

  widget::Step showStep(const rt::Args&) override {
    calls::interface::addIntToList(ctx_, frontEnd());
    return {{widget::tween(frontEnd(), pf::Channel::Opacity, 0, 1, kShowTime, 3)}};
  }
  // The list entry goes before the fade is even returned, so the list no longer waits for the 0.6
  // s fade-out.
  widget::Step hideStep(const rt::Args&) override {
    calls::interface::removeIntFromList(ctx_);
    return {{widget::tween(frontEnd(), pf::Channel::Opacity, 1, 0, kShowTime, 3)}};
  }

  void onInstall(const rt::Binder& op) override {
    animation(op, "SkipShowAnim", [](const rt::Args&) -> widget::Step {
      return {{widget::tween(kSkip, pf::Channel::Opacity, 0, 1, kSkipShowTime, 3)}};
    });
    // Only the target opacity is passed, unlike the skip button's fixed 0 to 1, so showing and
    // hiding the subtitle differ just in that target.
    animation(op, "SubtitleShowAnim", [this](const rt::Args&) -> widget::Step {
      return {{widget::fadeFromHere(ctx_, kSubtitle, 1, kSubtitleTime, 3)}};
    });
    animation(op, "SubtitleHideAnim", [this](const rt::Args&) -> widget::Step {
      return {{widget::fadeFromHere(ctx_, kSubtitle, 0, kSubtitleTime, 3)}};
    });
    // Both highlights go in one call with one duration, so they change together.
    op("SkipMouseEnterAnim", [this] {
      widget::hoverFade(ctx_, {kFocus, kTextFocus}, true, kSkipHoverTime);
      return rt::Value();
    });
    op("SkipMouseLeaveAnim", [this] {
      widget::hoverFade(ctx_, {kFocus, kTextFocus}, false, kSkipHoverTime);
      return rt::Value();
    });
    // The skip button keeps its distance from the right edge of a wide screen.
    op("WideScreenUpdate", [this] {
      const auto& display = ctx_.pf.display;
      // Half the extra width is added. An application 200 units wider than the field gives 100,
      // which puts the button at 565; a screen that is not wide gives 0 and returns it to 465.
      // Starting from the constant keeps repeated updates from drifting.
      const double extra =
          ctx_.pf.display.info().wide_screen ? 0.5 * (display.appWidth() - pf::kFieldWidth) : 0;
      scene().setProp(kSkip, prop::x, kSkipX + extra);
      return rt::Value();
    });
  }
};

}  // namespace

void registerDialogVideoImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<DialogVideoImpl>(ctx, assetPath, name);
}

}  // namespace qv
