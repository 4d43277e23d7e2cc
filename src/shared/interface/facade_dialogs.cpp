// The second half of the facade: black-bar text and dialogs, the zoom-zone frame, the window,
// popup and tutorial, the adders of the custom widgets and the close-up view, the cheat panel,
// the guide, the map and the hover fades of buttons with a focus picture.
#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/widgets.h"
#include "shared/common/common.h"
#include "shared/interface/facade.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

using facade::Facade;
using facade::orDefault;
using facade::text;

constexpr double kCentreX = 512;
constexpr double kCentreY = 384;
// Used twice: as the starting value of the table's `MOUSE_OVER_ANIM_TIME` and as the fallback in
// `hover` when that field holds no number.
constexpr double kHoverTime = 0.3;
constexpr double kTutorialRetry = 0.1;
constexpr double kScrollWindow = 512;
// A scene object that must exist for retries to work. There is one timer for all pages, so at most
// one request can wait.
constexpr const char* kTutorialTimer = "tmr_int_tutorial";

// Entries that need no side work or defaults; one that needs either is written out in the
// installers below. The number is the most arguments passed on, and a trailing `false` skips the
// check that a widget was added in this level.
const facade::Forward kForwards[] = {
    {"DialogHide", "int_dialog", "Hide", 1},
    {"DialogVideoSubtitleHide", "int_dialog_video", "HideSubtitle", 0},
    {"ShowFrameSubroom", "int_frame_subroom", "Show", 3},
    {"HideFrameSubroom", "int_frame_subroom", "Hide", 3},
    {"BlockSubroomClose", "int_frame_subroom", "BlockClose", 1},
    {"PopupHide", "int_popup", "Hide", 0},
    {"ComplexInvShow", "int_complex_inv", "Show", 1},
    {"ComplexInvHide", "int_complex_inv", "Hide", 0},
    {"PanelNotificationShow", "int_panel_notification", "Show", 2},
    {"PanelNotificationHide", "int_panel_notification", "Hide", 0},
    {"MapShow", "int_map", "Show", 0},
    {"CheaterStep", "cheater", "Step", 0, false},
    {"CheaterUpdateRoom", "cheater", "UpdateRoom", 1, false},
    {"CheaterUpdateSubroom", "cheater", "StartUpdateSubroom", 1, false},
};

// One row per adder entry: the facade name, the identifier that is also defined as a global
// constant, and the module, whose name completes the asset path.
struct CustomWidget {
  const char* adder;
  const char* identifier;
  const char* module;
};
const CustomWidget kCustomWidgets[] = {
    {"ButtonLockAdd", "InterfaceWidget_BtnLock", "int_button_lock"},
    {"ComplexInvAdd", "InterfaceWidget_ComplexInv", "int_complex_inv"},
    {"PanelNotificationAdd", "InterfaceWidget_PanelNotification", "int_panel_notification"},
};

// The controls that `ConstructFrameSubroom` switches off before each frame is built, so none stays
// on from the zone shown before.
const char* const kFrameControls[] = {
    "obj_int_frame_subroom_frame_button_down",  "obj_int_frame_subroom_frame_button_top",
    "obj_int_frame_subroom_frame_button_right", "obj_int_frame_subroom_frame_button_left",
    "obj_int_frame_subroom_frame_gate_top",     "obj_int_frame_subroom_frame_gate_bot",
    "obj_int_frame_subroom_frame_gate_left",    "obj_int_frame_subroom_frame_gate_right",
};

rt::Value centre() {
  return pointRecord({kCentreX, kCentreY});
}

