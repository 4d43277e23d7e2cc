/*
 * Runs the cable scan from the first grab to the fade-out of its layer. `install` binds three
 * script handlers: the drag start takes the pointer, each drag step moves the detector and its
 * window and tests for the cable, and the drop does one last step before letting go. A hit locks
 * input, marks the event, gives the hint back and snaps both pictures to the cable. When the
 * detector arrives, `win` fades the layer, unlocks input and runs the event's handler.
 */
#include "levels/level1/rm_parkinglot/scan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/room_util.h"

namespace qv::level1::parkinglot {

namespace {

constexpr const char* kEvent = "use_researcherswin";
constexpr const char* kLayer = "obj_parkinglot_game";
constexpr const char* kHandle = "obj_parkinglot_drag";
constexpr const char* kDetector = "spr_parkinglot_researcher";
constexpr const char* kWindow = "spr_parkinglot_back_2";
constexpr const char* kTimer = "tmr_parkinglot_game_timer";
const std::string kRoomEnv = level1::env("aud_rm_parkinglot_env");
const std::string kScanEnv = level1::env("aud_rm_parkinglot_scaner_env");
const std::string kSfx = level1::sfx("aud_rm_parkinglot_");
constexpr double kRadius = 30;
// The window's clip starts this far left of and above the detector.
constexpr pf::Vec2 kWindowOffset = {80, 70};

// Only the size is used by `drag`, which rewrites the whole clip; an absent window or clip gives
// an empty rectangle.
pf::Rect windowClip(Context& ctx) {
  const pf::ObjectProps* p = ctx.pf.scene.get(kWindow);
  return p && p->clip ? *p->clip : pf::Rect{};
}

}  // namespace

// A miss is told by x being 0, which works because the cable's x is positive. Straight above the
// cable, (407, 559) is exactly 30 away and hits, while (407, 558) misses.
pf::Vec2 researcherHit(pf::Vec2 at) {
  const double dx = at.x - kWirePos.x, dy = at.y - kWirePos.y;
  return dx * dx + dy * dy <= kRadius * kRadius ? kWirePos : pf::Vec2{0, 0};
}

// On a narrow screen, pointer (900.7, 600) becomes (897, 570). As y stops at 570, 19 above the
// cable, a hit there needs x within 23 of 407.
pf::Vec2 researcherPlace(pf::Vec2 pointer, bool wide) {
  const double left = wide ? -42 : 128, right = wide ? 727 : 897;
  return {std::clamp(std::floor(pointer.x), left, right),
          std::clamp(std::floor(pointer.y), 106.0, 570.0)};
}

Scan::Scan(Context& ctx, std::function<void()> hintBack)
    : ctx_(ctx), hintBack_(std::move(hintBack)) {}

void Scan::install(rt::Table& module) {
  const rt::Binder op(module, "rm_parkinglot", shared_from_this());
  op("StartDrag", [this] { startDrag(); });
  op("DragResearcher", [this] { drag(); });
  op("DropResearcher", [this] { drop(); });
}

void Scan::startDrag() {
  calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "click_take");
  setCursor(ctx_, "CURSOR_NULL");
  ctx_.pf.pointer.startDrag(kHandle);
  calls::cmn::playAudio(ctx_, chan::env, kScanEnv);
}

void Scan::drag() {
  const pf::Vec2 at =
      researcherPlace(ctx_.pf.pointer.position(), ctx_.pf.display.info().wide_screen);
  auto& scene = ctx_.pf.scene;
  scene.set(kDetector, rt::Table{{prop::x, at.x}, {prop::y, at.y}});
  pf::Rect clip = windowClip(ctx_);
  const double cx = at.x - kWindowOffset.x, cy = at.y - kWindowOffset.y;
  scene.set(
      kWindow,
      rt::Table{{"clip", rt::newTable({{"x", cx}, {"y", cy}, {"w", clip.w}, {"h", clip.h}})}});
  // `drop` calls this method again, so the event test keeps a find from starting twice.
  if (researcherHit(at).x <= 0 || calls::cmn::isEventDone(ctx_, kEvent)) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "win_found");
  ctx_.pf.pointer.stopDrag();
  // Marked before the hint is given back and the animation starts, so later steps already see the
  // cable as found.
  calls::cmn::setEventDone(ctx_, kEvent);
  if (hintBack_) hintBack_();
  const double wx = kWirePos.x - kWindowOffset.x, wy = kWirePos.y - kWindowOffset.y;
  kit::chain(ctx_,
             {kit::track(kWindow, "clip",
                         {{0, 0, {cx, cy, clip.w, clip.h}}, {0.3, 0, {wx, wy, clip.w, clip.h}}})},
             {});
  // The window and the detector move in two parallel chains of equal length; only this one leads
  // to `win`. `self` keeps the scan alive until then.
  auto self = shared_from_this();
  kit::chain(ctx_,
             {kit::track(kDetector, "position",
                         {{0, 0, {at.x, at.y}}, {0.3, 0, {kWirePos.x, kWirePos.y}}})},
             [self] { self->win(); });
}

void Scan::drop() {
  setCursor(ctx_, "CURSOR_DEFAULT");
  drag();
  // The drag started by `StartDrag` is the game's own, so the release does not end it; without
  // this the detector would go on following the pointer after the drop.
  ctx_.pf.pointer.stopDrag();
  calls::cmn::stopAllEnvBut(ctx_, kRoomEnv);
}

void Scan::win() {
  // Lets the ending run once until `load` clears the flag.
  if (found_) return;
  found_ = true;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  calls::cmn::showBbt(ctx_, "parkinglot_after_electriccabledetector");
  kit::chain(ctx_,
             {kit::wait(kTimer, 1),
              kit::run([](Context& ctx) { calls::cmn::stopAllEnvBut(ctx, kRoomEnv); }),
              kit::track(kLayer, prop::opacity, {{0, 0, {1}}, {0.5, 0, {1}}, {1, 0, {0}}})},
             [self = shared_from_this()] {
               calls::cmn::lockInput(self->ctx_, false);
               calls::cmn::callEventHandler(self->ctx_, kEvent);
             });
}

}  // namespace qv::level1::parkinglot
