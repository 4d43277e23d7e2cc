// The HUD buttons around the scenes: hint and skip with their recharge, info and reset, guide,
// menu and map. Each is a front end here (src/shared/interface/int_button_<name>.cpp) and an
// implementation in src/interface/ (int_button_<name>_impl.cpp), both on the widget protocol and
// each a row of its folder's registration list.
//
// The hint and skip buttons are one recharge machine (`RechargeButton` and, for their looks,
// `RechargeLook` of src/interface/hud_looks.h) set up by a `RechargeSpec`: which custom-mode
// switch and time, which configured times, which developer key and which click event.
#pragma once

#include <optional>
#include <string>

#include "shared/interface/widget.h"

namespace qv {

namespace hud {

// What tells the hint button's recharge from the skip button's.
struct RechargeSpec {
  const char* stem;          // "hint": objects "..._int_button_hint_...", kind "button_hint"
  const char* offerSwitch;   // the custom mode's switch that offers the feature
  const char* customTime;    // the custom mode's full recharge, whole seconds
  const char* configCasual;  // the build's configured full time in game mode 0
  const char* configAdv;     // ... and in every other mode
  double devKey;             // the developer key that makes the button ready
  const char* clickEvent;
  const char* readyParam;  // the click event's field: the button is ready
};

// The configured recharge times are build configuration values under these four keys.
inline constexpr RechargeSpec kHintRecharge{
    "hint",          "use_hint", "hint_rechange",          "hint_time.casual",
    "hint_time.adv", 72,         "Event_ButtonHint_Click", "hint_state"};
inline constexpr RechargeSpec kSkipRecharge{"skip",
                                            "use_skip",
                                            "skip_time",
                                            "skip_time.casual",
                                            "skip_time.adv",
                                            83,
                                            "Event_ButtonSkip_Click",
                                            "skip_ready"};

inline constexpr double kDefaultRechargeTime = 60;
inline constexpr double kRechargeStep = 0.03;
inline constexpr int kChargeFrames = 2629;

// The saved game mode, 0 to 3 (1 when the record has none).
int gameMode(Context& ctx);
// The mode offers the feature: neither hardcore nor custom with the feature switched off.
bool offersFeature(Context& ctx, const RechargeSpec& spec);
// The full recharge T for the saved mode: the custom time, else the configured time for the
// mode's description, else 60 s; halved in casual mode.
double fullRechargeTime(Context& ctx, const RechargeSpec& spec);
// The remaining seconds R of a recharge of which `share` is still to run.
double remainingTime(double share, double full);

std::string rechargeTimer(const RechargeSpec& spec);  // "tmr_int_button_<stem>_reload"
// Gives the button's videos their second look (`SetNewVid` of its implementation).
void setSecondLook(Context& ctx, const RechargeSpec& spec);

// The front end of the hint and skip buttons: the recharge, the click and the messages it
// answers. Show and Hide fade the widget object and take over from each other, so a quick hide
// and show never leaves the button hidden.
class RechargeButton : public widget::FrontEnd {
 public:
  RechargeButton(Context& ctx, const RechargeSpec& spec);

 protected:
  void onInit() override;
  void onInstall(const rt::Binder& op) override;
  void onStepEnd(const std::string& id, const rt::Value& params) override;
  // What the click does before it reports itself.
  virtual void beforeClickEvent() {}
  // The full time is also published on the module (the skip button's `RELOAD_TIME_FULL`).
  virtual void fullTimeChanged() {}

  void reload(double fraction, double multiplier);
  double share() const;  // of the recharge still to run; 0 before the first one
  const std::optional<double>& fullTime() const { return full_; }

 private:
  void rechange();

  const RechargeSpec& spec_;
  bool charging_ = false;
  std::optional<double> full_;
};

// The front end of the info and reset buttons: slid in and out by the implementation, taking
// over from each other like the recharge buttons; the click only reports itself.
class SlideButton : public widget::FrontEnd {
 public:
  SlideButton(Context& ctx, std::string kind, std::string clickEvent);

 protected:
  void onInstall(const rt::Binder& op) override;

 private:
  std::string clickEvent_;
};

// The front end of the guide, menu and map buttons, which stay as the layouts and the chapter
// set-ups leave them: Show and Hide do nothing.
class PressButton : public widget::FrontEnd {
 public:
  PressButton(Context& ctx, std::string kind, std::string clickEvent, int analytics = 0);

 protected:
  void show(const rt::Args&) override {}
  void hide(const rt::Args&) override {}
  void onInstall(const rt::Binder& op) override;

 private:
  std::string clickEvent_;
  int analytics_;  // sent on phones and tablets before the event; 0 for none
};

}  // namespace hud
}  // namespace qv
