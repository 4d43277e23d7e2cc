// The fallen tree's timing puzzle: two arrows sweeping across the panel, each stopped by a click;
// a pair of stops within a target's window cuts it, its mark fading and one more branch falling,
// the resin running from the second cut on; the fourth cut uncovers the skeleton.
#include <algorithm>

#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4plateau/rm_lvl4plateau.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"

namespace qv::level4::plateau {

namespace {

using kit::start;

constexpr const char* kName = "fallentree";
constexpr const char* kReady = "use_hatchet1";
constexpr const char* kBranches = "anm_fallentree_branches";
constexpr const char* kSkeleton = "anm_fallentree_skeleton";
constexpr double kMarkFade = 0.3, kBack = 0.3, kPanelFade = 0.5;

std::string mark(int target) {
  return "spr_fallentree_minigame_item_" + std::to_string(target);
}

std::string fallOf(int n) {
  return "func_branch_" + std::to_string(n) + "_off";
}

pf::Channel axis(int n) {
  return n == 1 ? pf::Channel::X : pf::Channel::Y;
}

const char* axisName(int n) {
  return n == 1 ? prop::x : prop::y;
}

rt::TablePtr flags(int value) {
  auto t = rt::newTable();
  for (int i = 0; i < kTargets; ++i) t->push(value);
  return t;
}

// The resin running on from the start of its cycle, with nothing after it.
void resinRuns(Context& ctx) {
  kit::playFree(ctx, kResin, "func_resin_cycle");
}

}  // namespace

std::string arrow(int n) {
  return "spr_fallentree_minigame_arrow_" + std::to_string(n);
}

int targetAt(double x, double y) {
  for (int i = 0; i < kTargets; ++i) {
    const double tx = kTargetPos[i][0], ty = kTargetPos[i][1];
    if (tx - kTolerance < x && x < tx + kTolerance && ty - kTolerance < y && y < ty + kTolerance)
      return i + 1;
  }
  return 0;
}

kit::RoomDecl treeWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  const Cond won = ifDone({kTreeWin});
  EventDecl e{.name = kTreeWin, .family = Family::Plain};
  // The hint has no spot inside the zone: the arrows are the player's to time.
  e.record = HintRecord{.type = "win", .zz = kTree, .zzGate = kTreeGate};
  std::vector<Op> ops = {
      del(kPanel),
      del("spr_lvl4plateau_fallentree_branches_1"),
      frameEnd(kBranches, fallOf(kTargets)),
      input(kBranches),
      set(kResin, {{prop::opacity, 1}, {prop::sequence, "func_resin_cycle"}, {prop::frame, 0}}),
      input("obj_fallentree_use_soulvessel2"),
      input("obj_fallentree_use_ancientcup"),
      show("spr_lvl4plateau_fallentree_branches_2"),
      // The skeleton as its uncovering left it.
      frameEnd(kSkeleton),
  };
  for (auto& op : ops) op = when(won, std::move(op));
  e.parts = {PartDecl{.kind = PartKind::Only, .ops = std::move(ops)}};
  d.events = {e};
  return d;
}

FallenTree::FallenTree(Context& ctx)
    : ZonePuzzle(ctx, {.event = kTreeWin,
                       .zone = kTree,
                       .room = kRoom,
                       .ready = kReady,
                       .resetAndSkip = true,
                       .winDecl = treeWinDecl,
                       .start = std::vector<double>(kTargets, 0),
                       .freshUnskipped = true}) {}

void FallenTree::installControls(const rt::Binder& op) {
  op("ClickCircle", [this] { clickCircle(); });
}

void FallenTree::init() {
  stops_.clear();
}

void FallenTree::startConditions() {
  markSkipped(false);
  storeBoard(flags(0));
}

// The flags index the marks: a saved list that is not four flags of 0 or 1 starts again.
void FallenTree::repairBoard() {
  auto s = board();
  if (!s) return startConditions();
  bool damaged = s->length() != static_cast<std::size_t>(kTargets);
  for (int i = 1; !damaged && i <= kTargets; ++i) {
    const rt::Value v = s->get(i);
    damaged = !v.isNumber() || (v.num() != 0 && v.num() != 1);
  }
  if (!damaged) return;
  ctx_.pf.log.write(
      "[warning] puzzle 'win_fallentree': the saved cuts are damaged; they start again");
  startConditions();
}

