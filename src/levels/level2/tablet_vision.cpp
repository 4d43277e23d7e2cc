/*
 * Plays the vision video after the tablet puzzle's win and sends the player on to the ruins, with
 * two event flags deciding whether it is still owed. The pre-open and open steps work as a pair:
 * the first locks input and the second releases it just before the video, so a room that uses one
 * needs the other. The room left behind stays black until restoreRoomLeft finds it again by its
 * recorded name.
 */
#include "levels/level2/tablet_vision.h"

#include "levels/common/room_kit/room_kit.h"
#include "levels/level2/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"

namespace qv::level2 {

namespace {

constexpr const char* kVideo = "assets/levels/level2/inv_complex/inv_tabletphoto/vid_mind";
constexpr const char* kRuins = "rm_ruins";

}  // namespace

bool tabletVisionOwed(Context& ctx) {
  return kit::done(ctx, "win_tabletphoto") && !kit::done(ctx, "opn_ruins");
}

bool tabletVisionPreOpen(Context& ctx) {
  if (!tabletVisionOwed(ctx)) return false;
  calls::cmn::lockInput(ctx, true);
  return true;
}

bool tabletVisionOpen(Context& ctx) {
  if (!tabletVisionOwed(ctx)) return false;
  calls::cmn::stopAllEnv(ctx);
  calls::cmn::lockInput(ctx, false);
  playTabletVision(ctx);
  return true;
}

void playTabletVision(Context& ctx, bool achievementsHeld) {
  Context* c = &ctx;
  calls::cmn::playFullscreenVideo(
      ctx, kVideo,
      rt::trigger("level2.tablet_vision_end",
                  [c, achievementsHeld] {
                    if (achievementsHeld) calls::common_impl::pauseAchiev(*c, false);
                    // Read before gotoRoom, while the current room is still the one being left.
                    const rt::Value room = calls::common::currentRoom(*c);
                    if (auto inv = c->rt.module("inventory2")) inv->set("room_from_tablet", room);
                    if (room.isString() && c->pf.scene.exists(room.str()))
                      c->pf.scene.set(room.str(), rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
                    calls::cmn::gotoRoom(*c, kRuins);
                  }),
      mus("aud_vid_mind_mus"));
}

void restoreRoomLeft(Context& ctx) {
  auto inv = ctx.rt.module("inventory2");
  // Without the inventory module or a recorded room this is no string, and no tint is touched.
  const rt::Value room = inv ? inv->get("room_from_tablet") : rt::Value();
  if (room.isString() && ctx.pf.scene.exists(room.str()))
    ctx.pf.scene.set(room.str(), rt::Table{{prop::tint, rt::newList({1, 1, 1})}});
}

}  // namespace qv::level2
