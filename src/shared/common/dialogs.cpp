// The system dialogs of `common`: their windows on the window stack (opened and closed by name),
// the router every dialog control calls, the switch of the three standard buttons, and the menu
// click. Each dialog is a record of the table `dialog`, registered by the module that owns it.
#include <algorithm>

#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/widgets.h"
#include "shared/common/lifecycle.h"
#include "shared/common_audio.h"

namespace qv {

namespace {

constexpr pf::Vec2 kScreenCentre{512, 384};
constexpr const char* kDialogWindow = "wnd_dialog_";
constexpr const char* kTopLock = "obj_int_top_lock";
const char* const kSides[] = {"left", "center", "right"};

rt::Value dialogRecord(Context& ctx, const std::string& dialog) {
  return rt::getPath(ctx.rt.global("common"), {"dialog", dialog});
}

// A system dialog stays open as long as one of its windows is on the stack: one that lay under
// the closed one still needs the input lock's blocker out of its way.
bool systemDialogOnStack(Context& ctx) {
  const auto windows = calls::widgets::openWindows(ctx);
  return std::any_of(windows.begin(), windows.end(),
                     [](const std::string& w) { return w.starts_with(kDialogWindow); });
}

// While a system dialog is open a held input lock keeps its blocker out of the dialog's way.
void markOpen(Context& ctx, bool open) {
  auto impl = ctx.rt.module("common_impl");
  if (!impl) return;
  rt::ensureTable(impl, "dialog")->set("is_open", open);
  if (impl->get("lock_state").truthy()) ctx.pf.scene.setProp(kTopLock, prop::input, !open);
}

void dialogWindowShow(Context& ctx, const rt::Value& name, const rt::Value& param,
                      bool fromPointer) {
  if (!name.isString() || name.str().empty()) {
    ctx.pf.log.write("common.DialogWindowShow: '" + rt::excerpt(name.toString()) +
                     "' is no dialog name; nothing opens");
    return;
  }
  const std::string dialog = name.str();
  if (!dialogRecord(ctx, dialog).isTable()) {
    ctx.pf.log.write("common.DialogWindowShow: there is no dialog '" + rt::excerpt(dialog) +
                     "'; nothing opens");
    return;
  }
  const pf::Vec2 start = fromPointer ? ctx.pf.pointer.position() : kScreenCentre;
  const rt::Value text = param.isNil() ? rt::Value("") : param;
  auto open = rt::bind("common.dialog." + dialog + ".Open", [&ctx, dialog, text, start] {
    const rt::Value f = dialogRecord(ctx, dialog).get("Open");
    if (f.isFunction())
      ctx.rt.runHandler(f, {text, rt::newList({start.x, start.y})});
    else
      ctx.pf.log.write("common.DialogWindowShow: the dialog '" + dialog + "' has no Open");
  });
  // Marked before the window's opening call runs: a dialog that closes itself there (an unknown
  // message) leaves the mark as the stack is.
  markOpen(ctx, true);
  calls::interface::windowShow(ctx, kCommonImplPath, "common_impl", kDialogWindow + dialog,
                               rt::Value(open));
  if (ctx.pf.scene.exists("int_window")) markOpen(ctx, systemDialogOnStack(ctx));
}

// Every close of a system dialog ends here, so the open mark follows the stack and a held input
// lock gets its blocker back only once no system dialog is left.
void dialogWindowHide(Context& ctx, const rt::Value& name) {
  if (!name.isString() || name.str().empty()) {
    ctx.pf.log.write("common.DialogWindowHide: '" + rt::excerpt(name.toString()) +
                     "' is no dialog name; nothing closes");
    return;
  }
  calls::interface::windowHide(ctx, kDialogWindow + name.str());
  markOpen(ctx, systemDialogOnStack(ctx));
}

void buttonMouseDown(Context& ctx, const rt::Value& dialog, const rt::Value& button,
                     const rt::Value& param) {
  if (dialog.toString() == "playchoice")
    if (auto common = ctx.rt.module("common")) common->set("dialog_playchoice_prg", param);
  calls::common_impl::dialogButtonMouseDown(ctx, dialog, button, param);
  const rt::Value handler = dialogRecord(ctx, dialog.toString()).get("ButtonMouseDown");
  if (!handler.isFunction()) {
    ctx.pf.log.write("common.dialog.ButtonMouseDown: the dialog '" +
                     rt::excerpt(dialog.toString()) + "' has no ButtonMouseDown");
    return;
  }
  ctx.rt.runHandler(handler, {button, param});
}

// `layouts` maps each opening parameter to its three flags {left, centre, right}.
void buttonsSet(Context& ctx, const rt::Value& dialog, const rt::Value& layouts,
                const rt::Value& key) {
  const rt::Value flags = layouts.get(key);
  if (!flags.isTable()) {
    ctx.pf.log.write("common.dialog.ButtonsSet: the dialog '" + rt::excerpt(dialog.toString()) +
                     "' has no buttons for '" + rt::excerpt(key.toString()) + "'");
    return;
  }
  for (std::size_t i = 0; i < std::size(kSides); ++i) {
    const bool on = flags.get(static_cast<double>(i + 1)).truthy();
    ctx.pf.scene.set("dialog_" + dialog.toString() + "_button_" + kSides[i],
                     rt::Table{{prop::active, on}, {prop::visible, on}, {prop::input, on}});
  }
}

}  // namespace

void installCommonDialogs(rt::Table& common, CommonState&, Context& ctx) {
  common.set("dialog_playchoice_prg", "std");
  auto dialogs = common.get("dialog").table();
  if (!dialogs) {
    dialogs = rt::newTable();
    common.set("dialog", dialogs);
  }
  const rt::Binder table(*dialogs, "common.dialog");
  table("ButtonMouseDown",
        [&ctx](const rt::Value& dialog, const rt::Value& button, const rt::Value& param) {
          buttonMouseDown(ctx, dialog, button, param);
        });
  table("ButtonsSet", [&ctx](const rt::Value& dialog, const rt::Value& layouts,
                             const rt::Value& key) { buttonsSet(ctx, dialog, layouts, key); });

  const rt::Binder op(common, "common");
  op("DialogWindowShow", [&ctx](const rt::Value& name, const rt::Value& param, bool fromPointer) {
    dialogWindowShow(ctx, name, param, fromPointer);
  });
  op("DialogWindowHide", [&ctx](const rt::Value& name) { dialogWindowHide(ctx, name); });
  op("button_click_sound", [&ctx] { common_audio::playSfx(ctx, "aud_menu_click_play_etc"); });
}

}  // namespace qv
