/*
 * Supplies the talk as plain data: the room module builds its conversation from the first function
 * once, at construction, and asks the second for a fresh ending when the talk closes or is
 * skipped.
 */
#include "levels/level2/rm_isaacsroom/ridezov3_dialogue.h"

#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_isaacsroom/rm_isaacsroom.h"

namespace qv::level2::isaacsroom {

talk::Config ridezov3() {
  talk::Config c{.module = kRoom,
                 .place = "isaacsroom",
                 .speaker = "ridezov3",
                 .headGroup = "obj_isaacsroom_dialog_ridezov3_head",
                 .head = "anm_isaacsroom_dialog_ridezov3_head",
                 .timer = "tmr_isaacsroom_dialog_ridezov3_timer"};
  // Only the second phrase closes the talk; the opn_isaacsroomafterho2 handler deletes its
  // lip-sync clip by name, so a rename must reach the room's declaration too.
  c.phrases = {
      {.line = "dlg_ridezov3_phrase_1",
       .voice = level2::voc("aud_2lvl_rick_5_voc"),
       .cutVoice = false},
      {.line = "dlg_ridezov3_phrase_2",
       .voice = level2::voc("aud_2lvl_ridezov_8_voc"),
       .lipsync = "vid_isaacsroom_dialog_ridezov3_lipsync1",
       .lipsyncInHead = true,
       .head = 0,
       .timer = 9.6,
       .closes = true},
  };
  return c;
}

talk::Ending ridezov3Ending() {
  // The handler of this event deletes the body animated here and shows the afterFigure one in its
  // place.
  return {.effect = level2::sfx("aud_rm_isaacsroom_anim_2"),
          .animation = {kit::play("anm_isaacsroom_dialog_ridezov3_body", "func_give_bag")},
          .event = "opn_isaacsroomafterho2",
          .afterText = "isaacsroom_after_dialog",
          .afterFigure = "anm_isaacsroom_dialog_ridezov3_body_2"};
}

}  // namespace qv::level2::isaacsroom
