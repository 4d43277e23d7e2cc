// On the edge on the minigame frame: the row drawn from the saved board, the click's swap with
// its two hops in steps of 0.05 s and the others sliding, the lights of the stones in place, the
// stage's animation and scroll with the saved board advanced at once, the last stage's closing
// into the plateau, the reset of the stage on screen, and the skip through every stage left.
#include "levels/level4/mg_onedge/mg_onedge.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"

namespace qv {

namespace level4::onedge {

namespace {

constexpr const char* kExitRoom = "rm_lvl4desert";
constexpr const char* kEntryGate = "gmg_lvl4desert_onedge";
constexpr const char* kPlateauGate = "grm_lvl4desert_lvl4plateau";

std::string n(int i) {
  return std::to_string(i);
}

// A whole number within [lo, hi], or 0.
int whole(const rt::Value& v, int lo, int hi) {
  if (!v.isNumber()) return 0;
  const auto w = rt::wholeNumber(v.num());
  return w && *w >= lo && *w <= hi ? *w : 0;
}

// Stages, slots and stones count from 1, while the stage table's arrays count from 0; `k` must be
// at least 1, or the cast wraps to a huge index.
std::size_t at(int k) {
  return static_cast<std::size_t>(k - 1);
}

}  // namespace

// The clamp keeps the table lookup in range for any number: 0 reads stage 1, and a number past the
// end reads the last stage.
const Stage& stage(int s) {
  return kStageTable[at(std::clamp(s, 1, kStages))];
}

std::string container(int s) {
  return "obj_onedge_container_" + n(s);
}
// The background pictures are numbered from 0, unlike the other names here, so stage 1 shows
// "spr_onedge_back0".
std::string background(int s) {
  return "spr_onedge_back" + n(s - 1);
}
std::string stoneGroup(int s, int i) {
  return "obj_onedge_stone_" + n(s) + "_" + n(i);
}
std::string stonePicture(int s, int i) {
  return "spr_onedge_stone_" + n(s) + "_" + n(i);
}
std::string stoneLight(int s, int i) {
  return "spr_onedge_stone_light_" + n(s) + "_" + n(i);
}
std::string stoneGlow(int s, int i) {
  return "anm_onedge_stone_fx_" + n(s) + "_" + n(i);
}

// The saved table holds a record and the stage number; the record holds three lists by slot: 1 for
// the x positions, 2 for the stone numbers, 3 for the lights.
rt::TablePtr Board::list(int k) const {
  const rt::Value record = t_ ? t_->get(1) : rt::Value();
  return record.get(k).table();
}

// Holds when the stage number is valid, the three lists exist, and the stage's slots carry each
// stone exactly once with a finite x. With three slots, 1, 1, 3 fails at the second 1. The
// contents of the lights are not checked, because `drawStage` writes them anew from the order.
bool Board::sound() const {
  if (!t_ || !whole(t_->get(2), 1, kStages)) return false;
  const auto xs = list(1), stones = list(2), lights = list(3);
  if (!xs || !stones || !lights) return false;
  const int count = this->count();
  // One entry more than the stones, so that a stone's number is its index and entry 0 stays
  // unused.
  std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
  for (int slot = 1; slot <= count; ++slot) {
    const int stone = whole(stones->get(slot), 1, count);
    if (!stone || seen[static_cast<std::size_t>(stone)] || !xs->get(slot).isNumber() ||
        !std::isfinite(xs->get(slot).num()))
      return false;
    seen[static_cast<std::size_t>(stone)] = true;
  }
  return true;
}

// A missing or invalid number reads as stage 1, so callers can pass the result straight to
// `stage`.
int Board::stageNumber() const {
  const int s = t_ ? whole(t_->get(2), 1, kStages) : 0;
  return s ? s : 1;
}

double Board::x(int slot) const {
  const auto xs = list(1);
  return xs ? xs->get(slot).num(0) : 0;
}

int Board::stoneIn(int slot) const {
  const auto stones = list(2);
  return stones ? whole(stones->get(slot), 1, count()) : 0;
}

// Gives 0 when no slot holds the stone; on a sound board that does not happen for a stone of the
// stage.
int Board::slotOf(int stone) const {
  for (int slot = 1; slot <= count(); ++slot)
    if (stoneIn(slot) == stone) return slot;
  return 0;
}

// The flag belongs to the slot, not to the stone. The two agree only for a stone in place, which
// is when the flag is set.
bool Board::lit(int slot) const {
  const auto lights = list(3);
  return lights && lights->get(slot).num(0) == 1;
}

bool Board::solved() const {
  for (int i = 1; i <= count(); ++i)
    if (!inPlace(i)) return false;
  return true;
}

void Board::setX(int slot, double x) {
  if (auto xs = list(1)) xs->set(slot, x);
}
void Board::setStone(int slot, int stone) {
  if (auto stones = list(2)) stones->set(slot, stone);
}
void Board::setLit(int slot, bool on) {
  if (auto lights = list(3)) lights->set(slot, on ? 1 : 0);
}

// Lays the row out from the origin by the stones' own extents: each x adds the previous stone's
// right extent and this stone's left one. With origin 100 and stones reaching 10 left and 20
// right, then 30 left, the first stands at 110 and the second at 110 + 20 + 30 = 160. It must
// follow any change of order, and it stops at a slot without a valid stone, leaving the later
// positions as they were.
void Board::pack() {
  const Stage& st = stage(stageNumber());
  double x = st.origin;
  int before = 0;
  for (int slot = 1; slot <= st.count; ++slot) {
    const int stone = stoneIn(slot);
    if (!stone) return;
    if (before) x += st.right[at(before)];
    x += st.left[at(stone)];
    setX(slot, x);
    before = stone;
  }
}

// Sets the stage number along with the lists, because the same three lists serve whichever stage
// is current. Only the stage's own slots are written; entries past its count may remain from a
// longer stage and are not read.
void Board::beginStage(int s) {
  if (t_) t_->set(2, s);
  const Stage& st = stage(s);
  for (int slot = 1; slot <= st.count; ++slot) {
    setX(slot, st.startX[at(slot)]);
    setStone(slot, st.startOrder[at(slot)]);
    setLit(slot, false);
  }
}

// The solved order is stone k in slot k. The lights stay off here; whoever shows the stage lights
// them.
void Board::finishStage(int s) {
  if (t_) t_->set(2, s);
  const Stage& st = stage(s);
  for (int slot = 1; slot <= st.count; ++slot) {
    setX(slot, st.finishX[at(slot)]);
    setStone(slot, slot);
    setLit(slot, false);
  }
}

// The empty lists are filled through `Board`, which writes into the table it wraps, so `t` comes
// back holding stage 1's start.
rt::TablePtr Board::fresh() {
  auto record = rt::newList({rt::newList({}), rt::newList({}), rt::newList({})});
  auto t = rt::newList({record, 1});
  Board(t).beginStage(1);
  return t;
}

// Leaving after the win removes the way back into the game from the desert and opens the gate to
// the plateau with its glow.
mgframe::Config config() {
  return {
      .game = "onedge",
      .exitRoom = kExitRoom,
      .ambience = level4::env("aud_mg_onedge_env"),
      .music = common_audio::path("aud_tension_pluck_loop_mus"),
      .wonExitRoom = {kit::del(kEntryGate), kit::showWithInput(kPlateauGate),
                      kit::gateGlow(std::string(kPlateauGate) + "_focus")},
      .roomAfterWin = "rm_lvl4plateau",
  };
}

namespace {

constexpr const char* kStageAnim = "anm_onedge_onedge";
constexpr const char* kClosing = "anm_onedge_inthedistance";
constexpr const char* kTimer = "tmr_onedge_timer";
constexpr const char* kInfoButton = "int_button_info_impl";
constexpr const char* kResetButton = "int_button_reset_impl";
// While the game is open both buttons stand 240 higher: the info button at 200 and the reset
// button at 280. `onPreClose` puts them back.
constexpr double kInfoY = 440, kResetY = 520, kButtonsRaised = 240;
// Containers, backgrounds and the stage animation each have their own x, but all scroll by the
// same 1366: 1915 - 549, 1878 - 512 and -171 + 1537. Changing one of these values alone would make
// a stage drift against its background.
constexpr double kOnScreen = 549, kWaiting = 1915, kGone = -817;
constexpr double kBackOnScreen = 512, kBackWaiting = 1878, kBackGone = -854;
constexpr double kAnimOnScreen = -171, kAnimGone = -1537;
// A hop is 19 steps of 0.05 s and a landing of 0.1 s, about 1.05 s in all, so the other stones,
// sliding for 0.5 s, are at rest before it lands.
constexpr double kStep = 0.05, kLanding = 0.1, kSlide = 0.5, kLight = 0.5;
constexpr double kScroll = 2, kStageFade = 1, kAnimFade = 0.5;
constexpr double kFloatRise = -20;
constexpr int kSteps = 20;
constexpr double kRestDepth = 10, kRisingDepth = 20, kDippingDepth = 15;

std::string stageSequence(int s) {
  return "func_stage_" + n(s);
}
pf::Key key(double time, double value, int code = 0) {
  return {time, code, {value}};
}

// One stone's hop along its arc y = a·x² + b·x + c, which meets the row's height at both ends.
struct Hop {
  // 0 means that no hop is running, which the ops called by name test before they step.
  int stone = 0;
  // `x` and `y` are where the stone's group stands at the start of the next step; `step` has no
  // sign, and the direction comes from `hopStep`.
  double x = 0, y = kRestY, xEnd = 0, step = 0;
  // The picture's own height inside its group, left over from floating or resting, and the share
  // of it that each step takes away.
  double offset = 0, fadePerStep = 0;
  double a = 0, b = 0, c = 0;
};

// A click runs through `stoneClick`, the steps of two hops, `checkLight` and the frame's
// `checkWin`, which leads to the win or to `notSolved`. Input stays locked from the click until
// `checkLight` finds nothing new to light, `notSolved` finds the row unsolved, or the next stage
// has scrolled in. The order lives in the saved board, which is changed before the scene follows;
// only the hops and the flag of this opening are kept here.
class MgOnedge : public mgframe::Game {
 public:
  explicit MgOnedge(Context& ctx) : Game(ctx, level4::onedge::config()) {}

