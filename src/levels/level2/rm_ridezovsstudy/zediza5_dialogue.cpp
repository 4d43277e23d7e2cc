// Zediza's fifth conversation in Ridezov's study: three entries of one phrase each. The entry
// is kept in the room's `phrase_num`, which the end step and the skip branch on.
#include "levels/common/room_kit/room_kit.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/widgets.h"

namespace qv::level2::ridezovsstudy {

namespace {

constexpr const char* kBody = "anm_ridezovsstudy_dialog_zediza5_body";
constexpr const char* kHead = "anm_ridezovsstudy_dialog_zediza5_head";
constexpr const char* kField = "phrase_num";
constexpr double kPlaceFade = 0.5;
constexpr double kVoiceFade = 0.5;
constexpr double kLeaveFade = 0.6;
// The use place each of the first two entries fades in as it closes.
constexpr const char* kPlaces[] = {"obj_ridezovsstudy_use_ancienttablet2",
                                   "obj_ridezovsstudy_use_deactivatedglobe"};
// What each entry's end raises.
constexpr const char* kEndEvents[] = {"opn_ridezovsstudyaftermg", "use_ancienttablet2_end",
                                      "use_deactivatedglobe_end"};

talk::Config zediza5() {
  talk::Config c{.module = kRoom,
                 .place = "ridezovsstudy",
                 .speaker = "zediza5",
                 .headGroup = "obj_ridezovsstudy_dialog_zediza5_head",
                 .head = kHead,
                 .timer = "tmr_ridezovsstudy_dialog_zediza5_timer"};
  c.phrases = {
      {.line = "dlg_zediza5_phrase_1",
       .voice = level2::voc("aud_2lvl_zediza_7_voc"),
       .cutVoice = false,
       .lipsync = "vid_ridezovsstudy_dialog_zediza5_lipsync1",
       .timer = 5.8,
       .closes = true},
      {.line = "dlg_zediza5_phrase_2",
       .voice = level2::voc("aud_2lvl_zediza_8_voc"),
       .lipsync = "vid_ridezovsstudy_dialog_zediza5_lipsync2",
       .lipsyncInHead = true,
       .head = 0,
       .timer = 6.5,
       .closes = true},
      {.line = "dlg_zediza5_phrase_3",
       .voice = level2::voc("aud_2lvl_zediza_9_voc"),
       .lipsync = "vid_ridezovsstudy_dialog_zediza5_lipsync3",
       .lipsyncInHead = true,
       .head = 0,
       .timer = 10,
       .closes = true},
  };
  return c;
}

}  // namespace

Zediza5::Zediza5(Context& ctx)
    : ctx_(ctx), talk_(std::make_shared<talk::Conversation>(ctx, zediza5())) {}

void Zediza5::install(const rt::Binder& op) {
  // Zero means no conversation has begun. entry() then returns 0 and closes() does nothing.
  op.table().set(kField, 0);
  talk_->bind(op);
  // Needs an owning shared pointer to exist already, so this can't run from the constructor. The
  // weak capture matters most for onClose: this object owns talk_, and a strong one stored there
  // would keep both alive for good.
  std::weak_ptr<Zediza5> weak = weak_from_this();
  talk_->onClose([weak](int) {
    if (auto me = weak.lock()) me->closes(false);
  });
  op("dialog_zediza5_beg", [weak](const rt::Value& entry) {
    if (auto me = weak.lock()) me->begin(entry);
  });
  op("skip_dlg_zediza5", [weak] {
    auto me = weak.lock();
    // A skip with no phrase running is ignored; otherwise closes() would act again on the entry
    // left in the room's field.
    if (!me || me->talk_->current() == 0) return;
    me->talk_->skip();
    me->closes(true);
  });
}

// Any stored value other than 1, 2 or 3, or a missing room, reads as 0. That keeps the n - 1
// indexing into the arrays above within range.
int Zediza5::entry() const {
  auto room = ctx_.rt.module(kRoom);
  const double n = room ? room->get(kField).num(0) : 0;
  return n == 1 || n == 2 || n == 3 ? static_cast<int>(n) : 0;
}

// The caller holds the lock; the conversation releases it.
void Zediza5::begin(const rt::Value& entry) {
  const double n = entry.num(0);
  // Compared as a double, so 2.5 is refused rather than cut to 2. The lock is released here
  // because the conversation that would have done so never starts.
  if (n != 1 && n != 2 && n != 3) {
    ctx_.pf.log.write("[warning] rm_ridezovsstudy.dialog_zediza5_beg: no entry " +
                      entry.toString() + " (1 to 3); the conversation does not start");
    calls::cmn::lockInput(ctx_, false);
    return;
  }
  // Stored before the start because closes() and ends() take the entry from the room, not from an
  // argument.
  if (auto room = ctx_.rt.module(kRoom)) room->set(kField, n);
  talk_->start(static_cast<int>(n));
}

// The first two entries fade their use place in before the end; the third goes to it at once.
void Zediza5::closes(bool skipped) {
  // Reached from the conversation's own close or from a skip. On a skip this method releases the
  // lock itself, at once for entry 3 and after the fade for entries 1 and 2.
  const int n = entry();
  if (n == 3) {
    if (skipped) calls::cmn::lockInput(ctx_, false);
    return ends();
  }
  if (n == 0) return;
  // Lets the voice fade while the place appears. A skipped entry leaves this to the call in
  // ends().
  if (!skipped) talk_->finish(kVoiceFade);
  const std::string place = kPlaces[n - 1];
  // keep holds the object alive until the fade is over, since the callback uses its members. Entry
  // 1 fades in kPlaces[0], the tablet's place.
  kit::chain(ctx_, {kit::fade(place, 0, 1, kPlaceFade)},
             [this, keep = shared_from_this(), skipped, n, place] {
               if (skipped) {
                 calls::cmn::lockInput(ctx_, false);
                 // Input is switched on here just for a skipped first entry, and only if the place
                 // is still in the scene.
                 if (n == 1 && ctx_.pf.scene.exists(place))
                   ctx_.pf.scene.setProp(place, prop::input, true);
               }
               ends();
             });
}

void Zediza5::ends() {
  const int n = entry();
  calls::interface::interfaceSetInput(ctx_, true);
  // The third entry's strip stays up, behind the lock, until Rick has drawn his weapon.
  talk_->finish(kVoiceFade, n == 3);
  // Entry 2, for example, raises kEndEvents[1], "use_ancienttablet2_end". Entry 3 raises its event
  // later, at the end of toTheGame().
  if (n == 1 || n == 2) calls::cmn::callEventHandler(ctx_, kEndEvents[n - 1]);
  if (n == 3) toTheGame();
}

void Zediza5::toTheGame() {
  // Taken anew because a skip has just released the lock in closes(), and the weapon animation
  // must run undisturbed.
  calls::cmn::lockInput(ctx_, true);
  playSfx(ctx_, "aud_rm_ridezovsstudy_rick_3");
  kit::chain(ctx_, {kit::play(kBody, "func_take_out_weapon")}, [this, keep = shared_from_this()] {
    calls::widgets::blackbartextHide(ctx_);
    calls::common_impl::characterDialogButtonsHide(ctx_);
    auto& s = ctx_.pf.scene;
    // One picture of Rick replaces the other before the dialog starts to fade. Either may be
    // absent from the scene, hence the checks.
    if (s.exists("anm_ridezovsstudy_zediza5_minigame_rick"))
      s.set("anm_ridezovsstudy_zediza5_minigame_rick", rt::Table{{prop::opacity, 1}});
    if (s.exists("anm_ridezovsstudy_rick"))
      s.set("anm_ridezovsstudy_rick", rt::Table{{prop::opacity, 0}});
    kit::chain(ctx_, {kit::fade(kDialog, 1, 0, kLeaveFade)}, [this, keep] {
      // The text and the event come before the release, so the player gets control back last.
      calls::cmn::showBbt(ctx_, "ridezovsstudy_after_dialog_1");
      calls::cmn::callEventHandler(ctx_, kEndEvents[2]);
      calls::cmn::lockInput(ctx_, false);
    });
  });
}

}  // namespace qv::level2::ridezovsstudy
