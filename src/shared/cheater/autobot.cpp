// The automatic player: every two seconds it presses the hint button and clicks what the hint
// shows, clearing whatever blocks play between hints. It decides nothing about the story. Its
// clicks and keys are synthetic input of the platform's test automation, so they take effect
// after the call that sends them has returned.
#include <charconv>
#include <cmath>

#include "platform/names.h"
#include "platform/notices.h"
#include "shared/calls/interface.h"
#include "shared/calls/widgets.h"
#include "shared/cheater/cheater.h"
#include "shared/common/lifecycle.h"
#include "shared/interface/widget_kit.h"
#include "shared/solvers.h"

namespace qv::cheater {

namespace {

constexpr const char* kIsStart = "autobot_is_start";
constexpr const char* kHintDown = "autobot_hint_mdown";
constexpr const char* kDragObj = "autobot_drag_obj";
constexpr const char* kScr = "autobot_scr";

constexpr const char* kStartButton = "spr_cheater_autobot";
constexpr const char* kSpeedControl = "obj_cheater_autobor_speed";
constexpr const char* kSpeedText = "txt_cheater_autobot_speed";
constexpr const char* kScrToggle = "spr_cheater_autobot_scr";
constexpr const char* kCycleTimer = "tmr_cheater_autobot";
constexpr const char* kScrTimer = "tmr_cheater_autobot_scr";

constexpr const char* kHintButton = "obj_int_button_hint_button";
constexpr const char* kSkipButton = "obj_int_button_skip_button";
constexpr const char* kZoneCloseRing = "fx_hint_place_obj_int_frame_subroom_button_2";
constexpr const char* kCardCloseRing = "fx_hint_place_btn_int_complex_inv_impl_close_2";
// The collector's edition's announcements at the field's left edge: a panel slid out takes a
// press as a link to the trophy room.
constexpr const char* kAchievementStrip = "int_achiev";

constexpr int kKeyHint = 72;
constexpr int kKeySkip = 83;
constexpr int kKeyReview = 123;
constexpr int kRepeatStop = 100;
constexpr double kCycle = 2;
constexpr double kHintLook = 0.1;
// Well beyond a hint effect's 3.5 s: only a hint that never ends lets it run out.
constexpr double kHintNeverEnds = 10;
constexpr double kMinSpeed = 0.2;
constexpr double kFastSpeed = 20.1;
constexpr double kFastSpeedWithShots = 5.1;
constexpr double kShotFreeze = 0.01;
constexpr double kShotSave = 0.03;

// Reads the whole text as a finite number.
std::optional<double> readNumber(const std::string& text) {
  double n = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || ptr != end || !std::isfinite(n)) return std::nullopt;
  return n;
}

}  // namespace

void Cheater::installAutobot(const rt::Binder& op) {
  op("AutoBotStart", [this] { autoBotStart(); });
  op("AutoBotSetSpeed", [this](double delta) { autoBotSetSpeed(delta); });
  op("AutoBotScr", [this] { autoBotScr(); });
  op("AutoBotWait", [this](std::optional<double> seconds) { autoBotWait(seconds); });
  op("AutoBotMClick", [this](const rt::Value& object) { autoBotMClick(nameOrEmpty(object)); });
  publish(kIsStart, false);
  publish(kHintDown, false);
  publish(kDragObj, rt::Value());
  publish(kScr, false);
}

void Cheater::hangAutobotTimers() {
  for (const char* timer : {kCycleTimer, kScrTimer})
    if (scene().exists(timer)) scene().attach(timer, pf::roots::kApp);
}

void Cheater::removeAutobotTimers() {
  for (const char* timer : {kCycleTimer, kScrTimer})
    if (scene().exists(timer)) scene().remove(timer);
}

bool Cheater::autobotFlag(const char* field) const {
  auto t = table();
  return t && t->get(field).truthy();
}

void Cheater::configureAutobot() {
  const auto& build = ctx_.pf.build;
  const std::string speed = build.configText("autobot.speed");
  if (!speed.empty()) {
    if (auto n = readNumber(speed)) {
      autoBotSetSpeed(*n);
    } else {
      ctx_.pf.log.write("[warning] cheater: autobot.speed '" + speed +
                        "' is not a number; the speed stays " + rt::formatNumber(speed_));
    }
  }
  if (build.configText("autobot.save_scr") == "1") autoBotScr();
  const std::string level = build.configText("autobot.auto_start_lvl");
  if (level.empty() || level == "0") return;
  if (!shown_) toggle();
  autoBotStart();
}

