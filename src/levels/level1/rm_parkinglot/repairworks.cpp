/*
 * Runs a circuit puzzle in which four parts, each with three positions, must be turned until all
 * nine wires are lit. The saved board holds only the turns; wires, glows and lamps are worked out
 * from it by `circuitLines`, both for drawing and for finding what a move changed. A turn goes
 * through `rotatePart`, `afterTurn` and `checkWin`, with input locked from the first until the
 * last either releases it or starts the win sequence. `win` closes the sub-room, and `close` then
 * starts the alarm-off sequence. Reset and skip store a whole board at once.
 */
#include "levels/level1/rm_parkinglot/repairworks.h"

#include <numbers>
#include <string>
#include <utility>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv::level1::parkinglot {

namespace {

using kit::fade;
using kit::start;

constexpr const char* kRoom = "rm_parkinglot";
constexpr const char* kEvent = "win_repairworks";
constexpr const char* kZone = "zz_repairworks";
constexpr const char* kGate = "gmg_repairworks_alarm";
constexpr const char* kBoard = "obj_repairworks_game";
constexpr const char* kInside = "obj_repairworks_inside";
constexpr const char* kTimer = "tmr_repairworks_timer";
const std::string kSfx = level1::sfx("aud_mmg_zz_repairworks_");
// A third of a full turn in radians, the angle between two positions of a part.
constexpr double kThird = 2 * std::numbers::pi / 3;
constexpr double kTurn = 0.3;

constexpr const char* kSuffix[9] = {"01", "04", "1", "2", "3", "4", "12", "23", "34"};
constexpr int kTerminal[6] = {-1, 1, 1, -1, 1, -1};  // terminal 2 is the source
// One row per part and one sign per end at turn 0. Current passes where two touching ends have
// different signs.
constexpr int kPartSigns[4][3] = {{-1, 1, 1}, {1, -1, -1}, {1, -1, -1}, {1, -1, 1}};
// A part's two glows follow this wire: part 1 glows with wire 7, part 4 with wire 2, straight from
// the source.
constexpr int kFeed[4] = {7, 8, 9, 2};  // the wire that feeds each part
constexpr int kOutput[4] = {3, 4, 5, 6};

std::string wire(int w) {
  return std::string("spr_repairworks_connect_") + kSuffix[w - 1];
}
std::string part(int i) {
  return "obj_repairworks_part_" + std::to_string(i);
}
std::string glow(int i, int k) {
  return "spr_repairworks_part_" + std::to_string(i) + "_right_" + std::to_string(k);
}
std::string lamp(int l) {
  return "spr_repairworks_lamp_" + std::to_string(l) + "_win";
}
// Lamp 1 needs wires 3 and 4, lamp 2 needs wires 5 and 6; the indices here start at 0.
bool lampLit(const Wires& w, int l) {
  return l == 1 ? (w[2] && w[3]) : (w[4] && w[5]);
}

void sfx(Context& ctx, const std::string& name) {
  calls::cmn::playAudio(ctx, chan::snd, kSfx + name);
}
void turnTo(Context& ctx, int i, double angle) {
  const double now = ctx.pf.scene.getProp(part(i), prop::angle).num(0);
  start(ctx, kit::track(part(i), prop::angle, {{0, 0, {now}}, {kTurn, 0, {angle}}}));
}
// The angle a reset or a skip turns a part to: one step back from 0 to 2, a full turn to 0.
double targetAngle(int from, int to) {
  // Plus one third looks the same as the usual minus two thirds, but is the shorter way from 0.
  if (from == 0 && to == 2) return kThird;
  // A full negative turn looks the same as angle 0, and lets a part at -1 or -2 thirds go on in
  // its usual direction instead of turning back.
  if (to == 0) return -2 * std::numbers::pi;
  return -to * kThird;
}
rt::TablePtr boardTable(const Board& b) {
  return rt::newList({b[0], b[1], b[2], b[3]});
}

}  // namespace

