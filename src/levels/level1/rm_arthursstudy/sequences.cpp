/*
 * Plays the study's longer scripted moments and keeps the state of the desk's artifact list. The
 * sequences are chains of steps or fullscreen videos whose end callbacks run the event's handlers;
 * arthurSitsDown and scare also release the input lock that their callers have taken.
 * useActivatedMagicBall leads through its video into memories and from there to
 * startArthurDialogue2. The scroll_is_open field in the room's module table tells the desk's hooks
 * whether the list lies open.
 */
#include "levels/level1/rm_arthursstudy/sequences.h"

#include <string>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_arthursstudy/dialogue2.h"
#include "levels/level1/rm_arthursstudy/rm_arthursstudy.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"

namespace qv::level1::arthursstudy {

namespace {

constexpr const char* kVideos = "assets/levels/level1/rm_arthursstudy/";
const std::string kMusic = level1::mus("");
constexpr const char* kChair = "obj_arthursstudy_chair";
constexpr const char* kDialog = "obj_arthursstudy_dialog_arthur2";
constexpr const char* kList = "obj_arthursdesk_note_2";
constexpr const char* kMail = "obj_arthursdesk_note_1";
constexpr const char* kLayers[] = {"obj_arthursdesk_layer_1_2", "obj_arthursdesk_layer_2_2"};
// Hidden while Arthur's memories and dialogue play, in this order.
constexpr const char* kWidgets[] = {"InterfaceWidget_Inventory", "InterfaceWidget_BtnHint",
                                    "InterfaceWidget_BtnGuide", "InterfaceWidget_BtnMenu",
                                    "InterfaceWidget_BtnMap"};

void unlock(Context& ctx) {
  calls::cmn::lockInput(ctx, false);
}

// A video's end: the function the player calls when it ends or is skipped.
rt::Value after(const char* name, std::function<void(Context&)> f, Context& ctx) {
  // ctx is kept by address, so it must outlive the video.
  return rt::trigger(name, [c = &ctx, f = std::move(f)] { f(*c); });
}

// The desk's two layers zoom towards the screamer and back.
kit::Step zoom(const char* layer, bool in, int firstPositionCode) {
  // Zooming in goes from scale 1 to 1.2 and from (0, 0) to (70, 50) in 0.5 seconds; zooming out
  // runs the same values backwards. The scale runs without a callback beside the position track,
  // whose end calls next, so the two must keep the same length for the step to end with both.
  const double from = in ? 0 : 1, to = in ? 1 : 0;
  const int code = in ? 1 : 2;
  return [=](Context& ctx, std::function<void()> next) {
    const double s0 = 1 + 0.2 * from, s1 = 1 + 0.2 * to;
    ctx.pf.anim.animate(layer, pf::Channel::Scale, {{0, code, {s0, s0}}, {0.5, code, {s1, s1}}},
                        false, {});
    kit::chain(ctx,
               {kit::track(layer, "position",
                           {{0, firstPositionCode, {70 * from, 50 * from}},
                            {0.5, code, {70 * to, 50 * to}}})},
               std::move(next));
  };
}

void memories(Context& ctx) {
  calls::cmn::setEventDone(ctx, "use_activatedmagicball");
  calls::cmn::callEventHandler(ctx, "use_activatedmagicball_inv2");
  auto& scene = ctx.pf.scene;
  scene.setProp("spr_arthursstudy_dialog_arthur2_continue", prop::x,
                ctx.pf.display.info().wide_screen ? 1060 : 885);
  for (const char* w : kWidgets) {
    const rt::Value widget = ctx.rt.global(w);
    calls::interface::widgetSetVisible(ctx, widget, false, true);
    calls::interface::widgetSetInput(ctx, widget, false);
  }
  scene.setProp("int_inventory", prop::input, false);
  calls::cmn::playMusicOnce(ctx, common_audio::path("aud_talk_1_mus"), 63);
  scene.attach(kDialog, kRoom);
  // The strip starts once the group has faded in. The group stays up after the dialogue, and the
  // room's takeMirror fades it out.
  kit::chain(ctx, {kit::fade(kDialog, 0, 1, 0.5)}, [c = &ctx] { startArthurDialogue2(*c); });
}

}  // namespace

void arthurSitsDown(Context& ctx) {
  // Marked first: the wardrobe's close hook and the room's open both test this flag, so neither
  // can start the scene again.
  calls::cmn::setEventDone(ctx, "opn_arthursstudyarthur");
  level1::playSfx(ctx, "aud_rm_arthursstudy_arthur_sit");
  ctx.pf.scene.attach(kChair, kRoom);
  kit::chain(ctx,
             {kit::fade(kChair, 0, 1, 0.5), kit::run([](Context& c) {
                c.pf.scene.setProp("obj_arthursstudy_chair_1", prop::opacity, 0);
                c.pf.scene.setProp("obj_arthursstudy_chair_2", prop::opacity, 1);
              }),
              kit::play("anm_arthursstudy_chair_arthur1"), kit::fade(kChair, 1, 0, 0.5)},
             [c = &ctx] {
               unlock(*c);
               calls::cmn::showBbt(*c, "arthursstudy_arthur");
               calls::cmn::callEventHandler(*c, "opn_arthursstudyarthur");
               calls::interface_impl::showGlobalTask(*c);
             });
}

void outsideCutScene(Context& ctx) {
  calls::cmn::stopAllEnv(ctx);
  calls::cmn::playFullscreenVideo(
      ctx, std::string(kVideos) + "vid_outside",
      after(
          "rm_arthursstudy.outside_end",
          [](Context& c) {
            calls::cmn::callEventHandler(c, "opn_arthursdeskmedallion");
            // Keeps the study from showing between the video and the alley. The room's preOpen
            // sets the tint back to white once win_lookintopast is done.
            c.pf.scene.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
            calls::cmn::gotoRoom(c, "rm_alley");
          },
          ctx),
      std::string(kMusic) + "aud_vid_outside_mus");
}

// Expects the caller to have locked the input, stopped the music and marked the event; the
// handlers run here at the end.
void scare(Context& ctx) {
  level1::playSfx(ctx, "aud_zz_arthursdesk_scare");
  // A chain runs its steps in turn, so each layer gets its own for the two to move together.
  for (const char* layer : kLayers) kit::chain(ctx, {zoom(layer, true, 1)}, {});
  kit::chain(ctx,
             {kit::play("anm_arthursdesk_screamer"), kit::run([](Context& c) {
                // The zoom out starts when the screamer has finished and runs beside the vase
                // animation.
                kit::chain(c, {zoom(kLayers[0], false, 2)}, {});
                kit::chain(c, {zoom(kLayers[1], false, 0)}, {});
              }),
              kit::play("anm_arthursdesk_vase")},
             [c = &ctx] {
               unlock(*c);
               calls::cmn::callEventHandler(*c, "opn_arthursdeskscare");
               calls::cmn::showBbt(*c, "arthursdesk_after_scare");
               calls::cmn::playMusicOnce(*c, common_audio::path("aud_tension_1_mus"), 85);
             });
}

void useActivatedMagicBall(Context& ctx) {
  // A miss goes to wrongApply and leaves the event unmarked; after a hit, memories marks it when
  // the video has ended.
  if (!calls::cmn::applyObj(ctx, "inv_activatedmagicball",
                            "obj_arthursstudy_use_activatedmagicball"))
    return calls::cmn::wrongApply(ctx);
  calls::cmn::callEventHandler(ctx, "use_activatedmagicball_inv");
  calls::cmn::callEventHandler(ctx, "use_activatedmagicball_beg");
  unlock(ctx);
  calls::cmn::stopAllEnv(ctx);
  calls::cmn::playFullscreenVideo(ctx, std::string(kVideos) + "vid_arthursmemories",
                                  after("rm_arthursstudy.memories", memories, ctx),
                                  std::string(kMusic) + "aud_vid_arthursmemories_mus");
}

bool scrollIsOpen(Context& ctx) {
  return moduleField(ctx, kRoom, "scroll_is_open").truthy();
}

void setScrollIsOpen(Context& ctx, bool open) {
  if (auto t = ctx.rt.module(kRoom)) t->set("scroll_is_open", open);
}

void openArtifactList(Context& ctx) {
  kit::setHintField(ctx, "get_artifactlist", "get_obj", "spr_arthursdesk_artifactlist");
  setScrollIsOpen(ctx, true);
  // Input is locked for the 0.3 seconds of the fade, so the list cannot be pressed while half
  // visible.
  calls::cmn::lockInput(ctx, true);
  common_audio::playSfx(ctx, "aud_game_paper_1");
  ctx.pf.scene.setProp(kList, prop::input, true);
  kit::chain(ctx, {kit::fade(kList, 0, 1, 0.3)}, [c = &ctx] {
    calls::cmn::showBbt(*c, kList);
    unlock(*c);
  });
}

void putAwayArtifactList(Context& ctx, double seconds) {
  setScrollIsOpen(ctx, false);
  ctx.pf.scene.setProp(kList, prop::input, false);
  // A list that was never laid open has nothing to fade.
  if (ctx.pf.scene.getProp(kList, prop::opacity).num() > 0)
    kit::chain(ctx, {kit::fade(kList, 1, 0, seconds)}, {});
}

void openMail(Context& ctx) {
  // Cleared again by closeDeskNote and by the desk's close hook, so both ways out of the note
  // reset it.
  calls::common_impl::setHintKeepsNote(ctx, true);
  calls::cmn::showNote(ctx, kMail);
}

void closeDeskNote(Context& ctx) {
  calls::cmn::closeNote(ctx, true);
  calls::common_impl::setHintKeepsNote(ctx, false);
  // The first close leads to the scare. The event is marked before the 0.3 second wait, and the
  // lock holds until scare ends. Shutting the desk with the mail still open does not pass through
  // here, so the desk's open hook catches up on the scare next time.
  if (calls::cmn::isEventDone(ctx, "opn_arthursdeskscare")) return;
  calls::cmn::lockInput(ctx, true);
  calls::cmn::stopAllMus(ctx);
  calls::cmn::setEventDone(ctx, "opn_arthursdeskscare");
  kit::chain(ctx, {kit::wait("tmr_arthursdesk_timer", 0.3)}, [c = &ctx] { scare(*c); });
}

}  // namespace qv::level1::arthursstudy
