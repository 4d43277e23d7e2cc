// The inventory lock button's front end `int_button_lock`: the switch of the bar's auto-hide.
// It lives inside the bar's layout, so it is added after the bar. A click tells the framework
// (`Event_ButtonLock_Click`), which flips the auto-hide through the facade and so sets this
// button's lock state; the button then opens or closes the bar by the new value.
#include <optional>
#include "runtime/bind.h"
#include "shared/interface/modules.h"

#include "platform/names.h"
#include "shared/calls/interface.h"
#include "shared/interface/widget.h"

namespace qv {

namespace {

class ButtonLock : public widget::FrontEnd {
 public:
  explicit ButtonLock(Context& ctx)
      : FrontEnd(ctx, {.kind = "button_lock", .followScreen = true}) {}

 protected:
  void attachRoot(const rt::Value& depth) override {
    scene().attach(name(), "obj_int_inventory_lock");
    scene().setProp(name(), prop::depth, depth.num(0));
  }
  void onInit() override { lock_.reset(); }
  // "set_lock" is never reported.
  void animEnd(const std::string&) override {}

  void onInstall(const rt::Binder& ops) override {
    ops("MouseDown", [this] {
      ctx_.pf.bus.send("Event_ButtonLock_Click", rt::newTable());
      if (lock_.value_or(false))
        calls::interface::inventoryClose(ctx_);
      else
        calls::interface::inventoryOpen(ctx_);
    });
    ops("SetLock", [this](bool lock) {
      ctx_.rt.require(implName(), "LockAnim", {lock, "set_lock"});
      lock_ = lock;
    });
    ops("MouseEnter", [] {});
    ops("MouseLeave", [] {});
  }

 private:
  std::optional<bool> lock_;  // none until the first SetLock
};

}  // namespace

void registerButtonLock(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonLock>(ctx, assetPath, name);
}

}  // namespace qv
