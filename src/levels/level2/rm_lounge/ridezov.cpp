// Ridezov's thread through the lounge: the playing area's first scene and the card he holds out,
// his reaction to the prediction card, the joystick scene that offers the gamepad, the video
// game's after-scene into his first conversation, his pocket and the two items one click takes.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_lounge/rm_lounge.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"

namespace qv::level2::lounge {

namespace {

using kit::done;

constexpr const char* kRidezov = "anm_playingarea_ridezov";
constexpr const char* kHead = "anm_playingarea_ridezov_head";
constexpr const char* kHeadGroup = "obj_playingarea_ridezov_head";
constexpr const char* kTimer = "tmr_playingarea_timer";
constexpr const char* kSeen = "anm_lounge_playingarea_ridezov";
constexpr const char* kTensionMusic = "aud_tension_pluck_mus";
// The music plays once; the background music comes back after it.
constexpr double kTensionMusicTime = 96;
constexpr double kGroupFade = 0.5;
constexpr double kPocketFade = 0.4;
constexpr double kFirstPause = 1;
constexpr double kFirstLine = 5.8;
constexpr double kJoystickLine = 5.4;

// His line with its lip-sync clip in the head group, the still head hidden meanwhile.
kit::Step speak(const char* line, const char* voice, const char* clip) {
  return kit::run([line, voice, clip](Context& ctx) {
    auto& s = ctx.pf.scene;
    calls::cmn::showDlgBbt(ctx, line);
    calls::cmn::playAudio(ctx, chan::voc, voc(voice));
    if (s.exists(clip)) {
      if (s.exists(kHeadGroup)) s.attach(clip, kHeadGroup);
      ctx.pf.video.play(clip, rt::Value());
    }
    if (s.exists(kHead)) s.set(kHead, rt::Table{{prop::opacity, 0}});
  });
}

// The line is over: the text goes, the clip with it, the still head comes back.
kit::Step lineEnds(const char* effect, const char* clip) {
  return kit::run([effect, clip](Context& ctx) {
    auto& s = ctx.pf.scene;
    calls::widgets::blackbartextHide(ctx);
    playSfx(ctx, effect);
    if (s.exists(clip)) s.remove(clip);
    if (s.exists(kHead)) s.set(kHead, rt::Table{{prop::opacity, 1}});
  });
}

void firstScene(Context& ctx) {
  calls::cmn::setEventDone(ctx, "opn_playingarea");
  playSfx(ctx, "aud_zz_playingarea_anim_1");
  constexpr const char* kClip = "vid_playingarea_ridezov_lipsync_1";
  Context* c = &ctx;
  kit::chain(ctx,
             {kit::wait(kTimer, kFirstPause), kit::play(kRidezov, "func_ridezov_turn"),
              speak("playingarea_ridezov_voc_1", "aud_2lvl_ridezov_1_voc", kClip),
              kit::run([](Context& x) { kit::playFree(x, kRidezov, "func_ridezov_anm"); }),
              kit::wait(kTimer, kFirstLine), lineEnds("aud_zz_playingarea_anim_2", kClip),
              kit::play(kRidezov, "func_ridezov_get_card")},
             [c] {
               calls::cmn::callEventHandler(*c, "opn_playingarea");
               kit::playFree(*c, kRidezov, "func_ridezov_anm2");
               calls::cmn::lockInput(*c, false);
             });
}

void joystickScene(Context& ctx) {
  calls::cmn::setEventDone(ctx, "opn_playingareawithcard");
  constexpr const char* kClip = "vid_playingarea_ridezov_lipsync_2";
  Context* c = &ctx;
  kit::chain(ctx,
             {speak("playingarea_ridezov_voc_2", "aud_2lvl_ridezov_2_voc", kClip),
              kit::wait(kTimer, kJoystickLine), lineEnds("aud_zz_playingarea_anim_3", kClip),
              kit::play(kRidezov, "func_ridezov_get_joystick")},
             [c] {
               calls::cmn::callEventHandler(*c, "opn_playingareawithcard");
               calls::cmn::lockInput(*c, false);
               // The part has put him in the joystick's cycle.
               kit::playFree(*c, kRidezov);
             });
}

void takeCard(Context& ctx) {
  calls::cmn::setEventDone(ctx, "get_fortunetellerboothcard");
  calls::cmn::callEventHandler(ctx, "get_fortunetellerboothcard");
  calls::cmn::lockInput(ctx, true);
  kit::playTakeSound(ctx);
  Context* c = &ctx;
  kit::chain(ctx, {kit::play(kRidezov, "func_ridezov_get_card2")}, [c] {
    // Back at his game's first frame, as a loaded game shows him until the zone opens again.
    if (c->pf.scene.exists(kRidezov))
      c->pf.scene.set(kRidezov,
                      rt::Table{{prop::sequence, "func_ridezov_playing"}, {prop::frame, 0}});
    calls::common::closeSubRoom(*c);
    calls::cmn::lockInput(*c, false);
  });
}

void openPocket(Context& ctx) {
  calls::cmn::lockInput(ctx, true);
  playSfx(ctx, "aud_rm_lounge_dialog_2");
  Context* c = &ctx;
  kit::chain(
      ctx,
      {kit::alongside(kit::fade("spr_lounge_dialog_ridezov1_pocket_1", 1, 0, kPocketFade, 2)),
       kit::fade("spr_lounge_dialog_ridezov1_pocket_2", 0, 1, kPocketFade, 2)},
      [c] {
        calls::cmn::setEventDone(*c, "clk_ridezovspocket");
        calls::cmn::callEventHandler(*c, "clk_ridezovspocket");
        calls::cmn::lockInput(*c, false);
      });
}

constexpr const char* kAccessCard = "get_lvl2accesscard";
constexpr const char* kTiePin = "get_tiepin";

// One click takes both items: the first taken hands over to the other, whose finishing step
// plays the take sound and fades the figure out once.
void takeFromPocket(Context& ctx, const std::string& item) {
  if (done(ctx, item)) return;
  const std::string other = item == kAccessCard ? kTiePin : kAccessCard;
  calls::cmn::setEventDone(ctx, item);
  calls::cmn::callEventHandler(ctx, item + "_inv");
  calls::cmn::callEventHandler(ctx, item + "_mid");
  if (!done(ctx, other)) {
    calls::cmn::callEventHandler(ctx, item + "_end");
    takeFromPocket(ctx, other);
    return;
  }
  calls::cmn::lockInput(ctx, true);
  kit::playTakeSound(ctx);
  Context* c = &ctx;
  kit::chain(ctx, {kit::fade(kDialog, 1, 0, kGroupFade)}, [c, item] {
    calls::cmn::lockInput(*c, false);
    calls::cmn::callEventHandler(*c, item + "_end");
    calls::common_impl::setCurrentDialog(*c, "");
    if (item == kAccessCard) calls::interface_impl::showGlobalTask(*c);
  });
}

}  // namespace

bool dialogueMarked(Context& ctx) {
  return done(ctx, "clk_takegamepad") && !(done(ctx, kAccessCard) && done(ctx, kTiePin));
}

void playingAreaPreOpen(Context& ctx) {
  if (!done(ctx, "opn_playingarea")) {
    calls::cmn::lockInput(ctx, true);
  } else if (!done(ctx, "get_fortunetellerboothcard")) {
    kit::playFree(ctx, kRidezov, "func_ridezov_anm2");
  } else if (!done(ctx, "get_predictioncard")) {
    kit::playFree(ctx, kRidezov, "func_ridezov_playing");
  } else if (!done(ctx, "opn_playingareawithcard")) {
    calls::cmn::lockInput(ctx, true);
    kit::playFree(ctx, kRidezov, "func_ridezov_anm");
  }
}

void playingAreaOpen(Context& ctx) {
  if (!done(ctx, "opn_playingarea"))
    firstScene(ctx);
  else if (done(ctx, "get_predictioncard") && !done(ctx, "opn_playingareawithcard"))
    joystickScene(ctx);
}

void withCardScene(Context& ctx) {
  calls::cmn::setEventDone(ctx, "opn_loungewithcard");
  Context* c = &ctx;
  kit::chain(ctx, {kit::play(kSeen, "func_ridezovl")}, [c] {
    calls::cmn::lockInput(*c, false);
    calls::cmn::callEventHandler(*c, "opn_loungewithcard");
    calls::cmn::showBbt(*c, "lounge_after_ridezov_anim");
    kit::playFree(*c, kSeen, "func_ridezov1_ckl");
  });
}

void afterGameScene(Context& ctx, std::function<void()> talk) {
  calls::cmn::setEventDone(ctx, "opn_loungeaftermg");
  calls::cmn::playMusicOnce(ctx, common_audio::path(kTensionMusic), kTensionMusicTime);
  auto& s = ctx.pf.scene;
  if (s.exists(kDialog)) s.attach(kDialog, kRoom);
  kit::chain(ctx, {kit::fade(kDialog, 0, 1, kGroupFade)}, std::move(talk));
}

void installRidezov(Context& ctx, const rt::Binder& op) {
  Context* c = &ctx;
  op("get_fortunetellerboothcard", [c] { takeCard(*c); });
  op("clk_ridezovspocket", [c] { openPocket(*c); });
  op(kAccessCard, [c] { takeFromPocket(*c, kAccessCard); });
  op(kTiePin, [c] { takeFromPocket(*c, kTiePin); });
}

}  // namespace qv::level2::lounge