// Follows the current from the source through part 4 down to part 1 and returns 1 for each lit
// wire. Turns must not be negative, since they go into an array index. Board {0, 0, 0, 0} lights
// nothing, because end 3 of part 4 shows 1 like the source. Of all boards with turns 0 to 2, only
// {0, 0, 2, 2} lights all nine wires.
Wires circuitLines(const Board& board) {
  // The sign end k (1 to 3) of part p (1 to 4) shows: each turn moves the signs on by one end.
  auto sign = [&board](int p, int k) { return kPartSigns[p - 1][(k - 1 + board[p - 1]) % 3]; };
  auto terminal = [](int t) { return kTerminal[t - 1]; };
  Wires w{};
  auto lit = [&w](int n) -> int& { return w[static_cast<std::size_t>(n - 1)]; };
  // Without this contact no part gets current, so all wires stay dark. Part 4 makes it only at
  // turn 2, where its end 3 shows -1.
  if (terminal(2) == sign(4, 3)) return w;
  lit(2) = 1;
  if (terminal(6) != sign(4, 1)) lit(6) = 1;
  // Each pass carries the current from part p to part p - 1 and then tests that part's output.
  // With p = 4, equal signs at the joint stop the loop; otherwise wire 9 lights, and wire 5 too if
  // end 1 of part 3 differs from terminal 5. A dark output does not stop the current from reaching
  // the next part.
  for (int p = 4; p >= 2; --p) {
    if (!lit(kFeed[p - 1]) || sign(p, 2) == sign(p - 1, 3)) break;
    lit(kFeed[p - 2]) = 1;
    const int out = kOutput[p - 2];
    if (terminal(out) != sign(p - 1, 1)) lit(out) = 1;
    // Part 1 is the end of the line, so its end 2 feeds terminal 1 instead of another part.
    if (p == 2 && terminal(1) != sign(1, 2)) lit(1) = 1;
  }
  return w;
}

kit::RoomDecl repairworksWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  d.events = {win(kEvent, Zone{.zone = kZone, .gate = "gzz_parkinglot_repairworks"}, kGate,
                  {del(kGate), del(kBoard), del("obj_backdoor_alarm_bbt"),
                   del("anm_backdoor_alarm"), input("obj_backdoor_use_bowlwithwater"),
                   when(ifDone({"get_wrench"}), del("gzz_parkinglot_repairworks"))})};
  return d;
}

Repairworks::Repairworks(Context& ctx, std::function<void()> alarmOff,
                         std::function<void(const char*)> take)
    : ZonePuzzle(ctx, {.event = kEvent,
                       .zone = kZone,
                       .room = kRoom,
                       .resetAndSkip = true,
                       .winDecl = repairworksWinDecl}),
      alarmOff_(std::move(alarmOff)),
      take_(std::move(take)) {}

void Repairworks::lock(bool on) {
  calls::cmn::lockInput(ctx_, on, calls::cmn::LockReach::Plain);
}

void Repairworks::installControls(const rt::Binder& op) {
  op("OpenMmg", [this] { openMmg(); });
  op("RotatePart", [this](rt::Whole num) { rotatePart(num); });
  op("FocusPart", [this](rt::Whole num, rt::Numeric inout) { focusPart(num, inout.value == 1); });
}

// Also clears the skipped mark, so a board reset after a skip counts as unskipped again.
void Repairworks::startConditions() {
  markSkipped(false);
  storeBoard(boardTable(kStartBoard));
}

// Keeps a saved board only if it has exactly four numbers, each 0, 1 or 2; anything else is
// replaced by the start board. This keeps the array index in `circuitLines` within range.
void Repairworks::repairBoard() {
  auto t = board();
  bool valid = t && t->list().size() == 4;
  for (std::size_t i = 1; valid && i <= 4; ++i) {
    const rt::Value v = t->get(static_cast<double>(i));
    valid = v.isNumber() && (v.num() == 0 || v.num() == 1 || v.num() == 2);
  }
  if (valid) return;
  // A missing or empty board is simply a fresh start, so only one with entries is logged as
  // damaged.
  if (t && !t->list().empty())
    ctx_.pf.log.write("[warning] the repair works' saved board is damaged; it starts again");
  startConditions();
}

Board Repairworks::currentBoard() const {
  Board b = kStartBoard;
  // The saved table counts from 1, the `Board` array from 0. The start board supplies the fallback
  // values.
  if (auto t = board())
    for (std::size_t i = 0; i < 4; ++i) b[i] = static_cast<int>(t->get(double(i + 1)).num(b[i]));
  return b;
}

