/*
 * Builds the dialogue as data, a strip::Config whose steps join picture transitions to spoken
 * phrases, and hands it to a strip::Strip to play. The opening step has a phrase and no
 * transition, the next three bring in pictures 1 to 3, the fifth clears them for a lip-synced clip
 * and the sixth gives the interface back. The opening step lifts the input lock but switches the
 * interface's own input off, and that stays off until the final callback.
 */
#include "levels/level1/rm_arthursstudy/dialogue2.h"

#include <memory>
#include <string>
#include <utility>

#include "levels/common/picture_strip/picture_strip.h"
#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"

namespace qv::level1::arthursstudy {

namespace {

constexpr const char* kArea = "obj_arthursstudy_dialog_arthur2_pic";
constexpr const char* kBackdrop = "spr_arthursstudy_dialog_arthur2_black";
constexpr const char* kPictures = "obj_arthursstudy_dialog_arthur2_scenes";
constexpr const char* kAnchor = "obj_arthursstudy_dialog_arthur2_head";
constexpr const char* kHead = "anm_arthursstudy_dialog_arthur2_head";
constexpr const char* kClip = "vid_arthursstudy_dialog_arthur2_lipsync1";
constexpr const char* kTimer = "tmr_arthursstudy_dialog_arthur2_timer";
constexpr const char* kBody = "anm_arthursstudy_dialog_arthur2_body";
constexpr const char* kBodyAfter = "anm_arthursstudy_dialog_arthur2_body_2";
constexpr const char* kContinue = "spr_arthursstudy_dialog_arthur2_continue";
const std::string kVoc = level1::voc("aud_1lvl_");

std::string picture(int k) {
  return "obj_arthursstudy_dialog_arthur2_scene_" + std::to_string(k);
}
std::string colour(int k) {
  return picture(k) + "_color";
}
kit::Step talk(int n) {
  return strip::sound(sfx("aud_people_talk_") + std::to_string(n));
}
// For example, phrase(2, "arthur", 7) gives the text key dlg_arthur2_phrase_2 and a voice name
// ending in arthur_7_voc: k numbers the dialogue's lines, v the speaker's recordings.
strip::Phrase phrase(int k, const std::string& who, int v) {
  return {
      "dlg_arthur2_phrase_" + std::to_string(k), kVoc + who + "_" + std::to_string(v) + "_voc", {}};
}
// A grey picture turns to colour, then the next one slides in.
std::vector<kit::Step> colourThenSlide(int coloured, int next, double from) {
  // Pictures 2 and 3 start at 900 and 800, the side opposite to the first one's -800, and come to
  // rest at 0.
  return {talk(3), strip::fade(colour(coloured), 0, 1, 0.5), talk(1),
          strip::slide(picture(next), from, 0)};
}

strip::Config dialogue() {
  // The steps share one click area, so the lambda ignores its argument.
  strip::Config c{
      .timer = kTimer, .area = [](int) { return std::string(kArea); }, .rebindArea = true};
  auto& s = c.steps;
  s.push_back({.atClick =
                   [](Context& ctx) {
                     calls::cmn::lockInput(ctx, false, calls::cmn::LockReach::Plain);
                     calls::interface::interfaceSetInput(ctx, false);
                   },
               .phrase = phrase(1, "rick", 7)});
  s.push_back({.transition = {strip::fade(kBackdrop, 0, 1, 0.5), talk(1),
                              strip::slide(picture(1), -800, 0)},
               .phrase = phrase(2, "arthur", 7)});
  s.push_back({.transition = colourThenSlide(1, 2, 900), .phrase = phrase(3, "arthur", 8)});
  s.push_back({.transition = colourThenSlide(2, 3, 800), .phrase = phrase(4, "arthur", 9)});
  {
    // Picture 3 reaches full colour at 0.5 seconds and holds it to 1 second, because the step
    // after that already hides the bar and stops the voice. The backdrop then fades out together
    // with the pictures.
    strip::StripStep last{.transition = {talk(3),
                                         kit::track(colour(3), prop::opacity,
                                                    {{0, 0, {0}}, {0.5, 0, {1}}, {1, 0, {1}}}),
                                         kit::run([](Context& ctx) {
                                           strip::hideBar(ctx);
                                           strip::stopVoice(ctx, 0.5);
                                         }),
                                         strip::alongside({strip::fade(kBackdrop, 1, 0, 0.5)}),
                                         strip::fade(kPictures, 1, 0, 0.5)},
                          .phrase = phrase(5, "arthur", 10)};
    // Dereferencing phrase relies on the initialiser above having set it.
    last.phrase->clip = strip::Clip{kClip, kHead, kAnchor, 10};
    s.push_back(std::move(last));
  }
  // The hand-over: the interface's input comes back only when Arthur has handed the mirror over.
  s.push_back({.transition = {kit::run([](Context& ctx) {
                                calls::cmn::playAudio(ctx, chan::snd,
                                                      sfx("aud_arthur_take_mirror"));
                                // The click area goes before Arthur's animation starts, so no
                                // press can reach it during the hand-over.
                                ctx.pf.scene.remove(kArea);
                                ctx.pf.scene.set(kHead, rt::Table{{prop::opacity, 1}});
                                kit::chain(ctx, {strip::fade(kContinue, 1, 0, 0.3)}, {});
                                strip::hudBack(ctx, false);
                              }),
                              kit::play(kBody, "func_arthur")},
               .ready = [](Context& ctx) {
                 calls::interface::interfaceSetInput(ctx, true);
                 calls::cmn::callEventHandler(ctx, "use_activatedmagicball_end");
                 calls::cmn::showBbt(ctx, "arthursstudy_after_dialog");
                 // The room's preOpen plays this same animation when the study is entered again
                 // before the mirror has been taken.
                 kit::chain(ctx, {kit::play(kBodyAfter)}, {});
               }});
  return c;
}

}  // namespace

void startArthurDialogue2(Context& ctx) {
  // No pointer to the strip is kept here, so it lives on only through whatever start() leaves
  // holding it.
  std::make_shared<strip::Strip>(ctx, dialogue())->start();
}

}  // namespace qv::level1::arthursstudy
