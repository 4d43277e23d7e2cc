// The tutorial overlay's look: the page fade, the button sets, the hover highlights and the
// bobbing arrows.
//
// The page "tutor_enable" offers three answers, every other page OK and Skip. The three-answer
// set is the layout's own, read at Init, so it can be put back for a later "tutor_enable" page
// in the same level.
#include <cmath>

#include "platform/names.h"
#include "shared/common/common.h"
#include "shared/interface/widget.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kRoot = "int_tutorial";
constexpr const char* kLeft = "obj_int_tutorial_buttons_left";
constexpr const char* kRight = "obj_int_tutorial_buttons_right";
constexpr const char* kCentreButton = "obj_int_tutorial_buttons_center";
constexpr const char* kLeftText = "txt_int_tutorial_buttons_left";
constexpr const char* kRightText = "txt_int_tutorial_buttons_right";
constexpr const char* kLeftPicture = "spr_int_tutorial_buttons_left_text";
constexpr const char* kRightPicture = "spr_int_tutorial_buttons_right_text";
constexpr const char* kPassOn = "obj_int_tutorial_transpanent";
constexpr const char* kArrowPicture = "assets/interface/resources/tutorial_arrow";
constexpr const char* kAnswersPage = "tutor_enable";
constexpr double kFadeTime = 0.3;
constexpr double kHoverTime = 0.3;
// The two-button page puts its buttons at -137 and 137, evenly either side of x = 0.
constexpr double kTwoButtonX = 137;
constexpr double kTwoButtonTextScale = 0.5;
constexpr double kArrowSwing = 20;
constexpr double kArrowPeriod = 1.4;

// ArrowShow and ArrowHide both build the object name here, so the same index reaches the same
// arrow.
std::string arrowName(const rt::Value& i) {
  return "spr_int_tutorial_arrow_" + rt::formatNumber(i.num());
}

// What the layout gives the buttons of the three-answer page.
struct AnswerSet {
  // All nine are kept as raw runtime values, so what getProp returned goes back without
  // conversion.
  rt::Value leftText, rightText, leftScale, rightScale, leftX, rightX;
  rt::Value centreActive, centreVisible, centreInput;
};

class TutorialImpl : public widget::Implementation {
 public:
  explicit TutorialImpl(Context& ctx) : Implementation(ctx, "tutorial") {}

 protected:
  // The button properties have to be read here, before any page is shown: okAndSkip overwrites
  // them, and a later read would save the two-button look as the layout's own.
  void onInit() override {
    publish("GRID_CORNER_W", 89);
    publish("GRID_CORNER_H", 64);
    publish("GRID_MID_W", 4);
    publish("GRID_MID_H", 4);
    publish("GRID_FIXED_W", 500);
    publish("GRID_BORDER_H", 10);
    publish("GRID_MIN_H", 100);
    publish("SHOW_ANIM_TIME", kFadeTime);
    publish("MOUSE_OVER_ANIM_TIME", kHoverTime);
    auto& s = scene();
    // The order must follow the field order of AnswerSet. Every field has the same type, so two
    // swapped lines would still compile and put a value back on the wrong button.
    answers_ = {s.getProp(kLeftText, prop::text),
                s.getProp(kRightText, prop::text),
                s.getProp(kLeftPicture, prop::scaleX),
                s.getProp(kRightPicture, prop::scaleX),
                s.getProp(kLeft, prop::x),
                s.getProp(kRight, prop::x),
                s.getProp(kCentreButton, prop::active),
                s.getProp(kCentreButton, prop::visible),
                s.getProp(kCentreButton, prop::input)};
    // Left and right are bound again on each show, since their ids differ between pages. The
    // centre button answers "some" whenever it is usable, so its one binding here is enough.
    bindPresses("yes", "no");
    onPress(kCentreButton, "some");
    for (const char* button : {kLeft, kRight, kCentreButton})
      widget::kit::bindHover(ctx_, name(), button,
                             "spr_" + objectName(button).value_or("") + "_focus",
                             {kHoverTime, 0, 0});
    // This press goes straight to the front end with 'empty' and, unlike those bound by onPress,
    // makes no playClick call.
    scene().setHandler(kPassOn, pf::PointerEvent::Down, frontEnd() + ".MouseDown('empty')");
  }

  // The current page is read from common_impl on each show, so it must be set before the show
  // starts. Any value other than "tutor_enable", a missing one included, gives OK and Skip. The
  // buttons are switched before the fade track is returned, while the old set is not yet fading
  // in.
  widget::Step showStep(const rt::Args&) override {
    const rt::Value page = rt::getPath(ctx_.rt.global("common_impl"), {"tutorial", "current"});
    if (page == rt::Value(kAnswersPage))
      threeAnswers();
    else
      okAndSkip();
    return {{widget::tween(kRoot, pf::Channel::Opacity, 0, 1, kFadeTime, 2)}};
  }

  widget::Step hideStep(const rt::Args&) override {
    return {{widget::tween(kRoot, pf::Channel::Opacity, 1, 0, kFadeTime, 2)}};
  }

  void onInstall(const rt::Binder& op) override {
    op("ArrowShow", [this](const rt::Value& index, const rt::Value& arrow) {
      arrowShow(arrowName(index), arrow);
    });
    // Unlike its two neighbours, this operation takes a whole object name, not an index. Anything
    // that is not a string falls back to the name without a suffix.
    op("ArrowAnim", [this](const rt::Value& arrow) {
      arrowAnim(arrow.isString() ? arrow.str() : "spr_int_tutorial_arrow");
    });
    op("ArrowHide", [this](const rt::Value& index) { arrowHide(arrowName(index)); });
  }

