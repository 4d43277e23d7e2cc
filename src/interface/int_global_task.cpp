// The global task panel `int_global_task` ("assets/interface/int_global_task"): a single module
// that slides the chapter's current goal in from the right edge, keeps it 5 s from the request
// and slides it back. A request is refused from the moment it is accepted until the slide out
// has ended, so the panel never restarts halfway and the 5 s are never stretched.
#include "platform/names.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kRoot = "int_global_task";
constexpr const char* kPanel = "spr_int_global_task";
constexpr const char* kText = "txt_int_global_task_text";
constexpr const char* kTimer = "tmr_global_task";
constexpr const char* kInventoryButton = "obj_int_inventory_btn_global_task";
constexpr const char* kAppearSound = "aud_game_help_appears";
constexpr const char* kDisappearSound = "aud_game_help_dissappears";
constexpr double kSlideTime = 0.6;
constexpr double kOnScreen = 5;
constexpr double kSlideIn = -344;
constexpr double kX = 1200, kWideX = 1370;
constexpr int kSlideInterp = 2;
constexpr int kPanelShown = 18;  // analytics

class GlobalTask : public ScriptModule {
 public:
  explicit GlobalTask(Context& ctx) : ScriptModule(ctx, kRoot) {}

 protected:
  void install(const rt::Binder& op) override {
    op(hook::kInit, [this] {
      shown_ = false;
      scene().attach(kRoot, pf::roots::kInterfaceHub);
    });
    op("CheckScreen", [this] {
      scene().setProp(kRoot, prop::x, ctx_.pf.display.info().wide_screen ? kWideX : kX);
    });
    op("ShowAnim", [this](const rt::Value& after) { show(after); });
    op("HideAnim", [this] { hide(); });
  }

 private:
  void show(const rt::Value& after) {
    if (shown_) return;
    common_audio::playSfx(ctx_, kAppearSound);
    shown_ = true;
    scene().setProp(kText, prop::text,
                    "str_global_task_" + std::to_string(globalTask(savedState(ctx_))));
    widget::kit::armTimer(ctx_, kTimer, kOnScreen, rt::Value(name() + ".HideAnim()"), name());
    Context& ctx = ctx_;
    slide(kSlideIn, widget::action(name() + ".ShowAnim.end", [&ctx, after] {
            if (pf::isHandler(after)) ctx.rt.runHandler(after);
          }));
    if (ctx_.pf.build.info().mobile()) ctx_.pf.mobile.analytics(kPanelShown, rt::newTable());
  }

  void hide() {
    if (!shown_) return;
    common_audio::playSfx(ctx_, kDisappearSound);
    slide(0,
          widget::kit::selfHandler<GlobalTask>(*this, name() + ".HideAnim.end", [](GlobalTask& m) {
            m.shown_ = false;
            m.scene().setProp(kInventoryButton, prop::input, true);
          }));
  }

  void slide(double to, pf::Handler end) {
    const double from = scene().getProp(kPanel, prop::x).num(0);
    ctx_.pf.anim.animate(
        kPanel, pf::Channel::X,
        widget::tween(kPanel, pf::Channel::X, from, to, kSlideTime, kSlideInterp).keys, false,
        std::move(end));
  }

  bool shown_ = false;
};

}  // namespace

void registerGlobalTask(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<GlobalTask>(ctx, assetPath, name);
}

}  // namespace qv
