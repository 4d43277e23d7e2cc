/*
 * Runs the ring puzzle from the press on a ring to the recorded win. clickCircle picks a ring and
 * starts the drag, onDragCircle writes the new angle to both the board and the picture, and
 * stopDragCircle hands over to checkWin, which also runs when the zone opens and after a skip.
 * Three upright rings start winSequence, whose last callback, win, marks the event done. Input is
 * locked while rings turn by themselves, and the code at the end of such a chain has to unlock it.
 */
#include "levels/level3/rm_desert/oldwell.h"

#include <cmath>
#include <numbers>
#include <string>

#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_desert/rm_desert.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/room_util.h"

namespace qv::level3::desert {

namespace {

using kit::done;

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kWrapMargin = 0.1;
constexpr double kMoveStep = kPi / 6;
constexpr int kMoveSounds = 8;
// Shared by the turns and the wait that follows them: the turns run alongside, so without an
// equally long wait the chain would go on before the rings have stopped.
constexpr double kTurn = 0.3;
constexpr const char* kHandle = "obj_oldwell_minigame_circle";
constexpr const char* kTimer = "tmr_oldwell_minigame_timer";
constexpr const char* kView = "obj_oldwell_minigame";
constexpr const char* kOutside = "obj_oldwell_outside";
constexpr const char* kMechanism = "obj_oldwell_minigame_mechanism";
constexpr const char* kMechanismLeft = "anm_oldwell_minigame_mechanism_left";
constexpr const char* kMechanismWin = "spr_oldwell_mechanism_win";
constexpr const char* kSkeleton = "anm_oldwell_skeleton";
constexpr const char* kHands = "obj_oldwell_clk_unclasphands";
constexpr const char* kUses[] = {"use_poisonousjuice", "use_lvl3coloredglass", "use_mechanismpart"};
constexpr const char* kMiniature[] = {"spr_desert_oldwell_skeleton_sh",
                                      "spr_desert_oldwell_skeleton",
                                      "spr_desert_oldwell_unusualstaff",
                                      "spr_desert_oldwell_stonebrain", "spr_desert_oldwell_scroll"};

void dragMode(Context& ctx, bool on) {
  ctx.pf.mobile.request("drag_mode", {on});
}
kit::Step turn(int n, double from, double to) {
  return kit::track(ring(n), prop::angle, {{0, 0, {from}}, {kTurn, 0, {to}}});
}
rt::TablePtr angles(const std::array<double, kRings>& a) {
  return rt::newList({a[0], a[1], a[2]});
}

}  // namespace

std::string ring(int n) {
  return "spr_oldwell_minigame_mechanism_circle_" + std::to_string(n);
}

// fmod keeps the sign and leaves a size below 2π, so only angles near a full turn need moving:
// 6.25 becomes about -0.03 and -6.25 about 0.03, while 7 simply becomes about 0.72. An infinite or
// NaN angle comes back unchanged.
double normalizedAngle(double a) {
  if (!std::isfinite(a)) return a;
  a = std::fmod(a, kTwoPi);
  if (a + kWrapMargin > kTwoPi) a -= kTwoPi;
  if (a - kWrapMargin < -kTwoPi) a += kTwoPi;
  return a;
}

double dragTurn(pf::Vec2 s, pf::Vec2 c) {
  const double lengths = std::hypot(s.x, s.y) * std::hypot(c.x, c.y);
  if (lengths == 0) return 0;
  const double q = (s.x * c.x + s.y * c.y) / lengths;
  // Rounding can push the cosine slightly outside -1 to 1, where acos would give NaN, so those
  // cases are settled by hand.
  const double d = q > 1 ? 0 : q < -1 ? kPi : std::acos(q);
  // With y growing downward, a negative cross product is a counter-clockwise turn: from (-90, 0)
  // to (0, 90), left to below, it is -8100 and the result is +π/2.
  const double cross = s.x * c.y - s.y * c.x;
  if (cross > 0) return -d;
  if (cross < 0) return d;
  // On one line: no turn, or half a turn whose side the start's own side picks.
  return d == 0 ? 0 : (s.x >= 0 ? d : -d);
}

kit::RoomDecl oldWellWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  const Cond won = ifDone({kOldWellWin});
  EventDecl e{.name = kOldWellWin, .family = Family::Plain};
  e.record = HintRecord{.type = "win", .zz = kOldWell, .zzGate = kOldWellGate};
  std::vector<Op> ops = {del(kView),
                         del("obj_oldwell_skeleton_bbt"),
                         set(kSkeleton, {{prop::frame, 400}}),
                         input(kHands),
                         show(kMechanismWin),
                         show(kOutside)};
  for (const char* m : kMiniature) ops.push_back(show(m));
  PartDecl part{.kind = PartKind::Only};
  for (auto& op : ops) part.ops.push_back(when(won, std::move(op)));
  e.parts = {std::move(part)};
  d.events = {e};
  return d;
}

