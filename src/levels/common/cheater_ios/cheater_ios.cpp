// Start, the dispatcher's buttons, the chapter keys, the visibility toggle with the readouts and
// the frame-rate readout, the highlight and bonus-puzzle buttons, and the module's registration.
#include "levels/common/cheater_ios/cheater_ios.h"

#include <array>

#include "levels/common/port/port.h"
#include "platform/messages.h"
#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/port.h"
#include "shared/calls/room.h"
#include "shared/calls/widgets.h"
#include "shared/common/lifecycle.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace cheater_ios {

namespace {

constexpr const char* kExampleButton = "wnd_dialog_cheater_button_example";
constexpr const char* kHighlightButton = "wnd_dialog_cheater_button_highlight";
constexpr const char* kHighlightLabel = "txt_dialog_cheater_button_highlight";
constexpr const char* kRoomReadout = "txt_dialog_cheater_room";
constexpr const char* kSubReadout = "txt_dialog_cheater_sub";
constexpr const char* kEventReadout = "txt_dialog_cheater_info_prog";
constexpr const char* kChapterReadout = "txt_dialog_cheater_info_level";
constexpr const char* kFpsGroup = "obj_cheater_fps_object";
constexpr const char* kFpsBack = "spr_dialog_cheater_back_check_fps";
constexpr const char* kFpsNumber = "txt_dialog_cheater_fps_check";
constexpr const char* kFpsTimer = "tmr_dialog_cheater_fps";

constexpr double kTapBlock = 0.1;
constexpr double kFpsPeriod = 0.1;
// Heights of the frame-rate readout's background and number: on the window while the button
// panel is hidden, inside the button panel otherwise.
constexpr double kFpsOnWindow = 30, kFpsInPanel = 275;
constexpr int kHighlightKey = 9;
constexpr int kBonusPieces = 26;

// The two debug-log lines begin with the Cyrillic small letter es (U+0441), not a Latin "c".
constexpr const char* kHighlightLine = "\xD1\x81heater_ios.hightlight";
constexpr const char* kExampleLine = "\xD1\x81heater_ios.example_function";

enum class Action { Hint, Next, Visible, Key, Rooms, Progress, Finish, DragOn, DragOff };

// One button of the panel, found by the `dir` its press passes. `key` is read for Action::Key
// only. A row without `flashes` has to be handled before `flash`, which takes a std::string and
// cannot be given null.
struct Button {
  const char* dir;
  const char* flashes;  // nullptr: no button
  Action action;
  int key = 0;
};

// The size must equal the number of rows: a surplus element would have a null `dir`, and
// `findButton` compares `dir` with a string. "level3", for example, flashes its button and sends
// key 114.
constexpr std::array<Button, 14> kDispatch{{
    {"hint", "wnd_dialog_cheater_hint", Action::Hint},
    {"next", "wnd_dialog_cheater_next", Action::Next},
    {prop::visible, kToggle, Action::Visible},
    {"level1", "wnd_dialog_cheater_f1", Action::Key, 112},
    {"level2", "wnd_dialog_cheater_f2", Action::Key, 113},
    {"level3", "wnd_dialog_cheater_f3", Action::Key, 114},
    {"level4", "wnd_dialog_cheater_f4", Action::Key, 115},
    {"levelscr", "wnd_dialog_cheater_f5", Action::Key, 116},
    {"levelalt", "wnd_dialog_cheater_f6", Action::Key, 117},
    {"rooms", "wnd_dialog_cheater_rooms", Action::Rooms},
    {"progress", "wnd_dialog_cheater_progress", Action::Progress},
    {"finish", "wnd_dialog_cheater_finish", Action::Finish},
    {"drag1", nullptr, Action::DragOn},
    {"drag0", nullptr, Action::DragOff},
}};

// The buttons that make no sense before a chapter runs, dimmed while a menu room is on screen.
constexpr std::array<const char*, 4> kChapterButtons{
    "wnd_dialog_cheater_hint", "wnd_dialog_cheater_next", "wnd_dialog_cheater_rooms",
    "wnd_dialog_cheater_progress"};
constexpr std::array<const char*, 4> kMenuRooms{"rm_menu", "rm_sequel", "rm_extra", "rm_intro"};

// Anything that is not a string, nil included, finds no button, and an unknown name gives null as
// well; `dispatch` logs both.
const Button* findButton(const rt::Value& dir) {
  if (!dir.isString()) return nullptr;
  for (const Button& b : kDispatch)
    if (dir.str() == b.dir) return &b;
  return nullptr;
}

rt::Value grey(double level) {
  return rt::newList({level, level, level});
}

}  // namespace

