// The replay result dialog `int_dialog_secretroom` ("assets/interface/int_dialog_secretroom"): a
// single module that stops the run clock of a won replay, keeps the best time and shows both,
// then sends the player back to the extras room. Its button answers from the start of the
// opening, the exit control only once the dialog has opened, neither during the closing.
#include <cmath>

#include "interface/replay_time.h"
#include "platform/names.h"
#include "shared/calls/rm_extra.h"
#include "shared/common/common.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kRoot = "int_dialog_secretroom";
constexpr const char* kPart = "obj_int_dialog_secretroom_root";
constexpr const char* kButton = "obj_int_dialog_secretroom_button";
constexpr const char* kButtonFocus = "spr_int_dialog_secretroom_button_focus";
constexpr const char* kExit = "obj_int_dialog_secretroom_exit";
constexpr const char* kRunText = "txt_int_dialog_secretroom_time_new_count";
constexpr const char* kBestText = "txt_int_dialog_secretroom_time_best_count";
constexpr const char* kClock = "tmr_extra_challenge_timer";
constexpr const char* kOpenSound = "aud_game_ho_win_1";
constexpr double kAnimTime = 0.6;
constexpr double kClockSeconds = 60;
const widget::kit::HoverStyle kHover{};

class DialogSecretroom : public ScriptModule {
 public:
  explicit DialogSecretroom(Context& ctx) : ScriptModule(ctx, kRoot) {}

 protected:
  void install(const rt::Binder& op) override {
    op(hook::kInit, [this] { init(); });
    op("StopTimer", [this] { stopTimer(); });
    op("ShowAnim", [this] { showAnim(); });
    op("MouseDwn", [this] { close(); });
    op("HideAnim", [this](const std::string& id) { hideAnim(id); });
    op("EventAnimEnd", [this](const std::string& id) { animEnd(id); });
    op("ButtonMouseEnter", [this] { widget::kit::hover(ctx_, kButtonFocus, true, kHover); });
    op("ButtonMouseLeave", [this] { widget::kit::hover(ctx_, kButtonFocus, false, kHover); });
  }

 private:
  void init() {
    stopped_ = false;
    auto& s = scene();
    s.setHandler(kButton, pf::PointerEvent::Down, name() + ".MouseDwn()");
    s.setHandler(kButton, pf::PointerEvent::Enter, name() + ".ButtonMouseEnter()");
    s.setHandler(kButton, pf::PointerEvent::Leave, name() + ".ButtonMouseLeave()");
    s.attach(kRoot, pf::roots::kInterfaceHub);
  }

  // The scene's own win and the hidden-object flow may both ask; once the clock has stopped a
  // further call would read it as a full minute and rewrite the run's time.
  void stopTimer() {
    const bool running = ctx_.pf.timers.running(kClock);
    if (!running && stopped_) return;
    stopped_ = true;
    const std::string key = "win_" + objectName(roomOnScreen(ctx_)).value_or("");
    ReplayTime run;
    run.s = static_cast<long long>(std::floor(kClockSeconds - ctx_.pf.timers.remaining(kClock)));
    ctx_.pf.timers.stop(kClock);
    run.m = calls::rm_extra::replayMinutes(ctx_);
    if (run.m > 59) {
      run.h = run.m / 60;
      run.m %= 60;
    }
    ReplayTime best = run;
    if (auto times = replayTimes(savedState(ctx_))) {
      auto entry = times->get(key).table();
      if (!entry) {
        entry = rt::newList({run.h, run.m, run.s});
        times->set(key, entry);
      }
      best = {entry->get(1).integer(0), entry->get(2).integer(0), entry->get(3).integer(0)};
      if (best.total() > run.total()) {
        times->set(key, rt::newList({run.h, run.m, run.s}));
        best = run;
      }
    }
    scene().setProp(kRunText, prop::text, formatReplayTime(run));
    scene().setProp(kBestText, prop::text, formatReplayTime(best));
  }

  void showAnim() {
    common_audio::playSfx(ctx_, kOpenSound);
    scene().set(kRoot, rt::Table{{prop::active, true}, {prop::visible, true}, {prop::input, true}});
    play("show", {{0, 2, {0}}, {kAnimTime, 2, {1}}},
         {{0, 2, {0}}, {kAnimTime / 2, 2, {0}}, {kAnimTime, 2, {1}}});
  }

  void close() {
    widget::playClick(ctx_);
    scene().setHandler(kExit, pf::PointerEvent::Down, {});
    scene().setProp(kRoot, prop::input, false);
    hideAnim("hide");
  }

  void hideAnim(const std::string& id) {
    play(id, {{0, 1, {1}}, {kAnimTime, 1, {0}}},
         {{0, 1, {1}}, {kAnimTime / 2, 1, {0}}, {kAnimTime, 1, {0}}});
  }

  // The part grows or shrinks and carries the end; the whole dialog fades beside it.
  void play(const std::string& id, std::vector<pf::Key> scale, std::vector<pf::Key> opacity) {
    for (auto& k : scale) k.values.push_back(k.values[0]);
    Context& ctx = ctx_;
    ctx_.pf.anim.animate(kPart, pf::Channel::Scale, scale, false,
                         widget::action(name() + ".EventAnimEnd", [&ctx, id] {
                           ctx.rt.require(kRoot, "EventAnimEnd", {id});
                         }));
    ctx_.pf.anim.animate(kRoot, pf::Channel::Opacity, opacity, false, {});
  }

  void animEnd(const std::string& id) {
    if (id == "show") {
      scene().setHandler(kExit, pf::PointerEvent::Down, name() + ".MouseDwn()");
      scene().setProp(kRoot, prop::input, true);
    } else if (id == "hide") {
      scene().set(kRoot,
                  rt::Table{{prop::active, false}, {prop::visible, false}, {prop::input, false}});
      calls::rm_extra::endReplay(ctx_);
    }
  }

  bool stopped_ = false;
};

}  // namespace

void registerDialogSecretroom(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<DialogSecretroom>(ctx, assetPath, name);
}

}  // namespace qv
