// The character dialogue's front end `int_dialog_character`: a speaker's object taken into the
// widget's layer, one phrase at a time in a framed box, the caller's continue and skip functions
// called back. The caller asks for every next phrase (a Show naming the same speaker) and closes
// the dialogue.
//
// Phases: Hidden; Showing; Shown (continue and skip answer); Hiding. A phrase change is a step of
// its own inside Shown; the page box (the implementation root) takes no input while any fade
// runs. On phones the dialogue reports itself like a video: analytics 11 at every Show, 12 once
// it has closed, skipped or not.
#include "platform/names.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

constexpr const char* kImpl = "int_dialog_character_impl";
constexpr const char* kGrid = "grd_int_dialog_character";
constexpr const char* kPhrase = "txt_int_dialog_character";

class DialogCharacter : public widget::kit::CallerObjectDialogue {
 public:
  explicit DialogCharacter(Context& ctx)
      : CallerObjectDialogue(ctx, {.kind = "dialog_character",
                                   .hideFrom = {widget::Phase::Showing, widget::Phase::Shown},
                                   .followScreen = true}) {}

 protected:
  std::string inputObject() const override { return kImpl; }

  void onInit() override {
    release();
    posX_ = posY_ = rt::Value();
    changing_ = false;
    widget::setSkipFlag(ctx_, false);
  }

  void show(const rt::Args& a) override {
    const std::string speaker = rt::arg(a, 1).isString() ? rt::arg(a, 1).str() : "";
    setInput(false);
    if (ctx_.pf.build.info().mobile())
      ctx_.pf.mobile.analytics(11, rt::newTable({{"name", speaker}}));
    if (running() && speaker == object())
      change(rt::arg(a, 0), rt::arg(a, 4), rt::arg(a, 5));
    else
      start(a, speaker);
  }

  rt::Args animationArgs(const std::string& id, const rt::Args&) override {
    if (id == "show") return {id, list_};
    return {id};
  }

  void onShown(const rt::Value&) override {
    if (changing_) setInput(false);
  }

  void onStepEnd(const std::string& id, const rt::Value& params) override {
    if (id == "change_begin") {
      setUpPhrase(params["text"]);
      startStep("change_proc", rt::newTable(), "ChangeProcAnim", {"change_proc"});
    } else if (id == "change_proc") {
      changing_ = false;
      if (phase() == widget::Phase::Shown) setInput(true);
    }
  }

  void onHidden(const rt::Value&) override {
    scene().setProp(name(), prop::input, false);
    const std::string speaker = object();
    release();
    if (ctx_.pf.build.info().mobile()) {
      const bool skipped = widget::skipFlag(ctx_);
      widget::setSkipFlag(ctx_, false);
      ctx_.pf.mobile.analytics(12,
                               rt::newTable({{"name", speaker}, {"skip", skipped ? "yes" : "no"}}));
      ctx_.pf.cache.unloadTextures(speaker);
      ctx_.pf.cache.clearUnused();
    }
    posX_ = posY_ = rt::Value();
    changing_ = false;
  }

  void onSkipPress() override { widget::setSkipFlag(ctx_, true); }

 private:
  void start(const rt::Args& a, const std::string& speaker) {
    // Already listed while it shows; listed again, its close would leave a stale entry.
    list_ = !running();
    posX_ = rt::arg(a, 4);
    posY_ = rt::arg(a, 5);
    dropChange();
    scene().setProp(name(), prop::input, true);
    widget::kit::fitHitToCaption(ctx_, "obj_int_dialog_character_skip",
                                 "txt_int_dialog_character_skip");
    widget::kit::fitHitToCaption(ctx_, "obj_int_dialog_character_continue",
                                 "txt_int_dialog_character_continue");
    setUpPhrase(rt::arg(a, 0));
    beginShow(a);
    adopt(speaker, rt::arg(a, 2), rt::arg(a, 3));
  }

  // The functions stay those of the start; a coordinate not given keeps its value.
  void change(const rt::Value& text, const rt::Value& x, const rt::Value& y) {
    changing_ = true;
    startStep("change_begin", rt::newTable({{"text", text}}), "ChangeBeginAnim", {"change_begin"});
    if (!x.isNil()) posX_ = x;
    if (!y.isNil()) posY_ = y;
  }

  // A phrase change of the dialogue before would, at its end, put its phrase into this one.
  void dropChange() {
    changing_ = false;
    ctx_.pf.anim.stop(kGrid, pf::Channel::Opacity);
    scene().setProp(kGrid, prop::opacity, 1);
  }

  void setUpPhrase(const rt::Value& text) {
    scene().setProp(kPhrase, prop::text, text);
    if (posX_.isNumber()) scene().setProp(kGrid, prop::x, posX_);
    if (posY_.isNumber()) scene().setProp(kGrid, prop::y, posY_);
    const pf::Vec2 frame = widget::kit::frameSize(ctx_, kImpl, scene().drawnSize(kPhrase));
    widget::kit::layOutFrame(ctx_, name(), kImpl, frame);
  }

  rt::Value posX_, posY_;
  bool changing_ = false;
  bool list_ = true;
};

}  // namespace

void registerDialogCharacter(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<DialogCharacter>(ctx, assetPath, name);
}

}  // namespace qv
