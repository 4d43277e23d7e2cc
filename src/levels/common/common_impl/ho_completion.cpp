// The end of a hidden-object stage or scene (`DialogHo_Show`): the next stage, the scene's own
// win, or the completion dialog (in a replay the result dialog); the close of the completion
// dialog with the way back to the exit room; the notification panel's click; and the gates that
// go to a room, scene or minigame by stem.
#include "interface/int_dialog_secretroom.h"
#include "levels/common/common_impl/ho_flow.h"
#include "shared/cmn.h"
#include "shared/common/calls.h"
#include "shared/interface/ui.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

using hoflow::stemOf;

constexpr const char* kWinSound = "assets/levels/common/audio/aud_game_ho_win_1";
constexpr int kSceneListFinished = 14;

// The scene module's function `name`, nil when the module or the function is missing.
rt::Value sceneOp(Context& ctx, const std::string& scene, const std::string& name) {
  const rt::Value f = ctx.rt.global(scene).get(name);
  return f.isFunction() ? f : rt::Value();
}

// The developer key finishes the scene's own hint actions as well.
void markHintActions(Context& ctx, const std::string& scene) {
  auto events = ctx.rt.global(scene).get("ho_hint_progress_names").table();
  if (!events) return;
  for (const rt::Value& event : events->list())
    if (!flags::isDone(ctx, event)) flags::setDone(ctx, event);
}

void hidePanels(Context& ctx) {
  ui::taskPanelHide(ctx);
  ui::itemPanelHide(ctx);
}

void dialogHoShow(Context& ctx, rt::Flag skipAll) {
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
    if (const rt::Value next = sceneOp(ctx, scene, "stage_" + rt::formatNumber(current));
        !next.isNil())
      ctx.rt.runHandler(next, {});
    return;
  }
  const rt::Value win = sceneOp(ctx, scene, "win");
  if (stage && !win.isNil()) {
    if (!replay && skipAll) markHintActions(ctx, scene);
    setDone();
    if (replay) secretroom::stopTimer(ctx);
    ctx.rt.runHandler(win, {});
    return;
  }
  if (replay) {
    hidePanels(ctx);
    secretroom::stopTimer(ctx);
    secretroom::showAnim(ctx);
    setDone();
    return;
  }
  if (skipAll) markHintActions(ctx, scene);
  cmn::playAudio(ctx, "snd", kWinSound);
  hidePanels(ctx);
  ui::dialogHoShow(ctx);
  setDone();
  const rt::Value exit = hoflow::exitRoom(ctx, "DialogHo_Show", scene);
  auto track = progressTrack(savedState(ctx), currentProgressType(ctx));
  if (track && !exit.isNil()) rt::ensureTable(track, "common")->set("currentroom", exit);
}

void dialogHoHide(Context& ctx) {
  const std::string scene = roomOnScreen(ctx);
  if (scene.rfind("ho_", 0) != 0) {
    ctx.pf.log.write("[warning] common_impl.DialogHo_Hide: '" + scene +
                     "' is no hidden-object scene; nothing is handled");
    return;
  }
  flags::raise(ctx, "win_" + stemOf(scene), scene);
  const rt::Value exit = hoflow::exitRoom(ctx, "DialogHo_Hide", scene);
  if (!exit.isNil()) common::gotoRoom(ctx, exit);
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

void installImplHoCompletion(rt::Table& impl, CommonImplState&, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("DialogHo_Show", [&ctx](rt::Flag skipAll) { dialogHoShow(ctx, skipAll); });
  op("DialogHo_Hide", [&ctx] { dialogHoHide(ctx); });
  op("PanelNotification_Click", [&ctx](const rt::Value& type) {
    ctx.pf.log.write("Notification Panel Clicked. Notification type: " + type.toString());
  });
  op("GotoRm", [&ctx](const std::string& name, const rt::Value& fade) {
    common::gotoRoom(ctx, "rm_" + name, fadeOr1(fade));
  });
  op("GotoMg", [&ctx](const std::string& name, const rt::Value& fade) {
    common::gotoRoom(ctx, "mg_" + name, fadeOr1(fade));
  });
  op("GotoHo", [&ctx](const std::string& name, const rt::Value& fade) {
    if (!flags::isDone(ctx, "win_" + name) || stagesLeft(ctx, name)) {
      if (ctx.pf.scene.exists("int_inventory_impl"))
        ctx.pf.scene.setProp("int_inventory_impl", "input", false);
      ui::widgetSetInput(ctx, "InterfaceWidget_Inventory", false);
    }
    common::gotoRoom(ctx, "ho_" + name, fadeOr1(fade));
  });
}

}  // namespace qv