std::vector<int> FallenTree::cuts() const {
  std::vector<int> out = boardNumbers();
  out.resize(kTargets, 0);
  return out;
}

int FallenTree::cutCount() const {
  const auto c = cuts();
  return static_cast<int>(std::count(c.begin(), c.end(), 1));
}

bool FallenTree::live() const {
  return board() && !won() && calls::cmn::isEventDone(ctx_, kReady);
}

void FallenTree::preOpen() {
  if (!won())
    drawScene();
  else
    kit::put(ctx_, kResin, {{prop::playing, true}});
  // The resin drips from the second cut branch until the cup takes it.
  if (!calls::cmn::isEventDone(ctx_, "use_ancientcup") && cutCount() > 1) resinRuns(ctx_);
}

void FallenTree::open() {
  if (!live()) return;
  calls::cmn::miniGameShow(ctx_, kName);
  checkWin();
}

void FallenTree::preClose() {
  if (live()) calls::cmn::miniGameHide(ctx_, kName);
}

void FallenTree::drawScene() {
  const auto c = cuts();
  for (int i = 1; i <= kTargets; ++i)
    if (c[static_cast<std::size_t>(i - 1)] == 1) kit::put(ctx_, mark(i), {{prop::opacity, 0}});
  if (const int n = cutCount(); n > 0) kit::runOps(ctx_, {kit::frameEnd(kBranches, fallOf(n))});
}

// One sweep there and back, over and over: a track that loops never ends by itself, and a stop
// leaves the arrow where it stands.
void FallenTree::animArrow(int n) {
  if (n != 1 && n != 2) return;
  const double lo = kArrowRange[n - 1][0], hi = kArrowRange[n - 1][1];
  ctx_.pf.anim.animate(arrow(n), axis(n), {{0, 3, {lo}}, {kSweep / 2, 3, {hi}}, {kSweep, 3, {lo}}},
                       true, rt::Value());
}

void FallenTree::clickCircle() {
  // While a result plays the input is locked; a stray call then is judged nowhere.
  if (!live() || stops_.size() > 1) return;
  lock(true);
  const int n = stops_.size() == 1 ? 2 : 1;
  level4::playSfx(ctx_, "aud_mmg_zz_fallentree_click");
  ctx_.pf.anim.stop(arrow(n), axis(n));
  stops_.push_back(ctx_.pf.scene.getProp(arrow(n), axisName(n)).num(0));
  if (n == 1) {
    animArrow(2);
    lock(false);
    return;
  }
  if (const int target = targetAt(stops_[0], stops_[1])) return cut(target);
  miss();
}

// A target cut again plays its cut again and changes nothing.
void FallenTree::cut(int target) {
  board()->set(target, 1);
  level4::playSfx(ctx_, "aud_mmg_zz_fallentree_right");
  auto me = self<FallenTree>();
  kit::chain(ctx_, {kit::fade(mark(target), 1, 0, kMarkFade)}, [me] {
    const int n = me->cutCount();
    kit::chain(me->ctx_, {kit::play(kBranches, fallOf(n))}, [me, n] {
      if (n == kTargets) return me->checkWin();
      if (n != 2) return me->back(n);
      kit::chain(me->ctx_, {kit::play(kResin, "func_resin")}, [me] { me->back(2); });
    });
  });
}

void FallenTree::miss() {
  level4::playSfx(ctx_, "aud_mmg_zz_fallentree_wrong");
  const std::vector<pf::Key> blink = {
      {0, 0, {1}}, {0.15, 0, {0}}, {0.3, 0, {1}}, {0.45, 0, {0}}, {0.6, 0, {1}}};
  start(ctx_, kit::track(arrow(1), prop::opacity, blink));
  kit::chain(ctx_, {kit::track(arrow(2), prop::opacity, blink)},
             [me = self<FallenTree>()] { me->back(0); });
}

// Both arrows home, then the next aim.
void FallenTree::back(int n) {
  if (n == 2) resinRuns(ctx_);
  const double x = stops_.empty() ? kArrowRange[0][0] : stops_[0];
  const double y = stops_.size() < 2 ? kArrowRange[1][0] : stops_[1];
  start(ctx_, kit::track(arrow(1), prop::x, {{0, 0, {x}}, {kBack, 0, {kArrowRange[0][0]}}}));
  kit::chain(ctx_, {kit::track(arrow(2), prop::y, {{0, 0, {y}}, {kBack, 0, {kArrowRange[1][0]}}})},
             [me = self<FallenTree>()] {
               me->stops_.clear();
               me->checkWin();
             });
}

