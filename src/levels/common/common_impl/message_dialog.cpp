// The message dialog "common" of the dialog table: a framed text with one button (centre) or two
// (left and right), chosen by the message id. Every button runs an action that is looked up by
// name in the dialog's record at the press, so an action stored there later (the framework's
// `ThxPlaying`, a test's) takes effect at once.
//
// Requests to the mobile-device services made here: "exit" (the quit on Android),
// "personal_data" (the summary shown for "loaddata", a text), "personal_data_delete" and
// "gdpr_accept" {0} (consent withdrawn).
#include <array>
#include <optional>

#include "levels/common/common_impl/common_impl.h"
#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/calls/port.h"
#include "shared/calls/rm_extra.h"
#include "shared/calls/rm_menu.h"
#include "shared/calls/room.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Serves both as the key of this record in the dialog table and as the window name given to the
// show and hide calls.
constexpr const char* kDialog = "common";
// The one text object all messages share, so each opening has to overwrite what the last one left
// on it.
constexpr const char* kText = "txt_dialog_common";
constexpr double kLabelSize = 21;
constexpr double kSmallLabelSize = 16;  // "personaldata" in French: its labels are long
constexpr const char* kDesktopDataInfo = "Personal Data Info";

// A button's label ("str_common_<label>") and the name of its action; no label, no button.
struct Button {
  const char* label = nullptr;
  // Key of the function in the dialog's record. It must match a name in `installActions` exactly,
  // case included; a name not found there is logged at the press and does nothing.
  const char* action = nullptr;
};
struct Message {
  // Also the tail of the text key: "quit" shows "str_dialog_common_quit". "loaddata" is the
  // exception, its text being built in `fill`.
  const char* id;
  // Indexed in step with `kSides`, so the order here and there must stay the same.
  std::array<Button, 3> buttons;  // left, center, right
};
// These names also end the scene object names, as in "dialog_common_button_left", and are what a
// press passes back.
const char* const kSides[] = {"left", "center", "right"};

constexpr Button kNone{};
// Fills the centre slot only; the empty outer slots make `fill` hide those buttons.
constexpr Message one(const char* id, const char* label, const char* action) {
  return {id, {kNone, Button{label, action}, kNone}};
}
constexpr Message two(const char* id, Button left, Button right) {
  return {id, {left, kNone, right}};
}
constexpr Button kNo{"no", "Close"};

// Searched from the top, first match wins, so an id should appear once. A new row needs its action
// installed as well.
const Message kMessages[] = {
    one("noaudio", "ok", "NoAudio"),
    one("corrupt", "ok", "Corrupt"),
    two("quit", {"yes", "Quit"}, kNo),
    one("emptyfield", "ok", "Close"),
    one("existprofile", "ok", "Close"),
    two("delprofile", {"yes", "DelProfile"}, kNo),
    two("reset", {"yes", "Reset"}, kNo),
    two("reset2", {"yes", "Reset2"}, {"no", "Reset_close"}),
    one("thxplaying", "ok", "ThxPlaying"),
    two("fpscheck", {"yes", "PerfModeOff"}, kNo),
    one("secretroom_first", "ok", "Close"),
    two("secretroom_leave_challenge", {"yes", "GoToSecretroom"}, {"no", "GoToSecretroomClose"}),
    two("secretroom_leave_challenge2", {"yes", "GoToSecretroom2"}, {"no", "GoToSecretroomClose"}),
    one("bonus_level", "ok", "Close"),
    one("bonus_level_win", "ok", "Close"),
    one("needmorestars", "ok", "Close"),
    one("playhop", "ok", "Close"),
    one("playmg", "ok", "Close"),
    two("setscr", {"yes", "Setscr"}, kNo),
    two("setwlp", {"yes", "Setwlp"}, kNo),
    two("savecart", {"yes", "Savecart"}, kNo),
    two("savecart2", {"yes", "Savecart2"}, kNo),
    two("savemusic", {"yes", "Savemusic"}, kNo),
    one("extgame", "ok", "Close"),
    one("extcontent", "ok", "Close"),
    two("dlg_open_bonusroom", {"secretroom_now", "goto_secretroom"}, {"secretroom_later", "Close"}),
    two("skip_confirmation", {"yes", "skip_mg"}, kNo),
    one("secretroom_win", "ok", "secretpuzzle_close"),
    one("secretroom_win2", "ok", "secretpuzzle_close"),
    one("secretroom_win3", "ok", "secretpuzzle_close2"),
    two("personaldata", {"loaddata", "LoadData"}, {"deletedata", "DeleteData"}),
    one("loaddata", "ok", "Close"),
};