 protected:
  void installGame(const rt::Binder& op) override;
  void initGame() override {
    hops_ = {};
    wonThisOpening_ = false;
  }
  rt::TablePtr startingBoard() override { return Board::fresh(); }
  // Finishing the stages in order leaves the board on the last one, which `solved` asks for.
  rt::TablePtr solvedBoard() override {
    auto t = Board::fresh();
    for (int s = 1; s <= kStages; ++s) Board(t).finishStage(s);
    return t;
  }
  // The order alone is not enough: a solved first stage has every stone in place too, and must go
  // on through `notSolved`.
  bool solved() override { return boardNow().stageNumber() == kStages && boardNow().solved(); }
  // A solved earlier stage goes on to the next; only the last stage's order wins.
  void notSolved() override {
    if (boardNow().solved())
      stageSolved();
    else
      lock(false);
  }
  void drawScene() override;
  void resetForReplay() override;
  void onPreOpen() override {
    wonThisOpening_ = false;
    put(kInfoButton, {{prop::y, kInfoY - kButtonsRaised}});
    put(kResetButton, {{prop::y, kResetY - kButtonsRaised}});
  }
  void onPreClose() override {
    put(kInfoButton, {{prop::y, kInfoY}});
    put(kResetButton, {{prop::y, kResetY}});
  }
  // Once per opening: a skip runs them itself, and its win, or a skipped game reopened during
  // its closing, must still take the buttons down and end the visit's count once.
  void closingSteps() override {
    if (wonThisOpening_) return;
    wonThisOpening_ = true;
    Game::closingSteps();
  }
  void afterWin(std::function<void()> winEnd) override;
  // Takes down the text that `afterWin` showed with the closing animation.
  void beforeWinEnd() override {
    if (!replay()) calls::widgets::blackbartextHide(ctx_);
  }
  void reset() override;
  void skip() override;