void Cheater::autoBotStart() {
  auto& s = scene();
  if (!autobotFlag(kIsStart)) {
    publish(kIsStart, true);
    ctx_.pf.test.setMode(true, speed_);
    setTint(s, kStartButton, {.r = 0, .b = 0});
    s.setProp(kSpeedControl, prop::input, false);
    s.set(kScrToggle, rt::Table{{prop::input, false}, {prop::opacity, 0.5}});
    // A bar that hides itself would hide the items the hints name.
    if (ctx_.rt.module("interface") && calls::interface::inventoryAutoHide(ctx_))
      calls::widgets::lockButtonDown(ctx_);
    autoBotWait(std::nullopt);
    return;
  }
  publish(kIsStart, false);
  publish(kHintDown, false);
  publish(kDragObj, rt::Value());
  lastClicked_.clear();
  repeats_ = 0;
  ctx_.pf.test.setMode(false, speed_);
  setTint(s, kStartButton, {.r = 1, .b = 1});
  s.setProp(kSpeedControl, prop::input, true);
  for (const char* timer : {kCycleTimer, kScrTimer}) {
    ctx_.pf.timers.stop(timer);
    s.setProp(timer, prop::endTrigger, rt::Value());
  }
  s.set(kScrToggle, rt::Table{{prop::input, true}, {prop::opacity, 1}});
}

void Cheater::autoBotSetSpeed(double delta) {
  speed_ += delta;
  if (speed_ < kMinSpeed) speed_ = 0;
  warningTint();
  scene().setProp(kSpeedText, prop::text, rt::formatNumber(speed_));
}

void Cheater::autoBotScr() {
  const bool on = !autobotFlag(kScr);
  publish(kScr, on);
  const double rb = on ? 0 : 1;
  setTint(scene(), kScrToggle, {.r = rb, .b = rb});
  warningTint();
}

void Cheater::warningTint() {
  const bool fast = speed_ > (autobotFlag(kScr) ? kFastSpeedWithShots : kFastSpeed);
  setTint(scene(), kSpeedText, {.r = fast ? 1 : 0});
}

bool Cheater::takesInput(const std::string& object) const {
  // On screen: a hidden dialog keeps its buttons' own input on.
  return solve::takesInput(ctx_, object);
}

bool Cheater::isActive(const std::string& object) const {
  const pf::ObjectProps* p = ctx_.pf.scene.get(object);
  return p && p->active;
}

void Cheater::syntheticClick(const std::string& object) {
  const auto at = ctx_.pf.pointer.centreOf(object);
  if (!at) {
    ctx_.pf.log.write("[debug] cheater: autobot: no object '" + object + "' to click");
    return;
  }
  ctx_.pf.test.press(at->x, at->y);
  ctx_.pf.test.release(at->x, at->y);
}

void Cheater::autoBotWait(std::optional<double> seconds) {
  if (autobotFlag(kHintDown)) {
    publish(kHintDown, false);
    if (!isActive("int_dialog_hint")) {
      // The effect's end calls the next step and replaces this one; a hint that shows nothing
      // and never ends would otherwise leave the bot waiting for ever.
      armCycle(kHintNeverEnds,
               handler("AutoBotHintLost", [](Cheater& c) { c.autoBotWait(std::nullopt); }));
      return;
    }
    syntheticClick("spr_int_dialog_hint");
  } else {
    const bool dialog = takesInput("wnd_dialog_common");
    struct Blocker {
      bool holds;
      std::function<void()> clear;
    };
    const Blocker blockers[] = {
        {takesInput("obj_int_top_lock"), [this] { ++repeats_; }},
        {dialog && takesInput("dialog_common_button_left"),
         [this] { syntheticClick("dialog_common_button_left"); }},
        {dialog && takesInput("dialog_common_button_center"),
         [this] { syntheticClick("dialog_common_button_center"); }},
        {isActive("int_dialog_video"), [this] { ctx_.pf.test.key(kKeySkip); }},
        {isActive("int_tutorial"), [this] { syntheticClick("obj_int_tutorial_buttons_left"); }},
        {isActive("int_button_skip"),
         [this] {
           ctx_.pf.test.key(kKeySkip);
           syntheticClick(kSkipButton);
         }},
        {true, [this] { ++repeats_; }},
    };
    for (const auto& b : blockers) {
      if (!b.holds) continue;
      b.clear();
      break;
    }
  }
  armCycle(seconds.value_or(kCycle), handler("AutoBotHint", [](Cheater& c) {
             c.armCycle(kHintLook,
                        c.handler("AutoBotLook", [](Cheater& l) { l.autoBotWait(std::nullopt); }));
             c.ctx_.pf.test.key(kKeyHint);
             c.autoBotMClick(kHintButton);
           }));
}

void Cheater::armCycle(double seconds, const rt::Value& then) {
  widget::kit::armTimer(ctx_, kCycleTimer, seconds, then, kName);
}