 private:
  // The id is captured by value because the handler runs long after this call returns. On a press
  // the front end's MouseDown gets the id first, then playClick runs.
  void onPress(const std::string& button, const std::string& id) {
    scene().setHandler(button, pf::PointerEvent::Down,
                       widget::kit::selfHandler<TutorialImpl>(
                           *this, name() + ".press " + id, [id](TutorialImpl& m) {
                             m.ctx_.rt.require(m.frontEnd(), "MouseDown", {id});
                             widget::playClick(m.ctx_);
                           }));
  }
  void bindPresses(const std::string& left, const std::string& right) {
    onPress(kLeft, left);
    onPress(kRight, right);
  }

  // Every property changed here must also be held in AnswerSet and written back by threeAnswers,
  // or it would leak into a later three-answer page.
  void okAndSkip() {
    auto& s = scene();
    s.setProp(kLeftText, prop::text, "str_int_tutorial_ok");
    s.setProp(kRightText, prop::text, "str_int_tutorial_skip");
    s.set(std::vector<std::string>{kLeftPicture, kRightPicture},
          rt::Table{{"scale_x", kTwoButtonTextScale}});
    s.set(kCentreButton,
          rt::Table{{prop::active, false}, {prop::visible, false}, {prop::input, false}});
    s.setProp(kLeft, prop::x, -kTwoButtonX);
    s.setProp(kRight, prop::x, kTwoButtonX);
    bindPresses("ok", "skip");
  }

  // Writes back everything okAndSkip may have changed. If no two-button page came before, this
  // only repeats the layout's values, so it needs no record of which set is showing.
  void threeAnswers() {
    auto& s = scene();
    s.set(kLeftText, rt::Table{{prop::text, answers_.leftText}});
    s.set(kRightText, rt::Table{{prop::text, answers_.rightText}});
    s.setProp(kLeftPicture, prop::scaleX, answers_.leftScale);
    s.setProp(kRightPicture, prop::scaleX, answers_.rightScale);
    s.set(kCentreButton, rt::Table{{prop::active, answers_.centreActive},
                                   {prop::visible, answers_.centreVisible},
                                   {prop::input, answers_.centreInput}});
    s.setProp(kLeft, prop::x, answers_.leftX);
    s.setProp(kRight, prop::x, answers_.rightX);
    bindPresses("yes", "no");
  }

  // An arrow of the page before may still be fading out under the same name: it goes first, with
  // its tracks, so its end cannot delete the new one.
  void arrowShow(const std::string& arrow, const rt::Value& params) {
    auto& s = scene();
    if (s.exists(arrow)) s.remove(arrow);
    // If the object cannot be created, no properties are set and no animation is started.
    if (!s.create(arrow, pf::ObjKind::Sprite, name())) return;
    s.set(arrow, rt::Table{{prop::resource, kArrowPicture},
                           {"x", params["pos_x"].num()},
                           {"y", params["pos_y"].num()},
                           {"angle", params["ang"].num()},
                           {prop::input, false}});
    // Must follow the set above, because arrowAnim takes its base point and angle from the object
    // itself. The swing uses the position channel and the fade the opacity channel, so both can
    // run together.
    arrowAnim(arrow);
    const widget::Track fade = widget::tween(arrow, pf::Channel::Opacity, 0, 1, kFadeTime, 3);
    ctx_.pf.anim.animate(arrow, fade.channel, fade.keys, false, {});
  }

  // The arrow swings 20 pixels along (sin a, cos a) and back, once every 1.4 s.
  void arrowAnim(const std::string& arrow) {
    // The base point is wherever the arrow stands at the call, and a missing arrow is ignored. The
    // angle is in radians: 0 swings it to (bx, by + 20), and pi / 2 to about (bx + 20, by),
    // reached after 0.7 s. The last key equals the first, so the repeat has no jump.
    const pf::ObjectProps* p = scene().get(arrow);
    if (!p) return;
    const double bx = p->x, by = p->y, a = p->angle;
    const std::vector<pf::Key> keys{
        {0, 3, {bx, by}},
        {kArrowPeriod / 2, 3, {bx + kArrowSwing * std::sin(a), by + kArrowSwing * std::cos(a)}},
        {kArrowPeriod, 3, {bx, by}}};
    ctx_.pf.anim.animate(arrow, pf::Channel::Position, keys, true, {});
  }

  // The object is removed only when the fade ends. The callback holds the context by reference and
  // a copy of the name, so it does not depend on this widget instance or on the caller's string.
  void arrowHide(const std::string& arrow) {
    const widget::Track fade = widget::tween(arrow, pf::Channel::Opacity, 1, 0, kFadeTime, 2);
    ctx_.pf.anim.animate(arrow, fade.channel, fade.keys, false,
                         rt::bind(name() + ".arrow_gone", [&ctx = ctx_, arrow] {
                           ctx.pf.scene.remove(arrow);
                           return rt::Value();
                         }));
  }

  // Filled once in onInit and only read afterwards.
  AnswerSet answers_;
};

}  // namespace

void registerTutorialImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<TutorialImpl>(ctx, assetPath, name);
}

}  // namespace qv