void Repairworks::drawScene() {
  auto& scene = ctx_.pf.scene;
  const Board b = currentBoard();
  const Wires w = circuitLines(b);
  // Sets everything at once without animation, so the picture matches the stored board whatever
  // was on screen before.
  for (int i = 1; i <= 4; ++i) {
    scene.set(part(i), rt::Table{{prop::angle, -b[i - 1] * kThird}});
    const double on = w[kFeed[i - 1] - 1];
    scene.set(std::vector<std::string>{glow(i, 1), glow(i, 2)}, rt::Table{{prop::opacity, on}});
  }
  for (int n = 1; n <= 9; ++n) scene.set(wire(n), rt::Table{{prop::opacity, w[n - 1]}});
  for (int l = 1; l <= 2; ++l)
    scene.set(lamp(l), rt::Table{{prop::opacity, lampLit(w, l) ? 1 : 0}});
}

// Hides the mini-game only if this puzzle was opened and is not won; on a win `checkWin` has
// already hidden it.
void Repairworks::preClose() {
  if (active_ && calls::cmn::isEventDone(ctx_, "use_accesscard") && !won())
    calls::cmn::miniGameHide(ctx_, "repairworks");
  active_ = false;
}

void Repairworks::close() {
  if (calls::cmn::isEventDone(ctx_, "use_accesscard") && !won())
    ctx_.pf.scene.set(kBoard, rt::Table{{prop::opacity, 0}, {prop::input, false}});
  // The alarm-off sequence starts here, after the win has closed the zone, and not again once its
  // own event is done.
  if (won() && !calls::cmn::isEventDone(ctx_, "opn_parkinglotalarmoff") && alarmOff_) alarmOff_();
}

// Zooms into the box while the board fades in, with input locked for the whole move. If the wrench
// has not been taken yet, its take runs first.
void Repairworks::openMmg() {
  lock(true);
  if (!calls::cmn::isEventDone(ctx_, "get_wrench") && take_) take_("get_wrench");
  active_ = true;
  start(ctx_, kit::track(kInside, "position", {{0, 0, {0, 0}}, {0.7, 0, {123, 21}}}));
  auto self = this->self<Repairworks>();
  kit::chain(ctx_,
             {kit::track(kInside, prop::scale, {{0, 0, {1, 1}}, {0.7, 0, {1.5, 1.5}}}),
              fade(kBoard, 0, 1, 0.5)},
             [self] {
               Context& ctx = self->ctx_;
               self->lock(false);
               // A board can be stored fully lit before its win is recorded, as `skip` does, so
               // the check on opening lets such a board still win. Otherwise it just leaves input
               // unlocked.
               if (!self->won()) {
                 calls::cmn::miniGameShow(ctx);
                 self->checkWin();
               }
               ctx.pf.scene.set(kBoard, rt::Table{{prop::opacity, 1}, {prop::input, true}});
               ctx.pf.scene.set(
                   kInside,
                   rt::Table{{prop::scaleX, 1}, {prop::scaleY, 1}, {prop::x, 0}, {prop::y, 0}});
               if (!self->won()) self->showTutorial();
             });
}

void Repairworks::showTutorial() {
  struct Page {
    const char* page;
    double left, right, x, y;
    std::vector<std::array<double, 3>> arrows;
  };
  const bool wide = ctx_.pf.display.info().wide_screen;
  const Page pages[2][2] = {
      {{"tutor_13", -512, 940, 512, 511, {{320, 0, -1.57}, {400, 120, -2.6}}},
       {"tutor_13", -600, 1110, 600, 511, {{400, 0, -1.57}, {300, 120, -2.6}}}},
      {{"tutor_12", -512, 936, 512, 431, {{320, 0, -1.57}}},
       {"tutor_12", -700, 1107, 700, 431, {{320, 0, -1.57}}}}};
  // At most one page is shown per call: `tutor_13` while it is not done, then `tutor_12`, then
  // none. The second index picks the layout for a wide screen.
  int which = -1;
  if (!calls::cmn::isEventDone(ctx_, "tutor_13"))
    which = 0;
  else if (!calls::cmn::isEventDone(ctx_, "tutor_12"))
    which = 1;
  if (which < 0) return;
  const Page& p = pages[which][wide ? 1 : 0];
  const std::string stem = std::string("obj_tutorial_") + p.page;
  ctx_.pf.scene.set(stem, rt::Table{{prop::x, p.left}});
  ctx_.pf.scene.set(stem + "_1", rt::Table{{prop::x, p.right}});
  auto arrows = rt::newTable();
  for (const auto& a : p.arrows)
    arrows->push(rt::newTable({{"pos_x", a[0]}, {"pos_y", a[1]}, {"ang", a[2]}}));
  calls::cmn::tutorialShow(ctx_, p.page, p.x, p.y, rt::Value(arrows));
}

