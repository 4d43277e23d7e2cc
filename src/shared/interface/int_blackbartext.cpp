// The black-bar text's front end `int_blackbartext`: one line in a strip across the screen. A new
// text while one is up first fades the strip out and comes in with the fade-out's end, so only
// the newest text waiting is ever shown; a click on the strip dismisses it.
//
// The strip is never made inactive: hidden means transparent with its input off. Phases: Hidden;
// Showing (fading in); Shown (input on); Hiding (fading out, with or without a text waiting).
#include "platform/names.h"
#include "shared/interface/widget.h"

namespace qv {

namespace {

constexpr const char* kText = "txt_int_blackbartext";

class Blackbartext : public widget::FrontEnd {
 public:
  explicit Blackbartext(Context& ctx)
      : FrontEnd(ctx, {.kind = "blackbartext", .deactivateOnHide = false, .followScreen = true}) {}

 protected:
  void onInit() override { alreadyShown_ = false; }

  void show(const rt::Args& a) override {
    const rt::Value& text = rt::arg(a, 0);
    if (!text.isString()) {
      ctx_.pf.log.write("int_blackbartext.Show: no text id given; nothing is shown");
      return;
    }
    if (alreadyShown_)
      fadeOut(text, rt::arg(a, 1));
    else
      start(text, rt::arg(a, 1));
  }

  void hide(const rt::Args&) override {
    if (alreadyShown_) fadeOut({}, {});
  }

  void animEnd(const std::string& id) override {
    if (id == "show" && phase() == widget::Phase::Showing) {
      setPhase(widget::Phase::Shown);
      setInput(true);
    } else if (id == "hide" && phase() == widget::Phase::Hiding) {
      // Read only now, so the newest text asked for while the strip faded out is the one shown.
      const rt::Value waiting = stepParams("hide");
      if (waiting["text"].isString())
        start(waiting["text"], waiting["extended"]);
      else
        setPhase(widget::Phase::Hidden);
    }
  }

  void onInstall(const rt::Binder& op) override {
    op("MouseDown", [this] {
      hide({});
      return rt::Value();
    });
  }

 private:
  static rt::Value entry(const rt::Value& text, const rt::Value& extended) {
    return rt::newTable({{"text", text}, {"extended", extended}});
  }

  void start(const rt::Value& text, const rt::Value& extended) {
    alreadyShown_ = true;
    setPhase(widget::Phase::Showing);
    setInput(false);
    scene().setProp(kText, prop::text, text);
    startStep("show", entry(text, extended), "ShowAnim", {"show"});
  }

  // Without a text this is the plain hide; with one, the swap to that text.
  void fadeOut(const rt::Value& text, const rt::Value& extended) {
    if (text.isNil()) alreadyShown_ = false;
    setPhase(widget::Phase::Hiding);
    setInput(false);
    startStep("hide", entry(text, extended), "HideAnim", {"hide"});
  }

  bool alreadyShown_ = false;
};

}  // namespace

void registerBlackbartext(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Blackbartext>(ctx, assetPath, name);
}

}  // namespace qv
