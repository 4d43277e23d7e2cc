// The panel itself: its set-up and removal, the toggle and the keys, the main button with the
// version and frame-rate readouts, the three list buttons, the option buttons, and the room and
// zone readouts that the interface facade reports to.
#include "shared/cheater/cheater.h"

#include <cstdio>

#include "platform/messages.h"
#include "platform/names.h"
#include "shared/calls/room.h"
#include "shared/calls/widgets.h"
#include "shared/common/lifecycle.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv::cheater {

namespace {

constexpr const char* kRoot = "cheater";
constexpr const char* kTemplates = "hub_cheater_default";
constexpr const char* kCaption = "txt_cheater_review_field";
constexpr const char* kMainButton = "spr_cheater_but";
constexpr const char* kContent = "cheater_content";
constexpr const char* kClose = "cheater_close";
constexpr const char* kFpsTimer = "tmr_cheater_fps";
constexpr const char* kFpsText = "txt_cheater_current_fps";
constexpr const char* kSubroomTimer = "tmr_cheater_subroom";
constexpr const char* kAudioList = "cheater_sfxmus_list";
constexpr const char* kAutobot = "cheater_autobot";
constexpr double kDepth = 13;
constexpr double kFpsPeriod = 0.2;
constexpr double kSubroomDelay = 0.625;
constexpr double kVolumeOn = 0.7;
// Each name is a stem for several objects: "room" gives cheater_room, cheater_room_list and
// spr_cheater_room_back, so a new list needs the whole set in the layout.
constexpr const char* kLists[] = {"room", "progress", "execute"};
constexpr const char* kOptions[] = {"mode", "skip", "sound"};
constexpr const char* kChannels[] = {"sfx", "env", "soundtrack", "voice"};

// The three flags change together here, so whatever is hidden through it also stops being active
// and stops taking input.
rt::Table shownFlags(bool on) {
  return rt::Table{{prop::visible, on}, {prop::active, on}, {prop::input, on}};
}

}  // namespace

// Components left empty are filled from the object's present tint: {.r = 0} on (1, 0.9, 1) writes
// (0, 0.9, 1). An object that is not in the scene is skipped.
void setTint(pf::SceneStore& scene, const std::string& object, TintPart tint) {
  const pf::ObjectProps* p = scene.get(object);
  if (!p) return;
  scene.setProp(object, prop::tint,
                rt::Value(rt::newList({tint.r.value_or(p->tint.r), tint.g.value_or(p->tint.g),
                                       tint.b.value_or(p->tint.b)})));
}

void Cheater::install(const rt::Binder& op) {
  op(hook::kInit, [this] { init(); });
  op("Destroy", [this] { destroy(); });
  op("Step", [this] { progressStep(); });
  op("UpdateRoom", [this](const rt::Value& room) { updateRoom(room); });
  op("StartUpdateSubroom", [this](const rt::Value& zone) { startUpdateSubroom(zone); });
  op("AudioShow", [this] { audioShow(); });
  installAutobot(op);
  // These fields live in the module table. audio_is_shown is also read back by audioShow and
  // buttonDown, so it has to start as false, matching a closed list.
  publish("is_progress_executing_now", false);
  publish("audio_is_shown", false);
  publish("LINE_MAX_COUNT", kLines);
  publish("COLUMN_MAX_COUNT", kColumns);
  publish("RECORD_WIDTH", kRecordWidth);
}

// Without a module table the value is dropped silently.
void Cheater::publish(const char* field, rt::Value v) {
  if (auto t = table()) t->set(field, std::move(v));
}

rt::Value Cheater::handler(const std::string& what, std::function<void(Cheater&)> f) {
  return widget::kit::selfHandler<Cheater>(*this, std::string(kName) + "." + what, std::move(f));
}

void Cheater::on(const std::string& object, pf::PointerEvent ev, const std::string& what,
                 std::function<void(Cheater&)> f) {
  scene().setHandler(object, ev, handler(what, std::move(f)));
}

