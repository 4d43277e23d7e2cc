// Full-screen videos, cut scenes (a frame animation with timed subtitles), the placeholder card
// for a video not made yet, and the button strip of character dialogues. The video dialog frames
// the first two and owns their skip button; this file plays them, stops them once and brings the
// background music back.
#include <memory>
#include <utility>

#include "levels/common/common_impl/common_impl.h"
#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/widgets.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/mod_interface.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kVideo = "vid_fullscreen_video";
constexpr const char* kBarTop = "spr_int_dialog_video_top";
constexpr const char* kBarBot = "spr_int_dialog_video_bot";
constexpr const char* kSubtitleTimer = "tmr_common_cutscene";
constexpr const char* kTimerHub = "cmn_timers";
constexpr const char* kCard = "obj_common_dialog_temp_video";
constexpr const char* kCardText = "txt_common_dialog_temp_video_text";
constexpr const char* kCardSkip = "obj_common_dialog_temp_video_skip";
constexpr const char* kCardSkipFocus = "txt_common_dialog_temp_video_skip_focus";
constexpr const char* kStrip = "obj_character_dialog_buttons";
constexpr const char* kStripSkip = "spr_character_dialog_skip";
constexpr const char* kStripContinue = "spr_character_dialog_continue";
constexpr const char* kStripContinueArea = "obj_character_dialog_continue";

constexpr double kBarTopFrom = -416, kBarTopTo = -352;
constexpr double kBarBotFrom = 417, kBarBotTo = 353;
constexpr double kBarTime = 1;
constexpr double kBarOpacity = 0.6;
constexpr double kVideoX = 512, kVideoY = 384, kVideoDepth = 1000;
constexpr double kSkipDelay = 3.5;
constexpr double kVideoFade = 0.5;
constexpr double kCutSceneFade = 0.4;
constexpr double kCutSceneX = -171;
constexpr double kCutSceneW = 1366, kCutSceneH = 768;
constexpr double kSubtitleRelease = 0.7;
constexpr double kVoiceFade = 0.5;
constexpr double kCardFade = 0.5;
constexpr double kCardSkipFrom = 1, kCardSkipTo = 1.3;
constexpr double kCardHover = 0.3;
constexpr double kStripOut = 1110, kStripIn = 944, kStripTime = 0.5;
constexpr double kDefaultHover = 0.3;

// A handler: a function or a non-empty code string ("" and nil are none).
bool given(const rt::Value& v) {
  return pf::isHandler(v);
}
std::string pathOrEmpty(const rt::Value& v) {
  return nameOrEmpty(v);
}

struct Video : std::enable_shared_from_this<Video> {
  explicit Video(Context& c, CommonImplState& s) : ctx(c), st(s) {}
  Context& ctx;
  CommonImplState& st;

  // The module table, for `video_inprogress`, `current_dialog` and `animtime`.
  rt::TablePtr impl() const { return ctx.rt.module("common_impl"); }
  // A trigger that does nothing once this build of the module is gone.
  rt::Value later(const std::string& name, std::function<void()> f) {
    return rt::bind(name, [weak = weak_from_this(), f = std::move(f)] {
      if (auto alive = weak.lock()) f();
    });
  }

  // What a running full-screen video or cut scene was asked for; each playing has its number,
  // and the steps it leaves behind act only for their own playing.
  struct Run {
    int number = 0;
    bool stopped = true;
    rt::Value trg;
    std::string voc;
    bool skipMus = true;
    bool noMusAfter = false;
  };
  Run video, cut;
  std::string cutName;
  // A cut-scene object whose fade ended while the dialog still framed it.
  std::string cutLeftFramed;
  std::vector<double> subtitleTimes;
  rt::Value cardTrigger = rt::Value("");

  void animate(const std::string& obj, pf::Channel ch, std::vector<pf::Key> keys,
               std::function<void()> then = {}) {
    rt::Value end;
    if (then) end = later("common_impl.video step", std::move(then));
    ctx.pf.anim.animate(obj, ch, std::move(keys), false, end);
  }
  void fade(const std::string& obj, double from, double to, double time, int code,
            std::function<void()> then = {}) {
    animate(obj, pf::Channel::Opacity, twoKeys(time, code, {from}, code, {to}), std::move(then));
  }
  // The step runs only while the playing it was made for is the latest and not yet stopped.
  rt::Value forRun(Run& run, std::function<void(bool)> stop, bool skipped) {
    const int number = run.number;
    return later("common_impl.video stop", [&run, number, stop, skipped] {
      if (run.number != number || run.stopped) return;
      run.stopped = true;
      stop(skipped);
    });
  }

