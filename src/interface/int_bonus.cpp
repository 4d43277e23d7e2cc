// The bonus counter `int_bonus` ("assets/interface/int_bonus"): two panels at the right edge,
// morph objects and eye objects, each with a three-digit counter of rolling wheels. A pick-up's
// flight ends in `CountTotal`, which rolls the counter to its target one digit at a time; the
// panel stays 2 s after its last change, or while the pointer rests on it, and slides back.
#include <array>
#include <cmath>

#include "interface/int_bonus.h"
#include "interface/trophy_visit.h"
#include "platform/names.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/rm_achievements.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kRoot = bonus::kWidget;
constexpr double kSlideTime = 1, kHoldTime = 2;
constexpr double kWidgetX = 1125, kShownX = -155, kRestX = -20;
constexpr int kSlideInterp = 2;
constexpr double kDigit = 50, kStripLength = 500;
constexpr double kFirstStep = 0.3;
constexpr const char* kClockSound = "aud_bonus_stuff_take_clock";
constexpr const char* kShowBonus = "show_bonus";
constexpr const char* kIter = "iter";
constexpr const char* kState = "state";
constexpr const char* kFly = "fly";
constexpr const char* kEventId = "event_id";

// Nothing shows the panels in the menu level, so its hovers and clicks do nothing.
bool inMenu(Context& ctx) {
  return ctx.rt.global("cmn").get("is_inmenunow").truthy();
}

bool sameY(double a, double b) {
  return std::abs(a - b) < 0.5;
}

class Bonus : public ScriptModule {
 public:
  explicit Bonus(Context& ctx) : ScriptModule(ctx, kRoot) {}

 protected:
  void install(const rt::Binder& op) override {
    op(hook::kInit, [this] { init(); });
    op("CheckScreen",
       [this] { scene().setProp(kRoot, prop::x, widget::kit::centredX(ctx_, kWidgetX)); });
    op("ShowAnim", [this](const rt::Value&, int p) {
      if (valid(p)) showAnim(p);
    });
    op("HideAnim", [this](const rt::Value&, int p) {
      if (!valid(p)) return;
      set(kShowBonus, p, 0);
      slide(p, kRestX);
    });
    op("WaitAnim", [this](const rt::Value&, int p) {
      if (valid(p)) hold(p);
    });
    op("CountTotal", [this](const std::string& event, int p) {
      if (valid(p)) countTotal(event, p);
    });
    op("BonusMouseEnter", [this](rt::Flag fromTutor, int p) {
      if (!valid(p) || inMenu(ctx_)) return;
      if (!fromTutor) setCursor(ctx_, "CURSOR_HAND");
      hovered_[p - 1] = true;
      ctx_.pf.timers.stop(bonus::holdTimer(p));
      showAnim(p);
    });
    op("BonusMouseLeave", [this](int p) {
      if (valid(p) && !inMenu(ctx_)) leave(p);
    });
    op("GotoSecretroom", [this] { gotoSecretroom(); });
  }

 private:
  static bool valid(int p) { return p == 1 || p == 2; }

  long long get(const char* list, int p) { return bonus::panelValue(ctx_, list, p); }
  void set(const char* list, int p, long long v) { bonus::setPanelValue(ctx_, list, p, v); }

  void init() {
    auto t = table();
    for (const char* list : {kShowBonus, kIter, kState, kFly, kEventId})
      t->set(list, rt::newList({0, 0}));
    hovered_.fill(false);
    scene().attach(kRoot, pf::roots::kInterfaceHub);
  }

  void slide(int p, double to) {
    const std::string panel = bonus::panelSprite(p);
    const double from = scene().getProp(panel, prop::x).num(kRestX);
    ctx_.pf.anim.animate(panel, pf::Channel::X,
                         twoKeys(kSlideTime, kSlideInterp, {from}, kSlideInterp, {to}), false, {});
  }

  void showAnim(int p) {
    ctx_.pf.timers.stop(bonus::holdTimer(p));
    slide(p, kShownX);
  }

  void hold(int p) {
    // A trophy-room visit holds every panel where it stands.
    if (calls::common_impl::trophyVisit(ctx_)) return;
    widget::kit::armTimer(ctx_, bonus::holdTimer(p), kHoldTime,
                          rt::Value("interface_impl.HideBonus(" + std::to_string(p) + ")"), name());
  }

  void leave(int p) {
    setCursor(ctx_, "CURSOR_DEFAULT");
    hovered_[p - 1] = false;
    hold(p);
  }