void Repairworks::focusPart(int num, bool enter) {
  if (num < 1 || num > 4) return;
  setCursor(ctx_, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  const std::string focus = "spr_repairworks_part_" + std::to_string(num) + "_focus";
  const double a = ctx_.pf.scene.getProp(focus, prop::opacity).num(0);
  // The time shrinks with the distance left, so the fade keeps its speed when the pointer turns
  // back midway: from opacity 0.5 either direction takes 0.15 instead of 0.3.
  const double time = enter ? (1 - a) * kTurn : a * kTurn;
  ctx_.pf.anim.animate(focus, pf::Channel::Opacity, {{0, 2, {a}}, {time, 2, {enter ? 1.0 : 0.0}}},
                       false, rt::Value());
}

void Repairworks::rotatePart(int num) {
  auto t = board();
  if (num < 1 || num > 4 || !t || won()) return;
  // This lock is held through the turn and the lamp fade; `checkWin` releases it if the circuit is
  // not complete.
  lock(true);
  sfx(ctx_, "click_" + std::to_string(ctx_.rt.random().range(1, 3)));
  // The wires must be read before the new turn is stored, since both readings come from the saved
  // board and only their differences are animated.
  const Wires before = lines();
  const int old = currentBoard()[static_cast<std::size_t>(num - 1)];
  const int now = (old + 1) % 3;
  t->set(num, now);
  const Wires after = lines();
  bool lit = false, dark = false;
  for (int n = 1; n <= 9; ++n) {
    const int b = before[n - 1], a = after[n - 1];
    if (b == a) continue;
    (a ? lit : dark) = true;
    start(ctx_, fade(wire(n), b, a, kTurn));
    for (int i = 1; i <= 4; ++i)
      if (kFeed[i - 1] == n)
        for (int k = 1; k <= 2; ++k) start(ctx_, fade(glow(i, k), b, a, kTurn));
  }
  if (lit) sfx(ctx_, "connect");
  if (dark) sfx(ctx_, "disconnection");
  // From turn 2 the part goes from -4π/3 on to -2π, not back to 0, so each click turns it the same
  // way. The next turn starts at 0, which looks the same.
  const double to = now == 0 ? -2 * std::numbers::pi : -now * kThird;
  auto self = this->self<Repairworks>();
  kit::chain(ctx_,
             {kit::track(part(num), prop::angle, {{0, 0, {-old * kThird}}, {kTurn, 0, {to}}})},
             [self, before, after] { self->afterTurn(before, after); });
}

void Repairworks::afterTurn(const Wires& before, const Wires& after) {
  bool on = false, off = false;
  for (int l = 1; l <= 2; ++l) {
    const bool was = lampLit(before, l), is = lampLit(after, l);
    if (was == is) continue;
    (is ? on : off) = true;
    start(ctx_, fade(lamp(l), is ? 0 : 1, is ? 1 : 0, kTurn, 2));
  }
  if (on) sfx(ctx_, "red");
  if (off) sfx(ctx_, "red_off");
  auto self = this->self<Repairworks>();
  // If a lamp changed, the check waits until its fade is over. It must run in either case, because
  // it is what releases the input lock.
  if (on || off)
    kit::chain(ctx_, {kit::wait(kTimer, kTurn)}, [self] { self->checkWin(); });
  else
    checkWin();
}

// One dark wire is enough to hand input back and go on playing. With all nine lit, input stays
// locked and achievement pop-ups are held while the lamps blink and the board fades out, and then
// `win` runs.
void Repairworks::checkWin() {
  const Wires w = lines();
  for (int v : w)
    if (!v) {
      lock(false);
      return;
    }
  lock(true);
  calls::common_impl::pauseAchiev(ctx_, true);
  calls::cmn::miniGameHide(ctx_, "repairworks");
  ctx_.pf.scene.remove(kGate);
  auto self = this->self<Repairworks>();
  kit::chain(ctx_,
             {kit::wait(kTimer, 0.5), kit::run([](Context& ctx) {
                sfx(ctx, "win");
                start(ctx, fade("anm_repairworks_lamps_win", 0, 1, kTurn));
              }),
              kit::wait(kTimer, 0.5), kit::run([](Context& ctx) {
                start(ctx, fade("txt_repairworks_lamps_text_1", 1, 0, kTurn));
                // The blinking lasts 1.2, which fits in the wait of 2 before the board fades.
                start(ctx, kit::track("txt_repairworks_lamps_text_2", prop::opacity,
                                      {{0, 0, {0}},
                                       {0.3, 0, {1}},
                                       {0.5, 0, {0.4}},
                                       {0.7, 0, {1}},
                                       {0.9, 0, {0.4}},
                                       {1.2, 0, {1}}}));
              }),
              kit::wait(kTimer, 2), fade(kBoard, 1, 0, 0.5)},
             [self] { self->win(); });
}

// The event is recorded before the sub-room closes, because `close` starts the alarm-off sequence
// only for a circuit that is won.
void Repairworks::win() {
  calls::cmn::setEventDone(ctx_, kEvent);
  calls::cmn::callEventHandler(ctx_, kEvent);
  countNoSkipWin();
  // The lock and the held pop-ups stay: the alarm-off sequence after the zone's close ends them.
  calls::common::closeSubRoom(ctx_);
}

// Reads the old board and its wires first, animates from them, and only then stores the start
// board. If nothing is turned or lit, it returns without locking input.
void Repairworks::reset() {
  if (won()) return;
  const Board b = currentBoard();
  const Wires w = lines();
  bool any = false;
  for (int i = 1; i <= 4; ++i) {
    const int s = b[i - 1], t = kStartBoard[i - 1];
    if (s == t) continue;
    any = true;
    turnTo(ctx_, i, targetAngle(s, t));
  }
  // All lit wires fade out without working out the start board's own wires, so `kStartBoard` has
  // to be a board that lights none.
  for (int n = 1; n <= 9; ++n) {
    if (!w[n - 1]) continue;
    any = true;
    start(ctx_, fade(wire(n), 1, 0, kTurn));
    for (int i = 1; i <= 4; ++i)
      if (kFeed[i - 1] == n)
        for (int k = 1; k <= 2; ++k) start(ctx_, fade(glow(i, k), 1, 0, kTurn));
  }
  for (int l = 1; l <= 2; ++l)
    if (lampLit(w, l)) start(ctx_, fade(lamp(l), 1, 0, kTurn));
  if (!any) return;
  lock(true);
  startConditions();
  auto self = this->self<Repairworks>();
  kit::chain(ctx_, {kit::wait(kTimer, kTurn)}, [self] { self->lock(false); });
}

// Turns the parts to the solved board and lets the normal check win it, so a skip and a played
// solution share one ending. The skipped mark is set before that win is counted.
void Repairworks::skip() {
  if (won()) return;
  lock(true);
  const Board b = currentBoard();
  const Wires w = lines();
  markSkipped(true);
  for (int i = 1; i <= 4; ++i) {
    const int s = b[i - 1], t = kSolvedBoard[i - 1];
    if (s != t) turnTo(ctx_, i, targetAngle(s, t));
  }
  // Every wire still dark fades in, which relies on `kSolvedBoard` lighting all nine. `checkWin`
  // reads the stored board again, so with any other board it would unlock input instead of
  // winning.
  for (int n = 1; n <= 9; ++n) {
    if (w[n - 1]) continue;
    start(ctx_, fade(wire(n), 0, 1, kTurn));
    for (int i = 1; i <= 4; ++i)
      if (kFeed[i - 1] == n)
        for (int k = 1; k <= 2; ++k) start(ctx_, fade(glow(i, k), 0, 1, kTurn));
  }
  for (int l = 1; l <= 2; ++l)
    if (!lampLit(w, l)) start(ctx_, fade(lamp(l), 0, 1, kTurn));
  storeBoard(boardTable(kSolvedBoard));
  auto self = this->self<Repairworks>();
  kit::chain(ctx_, {kit::wait(kTimer, kTurn)}, [self] { self->checkWin(); });
}

}  // namespace qv::level1::parkinglot
