/*
 * Runs the camera switch puzzle: a board of three flags, 1 for on and 0 for off, is drawn as
 * buttons and flipped by clicks. Choosing which camera the screen shows is separate and leaves the
 * board alone. Both kinds of click lock input first, and the end of their animation either
 * releases it or leads on to the win. The win turns the screen to camera 3, plays its door and
 * closes the zone with input still locked.
 */
#include "levels/level1/rm_guardsroom/monitors.h"

#include <string>
#include <utility>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_guardsroom/rm_guardsroom.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/input_lock.h"

namespace qv::level1::guardsroom {

namespace {

using kit::start;

const std::string kSfx = level1::sfx("aud_zz_monitors_");
constexpr const char* kDoor = "anm_monitors_screen2_door";
constexpr const char* kTimer = "tmr_monitors_timer";
// The x of a button in its two positions; the win's replay, the redraw and the click animation
// share them, so a redraw agrees with where a click ended.
constexpr double kOnX = 4;
constexpr double kOffX = -5;

std::string button(int i) {
  return "spr_monitors_camera" + std::to_string(i) + "_button";
}
std::string redBack(int i) {
  return button(i) + "_back_red";
}
std::string picture(int i) {
  return "spr_monitors_screen2_camera" + std::to_string(i);
}
void sound(Context& ctx, int n) {
  calls::cmn::playAudio(ctx, chan::snd, kSfx + std::to_string(n));
}
bool valid(int i) {
  return i >= 1 && i <= kCameras;
}

}  // namespace

kit::EventDecl monitorsWin() {
  std::vector<kit::Op> ops = {
      kit::del("obj_guardsroom_door_bbt"), kit::showWithInput("grm_guardsroom_showroom"),
      kit::show("spr_guardsroom_door_open"), kit::frameEnd("anm_guardsroom_door"),
      kit::gateGlow("grm_guardsroom_showroom_focus")};
  // The switches stay as the win left them, all off: the zone is drawn no more, and may still
  // be opened for the eye of Horus.
  for (int i = 1; i <= kCameras; ++i) {
    ops.push_back(kit::set(button(i), {{prop::x, kOffX}}));
    ops.push_back(kit::show(redBack(i)));
    // The screen as the win leaves it: camera 3 with the door open.
    ops.push_back(kit::set(picture(i), {{prop::opacity, i == 3 ? 1 : 0}}));
  }
  ops.push_back(kit::show(kDoor));
  ops.push_back(kit::frameEnd(kDoor));
  // Button 1 is the hint's first place because the board starts with all cameras on; checkWin
  // moves it on as cameras go off.
  return kit::win(kMonitorsWin, kit::Zone{.zone = kMonitors, .gate = kMonitorsGate}, button(1),
                  std::move(ops));
}

Monitors::Monitors(Context& ctx, std::function<void()> won)
    : ZonePuzzle(ctx, {.event = kMonitorsWin,
                       .zone = kMonitors,
                       .room = kRoom,
                       .ready = "get_clues2",
                       .start = std::vector<double>(kCameras, 1)}),
      won_(std::move(won)) {}

void Monitors::installControls(const rt::Binder& op) {
  op("ClickScreen", [this](rt::Whole num) { clickScreen(num); });
  op("ClickButton", [this](rt::Whole num) { clickButton(num); });
}

// The length is tested first, then each flag up to the first bad one: {1, 0, 2} fails at camera 3
// and restarts, while {0, 1, 0} is kept.
void Monitors::repairBoard() {
  auto s = board();
  if (!s) return;
  bool sound = s->length() == static_cast<std::size_t>(kCameras);
  for (int i = 1; sound && i <= kCameras; ++i) {
    const rt::Value v = s->get(rt::Value(static_cast<double>(i)));
    sound = v.isNumber() && (v.num() == 0 || v.num() == 1);
  }
  if (sound) return;
  restartBoard("damaged camera switches in the profile; all three on again");
}

// With no board this answers false, the same as off, so clickButton makes sure of the board before
// its path reaches checkWin.
bool Monitors::on(int camera) const {
  auto s = board();
  return s && s->get(rt::Value(static_cast<double>(camera))).num(1) != 0;
}

void Monitors::drawScene() {
  for (int i = 1; i <= kCameras; ++i) {
    const bool lit = on(i);
    ctx_.pf.scene.set(button(i), rt::Table{{prop::x, lit ? kOnX : kOffX}});
    ctx_.pf.scene.set(redBack(i), rt::Table{{prop::opacity, lit ? 0 : 1}});
  }
}

void Monitors::clickScreen(int num) {
  if (!valid(num)) return;
  calls::cmn::lockInput(ctx_, true);
  sound(ctx_, 5);
  if (num == screen_) {
    calls::cmn::lockInput(ctx_, false);
    return;
  }
  // The new number is stored before the fades start; the old one is kept only to fade its picture
  // out.
  const int old = std::exchange(screen_, num);
  start(ctx_, kit::fade(picture(old), 1, 0, 0.3));
  kit::chain(ctx_, {kit::fade(picture(num), 0, 1, 0.3)},
             [c = &ctx_] { calls::cmn::lockInput(*c, false); });
}

void Monitors::clickButton(int num) {
  auto s = board();
  if (!s || !valid(num)) return;
  calls::cmn::lockInput(ctx_, true);
  sound(ctx_, 7);
  const bool wasOn = on(num);
  // The flag flips before the animation, so checkWin, run at its end, already reads the new state.
  s->set(rt::Value(static_cast<double>(num)), rt::Value(wasOn ? 0 : 1));
  start(ctx_, kit::fade(redBack(num), wasOn ? 0 : 1, wasOn ? 1 : 0, 0.15));
  // The callback holds a shared pointer, which keeps the puzzle alive until the slide ends.
  auto self = std::static_pointer_cast<Monitors>(shared_from_this());
  kit::chain(ctx_,
             {kit::track(button(num), prop::x,
                         {{0, 0, {wasOn ? kOnX : kOffX}}, {0.15, 0, {wasOn ? kOffX : kOnX}}})},
             [self] { self->checkWin(); });
}

void Monitors::checkWin() {
  for (int i = 1; i <= kCameras; ++i)
    if (on(i)) {
      // The hint points at the lowest camera still on: {0, 1, 1} gives button 2.
      kit::setHintField(ctx_, kMonitorsWin, "use_place", button(i));
      calls::cmn::lockInput(ctx_, false);
      return;
    }
  calls::cmn::lockInput(ctx_, true);
  calls::cmn::setEventDone(ctx_, kMonitorsWin);
  // This must come before the zone closes: the room's callback sets the flag that its close hook
  // tests before it opens the door and releases the input.
  if (won_) won_();
  auto self = std::static_pointer_cast<Monitors>(shared_from_this());
  if (screen_ == 3) return doorStep();
  const int old = std::exchange(screen_, 3);
  start(ctx_, kit::fade(picture(old), 1, 0, 0.3));
  // Camera 3 stays hidden for 0.3 while the old picture fades, appears by 0.6 and holds until 1.6,
  // when the door step begins.
  kit::chain(ctx_,
             {kit::track(picture(3), prop::opacity,
                         {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {1}}, {1.6, 0, {1}}})},
             [self] { self->doorStep(); });
}

void Monitors::doorStep() {
  sound(ctx_, 6);
  ctx_.pf.scene.set(kDoor, rt::Table{{prop::opacity, 1}});
  start(ctx_, kit::play(kDoor));
  // The lock stays on: the zone's close plays the door in the room and releases it there.
  kit::chain(ctx_, {kit::wait(kTimer, 1.5)}, [c = &ctx_] { calls::common::closeSubRoom(*c); });
}

}  // namespace qv::level1::guardsroom