  void countTotal(const std::string& event, int p) {
    ctx_.pf.anim.stop(bonus::panelSprite(p), pf::Channel::X);
    ctx_.pf.timers.stop(bonus::holdTimer(p));
    const bool rolling = get(kState, p) == 1;
    long long current = bonusCounter(savedState(ctx_), "bonus_count_current", p);
    // The steps of a running roll that have not begun yet are rolled again from here.
    if (rolling) current += get(kEventId, p) == -1 ? get(kIter, p) : -get(kIter, p);
    const long long target = bonusCounter(savedState(ctx_), "bonus_count_counter", p);
    long long steps = target - current;
    setBonusCounter(savedState(ctx_), "bonus_count_current", p, target);
    setBonusCounter(savedState(ctx_), "bonus_count_counter", p,
                    bonusCounter(savedState(ctx_), "bonus_count", p));
    if (steps < 0) {
      set(kEventId, p, -1);
      steps = -steps;
    } else if (steps > 0) {
      set(kEventId, p, 1);
    }
    set(kIter, p, steps);
    if (steps >= 1) {
      // 0.3 s for the first step, and each further one a shorter share: a roll of k steps
      // lasts 0.3 x (1 + 1/2 + ... + 1/k) s.
      double total = 0;
      for (long long i = 1; i <= steps; ++i) total += kFirstStep / static_cast<double>(i);
      stepTime_ = total / static_cast<double>(steps);
    }
    events_[p - 1] = event;
    if (rolling) return;
    set(kState, p, 1);
    step(p);
  }

  void step(int p) {
    const long long left = get(kIter, p);
    if (left <= 0) {
      set(kState, p, 0);
      if (events_[p - 1] == "increase" && !hovered_[p - 1]) hold(p);
      return;
    }
    set(kIter, p, left - 1);
    roll(p, 3, get(kEventId, p) == -1 ? -1 : 1, true);
  }

  // Rolls wheel d one digit (dir 1 up, -1 down), carrying into the wheel on its left when it
  // passes 9 (or 0 going down); the units wheel's roll carries the end of the step.
  void roll(int p, int d, int dir, bool lastOfStep) {
    const std::string a = bonus::strip(p, d, false), b = bonus::strip(p, d, true);
    double ya = scene().getProp(a, prop::y).num(0), yb = scene().getProp(b, prop::y).num(0);
    const double carryAt = dir == 1 ? -9 * kDigit : 0;
    if (d > 1 && (sameY(ya, carryAt) || sameY(yb, carryAt))) roll(p, d - 1, dir, false);
    // A strip that has run out of digits goes round behind the other.
    if (dir == 1) {
      if (ya <= -kStripLength + 0.5) ya = yb + kStripLength;
      if (yb <= -kStripLength + 0.5) yb = ya + kStripLength;
    } else {
      if (ya >= kDigit - 0.5) ya = yb - kStripLength;
      if (yb >= kDigit - 0.5) yb = ya - kStripLength;
    }
    common_audio::playSfx(ctx_, kClockSound);
    const double by = -dir * kDigit;
    auto keys = [&](double y) { return twoKeys(stepTime_, 0, {y}, 0, {y + by}); };
    pf::Handler end;
    if (lastOfStep)
      end = widget::kit::selfHandler<Bonus>(*this, name() + ".step", [p](Bonus& m) { m.step(p); });
    ctx_.pf.anim.animate(a, pf::Channel::Y, keys(ya), false, end);
    ctx_.pf.anim.animate(b, pf::Channel::Y, keys(yb), false, {});
  }

  void gotoSecretroom() {
    if (inMenu(ctx_)) return;
    calls::interface::widgetSetInput(ctx_, "InterfaceWidget_Bonus", false);
    leave(2);
    calls::common_impl::setTrophyVisit(ctx_, true);
    calls::rm_achievements::setFromBonus(ctx_, true);
    static constexpr const char* kWidgets[] = {
        "InterfaceWidget_Achiev",  "InterfaceWidget_Bonus",    "InterfaceWidget_Inventory",
        "InterfaceWidget_BtnHint", "InterfaceWidget_BtnGuide", "InterfaceWidget_BtnMap",
        "InterfaceWidget_BtnMenu"};
    Context& ctx = ctx_;
    trophy::start(ctx_, {.room = "rm_collectable2",
                         .widgets = kWidgets,
                         .clickSound = false,
                         .afterRoomChange = [&ctx] { trophy::closeMapIfOpen(ctx); }});
  }

  std::array<bool, 2> hovered_{};
  std::array<std::string, 2> events_;
  double stepTime_ = kFirstStep;
};

}  // namespace

void registerBonus(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<Bonus>(ctx, assetPath, name);
}

}  // namespace qv
