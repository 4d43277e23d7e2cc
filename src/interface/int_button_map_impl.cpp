// The look and the click of the map button: `int_button_map_impl`
// ("assets/interface/int_button_map_impl").
//
// Its hover is two 22-frame animations of one motion in opposite directions: the entering one
// and the leaving one. A reversal halfway starts the other at the mirrored frame, so the picture
// goes on from where it stood, and the movement sound only plays when an animation starts in
// its first half. The button is unusable until the chapter hands it over (`MapSetActive`, or
// `MapActivate` with a scene picture flown into it).
#include "interface/hud_looks.h"
#include "platform/names.h"
#include "platform/transporter.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Turns pointer events on the click area into the map button's hover and press effects. The
// handlers are strings that call this module's operations by name, so the names in `onInit` and
// `onInstall` must match. Both hover directions go through one method, which a click also runs,
// and `running_` tells it whether the opposite animation is still under way. A click ends in the
// front end's `MouseDown`, while the hand-over operations leave the hover state alone.
constexpr const char* kArea = "obj_int_button_map";
constexpr const char* kFocus = "spr_int_button_map_button_text_focus";
constexpr const char* kEnterAnim = "anm_int_button_map_1";
constexpr const char* kLeaveAnim = "anm_int_button_map_2";
constexpr const char* kSequence = "play";
constexpr const char* kEnterSound = "aud_map_down_left_1";
constexpr const char* kLeaveSound = "aud_map_down_left_2";
constexpr const char* kArrowSound = "aud_game_globe_arrow";
constexpr const char* kOpenSound = "aud_game_click_globe_open";
constexpr int kFrames = 22;
constexpr int kSoundBelowFrame = 10;
constexpr double kArrowAbove = 0.2;  // seconds of highlight fade
constexpr double kSoundFadeOut = 0.5;
constexpr double kActivateFade = 0.3;

// Which hover animation is still playing; after `None` the next one starts at frame 0.
enum class HoverAnim { None, Entering, Leaving };

class ButtonMapImpl : public widget::Implementation {
 public:
  explicit ButtonMapImpl(Context& ctx) : Implementation(ctx, "button_map") {}

 protected:
  void onInit() override {
    publish("DIRECTION", 0);
    publish("MOUSE_OVER_ANIM_TIME", hud::kButtonHover.fullTime);
    publish("VID_FRAMES", kFrames);
    publish("in_map", false);
    running_ = HoverAnim::None;
    scene().detach(kLeaveAnim);  // only the animation in use hangs under the click area
    scene().setHandler(kArea, pf::PointerEvent::Up, name() + ".MouseDown()");
    scene().setHandler(kArea, pf::PointerEvent::Enter, name() + ".MouseEnterAnim()");
    scene().setHandler(kArea, pf::PointerEvent::Leave, name() + ".MouseLeaveAnim()");
  }

  void onInstall(const rt::Binder& op) override {
    op("WideScreenUpdate", [] {});
    op("MouseEnterAnim", [this] { hover(true); });
    op("MouseLeaveAnim", [this] { hover(false); });
    op("MouseDown", [this] { click(); });
    // The immediate hand-over sets opacity to 1 itself, where `MapActivate` gets there by a fade.
    // An empty name means there is no picture to remove.
    op("MapSetActive", [this](const std::string& picture) {
      scene().set(kArea, rt::Table{{prop::opacity, 1},
                                   {prop::input, true},
                                   {prop::active, true},
                                   {prop::visible, true}});
      if (!picture.empty()) scene().remove(picture);
    });
    op("MapActivate",
       [this](const std::string& picture, const rt::Value& after) { activate(picture, after); });
  }