void FallenTree::checkWin() {
  if (!board() || won()) return;
  if (cutCount() < kTargets) {
    animArrow(1);
    lock(false);
    return;
  }
  lock(true);
  calls::common_impl::pauseAchiev(ctx_, true);
  calls::cmn::miniGameHide(ctx_, kName);
  kit::chain(ctx_,
             {kit::fade(kPanel, 1, 0, kPanelFade),
              kit::run([](Context& c) { level4::playSfx(c, "aud_mmg_zz_fallentree_skeleton"); }),
              kit::play(kSkeleton)},
             [me = self<FallenTree>()] { me->win(); });
}

void FallenTree::win() {
  lock(false);
  calls::common_impl::pauseAchiev(ctx_, false);
  calls::cmn::setEventDone(ctx_, kTreeWin);
  calls::cmn::callEventHandler(ctx_, kTreeWin);
  countNoSkipWin();
}

void FallenTree::reset() {
  if (!live()) return;
  lock(true);
  const auto before = cuts();
  const int c = cutCount();
  if (c == 0) return lock(false);
  startConditions();
  const bool aiming2 = stops_.size() == 1;
  ctx_.pf.anim.stop(arrow(1), axis(1));
  if (aiming2) {
    ctx_.pf.anim.stop(arrow(2), axis(2));
    start(ctx_, kit::fade(arrow(2), 1, 0, kBack));
  }
  if (c > 1) start(ctx_, kit::fade(kResin, 1, 0, kBack));
  start(ctx_, kit::fade(arrow(1), 1, 0, kBack));
  auto me = self<FallenTree>();
  kit::chain(ctx_, {kit::fade(kBranches, 1, 0, kBack)}, [me, before, aiming2] {
    Context& ctx = me->ctx_;
    kit::put(ctx, kBranches, {{prop::sequence, "func_branches_xx"}, {prop::frame, 0}});
    kit::put(ctx, arrow(1), {{prop::x, kArrowRange[0][0]}});
    kit::put(ctx, arrow(2), {{prop::y, kArrowRange[1][0]}});
    if (ctx.pf.scene.exists(kResin)) ctx.pf.anim.stopSequence(kResin);
    kit::put(ctx, kResin,
             {{prop::opacity, 1},
              {prop::sequence, "func_resin"},
              {prop::frame, 0},
              {prop::playing, false}});
    start(ctx, kit::fade(arrow(1), 0, 1, kBack));
    if (aiming2) start(ctx, kit::fade(arrow(2), 0, 1, kBack));
    me->stops_.clear();
    for (int i = 1; i <= kTargets; ++i)
      if (before[static_cast<std::size_t>(i - 1)] == 1) start(ctx, kit::fade(mark(i), 0, 1, kBack));
    me->animArrow(1);
    kit::chain(ctx, {kit::fade(kBranches, 0, 1, kBack)}, [me] { me->lock(false); });
  });
}

// The saved entry holds the solved board from the start of the skip; the live flags follow at
// the last fall, so a save in between resumes solved.
void FallenTree::skip() {
  if (!live()) return;
  lock(true);
  const auto before = cuts();
  markSkipped(true);
  if (auto e = entry()) e->set("state", flags(1));
  ctx_.pf.anim.stop(arrow(1), axis(1));
  if (stops_.size() == 1) ctx_.pf.anim.stop(arrow(2), axis(2));
  for (int i = 1; i <= kTargets; ++i)
    if (before[static_cast<std::size_t>(i - 1)] == 0) start(ctx_, kit::fade(mark(i), 1, 0, kBack));
  fall(std::min(cutCount() + 1, kTargets));
}

void FallenTree::fall(int n) {
  level4::playSfx(ctx_, "aud_mmg_zz_fallentree_right");
  if (n == 2)
    start(ctx_, [](Context& ctx, std::function<void()>) {
      kit::chain(ctx, {kit::play(kResin, "func_resin")}, [c = &ctx] { resinRuns(*c); });
    });
  if (n == kTargets)
    if (auto e = entry()) bindBoard(e->get("state").table());
  kit::chain(ctx_, {kit::play(kBranches, fallOf(n))}, [me = self<FallenTree>(), n] {
    if (n < kTargets) return me->fall(n + 1);
    me->checkWin();
  });
}

}  // namespace qv::level4::plateau
