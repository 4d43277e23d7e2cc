// The lab's two conversations of Arthur and Darina, each of two phrases: the first ends with
// Darina holding the machine key out, the second with the waiting cut scene and the way into the
// observation scene.
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_arthurslab/rm_arthurslab.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/cutscene.h"
#include "shared/calls/interface_impl.h"
#include "shared/common_audio.h"

namespace qv::level4::arthurslab {

namespace {

constexpr double kFadeIn = 0.5;
constexpr double kLeaveFade = 0.6;
constexpr const char* kTalkMusic = "aud_talk_1_mus";
constexpr double kTalkMusicTime = 63;

// Conversations 1 and 2 have their scene groups named in the header, because the room uses the
// first one's name too, both for current_dialog and when Darina leaves.
std::string group(int n) {
  return n == 1 ? kDialog1 : kDialog2;
}
std::string stem(int n) {
  return "darinaandarthur" + std::to_string(n);
}
// The event that marks conversation n as held. The room's open reads the same two names to choose
// between the first conversation, the second and the replayed cut scene.
const char* flag(int n) {
  return n == 1 ? "opn_arthurslab" : "opn_arthurslabdlg";
}

// Builds conversation n from its stem. For n = 1 the stem is darinaandarthur1, so the first line
// is dlg_darinaandarthur1_phrase_1 and the timer is tmr_arthurslab_dialog_darinaandarthur1_timer.
// The constructor hands this function to talk::numbered, which makes both conversations from it.
talk::Config config(int n) {
  const std::string g = group(n);
  const std::string s = stem(n);
  const std::string arthur = "anm_arthurslab_dialog_" + s + "_arthur_head";
  // Darina's head is the conversation's still head; Arthur's comes back with it whenever a
  // mouth stops, and stays while she speaks.
  talk::Config c{.module = kRoom,
                 .place = "arthurslab",
                 .speaker = s,
                 .headGroup = g + "_darina_head",
                 .head = "anm_arthurslab_dialog_" + s + "_darina_head",
                 .alsoHeads = {arthur},
                 .timer = "tmr_arthurslab_dialog_" + s + "_timer"};
  // Arthur opens both conversations and Darina closes them. His voice files go from 1 to 3 because
  // the locker's first opening plays aud_4lvl_arthur_2_voc.
  c.phrases = {
      {.line = "dlg_" + s + "_phrase_1",
       .voice = level4::voc(n == 1 ? "aud_4lvl_arthur_1_voc" : "aud_4lvl_arthur_3_voc"),
       .cutVoice = false,
       .lipsync = "vid_arthurslab_dialog_" + s + "_lipsync1",
       .timer = n == 1 ? 12.0 : 5.0},
      {.line = "dlg_" + s + "_phrase_2",
       .voice = level4::voc(n == 1 ? "aud_4lvl_darina_1_voc" : "aud_4lvl_darina_2_voc"),
       .dropBefore = "vid_arthurslab_dialog_" + s + "_lipsync1",
       .lipsync = "vid_arthurslab_dialog_" + s + "_lipsync2",
       .lipsyncInHead = true,
       .head = 0,
       .timer = n == 1 ? 11.0 : 9.2,
       .extra =
           [arthur](Context& ctx) {
             // The name is captured by copy, since this function's locals are gone by the time the
             // phrase runs the lambda.
             kit::put(ctx, arthur, {{prop::opacity, 1}});
           },
       .closes = true},
  };
  return c;
}

// Wraps the cut scene as a chain step: next is handed over as the scene's end, so whatever follows
// in the chain waits until the scene is over.
kit::Step waitingScene() {
  return [](Context& ctx, std::function<void()> next) { playWaiting(ctx, std::move(next)); };
}

}  // namespace

// The continuation is wrapped in a named trigger, which is the form playCutScene is given its end
// in. The animation comes from the parking lot's assets, not from this room's.
void playWaiting(Context& ctx, std::function<void()> after) {
  const rt::Value end = rt::trigger("rm_arthurslab.waiting_end", std::move(after));
  calls::common_impl::playCutScene(
      ctx, "waiting", "assets/levels/level4/rm_lvl4parkinglot/anm_rm_lvl4parkinglot_anm",
      "func_anm", rt::newList({0.2}), end, level4::mus("aud_vid_waiting_mus"),
      level4::voc("aud_vid_waiting_voc"));
}

void toObservation(Context& ctx) {
  // The tint goes to black before the room change is asked for, so the lab is already dark when
  // the change starts.
  ctx.pf.scene.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
  calls::cmn::gotoRoom(ctx, kObservation);
}

// The handlers are bound in install and not here, because weak_from_this yields nothing until a
// shared_ptr owns the object. The room therefore creates it with make_shared.
Dialogues::Dialogues(Context& ctx) : ctx_(ctx), talk_(talk::numbered<2>(ctx, config)) {}

void Dialogues::install(const rt::Binder& op) {
  // The handlers hold the object weakly: they do not keep it alive, and a call that comes after it
  // is gone does nothing.
  talk::bindNumbered(op, talk_, [weak = weak_from_this()](int n, bool skipped) {
    if (auto me = weak.lock()) me->closes(n, skipped);
  });
}

void Dialogues::begin(int n) {
  // Any other number is dropped before it can reach talk_[n - 1], which has two entries.
  if (n != 1 && n != 2) return;
  // The event is set before the fade, so a conversation counts as held from its start. Leaving
  // halfway and coming back leads on to the key phase or to the cut scene, not to the same
  // conversation again.
  calls::cmn::setEventDone(ctx_, flag(n));
  const std::string g = group(n);
  if (ctx_.pf.scene.exists(g)) ctx_.pf.scene.attach(g, kRoom);
  // Phrase 1 starts when the 0.5 s fade is over. The shared pointer keeps the object alive until
  // then.
  kit::chain(ctx_, {kit::fade(g, 0, 1, kFadeIn)},
             [me = shared_from_this(), n] { me->talk_[n - 1]->start(1); });
  if (n == 1) calls::cmn::playMusicOnce(ctx_, common_audio::path(kTalkMusic), kTalkMusicTime);
}

void Dialogues::closes(int n, bool skipped) {
  talk::Ending e{.event = flag(n)};
  if (n == 1) {
    e.effect = level4::sfx("aud_rm_arthurslab_take_stuff_darina");
    e.animation = {
        kit::play("anm_arthurslab_dialog_darinaandarthur1_darina_body", "func_darina_gives_key")};
    e.afterText = "arthurslab_after_dialog";
    e.afterFigure = kKeyBody;
  } else {
    // The group fades first, then the lock is lifted and the ambience stopped before the cut scene
    // plays. The room's open makes the same two calls before its replay.
    e.animation = {kit::fade(kDialog2, 1, 0, kLeaveFade), kit::run([](Context& ctx) {
                     calls::cmn::lockInput(ctx, false);
                     calls::cmn::stopAllEnv(ctx);
                     level4::playSfx(ctx, "aud_zediza_anim_car_outside");
                   }),
                   waitingScene()};
  }
  // The lambda uses this, and keep holds the object until the ending has run. For n = 2 the cut
  // scene is a step of the animation above, so the move to the observation scene is asked for
  // after it.
  talk_[n - 1]->end(e, skipped, [this, keep = shared_from_this(), n] {
    if (n == 1) {
      // The key phase: current_dialog stays set until the key is taken.
      calls::interface_impl::showGlobalTask(ctx_);
      calls::cmn::lockInput(ctx_, false);
      return;
    }
    toObservation(ctx_);
    calls::common_impl::setCurrentDialog(ctx_, "");
  });
}

}  // namespace qv::level4::arthurslab