// Publishes the panel's operations by name, then shares its state through the module's record. The
// handlers capture `this`, so the module object has to outlive the published operations.
void CheaterIos::install(const rt::Binder& op) {
  op(hook::kInit, [this] { init(); });
  op("CheIOS_Cheater", [this](const rt::Value& dir) { dispatch(dir); });
  op("CheIOS_ProgressFind",
     [this](const rt::Value& wantIndex) { return progressFind(wantIndex.truthy()); });
  op("CheIOS_ProgressExecute",
     [this](std::optional<rt::Whole> first, std::optional<rt::Whole> last) {
       // Unwraps the whole number without filling in a default, so `progressExecute` can tell a
       // missing bound from a given 0.
       auto index = [](std::optional<rt::Whole> n) {
         return n ? std::optional<int>(n->value) : std::nullopt;
       };
       progressExecute(index(first), index(last));
     });
  op("CheIOS_progress_update", [this] { progressList(); });
  op("CheIOS_room_update", [this] { roomList(); });
  op("CheIOS_clk", [this] { closeList(); });
  op("CheIOS_drag", [this] { dragThumb(); });
  op("CheIOS_dragdrop", [] {});
  op("CheIOS_ButtonTap", [this](const rt::Value& character) { keyTap(character); });
  op("CheIOS_BackspaceTap", [this] { backspace(); });
  op("CheIOS_ButtonFadeOn", [this] { flashKey(); });
  op("CheIOS_ButtonFadeOff", [] {});
  // Refreshes the readouts once and starts the repeating tick; `CheIOS_checkFps` is the tick
  // alone.
  op("CheIOS_fps", [this] {
    refreshReadouts();
    frameRateTick();
  });
  op("CheIOS_checkFps", [this] { frameRateTick(); });
  op("CheIOS_fpsChange", [this] { frameRateSwitch(); });
  op("hightlight", [this] { highlight(); });
  op("hightlightUpdateState", [this] { highlightLabel(); });
  op("example_function", [this] { bonusPuzzle(); });
  op("CheIOS_example", [this] { calls::common_impl::androidBackPressed(ctx_); });
  op("CheIOS_LogShow", [this] { logShow(); });
  op("CheIOS_LogHide", [this] { logHide(); });
  op("init_log_switch", [this] { installLogSwitch(); });
  op("CheIOS_LogScrollDrag", [this] { logScroll(); });
  op("CheIOS_LogScrollDragDrop", [this] { logScrollDrop(); });
  // `log_` refers to the record weakly, and the entry in the module table is what keeps it.
  // Without that table the record ends with this call and later calls of `publish` write nothing.
  auto record = rt::newTable();
  log_->record = record;
  if (auto t = table()) t->set(kModule, record);
  publish();
}

// Copies the members into the record, one way: the record is not read back here, so code that
// changes one of these members calls `publish` afterwards, as `highlight` and `frameRateSwitch`
// do.
void CheaterIos::publish() {
  auto record = log_->record.lock();
  if (!record) return;
  record->set("value", value_);
  record->set("log_text", log_->text);
  record->set("show_fps", showFps_);
  record->set("hightlight", highlight_);
}

rt::Value CheaterIos::handler(const std::string& name, std::function<void(CheaterIos&)> f) {
  return widget::kit::selfHandler<CheaterIos>(*this, std::string(kModule) + "." + name,
                                              std::move(f));
}

// Puts the window on screen with its button panel closed. The panel's opacity doubles as the open
// flag that `toggle` and `frameRateSwitch` read, so the 0 set here makes the first toggle open it.
void CheaterIos::init() {
  auto& s = scene();
  s.attach(kWindow, pf::roots::kInterfaceHub);
  s.set(kWindow, rt::Table{{prop::input, true}, {prop::opacity, 1}, {prop::x, 0}, {prop::y, 0}});
  s.set(kButtons, rt::Table{{prop::opacity, 0}, {prop::input, false}});
  s.set(
      kListWindow,
      rt::Table{
          {prop::opacity, 0}, {prop::input, false}, {prop::active, false}, {prop::visible, false}});
  s.setHandler(kExampleButton, pf::PointerEvent::Down,
               handler("example_function", [](CheaterIos& p) { p.bonusPuzzle(); }));
  s.setHandler(kHighlightButton, pf::PointerEvent::Down,
               handler("hightlight", [](CheaterIos& p) { p.highlight(); }));
}

