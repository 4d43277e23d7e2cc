/*
 * Builds the step table that a picture strip plays for the first dialogue. Small helpers turn
 * numbers into asset names, phrases and clips, and `arthurDialogue1` appends the steps in playing
 * order: two with both speakers, four with the story pictures, and a closing one with the video. A
 * step carries its own click action, transition, phrase, settling moves and `ready` callback, so
 * each relies on what the earlier ones left on screen, such as tints and positions. The first
 * step's `ready` marks `clk_parkinglotdlg` done; the last one runs that event's handler and then
 * `phoneAndSand`.
 */
#include "levels/level1/rm_parkinglot/dialogue1.h"

#include <string>
#include <utility>

#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"

namespace qv::level1::parkinglot {

namespace {

constexpr const char* kRick = "obj_parkinglot_dialog_arthur1_rick";
constexpr const char* kArthur = "obj_parkinglot_dialog_arthur1_arthur";
constexpr const char* kAnchor = "obj_parkinglot_dialog_arthur1_arthur_head";
constexpr const char* kHead = "anm_parkinglot_dialog_arthur1_athur_head";
constexpr const char* kRickHead = "anm_parkinglot_dialog_arthur1_rick_head";
constexpr const char* kTimer = "tmr_parkinglot_dialog_arthur1_timer";
constexpr const char* kContinue = "spr_parkinglot_dialog_arthur1_continue";
constexpr const char* kPictures = "obj_parkinglot_dialog_arthur1_scene_2";
const std::string kSfx = level1::sfx("aud_people_talk_");
const std::string kVoc = level1::voc("aud_1lvl_");
const std::string kRoomEnv = level1::env("aud_rm_parkinglot_env");
constexpr const char* kVideo = "assets/levels/level1/rm_parkinglot/vid_droveoff";
const std::string kVideoMusic = level1::mus("aud_vid_droveoff_mus");

std::string picture(int k) {
  return std::string(kPictures) + "_" + std::to_string(k);
}
std::string colour(int k) {
  return picture(k) + "_color";
}
kit::Step talk(int n) {
  return strip::sound(kSfx + std::to_string(n));
}
std::string voice(const std::string& who, int v) {
  return kVoc + who + "_" + std::to_string(v) + "_voc";
}
// The phrase number counts the lines of both speakers, while a voice number counts one speaker's
// own: phrase 3 is Arthur's voice 2 because phrase 2 is Rick's. The clip stays empty unless a step
// sets it afterwards.
strip::Phrase phrase(int k, std::string voc) {
  return {"dlg_arthur1_phrase_" + std::to_string(k), std::move(voc), {}};
}
strip::Clip clip(int n, double seconds) {
  return {"vid_parkinglot_dialog_arthur1_lipsync" + std::to_string(n), kHead, kAnchor, seconds};
}
// The frame goes back to 0 first, so that a sequence cut short by the other one does not leave its
// frame behind.
void rickHead(Context& ctx, const char* sequence) {
  ctx.pf.scene.set(kRickHead, rt::Table{{prop::frame, 0}});
  ctx.pf.anim.playSequence(kRickHead, sequence, rt::Value());
}
// Both speakers slide in, Arthur from the right alongside Rick from the left.
std::vector<kit::Step> speakersIn() {
  return {talk(1), strip::alongside({strip::slide(kArthur, 850, 0)}), strip::slide(kRick, -950, 0)};
}
// `next` is handed over as the video's end trigger, so the strip stays on this step until the
// video reports its end.
kit::Step playVideo() {
  return [](Context& ctx, std::function<void()> next) {
    calls::cmn::playFullscreenVideo(ctx, kVideo, rt::trigger("parkinglot.droveoff.end", next),
                                    kVideoMusic);
  };
}

}  // namespace

strip::Config arthurDialogue1(std::function<void()> phoneAndSand) {
  strip::Config c{.timer = kTimer, .area = [](int n) {
                    return "obj_parkinglot_dialog_arthur1_pic_" + std::to_string(n);
                  }};
  auto& s = c.steps;
  {
    strip::StripStep start{
        .transition = speakersIn(),
        .phrase = phrase(1, voice("arthur", 1)),
        .settle = {strip::alongside({strip::fade(kContinue, 0, 1, 0.3)}),
                   strip::tint(kRick, 1, 0.4)},
        .ready = [](Context& ctx) { calls::cmn::setEventDone(ctx, "clk_parkinglotdlg"); }};
    start.phrase->clip = clip(1, 10.8);
    s.push_back(std::move(start));
  }
  // Rick's talking head runs for 4 seconds beside the other moves, then his resting sequence
  // returns. The tints swap as well: Rick brightens to 1 and Arthur dims to 0.4.
  s.push_back(
      {.hideBar = false,
       .phrase = phrase(2, voice("rick", 1)),
       .settle = {kit::run([](Context& ctx) { rickHead(ctx, "func_rick_head2"); }),
                  strip::alongside({kit::wait(kTimer, 4), kit::run([](Context& ctx) {
                                      rickHead(ctx, "func_rick_head");
                                    })}),
                  strip::alongside({strip::tint(kRick, 0.4, 1)}), strip::tint(kArthur, 1, 0.4)}});
  // The click can come before the 4 seconds are over, so the resting head is set here too. Both
  // speakers then leave the screen to make room for the first picture.
  s.push_back(
      {.atClick = [](Context& ctx) { rickHead(ctx, "func_rick_head"); },
       .transition = {talk(2), strip::alongside({strip::slide(kArthur, 0, 850)}),
                      strip::slide(kRick, 0, -950), talk(1), strip::slide(picture(1), -800, 0)},
       .phrase = phrase(3, voice("arthur", 2))});
  // Steps 3 to 5: a picture turns to colour and the next one slides in.
  const double from[] = {800, -900, 800};
  // With n = 3, picture 1 gains its colour, picture 2 slides in from 800 and phrase 4 plays with
  // Arthur's voice 3. With n = 5 it is colour 3, picture 4 from 800, phrase 6 and voice 5.
  for (int n = 3; n <= 5; ++n)
    s.push_back({.transition = {talk(3), strip::fade(colour(n - 2), 0, 1, 0.5), talk(1),
                                strip::slide(picture(n - 1), from[n - 3], 0)},
                 .phrase = phrase(n + 1, voice("arthur", n))});
  {
    // Picture 4 has no successor, so its colour fades in over 0.5 and holds until 1, which leaves
    // it visible for a moment before the whole picture group fades out.
    strip::StripStep last{
        .atClick =
            [](Context& ctx) {
              // The second step left Arthur dim and Rick bright. The tints are swapped while both
              // are off screen, so they slide back in with Arthur as the speaker.
              ctx.pf.scene.set(kArthur, rt::Table{{prop::tint, rt::newList({1, 1, 1})}});
              ctx.pf.scene.set(kRick, rt::Table{{prop::tint, rt::newList({0.4, 0.4, 0.4})}});
            },
        .transition = {talk(3),
                       kit::track(colour(4), prop::opacity,
                                  {{0, 0, {0}}, {0.5, 0, {1}}, {1, 0, {1}}}),
                       strip::fade(kPictures, 1, 0, 0.5)},
        .phrase = phrase(7, voice("arthur", 6))};
    for (auto& step : speakersIn()) last.transition.push_back(std::move(step));
    last.phrase->clip = clip(3, 12);
    s.push_back(std::move(last));
  }
  // This step has no phrase. The environment sounds stop before the video with its own music
  // starts, which is why `ready` has to start the room's sound again.
  s.push_back(
      {.voiceFade = 1,
       .transition = {kit::run([](Context& ctx) { calls::cmn::stopAllEnv(ctx); }), playVideo()},
       .ready = [phoneAndSand = std::move(phoneAndSand)](Context& ctx) {
         // Input is locked before the HUD returns and is still locked when `phoneAndSand` takes
         // over; an empty callback is skipped.
         calls::cmn::lockInput(ctx, true, calls::cmn::LockReach::Plain);
         calls::cmn::playAudio(ctx, chan::env, kRoomEnv);
         strip::hudBack(ctx, true);
         calls::cmn::callEventHandler(ctx, "clk_parkinglotdlg");
         if (phoneAndSand) phoneAndSand();
       }});
  return c;
}

}  // namespace qv::level1::parkinglot
