// The close-up card's look: the 0.5 s fades under the input lock, the chapter inventory's close
// hook at the start of the fade-out, the close button's place (`button_pos`, which the chapter
// inventories set per item and which stays as last set), and the three ways out: the close
// button (with the click sound, also when there is nothing to close), the exit area and the
// backdrop.
#include "runtime/bind.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/inventory.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kRoot = "int_complex_inv";
constexpr const char* kClose = "btn_int_complex_inv_impl_close";
constexpr const char* kExit = "obj_int_complex_inv_impl_exit";
constexpr const char* kBackdrop = "spr_int_complex_inv_impl_back";
constexpr double kFadeTime = 0.5;
const widget::kit::HoverStyle kHover{0.5, 2, 1};

class ComplexInvImpl : public widget::Implementation {
 public:
  explicit ComplexInvImpl(Context& ctx) : Implementation(ctx, "complex_inv") {}

 protected:
  void onInit() override {
    publish("button_pos", rt::newList({340, -195}));
    const std::string self = name();
    scene().setHandler(kClose, pf::PointerEvent::Down, rt::Value(self + ".CloseClick()"));
    scene().setHandler(kExit, pf::PointerEvent::Down, rt::Value(frontEnd() + ".Hide()"));
    scene().setHandler(kBackdrop, pf::PointerEvent::Down, rt::Value(frontEnd() + ".Hide()"));
    for (const char* area : {kClose, kExit}) {
      const std::string arg = std::string("('") + area + "', ";
      scene().setHandler(area, pf::PointerEvent::Enter, rt::Value(self + ".Hover" + arg + "true)"));
      scene().setHandler(area, pf::PointerEvent::Leave,
                         rt::Value(self + ".Hover" + arg + "false)"));
    }
  }

  void onInstall(const rt::Binder& ops) override {
    ops("ShowAnim", [this](const std::string& id) {
      lock(true);
      fade(0, 1, id);
    });
    ops("HideAnim", [this](const std::string& id) {
      fade(1, 0, id);
      lock(true);
      closeHook();
    });
    ops("CloseClick", [this] {
      ctx_.rt.require(frontEnd(), "Hide");
      widget::playClick(ctx_);
    });
    ops("Hover", [this](const std::string& area, bool enter) {
      const bool exit = area == kExit;
      setCursor(ctx_, !enter ? "CURSOR_DEFAULT" : exit ? "CURSOR_DOWN" : "CURSOR_HAND");
      widget::kit::fadeHighlight(
          ctx_,
          exit ? "spr_int_complex_inv_impl_exit_focus" : "spr_int_complex_inv_impl_close_focus",
          enter, kHover);
    });
  }

 private:
  void lock(bool on) { calls::cmn::lockInput(ctx_, on, calls::cmn::LockReach::Plain); }

  // The lock is released before the front end hears of the end, whatever happened meanwhile.
  void fade(double from, double to, const std::string& id) {
    auto self = weak_from_this();
    const std::string fe = frontEnd();
    ctx_.pf.anim.animate(kRoot, pf::Channel::Opacity, {{0, 3, {from}}, {kFadeTime, 3, {to}}}, false,
                         widget::action(name() + ".faded", [this, self, fe, id] {
                           if (self.expired()) return;
                           lock(false);
                           ctx_.rt.require(fe, "EventAnimEnd", {id});
                         }));
  }

  // `inventory<N>.<object>_close` of the chapter being played, looked up while the card still
  // reports the object as shown.
  void closeHook() {
    const std::string chapter = trackChapter(savedState(ctx_), currentProgressType(ctx_));
    if (chapter.empty()) return;
    calls::inventory::cardClosed(ctx_, chapter, calls::interface::currentComplexInv(ctx_));
  }
};

}  // namespace

void registerComplexInvImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ComplexInvImpl>(ctx, assetPath, name);
}

}  // namespace qv
