// The options dialog "options": four sound volumes and the gamma on sliders, full screen, wide
// screen, the system cursor and the performance mode on check boxes, the game mode, the version
// and the credits. Opened from a game it freezes the game beneath until the player returns;
// every close saves the profiles and the platform settings.
#include <algorithm>
#include <memory>
#include <optional>

#include "levels/common/common_impl/common_impl.h"
#include "levels/common/common_impl/dialog_slider.h"
#include "platform/names.h"
#include "platform/settings.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/port.h"
#include "shared/calls/widgets.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Applies each setting the moment it is changed and stores them all on closing. Sliders and boxes
// read their position from the sound player and the display, so these hold the truth and the
// widgets only mirror it. The state shared by the handlers remembers where the dialog was opened
// from and which video it paused, and closing uses both to undo what opening did. A trip to the
// game-mode dialog and back opens the options a second time without starting that state afresh.
constexpr const char* kDialog = "options";
constexpr double kTrack = 218;
// Gamma runs from 0.5 to 1.5; less this offset it covers 0 to 1 like a volume, so all sliders
// share one formula.
constexpr double kGammaLeast = 0.5;
constexpr double kBoxOn = 13;
// A global that is true only while the wide screen is being switched, for code that runs in the
// middle of the change.
constexpr const char* kWideMark = "common_dialog_togglescreen_is_changed_widescreen";
constexpr const char* kCredits = "dialog_options_button_credits";
const char* const kModes[] = {"casual", "advanced", "hardcore", "custom"};
const char* const kBoxes[] = {"fullscreen", "widescreen", "cursor", "perfmode"};

// A slider's names: the options' own, the sound player's volume type and the sound player's
// channel, which also plays the slider's sample. The one place the two namings meet.
struct Slider {
  const char* name;
  const char* slideType;  // nullptr: not a sound (the gamma)
  const char* channel;
};
// The names differ mostly for "sfx", which plays on the channel "snd", and for "mus", whose type
// is "soundtrack". The order is free, since entries are found by name.
const Slider kSliders[] = {{"sfx", "sfx", "snd"},
                           {"env", "env", "env"},
                           {"mus", "soundtrack", "mus"},
                           {"voc", "voice", "voc"},
                           {"gamma", nullptr, nullptr}};

const Slider* findSlider(const std::string& name) {
  for (const auto& s : kSliders)
    if (name == s.name) return &s;
  return nullptr;
}

slider::Parts parts(const std::string& name) {
  return {"dialog_options_" + name + "_scroll_slider",
          "spr_dialog_options_" + name + "_scroll_slider", kTrack};
}

// Built from the slider's own name, not its channel: "sfx" plays ad_temp_sfx on "snd".
std::string sample(const Slider& s) {
  return std::string("assets/levels/common/ad_temp_") + s.name;
}

// What the dialog keeps while it is open.
struct OptionsState {
  slider::Drag drag;
  std::string sender;                // where it was opened from
  std::optional<std::string> video;  // the video it paused
};

rt::TablePtr record(Context& ctx) {
  return calls::common::dialogRecord(ctx, kDialog).table();
}

void log(Context& ctx, const std::string& text) {
  ctx.pf.log.write("common.dialog.options." + text);
}

bool boxOn(Context& ctx, const std::string& box) {
  const auto& d = ctx.pf.display.info();
  if (box == "fullscreen") return d.full_screen;
  if (box == "widescreen") return d.wide_screen;
  // These last two are inverted: the box is lit while the system cursor, or the performance mode,
  // is off. The final line answers for every other name, so callers pass only names that isBox
  // accepts.
  if (box == "cursor") return !d.system_cursor;
  return !d.performance_mode;
}

bool isBox(const std::string& name) {
  for (const char* b : kBoxes)
    if (name == b) return true;
  return false;
}

void drawBox(Context& ctx, const std::string& box) {
  const bool on = boxOn(ctx, box);
  const std::string stem = "spr_dialog_options_" + box + "_check_";
  ctx.pf.scene.setProp(stem + "light", prop::opacity, on ? 1 : 0);
  ctx.pf.scene.setProp(stem + "butt", prop::x, on ? kBoxOn : -kBoxOn);
}