void installDialogs(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  op("BBTShow", [f](const rt::Value& textId, const rt::Value& options) {
    // A nil `options` becomes a fresh empty table, so the widget gets a table of its own on each
    // such call.
    return f.forward("int_blackbartext", "Show", {textId, orDefault(options, rt::newTable())});
  });
  op("DialogShow",
     [f](const rt::Value& textId, const rt::Value& x, const rt::Value& y, const rt::Value& func) {
       return f.forward("int_dialog", "Show",
                        {textId, orDefault(x, kCentreX), orDefault(y, kCentreY), func});
     });
  op("DialogHoShow", [f] {
    // The picture follows the room on screen: in "ho_exhibits" the stem is "exhibits" and the
    // widget gets "spr_exhibits_win".
    return f.forward("int_dialog_ho", "Show", {"spr_" + facade::sceneStem(f.ctx) + "_win"});
  });
  op("DialogVideoShow", [f](const rt::Value& video, const rt::Value& second, const rt::Value& third,
                            const rt::Value& fourth) {
    // Input goes off before the widget is called and whether or not it is loaded, so each show
    // needs its `DialogVideoHide` to give the inventory back.
    f.inventoryInput(false);
    return f.forward("int_dialog_video", "Show",
                     {video, orDefault(second, 0), third, orDefault(fourth, 0)});
  });
  op("DialogVideoHide", [f] {
    f.inventoryInput(true);
    return f.forward("int_dialog_video", "Hide");
  });
  op("DialogVideoSubtitleShow", [f](const rt::Value& textId) {
    // The first argument stays empty because the text travels by id in the options table, where
    // `show` = 1 asks for display; `DialogVideoSubtitleHide` is the plain forward that ends it.
    return f.forward("int_dialog_video", "ShowSubtitle",
                     {"", rt::newTable({{"show", 1}, {"text_id", textId}})});
  });
  op("DialogCharacterShow",
     [f](const rt::Value& first, const rt::Value& second, const rt::Value& third,
         const rt::Value& fourth, const rt::Value& fifth, const rt::Value& sixth) {
       // The facade takes the first two arguments in the opposite order to the widget: a call with
       // (a, b, c) arrives as (b, a, c). The widget's result is dropped and the entry returns nil,
       // unlike the story dialog below, which returns it.
       f.forward("int_dialog_character", "Show", {second, first, third, fourth, fifth, sixth});
       f.inventoryInput(false);
       return rt::Value();
     });
  op("DialogCharacterHide", [f] {
    f.forward("int_dialog_character", "Hide");
    f.inventoryInput(true);
    return rt::Value();
  });
  op("DialogStoryShow",
     [f](const rt::Value& first, const rt::Value& second, const rt::Value& third,
         const rt::Value& fourth, const rt::Value& fifth, const rt::Value& sixth) {
       f.inventoryInput(false);
       // Same swap of the first two arguments as in `DialogCharacterShow`, but here a nil fifth or
       // sixth argument becomes 0.
       return f.forward("int_dialog_story", "Show",
                        {second, first, third, fourth, orDefault(fifth, 0), orDefault(sixth, 0)});
     });
  op("DialogStoryHide", [f] {
    f.inventoryInput(true);
    return f.forward("int_dialog_story", "Hide");
  });
}

// A scrolling zone shows a window of 512 along its axis and its back picture across it; any
// other zone its clip rectangle, else its hit rectangle, else the size the opener measured.
pf::Vec2 frameSize(Context& ctx, const std::string& zone, pf::Vec2 given) {
  const std::string stem = objectName(zone).value_or("");
  auto& scene = ctx.pf.scene;
  // The background object is what marks a zone as scrolling. The orientation is asked for first
  // because the scroll buttons are set from it.
  if (scene.exists("obj_" + stem + "_background")) {
    const rt::Value orient = calls::common_impl::scrollSubroomOrient(ctx, zone);
    calls::common_impl::subroomScrollButtSet(ctx, orient, zone);
    const pf::Vec2 back = scene.drawnSize("spr_" + stem + "_back");
    // With a back picture of 900 by 300, orientation 1 gives 512 by 300 and orientation 2 gives
    // 900 by 512. With another orientation the zone is measured like a plain one below.
    if (orient.num() == 1) return {kScrollWindow, back.y};
    if (orient.num() == 2) return {back.x, kScrollWindow};
  }
  // The existence test comes before `get`, so an unknown zone leaves `props` null and ends at the
  // caller's size. The clip rectangle wins when a zone has both.
  const pf::ObjectProps* props = scene.exists(zone) ? scene.get(zone) : nullptr;
  if (props && props->clip) return {props->clip->w, props->clip->h};
  if (props && props->hit) return {props->hit->w, props->hit->h};
  return given;
}

void installFrame(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  op("ConstructFrameSubroom", [f](const rt::Value& width, const rt::Value& height,
                                  const rt::Value& third, const rt::Value& fourth) {
    // The caller's size is only the last resort; a width or height that is not a number counts as
    // 0.
    pf::Vec2 size{width.num(0), height.num(0)};
    // Has to come before `frameSize`, which sets the scroll buttons for a scrolling zone; done
    // afterwards, this reset could undo that.
    f.ctx.pf.scene.set(
        std::vector<std::string>(std::begin(kFrameControls), std::end(kFrameControls)),
        rt::Table{{prop::active, false}, {prop::visible, false}, {prop::input, false}});
    const rt::Value zone = calls::common::currentSubRoom(f.ctx);
    if (zone.isString() && !zone.str().empty())
      size = frameSize(f.ctx, zone.str(), size);
    else
      f.ctx.pf.log.write(
          "interface.ConstructFrameSubroom: no zoom zone is open; the size given is used");
    return f.forward("int_frame_subroom", "Construct", {size.x, size.y, third, fourth});
  });
}