// The pointer refers to the static table and stays valid for the whole run; it is null for an
// unknown id.
const Message* findMessage(const std::string& id) {
  for (const auto& m : kMessages)
    if (id == m.id) return &m;
  return nullptr;
}

// Turns "left", "center" or "right" into 0, 1 or 2, the slot in `Message::buttons`. Other text
// gives no index, so a press with a bad side is caught before the array is read.
std::optional<std::size_t> sideIndex(const std::string& side) {
  for (std::size_t i = 0; i < std::size(kSides); ++i)
    if (side == kSides[i]) return i;
  return std::nullopt;
}

// Looked up afresh on each use, so a replaced dialog table is picked up; null when the path holds
// no table.
rt::TablePtr record(Context& ctx) {
  return rt::getPath(ctx.rt.global("common"), {"dialog", kDialog}).table();
}

// Leaves `current` in the record as it is; the next opening overwrites it.
void close(Context& ctx) {
  calls::common::dialogWindowHide(ctx, kDialog);
  refocusProfileName(ctx);
}

void log(Context& ctx, const std::string& text) {
  ctx.pf.log.write("common.dialog.common." + text);
}

// Sets up the shared text and all three buttons for one message. The same scene objects serve
// every message, so the unused buttons are reset too and not just the used ones set.
void fill(Context& ctx, const std::string& id, const Message& m) {
  auto& scene = ctx.pf.scene;
  if (id == "loaddata") {
    const bool device = ctx.pf.build.info().mobile();
    // The service is asked only on a mobile build. An answer that is not a string gives an empty
    // text there, while other builds show the fixed desktop text.
    const rt::Value summary = device ? ctx.pf.mobile.request("personal_data") : rt::Value();
    showLiteralText(ctx, kText,
                    device ? (summary.isString() ? summary.str() : "") : kDesktopDataInfo);
  } else {
    // The parameters are emptied because `showLiteralText` leaves a list on this same object when
    // the personal data summary is shown.
    scene.set(kText, rt::Table{{prop::text, "str_dialog_common_" + id},
                               {"text_params", rt::newTable()},
                               {prop::visible, true}});
  }
  const bool french = calls::port::language(ctx) == "fr";
  // "personaldata" in French gets 16; the same message in another language, or another message in
  // French, gets 21.
  const double size = id == "personaldata" && french ? kSmallLabelSize : kLabelSize;
  for (std::size_t i = 0; i < std::size(kSides); ++i) {
    const std::string side = kSides[i];
    const std::string button = "dialog_common_button_" + side;
    const Button& b = m.buttons[i];
    // Clears the handler as well as hiding the button. After "quit", for example, a following
    // "noaudio" uses the centre alone, and left and right must not keep their earlier press
    // handlers.
    if (!b.label) {
      scene.setHandler(button, pf::PointerEvent::Up, {});
      scene.set(button, rt::Table{{prop::visible, false}, {prop::input, false}});
      continue;
    }
    scene.set("txt_dialog_common_button_" + side,
              rt::Table{{"text", std::string("str_common_") + b.label}, {"font_size", size}});
    scene.setHandler(button, pf::PointerEvent::Up,
                     widget::action("common.dialog.common." + button, [&ctx, side] {
                       // The router is read from the record at the press and not bound here, so a
                       // replaced `ButtonMouseDown` takes effect without filling the dialog again.
                       const rt::Value router =
                           rt::getPath(ctx.rt.global("common"), {"dialog", "ButtonMouseDown"});
                       ctx.rt.runHandler(router, {kDialog, side});
                     }));
    scene.set(button, rt::Table{{prop::visible, true}, {prop::input, true}});
  }
}

void open(Context& ctx, const rt::Value& id) {
  auto self = record(ctx);
  if (!self) return;
  // Recorded before the id is checked, since `press` finds the message through it. After an
  // unknown id a press therefore finds no message and is only logged.
  self->set("current", id);
  const Message* m = findMessage(id.toString());
  if (!m) {
    log(ctx, "Open: there is no message '" + rt::excerpt(id.toString()) + "'; it closes");
    close(ctx);
    return;
  }
  fill(ctx, id.toString(), *m);
}