// The order matters. The root is made hidden before it is attached, room_ is filled before
// updateRoom draws it, and options_ is filled before controlButtons reads it.
void Cheater::init() {
  auto& s = scene();
  s.set(kRoot, rt::Table{{prop::depth, kDepth},
                         {prop::visible, false},
                         {prop::active, false},
                         {prop::input, false}});
  s.attach(kRoot, pf::roots::kApp);
  hangAutobotTimers();
  bindPointer();
  initReviewMode();
  initKeyboard();
  room_ = nameOrEmpty(calls::room::current(ctx_));
  applyHeights();
  for (const char* o : kOptions) options_[o] = true;
  controlButtons();
  // Called as if the main button had been pressed: it writes the version, starts the frame-rate
  // readout if its timer is not running, and shows or hides the list buttons for this level.
  butDown();
  updateRoom(rt::Value(room_));
  onToggle_ = handler("HandleAltF1", [](Cheater& c) { c.toggle(); });
  // This handler needs the message's parameters, which handler() does not pass on, so it is bound
  // by hand. The weak pointer keeps onKey_, a member of the panel, from holding the panel alive;
  // once the panel is gone the key is ignored.
  std::weak_ptr<ScriptModule> weak = weak_from_this();
  onKey_ = rt::bind("cheater.HotKey", [weak](const rt::Value& params) {
    if (auto alive = weak.lock()) static_cast<Cheater&>(*alive).hotKey(params.get("key").num(-1));
  });
  // Both handlers are kept as members because destroy has to hand the same values back to
  // unsubscribe.
  ctx_.pf.bus.subscribe(pf::msg::kCheatPanelToggle, onToggle_);
  ctx_.pf.bus.subscribe(pf::msg::kCheatPanelKey, onKey_);
  shown_ = false;
  if (!inMenuLevel(ctx_)) configureAutobot();
}

void Cheater::destroy() {
  auto& s = scene();
  // A review left open would keep the next level frozen under a field nobody removes.
  if (review_) closeReviewField();
  for (const char* obj : {kTemplates, kRoot, kCaption}) s.remove(obj);
  // These timers hang on the application root, so removing the panel's root above does not take
  // them along.
  removeAutobotTimers();
  auto& bus = ctx_.pf.bus;
  bus.unsubscribe(pf::msg::kCheatPanelToggle, onToggle_);
  bus.unsubscribe(pf::msg::kCheatPanelKey, onKey_);
  bus.unsubscribe(pf::msg::kScreenshotSaved, onSaved_);
}

void Cheater::toggle() {
  shown_ = !shown_;
  scene().set(kRoot, shownFlags(shown_));
}

void Cheater::hotKey(double code) {
  // A code from a message is a number of any size; only whole key codes are keys.
  if (!(code >= 0 && code <= 0xFFFF) || code != static_cast<int>(code)) return;
  switch (static_cast<int>(code)) {
    case 81:
      // While a review is open, neither the forced progress step nor the video skip may run from
      // the keys.
      if (!review_) progressStep();
      break;
    case 83:
      if (!review_) skipVideo();
      break;
    case 19:
    case 123:
      reviewMode();
      break;
    case 107:
    case 187:
      // Unlike the first two keys, the scale keys pass their step on without testing review_ here.
      reviewMarkScale(0.1);
      break;
    case 109:
    case 189:
      reviewMarkScale(-0.1);
      break;
    default:
      break;
  }
}