void installWindowAndPopup(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  op("WindowShow", [f](const rt::Value& path, const rt::Value& module, const rt::Value& name,
                       const rt::Value& func, const rt::Value& from, const rt::Value& to) {
    // The window widget takes a single request table, so the positional arguments are packed under
    // its field names. A missing start or end position is the screen point (512, 384), so with
    // both missing the window begins and ends at the same place.
    auto request = rt::newTable({{"window_name", name},
                                 {"window_module_path", path},
                                 {"window_module_name", module},
                                 {"func", func},
                                 {"window_pos_beg", orDefault(from, centre())},
                                 {"window_pos_end", orDefault(to, centre())}});
    return f.forward("int_window", "Show", {request});
  });
  op("WindowHide", [f](const rt::Value& name) {
    // `window_name` is the same key that `WindowShow` fills, so a caller hides a window by the
    // name it was shown with.
    return f.forward("int_window", "Hide", {rt::newTable({{"window_name", name}})});
  });
  op("PopupShow", [f](const rt::Value& textId, const rt::Value& second, const rt::Value& third,
                      const rt::Value& fourth, const rt::Value& fifth, const rt::Value& sixth) {
    // Only the text id goes through as given; each of the other five arguments becomes "" when
    // nil.
    return f.forward("int_popup", "Show",
                     {textId, orDefault(second, ""), orDefault(third, ""), orDefault(fourth, ""),
                      orDefault(fifth, ""), orDefault(sixth, "")});
  });
}

// Puts a tutorial request on the retry timer; a newer request replaces a pending one.
void retryTutorial(const Facade& f, const rt::Args& request) {
  auto& scene = f.ctx.pf.scene;
  if (!scene.exists(kTutorialTimer)) {
    f.ctx.pf.log.write("interface.TutorialShow: the retry timer '" + std::string(kTutorialTimer) +
                       "' is missing; the page '" + text(rt::arg(request, 0)) + "' is dropped");
    return;
  }
  // The facade and the arguments are captured by value because the trigger runs after this call
  // has returned. Going through `self` repeats the whole check: if a page is still active then,
  // the request is put on the timer again.
  auto retry = rt::bind("interface.TutorialShow.retry",
                        [f, request] { return f.self("TutorialShow", request); });
  // Setting `end_trigger` overwrites the handler of a request still waiting, which is how the
  // newer one replaces it.
  scene.set(kTutorialTimer, rt::Table{{"seconds", kTutorialRetry},
                                      {"stopwatch", false},
                                      {"end_trigger", rt::Value(retry)}});
  f.ctx.pf.timers.play(kTutorialTimer);
}

// Shows a page now or postpones it. Arguments: text id, a flag passed on to the widget, x, y,
// arrows, force. With a page up, an unforced request hides it and tries again 0.1 s later, while a
// forced one ends the old page and goes on at once.
void tutorialShow(const Facade& f, const rt::Args& a) {
  const rt::Value& textId = rt::arg(a, 0);
  const bool force = flagOn(rt::arg(a, 5));
  // An unloaded widget answers nil, which counts as not active, so the request takes the direct
  // path and its forwards do nothing.
  const bool active = f.forward("int_tutorial", "IsActive").truthy();
  if (active && !force) {
    f.self("TutorialHide");
    // Arrows are still as the caller gave them here. The stored ones are looked up only when the
    // page is served, so a postponed request does not use them up.
    retryTutorial(f, rt::Args{textId, rt::arg(a, 1), rt::arg(a, 2), rt::arg(a, 3), rt::arg(a, 4),
                              rt::arg(a, 5)});
    return;
  }
  if (active) {
    // A forced page takes the place of the one up, which the overlay would otherwise keep.
    f.forward("int_tutorial", "ForceShowEnd");
    // The `true` makes `TutorialHide` call `ForceHideEnd` after `Hide`, so the old page's hiding
    // is ended before the new `Show`.
    f.self("TutorialHide", {true});
  }
  // This request is served; a retry still pending is older and must not replace it.
  f.ctx.pf.timers.stop(kTutorialTimer);
  rt::Value arrows = rt::arg(a, 4);
  if (arrows.isNil()) {
    // Arrows stored under the text id serve one showing: the entry is set to nil once read. Arrows
    // given in the call win and leave the stored entry alone.
    if (auto stored = f.ctx.rt.global("interface").get("tutorial_arrows_show").table()) {
      arrows = stored->get(textId);
      stored->set(textId, rt::Value());
    }
  }
  f.forward("int_tutorial", "Show",
            {textId, orDefault(rt::arg(a, 1), false),
             rt::newList({orDefault(rt::arg(a, 2), kCentreX), orDefault(rt::arg(a, 3), kCentreY)}),
             arrows});
  // Must follow `Show`, since it ends the showing that was just started.
  if (force) f.forward("int_tutorial", "ForceShowEnd");
}