// Resolves a button in three steps: `current` to the message, the side to a slot, the slot's
// action to a function in the record. With "quit" and "left" that is slot 0, action "Quit", then
// the function stored as `Quit`.
void press(Context& ctx, const rt::Value& side) {
  auto self = record(ctx);
  if (!self) return;
  const Message* m = findMessage(self->get("current").toString());
  const auto i = sideIndex(side.toString());
  // The order of the tests matters: the slot is read only once both the message and the index are
  // known to exist. A hidden button has no action and ends here too.
  if (!m || !i || !m->buttons[*i].action) {
    log(ctx, "ButtonMouseDown: the message '" + rt::excerpt(self->get("current").toString()) +
                 "' has no button '" + rt::excerpt(side.toString()) + "'");
    return;
  }
  const char* action = m->buttons[*i].action;
  const rt::Value f = self->get(action);
  if (!f.isFunction()) {
    log(ctx, "ButtonMouseDown: the action '" + std::string(action) + "' is missing");
    return;
  }
  ctx.rt.runHandler(f);
}

// The n of a file name chosen in the extras room (`game` field); none while nothing is chosen.
std::optional<std::string> chosen(Context& ctx, const char* field, const char* action) {
  // Read when the button is pressed, so the latest choice counts. Callers append the returned text
  // to a file path, which is why anything but a number is refused.
  const rt::Value n = ctx.rt.global("game").get(field);
  if (!n.isNumber()) {
    log(ctx, std::string(action) + ": nothing chosen (" + field + " is " + n.toString() +
                 "); nothing is copied");
    return std::nullopt;
  }
  return rt::formatNumber(n.num());
}

// The puzzle a skip confirmation is for: a zone puzzle, else a close-up puzzle, else the room.
void skipPuzzle(Context& ctx) {
  const PuzzleOnScreen puzzle = puzzleOnScreen(ctx);
  const rt::Value skip = puzzle.target.get("Skip");
  if (skip.isFunction())
    ctx.rt.runHandler(skip);
  else
    log(ctx, "skip_mg: '" + rt::excerpt(puzzle.label) + "' has no Skip");
  // Runs whether or not the puzzle had a `Skip` function.
  calls::interface::buttonSkipReload(ctx, 1);
}

void noSecretRoom(Context& ctx, const char* action) {
  close(ctx);
  log(ctx, std::string(action) + ": the game has no secret room; the message only closes");
}