// Ties the layout's objects to the panel's methods by object name. Each binding goes through on(),
// so its handler acts only while this panel lives.
void Cheater::bindPointer() {
  using E = pf::PointerEvent;
  on(kMainButton, E::Down, "ButDown", [](Cheater& c) { c.butDown(); });
  for (bool enter : {true, false}) {
    on(kMainButton, enter ? E::Enter : E::Leave, "ButHover", [enter](Cheater& c) {
      const pf::ObjectProps* content = c.scene().get(kContent);
      // The button lights up and fades only while the content is hidden; with the content open,
      // its opacity stays as it is. The cursor changes in either case.
      if (content && !content->visible)
        c.scene().setProp(kMainButton, prop::opacity, enter ? 1 : 0);
      setCursor(c.ctx_, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
    });
  }
  on(kClose, E::Down, "Close", [](Cheater& c) { c.close(); });
  struct Button {
    const char* part;
    const char* name;
    std::function<void(Cheater&)> down;
  };
  const Button buttons[] = {
      {"sound", "back", [](Cheater& c) { c.soundOnOff(); }},
      {"skip", "back", [](Cheater& c) { c.skipVideo(); }},
      {"mode", "back", [](Cheater& c) { c.heightChange(); }},
      {"progress", "back", [](Cheater& c) { c.buttonDown("progress"); }},
      {"progress", "step", [](Cheater& c) { c.progressStep(); }},
      {"progress_check", "back", [](Cheater& c) { c.progressCheckDown(); }},
      {"room", "back", [](Cheater& c) { c.buttonDown("room"); }},
      {"execute", "back", [](Cheater& c) { c.buttonDown("execute"); }},
      {"console", "clear", [](Cheater& c) { c.consoleClearDown(); }},
  };
  for (const auto& b : buttons) {
    // Copied into strings that the handlers capture by value, because the handlers run long after
    // this loop and its table are gone.
    const std::string part = b.part, name = b.name;
    const std::string sprite = "spr_cheater_" + part + "_" + name;
    on(sprite, E::Down, sprite, b.down);
    for (bool enter : {true, false})
      on(sprite, enter ? E::Enter : E::Leave, "ButtonLook",
         [part, name, enter](Cheater& c) { c.buttonLook(part, name, enter); });
  }
  for (const char* list : {"progress", "room"}) {
    for (const char* side : {"left", "right"}) {
      const std::string arrow = std::string("obj_cheater_") + list + "_arrow_" + side;
      const std::string l = list, sd = side;
      // moveList takes the side first and the list second; both are strings, so the compiler would
      // not notice a swap.
      on(arrow, E::Down, "MoveList", [sd, l](Cheater& c) { c.moveList(sd, l); });
      const std::string cursor = sd == "left" ? "CURSOR_LEFT" : "CURSOR_RIGHT";
      on(arrow, E::Enter, "ArrowHover", [cursor](Cheater& c) { setCursor(c.ctx_, cursor); });
      on(arrow, E::Leave, "ArrowHover", [](Cheater& c) { setCursor(c.ctx_, "CURSOR_DEFAULT"); });
    }
  }
  on("spr_cheater_console_keyboard", E::Down, "KeyboardDown",
     [](Cheater& c) { c.keyboardButton(); });
  on("spr_cheater_console_keyboard", E::Enter, "KeyboardLook",
     [](Cheater& c) { c.keyboardButtonLook(true); });
  on("spr_cheater_console_keyboard", E::Leave, "KeyboardLook",
     [](Cheater& c) { c.keyboardButtonLook(false); });
  on("obj_cheater_default_review_field", E::Down, "ReviewMark", [](Cheater& c) { c.reviewMark(); });
  on("ted_cheater_default_review_field_text", E::Confirm, "ReviewTextEditingDone",
     [](Cheater& c) { c.reviewTextEditingDone(); });
  // Confirming the console's field finishes a review text if one is being edited and otherwise
  // does nothing; the console line itself is logged by the on-screen keyboard's execute key.
  on("ted_cheater_execute", E::Confirm, "ConsoleEnter", [](Cheater& c) {
    if (c.editing_) c.reviewTextEditingDone();
  });
}

void Cheater::buttonLook(const std::string& part, const std::string& name, bool enter) {
  setCursor(ctx_, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  // Hovering changes only red: 0 on entering, then 0.9 for a "back" sprite or 1 for another on
  // leaving. buttonDown marks an open list in blue, so the two marks do not overwrite each other.
  setTint(scene(), "spr_cheater_" + part + "_" + name, {.r = enter ? 0 : name == "back" ? 0.9 : 1});
}

// Each press refreshes the version text, switches the frame-rate readout between running and
// stopped, and sets the list buttons to suit the level.
void Cheater::butDown() {
  auto& s = scene();
  const auto& build = ctx_.pf.build.info();
  const std::string project = build.project_version.empty() ? "unknown" : build.project_version;
  s.setProp("txt_cheater_current_version", prop::text,
            "ver: " + build.platform_version + " / " + project);
  // The plain `this` captured here is sound only because the timer reaches the lambda through
  // handler(), which runs nothing once the panel is gone.
  auto showFps = [this] {
    char text[32];
    std::snprintf(text, sizeof text, "fps: %.1f", ctx_.pf.display.info().fps);
    scene().setProp(kFpsText, prop::text, std::string(text));
  };
  if (ctx_.pf.timers.running(kFpsTimer)) {
    // A last reading is written before the timer stops, so the frozen figure is that of the press,
    // not one up to 0.2 s old.
    showFps();
    ctx_.pf.timers.stop(kFpsTimer);
  } else {
    // The readout re-arms itself, so it runs until the next press.
    widget::kit::armTimer(ctx_, kFpsTimer, kFpsPeriod,
                          handler("FpsUpdate",
                                  [showFps](Cheater& c) {
                                    showFps();
                                    c.ctx_.pf.timers.play(kFpsTimer);
                                  }),
                          "cheater");
  }
  // The progress and room buttons are offered only outside the menu level, while the execute
  // button is shown in both.
  const bool menu = inMenuLevel(ctx_);
  for (const char* list : {"progress", "room"})
    s.set(std::string("cheater_") + list,
          rt::Table{{prop::visible, !menu}, {prop::active, !menu}, {prop::input, !menu}});
  s.set("cheater_execute", shownFlags(true));
  if (menu) s.set(kAutobot, rt::Table{{prop::opacity, 0}, {prop::input, false}});
}

// Whether a list is open is read from the scene, not from a flag of the panel's own; a missing
// list counts as closed.
bool Cheater::listOpen(const std::string& list) const {
  const pf::ObjectProps* p = ctx_.pf.scene.get("cheater_" + list + "_list");
  return p && p->visible;
}

// Opens the named list, or closes it if it was open. All three lists are set on each call, so at
// most one stays open: with "room" open, pressing "progress" hides the rooms and shows the
// progress.
void Cheater::buttonDown(const std::string& name) {
  auto& s = scene();
  const bool opening = !listOpen(name);
  if (opening) {
    // The list is filled before it is shown. "execute" has no records to build, so it has no
    // branch here.
    if (name == "room") showRooms(std::nullopt);
    if (name == "progress") showProgress(std::nullopt);
  }
  s.setProp(kClose, prop::input, opening);
  for (const char* list : kLists) {
    const bool open = opening && name == list;
    s.set(std::string("cheater_") + list + "_list", shownFlags(open));
    setTint(s, std::string("spr_cheater_") + list + "_back", {.b = open ? 0 : 1});
  }
  // audioShow is a toggle, so it is called only when the flag says the audio list is open; called
  // otherwise, it would open it.
  if (table() && table()->get("audio_is_shown").truthy()) audioShow();
}

void Cheater::close() {
  for (const char* list : kLists) {
    if (listOpen(list)) {
      // The list is known to be open, so buttonDown takes its closing path, which hides all three;
      // nothing is left for the loop to look for.
      buttonDown(list);
      return;
    }
  }
}

void Cheater::heightChange() {
  tall_ = !tall_;
  applyHeights();
}

void Cheater::applyHeights() {
  auto& s = scene();
  // With h at 10, the lists sit at y 20, the small buttons at -20 and the button row at 0; with h
  // at 30, these become 40, -40 and 20.
  const double h = tall_ ? 30 : 10;
  for (const char* list : kLists) {
    const std::string l = list;
    s.setProp("spr_cheater_" + l + "_back", prop::scaleY, h);
    s.setProp("cheater_" + l + "_back", prop::y, h);
    s.setProp("cheater_" + l + "_list", prop::y, h + 10);
  }
  for (const char* small : {"progress_check", "console_clear", "console_keyboard"}) {
    const std::string b = small;
    s.setProp("spr_cheater_" + b, prop::scaleY, h);
    s.setProp("cheater_" + b, prop::y, -h - 10);
  }
  s.set(kMainButton, rt::Table{{prop::scaleY, h}, {prop::y, h}});
  s.setProp("cheater_buttons", prop::y, h - 10);
}

void Cheater::controlButtons() {
  for (const char* o : kOptions) {
    // An option that is on gives 1 / 2 + 0.5 = 1, full white; one that is off gives 0.5, a mid
    // grey.
    const double grey = (options_[o] ? 1 : 0) / 2.0 + 0.5;
    scene().setProp(std::string("spr_cheater_") + o + "_back", prop::tint,
                    rt::Value(rt::newList({grey, grey, grey})));
  }
}

void Cheater::soundOnOff() {
  sound_ = !sound_;
  // Switching on gives every listed channel the same 0.7; the volumes in force before the mute are
  // not remembered.
  for (const char* channel : kChannels) ctx_.pf.sound.setVolume(channel, sound_ ? kVolumeOn : 0);
}

void Cheater::skipVideo() {
  // The skip is asked for only while the video dialog's module is present, so a press without a
  // video does nothing.
  if (ctx_.rt.module("int_dialog_video")) calls::widgets::dialogVideoSkip(ctx_);
}

void Cheater::audioShow() {
  // The new state is the opposite of the published flag, which must therefore be written on each
  // change, or the next press would repeat this one.
  const bool show = !(table() && table()->get("audio_is_shown").truthy());
  publish("audio_is_shown", show);
  scene().set(
      kAudioList,
      rt::Table{{prop::visible, show}, {prop::active, show}, {prop::opacity, show ? 1 : 0}});
}

void Cheater::updateRoom(const rt::Value& room) {
  // A value that is not a string keeps the last known room, which is then drawn again. The zone
  // readout is emptied either way, since a zone belongs to the room just left.
  if (room.isString()) room_ = room.str();
  scene().setProp("txt_cheater_current_room", prop::text, room_);
  scene().setProp("txt_cheater_current_subroom", prop::text, "");
}

void Cheater::startUpdateSubroom(const rt::Value& zone) {
  const std::string text = zone.isString() ? zone.str() : "";
  // The zone's name appears 0.625 s after the call. The text is captured by value because `zone`
  // is only a reference to the caller's value.
  widget::kit::armTimer(ctx_, kSubroomTimer, kSubroomDelay,
                        handler("SubroomShown",
                                [text](Cheater& c) {
                                  c.scene().setProp("txt_cheater_current_subroom", prop::text,
                                                    text);
                                }),
                        "cheater");
}

}  // namespace qv::cheater

namespace qv {

void registerCheater(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<cheater::Cheater>(ctx, assetPath, name);
}

}  // namespace qv
