// The pause overlay `int_pause` ("assets/shared/interface/int_pause"): covers the screen between
// the platform's pause-overlay requests and, on phones, between the application-paused and
// application-resumed notifications. On phones it also freezes the level, pauses all sound and
// the framed video and deactivates an active character or story dialogue while it is shown.
//
// It restores only what it froze, paused or deactivated itself: a hide without a show, or after
// a dialog or the map froze the level, leaves the level, the sound and the video as they are.
// Editor builds ignore it altogether.
#include "platform/messages.h"
#include "platform/names.h"
#include "shared/calls/widgets.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace {

constexpr const char* kOverlay = "obj_int_pause_pause";
constexpr double kDepth = 1800;
const char* const kDialogues[] = {"int_dialog_character", "int_dialog_story"};

class Pause : public widget::FrontEnd {
 public:
  explicit Pause(Context& ctx) : FrontEnd(ctx, {.kind = "pause"}) {}

 protected:
  std::string inputObject() const override { return kOverlay; }

  // Above every other widget, whatever depth the level passes.
  void attachRoot(const rt::Value&) override { FrontEnd::attachRoot(kDepth); }

  void onInit() override {
    subscribe(pf::msg::kPauseOverlayShow, [this](const rt::Value&) { show({}); });
    subscribe(pf::msg::kPauseOverlayHide, [this](const rt::Value&) { hide({}); });
    if (!ctx_.pf.build.info().mobile()) return;
    const std::string& platform = ctx_.pf.build.info().platform;
    subscribe(pf::msg::kPaused, [this](const rt::Value&) { show({}); });
    subscribe(platform == "ios" ? pf::msg::kUnpausedIos : pf::msg::kResumed,
              [this](const rt::Value&) { hide({}); });
  }

  // Every request runs in full, whatever the overlay is doing; its steps end in nothing.
  void show(const rt::Args&) override {
    if (ctx_.pf.build.info().editor) return;
    startStep("pause_show", {}, "ShowAnim", {"pause_show"});
    if (ctx_.pf.build.info().mobile()) pauseGame();
  }

  void hide(const rt::Args&) override {
    if (ctx_.pf.build.info().editor) return;
    setInput(false);
    startStep("pause_hide", {}, "HideAnim", {"pause_hide"});
    if (ctx_.pf.build.info().mobile()) resumeGame();
  }

 private:
  void pauseGame() {
    auto& s = scene();
    s.setProp(kOverlay, prop::input, false);
    if (!ctx_.pf.level.frozen()) {
      ctx_.pf.level.freeze();
      frozeLevel_ = true;
    }
    if (!ctx_.pf.sound.paused()) {
      ctx_.pf.sound.pauseAll();
      pausedSound_ = true;
    }
    const rt::Value video = calls::widgets::dialogVideoActive(ctx_);
    if (video.isString() && ctx_.pf.video.playing(video.str())) {
      ctx_.pf.video.pause(video.str());
      pausedVideo_ = video.str();
    }
    for (std::size_t i = 0; i < std::size(kDialogues); ++i) {
      const pf::ObjectProps* p = s.exists(kDialogues[i]) ? s.get(kDialogues[i]) : nullptr;
      if (p && p->active) {
        s.setProp(kDialogues[i], prop::active, false);
        deactivated_[i] = true;
      }
    }
  }

  void resumeGame() {
    if (frozeLevel_) ctx_.pf.level.unfreeze();
    if (pausedSound_) ctx_.pf.sound.resumeAll();
    if (!pausedVideo_.empty()) ctx_.pf.video.resume(pausedVideo_);
    frozeLevel_ = pausedSound_ = false;
    pausedVideo_.clear();
    auto& s = scene();
    for (std::size_t i = 0; i < std::size(kDialogues); ++i) {
      if (!deactivated_[i] || !s.exists(kDialogues[i])) continue;
      deactivated_[i] = false;
      s.setProp(kDialogues[i], prop::active, true);
    }
  }

  bool frozeLevel_ = false;
  bool pausedSound_ = false;
  std::string pausedVideo_;
  bool deactivated_[std::size(kDialogues)] = {};
};

}  // namespace

void registerPause(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Pause>(ctx, assetPath, name);
}

}  // namespace qv
