// The guardian's conversation after the all-seeing eye, and the hand-over that leaves him
// holding the magic sand out.
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4ruins/rm_lvl4ruins.h"

namespace qv::level4::ruins {

talk::Config guardianTalk() {
  talk::Config c{.module = kRoom,
                 .place = "lvl4ruins",
                 .speaker = "guardian4",
                 .timer = "tmr_lvl4ruins_dialog_guardian4_timer"};
  const char* voices[] = {"aud_4lvl_guardian_1_voc", "aud_4lvl_zediza_1_voc",
                          "aud_4lvl_guardian_2_voc"};
  for (int n = 1; n <= 3; ++n)
    c.phrases.push_back({.line = "dlg_guardian4_phrase_" + std::to_string(n),
                         .voice = level4::voc(voices[n - 1]),
                         // The first line starts in silence.
                         .cutVoice = n > 1,
                         .closes = n == 3});
  return c;
}

talk::Ending handOver() {
  return {.effect = level4::sfx("ad_rm_lvl4ruins_take_stuff"),
          .animation = {kit::play(kBody, "func_guardian_bag_appearance")},
          .event = "use_lvl4allseeingeye_end",
          .afterText = "lvl4ruins_after_dialog",
          .afterFigure = kSandBody};
}

}  // namespace qv::level4::ruins