// Redraws just the listed boxes from the present display state. Unknown names, and a value that is
// no list, are passed over.
void checkSet(Context& ctx, const rt::Value& names) {
  if (auto list = names.table())
    for (const auto& n : list->list())
      if (isBox(n.toString())) drawBox(ctx, n.toString());
}

void checkDown(Context& ctx, CommonImplState& st, const std::string& box) {
  if (!isBox(box)) {
    log(ctx, "CheckDown: there is no box '" + rt::excerpt(box) + "'");
    return;
  }
  auto& display = ctx.pf.display;
  const bool wide = box == "widescreen";
  // Raised before the switch and lowered only after the box is redrawn, so the mark covers the
  // whole change.
  if (wide) ctx.rt.setGlobal(kWideMark, true);
  if (box == "perfmode") {
    display.info().performance_mode = !display.info().performance_mode;
    // The hook is optional, so it is tested before the call.
    if (st.common.hooks.fpsCheck) st.common.hooks.fpsCheck(true);
  } else if (box == "fullscreen") {
    display.setFullScreen(!display.info().full_screen);
  } else if (wide) {
    display.setWideScreen(!display.info().wide_screen);
  } else {
    // Only "cursor" can arrive here, since isBox has turned away all unknown names.
    display.info().system_cursor = !display.info().system_cursor;
  }
  // Drawn from the display's state after the change, so the box shows what was really set, not
  // what was asked for.
  drawBox(ctx, box);
  if (wide) ctx.rt.setGlobal(kWideMark, false);
}

// Gives 0 to 1 for every slider: a gamma of 1 reads as 0.5 and puts the knob at 109, the middle of
// the track.
double volumeOf(Context& ctx, const Slider& s) {
  return s.channel ? ctx.pf.sound.volume(s.channel) : ctx.pf.display.info().gamma - kGammaLeast;
}

void scrollSet(Context& ctx, const std::string& name, double x) {
  const Slider* s = findSlider(name);
  if (!s) return;
  // The clamp bounds the setting as well as the knob: a volume stays within 0 to 1 and the gamma
  // within 0.5 to 1.5.
  x = std::clamp(x, 0.0, kTrack);
  ctx.pf.scene.setProp(parts(name).knob, prop::x, x);
  if (s->channel)
    ctx.pf.sound.setVolume(s->channel, x / kTrack);
  else
    ctx.pf.display.info().gamma = x / kTrack + kGammaLeast;
}

rt::TablePtr samplesPlaying(Context& ctx) {
  auto self = record(ctx);
  return self ? rt::ensureTable(self, "is_slider_startplay") : nullptr;
}

void playSample(Context& ctx, const Slider& s) {
  auto playing = samplesPlaying(ctx);
  // A drag reports many moves. The flag lets only the first start the sample, and it stays set
  // until stopSample clears it. The gamma has no channel and stays silent.
  if (!s.channel || !playing || playing->get(s.name).truthy()) return;
  playing->set(s.name, true);
  ctx.pf.sound.play(s.channel, sample(s), true, 0);
}

void stopSample(Context& ctx, const Slider& s) {
  if (!s.channel) return;
  // Clearing the flag lets the next drag start the sample again.
  if (auto playing = samplesPlaying(ctx)) playing->set(s.name, false);
  ctx.pf.sound.stop(s.channel, sample(s), 0);
}

std::string modeName(Context& ctx) {
  const long long mode = savedGameMode(savedState(ctx)).integer(0);
  return mode >= 0 && mode < 4 ? kModes[mode] : kModes[0];
}

std::string versionText(Context& ctx) {
  const auto& build = ctx.pf.build.info();
  // Mobile builds show the project version and the device's build version; others show the
  // platform version, a slash and the version kept in the save, with nothing after the slash if
  // none is kept.
  if (build.mobile())
    return build.project_version + " " + ctx.pf.mobile.request("build_version").toString();
  const rt::Value saved = rt::getPath(rt::Value(savedState(ctx)), {"project", "version"});
  return build.platform_version + "/" + (saved.isNil() ? "" : saved.toString());
}