void CheaterIos::dispatch(const rt::Value& dir) {
  // The tap block comes before the lookup, so it also applies to a press with an unknown name.
  calls::port::tapDown(ctx_, kTapBlock);
  const Button* b = findButton(dir);
  if (!b) {
    ctx_.pf.log.write("cheater_ios.CheIOS_Cheater: no button '" + rt::excerpt(dir.toString()) +
                      "'; nothing done");
    return;
  }
  // The drag rows have no object to flash, so they leave before `flash`; their cases in the switch
  // below only complete the list of actions.
  if (b->action == Action::DragOn || b->action == Action::DragOff) {
    port::setDragMode(ctx_, b->action == Action::DragOn);
    return;
  }
  flash(b->flashes);
  switch (b->action) {
    case Action::Hint:
      calls::interface::buttonHintReload(ctx_, 0);
      calls::widgets::buttonHintToStatic(ctx_);
      break;
    case Action::Key:
      chapterKey(b->key);
      break;
    case Action::Next:
      stepNext();
      break;
    case Action::Rooms:
      if (!inMenuLevel(ctx_)) roomList();
      break;
    case Action::Progress:
      if (!inMenuLevel(ctx_)) progressList();
      break;
    case Action::Visible:
      toggle();
      break;
    case Action::Finish:
      finish();
      break;
    case Action::DragOn:
    case Action::DragOff:
      break;
  }
}

void CheaterIos::flash(const std::string& object) {
  ctx_.pf.anim.animate(object, pf::Channel::Opacity,
                       {pf::Key{0, 0, {1}}, pf::Key{0.2, 0, {0.5}}, pf::Key{0.4, 0, {1}}}, false,
                       {});
}

void CheaterIos::sendKey(int code) {
  ctx_.pf.bus.send(pf::msg::kCheatKey, rt::newTable({{"key", code}}));
}

// A chapter key needs a profile to play on: without one the panel makes "Cheater" current first.
// A store that refuses it leaves nothing to select, so no key is sent.
void CheaterIos::chapterKey(int code) {
  auto& store = ctx_.pf.profiles;
  if (store.status() == pf::StoreStatus::NoProfiles) {
    store.add("Cheater");
    const auto names = store.list();
    if (names.empty()) {
      ctx_.pf.log.write("cheater_ios: the profile store refused the profile \"Cheater\"; key " +
                        std::to_string(code) + " not sent");
      return;
    }
    // `current` counts from 1 and the new profile is taken as the last in the list: with one name
    // it becomes 1, and names.back() is that profile.
    if (auto dialog = calls::common::dialogRecord(ctx_, "profile").table())
      dialog->set("current", static_cast<double>(names.size()));
    calls::common::profileSetIos(ctx_, names.back(), true);
  }
  sendKey(code);
}

// Only the flags are written; they reach the profile with its next save.
void CheaterIos::finish() {
  auto record = savedState(ctx_);
  if (!record) {
    ctx_.pf.log.write("cheater_ios: no profile to mark the game won in");
    return;
  }
  auto tracks = progressTracks(record);
  // Both tracks are marked whichever is being played, and a missing track or `common` table is
  // made on the way.
  for (const char* type : {"std", "ext"})
    rt::ensureTable(rt::ensureTable(tracks, type), "common")->set("gamewin", true);
}

// Closes the panel when its opacity is exactly 1 and opens it otherwise. The readouts are
// refreshed first because the opening half reads the room name back from its label. The tick has
// already armed the timer by then, so closing with the readout switched off has to stop it again.
void CheaterIos::toggle() {
  refreshReadouts();
  frameRateTick();
  logHide();
  highlightLabel();
  auto& s = scene();
  if (s.getProp(kButtons, prop::opacity).num() == 1) {
    if (showFps_) {
      // The panel is about to go transparent, so a readout that should stay visible moves to the
      // window first.
      moveFrameRate(kWindow, kFpsOnWindow);
    } else {
      stopFrameRate();
      s.setProp(kFpsLabel, prop::text, "Show");
    }
    s.set(kButtons, rt::Table{{prop::opacity, 0}, {prop::input, false}});
    closeList();
    return;
  }
  s.setProp(kFpsLabel, prop::text, "Hide");
  s.set(kButtons, rt::Table{{prop::opacity, 1}, {prop::input, true}});
  if (showFps_) moveFrameRate(kButtons, kFpsInPanel);
  const std::string room = s.getProp(kRoomReadout, prop::text).toString();
  bool menuRoom = false;
  // With "rm_menu" in the label the chapter buttons refuse input and turn 0.5 grey; in a chapter
  // room they take input at tint 1.
  for (const char* r : kMenuRooms) menuRoom = menuRoom || room == r;
  s.set(std::vector<std::string>(kChapterButtons.begin(), kChapterButtons.end()),
        rt::Table{{prop::input, !menuRoom}, {prop::tint, grey(menuRoom ? 0.5 : 1)}});
}

