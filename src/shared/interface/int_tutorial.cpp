// The tutorial overlay's front end `int_tutorial`: one page at a time, a framed text with its
// buttons and arrows, optionally holding back every click on the game below. A button press is
// reported as `Event_Tutorial_Click`; the tutorial chain decides what follows.
//
// Phases: Hidden (closed), Showing, Shown (only now do presses count and Hide act), Hiding. The
// overlay root takes input from the show on, so the blocker works while the page fades; the
// page box (the implementation root) takes it only once the fade-in is over.
#include "platform/names.h"
#include "shared/interface/mod_interface.h"
#include "shared/interface/widget.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kImpl = "int_tutorial_impl";
constexpr const char* kText = "txt_int_tutorial";
constexpr const char* kBlocker = "obj_int_tutorial_input";
constexpr const char* kPassOn = "obj_int_tutorial_transpanent";
constexpr const char* kRetryTimer = "tmr_int_tutorial";
constexpr pf::Vec2 kCentre{512, 384};

class Tutorial : public widget::FrontEnd {
 public:
  explicit Tutorial(Context& ctx) : FrontEnd(ctx, {.kind = "tutorial"}) {}

 protected:
  std::string inputObject() const override { return kImpl; }

  void onInit() override {
    block_ = false;
    arrows_ = 0;
    widget::kit::timerOnTop(ctx_, kRetryTimer);
  }

  bool onShow(const rt::Args& a) override {
    block_ = flagOn(rt::arg(a, 1));
    arrows_ = 0;
    if (auto arrows = rt::arg(a, 3).table()) {
      arrows_ = arrows->length();
      for (std::size_t i = 1; i <= arrows_; ++i)
        ctx_.rt.require(kImpl, "ArrowShow", {static_cast<double>(i), arrows->get(i)});
    }
    scene().setProp(kText, prop::text, rt::arg(a, 0));
    const pf::Vec2 page = widget::kit::frameSize(ctx_, kImpl, scene().drawnSize(kText));
    widget::kit::layOutFrame(ctx_, name(), kImpl, page);
    scene().setProp(name(), prop::input, true);
    pf::Vec2 at = kCentre;
    readPoint(rt::arg(a, 2), at);
    scene().set(kImpl, rt::Table{{"hit", rectTable({-page.x / 2, -page.y / 2, page.x, page.y})},
                                 {"x", at.x},
                                 {"y", at.y},
                                 {"depth", 1}});
    scene().setProp(kBlocker, prop::input, block_);
    scene().setProp(kPassOn, prop::input, false);
    return true;
  }

  // A page forced to the shown state still gets its buttons when its fade-in ends.
  void animEnd(const std::string& id) override {
    if (id != "show") {
      FrontEnd::animEnd(id);
      return;
    }
    if (phase() != widget::Phase::Showing && phase() != widget::Phase::Shown) return;
    setPhase(widget::Phase::Shown);
    setInput(true);
    if (!block_) {
      scene().setProp(kBlocker, prop::input, false);
      scene().setProp(kPassOn, prop::input, true);
    }
  }

  void onHide(const rt::Args&) override {
    for (std::size_t i = 1; i <= arrows_; ++i)
      ctx_.rt.require(kImpl, "ArrowHide", {static_cast<double>(i)});
    scene().setProp(kBlocker, prop::input, true);
    scene().setProp(kPassOn, prop::input, false);
  }

  void onHidden(const rt::Value&) override {
    scene().setProp(name(), prop::input, false);
    block_ = false;
  }

  void onInstall(const rt::Binder& op) override {
    op("IsActive", [this] { return rt::Value(phase() != widget::Phase::Hidden); });
    op("MouseDown", [this](const rt::Value& obj) { press(obj); });
    op("GetTutorialActive", [this] {
      if (phase() != widget::Phase::Shown) return rt::Value(false);
      press("yes");
      return rt::Value(true);
    });
    op("ForceShowEnd", [this] {
      if (phase() == widget::Phase::Showing) setPhase(widget::Phase::Shown);
      return rt::Value();
    });
    // The fade-out is cut short and the close finished at once: left to run, its end would find
    // the overlay closed and leave the invisible blocker holding every click.
    op("ForceHideEnd", [this] {
      if (phase() != widget::Phase::Hiding) return rt::Value();
      ctx_.pf.anim.stop(name(), pf::Channel::Opacity);
      FrontEnd::animEnd("hide");
      return rt::Value();
    });
  }

 private:
  void press(const rt::Value& button) {
    if (phase() != widget::Phase::Shown) return;
    ctx_.pf.bus.send("Event_Tutorial_Click", rt::newTable({{"button_id", button}}));
  }

  bool block_ = false;
  std::size_t arrows_ = 0;
};

}  // namespace

void registerTutorial(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Tutorial>(ctx, assetPath, name);
}

}  // namespace qv