OldWell::OldWell(Context& ctx)
    : ZonePuzzle(ctx, {.event = kOldWellWin,
                       .zone = kOldWell,
                       .room = kRoom,
                       .resetAndSkip = true,
                       .winDecl = oldWellWinDecl,
                       .start = std::vector<double>(kRingStart.begin(), kRingStart.end()),
                       .freshUnskipped = true}) {}

void OldWell::installControls(const rt::Binder& op) {
  op("FocusCircle", [this](rt::Whole n, rt::Numeric inout) { focusCircle(n, inout.value == 1); });
  op("ClickCircle", [this](rt::Whole n) { clickCircle(n); });
  op("StartDragCircle", [this](const rt::Args&) { startDragCircle(); });
  op("OnDragCircle", [this] { onDragCircle(); });
  op("StopDragCircle", [this] { stopDragCircle(); });
}

void OldWell::init() {
  // Ring 0 means none is picked: startDragCircle and onDragCircle do nothing until clickCircle has
  // set a ring.
  num_ = 0;
  startAng_ = 0;
  startDr_ = {};
  checkAng_ = 0;
}

// A board that is not three numbers cannot be turned: it starts again.
void OldWell::repairBoard() {
  // The list must hold exactly three finite numbers; the loop stops at the first failure, so a
  // missing board is never read.
  auto b = board();
  bool sound = b && b->list().size() == kRings;
  for (int n = 1; sound && n <= kRings; ++n)
    sound = b->get(n).isNumber() && std::isfinite(b->get(n).num(0));
  if (sound) return;
  ctx_.pf.log.write(
      "[warning] puzzle 'win_oldwell': the saved rings are damaged; they start again");
  markSkipped(false);
  storeBoard(angles(kRingStart));
}

bool OldWell::ready() const {
  for (const char* e : kUses)
    if (!calls::cmn::isEventDone(ctx_, e)) return false;
  return true;
}

// Without a board this gives 0, the same as an upright ring, so clickCircle and checkWin test for
// the board first.
double OldWell::angle(int n) const {
  auto b = board();
  return b ? b->get(n).num(0) : 0;
}

void OldWell::setAngle(int n, double a) {
  if (auto b = board()) b->set(n, a);
}

void OldWell::normalize(int n) {
  setAngle(n, normalizedAngle(angle(n)));
}

void OldWell::drawScene() {
  for (int n = 1; n <= kRings; ++n) ctx_.pf.scene.setProp(ring(n), prop::angle, angle(n));
}

// checkWin runs at once because a saved board may already be upright; if it is not, the call
// unlocks input.
void OldWell::open() {
  if (!ready() || won()) return;
  calls::cmn::miniGameShow(ctx_);
  dragMode(ctx_, false);
  checkWin();
}

void OldWell::preClose() {
  if (won()) return;
  calls::cmn::miniGameHide(ctx_, "oldwell");
  dragMode(ctx_, true);
}

void OldWell::close() {
  calls::cmn::closeNote(ctx_, false);
}

void OldWell::focusCircle(int n, bool enter) {
  if (n < 1 || n > kRings) return;
  setCursor(ctx_, enter ? "CURSOR_GET" : "CURSOR_DEFAULT");
  kit::hoverFade(ctx_, ring(n) + "_focus", enter);
}

void OldWell::clickCircle(int n) {
  if (n < 1 || n > kRings || !board()) return;
  num_ = n;
  // The drag's turn is added to this angle, so it is taken once at the press and stays fixed until
  // the next one.
  startAng_ = angle(n);
  focusCircle(n, false);
  playSfx(ctx_, "aud_mmg_zz_oldwell_clickcircle");
  ctx_.pf.pointer.startDrag(kHandle);
  // A drag the game starts itself begins at the press.
  startDragCircle();
}

// Whole pixels, so a pointer anywhere in the centre pixel gives exactly (0, 0), which has no
// direction.
pf::Vec2 OldWell::fromCentre() const {
  const pf::Vec2 p = ctx_.pf.pointer.position();
  return {std::floor(p.x) - kRingCentre.x, std::floor(p.y) - kRingCentre.y};
}

void OldWell::startDragCircle() {
  if (num_ < 1) return;
  checkAng_ = ctx_.pf.scene.getProp(ring(num_), prop::angle).num(0);
  startDr_ = fromCentre();
}

