// The operations of `interface_impl` for the edition widgets: the achievement tooltip's adder,
// show and hide; the achievement strip's entry point with its tutorial hook, its hide request and
// the tutorial placement at a panel.
#include <algorithm>

#include "interface/int_achiev.h"
#include "interface/interface_impl.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kPopup = "int_popup_achievements";
constexpr const char* kPopupTimer = "tmr_int_popup_achievements_show";
constexpr double kPopupShowTime = 0.35;
constexpr const char* kTutorTimer = "tmr_tutorial_tutor";
constexpr const char* kCollector = "collector";
constexpr std::size_t kAllCollectables = 12;
// Pages of other tutorials during which the achievement page waits.
const char* const kBusyPages[] = {"tutor_14", "tutor_21", "tutor_24", "tutor_27"};

// ---- tooltip ----

void popupShow(Context& ctx, const rt::Value& list) {
  auto popup = ctx.rt.module(kPopup);
  if (!popup) return;
  popup->set("event_tmr_end", list.isTable() ? list : rt::Value(rt::newTable()));
  // A new request replaces the list and restarts the delay.
  ctx.pf.timers.stop(kPopupTimer);
  widget::kit::armTimer(ctx, kPopupTimer, popup->get("SHOW_TIME").num(kPopupShowTime),
                        rt::Value(std::string(kPopup) + ".Show()"), "interface_impl");
}

void popupHide(Context& ctx) {
  ctx.pf.timers.stop(kPopupTimer);
  auto popup = ctx.rt.module(kPopup);
  if (!popup || popup->get("ishideanim").truthy()) return;
  popup->set("ishideanim", true);
  // A panel that never appeared has nothing to shrink.
  if (ctx.pf.scene.getProp(kPopup, prop::active).truthy())
    ctx.rt.call(kPopup, "HideAnim", {"hide"});
}

// ---- strip ----

int tutorialPage(Context& ctx) {
  const std::string chapter = currentChapter(savedState(ctx));
  if (chapter == "level2") return 21;
  if (chapter == "level3") return 25;
  if (chapter == "level4") return 28;
  return 11;
}

// The first panel that shows an achievement; 0 when none does.
int achievementPanel(Context& ctx) {
  for (int p = 1; p <= 3; ++p) {
    const std::string title =
        nameOrEmpty(ctx.pf.scene.getProp("txt_int_achiev_" + std::to_string(p), prop::text));
    if (title.rfind("ce_ach_", 0) == 0) return p;
  }
  return 0;
}

void showAchieveTutor(Context& ctx, int panel, int page) {
  const std::string tutor = "tutor_" + std::to_string(page);
  const std::string blocker = "obj_tutorial_" + tutor, marker = blocker + "_1";
  auto& scene = ctx.pf.scene;
  // A layout may hold the page's blocker and its marker; the page shows as well without them.
  if (scene.exists(marker))
    scene.setHandler(
        marker, pf::PointerEvent::Enter,
        rt::Value(std::string(achiev::kWidget) + ".AchMouseEnter(" + std::to_string(panel) + ")"));
  const double r = 168.0 * (panel - 1);
  const bool wide = ctx.pf.display.info().wide_screen;
  const double pageX = wide ? -512 : -700, markX = wide ? -80 : 69, at = wide ? 512 : 700;
  if (scene.exists(blocker)) scene.set(blocker, rt::Table{{prop::x, pageX}, {prop::y, -(159 + r)}});
  if (scene.exists(marker)) scene.set(marker, rt::Table{{prop::x, markX}, {prop::y, 130 + r}});
  auto arrow = rt::newTable({{"pos_x", -320}, {"pos_y", 0}, {"ang", 1.57}});
  calls::cmn::tutorialShow(ctx, tutor, at, 159 + r, rt::newList({rt::Value(arrow)}));
}

// The first achievement shown in a mode with tutorials points the player at its panel.
void tutorialHook(Context& ctx, const std::string& name) {
  if (!tutorialsOffered(savedState(ctx)) || name.rfind("ce_col_", 0) == 0) return;
  const int page = tutorialPage(ctx);
  const int panel = achievementPanel(ctx);
  const std::string current = calls::common_impl::tutorialOnScreen(ctx);
  if (tutorialsSkipped(savedState(ctx)) || extrasTutorialShown(savedState(ctx), "ach") ||
      calls::cmn::isEventDone(ctx, "tutor_" + std::to_string(page)) ||
      std::any_of(std::begin(kBusyPages), std::end(kBusyPages),
                  [&](const char* p) { return current == p; }))
    return;
  setExtrasTutorialShown(savedState(ctx), "ach");
  // Started until it is answered, so that a game saved with the page up shows it again.
  const std::string tutor = "tutor_" + std::to_string(page);
  if (auto track = currentTrack(savedState(ctx)); track && track->get(tutor).table())
    calls::cmn::setEventStart(ctx, tutor);
  if (panel) {
    achiev::mouseEnter(ctx, panel, true);
    showAchieveTutor(ctx, panel, page);
    return;
  }
  // Every panel shows a collectable: panel 1 makes way at once and comes back with the
  // achievement, held out for the page; the lock covers both slides.
  calls::cmn::lockInput(ctx, true);
  showAchieveTutor(ctx, 1, page);
  // Without its timer nothing would ever lift the lock.
  const double both =
      achiev::constant(ctx, "HIDE_ANIM_TIME", 1) + achiev::constant(ctx, "SHOW_ANIM_TIME", 1);
  if (!widget::kit::armTimer(ctx, kTutorTimer, both, rt::Value("cmn.Lock(0)"), "interface_impl"))
    calls::cmn::lockInput(ctx, false);
  achiev::mouseLeave(ctx, 1, true);
  achiev::mouseEnterSet(ctx, 1);
}

void showAchiev(Context& ctx, const std::string& name) {
  auto queue = achiev::queue(ctx);
  const bool collectable = name.rfind("ce_col_", 0) == 0;
  if (queue && (collectable || achievementAtTarget(savedState(ctx), name))) {
    queue->push(name);
    achiev::setAchiev(ctx, name);
  }
  tutorialHook(ctx, name);
  if (!collectable || collectablesFound(savedState(ctx)) != kAllCollectables ||
      achievementCount(savedState(ctx), kCollector) != 0)
    return;
  setAchievementCount(savedState(ctx), kCollector, 1);
  if (calls::common_impl::achievementsPaused(ctx))
    calls::common_impl::holdAchievement(ctx, kCollector);
  else
    showAchiev(ctx, kCollector);
}

}  // namespace

void installInterfaceImplEdition(rt::Table& t, Context& ctx) {
  const rt::Binder op(t, "interface_impl");

  op("PopupAchievementAdd", [&ctx] {
    calls::interface::customWidgetAdd(ctx, "InterfaceWidget_PopupAchievement",
                                      "assets/interface/int_popup_achievements", kPopup, {});
  });
  op("PopupAchievementShow", [&ctx](const rt::Value& list) { popupShow(ctx, list); });
  op("PopupAchievementHide", [&ctx] { popupHide(ctx); });

  op("ShowAchiev", [&ctx](const std::string& name) { showAchiev(ctx, name); });
  op("HideAchiev", [&ctx] { achiev::hideClosing(ctx); });
  op("ShowAchieveTutor",
     [&ctx](int panel, int page) { showAchieveTutor(ctx, std::clamp(panel, 1, 3), page); });
}

}  // namespace qv