  void bars(bool shown) {
    auto& s = ctx.pf.scene;
    const double opacity = shown ? kBarOpacity : 0;
    s.set(kBarTop, rt::Table{{prop::opacity, opacity}, {prop::y, kBarTopFrom}});
    s.set(kBarBot, rt::Table{{prop::opacity, opacity}, {prop::y, kBarBotFrom}});
    if (!shown) return;
    animate(kBarTop, pf::Channel::Y, twoKeys(kBarTime, 2, {kBarTopFrom}, 2, {kBarTopTo}));
    animate(kBarBot, pf::Channel::Y, twoKeys(kBarTime, 2, {kBarBotFrom}, 2, {kBarBotTo}));
  }

  void setInProgress(bool on) {
    if (auto t = impl()) t->set("video_inprogress", on);
  }

  // Closes the dialog only while it still frames `object`: another opener may own it by now.
  void hideDialog(const std::string& object) {
    if (calls::widgets::dialogVideoActive(ctx) == rt::Value(object))
      calls::interface::dialogVideoHide(ctx);
  }

  void runBegin(Run& run, const rt::Value& trg, const rt::Value& voc, bool skipMus) {
    ++run.number;
    run.stopped = false;
    run.trg = trg;
    run.voc = pathOrEmpty(voc);
    run.skipMus = skipMus;
  }

  // ---- full-screen video ----

  void playVideo(const rt::Value& vidname, const rt::Value& trg, const rt::Value& mus,
                 const rt::Value& voc, std::optional<rt::Flag> skipmus,
                 std::optional<double> skiptime, rt::Flag noStripes, rt::Flag noMusAfter,
                 rt::Flag dontStopMus) {
    runBegin(video, trg, voc, skipmus ? bool(*skipmus) : true);
    video.noMusAfter = noMusAfter;
    setInProgress(true);
    calls::widgets::blackbartextHide(ctx);
    bars(!noStripes);
    ctx.pf.anim.stop(kVideo, pf::Channel::Opacity);
    ctx.pf.scene.set(kVideo, rt::Table{{prop::resource, vidname},
                                       {"x", kVideoX},
                                       {"y", kVideoY},
                                       {"depth", kVideoDepth},
                                       {prop::input, true},
                                       {prop::active, true},
                                       {prop::opacity, 1}});
    if (!pathOrEmpty(mus).empty())
      calls::common_impl::playAudio(ctx, "vid_mus", mus, 0, bool(dontStopMus));
    if (!video.voc.empty()) calls::common_impl::playAudio(ctx, chan::voc, video.voc);
    auto stop = [this](bool skipped) { stopVideo(skipped); };
    calls::interface::dialogVideoShow(ctx, kVideo, 0, forRun(video, stop, true),
                                      skiptime.value_or(kSkipDelay));
    ctx.pf.video.play(kVideo, forRun(video, stop, false));
  }

  // Once per playing: a natural end that arrives during the fade after a skip finds the
  // playing stopped and does nothing.
  void stopVideo(bool skipped) {
    if (skipped) {
      if (video.skipMus) calls::common_impl::stopAllMus(ctx, true, true);
      if (!video.voc.empty()) ctx.pf.sound.stop(chan::voc, video.voc, kVoiceFade);
    }
    const int number = video.number;
    fade(kVideo, 1, 0, kVideoFade, 0, [this, number] {
      ctx.pf.video.stop(kVideo);
      // A video started during the fade keeps its own flag.
      if (video.number == number) setInProgress(false);
    });
    hideDialog(kVideo);
    if (!video.noMusAfter) {
      const bool musicAfter =
          !skipped || video.skipMus || calls::common_impl::currentMusic(ctx).empty();
      const bool additional = st.hooks.additionalMusic && st.hooks.additionalMusic();
      if (musicAfter && !additional) calls::common_impl::playBackgroundMusic(ctx, true);
    }
    if (given(video.trg)) ctx.rt.runHandler(video.trg);
  }