void OldWell::onDragCircle() {
  if (num_ < 1 || ctx_.pf.pointer.dragged() != kHandle) return;
  const pf::Vec2 c = fromCentre();
  // At the centre pixel dragTurn would give 0 and the ring would jump back to where the drag
  // began, so it keeps its last angle instead.
  if (std::hypot(startDr_.x, startDr_.y) * std::hypot(c.x, c.y) == 0) return;
  const double a = startAng_ + dragTurn(startDr_, c);
  setAngle(num_, a);
  if (std::abs(checkAng_ - a) > kMoveStep) {
    const auto k = ctx_.rt.random().range(1, kMoveSounds);
    playSfx(ctx_, "aud_mmg_zz_oldwell_move_" + std::to_string(k));
    checkAng_ = a;
  }
  ctx_.pf.scene.setProp(ring(num_), prop::angle, a);
}

void OldWell::stopDragCircle() {
  if (ctx_.pf.pointer.dragged() != kHandle) return;
  ctx_.pf.pointer.stopDrag();
  checkWin();
}

// Rings are normalised in turn up to the first that is not upright, so 6.25 passes as about -0.03,
// while a first ring still at its starting 1 ends the check at once with input unlocked.
void OldWell::checkWin() {
  if (won() || !board()) return calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  for (int n = 1; n <= kRings; ++n) {
    normalize(n);
    if (std::abs(angle(n)) > kTolerance)
      return calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  }
  winSequence();
}

void OldWell::winSequence() {
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  calls::common_impl::pauseAchiev(ctx_, true);
  calls::cmn::miniGameHide(ctx_, "oldwell");
  std::vector<kit::Step> steps;
  // A ring may win up to 0.2 off, so each one glides from where it was left to exactly 0.
  for (int n = 1; n <= kRings; ++n) steps.push_back(kit::alongside(turn(n, angle(n), 0)));
  steps.push_back(kit::wait(kTimer, kTurn));
  steps.push_back(kit::run([](Context& ctx) {
    playSfx(ctx, "amd_mmg_zz_oldwell_win_1");
    auto& s = ctx.pf.scene;
    if (s.exists(kMechanism)) s.setProp(kMechanism, prop::opacity, 0);
    if (s.exists(kMechanismWin)) s.setProp(kMechanismWin, prop::opacity, 1);
  }));
  steps.push_back(kit::play(kMechanismLeft, "func_mmg_win"));
  steps.push_back(kit::alongside(kit::fade(kOutside, 0, 1, 0.2)));
  steps.push_back(kit::fade(kView, 1, 0, 0.5));
  steps.push_back(kit::sound(level3::sfx("aud_mmg_zz_oldwell_win")));
  steps.push_back(kit::play(kSkeleton));
  kit::chain(ctx_, std::move(steps), [self = self<OldWell>()] { self->win(); });
}

void OldWell::win() {
  calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  calls::common_impl::pauseAchiev(ctx_, false);
  // Done comes before the handler, because the ops of oldWellWinDecl depend on the event being
  // done.
  calls::cmn::setEventDone(ctx_, kOldWellWin);
  calls::cmn::callEventHandler(ctx_, kOldWellWin);
  countNoSkipWin();
  dragMode(ctx_, true);
}

void OldWell::reset() {
  if (won()) return;
  auto fresh = angles(kRingStart);
  // The entry takes the start angles before any ring moves; the puzzle binds that same list once
  // the turns are over.
  if (auto e = entry()) {
    e->set("state", fresh);
    e->set("skip", 0);
  }
  std::vector<kit::Step> turns;
  for (int n = 1; n <= kRings; ++n)
    if (angle(n) != kRingStart[n - 1])
      turns.push_back(kit::alongside(turn(n, angle(n), kRingStart[n - 1])));
  if (turns.empty()) return bindBoard(fresh);
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  turns.push_back(kit::wait(kTimer, kTurn));
  kit::chain(ctx_, std::move(turns), [self = self<OldWell>(), fresh] {
    self->bindBoard(fresh);
    calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain);
  });
}

void OldWell::skip() {
  if (won()) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  auto solved = angles({0, 0, 0});
  if (auto e = entry()) {
    e->set("state", solved);
    e->set("skip", 1);
  }
  std::vector<kit::Step> turns;
  for (int n = 1; n <= kRings; ++n) {
    // Normalising first keeps the glide short: a ring at 7 turns back by about 0.72, not by more
    // than a full turn.
    normalize(n);
    if (std::abs(angle(n)) > kTolerance) turns.push_back(kit::alongside(turn(n, angle(n), 0)));
  }
  turns.push_back(kit::wait(kTimer, kTurn));
  kit::chain(ctx_, std::move(turns), [self = self<OldWell>(), solved] {
    // With three zeros bound, checkWin goes straight on to winSequence, which keeps input locked
    // until win.
    self->bindBoard(solved);
    self->checkWin();
  });
}

}  // namespace qv::level3::desert
