// The hidden-object completion dialog `int_dialog_ho` ("assets/shared/interface/int_dialog_ho"):
// the won scene's reward picture in a panel that grows from nothing, taken by the player, and
// the close reported with `Event_DialogHo_Hide`. The dialog keeps the picture in its holder: the
// framework's answer to the event flies the reward from there into the inventory bar.
#include "platform/names.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace {

constexpr const char* kHolder = "obj_int_dialog_ho";
constexpr const char* kExit = "obj_int_dialog_ho_exit";
constexpr const char* kHideEvent = "Event_DialogHo_Hide";

// The root takes input from the show to the end of the hide; the implementation's root, which
// gates the button and the picture's click field, only while the dialog is open.
class DialogHo : public widget::FrontEnd {
 public:
  explicit DialogHo(Context& ctx)
      : FrontEnd(ctx, {.kind = "dialog_ho", .showFrom = widget::kAnyPhase}) {}

 protected:
  std::string inputObject() const override { return implName(); }

  bool onShow(const rt::Args& a) override {
    auto& s = scene();
    item_ = rt::arg(a, 0).isString() ? rt::arg(a, 0).str() : "";
    if (s.exists(item_)) {
      s.attach(item_, kHolder);
      s.set(item_, rt::Table{{prop::active, true},
                             {prop::visible, true},
                             {prop::input, false},
                             {prop::x, 0},
                             {prop::y, 0}});
    } else {
      // Without its picture the dialog still opens, so the scene can be left.
      ctx_.pf.log.write("int_dialog_ho.Show: the reward picture '" + item_ +
                        "' does not exist; the dialog opens without it");
    }
    s.setHandler(kExit, pf::PointerEvent::Down, {});  // a show over an open dialog grows anew
    s.set(name(), rt::Table{{prop::active, true}, {prop::visible, true}, {prop::input, true}});
    s.set(implName(), rt::Table{{prop::active, true}, {prop::visible, true}});
    return true;
  }

  void onShown(const rt::Value&) override {
    scene().setHandler(kExit, pf::PointerEvent::Down, name() + ".MouseDown()");
  }
  void onHide(const rt::Args&) override { scene().setHandler(kExit, pf::PointerEvent::Down, {}); }
  void onHidden(const rt::Value&) override {
    scene().set(implName(), rt::Table{{prop::active, false}, {prop::visible, false}});
    scene().setProp(name(), prop::input, false);
  }

  void onInstall(const rt::Binder& op) override {
    // The close action: only an open dialog closes, so each shown dialog reports one close.
    op("MouseDown", [this] {
      if (phase() != widget::Phase::Shown) return rt::Value();
      hide({});
      ctx_.pf.bus.send(kHideEvent, rt::newTable());
      return rt::Value();
    });
  }

 private:
  std::string item_;  // the reward picture shown last
};

}  // namespace

void registerDialogHo(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<DialogHo>(ctx, assetPath, name);
}

}  // namespace qv
