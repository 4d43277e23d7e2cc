// The video dialog `int_dialog_video` ("assets/shared/interface/int_dialog_video"): frames the
// video object an opener prepared, fades in over it, offers the skip button after the opener's
// delay, shows subtitles on request and fades out when the opener is done. It never plays or
// stops the video; a skip press only calls the opener's skip function.
//
// One video is framed at a time. A second opener takes the frame over: the framed video is let
// go as at the end of a hide, counted as skipped, the new one is framed with its own skip, and
// then the first opener's path is ended as a skip would end it (its skip function, or, without
// one, its video's end trigger), so it never waits for a video nobody shows. An opener closes
// the dialog only while `GetDialogVideoActive` still names its object. The skip flag is
// cleared whenever a video is framed, so a press made while none was framed cannot count as
// the next video's skip.
#include "platform/messages.h"
#include "platform/names.h"
#include "shared/calls/interface.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

constexpr const char* kBlocker = "obj_int_dialog_video_input";
constexpr const char* kSkip = "obj_int_dialog_video_skip";
constexpr const char* kSkipCaption = "txt_int_dialog_video_skip";
constexpr const char* kSkipTimer = "tmr_int_dialog_video_skip";
constexpr const char* kSubtitleText = "txt_int_dialog_video_subtitle";
constexpr int kVideoShown = 11;
constexpr int kVideoClosed = 12;

class DialogVideo : public widget::FrontEnd {
 public:
  explicit DialogVideo(Context& ctx)
      : FrontEnd(ctx, {.kind = "dialog_video", .inputAtShowStart = true, .followScreen = true}) {}

 protected:
  void onInit() override {
    video_.clear();
    skipFunc_ = {};
    subscribe(pf::msg::kSubtitle, [this](const rt::Value& params) { subtitle(params); });
    widget::setSkipFlag(ctx_, false);
  }

  void show(const rt::Args& a) override {
    const rt::Value& video = rt::arg(a, 0);
    if (!video.isString() || !scene().exists(video.str())) {
      ctx_.pf.log.write("int_dialog_video.Show: the video object '" +
                        rt::excerpt(video.toString()) + "' does not exist; nothing is framed");
      return;
    }
    const std::string first = video_;
    const rt::Value firstSkip = skipFunc_;
    if (!first.empty()) {
      skipOff();
      // A hide already took the dialog off the shown-interfaces list.
      if (phase() != widget::Phase::Hiding) calls::interface::removeIntFromList(ctx_);
      widget::setSkipFlag(ctx_, true);
      letGo();
    }
    frame(a);
    beginShow(a);
    if (first.empty() || first == video_) return;
    if (pf::isHandler(firstSkip))
      ctx_.rt.runHandler(firstSkip);
    else
      ctx_.pf.video.finish(first);
  }

  // The dialog keeps its input through the fade-out, so a blocking video still blocks until it
  // is gone.
  void hide(const rt::Args&) override {
    if (video_.empty() || phase() == widget::Phase::Hiding) return;
    skipOff();
    setPhase(widget::Phase::Hiding);
    startStep("hide", {}, "HideAnim", {"hide"});
  }

  void onShown(const rt::Value& params) override {
    const double delay = rt::getPath(params, {4}).num(0);  // Show's fourth argument
    if (delay <= 0) {
      scene().setProp(kSkip, prop::input, true);
      return;
    }
    widget::kit::armTimer(ctx_, kSkipTimer, delay,
                          widget::kit::selfHandler<DialogVideo>(
                              *this, name() + ".SkipShow", [](DialogVideo& d) { d.skipShow(); }),
                          name());
  }

  void onHidden(const rt::Value&) override { letGo(); }

  void onStepEnd(const std::string& id, const rt::Value&) override {
    // A reveal that ends after the hide began must not bring the skip back.
    if (id == "skip_show" && phase() == widget::Phase::Shown)
      scene().setProp(kSkip, prop::input, true);
  }

  void onInstall(const rt::Binder& op) override {
    op("GetDialogVideoActive", [this] { return video_.empty() ? rt::Value() : rt::Value(video_); });
    op("SkipClick", [this] {
      widget::setSkipFlag(ctx_, true);
      if (!video_.empty() && pf::isHandler(skipFunc_)) ctx_.rt.runHandler(skipFunc_);
      return rt::Value();
    });
    op("ShowSubtitle", [this](const rt::Value&, const rt::Value& request) { subtitle(request); });
    op("HideSubtitle", [this] {
      hideSubtitle();
      return rt::Value();
    });
  }

 private:
  void frame(const rt::Args& a) {
    auto& s = scene();
    const std::string video = rt::arg(a, 0).str();
    const double delay = rt::arg(a, 3).num(0);
    widget::setSkipFlag(ctx_, false);
    if (ctx_.pf.build.info().mobile()) {
      ctx_.pf.mobile.request("keep_awake", {true});
      ctx_.pf.mobile.analytics(kVideoShown, rt::newTable({{"name", video}}));
    }
    s.set(name(), rt::Table{{prop::active, true}, {prop::visible, true}, {prop::input, true}});
    skipOff();
    s.setProp(kSkip, prop::visible, delay <= 0);
    widget::kit::fitHitToCaption(ctx_, kSkip, kSkipCaption);
    video_ = video;
    skipFunc_ = rt::arg(a, 2);
    widget::kit::takeIntoLayer(ctx_, video, name());
    s.setProp(kBlocker, prop::input, rt::arg(a, 1).num(0) == 1);
  }

  void skipOff() {
    scene().setProp(kSkip, prop::input, false);
    ctx_.pf.timers.stop(kSkipTimer);
  }

  void skipShow() {
    if (video_.empty() || phase() != widget::Phase::Shown) return;
    scene().setProp(kSkip, prop::visible, true);
    startStep("skip_show", {}, "SkipShowAnim", {"skip_show"});
  }

  // The end of a video's time in the dialog: the object goes back to its opener.
  void letGo() {
    const std::string video = video_;
    video_.clear();
    skipFunc_ = {};
    scene().detach(video);
    if (!ctx_.pf.build.info().mobile()) return;
    ctx_.pf.mobile.request("keep_awake", {false});
    const bool skipped = widget::skipFlag(ctx_);
    widget::setSkipFlag(ctx_, false);
    ctx_.pf.mobile.analytics(kVideoClosed,
                             rt::newTable({{"name", video}, {"skip", skipped ? "yes" : "no"}}));
    ctx_.pf.cache.unloadTextures(video);
    ctx_.pf.cache.clearUnused();
  }

  void subtitle(const rt::Value& params) {
    if (params["show"].num(0) != 1) {
      hideSubtitle();
      return;
    }
    scene().setProp(kSubtitleText, prop::text, params["text_id"].toString());
    startStep("subtitle_show", {}, "SubtitleShowAnim", {"subtitle_show"});
  }

  void hideSubtitle() { startStep("subtitle_hide", {}, "SubtitleHideAnim", {"subtitle_hide"}); }

  std::string video_;   // the framed video object, "" while none
  rt::Value skipFunc_;  // the framed video's skip function
};

}  // namespace

void registerDialogVideo(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<DialogVideo>(ctx, assetPath, name);
}

}  // namespace qv
