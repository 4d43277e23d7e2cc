// The roots' disc puzzle: a disc is turned by the pointer's angle about its centre (discs 2 to 4
// riding on disc 1), its linked discs turned with it, a click sounding once per step band; the
// drop stores the angles within (-2π, 2π], and every disc within 0.15 of a whole turn wins:
// the discs snap home, the base opens and frees the key part and the stone part.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "levels/common/port/port.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_cave/rm_cave.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/room_util.h"

namespace qv::level4::cave {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kSnapTime = 0.3;
// Seconds a disc takes per radian when reset or skip sweeps it, so a half turn lasts about 0.31 s.
constexpr double kSweepPerRadian = 0.1;
constexpr const char* kDrag = "obj_roots_game_drag";
constexpr const char* kTimer = "tmr_roots_timer";
constexpr const char* kBase = "anm_roots_woodenbase";
constexpr int kMoveSounds = 5;

// The whole turn a disc snaps to.
double home(double a) {
  // Past a half turn the nearer whole turn is the full one on that side: 4.0 goes to 2π and -4.0
  // to -2π, while 3.0 goes back to 0.
  if (a > std::numbers::pi) return kTurn;
  if (a < -std::numbers::pi) return -kTurn;
  return 0;
}

}  // namespace

const std::vector<int>& discLinks(int k) {
  // Links are followed one step only: turning disc 1 turns 2 and 4, but not 3, although 3 is
  // linked to 2.
  static const std::vector<int> links[kDiscs] = {{2, 4}, {3}, {4}, {}};
  static const std::vector<int> none;
  return k >= 1 && k <= kDiscs ? links[k - 1] : none;
}

std::string disc(int k) {
  return "spr_roots_woodenbase_item" + std::to_string(k);
}

// k must be at least 1, since the offset table is read before k is tested. The angle passed as
// first is disc 1's; with y growing downward, an offset of (10, 0) at π/2 lands 10 above the
// centre.
pf::Vec2 discCentre(int k, double first) {
  const pf::Vec2 b = kDiscOffset[k - 1];
  if (k == 1) return kDiscCentre;
  // Discs 2 to 4 ride on disc 1, turned about its centre by its angle.
  const double r = std::hypot(b.x, b.y);
  if (r == 0) return kDiscCentre;
  const double c = std::cos(first), s = std::sin(first);
  return {kDiscCentre.x + b.x * c + b.y * s, kDiscCentre.y + b.y * c - b.x * s};
}

double pointerAngle(pf::Vec2 pointer, int k, double first) {
  const pf::Vec2 c = discCentre(k, first);
  // Negating atan2 makes counter-clockwise positive on screen. The result jumps by a whole turn
  // when the pointer crosses directly left of the centre; that leaves a disc looking the same, and
  // wrapped() brings the stored value back into range.
  return -std::atan2(pointer.y - c.y, pointer.x - c.x);
}

double wrapped(double a) {
  if (a <= -kTurn) return a + 2 * kTurn;
  if (a >= kTurn) return a - kTurn;
  return a;
}

bool solved(const std::vector<double>& angles) {
  return std::all_of(angles.begin(), angles.end(), [](double a) {
    return std::abs(a) <= kWinTolerance || std::abs(kTurn + a) <= kWinTolerance ||
           std::abs(kTurn - a) <= kWinTolerance;
  });
}

Discs::Discs(Context& ctx)
    : ZonePuzzle(ctx, {.event = "win_roots",
                       .zone = kRoots,
                       .room = kRoom,
                       .ready = "use_woodendisk",
                       .resetAndSkip = true,
                       .start = std::vector<double>(std::begin(kDiscStart), std::end(kDiscStart)),
                       .freshUnskipped = true}) {}

void Discs::installControls(const rt::Binder& op) {
  op("FocusRing", [this](rt::Whole num, double inout) { focusRing(num, inout != 0); });
  op("ChooseRing", [this](rt::Whole num) { chooseRing(num); });
  op("OnStartDrag", [this] { onStartDrag(); });
  op("RotateDisk", [this] { rotateDisk(); });
  op("DropDisk", [this] { dropDisk(); });
}

void Discs::repairBoard() {
  auto b = board();
  // With no board there is nothing to repair. Otherwise the count is checked first, then each
  // value must be a finite number within two whole turns; the loop stops at the first bad one.
  if (!b) return;
  bool sound = b->length() == kDiscs;
  for (int k = 1; sound && k <= kDiscs; ++k) {
    const rt::Value v = b->get(k);
    sound = v.isNumber() && std::isfinite(v.num()) && std::abs(v.num()) <= 2 * kTurn;
  }
  if (sound && !savedBoardUnreadable()) return;
  restartBoard("the saved discs are damaged; started afresh");
}

