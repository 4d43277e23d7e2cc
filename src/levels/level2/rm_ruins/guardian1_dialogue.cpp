/*
 * Supplies the data of the guardian's talk in the ruins: five phrases in two parts, and what
 * happens when each part closes. The first ending leads into the dialogue's game, the second wins
 * it.
 */
#include "levels/level2/rm_ruins/guardian1_dialogue.h"

#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ruins/rm_ruins.h"

namespace qv::level2::ruins {

talk::Config guardian1() {
  // The guardian has no talking head: only the timer is stopped at the end.
  talk::Config c{.module = kRoom,
                 .place = "ruins",
                 .speaker = "guardian1",
                 .timer = "tmr_ruins_dialog_guardian1_timer"};
  // Phrases 2 and 5 carry `closes`, one for each part, and `partClosedBy` tells which part such a
  // phrase ends.
  c.phrases = {
      {.line = "dlg_guardian1_phrase_1",
       .voice = level2::voc("aud_2lvl_guardian_2_voc"),
       .cutVoice = false},
      {.line = "dlg_guardian1_phrase_2",
       .voice = level2::voc("aud_2lvl_guardian_3_voc"),
       .closes = true},
      {.line = "dlg_guardian1_phrase_3",
       .voice = level2::voc("aud_2lvl_rick_4_voc"),
       .cutVoice = false,
       .skip = "skip_dlg_guardian2"},
      {.line = "dlg_guardian1_phrase_4", .voice = level2::voc("aud_2lvl_guardian_4_voc")},
      {.line = "dlg_guardian1_phrase_5",
       .voice = level2::voc("aud_2lvl_guardian_5_voc"),
       .closes = true},
  };
  return c;
}

// Phrases numbered below the second part's start belong to part 1, all others to part 2.
int partClosedBy(int phrase) {
  return phrase < kPartStarts[1] ? 1 : 2;
}

// Part 1 raises the `_end` of the eye's use, whose ops show the dialogue and let its board take
// input. Any other part number gets the winning ending.
talk::Ending guardian1Ending(int part) {
  if (part == 1)
    return {.effect = level2::sfx("aud_rm_ruins_appear_magic_1"),
            .animation = {kit::fade("obj_ruins_dialog_guardian1_game", 0, 1, 0.5)},
            .event = "use_allseeingeye_end",
            .afterText = "ruins_inside_dialog"};
  return {.effect = level2::sfx("aud_rm_ruins_take_crystal"),
          .animation = {kit::play("anm_ruins_dialog_guardian1_body", "func_guardian_come")},
          .event = "win_ruinsdialog",
          .afterText = "ruins_after_dialog",
          .afterFigure = "anm_ruins_dialog_guardian1_body_2"};
}

}  // namespace qv::level2::ruins