void Cheater::autoBotMClick(const std::string& object) {
  if (object != kHintButton) {
    if (object == lastClicked_) {
      ++repeats_;
    } else {
      repeats_ = 0;
      lastClicked_ = object;
    }
  }
  if (repeats_ >= kRepeatStop) {
    // A plain line in every cheat build, whatever the trace level.
    pf::tell(ctx_.pf, {.kind = pf::Notice::Kind::RepeatStop,
                       .line = "ОСТАНОВКА АВТОБОТА!!! 100 кликов в одной области"});
    autoBotStart();
    ctx_.pf.app.quit();
    return;
  }
  const auto at = ctx_.pf.pointer.centreOf(object);
  if (!at) {
    ctx_.pf.log.write("[debug] cheater: autobot: no object '" + object + "' to click");
    return;
  }
  const pf::Vec2 p = *at;
  auto t = table();
  if (coveredByAnnouncement(p)) {
    // Pressed, the announcement would lead out of the story to the trophy room, where no hint
    // leads on. A person's pointer passes over it and away, which lets the strip slide it back
    // (also one a tutorial page held out and left held when another page displaced it), and
    // clicks at a later hint.
    publish(kDragObj, rt::Value());
    pf::Vec2 away = ctx_.pf.pointer.position();
    if (coveredByAnnouncement(away)) away = ctx_.pf.pointer.centreOf(kHintButton).value_or(away);
    ctx_.pf.test.move(p.x, p.y);
    ctx_.pf.test.move(away.x, away.y);
    ctx_.pf.log.write("[debug] cheater: autobot: an announcement lies over '" + object +
                      "'; the click waits for a later hint");
    return;
  }
  const std::string dragged = t ? nameOrEmpty(t->get(kDragObj)) : "";
  if (!dragged.empty()) {
    publish(kDragObj, rt::Value());
    dragOnto(dragged, p);
  }
  const bool photographed = autobotFlag(kScr) && object != kHintButton && object != kSkipButton &&
                            object != kZoneCloseRing && object != kCardCloseRing;
  if (!photographed) {
    ctx_.pf.test.press(p.x, p.y);
    ctx_.pf.test.release(p.x, p.y);
    return;
  }
  // Review mode freezes the level at the first F12 and saves the picture at the second, so the
  // screenshot shows the state the click acts on. A new click replaces a pending sequence.
  auto shot = [](Cheater& c, double seconds, rt::Value then) {
    widget::kit::armTimer(c.ctx_, kScrTimer, seconds, then, kName);
  };
  shot(*this, kShotFreeze, handler("AutoBotShotFreeze", [p, shot](Cheater& c) {
    c.ctx_.pf.test.key(kKeyReview);
    shot(c, kShotSave, c.handler("AutoBotShotSave", [p, shot](Cheater& d) {
      d.ctx_.pf.test.key(kKeyReview);
      shot(d, kShotSave, d.handler("AutoBotShotClick", [p](Cheater& e) {
        e.ctx_.pf.test.press(p.x, p.y);
        e.ctx_.pf.test.release(p.x, p.y);
      }));
    }));
  }));
}

bool Cheater::coveredByAnnouncement(pf::Vec2 p) const {
  const auto& s = ctx_.pf.scene;
  for (std::string at = ctx_.pf.pointer.objectAt(p.x, p.y); !at.empty() && s.exists(at);
       at = s.parent(at))
    if (at == kAchievementStrip) return true;
  return false;
}

// The press on the item and the drag release on the target are delivered after this call; the
// item's own drop handler is wrapped for that one drop, so it runs with the item standing on
// the target and the item goes back to its place afterwards.
void Cheater::dragOnto(const std::string& item, pf::Vec2 p) {
  auto& s = scene();
  const auto q = ctx_.pf.pointer.centreOf(item);
  const pf::ObjectProps* d = s.get(item);
  if (!q || !d) {
    ctx_.pf.log.write("[debug] cheater: autobot: no object '" + item + "' to drag");
    return;
  }
  const pf::Vec2 own{d->x, d->y};
  const rt::Value original = s.handler(item, pf::PointerEvent::DragEnd);
  ctx_.pf.test.press(q->x, q->y);
  ctx_.pf.test.dragRelease(p.x, p.y);
  std::weak_ptr<ScriptModule> weak = weak_from_this();
  const pf::Vec2 firstQ = *q;
  auto wrapper = rt::bind("cheater.AutoBotDrop", [weak, item, p, own, original, firstQ](
                                                     const rt::Value& a, const rt::Value& b,
                                                     const rt::Value& c) {
    auto alive = weak.lock();
    if (!alive) return;
    Context& ctx = static_cast<Cheater&>(*alive).ctx_;
    auto& scene = ctx.pf.scene;
    if (item.rfind("inv_", 0) == 0)
      scene.set("itm_int_inventory_" + item.substr(4),
                rt::Table{{prop::scaleX, 1}, {prop::scaleY, 1}});
    // Moved from where it stands to P, so its own handler finds it on the target: read
    // again where it stands now (a dragged item follows the pointer), except the door-panel
    // task pictures of the top layer, which keep the place read before.
    pf::Vec2 from = own, q = firstQ;
    if (item.find("panel_doors_itm") == std::string::npos) {
      q = ctx.pf.pointer.centreOf(item).value_or(firstQ);
      if (const pf::ObjectProps* now = scene.get(item)) from = {now->x, now->y};
    }
    scene.setHandler(item, pf::PointerEvent::DragEnd, original);
    scene.set(item, rt::Table{{prop::x, from.x + (p.x - q.x)}, {prop::y, from.y + (p.y - q.y)}});
    if (pf::isHandler(original)) ctx.rt.runHandler(original, {a, b, c});
    scene.set(item, rt::Table{{prop::x, own.x}, {prop::y, own.y}});
  });
  s.setHandler(item, pf::PointerEvent::DragEnd, rt::Value(wrapper));
}

}  // namespace qv::cheater