 private:
  void hover(bool enter) {
    // Read before the new fade starts: 1 - a is the share of the highlight still to come, so the
    // arrow sound is skipped when 0.2 s or less of the fade remains.
    const double a = scene().getProp(kFocus, prop::opacity).num(0);
    if (enter && (1 - a) * hud::kButtonHover.fullTime > kArrowAbove)
      common_audio::playSfx(ctx_, kArrowSound);
    widget::kit::hover(ctx_, kFocus, enter, hud::kButtonHover);
    const char* mine = enter ? kEnterAnim : kLeaveAnim;
    const char* other = enter ? kLeaveAnim : kEnterAnim;
    int from = 0;
    // Only an unfinished opposite animation is mirrored, and its sound is faded out as the
    // direction turns. Leaving cut at frame 6 makes entering start at 22 - 6 = 16, without a
    // sound; cut at 15, it starts at 7, with one.
    if (running_ == (enter ? HoverAnim::Leaving : HoverAnim::Entering)) {
      ctx_.pf.sound.stop(chan::snd,
                         enter ? common_audio::path(kLeaveSound) : common_audio::path(kEnterSound),
                         kSoundFadeOut);
      from = kFrames - static_cast<int>(scene().getProp(other, prop::frame).integer(0));
      ctx_.pf.anim.stopSequence(other);
      // Frame 0 mirrors to 22, outside the accepted 0 to 21, and becomes 0.
      if (from >= kFrames || from < 0) from = 0;
    }
    if (from < kSoundBelowFrame)
      widget::playEffect(ctx_,
                         enter ? common_audio::path(kEnterSound) : common_audio::path(kLeaveSound));
    // Set before playback starts, because the end handler resets it to `None` and a later
    // assignment could overwrite that.
    running_ = enter ? HoverAnim::Entering : HoverAnim::Leaving;
    scene().setProp(mine, prop::frame, from);
    scene().detach(other);
    scene().attach(mine, kArea);
    ctx_.pf.anim.playSequence(
        mine, kSequence,
        widget::kit::selfHandler<ButtonMapImpl>(
            *this, name() + ".HoverEnd", [](ButtonMapImpl& m) { m.running_ = HoverAnim::None; }));
  }

  // The map window gives the click area its input back when it closes.
  void click() {
    // Input goes off first and the leaving animation is started by hand, so it needs no Leave
    // event from an area that no longer takes input.
    scene().setProp(kArea, prop::input, false);
    hover(false);
    common_audio::playSfx(ctx_, kOpenSound);
    publish("in_map", true);
    if (!calls::interface::currentComplexInv(ctx_).empty())
      calls::common_impl::hideComplexItem(ctx_);
    // Shown only in `std` progress at `level1`, once `tutor_10` is done and until `tutor_16` is.
    if (inStoryChapterOne() && calls::cmn::isEventDone(ctx_, "tutor_10") &&
        !calls::cmn::isEventDone(ctx_, "tutor_16"))
      calls::cmn::tutorialShow(ctx_, "tutor_16", 512, 384);
    ctx_.rt.require(frontEnd(), "MouseDown");
  }

  bool inStoryChapterOne() {
    auto record = savedState(ctx_);
    if (currentProgress(record) != rt::Value("std")) return false;
    auto common = trackCommon(currentTrack(record));
    return common && common->get("chapter") == rt::Value("level1");
  }

  // The order is flight, fade-in, `after`, input. The picture takes no input in flight and is
  // removed on arrival; the area's input is turned on only after the 0.3 s fade, once `after` has
  // been run. The callbacks hold the context instead of `this`, so they do not depend on this
  // module's lifetime.
  void activate(const std::string& picture, const rt::Value& after) {
    Context& ctx = ctx_;
    scene().setProp(picture, prop::input, false);
    ctx_.pf.transporter.fly(
        picture, pf::FlightKind::SceneToTask, kArea,
        widget::action(name() + ".MapActivate", [&ctx, picture, after] {
          auto& s = ctx.pf.scene;
          s.set(kArea, rt::Table{{prop::visible, true}, {prop::active, true}});
          s.remove(picture);
          ctx.pf.anim.animate(kArea, pf::Channel::Opacity,
                              widget::tween(kArea, pf::Channel::Opacity, 0, 1, kActivateFade).keys,
                              false,
                              widget::action("int_button_map_impl.MapActivate.end", [&ctx, after] {
                                if (pf::isHandler(after)) ctx.rt.runHandler(after);
                                ctx.pf.scene.setProp(kArea, prop::input, true);
                              }));
        }));
  }

  HoverAnim running_ = HoverAnim::None;
};

}  // namespace

void registerButtonMapImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<ButtonMapImpl>(ctx, assetPath, name);
}

}  // namespace qv
