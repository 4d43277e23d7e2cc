// The lost souls' conversation: the girl's two phrases with their lip-sync, then the hand-over of
// the guardians' symbol, which leaves her holding it out; and the souls' rise that leads into it.
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_cave/rm_cave.h"
#include "shared/calls/cmn.h"
#include "shared/common_audio.h"

namespace qv::level4::cave {

namespace {

constexpr double kFadeIn = 0.5;

talk::Config config() {
  const std::string lipsync1 = "vid_cave_dialog_lostsouls_lipsync1";
  talk::Config c{.module = kRoom,
                 .place = "cave",
                 .speaker = "lostsouls",
                 .headGroup = "obj_cave_dialog_lostsouls_girl_head",
                 .head = "anm_cave_dialog_lostsouls_girl_head",
                 .timer = "tmr_cave_dialog_lostsouls_timer"};
  c.phrases = {
      {.line = "dlg_lostsouls_phrase_1",
       .voice = level4::voc("aud_4lvl_lostsoul_1_voc"),
       .cutVoice = false,
       .lipsync = lipsync1,
       .timer = 7},
      {.line = "dlg_lostsouls_phrase_2",
       .voice = level4::voc("aud_4lvl_lostsoul_2_voc"),
       .dropBefore = lipsync1,
       .lipsync = "vid_cave_dialog_lostsouls_lipsync2",
       .lipsyncInHead = true,
       .timer = 12.4,
       .closes = true},
  };
  return c;
}

}  // namespace

LostSouls::LostSouls(Context& ctx)
    : ctx_(ctx), talk_(std::make_shared<talk::Conversation>(ctx, config())) {}

void LostSouls::install(const rt::Binder& op) {
  std::weak_ptr<LostSouls> weak = weak_from_this();
  talk_->bindClosing(op, "skip_dlg_lostsouls", [weak](bool skipped) {
    if (auto me = weak.lock()) me->closes(skipped);
  });
}

void LostSouls::begin() {
  talk_->start(1);
}

void LostSouls::closes(bool skipped) {
  talk::Ending e{.effect = level4::sfx("aud_rm_cave_move_2"),
                 .animation = {kit::play("anm_cave_dialog_lostsouls_girl_body", "func_amulet_get")},
                 .event = "opn_caveaftervessel",
                 .afterText = "cave_after_dialog",
                 .afterFigure = kHoldingBody};
  // The continue leaves the scene unlocked through the hand-over and unlocks once more at its
  // end; the skip has held the room locked and its end releases it. The current-dialogue mark
  // stays until the symbol is taken or the cave is left.
  talk_->end(e, skipped, [this, keep = shared_from_this(), skipped] {
    if (!skipped) calls::cmn::lockInput(ctx_, false);
  });
}

void soulsRise(Context& ctx, const std::shared_ptr<LostSouls>& souls, bool moveSound,
               bool fromStart) {
  if (moveSound) level4::playSfx(ctx, "aud_rm_cave_move_1");
  kit::chain(ctx,
             {fromStart ? kit::play(kSouls) : playOn(kSouls), kit::run([](Context& c) {
                // Looped, so no timer brings the background music back during the talk.
                calls::cmn::playAudio(c, chan::mus, common_audio::path(kTalkMusic), true);
                if (c.pf.scene.exists(kDialog)) c.pf.scene.attach(kDialog, kRoom);
              }),
              kit::fade(kDialog, 0, 1, kFadeIn)},
             [souls] { souls->begin(); });
}

}  // namespace qv::level4::cave
