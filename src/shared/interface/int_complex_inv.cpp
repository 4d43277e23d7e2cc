// The close-up card's front end `int_complex_inv`: frames a chapter's close-up item
// ("inv_complex_<item>") over a backdrop while the player works on it. The card holds no item
// logic; its look calls the chapter inventory's close hook at the start of the fade-out, and the
// card must still report itself shown then, so a hide enters "hiding" only after the look's hide
// has started. The close-up object is detached at the end of each close, never deleted.
#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/interface/widget.h"

namespace qv {

namespace {

class ComplexInv : public widget::FrontEnd {
 public:
  explicit ComplexInv(Context& ctx) : FrontEnd(ctx, {.kind = "complex_inv"}) {}

 protected:
  void onInit() override { current_.clear(); }

  bool onShow(const rt::Args& a) override {
    current_ = rt::arg(a, 0).isString() ? rt::arg(a, 0).str() : "";
    scene().setProp(name(), prop::opacity, 0);
    scene().attach(current_, implName());
    scene().set(current_, rt::Table{{prop::x, 0}, {prop::y, 0}});
    return true;
  }

  void hide(const rt::Args&) override {
    if (phase() != widget::Phase::Shown) return;
    setInput(false);
    startStep("hide", {}, "HideAnim", {"hide"});
    setPhase(widget::Phase::Hiding);
  }

  void onHidden(const rt::Value&) override { scene().detach(current_); }

  void onInstall(const rt::Binder& ops) override {
    ops("IsOnScreen", [this] { return phase() == widget::Phase::Shown; });
    ops("GetCurrentName", [this] { return current_; });
  }

 private:
  std::string current_;  // kept after a close
};

}  // namespace

void registerComplexInv(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ComplexInv>(ctx, assetPath, name);
}

}  // namespace qv
