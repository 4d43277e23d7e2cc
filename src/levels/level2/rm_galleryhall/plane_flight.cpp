/*
 * Runs the plane's flight in two saved stages: panning the view with the arrows, then pressing the
 * lift's button. clickArrow remembers the held arrow and starts a drag, movePlane saves one step
 * per update, and stopMoving forgets the arrow and calls checkWin. checkWin decides what follows:
 * toLift once the view is in the window, win once the button is pressed, otherwise a new hint and
 * unlocked input. Steps that animate lock input first and leave the unlocking to the end of their
 * chain. read and write are the typed way to the saved board.
 */
#include "levels/level2/rm_galleryhall/plane_flight.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "levels/common/room_kit/room_module.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_galleryhall/exhibit_hands.h"
#include "shared/calls/cmn.h"
#include "shared/room_util.h"

namespace qv::level2::galleryhall {

namespace {

using kit::start;

constexpr const char* kPlane = "obj_galleryhall_plane";
constexpr const char* kArrows = "obj_galleryhall_plane_buttons";
constexpr const char* kHandle = "obj_galleryhall_plane_button";
constexpr const char* kLiftBack = "spr_galleryhall_lift_back";
constexpr const char* kLiftPanelButton = "anm_galleryhall_lift_button";
constexpr const char* kLiftButtonAnim = "anm_galleryhall_plane_button_win";
constexpr const char* kLift = "anm_galleryhall_hellevator";
constexpr const char* kHallEnv = "aud_rm_galleryhall_env";
constexpr double kHover = 0.3;
constexpr double kPress = 0.15;
constexpr double kPan = 0.1;
constexpr double kSlide = 0.3;
// Strict bounds of the view's place on each axis, and of the window around the centre.
constexpr double kMinX = -406, kMaxX = 427, kMinY = -255, kMaxY = 269;
constexpr double kWindow = 50;

std::string focus(int arrow) {
  return "spr_galleryhall_plane_button_" + std::to_string(arrow) + "_focus";
}
std::string pressed(int arrow) {
  return "spr_galleryhall_plane_button_" + std::to_string(arrow) + "_press";
}
// The fade starts from the present opacity, so a pointer that leaves midway causes no jump. At
// opacity 0.5 a fade either way takes 0.15; a highlight already at its end value gets no track.
void fadeHighlight(Context& ctx, const std::string& light, bool in) {
  if (!ctx.pf.scene.exists(light)) return;
  const double a = ctx.pf.scene.getProp(light, prop::opacity).num(0);
  // A highlight half faded in fades out in half the time.
  const double d = in ? (1 - a) * kHover : a * kHover;
  if (d <= 0) return;
  start(ctx, kit::track(light, prop::opacity, {{0, 2, {a}}, {d, 2, {in ? 1.0 : 0.0}}}));
}
bool whole(const rt::Value& v) {
  return v.isNumber() && v.num() == std::floor(v.num());
}

}  // namespace

bool arrowMovesX(int arrow) {
  return arrow == 1 || arrow == 3;
}
double arrowStep(int arrow) {
  return arrow <= 2 ? kPlaneStep : -kPlaneStep;
}
// The start, 427 and 269, lies on the bounds and so fails this test: the first step on an axis can
// only go down, and the exact start value can't be reached again. In steps of 3 the lowest places
// are -404 on x and -253 on y.
bool insideBounds(bool x, double v) {
  return x ? kMinX < v && v < kMaxX : kMinY < v && v < kMaxY;
}
bool insideWindow(pf::Vec2 at) {
  return -kWindow < at.x && at.x < kWindow && -kWindow < at.y && at.y < kWindow;
}
// x is settled before y: the start gives arrow 3, and (49, 269) gives arrow 4. The last return
// also catches places inside the window, so callers test insideWindow first.
int arrowTowardWindow(pf::Vec2 at) {
  if (at.x <= -kWindow) return 1;
  if (at.x >= kWindow) return 3;
  if (at.y <= -kWindow) return 2;
  return 4;
}
std::string arrowButton(int arrow) {
  return "obj_galleryhall_plane_button_" + std::to_string(arrow);
}

kit::RoomDecl planeWinDecl() {
  using namespace kit;
  return RoomDecl{.room = kRoom,
                  .events = {win(kPlaneWin, HintRecord{.type = "click", .usePlace = arrowButton(3)},
                                 {del(kPlane), set(kLift, {{prop::frame, 300}}),
                                  input("obj_galleryhall_clk_ongondola")})}};
}

PlaneFlight::PlaneFlight(Context& ctx)
    : ZonePuzzle(ctx, {.event = kPlaneWin,
                       .room = kRoom,
                       .winDecl = planeWinDecl,
                       .table = kPlaneControls,
                       .active = kit::ifDone({"use_plane"})}) {}

void PlaneFlight::installControls(const rt::Binder& op) {
  op("FocusArrow", [this](rt::Whole num, double inout) { focusArrow(num, inout != 0); });
  op("ClickArrow", [this](rt::Whole num) { clickArrow(num); });
  op("MovePlane", [this] { movePlane(); });
  op("StopMoving", [this] { stopMoving(); });
  op("ClickButton", [this] { clickButton(); });
}

void PlaneFlight::init() {
  currentArrow_ = 0;
}

// Lays out the list as read and write expect it: the stage first, then a nested table with the
// place.
void PlaneFlight::startBoard(rt::Table& b) {
  auto at = rt::newTable();
  at->push(kPlaneStart.x);
  at->push(kPlaneStart.y);
  b.push(1);
  b.push(at);
}

void PlaneFlight::repairBoard() {
  const bool unreadable = savedBoardUnreadable();
  auto s = board();
  if (unreadable)
    ctx_.pf.log.write("[warning] the plane's saved flight is unreadable; it starts again");
  if (!s) return;
  // A damaged profile starts the flight again: a place off the 3 px grid or out of bounds, or a
  // stage the flight never has, could be no view the arrows leave.
  const rt::Value stage = s->get(1), second = s->get(2);
  // Stays false for a stage other than 1 or 2. Each axis is judged alone and may hold its start
  // value, which insideBounds refuses, so (427, 100) is accepted.
  bool sound = false;
  if (stage.isNumber() && stage.num() == 1) {
    auto at = second.table();
    sound = at && whole(at->get(1)) && whole(at->get(2)) &&
            (at->get(1).num() == kPlaneStart.x || insideBounds(true, at->get(1).num())) &&
            (at->get(2).num() == kPlaneStart.y || insideBounds(false, at->get(2).num()));
  } else if (stage.isNumber() && stage.num() == 2) {
    sound = second.isNumber() && (second.num() == 0 || second.num() == 1);
  }
  if (sound) return;
  ctx_.pf.log.write("[warning] puzzle 'win_plane': the saved flight is damaged; it starts again");
  write(PlaneBoard{});
}

// Gives the starting board when there is none. Only the fields of the present stage are filled: in
// stage 2 the place reads as kPlaneStart, whatever it was before.
PlaneBoard PlaneFlight::read() const {
  PlaneBoard b;
  auto s = board();
  if (!s) return b;
  b.stage = static_cast<int>(s->get(1).num(1));
  if (b.stage == 1) {
    if (auto at = s->get(2).table())
      b.at = {at->get(1).num(kPlaneStart.x), at->get(2).num(kPlaneStart.y)};
  } else {
    b.pressed = s->get(2).num(0) == 1;
  }
  return b;
}

void PlaneFlight::write(const PlaneBoard& b) {
  auto s = board();
  if (!s) return;
  s->set(1, b.stage);
  // The second item changes its kind with the stage: a table with x and y in stage 1, a plain 0 or
  // 1 in stage 2.
  if (b.stage == 1) {
    auto at = rt::newTable();
    at->push(b.at.x);
    at->push(b.at.y);
    s->set(2, at);
  } else {
    s->set(2, b.pressed ? 1 : 0);
  }
}

bool PlaneFlight::flying() const {
  return board() && !won() && calls::cmn::isEventDone(ctx_, "use_plane");
}

void PlaneFlight::drawScene() {
  auto& scene = ctx_.pf.scene;
  const PlaneBoard b = read();
  if (b.stage == 1) {
    scene.set(kPlanePicture, rt::Table{{prop::x, b.at.x}, {prop::y, b.at.y}});
  } else {
    // Sets at once the state that toLift reaches by animation, so a change to the end of one needs
    // the same change in the other.
    scene.setProp(kPlanePicture, prop::opacity, 0);
    scene.setProp(kLiftBack, prop::opacity, 1);
    scene.setProp(kLiftPanelButton, prop::opacity, 1);
    scene.setProp(kArrows, prop::input, false);
    scene.setProp(kLiftButton, prop::input, true);
    scene.setProp(kLiftButtonAnim, prop::opacity, 1);
    kit::playFree(ctx_, kLiftButtonAnim, "func_button_cycle");
  }
  planeCamera();
}

void PlaneFlight::planeCamera() {
  // Each round is started by the last one's end; deleting the view ends it.
  if (!ctx_.pf.scene.exists(kPlaneView)) return;
  // The sway moves kPlaneView while the arrows move kPlanePicture, so the two tracks don't fight
  // over one position. The last key equals the first, which lets the rounds join without a jump.
  kit::chain(ctx_,
             {kit::track(kPlaneView, "position",
                         {{0, 0, {412, 353}},
                          {1, 0, {417, 353}},
                          {2, 0, {412, 348}},
                          {3, 0, {407, 353}},
                          {4, 0, {407, 358}},
                          {5, 0, {412, 353}}})},
             [self = self<PlaneFlight>()] { self->planeCamera(); });
}

void PlaneFlight::focusArrow(int num, bool in) {
  if (num < 1 || num > 4) return;
  setCursor(ctx_, in ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  fadeHighlight(ctx_, focus(num), in);
}

void PlaneFlight::clickArrow(int num) {
  if (num < 1 || num > 4 || !flying() || read().stage != 1) return;
  currentArrow_ = num;
  setCursor(ctx_, "CURSOR_DEFAULT");
  fadeHighlight(ctx_, focus(num), false);
  playSfx(ctx_, "aud_inv_copter2_click_1");
  start(ctx_, kit::fade(pressed(num), 0, 1, kPress));
  // From here the drag's updates drive the pan; movePlane relies on currentArrow_ being set
  // already.
  ctx_.pf.pointer.startDrag(kHandle);
}

void PlaneFlight::movePlane() {
  if (currentArrow_ == 0 || !flying()) return;
  PlaneBoard b = read();
  if (b.stage != 1) return;
  const bool x = arrowMovesX(currentArrow_);
  const double from = x ? b.at.x : b.at.y;
  // A step that would reach or pass a bound is dropped whole, not shortened: from 424, arrow 1
  // would give 427, so the view stays.
  const double to = from + arrowStep(currentArrow_);
  // The pointer's own way plays no part: each update is one step, where the bounds allow it.
  if (!insideBounds(x, to)) return;
  (x ? b.at.x : b.at.y) = to;
  write(b);
  start(ctx_, kit::track(kPlanePicture, x ? prop::x : prop::y, {{0, 0, {from}}, {kPan, 0, {to}}}));
}

void PlaneFlight::stopMoving() {
  ctx_.pf.pointer.stopDrag();
  // Clearing the arrow first makes a repeated stop harmless: it finds 0 and returns before locking
  // input or starting another fade.
  const int arrow = std::exchange(currentArrow_, 0);
  if (arrow == 0) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  kit::chain(ctx_, {kit::fade(pressed(arrow), 1, 0, kPress)},
             [self = self<PlaneFlight>()] { self->checkWin(); });
}

void PlaneFlight::clickButton() {
  if (!flying()) return;
  PlaneBoard b = read();
  if (b.stage != 2 || b.pressed) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // The press is saved before the animations, so if they are cut short, a later checkWin still
  // finds it and goes on to win. A second click is turned away above.
  b.pressed = true;
  write(b);
  playSfx(ctx_, "aud_inv_copter2_click_2");
  kit::chain(ctx_, {kit::play(kLiftButtonAnim, "func_button_press"), kit::play(kLiftPanelButton)},
             [self = self<PlaneFlight>()] { self->checkWin(); });
}

// Also called when the hall is opened during the flight, so it must cope with a board saved at any
// point. A button not yet pressed in stage 2 just gets the hint and unlocked input.
void PlaneFlight::checkWin() {
  if (!board() || won()) return;
  const PlaneBoard b = read();
  if (b.stage == 1 && insideWindow(b.at)) return toLift(b.at);
  if (b.stage == 2 && b.pressed) return win();
  kit::setHintField(ctx_, kPlaneWin, "use_place",
                    b.stage == 1 ? arrowButton(arrowTowardWindow(b.at)) : kLiftButton);
  calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
}

void PlaneFlight::toLift(pf::Vec2 from) {
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // Stage 2 is saved before the slide and overwrites the place, so the slide has to start from the
  // parameter.
  write(PlaneBoard{.stage = 2});
  playSfx(ctx_, "aud_az_plane_elevator");
  // Holds opacity at 0 until 0.3, as long as the picture's zoom takes, then rises to 1 at 0.6.
  const std::vector<pf::Key> fadeIn = {{0, 0, {0}}, {kSlide, 0, {0}}, {2 * kSlide, 0, {1}}};
  kit::chain(
      ctx_,
      {kit::track(kPlanePicture, "position", {{0, 0, {from.x, from.y}}, {kSlide, 0, {0, 0}}}),
       kit::run([](Context& c) {
         c.pf.scene.setProp(kLiftButtonAnim, prop::opacity, 1);
         kit::playFree(c, kLiftButtonAnim);
       }),
       kit::alongside(
           kit::track(kPlanePicture, prop::scale, {{0, 0, {1, 1}}, {kSlide, 0, {1.2, 1.2}}})),
       kit::alongside(kit::track(kLiftBack, prop::opacity, fadeIn)),
       kit::track(kLiftPanelButton, prop::opacity, fadeIn)},
      [c = &ctx_] {
        kit::setHintField(*c, kPlaneWin, "use_place", kLiftButton);
        // The controls change hands only at the chain's end, just before input is unlocked.
        c->pf.scene.setProp(kArrows, prop::input, false);
        c->pf.scene.setProp(kLiftButton, prop::input, true);
        kit::playFree(*c, kLiftButtonAnim, "func_button_cycle");
        calls::cmn::lockInput(*c, false, calls::cmn::LockReach::Plain);
      });
}

void PlaneFlight::win() {
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // Marked done before the lift plays, while the event's part waits for the end, since it deletes
  // kPlane, which is still fading here.
  calls::cmn::setEventDone(ctx_, kPlaneWin);
  kit::chain(ctx_,
             {kit::fade(kPlane, 1, 0, kSlide), kit::sound(level2::sfx("aud_rm_galleryhall_lift")),
              kit::play(kLift)},
             [c = &ctx_] {
               calls::cmn::callEventHandler(*c, kPlaneWin);
               calls::cmn::lockInput(*c, false, calls::cmn::LockReach::Plain);
               // The flight's copter gives way to the hall's own ambience.
               kit::ambienceAlone(*c, level2::env(kHallEnv));
             });
}

}  // namespace qv::level2::galleryhall
