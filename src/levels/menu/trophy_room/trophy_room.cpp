/*
 * Silences and fades the HUD when a trophy room is entered from a chapter, and undoes this in two
 * stages on the way out. A room passes its Visit to enter() and preClose(); hideBottomStrip()
 * completes the entry and leave() picks the room to switch to. preClose() brings back what was
 * made transparent, close() the input and the flags. The state between these calls lies outside,
 * in flags and a memo reached through the call modules, so an entry without its matching exit
 * leaves the HUD deaf.
 */
#include "levels/menu/trophy_room/trophy_room.h"

#include "interface/trophy_visit.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/port.h"
#include "shared/calls/rm_achievements.h"
#include "shared/calls/room.h"
#include "shared/common/lifecycle.h"

namespace qv::menu::trophy_room {

namespace {

constexpr const char* kBottomStrip = "spr_bottom_background_ui";

// close() gives the input back to this list whatever the visit was. A widget named only in another
// visit's list would therefore stay deaf after leaving.
constexpr const char* kAchievementsDeaf[] = {"InterfaceWidget_Achiev",    "InterfaceWidget_Bonus",
                                             "InterfaceWidget_Inventory", "InterfaceWidget_BtnHint",
                                             "InterfaceWidget_BtnGuide",  "InterfaceWidget_BtnMap",
                                             "InterfaceWidget_BtnMenu"};
// What fades out at the entry and back in on leaving.
constexpr const char* kFaded[] = {"InterfaceWidget_Inventory", "InterfaceWidget_BtnHint",
                                  "InterfaceWidget_BtnGuide", "InterfaceWidget_BtnMap",
                                  "InterfaceWidget_BtnMenu"};

}  // namespace

const Visit kAchievements{"assets/levels/menu/rm_achievements/audio/aud_rm_achievements_env",
                          kAchievementsDeaf, false};
const Visit kCollectables{"assets/levels/menu/rm_collectable/audio/aud_rm_collectable_env",
                          trophy::kHudWidgets};
const Visit kBonusPicture{"assets/levels/menu/rm_collectable2/audio/aud_rm_collectable2_env",
                          trophy::kHudWidgets};

bool inChapter(Context& ctx) {
  return !inMenuLevel(ctx);
}

void enter(Context& ctx, const Visit& visit) {
  calls::rm_achievements::setReturning(ctx, true);
  calls::interface_impl::dialogHintHide(ctx);
  // Has to come before the new ambience is started, or it would stop that as well.
  calls::cmn::stopAllEnv(ctx);
  calls::cmn::playAudio(ctx, chan::env, visit.ambience);
  if (!inChapter(ctx)) return;
  // Set again here: a room left for another trophy room (the bonus counter's way on from the
  // collectables) has cleared it in its `Close`, and the back key looks for it.
  calls::common_impl::setTrophyVisit(ctx, true);
  for (const char* w : visit.deafWidgets) calls::interface::widgetSetInput(ctx, w, false);
  for (const char* w : kFaded)
    calls::interface::widgetSetVisible(ctx, ctx.rt.global(w), false, true);
  ctx.pf.scene.setProp("int_inventory_impl", prop::input, false);
  ctx.pf.scene.setProp("int_taskpanel", prop::input, false);
}

// Acts only on a strip with an opacity of exactly 1. One that is already hidden or half
// transparent leaves no memo, so preClose() will not turn it opaque by mistake.
void hideBottomStrip(Context& ctx) {
  auto& scene = ctx.pf.scene;
  if (!scene.exists(kBottomStrip) || scene.getProp(kBottomStrip, prop::opacity).num(0) != 1) return;
  calls::port::setBottomStripMemo(ctx, 1);
  scene.setProp(kBottomStrip, prop::opacity, 0);
}

void leave(Context& ctx) {
  if (!inChapter(ctx)) {
    calls::room::switchTo(ctx, "rm_extra");
    return;
  }
  // Only the way back to a chapter clears the flag that enter() set; the way to the extras room
  // leaves it as it is.
  calls::rm_achievements::setReturning(ctx, false);
  calls::room::switchTo(ctx, calls::common::currentRoom(ctx));
}

// Fades the HUD back in while its input is still off; close() follows with the input.
void preClose(Context& ctx, const Visit& visit) {
  calls::interface_impl::popupAchievementHide(ctx);
  if (visit.stopAmbienceOnLeave) calls::cmn::stopAllEnv(ctx);
  if (inChapter(ctx))
    for (const char* w : kFaded)
      calls::interface::widgetSetVisible(ctx, ctx.rt.global(w), true, true);
  // A memo of 1 means that hideBottomStrip() hid the strip. It is reset to -1 first, so the strip
  // is restored once for each time it was hidden.
  if (ctx.pf.scene.exists(kBottomStrip) && calls::port::bottomStripMemo(ctx) == rt::Value(1)) {
    calls::port::setBottomStripMemo(ctx, -1);
    ctx.pf.scene.setProp(kBottomStrip, prop::opacity, 1);
  }
}

// Clears both flags in the menu level too, since enter() and the bonus way in are not undone
// anywhere else here; the input is only given back in a chapter.
void close(Context& ctx) {
  calls::common_impl::setTrophyVisit(ctx, false);
  calls::rm_achievements::setFromBonus(ctx, false);
  if (!inChapter(ctx)) return;
  // Also frees a room that was locked when the player came here from an open close-up item.
  calls::cmn::lockInput(ctx, false);
  for (const char* w : kAchievementsDeaf) calls::interface::widgetSetInput(ctx, w, true);
  // The task panel switches its own input on when it is next shown.
  ctx.pf.scene.setProp("int_inventory_impl", prop::input, true);
}

rt::Value tooltipEntry(const std::string& title, const std::string& text) {
  auto entry = rt::newTable({{"str_1", title}, {"str_2", text}});
  // Fills six keys, from color_r_1 to color_b_2, one colour for each of the two strings. All
  // channels at 1 give white.
  for (const char* c : {"color_r_", "color_g_", "color_b_"})
    for (const char* n : {"1", "2"}) entry->set(std::string(c) + n, 1);
  return rt::Value(entry);
}

}  // namespace qv::menu::trophy_room
