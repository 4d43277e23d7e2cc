// The phrases of a character's conversation, their timer and lip-sync, the closing and the skip.
#include "levels/common/character_dialogue/character_dialogue.h"

#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"

namespace qv::talk {

namespace {

constexpr const char* kClick = "aud_menu_clk";
constexpr const char* kContinueButtons[] = {"spr_character_dialog_continue",
                                            "obj_character_dialog_continue"};
constexpr const char* kSkipButton = "spr_character_dialog_skip";
constexpr double kPhraseVoiceFade = 0.5;
constexpr double kSkipVoiceFade = 1;

}  // namespace

Conversation::Conversation(Context& ctx, Config config) : ctx_(ctx), config_(std::move(config)) {}

void Conversation::bind(const rt::Binder& op) {
  // The handler holds the conversation weakly, so a press after the room has dropped it does
  // nothing. weak_from_this gives an empty pointer unless a shared_ptr already owns the object, so
  // binding belongs after make_shared, not in a constructor.
  std::weak_ptr<Conversation> weak = weak_from_this();
  op("dlg_" + config_.speaker + "_continue", [weak](rt::Whole k) {
    if (auto self = weak.lock()) self->continueAfter(k);
  });
}

void Conversation::bindClosing(const rt::Binder& op, const std::string& skipName,
                               std::function<void(bool skipped)> closes) {
  bind(op);
  onClose([closes](int) { closes(false); });
  std::weak_ptr<Conversation> weak = weak_from_this();
  op(skipName, [weak, closes] {
    auto self = weak.lock();
    // `skip` clears `current_` through `finish`, so a second press stops here and `closes` is not
    // run again for it.
    if (!self || self->current() == 0) return;
    self->skip();
    closes(true);
  });
}

void Conversation::bindClosing(const rt::Binder& op, std::function<void(bool skipped)> closes) {
  bindClosing(op, "skip_dlg_" + config_.speaker, std::move(closes));
}

void bindNumbered(const rt::Binder& op, std::span<const std::shared_ptr<Conversation>> talks,
                  const std::function<void(int n, bool skipped)>& closes) {
  for (std::size_t i = 0; i < talks.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    talks[i]->bindClosing(op, [closes, n](bool skipped) { closes(n, skipped); });
  }
}

void Conversation::showButtons() {
  calls::common_impl::characterDialogButtonsShow(ctx_, config_.place, config_.speaker, 2);
  // The strip rides on the character's group, and a group that refuses input refuses it for
  // the strip as well: the group takes input from the first conversation on, as its end leaves
  // it.
  ctx_.pf.scene.setProp("obj_" + config_.place + "_dialog_" + config_.speaker, prop::input, true);
}

void Conversation::rebindSkip(const std::string& handler) {
  // The strip binds its skip on the press; the replacement takes the same event.
  ctx_.pf.scene.setHandler(kSkipButton, pf::PointerEvent::Down,
                           rt::Value(config_.module + "." + handler + "()"));
}

void Conversation::bindContinue(int k) {
  // For module "rm_alley", speaker "zediza1" and phrase 2 this is
  // "rm_alley.dlg_zediza1_continue(2)". The number travels with the press, which lets
  // `continueAfter` tell a late one from the current one.
  const rt::Value code(config_.module + ".dlg_" + config_.speaker + "_continue(" +
                       std::to_string(k) + ")");
  for (const char* button : kContinueButtons)
    ctx_.pf.scene.setHandler(button, pf::PointerEvent::Up, code);
}

void stopVoice(Context& ctx, double fade) {
  auto audio = calls::common_impl::table(ctx);
  const rt::Value voice = audio ? audio->get("audio").get("voc") : rt::Value();
  // The track to stop is whatever the audio table names at this moment; no table, no string or an
  // empty one means there is nothing to fade.
  if (voice.isString() && !voice.str().empty()) ctx.pf.sound.stop(chan::voc, voice.str(), fade);
}

void Conversation::stopVoice(double fade) {
  talk::stopVoice(ctx_, fade);
}

void Conversation::setHead(double opacity) {
  auto& s = ctx_.pf.scene;
  if (s.exists(config_.head)) s.set(config_.head, rt::Table{{prop::opacity, opacity}});
  for (const auto& head : config_.alsoHeads)
    if (s.exists(head)) s.set(head, rt::Table{{prop::opacity, opacity}});
}

void Conversation::dropLipsync() {
  auto& s = ctx_.pf.scene;
  if (!lipsync_.empty() && s.exists(lipsync_)) s.remove(lipsync_);
}

void Conversation::say(int k) {
  // The check precedes every change of state, so a bad number leaves the phrase on screen as it
  // was. It is also where a last phrase without `closes` ends up: with 3 phrases, its continue
  // asks for phrase 4.
  if (k < 1 || k > static_cast<int>(config_.phrases.size())) {
    ctx_.pf.log.write("[warning] " + config_.module + ": " + config_.speaker + " has no phrase " +
                      std::to_string(k));
    return;
  }
  const Phrase& p = config_.phrases[static_cast<std::size_t>(k - 1)];
  auto& s = ctx_.pf.scene;
  current_ = k;
  // `lipsync_` is overwritten below without a removal, so a previous video that must go is named
  // here; `finish` deletes only the latest.
  if (!p.dropBefore.empty() && s.exists(p.dropBefore)) s.remove(p.dropBefore);
  if (p.lipsyncInHead && s.exists(p.lipsync) && s.exists(config_.headGroup))
    s.attach(p.lipsync, config_.headGroup);
  if (p.cutVoice) stopVoice(kPhraseVoiceFade);
  calls::cmn::showDlgBbt(ctx_, p.line);
  calls::cmn::playAudio(ctx_, chan::voc, p.voice);
  lipsync_ = p.lipsync;
  if (!lipsync_.empty() && s.exists(lipsync_)) ctx_.pf.video.play(lipsync_, rt::Value());
  if (p.head) setHead(*p.head);
  // With a time of 0 the earlier phrase's timer and callback stay armed. That callback keeps its
  // own k and `byTimer`, but drops whichever lip-sync is current when it fires.
  if (p.timer > 0) {
    std::weak_ptr<Conversation> weak = weak_from_this();
    const bool byTimer = p.byTimer;
    const rt::Value end(rt::fn("talk.phrase_timer", [weak, k, byTimer](const rt::Args&) {
      auto self = weak.lock();
      if (!self) return rt::Value();
      if (byTimer) {
        if (self->timerEnd_) self->timerEnd_(k);
      } else {
        // The line may still be read: only the mouth stops.
        self->dropLipsync();
        self->setHead(1);
      }
      return rt::Value();
    }));
    widget::kit::armTimer(ctx_, config_.timer, p.timer, end, config_.module);
  }
  if (p.extra) p.extra(ctx_);
  if (p.byTimer) {
    // From here until the next `say`, a continue and the skip from `bindClosing` are both refused.
    // The way on is `timerEnd_`, so such a phrase needs a timer above 0 and `onTimerEnd` set.
    current_ = 0;
    return;
  }
  if (!p.skip.empty()) rebindSkip(p.skip);
  bindContinue(k);
}

void Conversation::start(int k) {
  calls::cmn::lockInput(ctx_, false);
  calls::interface::interfaceSetInput(ctx_, false);
  showButtons();
  // The phrase comes after the strip because it rebinds the strip's buttons.
  say(k);
}

void Conversation::continueAfter(int k) {
  // With phrases 1 to 3 and the third closing, continue(1) plays 2; a second continue(1) finds
  // `current_` at 2 and is dropped.
  if (k != current_ || k < 1 || k > static_cast<int>(config_.phrases.size())) return;
  if (config_.phrases[static_cast<std::size_t>(k - 1)].closes) {
    // Cleared before the callback, so a repeated press cannot close twice and a phrase that
    // `close_` starts keeps its number.
    current_ = 0;
    if (close_) close_(k);
    return;
  }
  say(k + 1);
}

void Conversation::finish(double voiceFade, bool keepStrip) {
  current_ = 0;
  dropLipsync();
  // The removal needs the name, so it is cleared second.
  lipsync_.clear();
  calls::widgets::blackbartextHide(ctx_);
  if (!keepStrip) calls::common_impl::characterDialogButtonsHide(ctx_);
  stopVoice(voiceFade);
  // Otherwise the phrase's callback could still fire after the end.
  ctx_.pf.timers.stop(config_.timer);
  setHead(1);
}

void Conversation::skip() {
  common_audio::playSfx(ctx_, kClick);
  calls::interface::interfaceSetInput(ctx_, true);
  calls::cmn::lockInput(ctx_, true);
  finish(kSkipVoiceFade);
}

// `skipped` must match how the conversation ended: `skip` has already run `finish`, given the
// interface its input back and locked the room, so only the lock is left to release. After a
// continue the interface is still off from `start`.
void Conversation::end(const Ending& e, bool skipped, std::function<void()> then) {
  if (!skipped) finish(kPhraseVoiceFade);
  if (!e.effect.empty()) calls::cmn::playAudio(ctx_, chan::snd, e.effect);
  // The callback owns the conversation and a copy of the ending, so both last until the animation
  // is over.
  kit::chain(ctx_, e.animation, [this, keep = shared_from_this(), e, skipped, then] {
    if (skipped)
      calls::cmn::lockInput(ctx_, false);
    else
      calls::interface::interfaceSetInput(ctx_, true);
    if (!e.event.empty()) calls::cmn::callEventHandler(ctx_, e.event);
    if (!e.afterText.empty()) calls::cmn::showBbt(ctx_, e.afterText);
    if (!e.afterFigure.empty() && ctx_.pf.scene.exists(e.afterFigure))
      ctx_.pf.scene.setProp(e.afterFigure, prop::frame, 0);
    if (then) then();
  });
}

bool receive(Context& ctx, kit::Room& room, const Handover& h, std::function<void()> done) {
  if (!calls::common_impl::currentDialog(ctx).empty())
    calls::common_impl::setCurrentDialog(ctx, "");
  if (!calls::cmn::applyObj(ctx, h.item, h.place) || !calls::cmn::isEventDone(ctx, h.after)) {
    calls::cmn::wrongApply(ctx);
    return false;
  }
  room.fire(h.event, kit::PartKind::Inv);
  room.fire(h.event, kit::PartKind::Beg);
  calls::cmn::lockInput(ctx, true);
  calls::cmn::playAudio(ctx, chan::snd, h.sound);
  calls::common_impl::setCurrentDialog(ctx, h.group);
  kit::chain(ctx, {kit::play(h.body, h.sequence)}, std::move(done));
  return true;
}

void leave(Context& ctx, const std::string& group, std::function<void()> done) {
  constexpr double kLeaveFade = 0.5;
  calls::cmn::lockInput(ctx, true);
  calls::common_impl::setCurrentDialog(ctx, "");
  common_audio::playSfx(ctx, kit::kTakeStuff);
  // `done` is called without a test and must hold a function; `end` accepts an empty `then`.
  kit::chain(ctx, {kit::fade(group, 1, 0, kLeaveFade)}, [&ctx, done = std::move(done)] {
    calls::cmn::lockInput(ctx, false);
    done();
  });
}

}  // namespace qv::talk