  // ---- cut scene ----

  std::string cutObject() const { return "cs_" + cutName; }

  void playCutScene(const std::string& name, const rt::Value& vidname, const rt::Value& anmFunc,
                    const rt::Value& timers, const rt::Value& trg, const rt::Value& mus,
                    const rt::Value& voc, std::optional<rt::Flag> skipmus) {
    subtitleTimes.clear();
    if (auto list = timers.table())
      for (const rt::Value& t : list->list())
        if (t.isNumber()) subtitleTimes.push_back(t.num());
    const std::string sequence = anmFunc.isString() ? anmFunc.str() : "DoAnim";
    runBegin(cut, trg, voc, skipmus ? bool(*skipmus) : true);
    cutName = name;
    if (!pathOrEmpty(mus).empty()) calls::common_impl::playAudio(ctx, "vid_mus", mus);
    if (!cut.voc.empty()) calls::common_impl::playAudio(ctx, chan::voc, cut.voc);
    bars(true);
    auto& s = ctx.pf.scene;
    const std::string obj = cutObject();
    if (!s.exists(obj)) s.create(obj, pf::ObjKind::FrameAnim, "");
    ctx.pf.anim.stopAll(obj);
    s.set(obj,
          rt::Table{
              {"resource", vidname},
              {"x", kCutSceneX},
              {"y", 0},
              {"depth", kVideoDepth},
              {prop::input, true},
              {prop::opacity, 1},
              {"hit", rt::newTable({{"x", 0}, {"y", 0}, {"w", kCutSceneW}, {"h", kCutSceneH}})}});
    auto stop = [this](bool skipped) { stopCutScene(skipped); };
    calls::interface::dialogVideoShow(ctx, obj, 1, forRun(cut, stop, true), kSkipDelay);
    // Taking the frame over let the last cut scene's object go: it can be deleted now, unless
    // this playing shows it again.
    if (cutLeftFramed != obj) deleteCutObject();
    cutLeftFramed.clear();
    ctx.pf.anim.playSequence(obj, sequence, forRun(cut, stop, false));
    s.attach(kSubtitleTimer, kTimerHub);
    if (!subtitleTimes.empty()) armSubtitle(1, subtitleTimes[0]);
  }

  void armSubtitle(std::size_t i, double seconds) {
    const int number = cut.number;
    widget::kit::armTimer(ctx, kSubtitleTimer, seconds,
                          later("common_impl.CutSceneSubtitle",
                                [this, i, number] {
                                  if (cut.number == number && !cut.stopped) subtitle(i);
                                }),
                          "common_impl.PlayCutScene");
  }

  void subtitle(std::size_t i) {
    calls::interface::dialogVideoSubtitleHide(ctx);
    calls::interface::dialogVideoSubtitleShow(ctx, "s_cs_" + cutName + "_" + std::to_string(i));
    if (i < subtitleTimes.size()) armSubtitle(i + 1, subtitleTimes[i] - subtitleTimes[i - 1]);
  }

  void stopCutScene(bool skipped) {
    const std::string obj = cutObject();
    if (skipped) {
      if (cut.skipMus) calls::common_impl::stopAllMus(ctx, false, false);
      if (!cut.voc.empty()) ctx.pf.sound.stop(chan::voc, cut.voc, kVoiceFade);
      ctx.pf.anim.stopSequence(obj);
    }
    fade(obj, 1, 0, kCutSceneFade, 0, [this, obj] {
      cutLeftFramed = obj;
      deleteCutObject();
    });
    calls::interface::dialogVideoSubtitleHide(ctx);
    hideDialog(obj);
    if (!skipped || cut.skipMus || calls::common_impl::currentMusic(ctx).empty())
      calls::common_impl::playBackgroundMusic(ctx, false);
    if (given(cut.trg)) ctx.rt.runHandler(cut.trg);
    subtitleTimes.clear();
    // Replaces a pending subtitle switch: the timer only lets go of the hub, and not once the
    // next cut scene has begun, which holds the timer from then on.
    const int number = cut.number;
    widget::kit::armTimer(ctx, kSubtitleTimer, kSubtitleRelease,
                          later("common_impl.CutSceneRelease",
                                [this, number] {
                                  if (cut.number != number) return;
                                  ctx.pf.scene.detach(kSubtitleTimer);
                                  deleteCutObject();
                                }),
                          "common_impl.PlayCutScene");
  }

