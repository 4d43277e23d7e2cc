// The story dialogue's front end `int_dialog_story`: story text over a caller's backdrop, one
// passage at a time, with a continue button at once and a skip button after the caller's delay.
// Every Show cross-fades the text; one naming another backdrop (or coming while none runs) also
// starts a dialogue. The caller asks for each next passage and closes the dialogue.
//
// Phases: Hidden; Showing; Shown; Hiding. The buttons are switched one by one; the root takes
// input from the start of the show, so the click field answers while the dialogue fades in.
#include "platform/names.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

constexpr const char* kText = "txt_int_dialog_story";
constexpr const char* kSkip = "obj_int_dialog_story_skip";
constexpr const char* kContinue = "obj_int_dialog_story_continue";
constexpr const char* kSkipTimer = "tmr_int_dialog_story_skip";

class DialogStory : public widget::kit::CallerObjectDialogue {
 public:
  explicit DialogStory(Context& ctx)
      : CallerObjectDialogue(ctx, {.kind = "dialog_story",
                                   .hideFrom = {widget::Phase::Showing, widget::Phase::Shown},
                                   .inputAtShowStart = true,
                                   .followScreen = true}) {}

 protected:
  void onInit() override { release(); }

  void show(const rt::Args& a) override {
    startStep("change_begin", rt::newTable({{"text", rt::arg(a, 0)}}), "ChangeBeginAnim",
              {"change_begin"});
    const std::string backdrop = rt::arg(a, 1).isString() ? rt::arg(a, 1).str() : "";
    if (running() && backdrop == object()) return;
    start(a, backdrop);
  }

  void onShown(const rt::Value& params) override {
    scene().setProp(kContinue, prop::input, true);
    const double delay = params[5].num(0);
    if (delay <= 0) {
      scene().setProp(kSkip, prop::input, true);
      return;
    }
    widget::kit::armTimer(ctx_, kSkipTimer, delay,
                          widget::kit::selfHandler<DialogStory>(
                              *this, name() + ".SkipShow", [](DialogStory& d) { d.skipShow(); }),
                          name());
  }

  void onStepEnd(const std::string& id, const rt::Value& params) override {
    if (id == "change_begin") {
      scene().setProp(kText, prop::text, params["text"]);
      startStep("change_proc", rt::newTable(), "ChangeProcAnim", {"change_proc"});
    } else if (id == "skip_show" && phase() == widget::Phase::Shown) {
      scene().setProp(kSkip, prop::input, true);
    }
  }

  void onHide(const rt::Args&) override {
    scene().set(std::vector<std::string>{kSkip, kContinue}, rt::Table{{prop::input, false}});
    ctx_.pf.timers.stop(kSkipTimer);
  }

  void onHidden(const rt::Value&) override { release(); }

 private:
  void start(const rt::Args& a, const std::string& backdrop) {
    adopt(backdrop, rt::arg(a, 2), rt::arg(a, 3));
    const bool skipAtOnce = rt::arg(a, 4).num(0) <= 0;
    ctx_.pf.timers.stop(kSkipTimer);
    scene().set(kSkip, rt::Table{{prop::input, false}, {prop::visible, skipAtOnce}});
    if (skipAtOnce) scene().setProp(kSkip, prop::opacity, 1);
    scene().setProp(kContinue, prop::input, false);
    widget::kit::fitHitToCaption(ctx_, kSkip, "txt_int_dialog_story_skip");
    widget::kit::fitHitToCaption(ctx_, kContinue, "txt_int_dialog_story_continue");
    beginShow(a);
  }

  void skipShow() {
    if (phase() != widget::Phase::Shown) return;
    scene().setProp(kSkip, prop::visible, true);
    startStep("skip_show", rt::newTable(), "SkipShowAnim", {"skip_show"});
  }
};

}  // namespace

void registerDialogStory(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<DialogStory>(ctx, assetPath, name);
}

}  // namespace qv