void CheaterIos::refreshReadouts() {
  auto& s = scene();
  std::string room = nameOrEmpty(calls::common::currentRoom(ctx_));
  if (room.empty()) room = nameOrEmpty(calls::room::current(ctx_));
  s.setProp(kRoomReadout, prop::text, room);

  std::string sub = nameOrEmpty(calls::common::currentSubRoom(ctx_));
  // `int_complex_inv` is asked only when there is no sub-room and the module is loaded.
  if (sub.empty() && ctx_.rt.module("int_complex_inv"))
    sub = nameOrEmpty(calls::widgets::complexInvName(ctx_));
  s.set(kSubReadout, rt::Table{{prop::text, sub}, {prop::visible, true}});

  auto record = savedState(ctx_);
  auto track = currentTrack(record);
  auto names = ctx_.rt.global("game").get("progress_names").table();
  // Without a track or a progress list the event and chapter readouts keep their last text.
  if (!track || !names) return;
  auto show = [&s](const char* readout, const std::string& text) {
    s.set(readout, rt::Table{{prop::text, text}, {prop::visible, !text.empty()}});
  };
  std::string first;
  for (const rt::Value& event : names->list()) {
    // Picks the first event in list order that is still open on this track. With a done, b absent
    // from the track and c at 0, the readout shows c; with none open the text stays empty and the
    // readout is hidden.
    if (undone(track, event)) {
      first = event.toString();
      break;
    }
  }
  show(kEventReadout, first);
  show(kChapterReadout,
       nameOrEmpty(trackCommon(track) ? trackCommon(track)->get("chapter") : rt::Value()));
}

// The readout shows the first two characters of the rate as a number writes it (59.94 reads 59).
void CheaterIos::frameRateTick() {
  auto& s = scene();
  const std::string rate = rt::formatNumber(ctx_.pf.display.info().fps);
  s.setProp(kFpsNumber, prop::text, rate.substr(0, 2));
  // Each tick sets and plays the timer again with this function as its end, which makes a loop of
  // 0.1 s that lasts until `stopFrameRate`.
  s.set(kFpsTimer, rt::Table{{"seconds", kFpsPeriod},
                             {"end_trigger", handler("CheIOS_checkFps",
                                                     [](CheaterIos& p) { p.frameRateTick(); })}});
  ctx_.pf.timers.play(kFpsTimer);
  ctx_.pf.cache.clearUnused();
}

void CheaterIos::stopFrameRate() {
  ctx_.pf.timers.stop(kFpsTimer);
}

void CheaterIos::moveFrameRate(const char* into, double y) {
  auto& s = scene();
  s.attach(kFpsGroup, into);
  s.set(std::vector<std::string>{kFpsBack, kFpsNumber}, rt::Table{{prop::y, y}});
}

void CheaterIos::frameRateSwitch() {
  showFps_ = !showFps_;
  publish();
  // Only switching off with the panel closed acts at once. With the panel open the readout keeps
  // running until `toggle` closes the panel and finds `showFps_` false.
  if (showFps_ || scene().getProp(kButtons, prop::opacity).num() != 0) return;
  stopFrameRate();
  scene().setProp(kFpsLabel, prop::text, "Show");
  moveFrameRate(kButtons, kFpsInPanel);
}

void CheaterIos::highlight() {
  ctx_.pf.log.write(kHighlightLine);
  sendKey(kHighlightKey);
  // The flag follows the presses made here and is not read back from whoever receives the key, so
  // it flips with each key sent.
  highlight_ = !highlight_;
  highlightLabel();
  publish();
}

void CheaterIos::highlightLabel() {
  scene().setProp(kHighlightLabel, prop::text, highlight_ ? "h on" : "h off");
}

// Every piece of the bonus picture unplaced with its eye collected, so the bonus picture room
// offers all of them for placing; the bonus counters stay as they are.
void CheaterIos::bonusPuzzle() {
  ctx_.pf.log.write(kExampleLine);
  auto record = savedState(ctx_);
  if (!record) {
    ctx_.pf.log.write("cheater_ios: no profile to prepare the bonus picture in");
    return;
  }
  auto pieces = rt::ensureTable(record, "bonus_puzzle");
  auto eyes = rt::ensureTable(record, "bonus_ravens");
  // Keys run from 1 to 26 in both tables; a piece and its eye share a number.
  for (int i = 1; i <= kBonusPieces; ++i) {
    pieces->set(i, 0);
    eyes->set(i, 1);
  }
}

// An event without an entry on the track does not count as undone, which keeps it out of the event
// readout.
bool undone(const rt::TablePtr& track, const rt::Value& event) {
  auto entry = track ? track->get(event).table() : nullptr;
  if (!entry) return false;
  const rt::Value done = entry->get("done");
  // Nil, false and 0 all mean undone, 1 means done; the separate test is for 0, which a truth test
  // in the script's manner accepts.
  return !done.truthy() || done == rt::Value(0);
}

}  // namespace cheater_ios

void registerCheaterIos(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<cheater_ios::CheaterIos>(ctx, assetPath, name);
}

}  // namespace qv
