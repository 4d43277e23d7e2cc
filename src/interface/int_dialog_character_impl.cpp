// The character dialogue's look: the dialogue's fades, the phrase box's change fades, the skip
// button's hover highlight and its place on wide screens.
#include "platform/names.h"
#include "shared/calls/interface.h"
#include "shared/interface/widget.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

// Supplies the opacity steps for the character dialogue and routes presses by name to
// `ContinueClick` and `SkipClick`. Showing and hiding fade the whole root between fixed ends and
// update the interface list as the step is built. A phrase change fades only the grid, out and
// then in, so the rest of the dialogue stays visible.
constexpr const char* kRoot = "int_dialog_character";
constexpr const char* kGrid = "grd_int_dialog_character";
constexpr const char* kSkip = "obj_int_dialog_character_skip";
constexpr double kSkipX = 977;
constexpr double kShowTime = 0.6;
constexpr double kChangeTime = 0.8;  // out and in, half each
constexpr double kHoverTime = 0.3;

class DialogCharacterImpl : public widget::Implementation {
 public:
  explicit DialogCharacterImpl(Context& ctx) : Implementation(ctx, "dialog_character") {}

 protected:
  void onInit() override {
    publish("GRID_CORNER_W", 87);
    publish("GRID_CORNER_H", 63);
    publish("GRID_MID_W", 4);
    publish("GRID_MID_H", 2);
    publish("GRID_FIXED_W", 500);
    publish("GRID_FIXED_H", 300);
    publish("SKIP_POS_X", kSkipX);
    // The fades below read the constants, not these published values, so a new timing belongs in
    // the constant.
    publish("SHOW_ANIM_TIME", kShowTime);
    publish("CHANGE_ANIM_TIME", kChangeTime);
    publish("SKIP_MOUSE_OVER_ANIM_TIME", kHoverTime);
    bind("obj_int_dialog_character_input", pf::PointerEvent::Down, "ContinueClick");
    bind("obj_int_dialog_character_continue", pf::PointerEvent::Down, "ContinueClick");
    bind(kSkip, pf::PointerEvent::Down, "SkipClick");
    widget::kit::bindHover(ctx_, name(), kSkip, "txt_int_dialog_character_skip_focus",
                           {kHoverTime, 2, 1});
  }

  widget::Step showStep(const rt::Args& a) override {
    // The second argument decides whether the dialogue joins the interface list; the fade is the
    // same either way.
    if (rt::arg(a, 1).truthy()) calls::interface::addIntToList(ctx_, kRoot);
    return {{widget::tween(kRoot, pf::Channel::Opacity, 0, 1, kShowTime, 3)}};
  }

  widget::Step hideStep(const rt::Args&) override {
    calls::interface::removeIntFromList(ctx_);
    return {{widget::tween(kRoot, pf::Channel::Opacity, 1, 0, kShowTime, 3)}};
  }

  void onInstall(const rt::Binder& op) override {
    // Each half takes 0.8 / 2 = 0.4 s and starts from the grid's present opacity, so a change that
    // cuts into another does not jump.
    animation(op, "ChangeBeginAnim", [this](const rt::Args&) {
      return widget::Step{{widget::fadeFromHere(ctx_, kGrid, 0, kChangeTime / 2, 1)}};
    });
    animation(op, "ChangeProcAnim", [this](const rt::Args&) {
      return widget::Step{{widget::fadeFromHere(ctx_, kGrid, 1, kChangeTime / 2, 2)}};
    });
    op("WideScreenUpdate", [this] {
      // Computed from the fixed 977 rather than the current x, so repeated updates do not add up.
      scene().setProp(kSkip, prop::x, widget::kit::centredX(ctx_, kSkipX));
      return rt::Value();
    });
  }
};

}  // namespace

void registerDialogCharacterImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<DialogCharacterImpl>(ctx, assetPath, name);
}

}  // namespace qv
