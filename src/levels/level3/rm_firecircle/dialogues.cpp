// The fire circle's dialogues on the character conversation: the guardian's two lines on one strip
// (before the card game, whose table its end opens, and after it, whose end is the fire
// crossing) and the three lines of the guardian and Zediza, with her lip-sync in the second.
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_firecircle/rm_firecircle.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"

namespace qv::level3::firecircle {

namespace {

constexpr const char* kGuardianTimer = "tmr_firecircle_dialog_guardian3_timer";
// The length of a fade from 1 to 1, which changes nothing on screen and serves as a pause.
constexpr double kHold = 0.5;
constexpr double kGuardianFade = 0.5;
constexpr double kLastFade = 0.6;

// Both phrases close the conversation because each is a dialogue of its own: guardian(n) starts at
// phrase n, and the strip does not run on from the first to the second.
talk::Config guardianConfig() {
  return talk::Config{.module = kRoom,
                      .place = "firecircle",
                      .speaker = "guardian3",
                      .head = "anm_firecircle_dialog_guardian3_head",
                      .timer = kGuardianTimer,
                      .phrases = {{.line = "dlg_guardian3_phrase_1",
                                   .voice = level3::voc("aud_3lvl_guardian_4_voc"),
                                   .cutVoice = false,
                                   .closes = true},
                                  {.line = "dlg_guardian3_phrase_2",
                                   .voice = level3::voc("aud_3lvl_guardian_5_voc"),
                                   .cutVoice = false,
                                   .closes = true,
                                   .skip = "skip_dlg_guardian3_2"}}};
}

// Here the three phrases form one dialogue started at phrase 1, and only the third closes it. The
// second carries the lip-sync clip with its timer, and the third stops that timer, so continuing
// early does not leave it running.
talk::Config lastConfig() {
  return talk::Config{
      .module = kRoom,
      .place = "firecircle",
      .speaker = "guardianandzediza",
      .headGroup = "obj_firecircle_dialog_guardianandzediza_zediza_head",
      .head = kZedizaHead,
      .timer = kLastTimer,
      .phrases = {{.line = "dlg_guardianandzediza_phrase_1",
                   .voice = level3::voc("aud_3lvl_guardian_6_voc"),
                   .cutVoice = false},
                  {.line = "dlg_guardianandzediza_phrase_2",
                   .voice = level3::voc("aud_3lvl_zediza_7_voc"),
                   .lipsync = kLipsync,
                   .lipsyncInHead = true,
                   .head = 0,
                   .timer = kLipsyncTime},
                  // The clip the timer may already have taken goes here at the latest.
                  {.line = "dlg_guardianandzediza_phrase_3",
                   .voice = level3::voc("aud_3lvl_guardian_7_voc"),
                   .dropBefore = kLipsync,
                   .head = 1,
                   .extra = [](Context& ctx) { ctx.pf.timers.stop(kLastTimer); },
                   .closes = true}}};
}

}  // namespace

Dialogues::Dialogues(Context& ctx, Endings endings)
    : ctx_(ctx),
      endings_(std::move(endings)),
      guardian_(std::make_shared<talk::Conversation>(ctx, guardianConfig())),
      last_(std::make_shared<talk::Conversation>(ctx, lastConfig())) {}

void Dialogues::install(const rt::Binder& op) {
  // The callbacks hold a weak pointer because this object owns the conversations that keep them; a
  // strong one would make the two keep each other alive. The object must already be in a
  // shared_ptr when install() runs, or the pointer is empty and the callbacks do nothing.
  std::weak_ptr<Dialogues> weak = weak_from_this();
  guardian_->bind(op);
  last_->bind(op);
  guardian_->onClose([weak](int phrase) {
    if (auto me = weak.lock()) me->guardianCloses(phrase, false);
  });
  last_->onClose([weak](int) {
    if (auto me = weak.lock()) me->lastCloses(false);
  });
  // Each skip counts only while its own line is on screen.
  auto guardianSkip = [weak](int phrase) {
    // With phrase 2 on screen, "skip_dlg_guardian3" asks for phrase 1 and returns here. A skip
    // that matches runs the same closing as a continue, but with the skipped flag set.
    auto me = weak.lock();
    if (!me || me->guardian_->current() != phrase) return;
    me->guardian_->skip();
    me->guardianCloses(phrase, true);
  };
  op("skip_dlg_guardian3", [guardianSkip] { guardianSkip(1); });
  op("skip_dlg_guardian3_2", [guardianSkip] { guardianSkip(2); });
  op("skip_dlg_guardianandzediza", [weak] {
    auto me = weak.lock();
    // Any line on screen will do, since this one skip covers the whole three-line dialogue; 0
    // means that none is running.
    if (!me || me->last_->current() == 0) return;
    me->last_->skip();
    me->lastCloses(true);
  });
}

void Dialogues::guardian(int n) {
  // The strip has just these two dialogues, so other numbers start nothing.
  if (n != 1 && n != 2) return;
  guardian_->start(n);
}

void Dialogues::guardianAndZediza() {
  last_->start(1);
}

// Phrase 1 ends by opening the table with its sound, phrase 2 by holding or fading the guardian.
// What follows waits for that ending to finish.
void Dialogues::guardianCloses(int n, bool skipped) {
  talk::Ending e;
  if (n == 1) {
    e.effect = level3::sfx("aud_rm_firecircle_guard_desk");
    e.animation = {kit::play(kBody, "func_table_opn")};
  } else {
    // Continued, the guardian stays a moment; skipped, he fades at once.
    e.animation = {skipped ? kit::fade(kGuardianDialog, 1, 0, kGuardianFade)
                           : kit::fade(kGuardianDialog, 1, 1, kHold)};
  }
  // The captured shared pointer keeps this object alive until the ending has played, as the
  // callback uses its members.
  guardian_->end(e, skipped, [this, keep = shared_from_this(), n] {
    calls::common_impl::setCurrentDialog(ctx_, "");
    // The second dialogue goes straight into the crossing and does not unlock input on the way.
    if (n == 2) {
      endings_.crossing();
      return;
    }
    calls::cmn::lockInput(ctx_, false);
    calls::cmn::showBbt(ctx_, "firecircle_after_dialog");
    // The event's end part swaps the plain body for the one with the table, so it runs before the
    // switch to the card game.
    calls::cmn::callEventHandler(ctx_, "clk_onguardian_end");
    endings_.toGame();
  });
}

void Dialogues::lastCloses(bool skipped) {
  talk::Ending e{.animation = {kit::fade(kLastDialog, 1, 0, kLastFade)}};
  last_->end(e, skipped, [this, keep = shared_from_this()] {
    // This end part deletes both dialogue groups, so it has to wait until the last one has faded
    // out.
    calls::cmn::callEventHandler(ctx_, "opn_firecircleaftermg_end");
    calls::common_impl::setCurrentDialog(ctx_, "");
    calls::cmn::lockInput(ctx_, false);
    endings_.outro();
  });
}

}  // namespace qv::level3::firecircle