 private:
  Board boardNow() const { return Board(state()); }
  double valueOf(const std::string& o, const char* p) { return scene().getProp(o, p).num(0); }

  void startFloat(int s, int i);
  void rest(int s, int i);
  void showLight(int s, int i, double opacity);
  void drawStage();
  void stoneClick(int stone);
  void beginHop(Hop& hop, int stone, bool rising);
  void hopStep(bool rightward);
  void checkLight();
  void stageSolved();
  void stageTransition(int from);
  void scrollToLast(int from, std::function<void()> then);

  std::array<Hop, 2> hops_{};  // the rightward hop, the leftward hop
  bool wonThisOpening_ = false;
};

void MgOnedge::installGame(const rt::Binder& op) {
  op("StoneClick", [this](rt::Whole i) {
    const Board b = boardNow();
    // The op can be called with any whole number, and the stages may differ in their number of
    // stones, so the range is checked against the stage on screen.
    if (i.value < 1 || i.value > b.count()) {
      ctx_.pf.log.write("[warning] mg_onedge.StoneClick: stage " + n(b.stageNumber()) +
                        " has no stone " + n(i.value));
      return;
    }
    stoneClick(i.value);
  });
  // Each hop's steps follow one another on their own tracks; a call by name outside a hop finds
  // no stone to move.
  op("HighMoveFunc", [this] {
    if (hops_[0].stone) hopStep(true);
  });
  op("LowMoveFunc", [this] {
    if (hops_[1].stone) hopStep(false);
  });
}

// ---- drawing ----

void MgOnedge::startFloat(int s, int i) {
  const double t = stage(s).halfPeriod[at(i)];
  ctx_.pf.anim.animate(stonePicture(s, i), pf::Channel::Y,
                       {key(0, 0, 3), key(t, kFloatRise, 3), key(2 * t, 0, 3)}, true, {});
}

// The float is stopped first, since it drives the same y that is set here.
void MgOnedge::rest(int s, int i) {
  ctx_.pf.anim.stop(stonePicture(s, i), pf::Channel::Y);
  put(stonePicture(s, i), {{prop::y, stage(s).restY[at(i)]}});
}

// Changes only what is seen; the saved flag is set apart through `setLit`.
void MgOnedge::showLight(int s, int i, double opacity) {
  put(stoneLight(s, i), {{prop::opacity, opacity}});
  put(stoneGlow(s, i), {{prop::opacity, opacity}});
}

// Draws the board's current stage from the order alone: a stone in place rests lit, the others
// float dark. Writing the flags here keeps `checkLight` from lighting again, with its sound, a
// stone that already shows its light. The container's x is left to the callers, since the stage
// may be about to scroll in.
void MgOnedge::drawStage() {
  Board b = boardNow();
  const int s = b.stageNumber();
  for (int i = 1; i <= b.count(); ++i) {
    put(stoneGroup(s, i),
        {{prop::x, b.x(b.slotOf(i))}, {prop::y, kRestY}, {prop::depth, kRestDepth}});
    const bool home = b.inPlace(i);
    if (home)
      rest(s, i);
    else
      startFloat(s, i);
    showLight(s, i, home ? 1 : 0);
    b.setLit(i, home);
  }
  put(container(s), {{prop::opacity, 1}, {prop::active, true}, {prop::input, true}});
  put(background(s), {{prop::opacity, 1}});
  put(kStageAnim, {{prop::sequence, stageSequence(s)}});
}

// The opening's draw: a later stage also puts the earlier ones away. The stage's own container
// is put on screen too, since after a reload it still stands where the layout waits it.
void MgOnedge::drawScene() {
  if (!boardNow().sound()) {
    ctx_.pf.log.write("[warning] mg_onedge: the saved board is damaged; the game starts afresh");
    startConditions();
  }
  drawStage();
  const int s = boardNow().stageNumber();
  if (s == 1) return;
  for (int earlier = 1; earlier < s; ++earlier) {
    put(background(earlier), {{prop::x, kBackGone}});
    put(container(earlier), {{prop::opacity, 0}, {prop::input, false}});
  }
  put(background(s), {{prop::x, kBackOnScreen}, {prop::opacity, 1}});
  put(container(s), {{prop::x, kOnScreen}});
}

// Puts the stages back in their opening layout: the first on screen, the later ones waiting to the
// right with their input off until they are drawn.
void MgOnedge::resetForReplay() {
  hops_ = {};
  put(container(1), {{prop::x, kOnScreen}, {prop::input, true}});
  for (int s = 2; s <= kStages; ++s) put(container(s), {{prop::x, kWaiting}, {prop::input, false}});
  put(background(1), {{prop::x, kBackOnScreen}});
  for (int s = 2; s <= kStages; ++s) put(background(s), {{prop::x, kBackWaiting}});
  put(kStageAnim, {{prop::x, kAnimOnScreen}, {prop::frame, 0}});
}

// ---- the swap ----

void MgOnedge::stoneClick(int stone) {
  lock(true);
  Board b = boardNow();
  const int s = b.stageNumber(), count = b.count();
  const int slot = b.slotOf(stone);
  // A stone swaps with its right neighbour, and the last slot with the first: in a row of five, a
  // click on slot 5 exchanges slots 5 and 1.
  const int partner = slot == count ? 1 : slot + 1;
  const int other = b.stoneIn(partner);
  b.setStone(slot, other);
  b.setStone(partner, stone);
  // Both stones must be in their new slots before the row is packed. From here the board holds the
  // targets, so the moves below take their starting points from the scene.
  b.pack();
  level4::playSfx(ctx_, "aud_mg_onedge_switchstones");
  // The stone that ends further right hops rightward: the clicked one, or in the wrap-around the
  // first stone going to the last slot. The clicked stone always rises over the row.
  const bool wrap = partner < slot;
  const int rightward = wrap ? other : stone, leftward = wrap ? stone : other;
  // Stones differ in width, so a swap can shift those between or beside the pair; they slide to
  // their new places without hopping.
  for (int i = 1; i <= count; ++i) {
    if (i == rightward || i == leftward) continue;
    kit::start(ctx_, kit::track(stoneGroup(s, i), prop::x,
                                {key(0, valueOf(stoneGroup(s, i), prop::x)),
                                 key(kSlide, b.x(b.slotOf(i)))}));
  }
  beginHop(hops_[0], rightward, rightward == stone);
  beginHop(hops_[1], leftward, leftward == stone);
  hopStep(true);
  hopStep(false);
}

void MgOnedge::beginHop(Hop& hop, int stone, bool rising) {
  const Board b = boardNow();
  const int s = b.stageNumber();
  const std::string group = stoneGroup(s, stone), picture = stonePicture(s, stone);
  // The float has to end before the height is read, or it would go on moving the picture under the
  // hop.
  ctx_.pf.anim.stop(picture, pf::Channel::Y);
  hop = Hop{.stone = stone};
  hop.offset = valueOf(picture, prop::y);
  hop.fadePerStep = hop.offset / kSteps;
  hop.x = valueOf(group, prop::x);
  hop.xEnd = b.x(b.slotOf(stone));
  hop.step = std::abs(hop.xEnd - hop.x) / kSteps;
  // The parabola has its vertex midway and passes through the row's height at the end. From x 100
  // to 300, `mid` is 200 and `half` 100, so `a` is `kRestY` / 10000 for the rising stone and its y
  // at 200 is `kRestY` - `kRestY` = 0. With the sign turned, the other stone dips to twice
  // `kRestY`.
  const double mid = (hop.x + hop.xEnd) / 2;
  const double half = hop.xEnd - mid;
  if (half != 0) {
    hop.a = (rising ? kRestY : -kRestY) / (half * half);
    hop.b = -2 * hop.a * mid;
    hop.c = kRestY - (hop.a * hop.xEnd * hop.xEnd + hop.b * hop.xEnd);
  } else {
    hop.c = kRestY;
  }
  put(group, {{prop::y, kRestY}, {prop::depth, rising ? kRisingDepth : kDippingDepth}});
}

// Plays one step and calls itself when it ends, until a single step is left for the landing. Each
// hop runs this on its own entry of `hops_`.
void MgOnedge::hopStep(bool rightward) {
  lock(true);
  Hop& hop = hops_[rightward ? 0 : 1];
  Board b = boardNow();
  const int s = b.stageNumber();
  showLight(s, hop.stone, 0);
  // The board is already swapped, so this clears the stone's new slot. The two hops together clear
  // both swapped slots, which lets `checkLight` treat a stone that arrives in place as newly
  // placed.
  b.setLit(b.slotOf(hop.stone), false);
  const std::string group = stoneGroup(s, hop.stone), picture = stonePicture(s, hop.stone);
  auto me = self<MgOnedge>();
  // A small margin keeps the rounding of the steps from adding a twentieth.
  if (std::abs(hop.xEnd - hop.x) > hop.step * (1 + 1e-9)) {
    const double x = hop.x + (rightward ? hop.step : -hop.step);
    const double y = hop.a * x * x + hop.b * x + hop.c;
    // The leftover height shrinks by a twentieth of its start each step, so the picture is near 0
    // at the landing, where the float begins again.
    const double offset = hop.offset - hop.fadePerStep;
    kit::chain(ctx_,
               {kit::alongside(kit::track(group, prop::y, {key(0, hop.y), key(kStep, y)})),
                kit::alongside(
                    kit::track(picture, prop::y, {key(0, hop.offset, 3), key(kStep, offset, 3)})),
                kit::track(group, prop::x, {key(0, hop.x), key(kStep, x)})},
               [me, rightward] { me->hopStep(rightward); });
    // The tracks above have taken the old values as their starting keys; these are the starting
    // keys of the next step.
    hop.x = x;
    hop.y = y;
    hop.offset = offset;
    return;
  }
  kit::chain(ctx_,
             {kit::alongside(kit::track(group, prop::y, {key(0, hop.y), key(kLanding, kRestY)})),
              kit::track(group, prop::x, {key(0, hop.x), key(kLanding, hop.xEnd)})},
             [me, rightward, s, stone = hop.stone] {
               me->hops_[rightward ? 0 : 1] = {};
               me->put(stoneGroup(s, stone), {{prop::depth, kRestDepth}});
               if (!me->boardNow().inPlace(stone)) me->startFloat(s, stone);
               // Both hops land, but only the rightward one goes on, so a swap checks its lights
               // and the win once.
               if (rightward) me->checkLight();
             });
}

// ---- lights and stages ----

void MgOnedge::checkLight() {
  lock(true);
  Board b = boardNow();
  const int s = b.stageNumber();
  bool any = false;
  for (int i = 1; i <= b.count(); ++i) {
    if (!b.inPlace(i) || b.lit(i)) continue;
    const std::string picture = stonePicture(s, i);
    kit::start(ctx_,
               kit::track(picture, prop::y,
                          {key(0, valueOf(picture, prop::y)), key(kLight, stage(s).restY[at(i)])}));
    kit::start(ctx_, kit::fade(stoneLight(s, i), 0, 1, kLight));
    kit::start(ctx_, kit::fade(stoneGlow(s, i), 0, 1, kLight));
    b.setLit(i, true);
    any = true;
  }
  if (!any) {
    lock(false);
    return;
  }
  level4::playSfx(ctx_, "aud_mg_onedge_right");
  auto me = self<MgOnedge>();
  // Waits until the lights have come up, then lets the frame decide; the input is still locked,
  // and `notSolved` unlocks it if the stage is not finished.
  kit::chain(ctx_, {kit::wait(kTimer, kLight)}, [me] { me->checkWin(); });
}

// Reached only below the last stage, whose solved order counts as the win, so `s + 1` is always a
// stage.
void MgOnedge::stageSolved() {
  lock(true);
  Board b = boardNow();
  const int s = b.stageNumber();
  level4::playSfx(ctx_, "aud_mg_onedge_winstage_1");
  put(container(s), {{prop::input, false}});
  // The first stage's transition scrolled the animation off to the left, so it is brought back
  // before it plays for the second.
  if (s == 2) put(kStageAnim, {{prop::x, kAnimOnScreen}});
  // The next stage is saved before its animation ends: a game left now reopens on it.
  b.beginStage(s + 1);
  auto me = self<MgOnedge>();
  kit::chain(ctx_, {kit::play(kStageAnim, stageSequence(s))}, [me, s] { me->stageTransition(s); });
}

// The board already stands on the next stage, so the solved one comes in as `from`, and
// `drawStage` draws the new one while it still waits off screen.
void MgOnedge::stageTransition(int from) {
  drawStage();
  const int to = from + 1;
  for (const auto& [o, a, b] : std::vector<std::tuple<std::string, double, double>>{
           {kStageAnim, kAnimOnScreen, kAnimGone},
           {background(to), kBackWaiting, kBackOnScreen},
           {background(from), kBackOnScreen, kBackGone},
           {container(from), kOnScreen, kGone}})
    kit::start(ctx_, kit::track(o, prop::x, {key(0, a), key(kScroll, b)}));
  auto me = self<MgOnedge>();
  // The incoming container is kept out of the loop so that its arrival can end the lock; the draw
  // has already turned its input on.
  kit::chain(ctx_,
             {kit::track(container(to), prop::x, {key(0, kWaiting), key(kScroll, kOnScreen)})},
             [me] { me->lock(false); });
}

// ---- the win ----

void MgOnedge::afterWin(std::function<void()> winEnd) {
  level4::playSfx(ctx_, "aud_mg_onedge_winstage_2");
  put(container(kStages), {{prop::input, false}});
  put(kStageAnim, {{prop::x, kAnimOnScreen}});
  kit::chain(ctx_,
             {kit::play(kStageAnim, stageSequence(kStages)), kit::run([](Context& c) {
                calls::cmn::showDlgBbt(c, "inthedistance_voc_1");
                calls::cmn::playAudio(c, chan::voc, level4::voc("aud_vid_inthedistance_voc"));
                calls::cmn::playAudio(c, chan::snd, level4::mus("aud_vid_inthedistance_mus"));
                level4::playSfx(c, "aud_mg_onedge_anim_car");
              }),
              kit::play(kClosing)},
             std::move(winEnd));
}

// ---- reset and skip ----

void MgOnedge::reset() {
  lock(true);
  const int s = boardNow().stageNumber();
  auto me = self<MgOnedge>();
  kit::chain(ctx_, {kit::fade(container(s), 1, 0, kStageFade)}, [me, s] {
    me->boardNow().beginStage(s);
    for (int i = 1; i <= stage(s).count; ++i) me->showLight(s, i, 0);
    me->drawStage();
    kit::chain(me->ctx_, {kit::fade(container(s), 0, 1, kStageFade)}, [me] { me->lock(false); });
  });
}

void MgOnedge::skip() {
  lock(true);
  const int k = boardNow().stageNumber();
  put(container(k), {{prop::input, false}});
  auto me = self<MgOnedge>();
  kit::chain(ctx_, {kit::fade(container(k), 1, 0, kStageFade)}, [me, k] {
    // Every stage left is finished and lit, not just the last, because a skip from the first stage
    // scrolls the second across the screen. The loop ends with the board on the last stage in its
    // solved order, so the `checkWin` after the scroll wins.
    for (int s = k; s <= kStages; ++s) {
      me->boardNow().finishStage(s);
      for (int i = 1; i <= stage(s).count; ++i) {
        me->put(stoneGroup(s, i), {{prop::x, stage(s).finishX[at(i)]}, {prop::y, kRestY}});
        me->rest(s, i);
        me->showLight(s, i, 1);
      }
    }
    if (auto e = me->entry()) e->set("skip", 1);
    // Run now rather than at the win; the flag it sets turns the win's own call into nothing.
    me->closingSteps();
    kit::start(me->ctx_, kit::fade(container(k), 0, 1, kStageFade));
    kit::chain(me->ctx_, {kit::fade(kStageAnim, 1, 0, kAnimFade)}, [me, k] {
      me->put(kStageAnim, {{prop::sequence, stageSequence(kStages)}, {prop::frame, 0}});
      me->scrollToLast(k, [me] {
        kit::chain(me->ctx_, {kit::fade(kStageAnim, 0, 1, kAnimFade)}, [me] { me->checkWin(); });
      });
    });
  });
}

// The skip's scroll from stage `from` straight onto the last stage, in one 2 s move.
void MgOnedge::scrollToLast(int from, std::function<void()> then) {
  std::vector<std::tuple<std::string, double, double>> moves;
  // From the first stage everything travels two screens' distance, 2732, to keep the stages side
  // by side: background 1 goes from 512 to -2220, background 2 from 1878 to -854, background 3
  // from 3244 to 512. The stages are named outright, so these moves hold only while the third is
  // the last.
  if (from == 1) {
    for (const auto& o : {container(2), container(3), background(2), background(3)})
      put(o, {{prop::opacity, 1}});
    moves = {{background(2), kBackWaiting, kBackGone},
             {background(1), kBackOnScreen, kBackGone - (kBackWaiting - kBackOnScreen)},
             {background(3), kBackWaiting + (kBackWaiting - kBackOnScreen), kBackOnScreen},
             {container(1), kOnScreen, kGone - (kWaiting - kOnScreen)},
             {container(2), kWaiting, kGone},
             {container(3), kWaiting + (kWaiting - kOnScreen), kOnScreen}};
  } else if (from == 2) {
    for (const auto& o : {container(3), background(3)}) put(o, {{prop::opacity, 1}});
    moves = {{background(3), kBackWaiting, kBackOnScreen},
             {background(2), kBackOnScreen, kBackGone},
             {container(2), kOnScreen, kGone},
             {container(3), kWaiting, kOnScreen}};
  }
  // On the last stage there is nothing to scroll, and the skip goes on at once.
  if (moves.empty()) {
    then();
    return;
  }
  // The list's last move, the third stage's container in both cases, is the one whose end calls
  // `then`. It is copied, because `pop_back` would leave a reference dangling.
  const auto last = moves.back();
  moves.pop_back();
  for (const auto& [o, a, b] : moves)
    kit::start(ctx_, kit::track(o, prop::x, {key(0, a), key(kScroll, b)}));
  const auto& [o, a, b] = last;
  kit::chain(ctx_, {kit::track(o, prop::x, {key(0, a), key(kScroll, b)})}, std::move(then));
}

}  // namespace

}  // namespace level4::onedge

void registerMgOnedge(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::onedge::MgOnedge>(ctx, assetPath, name);
}

}  // namespace qv