void open(Context& ctx, OptionsState& os, const std::string& sender) {
  auto self = record(ctx);
  if (!self) return;
  self->set("is_open", true);
  log(ctx, "Open: from '" + rt::excerpt(sender) + "'");
  auto& scene = ctx.pf.scene;
  showLiteralText(ctx, "txt_dialog_options_info", versionText(ctx));
  scene.setProp("txt_dialog_options_button_gamemode_mode", prop::text,
                "str_dialog_" + modeName(ctx));
  // Coming back from the game-mode dialog, only the texts above need refreshing. Skipping this
  // block keeps the first sender, so a game opened from stays known, and does not freeze it a
  // second time.
  if (sender != "gamemode") {
    os.sender = sender;
    calls::common::dialogButtonsSet(ctx, kDialog, self->get("layouts"), sender);
    for (const auto& s : kSliders) {
      // Clamped because the stored gamma or volume may lie outside the slider's range.
      const double x = std::clamp(volumeOf(ctx, s) * kTrack, 0.0, kTrack);
      const auto p = parts(s.name);
      scene.setProp(p.handle, prop::x, x);
      scene.setProp(p.knob, prop::x, x);
    }
    for (const char* b : kBoxes) drawBox(ctx, b);
    if (sender == "game") {
      // Widgets and level are frozen as a pair; the "right" branch of close thaws them in the same
      // order.
      calls::widgets::freezeForOptions(ctx);
      ctx.pf.level.freeze();
    }
  }
  // The pages exist on phones and tablets only.
  const bool device = ctx.pf.build.info().mobile();
  for (auto [button, page] : {std::pair{"dialog_options_button_terms", "TermsDown"},
                              std::pair{"dialog_options_button_support", "SupportDown"}}) {
    scene.set(button, rt::Table{{prop::visible, device}, {prop::input, device}});
    // The page is looked up by name on the dialog's record when the button is pressed, not bound
    // here.
    scene.setHandler(button, pf::PointerEvent::Down,
                     widget::action(std::string("common.dialog.options.") + page,
                                    [&ctx, page = std::string(page)] {
                                      calls::common::dialogRun(ctx, kDialog, page);
                                    }));
  }
  // Paired with the call in close that passes 1.
  calls::port::scale(ctx, 0);
  const rt::Value video = calls::widgets::dialogVideoActive(ctx);
  const bool playing = video.isString() && !video.str().empty();
  // The credits are hidden and deaf while a video is active beneath the dialog.
  scene.set(kCredits, rt::Table{{prop::active, !playing},
                                {prop::visible, !playing},
                                {prop::input, !playing},
                                {prop::opacity, playing ? 0 : 1}});
  if (playing) {
    // The name is kept so that close resumes this very video, together with all the sounds paused
    // here.
    os.video = video.str();
    ctx.pf.video.pause(video.str());
    ctx.pf.sound.pauseAll();
  }
}

void close(Context& ctx, OptionsState& os, std::string button) {
  auto self = record(ctx);
  if (self) self->set("is_open", false);
  // From a game the back key returns to it: nothing the opening froze may stay frozen.
  if (button.empty() && os.sender == "game") button = "right";
  // Logged after the empty button has been turned into "right", so the log shows the branch really
  // taken.
  log(ctx, "Close: button '" + rt::excerpt(button) + "'");
  // Saving comes before either branch, so the settings are stored even when "left" goes on to
  // leave the level. The current display and sound values must be copied into the settings before
  // saveSettings writes them.
  ctx.pf.profiles.saveAll();
  if (auto settings = ctx.pf.profiles.settings())
    pf::storeSettings(*settings, ctx.pf.display.info(), ctx.pf.sound);
  ctx.pf.profiles.saveSettings();
  calls::common::dialogWindowHide(ctx, kDialog);
  if (button == "left") {
    // The way from the game to the main menu.
    calls::common::applicationClose(ctx);
    setCursor(ctx, "CURSOR_DEFAULT");
    calls::common::levelSwitch(ctx, "menu", "game");
  } else if (button == "right") {
    calls::widgets::thawAfterOptions(ctx);
    ctx.pf.level.unfreeze();
    // The mode or its custom switches may have changed while the game stood still, so the running
    // scene gets its effects set again.
    calls::common_impl::dialogCustomUpdate(ctx);
  }
  calls::port::scale(ctx, 1);
  // Undoes the pause made in open. The reset keeps a later close from resuming a video it did not
  // pause.
  if (os.video) {
    ctx.pf.video.resume(*os.video);
    ctx.pf.sound.resumeAll();
    ctx.pf.level.unfreeze();
    os.video.reset();
  }
  // Cleared last, since the test for the back key above still needs it.
  os.sender.clear();
}

}  // namespace