void installTutorial(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  // Maps a text id to the arrows for its next page. `tutorialShow` finds it through the global
  // `interface`, so the field name has to match there, and installing again starts with an empty
  // map.
  t.set("tutorial_arrows_show", rt::newTable());
  op("TutorialShow", [f](const rt::Args& a) {
    tutorialShow(f, a);
    return rt::Value();
  });
  op("TutorialHide", [f](rt::Flag force) {
    // `Hide` comes first; `ForceHideEnd` then finishes the hiding it began.
    f.forward("int_tutorial", "Hide");
    if (force) f.forward("int_tutorial", "ForceHideEnd");
  });
}

void installCustomWidgets(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  for (const CustomWidget& w : kCustomWidgets)
    op(w.adder, [f, w](const rt::Value& params) {
      // Defines the identifier as a global whose value is its own name, before `CustomWidgetAdd`
      // is given that name. For `ButtonLockAdd` the path becomes
      // "assets/shared/interface/int_button_lock".
      f.ctx.rt.defineConstant(w.identifier, w.identifier);
      return f.self(
          "CustomWidgetAdd",
          {w.identifier, std::string("assets/shared/interface/") + w.module, w.module, params});
    });
  op("GetCurrentComplexInv", [f] {
    // Covers two cases with one test: a widget that is not loaded answers nil and one that is off
    // screen a false value, and both give "". The name is read only after that.
    if (!f.forward("int_complex_inv", "IsOnScreen").truthy()) return rt::Value("");
    return rt::Value(nameOrEmpty(calls::widgets::complexInvName(f.ctx)));
  });
}

// The focus picture fades from where it stands, at the speed of a full fade in 0.3 s, so an
// interrupted fade goes on from there.
void hover(const Facade& f, const rt::Value& object, const rt::Value& focusGiven, bool enter) {
  // The cursor is changed before the picture is looked for, so a button without a focus picture
  // still gets its hand. If the global is not a number, the cursor stays as it is.
  const rt::Value cursor = f.ctx.rt.global(enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  if (cursor.isNumber()) f.ctx.pf.cursors.set(static_cast<int>(cursor.integer()));
  std::string focus = nameOrEmpty(focusGiven);
  // A focus name given by the caller wins; otherwise the stem of the object is used, so the stem
  // "door" leads to "spr_door_focus".
  if (focus.empty()) focus = "spr_" + objectName(text(object)).value_or("") + "_focus";
  auto& scene = f.ctx.pf.scene;
  if (!scene.exists(focus)) {
    f.ctx.pf.log.write("[debug] interface: the focus picture '" + focus + "' does not exist");
    return;
  }
  // Read at each hover, so a new value in the table counts from the next one.
  const double full = f.ctx.rt.global("interface").get("MOUSE_OVER_ANIM_TIME").num(kHoverTime);
  widget::kit::fadeHighlight(f.ctx, focus, enter, {full, 2, 1});
}

void installGuideMapHover(rt::Table& t, const Facade& f) {
  const rt::Binder op(t, "interface");
  op("StrategyGuideShow", [f](rt::Value page) {
    if (page.isNil()) {
      // Without a page the guide opens at the one kept in the saved state, or is given -1 when
      // none is stored. An explicit page skips the lookup.
      page = orDefault(guidePage(savedState(f.ctx)), -1);
    }
    return f.forward("int_strategy_guide", "Show", {page});
  });
  t.set("MOUSE_OVER_ANIM_TIME", kHoverTime);
  // Both entries share one handler and differ only in `enter`, which is copied into each closure.
  // The second argument is accepted and has no effect.
  for (auto [name, enter] :
       {std::pair{"ButtonMouseEnterAnim", true}, std::pair{"ButtonMouseLeaveAnim", false}})
    op(name, [f, enter = enter](const rt::Value& object, const rt::Value&, const rt::Value& focus) {
      hover(f, object, focus, enter);
    });
}

}  // namespace

void installInterfaceFacadeDialogs(rt::Table& t, InterfaceState& st, Context& ctx) {
  // A local that ends with this call, so the entries capture it by value. Each copy still refers
  // to `st` and `ctx`, which must outlive the table's entries.
  const Facade f{st, ctx};
  facade::installForwards(t, f, kForwards);
  installDialogs(t, f);
  installFrame(t, f);
  installWindowAndPopup(t, f);
  installTutorial(t, f);
  installCustomWidgets(t, f);
  installGuideMapHover(t, f);
}

}  // namespace qv
