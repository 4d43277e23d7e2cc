// The look of the message dialog: `int_dialog_impl` ("assets/interface/int_dialog_impl"), its
// frame constants and its fades. The shown-interfaces list follows the fades: pushed when the
// fade-in starts, popped when the fade-out starts.
#include <utility>

#include "shared/calls/interface.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace {

constexpr double kFadeTime = 0.3;

const std::pair<const char*, double> kConstants[] = {
    {"GRID_CORNER_W", 89}, {"GRID_CORNER_H", 64}, {"GRID_MID_W", 4}, {"GRID_MID_H", 4},
    {"GRID_BORDER_W", 20}, {"GRID_BORDER_H", 10}, {"MIN_W", 300},    {"MAX_W", 500},
    {"MIN_H", 100},        {"MAX_H", 500},
};

class DialogImpl : public widget::Implementation {
 public:
  explicit DialogImpl(Context& ctx) : Implementation(ctx, "dialog") {}

 protected:
  void onInit() override {
    for (const auto& [key, value] : kConstants) publish(key, value);
    bind("obj_dialog_transpanent", pf::PointerEvent::Up, "MouseDown");
  }
  widget::Step showStep(const rt::Args&) override {
    calls::interface::addIntToList(ctx_, frontEnd());
    return {{widget::tween(frontEnd(), pf::Channel::Opacity, 0, 1, kFadeTime, 2)}};
  }
  widget::Step hideStep(const rt::Args&) override {
    calls::interface::removeIntFromList(ctx_);
    return {{widget::tween(frontEnd(), pf::Channel::Opacity, 1, 0, kFadeTime, 2)}};
  }
};

}  // namespace

void registerDialogImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<DialogImpl>(ctx, assetPath, name);
}

}  // namespace qv