void installImplDialogOptions(rt::Table&, CommonImplState& st, Context& ctx) {
  auto common = ctx.rt.module("common");
  if (!common) return;
  // Shared by the handlers and kept alive by them after this function returns.
  auto os = std::make_shared<OptionsState>();
  // The pages (terms, support, policy) are `common`'s own and stay on the record.
  auto self = rt::ensureTable(rt::ensureTable(common, "dialog"), kDialog);
  self->set("is_open", false);
  self->set("is_slider_startdrag", false);
  self->set("is_slider_startplay", rt::newTable());
  // From the menu there is one button, which just closes; from a game there are two, to the main
  // menu or back to play.
  self->set("layouts", rt::newTable({{"menu", rt::newList({false, true, false})},
                                     {"game", rt::newList({true, false, true})}}));
  const rt::Binder op(*self, "common.dialog.options");
  op("Open", [&ctx, os](const std::string& sender) { open(ctx, *os, sender); });
  op("Close", [&ctx, os](const std::string& button) { close(ctx, *os, button); });
  // Any button other than "check" and "gamemode" closes the dialog, and its name picks the branch
  // in close.
  op("ButtonMouseDown", [&ctx, &st, os](const std::string& button, const rt::Value& param) {
    if (button == "check")
      checkDown(ctx, st, param.toString());
    else if (button == "gamemode")
      calls::common::dialogWindowShowFromPointer(ctx, "gamemode", "options");
    else
      close(ctx, *os, button);
  });
  op("CheckSet", [&ctx](const rt::Value& names) { checkSet(ctx, names); });
  op("CheckDown", [&ctx, &st](const std::string& box) { checkDown(ctx, st, box); });
  op("GameMode",
     [&ctx] { calls::common::dialogWindowShowFromPointer(ctx, "gamemode", "options"); });
  op("ScrollSet", [&ctx](const std::string& name, double x) { scrollSet(ctx, name, x); });
  op("ScrollDown", [&ctx](const std::string& name) {
    // A plain press sets the value without a sample; only dragging, or ScrollPlaySound, starts
    // one.
    if (findSlider(name)) scrollSet(ctx, name, slider::press(ctx, parts(name)));
  });
  op("ScrollDrag", [&ctx, os](const std::string& name) {
    const Slider* s = findSlider(name);
    if (!s) return;
    if (auto r = record(ctx)) r->set("is_slider_startdrag", true);
    // The volume is set before the sample starts, so it is heard at the new level from the first
    // moment.
    scrollSet(ctx, name, slider::drag(ctx, parts(name), os->drag));
    playSample(ctx, *s);
  });
  op("ScrollDrop", [&ctx, os](const std::string& name) {
    const Slider* s = findSlider(name);
    if (!s) return;
    // Dropping mirrors the drag: the mark is lowered, the final position set, and the sample
    // stopped last.
    if (auto r = record(ctx)) r->set("is_slider_startdrag", false);
    scrollSet(ctx, name, slider::drop(ctx, parts(name), os->drag));
    stopSample(ctx, *s);
  });
  op("ScrollPlaySound", [&ctx](const std::string& name) {
    if (const Slider* s = findSlider(name)) playSample(ctx, *s);
  });
  op("ScrollStopSound", [&ctx](const std::string& name) {
    if (const Slider* s = findSlider(name)) stopSample(ctx, *s);
  });
  const rt::Binder commonOp(*common, "common");
  // Translates a slider's name into the sound player's type: "mus" gives "soundtrack", the gamma
  // gives "gamma", and an unknown name gives an empty value.
  commonOp("GetSlideType", [](const rt::Value& name) {
    const Slider* s = findSlider(name.toString());
    if (!s) return rt::Value();
    return rt::Value(s->slideType ? s->slideType : "gamma");
  });
}

}  // namespace qv
