// The look of the completion dialog: `int_dialog_ho_impl` ("assets/interface/int_dialog_ho_impl"),
// the panel's growth and shrink, the take button with its sounds and hover highlight.
#include "shared/calls/interface.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace {

// Drives a dialog whose inner panel scales while a second track fades the object called name().
// Presses on the button or picture go to the front end's MouseDown, while hover and cursor changes
// are handled here. showStep and hideStep each update the interface list and then return the
// tracks to animate. The removal names no dialog, so each show needs its matching hide to keep the
// list in balance.
constexpr const char* kPanel = "obj_int_dialog_ho_root";
constexpr const char* kButton = "obj_int_dialog_ho_button";
constexpr const char* kFocus = "spr_int_dialog_ho_button_focus";
constexpr const char* kPicture = "obj_int_dialog_ho_get";
constexpr const char* kExit = "obj_int_dialog_ho_exit";
constexpr const char* kTakeSound = "aud_game_take_stuff";

constexpr double kShowTime = 0.6;
constexpr double kHoverTime = 0.3;

class DialogHoImpl : public widget::Implementation {
 public:
  explicit DialogHoImpl(Context& ctx) : Implementation(ctx, "dialog_ho") {}

 protected:
  void onInit() override {
    publish("SHOW_ANIM_TIME", kShowTime);
    publish("MOUSE_OVER_ANIM_TIME", kHoverTime);
    auto& s = scene();
    Context& ctx = ctx_;
    const std::string front = frontEnd();
    // Copied into both press handlers. It holds the front end's name by value and the context by
    // reference, not this widget, so the context must outlive the handlers.
    auto take = [&ctx, front] {
      common_audio::playSfx(ctx, kTakeSound);
      ctx.rt.require(front, "MouseDown");
    };
    // The button adds a click after the shared take action; the picture below runs the take action
    // alone.
    s.setHandler(kButton, pf::PointerEvent::Down,
                 widget::action(name() + ".take_and_click", [take, &ctx] {
                   take();
                   widget::playClick(ctx);
                 }));
    s.setHandler(kPicture, pf::PointerEvent::Down, widget::action(name() + ".take", take));
    s.setHandler(kButton, pf::PointerEvent::Enter, widget::action(name() + ".enter", [&ctx] {
                   widget::hoverFade(ctx, {kFocus}, true, kHoverTime);
                 }));
    s.setHandler(kButton, pf::PointerEvent::Leave, widget::action(name() + ".leave", [&ctx] {
                   widget::hoverFade(ctx, {kFocus}, false, kHoverTime);
                 }));
    s.setHandler(kExit, pf::PointerEvent::Enter,
                 widget::action(name() + ".exit_enter", [&ctx] { setCursor(ctx, "CURSOR_DOWN"); }));
    s.setHandler(kExit, pf::PointerEvent::Leave, widget::action(name() + ".exit_leave", [&ctx] {
                   setCursor(ctx, "CURSOR_DEFAULT");
                 }));
  }

  widget::Step showStep(const rt::Args&) override {
    calls::interface::addIntToList(ctx_, frontEnd());
    // Opacity holds 0 until 0.3 s and reaches 1 at 0.6 s, so the first half of the growth is not
    // seen.
    return {{widget::tween(kPanel, pf::Channel::Scale, 0, 1, kShowTime, 2),
             {name(),
              pf::Channel::Opacity,
              {{0, 2, {0}}, {kShowTime / 2, 2, {0}}, {kShowTime, 2, {1}}}}}};
  }
  widget::Step hideStep(const rt::Args&) override {
    calls::interface::removeIntFromList(ctx_);
    // Opacity is already 0 at 0.3 s and stays there, so the second half of the shrink is not seen.
    return {{widget::tween(kPanel, pf::Channel::Scale, 1, 0, kShowTime, 1),
             {name(),
              pf::Channel::Opacity,
              {{0, 1, {1}}, {kShowTime / 2, 1, {0}}, {kShowTime, 1, {0}}}}}};
  }
};

}  // namespace

void registerDialogHoImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<DialogHoImpl>(ctx, assetPath, name);
}

}  // namespace qv