// Fills the record with the functions named in `kMessages`. They capture `ctx` and, where profiles
// are concerned, `st` by reference, so both must outlive the record.
void installActions(Context& ctx, CommonImplState& st, rt::Table& self) {
  const rt::Binder op(self, "common.dialog.common");
  op("Close", [&ctx] { close(ctx); });
  op("NoAudio", [&ctx, &st] {
    close(ctx);
    setShowWindowEnabled(st.common, true);
    profileSet(ctx, st.common, ctx.pf.profiles.current(), false);
  });
  op("Corrupt", [&ctx, &st] {
    close(ctx);
    // With no profile left there is no current one to apply, so the player is asked for a new one
    // and the call to `profileSet` is not reached.
    if (ctx.pf.profiles.list().empty()) {
      log(ctx, "Corrupt: no profile is left; a new one is asked for");
      calls::common::dialogWindowShow(ctx, "addprofile", "new");
      return;
    }
    profileSet(ctx, st.common, ctx.pf.profiles.current(), false);
  });
  // The message stays up until the application ends.
  op("Quit", [&ctx] {
    if (ctx.pf.build.info().platform == "android")
      ctx.pf.mobile.request("exit");
    else
      ctx.pf.app.quit();
  });
  op("DelProfile", [&ctx, &st] { deleteSelectedProfile(ctx, st); });
  // The track the question is about: the reset button's, or the last pressed control's.
  op("Reset", [&ctx] {
    resetTrackFromChoice(
        ctx, calls::common::dialogRecord(ctx, "playchoice").get("resetprogress").toString());
  });
  op("Reset2", [&ctx] {
    // `Reset2` and `Reset_close` answer the same question, "reset2", and read the same field: yes
    // resets that track, no continues it.
    resetTrackFromChoice(ctx, ctx.rt.global("common").get("dialog_playchoice_prg").toString());
  });
  op("Reset_close", [&ctx] {
    continueWonTrack(ctx, ctx.rt.global("common").get("dialog_playchoice_prg").toString());
  });
  // Replaced at every framework start by the return to the main menu.
  op("ThxPlaying", [&ctx] { close(ctx); });
  op("PerfModeOff", [&ctx] {
    ctx.pf.display.info().performance_mode = true;
    ctx.pf.scene.setProp("spr_dialog_options_perfmode_check_butt", prop::x, -13);
    ctx.pf.scene.setProp("spr_dialog_options_perfmode_check_light", prop::opacity, 0);
    close(ctx);
  });
  op("GoToSecretroom", [&ctx] {
    close(ctx);
    calls::rm_extra::endReplay(ctx);
  });
  // Both names lead to the same closing message. The name is captured by value because the loop
  // variable is gone by the time the button is pressed.
  for (const char* action : {"GoToSecretroom2", "goto_secretroom"})
    op(action, [&ctx, action] { noSecretRoom(ctx, action); });
  op("GoToSecretroomClose", [&ctx] {
    ctx.pf.level.unfreeze();
    close(ctx);
  });
  op("skip_mg", [&ctx] {
    close(ctx);
    skipPuzzle(ctx);
  });
  op("secretpuzzle_close", [&ctx] {
    close(ctx);
    calls::room::switchTo(ctx, "rm_extra");
  });
  op("secretpuzzle_close2", [&ctx] {
    close(ctx);
    // Returns to the room last recorded as current, whereas `secretpuzzle_close` goes to the
    // extras room. An empty name is not passed to the room switch.
    const std::string room = calls::common::currentRoomName(ctx);
    if (room.empty())
      log(ctx, "secretpuzzle_close2: no room was entered; the room stays");
    else
      calls::room::switchTo(ctx, room);
  });
  // The message closes even when nothing was chosen; `chosen` has then logged the reason and no
  // installation is started.
  op("Setscr", [&ctx] {
    if (auto n = chosen(ctx, "screen_scr", "Setscr"))
      ctx.pf.app.installScreensaver("assets/levels/menu/rm_extra/screensaver/screensaver_" + *n +
                                    "/quorvane_ce.scr");
    close(ctx);
  });
  struct Copy {
    const char* action;
    const char* field;  // nullptr: one fixed file
    // With a field, the start of a path to which the chosen number is added; without one, the
    // complete path.
    const char* path;
  };
  for (const Copy c :
       {Copy{"Setwlp", "wallp_scr", "assets/levels/menu/rm_extra/wallpaper/wall_"},
        Copy{"Savecart", "cart_scr", "assets/levels/menu/rm_extra/concept_art/concept_"},
        Copy{"Savecart2", nullptr, "assets/levels/menu/rm_collectable2/picture"}})
    op(c.action, [&ctx, c] {
      // Only `Savecart2` has no field, so it copies its picture without asking for a choice.
      if (!c.field)
        ctx.pf.app.copyToDocuments(c.path);
      else if (auto n = chosen(ctx, c.field, c.action))
        ctx.pf.app.copyToDocuments(c.path + *n);
      close(ctx);
    });
  op("Savemusic", [&ctx] {
    if (auto n = chosen(ctx, "num_track", "Savemusic"))
      ctx.pf.app.copySoundToDocuments("assets/levels/menu/rm_extra/music/soundtrack_" + *n);
    close(ctx);
  });
  // Closing comes first because both steps act on the same window: hiding it after the show would
  // take the "loaddata" message away again.
  op("LoadData", [&ctx] {
    close(ctx);
    calls::common::dialogWindowShow(ctx, kDialog, "loaddata");
  });
  op("DeleteData", [&ctx] {
    close(ctx);
    // Mobile builds send the deletion and then the withdrawn consent to the device service. The
    // game's own deletion and the move to "rm_intro" follow on every platform.
    if (ctx.pf.build.info().mobile()) {
      ctx.pf.mobile.request("personal_data_delete");
      ctx.pf.mobile.request("gdpr_accept", {0});
    }
    calls::rm_menu::gdprDeleteData(ctx);
    calls::common::gotoRoom(ctx, "rm_intro");
  });
}

}  // namespace

// Passes the text as parameter 0 of the pattern "%0", not as the text property itself, where the
// other messages put a string key.
void showLiteralText(Context& ctx, const std::string& object, const std::string& text) {
  ctx.pf.scene.set(
      object,
      rt::Table{{prop::text, "%0"}, {"text_params", rt::newList({text})}, {prop::visible, true}});
}

// Reuses existing tables and writes the standard functions over those of the same name. It runs
// again at each framework start, so an action replaced in between returns to its standard form.
void installMessageDialog(Context& ctx, CommonImplState& st) {
  auto common = ctx.rt.module("common");
  if (!common) return;
  auto self = rt::ensureTable(rt::ensureTable(common, "dialog"), kDialog);
  const rt::Binder op(*self, "common.dialog.common");
  op("Open", [&ctx](const rt::Value& id) { open(ctx, id); });
  op("ButtonMouseDown", [&ctx](const rt::Value& side) { press(ctx, side); });
  installActions(ctx, st, *self);
}

}  // namespace qv