  // The dialog detaches the object it framed at the end of its own fade-out, which outlasts the
  // cut scene's: the object is deleted once the dialog has let it go (by the timer's release at
  // the latest), never under it.
  void deleteCutObject() {
    if (cutLeftFramed.empty() || calls::widgets::dialogVideoActive(ctx) == rt::Value(cutLeftFramed))
      return;
    if (ctx.pf.scene.exists(cutLeftFramed)) ctx.pf.scene.remove(cutLeftFramed);
    cutLeftFramed.clear();
  }

  // ---- placeholder card ----

  void playTemp(const std::string& name, const rt::Value& func) {
    if (given(func)) cardTrigger = func;
    calls::cmn::lockInput(ctx, true, calls::cmn::LockReach::Plain);
    auto& s = ctx.pf.scene;
    s.setProp(kCardText, prop::text, "str_" + name);
    s.setProp(kCardSkip, prop::input, false);
    s.setProp(kCardSkip, prop::opacity, 0);
    s.attach(kCard, kInterfaceTop);
    s.set(kCard, rt::Table{{prop::active, true}, {prop::visible, true}});
    fade(kCard, 0, 1, kCardFade, 0, [this] {
      animate(kCardSkip, pf::Channel::Opacity,
              {pf::Key{0, 0, {0}}, pf::Key{kCardSkipFrom, 0, {0}}, pf::Key{kCardSkipTo, 0, {1}}},
              [this] {
                calls::cmn::lockInput(ctx, false);
                ctx.pf.scene.setProp(kCardSkip, prop::input, true);
              });
    });
  }

  void skipTemp() {
    const rt::Value func = std::exchange(cardTrigger, rt::Value(""));
    auto& s = ctx.pf.scene;
    s.setProp(kCardSkip, prop::input, false);
    fade(kCardSkip, 1, 0, kCardFade, 0);
    fade(kCard, 1, 0, kCardFade, 0, [this] {
      auto& sc = ctx.pf.scene;
      sc.attach(kCardSkip, kCard);
      sc.detach(kCard);
      sc.setProp(kCardText, prop::text, "");
    });
    if (given(func)) ctx.rt.runHandler(func);
  }

  void focusTemp(rt::Flag in) {
    setCursor(ctx, in ? "CURSOR_HAND" : "CURSOR_DEFAULT");
    const widget::Track t = widget::fadeFromHere(ctx, kCardSkipFocus, in ? 1 : 0, kCardHover, 2);
    ctx.pf.anim.animate(kCardSkipFocus, pf::Channel::Opacity, t.keys, false, {});
  }

  // ---- dialogue strip ----

  double stripX(double x) const { return x + 0.5 * (ctx.pf.display.appWidth() - pf::kFieldWidth); }

  // The strip's place is a place on the screen, but it rides on the dialogue group, which a
  // room may stand anywhere (a character's group at her place in the room): how far the group
  // moves what lies in it. Dialogue groups are placed, never scaled or turned.
  pf::Vec2 stripShift() const {
    auto& s = ctx.pf.scene;
    const pf::Vec2 at = s.positionIn(kStrip, "");
    return {at.x - s.getProp(kStrip, prop::x).num(), at.y - s.getProp(kStrip, prop::y).num()};
  }