double Discs::angle(int k) const {
  auto b = board();
  // Without a board a disc reads as 0, which solved() counts as home, so dropDisk tests for the
  // board before going on to checkWin.
  return b ? b->get(k).num(0) : 0;
}

void Discs::setAngle(int k, double a) {
  if (auto b = board()) b->set(k, a);
}

std::vector<double> Discs::angles() const {
  std::vector<double> out;
  for (int k = 1; k <= kDiscs; ++k) out.push_back(angle(k));
  return out;
}

double Discs::pointerNow(int k) const {
  return pointerAngle(ctx_.pf.pointer.position(), k, angle(1));
}

void Discs::focusRing(int num, bool enter) {
  if (num < 1 || num > kDiscs) return;
  const std::string focus = disc(num) + "_focus";
  setCursor(ctx_, enter ? "CURSOR_GET" : "CURSOR_DEFAULT");
  if (!ctx_.pf.scene.exists(focus)) return;
  const double a = ctx_.pf.scene.getProp(focus, prop::opacity).num(0);
  // The fade lasts in proportion to the opacity still to cover, so a reversed hover keeps its
  // pace: from 0.4, entering takes 0.18 s and leaving 0.12 s.
  const double t = enter ? (1 - a) * 0.3 : a * 0.3;
  ctx_.pf.anim.animate(focus, pf::Channel::Opacity, {{0, 2, {a}}, {t, 2, {enter ? 1.0 : 0.0}}},
                       false, {});
}

void Discs::chooseRing(int num) {
  if (num < 1 || num > kDiscs || !board()) return;
  // Must be set before onStartDrag, which does nothing while no disc is chosen.
  chosen_ = num;
  ctx_.pf.pointer.startDrag(kDrag);
  // A drag the game starts itself begins at the press.
  onStartDrag();
  focusRing(num, false);
}

void Discs::onStartDrag() {
  if (chosen_ == 0) return;
  // Keeping the gap between pointer and disc stops the disc jumping to the pointer when gripped.
  // Pointer 1.0 on a disc at 0.4 gives 0.6, so moving to 1.5 turns the disc to 0.9. Running this
  // twice at the press is harmless, as the stored angle has not moved.
  startAng_ = pointerNow(chosen_) - angle(chosen_);
}

void Discs::clickSound(int k) {
  const auto n = ctx_.rt.random().range(1, kMoveSounds);
  const char* stem = k == 1 ? "aud_mmg_puzzle_big_circle_move_" : "aud_mmg_puzzle_circle_move_";
  level4::playSfx(ctx_, stem + std::to_string(n));
}

void Discs::rotateDisk() {
  if (chosen_ == 0) return;
  const double turned = pointerNow(chosen_) - startAng_;
  // Using floor keeps the remainder from going negative on clockwise turns. A click needs it below
  // 0.1, just past a step, and a mark differing from the last one sounded, so a hand wavering
  // within one band stays quiet.
  const double r = turned - kClickStep * std::floor(turned / kClickStep);
  const double mark = std::floor(turned / kClickStep + kClickBand) * kClickStep;
  if (std::floor(r * 10) / 10 == 0 && mark != angTmp_) {
    clickSound(chosen_);
    angTmp_ = mark;
  }
  // The linked discs are shown turned; none of the stored angles moves before the drop.
  const double dev = turned - angle(chosen_);
  for (int j : discLinks(chosen_)) kit::put(ctx_, disc(j), {{prop::angle, angle(j) + dev}});
  kit::put(ctx_, disc(chosen_), {{prop::angle, turned}});
}

void Discs::dropDisk() {
  if (ctx_.pf.pointer.dragged() == kDrag) ctx_.pf.pointer.stopDrag();
  if (chosen_ != 0 && board()) {
    const double turned = pointerNow(chosen_) - startAng_;
    // Taken before setAngle overwrites the chosen disc's angle, and from the unwrapped turn, so
    // the linked discs receive the change the hand made.
    const double dev = turned - angle(chosen_);
    const double stored = wrapped(turned);
    setAngle(chosen_, stored);
    for (int j : discLinks(chosen_)) {
      const double v = wrapped(angle(j) + dev);
      setAngle(j, v);
      kit::put(ctx_, disc(j), {{prop::angle, v}});
    }
    kit::put(ctx_, disc(chosen_), {{prop::angle, stored}});
    // Cleared before checkWin so that later rotate calls cannot disturb the discs while they snap
    // home.
    chosen_ = 0;
    startAng_ = 0;
    return checkWin();
  }
  chosen_ = 0;
  startAng_ = 0;
}

