// The plateau's two conversations of Rick and Zediza, each of two phrases with Zediza's lip-sync
// in the second: the first hands the bag code over, the second leaves the ground cracked.
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_plateau/rm_plateau.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface_impl.h"

namespace qv::level3::plateau {

namespace {

constexpr double kLeaveFade = 0.6;

std::string group(int n) {
  return n == 1 ? kDialog1 : kDialog2;
}
std::string stem(int n) {
  return "zedizaandridezov" + std::to_string(n);
}

// Both conversations share this one builder, so the differences between them all hang on n. The
// timer name is the group's name without its first four characters, put between "tmr_" and
// "_timer". The second phrase carries the lip-sync, drawn in the head's place, and is the one that
// closes the conversation.
talk::Config config(int n) {
  const std::string g = group(n);
  const std::string s = stem(n);
  talk::Config c{
      .module = kRoom, .place = "plateau", .speaker = s, .timer = "tmr_" + g.substr(4) + "_timer"};
  if (n == 1) {
    // Rick and Zediza share one head picture; the two holders are hidden and shown together, so
    // the speaker's head is gone exactly while her mouth moves.
    c.headGroup = g + "_zedizaandridezov_head";
    c.head = "anm_plateau_dialog_zedizaandridezov1_head";
    c.alsoHeads = {"anm_plateau_dialog_zedizaandridezov1_zedizaandridezov_head"};
  } else {
    c.headGroup = g + "_zediza_head";
    c.head = "anm_plateau_dialog_zedizaandridezov2_head";
  }
  c.phrases = {
      {.line = "dlg_" + s + "_phrase_1",
       .voice = level3::voc(n == 1 ? "aud_3lvl_rick_1_voc" : "aud_3lvl_rick_2_voc"),
       .cutVoice = false},
      {.line = "dlg_" + s + "_phrase_2",
       .voice = level3::voc(n == 1 ? "aud_3lvl_zediza_2_voc" : "aud_3lvl_zediza_3_voc"),
       .lipsync = "vid_plateau_dialog_" + s + "_lipsync1",
       .lipsyncInHead = true,
       .head = 0,
       .timer = n == 1 ? 8.0 : 10.0,
       .closes = true},
  };
  return c;
}

}  // namespace

Dialogues::Dialogues(Context& ctx, std::function<void()> tremor)
    : ctx_(ctx), tremor_(std::move(tremor)), talk_(talk::numbered<2>(ctx, config)) {}

// Must run once a shared_ptr owns this object: in the constructor weak_from_this() would be empty
// and closes() would never be reached. The weak pointer also keeps the bound handlers from holding
// the object alive.
void Dialogues::install(const rt::Binder& op) {
  talk::bindNumbered(op, talk_, [weak = weak_from_this()](int n, bool skipped) {
    if (auto me = weak.lock()) me->closes(n, skipped);
  });
}

// Conversations count from 1 and talk_ from 0, so begin(2) starts talk_[1]; any other number is
// ignored before it can index past the array. The caller has already locked the input, and the end
// of closes() releases it.
void Dialogues::begin(int n) {
  if (n != 1 && n != 2) return;
  talk_[n - 1]->start(1);
}

void Dialogues::closes(int n, bool skipped) {
  talk::Ending e;
  if (n == 1) {
    e.effect = level3::sfx("aud_rm_plateau_fight_take");
    e.animation = {kit::play("anm_plateau_dialog_zedizaandridezov1_zedizaandridezov_body",
                             "func_rick_paper_anm")};
  } else {
    // The tremor starts before the ending is handed over, so it begins at once whether the talk
    // was heard out or skipped.
    tremor_();
    e.animation = {kit::run([](Context& ctx) {
                     kit::runOps(ctx, {kit::del("obj_plateau_characters_1"),
                                       kit::show("obj_plateau_characters_2"),
                                       kit::show("obj_plateau_cracks")});
                   }),
                   kit::fade(kDialog2, 1, 0, kLeaveFade)};
  }
  // The callback uses this, so keep holds the object alive until the ending has played.
  talk_[n - 1]->end(e, skipped, [this, keep = shared_from_this(), n] {
    if (n == 1) {
      calls::cmn::callEventHandler(ctx_, "use_ancientscroll_end");
    } else {
      // The event's inventory part already ran after the activation video; only the end and
      // preload parts are left for here.
      calls::cmn::callEventHandler(ctx_, "get_lvl3activatedglobe_end");
      calls::cmn::callEventHandler(ctx_, "get_lvl3activatedglobe_preloc");
    }
    calls::cmn::showBbt(ctx_, n == 1 ? "plateau_after_dialog" : "plateau_after_dialog_2");
    calls::common_impl::setCurrentDialog(ctx_, "");
    if (n == 2) calls::interface_impl::showGlobalTask(ctx_);
    calls::cmn::lockInput(ctx_, false);
  });
}

}  // namespace qv::level3::plateau