  void stripShow(const std::string& loc, const std::string& dlg, const rt::Value& buttons) {
    auto& s = ctx.pf.scene;
    const bool both = buttons != rt::Value(1);
    s.setProp(kStripContinue, prop::opacity, both ? 1 : 0);
    s.setProp(kStripContinue, prop::input, both);
    s.setProp(kStripContinueArea, prop::input, both);
    const std::string group = "obj_" + loc + "_dialog_" + dlg;
    if (auto t = impl()) t->set("current_dialog", group);
    const double screenY = s.positionIn(kStrip, "").y;
    s.attach(kStrip, group);
    const pf::Vec2 shift = stripShift();
    s.setProp(kStrip, prop::y, screenY - shift.y);
    s.setHandler(kStripSkip, pf::PointerEvent::Down,
                 rt::Value("rm_" + loc + ".skip_dlg_" + dlg + "()"));
    s.setProp(kStrip, prop::input, false);
    animate(kStrip, pf::Channel::X,
            twoKeys(kStripTime, 2, {stripX(kStripOut) - shift.x}, 2, {stripX(kStripIn) - shift.x}),
            [this] { ctx.pf.scene.setProp(kStrip, prop::input, true); });
  }

  void stripHide() {
    auto& s = ctx.pf.scene;
    s.setProp(kStrip, prop::input, false);
    const pf::Vec2 shift = stripShift();
    animate(kStrip, pf::Channel::X,
            twoKeys(kStripTime, 1, {stripX(kStripIn) - shift.x}, 1, {stripX(kStripOut) - shift.x}),
            [this] {
              auto& sc = ctx.pf.scene;
              for (const char* button : {kStripSkip, kStripContinue, kStripContinueArea})
                sc.setHandler(button, pf::PointerEvent::Down, rt::Value());
              // Put down where it showed, so that the next group it rides on starts from there.
              const pf::Vec2 at = sc.positionIn(kStrip, "");
              sc.detach(kStrip);
              sc.set(kStrip, rt::Table{{prop::x, at.x}, {prop::y, at.y}});
            });
  }

  void stripHover(const std::string& button, bool enter) {
    setCursor(ctx, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
    auto t = impl();
    const double full = t ? t->get("animtime").num(kDefaultHover) : kDefaultHover;
    const std::string sprite = "spr_character_dialog_" + button + "_focus";
    const widget::Track lead = widget::fadeFromHere(ctx, sprite, enter ? 1 : 0, full, 0);
    for (const std::string& obj : {sprite, "txt_character_dialog_" + button + "_focus"})
      ctx.pf.anim.animate(obj, pf::Channel::Opacity, lead.keys, false, {});
  }
};

}  // namespace

void installImplVideo(rt::Table& impl, CommonImplState& st, Context& ctx) {
  auto v = std::make_shared<Video>(ctx, st);
  impl.set("video_inprogress", false);
  impl.set("current_dialog", "");
  const rt::Binder op(impl, "common_impl", v);
  Video& a = *v;
  op("PlayFullscreenVideo",
     [&a](const rt::Value& vidname, const rt::Value& trg, const rt::Value& mus,
          const rt::Value& voc, std::optional<rt::Flag> skipmus, std::optional<double> skiptime,
          rt::Flag noStripes, rt::Flag noMusAfter, rt::Flag dontStopMus) {
       a.playVideo(vidname, trg, mus, voc, skipmus, skiptime, noStripes, noMusAfter, dontStopMus);
     });
  op("PlayCutScene",
     [&a](const std::string& name, const rt::Value& vidname, const rt::Value& anmFunc,
          const rt::Value& timers, const rt::Value& trg, const rt::Value& mus, const rt::Value& voc,
          std::optional<rt::Flag> skipmus) {
       a.playCutScene(name, vidname, anmFunc, timers, trg, mus, voc, skipmus);
     });
  op("PlayTempFullscreenVideo",
     [&a](const std::string& name, const rt::Value& func) { a.playTemp(name, func); });
  op("SkipTempFullscreenVideo", [&a] { a.skipTemp(); });
  op("FocusSkipTempVideo", [&a](rt::Flag in) { a.focusTemp(in); });
  op("CharacterDialogButtonsShow",
     [&a](const std::string& loc, const std::string& dlg, const rt::Value& buttons) {
       a.stripShow(loc, dlg, buttons);
     });
  op("CharacterDialogButtonsHide", [&a] { a.stripHide(); });
  op("CharacterDialogButtonMouseEnter",
     [&a](const std::string& button) { a.stripHover(button, true); });
  op("CharacterDialogButtonMouseLeave",
     [&a](const std::string& button) { a.stripHover(button, false); });
}

}  // namespace qv
