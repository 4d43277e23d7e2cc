// Ridezov's first conversation in the lounge. Phrase 1 ends by the continue or by the end of
// Rick's sequence, whichever comes first; the hand-over hides the strip, and phrase 2 is spoken
// over phrase 1's voice and ends the conversation two seconds later.
#include "levels/common/room_kit/room_kit.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_lounge/rm_lounge.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/widgets.h"
#include "shared/interface/widget_kit.h"

namespace qv::level2::lounge {

namespace {

constexpr const char* kBody = "anm_lounge_dialog_ridezov1_body";
constexpr const char* kBody2 = "anm_lounge_dialog_ridezov1_body_2";
constexpr const char* kHead = "anm_lounge_dialog_ridezov1_head";
constexpr const char* kRick = "anm_lounge_dialog_ridezov1_rick";
constexpr const char* kTimer = "tmr_lounge_dialog_ridezov1_timer";
constexpr const char* kTogether = "func_rick_and_ridezov";
constexpr const char* kEndEvent = "opn_loungeaftermg";
constexpr const char* kAfterText = "lounge_after_dialog";
constexpr double kHandOverPause = 2;

talk::Config ridezov1() {
  talk::Config c{.module = kRoom,
                 .place = "lounge",
                 .speaker = "ridezov1",
                 .headGroup = "obj_lounge_dialog_ridezov1_head",
                 .head = kHead,
                 .timer = kTimer};
  c.phrases = {
      {.line = "dlg_ridezov1_phrase_1",
       .voice = level2::voc("aud_2lvl_ridezov_3_voc"),
       .cutVoice = false,
       .lipsync = "vid_lounge_dialog_ridezov1_lipsync1",
       .timer = 5,
       .extra = [](Context& ctx) { playSfx(ctx, "aud_rm_lounge_dialog_1"); },
       .closes = true},
      {.line = "dlg_ridezov1_phrase_2",
       .voice = level2::voc("aud_2lvl_zediza_6_voc"),
       .cutVoice = false,
       .timer = kHandOverPause,
       .byTimer = true},
  };
  return c;
}

}  // namespace

Ridezov1::Ridezov1(Context& ctx)
    : ctx_(ctx), talk_(std::make_shared<talk::Conversation>(ctx, ridezov1())) {}

void Ridezov1::install(const rt::Binder& op) {
  talk_->bind(op);
  std::weak_ptr<Ridezov1> weak = weak_from_this();
  talk_->onClose([weak](int) {
    if (auto me = weak.lock()) me->handOver();
  });
  talk_->onTimerEnd([weak](int) {
    if (auto me = weak.lock()) me->ends();
  });
  op("dialog_ridezov1_beg", [weak] {
    if (auto me = weak.lock()) me->begin();
  });
  op("skip_dlg_ridezov1", [weak] {
    if (auto me = weak.lock()) me->skip();
  });
}

// The caller holds the lock; the conversation releases it.
void Ridezov1::begin() {
  handedOver_ = false;
  skipped_ = false;
  talk_->start(1);
  kit::chain(ctx_, {kit::play(kRick)}, [keep = shared_from_this()] { keep->rickEnds(); });
}

void Ridezov1::rickEnds() {
  if (!skipped_) return handOver();
  // The skip let Rick finish; the two of them then close the scene.
  ctx_.pf.scene.set(kRick, rt::Table{{prop::opacity, 0}});
  kit::chain(ctx_, {kit::play(kBody, kTogether)}, [this, keep = shared_from_this()] {
    calls::cmn::lockInput(ctx_, false);
    calls::common_impl::setCurrentDialog(ctx_, kDialog);
    calls::cmn::callEventHandler(ctx_, kEndEvent);
    calls::cmn::showBbt(ctx_, kAfterText);
    ctx_.pf.scene.setProp(kBody2, prop::frame, 0);
  });
}

// Runs once, on the first of its two triggers. Phrase 1's video plays out under the still head.
void Ridezov1::handOver() {
  if (handedOver_ || skipped_) return;
  handedOver_ = true;
  talk_->releaseLipsync();
  calls::common_impl::characterDialogButtonsHide(ctx_);
  std::weak_ptr<Ridezov1> weak = weak_from_this();
  widget::kit::armTimer(ctx_, kTimer, kHandOverPause,
                        rt::trigger("rm_lounge.ridezov1_phrase_2",
                                    [weak] {
                                      if (auto me = weak.lock()) me->talk_->say(2);
                                    }),
                        kRoom);
  auto& s = ctx_.pf.scene;
  if (s.exists(kHead)) s.set(kHead, rt::Table{{prop::opacity, 1}});
  if (s.exists(kRick)) s.set(kRick, rt::Table{{prop::opacity, 0}});
  kit::playFree(ctx_, kBody, kTogether);
}

void Ridezov1::ends() {
  calls::widgets::blackbartextHide(ctx_);
  calls::interface::interfaceSetInput(ctx_, true);
  calls::cmn::callEventHandler(ctx_, kEndEvent);
  calls::cmn::showBbt(ctx_, kAfterText);
  ctx_.pf.scene.setProp(kBody2, prop::frame, 0);
}

void Ridezov1::skip() {
  if (handedOver_ || skipped_ || talk_->current() == 0) return;
  skipped_ = true;
  talk_->skip();
  playSfx(ctx_, "aud_rm_lounge_dialog_1");
}

}  // namespace qv::level2::lounge
