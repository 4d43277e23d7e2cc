// The standard cursors and what every system dialog's controls share: the click sound of a
// dialog button, the hover highlights of buttons, check boxes and slider knobs, the dialog state
// record, the options dialog's credits button and the hooks the framework installs into the
// dialogs "help" and "common".
#include "levels/common/common_impl/common_impl.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/common/lifecycle.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

struct StandardCursor {
  const char* name;
  const char* image;  // "" for none
  int fallback;       // the system cursor shown when the picture cannot be
};

// The order gives each cursor its number, which every `CURSOR_*` constant holds.
const StandardCursor kStandardCursors[] = {
    {"CURSOR_NULL", "", 0},
    {"CURSOR_DEFAULT", "assets/cursors/cursor", 2},
    {"CURSOR_LOUPE", "assets/cursors/cursor_loupe", 10},
    {"CURSOR_GET", "assets/cursors/cursor_get", 4},
    {"CURSOR_HAND", "assets/cursors/cursor_hand", 4},
    {"CURSOR_USE", "assets/cursors/cursor_use", 4},
    {"CURSOR_DOWN", "assets/cursors/cursor_down", 10},
    {"CURSOR_UP", "assets/cursors/cursor_up", 14},
    {"CURSOR_LEFT", "assets/cursors/cursor_left", 10},
    {"CURSOR_RIGHT", "assets/cursors/cursor_right", 10},
    {"CURSOR_FINGER", "assets/cursors/cursor_finger", 10},
    {"CURSOR_QUESTION", "assets/cursors/cursor_question", 10},
    {"CURSOR_DLG", "assets/cursors/cursor_dlg", 10},
};

constexpr const char* kUserNameClick = "aud_menu_click_username";
constexpr const char* kCheckClick = "aud_menu_options_click_obgects";
constexpr const char* kMenuClick = "aud_menu_other_elements";
constexpr const char* kGameClick = "aud_menu_clk";
constexpr double kFocusTime = 0.3;

// The click in the shared sound folder; nullptr: the control plays its own (the on-screen
// keyboard's keys).
const char* buttonSound(Context& ctx, const std::string& dialog, const std::string& button) {
  if (dialog == "addprofile" && (button == "key" || button == "backspace")) return nullptr;
  if (dialog == "profile" && button == "name") return kUserNameClick;
  if (button == "check") return kCheckClick;
  return inMenuLevel(ctx) ? kMenuClick : kGameClick;
}

rt::Value dialogOp(Context& ctx, const char* dialog, const char* op) {
  return calls::common::dialogRecord(ctx, dialog).get(op);
}

void creditsMouseDown(Context& ctx) {
  calls::cmn::playAudio(
      ctx, chan::snd,
      inMenuLevel(ctx) ? common_audio::path(kMenuClick) : common_audio::path(kGameClick));
  const std::string room = roomOnScreen(ctx);
  calls::common::setPreviousRoom(ctx, room);
  const rt::Value close = dialogOp(ctx, "options", "Close");
  if (close.isFunction()) {
    // The options' own close saves the settings and clears its open mark; in the main menu it
    // closes as the centre button does, in a game as the return to it.
    if (room == "rm_menu")
      ctx.rt.runHandler(close);
    else
      ctx.rt.runHandler(close, {"right"});
  } else {
    // Without the dialog's own closing the credits must still not open under its window.
    ctx.pf.log.write(
        "common_impl.DialogButtonCreditsMouseDown: the options dialog has no Close;"
        " its window is hidden");
    calls::common::dialogWindowHide(ctx, "options");
  }
  calls::common::gotoRoomKeepingResume(ctx, "rm_credits", {});
}

}  // namespace

// Highlights fade linearly, a full swing in `animtime`, from wherever they stand.
void dialogHover(Context& ctx, const std::string& focus, bool enter) {
  const rt::Value impl = ctx.rt.global("common_impl");
  const widget::kit::HoverStyle linear{impl["animtime"].num(kFocusTime), 0, 0};
  widget::kit::hover(ctx, focus, enter, linear);
}

void loadStandardCursors(Context& ctx) {
  // The numbering starts over with every load, so the set keeps the numbers 0 to 12, which
  // code strings parsed in an earlier level still hold.
  ctx.pf.cursors.reset();
  for (const auto& c : kStandardCursors)
    calls::common::cursorLoad(ctx, c.name, c.image, c.fallback);
}

void installImplDialogs(rt::Table& impl, CommonImplState&, Context& ctx) {
  impl.set("dialog", rt::newTable({{"is_open", false}, {"is_reset", false}}));
  const rt::Binder op(impl, "common_impl");
  op("LoadStandardCursors", [&ctx] { loadStandardCursors(ctx); });
  op("DialogButtonMouseDown", [&ctx](const rt::Value& dialog, const rt::Value& button) {
    const std::string d = dialog.toString(), b = button.toString();
    ctx.pf.log.write("[debug] common_impl.DialogButtonMouseDown: dialog '" + rt::excerpt(d) +
                     "', button '" + rt::excerpt(b) + "'");
    if (const char* sound = buttonSound(ctx, d, b)) common_audio::playSfx(ctx, sound);
  });
  for (bool enter : {true, false}) {
    const std::string way = enter ? "MouseEnter" : "MouseLeave";
    op("DialogButton" + way, [&ctx, enter](const rt::Value& dialog, const rt::Value& side) {
      dialogHover(ctx, "spr_dialog_" + dialog.toString() + "_button_" + side.toString() + "_focus",
                  enter);
    });
    op("DialogCheck" + way, [&ctx, enter](const rt::Value& check) {
      dialogHover(ctx, "spr_dialog_" + check.toString() + "_check_focus", enter);
    });
    op("DialogOptionsScroll" + way, [&ctx, enter](const rt::Value& slider) {
      dialogHover(ctx, "spr_dialog_options_" + slider.toString() + "_scroll_slider_focus", enter);
    });
  }
  // The layout's way to the options' sliders: the press on a track, the handle's drag and drop.
  for (const char* step : {"Down", "Drag", "Drop"})
    op(std::string("DialogOptionsScroll") + step, [&ctx, step](const rt::Value& slider) {
      const std::string scroll = std::string("Scroll") + step;
      const rt::Value f = dialogOp(ctx, "options", scroll.c_str());
      if (f.isFunction())
        ctx.rt.runHandler(f, {slider});
      else
        ctx.pf.log.write("common_impl.DialogOptions" + scroll + ": the options dialog has no " +
                         scroll);
    });
  op("DialogButtonCreditsMouseDown", [&ctx] { creditsMouseDown(ctx); });
  op("DialogIsDialogOpen", [&ctx] {
    return rt::getPath(ctx.rt.global("common_impl"), {"dialog", "is_open"}).truthy();
  });
  // Nothing opens the help dialog; its layout is all there is of it.
  op("DialogHelpOpen", [] {});
  op("DialogCommonThxPlaying", [&ctx] {
    calls::common::dialogWindowHide(ctx, "common");
    calls::common::levelSwitch(ctx, "menu", "game");
  });
}

}  // namespace qv
