// The message dialog `int_dialog` ("assets/shared/interface/int_dialog"): one text in a frame
// sized to it, at a point of the screen, until the player clicks it. It takes input from the
// start of its show, so a click during the fade-in already closes it, and it lays itself out
// afresh at every Show whatever it is doing.
#include <algorithm>

#include "platform/names.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/mod_interface.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

constexpr const char* kText = "txt_int_dialog";
constexpr const char* kGrid = "int_dialog";
constexpr pf::Vec2 kCentre{512, 384};

class Dialog : public widget::FrontEnd {
 public:
  explicit Dialog(Context& ctx)
      : FrontEnd(ctx, {.kind = "dialog",
                       .showFrom = widget::kAnyPhase,
                       .hideFrom = widget::kAnyPhase,
                       .inputAtShowStart = true}) {}

 protected:
  bool onShow(const rt::Args& a) override {
    const rt::Value& text = rt::arg(a, 0);
    if (text.isNil()) {
      ctx_.pf.log.write("int_dialog.Show: no text given; nothing is shown");
      return false;
    }
    auto& s = scene();
    s.setProp(kText, prop::text, text.toString());
    const rt::Value impl = ctx_.rt.global(implName());
    auto side = [&](double drawn, const char* axis) {
      const std::string a = axis;
      const double v = drawn + impl["GRID_BORDER_" + a].num(0);
      return std::min(std::max(v, impl["MIN_" + a].num(0)), impl["MAX_" + a].num(v));
    };
    const pf::Vec2 drawn = s.drawnSize(kText);
    const double w = side(drawn.x, "W"), h = side(drawn.y, "H");
    widget::kit::layOutFrame(ctx_, kGrid, implName(), {w, h});
    s.set(name(), rt::Table{{"hit", rectTable({-w / 2, -h / 2, w, h})},
                            {"x", rt::arg(a, 1).num(kCentre.x)},
                            {"y", rt::arg(a, 2).num(kCentre.y)}});
    s.set(implName(), rt::Table{{prop::x, 0}, {prop::y, 0}});
    return true;
  }

  void onShown(const rt::Value&) override {
    scene().set(name(), rt::Table{{prop::active, true}, {prop::visible, true}});
  }

  // The implementation gets the caller's extended parameters, which it does not use.
  rt::Args animationArgs(const std::string& id, const rt::Args& a) override {
    return {id, rt::arg(a, id == "show" ? 3 : 0)};
  }

  void onInstall(const rt::Binder& op) override {
    op("MouseDown", [this] {
      hide({});
      return rt::Value();
    });
  }
};

}  // namespace

void registerDialog(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Dialog>(ctx, assetPath, name);
}

}  // namespace qv
