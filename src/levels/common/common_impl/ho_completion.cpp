// The end of a hidden-object stage or scene (`DialogHo_Show`): the next stage, the scene's own
// win, or the completion dialog (in a replay the result dialog); the close of the completion
// dialog with the way back to the exit room; the notification panel's click; and the gates that
// go to a room, scene or minigame by stem.
#include "levels/common/common_impl/ho_flow.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/int_dialog_secretroom.h"
#include "shared/calls/interface.h"
#include "shared/calls/scene.h"
#include "shared/common_audio.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

using hoflow::stemOf;

constexpr const char* kWinSound = "aud_game_ho_win_1";
constexpr int kSceneListFinished = 14;

// The developer key finishes the scene's own hint actions as well.
void markHintActions(Context& ctx, const std::string& scene) {
  auto events = ctx.rt.global(scene).get("ho_hint_progress_names").table();
  if (!events) return;
  for (const rt::Value& event : events->list())
    if (!calls::cmn::isEventDone(ctx, event)) calls::cmn::setEventDone(ctx, event);
}

void hidePanels(Context& ctx) {
  calls::interface::taskPanelHide(ctx);
  calls::interface::itemPanelHide(ctx);
}

void dialogHoShow(Context& ctx, CommonImplState& st, rt::Flag skipAll) {
  const std::string scene = roomOnScreen(ctx);
  if (scene.rfind("ho_", 0) != 0) {
    ctx.pf.log.write("[warning] common_impl.DialogHo_Show: '" + scene +
                     "' is no hidden-object scene; nothing ends");
    return;
  }
  const std::string stem = stemOf(scene);
  auto entry = eventEntry(ctx, "DialogHo_Show", "win_" + stem, true);
  auto stage = entry ? entry->get("stage").table() : nullptr;
  if (ctx.pf.build.info().mobile())
    ctx.pf.mobile.analytics(kSceneListFinished, rt::newTable({{"name", stem}}));
  if (!ctx.rt.module(scene))
    ctx.pf.log.write("[warning] common_impl.DialogHo_Show: the scene module '" + scene +
                     "' is not loaded; its stages and win are skipped");
  const bool replay = currentProgressType(ctx) == rt::Value("secret");
  const double current = stage ? stage->get(1).num(0) : 0;
  const double count = stage ? stage->get(2).num(0) : 0;
  auto setDone = [&entry] {
    if (entry) entry->set("done", 1);
  };

  if (stage && current <= count && !skipAll) {
    calls::scene::runHook(ctx, stem, "stage_" + rt::formatNumber(current));
    return;
  }
  if (stage && calls::scene::hasHook(ctx, stem, "win")) {
    if (!replay && skipAll) markHintActions(ctx, scene);
    setDone();
    if (replay) calls::int_dialog_secretroom::stopTimer(ctx);
    calls::scene::runHook(ctx, stem, "win");
    return;
  }
  if (replay) {
    hidePanels(ctx);
    calls::int_dialog_secretroom::stopTimer(ctx);
    calls::int_dialog_secretroom::showAnim(ctx);
    setDone();
    return;
  }
  if (skipAll) markHintActions(ctx, scene);
  common_audio::playSfx(ctx, kWinSound);
  hidePanels(ctx);
  calls::interface::dialogHoShow(ctx);
  st.dialogHoScene = scene;
  setDone();
  const rt::Value exit = hoflow::exitRoom(ctx, "DialogHo_Show", scene);
  auto track = progressTrack(savedState(ctx), currentProgressType(ctx));
  if (track && !exit.isNil()) rt::ensureTable(track, "common")->set("currentroom", exit);
}

// A scene's last find may land while the player is already on the way out, so the dialog can
// be closed in another room: the scene it was shown for is the one handled then, and a player
// already in the exit room stays there.
void dialogHoHide(Context& ctx, CommonImplState& st) {
  const std::string onScreen = roomOnScreen(ctx);
  const std::string scene = onScreen.rfind("ho_", 0) == 0 ? onScreen : st.dialogHoScene;
  st.dialogHoScene.clear();
  if (scene.rfind("ho_", 0) != 0) {
    ctx.pf.log.write("[warning] common_impl.DialogHo_Hide: '" + onScreen +
                     "' is no hidden-object scene; nothing is handled");
    return;
  }
  calls::cmn::callEventHandler(ctx, "win_" + stemOf(scene), scene);
  const rt::Value exit = hoflow::exitRoom(ctx, "DialogHo_Hide", scene);
  if (!exit.isNil() && exit != rt::Value(onScreen)) calls::common::gotoRoom(ctx, exit);
}

bool stagesLeft(Context& ctx, const std::string& stem) {
  auto track = progressTrack(savedState(ctx), currentProgressType(ctx));
  auto stage = rt::getPath(rt::Value(track), {"win_" + stem, "stage"}).table();
  return stage && stage->get(1).num(0) <= stage->get(2).num(0);
}

rt::Value fadeOr1(const rt::Value& fade) {
  return fade.isNil() ? rt::Value(1) : fade;
}

}  // namespace

void installImplHoCompletion(rt::Table& impl, CommonImplState& st, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("DialogHo_Show", [&ctx, &st](rt::Flag skipAll) { dialogHoShow(ctx, st, skipAll); });
  op("DialogHo_Hide", [&ctx, &st] { dialogHoHide(ctx, st); });
  op("PanelNotification_Click", [&ctx](const rt::Value& type) {
    ctx.pf.log.write("Notification Panel Clicked. Notification type: " +
                     rt::excerpt(type.toString()));
  });
  op("GotoRm", [&ctx](const std::string& name, const rt::Value& fade) {
    if (!gatesTakePresses(ctx)) return;
    calls::common::gotoRoom(ctx, "rm_" + name, fadeOr1(fade));
  });
  op("GotoMg", [&ctx](const std::string& name, const rt::Value& fade) {
    if (!gatesTakePresses(ctx)) return;
    calls::common::gotoRoom(ctx, "mg_" + name, fadeOr1(fade));
  });
  op("GotoHo", [&ctx](const std::string& name, const rt::Value& fade) {
    if (!gatesTakePresses(ctx)) return;
    if (!calls::cmn::isEventDone(ctx, "win_" + name) || stagesLeft(ctx, name)) {
      if (ctx.pf.scene.exists("int_inventory_impl"))
        ctx.pf.scene.setProp("int_inventory_impl", prop::input, false);
      calls::interface::widgetSetInput(ctx, "InterfaceWidget_Inventory", false);
    }
    calls::common::gotoRoom(ctx, "ho_" + name, fadeOr1(fade));
  });
}

}  // namespace qv