void Discs::open() {
  if (!inPlay()) return;
  calls::cmn::miniGameShow(ctx_, "roots");
  port::setDragMode(ctx_, false);
  // A board saved already solved wins on opening; otherwise this call just unlocks input.
  checkWin();
}

void Discs::preClose() {
  if (!inPlay()) return;
  calls::cmn::miniGameHide(ctx_, "roots");
  port::setDragMode(ctx_, true);
}

void Discs::drawScene() {
  for (int k = 1; k <= kDiscs; ++k) kit::put(ctx_, disc(k), {{prop::angle, angle(k)}});
}

void Discs::snap(double seconds, const std::vector<double>& from, const std::vector<double>& to) {
  for (int k = 1; k <= kDiscs; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    // A positive time is shared by every disc; zero gives each its own, 0.3 s for 3 radians.
    const double t = seconds > 0 ? seconds : kSweepPerRadian * std::abs(from[i] - to[i]);
    if (from[i] == to[i] || !ctx_.pf.scene.exists(disc(k))) continue;
    ctx_.pf.anim.animate(disc(k), pf::Channel::Angle, {{0, 0, {from[i]}}, {t, 0, {to[i]}}}, false,
                         {});
  }
}

void Discs::checkWin() {
  if (!solved(angles())) return calls::cmn::lockInput(ctx_, false);
  // Input stays locked and the achievement pause stays on until win() lifts both after the snap
  // and the base's animation.
  calls::cmn::lockInput(ctx_, true);
  calls::common_impl::pauseAchiev(ctx_, true);
  calls::cmn::miniGameHide(ctx_, "roots");
  port::setDragMode(ctx_, true);
  level4::playSfx(ctx_, "aud_mmg_puzzle_circle_win");
  const std::vector<double> now = angles();
  std::vector<double> to;
  for (double a : now) to.push_back(home(a));
  for (int k = 1; k <= kDiscs; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    if (ctx_.pf.scene.exists(disc(k)))
      ctx_.pf.anim.animate(disc(k), pf::Channel::Angle, {{0, 0, {now[i]}}, {kSnapTime, 0, {to[i]}}},
                           false, {});
  }
  kit::chain(ctx_, {kit::wait(kTimer, kSnapTime), kit::play(kBase)},
             [me = self<Discs>()] { me->win(); });
}

void Discs::win() {
  calls::cmn::lockInput(ctx_, false);
  calls::common_impl::pauseAchiev(ctx_, false);
  calls::cmn::setEventDone(ctx_, event());
  calls::cmn::callEventHandler(ctx_, event());
  countNoSkipWin();
}

void Discs::reset() {
  const std::vector<double> now = angles();
  const std::vector<double> start(std::begin(kDiscStart), std::end(kDiscStart));
  double longest = 0;
  for (std::size_t i = 0; i < now.size(); ++i)
    longest = std::max(longest, kSweepPerRadian * std::abs(now[i] - start[i]));
  // With every disc at its start there is no sweep, sound or lock. Otherwise the lock lasts as
  // long as the slowest disc: differences of 1.0 and 2.5 give 0.25 s.
  if (longest <= 0) return;
  calls::cmn::lockInput(ctx_, true);
  clickSound(2);
  snap(0, now, start);
  auto fresh = rt::newTable();
  startBoard(*fresh);
  storeBoard(fresh);
  kit::chain(ctx_, {kit::wait(kTimer, longest)},
             [me = self<Discs>()] { calls::cmn::lockInput(me->ctx_, false); });
}

void Discs::skip() {
  calls::cmn::lockInput(ctx_, true);
  clickSound(2);
  markSkipped(true);
  const std::vector<double> now = angles();
  std::vector<double> to;
  double longest = 0;
  for (double a : now) {
    to.push_back(home(a));
    longest = std::max(longest, kSweepPerRadian * std::abs(a - home(a)));
  }
  snap(0, now, to);
  auto fresh = rt::newTable();
  // Zeros are stored even for discs sweeping to a full turn, which look the same. The board must
  // be in place before the timer ends, because checkWin reads it to run the ordinary win.
  for (int k = 0; k < kDiscs; ++k) fresh->push(0);
  storeBoard(fresh);
  // A skip with every disc home already waits 0 s, and its timer still ends.
  kit::chain(ctx_, {kit::wait(kTimer, longest)}, [me = self<Discs>()] { me->checkWin(); });
}

}  // namespace qv::level4::cave
