// The recharge machine of the hint and skip buttons, and the front ends the other HUD buttons
// share.
//
// A recharge is one countdown timer under the widget, so it stands still with the widget while
// it is hidden or frozen by the options dialog. What is still to run passes between modules as
// a share of the full time (saved as `hinttimer` and `skiptimer`), and every reload measures
// that share against the full time of the mode in force.
#include "shared/interface/hud_buttons.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/messages.h"
#include "shared/calls/interface.h"
#include "shared/common/lifecycle.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace hud {

namespace {

constexpr int kHardcore = 2;
constexpr int kCustom = 3;

rt::Value customSwitch(Context& ctx, const char* key) {
  return customGameMode(savedState(ctx), key);
}

bool customOffered(Context& ctx, const RechargeSpec& spec) {
  return customOffers(savedState(ctx), spec.offerSwitch);
}

}  // namespace

int gameMode(Context& ctx) {
  return static_cast<int>(savedGameMode(savedState(ctx)).integer(1));
}

bool offersFeature(Context& ctx, const RechargeSpec& spec) {
  const int mode = gameMode(ctx);
  if (mode == kHardcore) return false;
  return mode != kCustom || customOffered(ctx, spec);
}

double fullRechargeTime(Context& ctx, const RechargeSpec& spec) {
  const int mode = gameMode(ctx);
  double full = kDefaultRechargeTime;
  if (mode == kCustom && customOffered(ctx, spec)) {
    full = customSwitch(ctx, spec.customTime).num(kDefaultRechargeTime);
  } else {
    const rt::Value configured = ctx.pf.build.config(
        calls::interface::gameModeDesc(ctx) == "casual" ? spec.configCasual : spec.configAdv);
    full = configured.num(kDefaultRechargeTime);
  }
  return mode == 0 ? full / 2 : full;
}

double remainingTime(double share, double full) {
  // A share above 1 would start the charge video before its first frame and report more than a
  // whole recharge still to run.
  share = std::min(share, 1.0);
  if (!(full > 0) || !(share > 0)) return 0;
  // Shares come back from divisions (20 of 30 s is 0.666...), whose product with a new full time
  // may fall a hair short of the whole second it stands for.
  return std::floor(share * full + 1e-9);
}

std::string rechargeTimer(const RechargeSpec& spec) {
  return std::string("tmr_int_button_") + spec.stem + "_reload";
}

void setSecondLook(Context& ctx, const RechargeSpec& spec) {
  ctx.rt.call(std::string("int_button_") + spec.stem + "_impl", "SetNewVid");
}

RechargeButton::RechargeButton(Context& ctx, const RechargeSpec& spec)
    : FrontEnd(ctx, {.kind = std::string("button_") + spec.stem,
                     .showFrom = {widget::Phase::Hidden, widget::Phase::Hiding},
                     .hideFrom = {widget::Phase::Shown, widget::Phase::Showing},
                     .followScreen = true}),
      spec_(spec) {}

void RechargeButton::onInit() {
  charging_ = false;
  full_.reset();
  fullTimeChanged();
  // The hint button's layout shows it from the start; the skip button's hides it.
  const auto* root = scene().get(name());
  if (root && root->visible && root->active) setPhase(widget::Phase::Shown);
  subscribe(pf::msg::kCheatKey, [this](const rt::Value& params) {
    if (params["key"].num(0) == spec_.devKey) reload(0, 1);
  });
  subscribe(kGameModeUpdate, [this](const rt::Value& params) {
    ctx_.rt.require(implName(), "SetHardcore");
    // A running recharge carries its share over to the new full time; hardcore changes only the
    // look.
    if (params["mode"].num(0) != kHardcore && charging_) rechange();
  });
  ctx_.rt.require(implName(), "ChangeToStatic");
}

void RechargeButton::onInstall(const rt::Binder& op) {
  op("Reload", [this](double fraction, std::optional<double> multiplier) {
    reload(fraction, multiplier.value_or(1));
  });
  op("RechangeReload", [this] { rechange(); });
  op("GetTimeFull", [this] { return full_ ? rt::Value(*full_) : rt::Value(); });
  op("GetTimeMin", [] { return kRechargeStep; });
  op("GetTimeRemain", [this] { return ctx_.pf.timers.remaining(rechargeTimer(spec_)); });
  op("MouseDown", [this] {
    beforeClickEvent();
    ctx_.pf.bus.send(spec_.clickEvent, rt::newTable({{spec_.readyParam, !charging_}}));
  });
}

void RechargeButton::onStepEnd(const std::string& id, const rt::Value&) {
  if (id != "reload") return;
  charging_ = false;
  ctx_.rt.require(implName(), "ChangeToStatic");
}

void RechargeButton::reload(double fraction, double multiplier) {
  charging_ = false;
  const double full = fullRechargeTime(ctx_, spec_);
  const double left = remainingTime(fraction * multiplier, full);
  const std::string timer = rechargeTimer(spec_);
  if (left <= 0) {
    // A timer left running would end later with a second ready look, and its share would be
    // saved and recharge a ready button at the next load.
    ctx_.pf.timers.stop(timer);
    ctx_.rt.require(implName(), "ChangeToStatic");
    return;
  }
  charging_ = true;
  widget::kit::armTimer(ctx_, timer, left, widget::stepEnd(ctx_, name(), "reload"), name());
  full_ = full;
  fullTimeChanged();
  ctx_.rt.require(implName(), "ChangeToReload", {left == full});
}

double RechargeButton::share() const {
  if (!full_ || *full_ <= 0) return 0;
  return ctx_.pf.timers.remaining(rechargeTimer(spec_)) / *full_;
}

void RechargeButton::rechange() {
  reload(share(), 1);
}

SlideButton::SlideButton(Context& ctx, std::string kind, std::string clickEvent)
    : FrontEnd(ctx, {.kind = std::move(kind),
                     .showFrom = {widget::Phase::Hidden, widget::Phase::Hiding},
                     .hideFrom = {widget::Phase::Shown, widget::Phase::Showing},
                     .followScreen = true}),
      clickEvent_(std::move(clickEvent)) {}

void SlideButton::onInstall(const rt::Binder& op) {
  op("MouseDown", [this] { ctx_.pf.bus.send(clickEvent_); });
}

PressButton::PressButton(Context& ctx, std::string kind, std::string clickEvent, int analytics)
    : FrontEnd(ctx, {.kind = std::move(kind), .followScreen = true}),
      clickEvent_(std::move(clickEvent)),
      analytics_(analytics) {}

void PressButton::onInstall(const rt::Binder& op) {
  op("MouseDown", [this] {
    if (analytics_ && ctx_.pf.build.info().mobile())
      ctx_.pf.mobile.analytics(analytics_, rt::newTable());
    ctx_.pf.bus.send(clickEvent_);
  });
}

}  // namespace hud
}  // namespace qv
