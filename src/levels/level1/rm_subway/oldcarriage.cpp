/*
 * Runs a four-stage panel puzzle and the scene changes that follow its win. The free functions
 * hold the rules (stage values, slider tracks, dial steps); the class applies them to a saved
 * board of two items, the current stage's values and its number. A finished move locks input,
 * writes the new value, starts the animation and ends in checkWin(), which unlocks, moves on
 * through advance() or leads to win(). From there the zone closes, and close() plays the departure
 * and raises the win event. Opening the zone also calls checkWin(), so a stage saved as solved
 * carries on by itself.
 */
#include "levels/level1/rm_subway/oldcarriage.h"

#include <cmath>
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

namespace qv::level1::subway {

namespace {

using kit::start;

constexpr const char* kRoom = "rm_subway";
constexpr const char* kName = "oldcarriage";
// One name serves each wait of the panel, and each of those waits runs with the input locked.
constexpr const char* kTimer = "tmr_oldcarriage_timer";
constexpr const char* kDrag = "obj_oldcarriage_button_drag";
constexpr const char* kLever = "anm_oldcarriage_minigame_4_1";
constexpr const char* kLeverArea = "obj_oldcarriage_minigame_4_1";
constexpr const char* kCarriage = "anm_subway_oldcarriage";
constexpr const char* kSwitchOn = "func_switch_on";
constexpr const char* kSwitchOff = "func_switch_off";
constexpr double kPi = std::numbers::pi;
// Length of the panel's fades, slides and dial turns. The fixed waits in reset() (0.5) and skip()
// (0.6) must stay longer than this, or their last step would run before the movement has ended.
constexpr double kMove = 0.3;
// The zone's centre in the game field once it has opened: the default end point of a zone.
constexpr pf::Vec2 kZoneCentre = {512, 350};

// Left and right are themselves out of reach: on each track the first slot lies one unit inside
// the left bound and the third one unit inside the right bound, so a drag can still get to both.
const Track kTracks[4] = {
    {-70, -28, -37, -2316, 40, {{{-69, 5}, {-49, -13}, {-29, -32}}}},
    {-45, -3, -40, -1212, 39, {{{-44, 14}, {-25, -5}, {-4, -27}}}},
    {-15, 24, -1, 3, 1, {{{-14, 17}, {3, 0}, {23, -20}}}},
    {15, 54, -10, 431, 9, {{{16, 30}, {35, 9}, {53, -11}}}},
};
// Steps in half a turn, not a full one: dial 1 moves by pi/5 and has 10 places, dial 2 has 12 and
// dial 3 has 6.
constexpr int kDialSteps[3] = {5, 6, 3};

std::string numbered(const char* stem, int n) {
  return stem + std::to_string(n);
}
std::string holder(int stage) {
  return numbered("obj_oldcarriage_minigame_stage", stage);
}
std::string lamp(int stage) {
  return numbered("spr_oldcarriage_lamps_", stage);
}
std::string switchAnim(int i) {
  return numbered("anm_oldcarriage_switch", i);
}
std::string switchLine(int i) {
  return numbered("spr_oldcarriage_switch", i) + "_line";
}
std::string slider(int i) {
  return numbered("obj_oldcarriage_minigame_2_", i);
}
std::string dial(int d) {
  return numbered("spr_oldcarriage_minigame_3_", d);
}
// Works for both ends of the range: dial 2 at 8 stands at 8 * pi / 6, or 240 degrees, while 0 and
// 12 give 0 and 360 degrees, which look the same.
double dialAngle(int d, int value) {
  return value * kPi / kDialSteps[d - 1];
}
pf::Vec2 slot(int slider, int n) {
  return track(slider).slots[static_cast<std::size_t>(n - 1)];
}

kit::Step turn(const std::string& object, double from, double to, int code = 0) {
  return kit::track(object, prop::angle, {{0, code, {from}}, {kMove, code, {to}}});
}
// A dial taken from one angle to another the short way: the first angle moved by a full turn
// when the two lie more than half a turn apart.
kit::Step shortTurn(const std::string& object, double from, double to) {
  // Only the starting angle is shifted, so the dial still ends on the exact target. Dial 2 going
  // from 11 to 2 has 330 and 60 degrees; 330 becomes -30, and the dial turns 90 degrees forward
  // instead of 270 back.
  if (from - to > kPi)
    from -= 2 * kPi;
  else if (to - from > kPi)
    from += 2 * kPi;
  return turn(object, from, to);
}
// A switch at rest: frame 0 of the sequence that would turn it from what it shows.
void restSwitch(Context& ctx, int i, int value) {
  // Stopped before the frame is set, so a sequence still running cannot carry the switch on from
  // frame 0.
  ctx.pf.anim.stopSequence(switchAnim(i));
  ctx.pf.scene.set(switchAnim(i),
                   rt::Table{{"sequence", value ? kSwitchOff : kSwitchOn}, {"frame", 0}});
  ctx.pf.scene.set(switchLine(i), rt::Table{{prop::opacity, value}});
}

rt::TablePtr valueList(const Values& v) {
  auto list = rt::newTable();
  for (int x : v) list->push(x);
  return list;
}
// The list's items count from 1: item 1 is the value list and item 2 the stage number, the order
// that stage(), values() and repairBoard() read.
rt::TablePtr stateList(const Values& v, int stage) {
  return rt::newList({rt::Value(valueList(v)), stage});
}

// Whether a saved value can stand for control i of the stage.
bool fits(int stage, std::size_t i, const rt::Value& v) {
  // Fractions are refused here, and so is NaN, which is unequal to its own floor. An infinity gets
  // past this line but fails the range tests below.
  if (!v.isNumber() || v.num() != std::floor(v.num())) return false;
  const double x = v.num();
  switch (stage) {
    case 2:
      return x >= 1 && x <= 3;
    case 3:
      return x >= 0 && x <= 2 * kDialSteps[i];
    default:
      return x == 0 || x == 1;
  }
}

// Integer division in C++ drops the fraction towards zero, which would put points with a negative
// y one unit off. Slider 1 at x = -49 gives -503 / 40: the plain quotient is -12, the floor is
// -13, and -13 is the y of its second slot.
int floorDiv(int n, int d) {
  int q = n / d;
  if (n % d != 0 && ((n < 0) != (d < 0))) --q;
  return q;
}

}  // namespace

// The size of this list also defines how many values a stage has; values(), repairBoard() and
// stageSolves() rely on it. A stage number outside 1 to 4 gets the last stage's list.
Values stageStart(int stage) {
  static const Values kStart[kStages] = {{0, 1, 0, 0}, {1, 3, 3, 2}, {4, 2, 2}, {0}};
  return kStart[stage >= 1 && stage <= kStages ? stage - 1 : kStages - 1];
}

Values stageSolved(int stage) {
  static const Values kSolved[kStages] = {{1, 1, 1, 1}, {3, 1, 2, 1}, {1, 8, 5}, {}};
  return kSolved[stage >= 1 && stage <= kStages ? stage - 1 : kStages - 1];
}

// The size test comes first because the lines below index without a check. Stage 3 has some
// tolerance: dial 1 may stand at 1 or 2 and dial 2 at 7, 8 or 9, while dial 3 must be at 5. Stage
// 4 needs its own test, since its solved list is empty and could never equal a list of one value.
bool stageSolves(int stage, const Values& v) {
  if (v.size() != stageStart(stage).size()) return false;
  if (stage == 3) return (v[0] == 1 || v[0] == 2) && (v[1] >= 7 && v[1] <= 9) && v[2] == 5;
  if (stage == 4) return v[0] == 1;
  return v == stageSolved(stage);
}

// The slider number counts from 1 and is not checked here; callers must keep it within 1 to 4.
const Track& track(int slider) {
  return kTracks[slider - 1];
}

std::optional<pf::Vec2> onTrack(int slider, int x) {
  const Track& t = track(slider);
  if (x <= t.left || x >= t.right) return std::nullopt;
  return pf::Vec2{double(x), double(floorDiv(t.a * x + t.b, t.c))};
}

int nearestSlot(int slider, pf::Vec2 at) {
  int best = 1;
  double bestDistance = 0;
  for (int n = 1; n <= 3; ++n) {
    const pf::Vec2 s = slot(slider, n);
    const double d = std::hypot(s.x - at.x, s.y - at.y);
    // The first slot sets the distance to beat, so the initial 0 is never compared. The strict
    // comparison keeps the lower slot on a tie.
    if (n == 1 || d < bestDistance) best = n, bestDistance = d;
  }
  return best;
}

int dialSteps(int d) {
  return kDialSteps[d - 1];
}

// One correction is enough because no arrow moves a dial by more than a full turn. Dial 2 at 1
// moved by -2 gives -1 and becomes 11; dial 1 at 10 moved by 1 gives 11 and becomes 1, since 10
// and 0 are the same place. The top value itself is kept and not folded to 0.
int turnDial(int d, int value, int by) {
  const int full = 2 * dialSteps(d);
  value += by;
  if (value > full) value -= full;
  if (value < 0) value += full;
  return value;
}

// Dial 1 moves only with the first arrow and only upwards, so the other two arrows serve to
// correct dials 2 and 3. From the start {4, 2, 2}, seven presses of arrow 1 give {1, 0, 4}, five
// of arrow 3 give {1, 5, 5} and two of arrow 2 give {1, 7, 5}, which solves the stage.
const std::vector<DialMove>& arrowMoves(int arrow) {
  static const std::vector<DialMove> kMoves[3] = {
      {{1, 1}, {2, -2}, {3, 2}},
      {{2, 1}},
      {{2, 1}, {3, -1}},
  };
  return kMoves[arrow - 1];
}

namespace {

// The panel as its win leaves it: every stage solved and its lamp lit, the lever pulled, the
// last stage's holder the one taking input.
std::vector<kit::Op> wonPanel() {
  using namespace kit;
  std::vector<Op> ops;
  for (int s = 1; s <= kStages; ++s) {
    ops.push_back(input(holder(s), s == kStages));
    ops.push_back(show(lamp(s)));
  }
  // The lever has no solved values to read, so it is set apart at the end, by its last frame and
  // its closed click area.
  const Values switches = stageSolved(1), sliders = stageSolved(2), dials = stageSolved(3);
  for (int n = 1; n <= static_cast<int>(switches.size()); ++n) {
    const int on = switches[static_cast<std::size_t>(n - 1)];
    ops.push_back(
        set(switchAnim(n), {{prop::sequence, on ? kSwitchOff : kSwitchOn}, {prop::frame, 0}}));
    ops.push_back(set(switchLine(n), {{prop::opacity, on}}));
  }
  for (int n = 1; n <= static_cast<int>(sliders.size()); ++n) {
    const pf::Vec2 at = slot(n, sliders[static_cast<std::size_t>(n - 1)]);
    ops.push_back(set(slider(n), {{prop::x, at.x}, {prop::y, at.y}}));
  }
  for (int n = 1; n <= static_cast<int>(dials.size()); ++n)
    ops.push_back(
        set(dial(n), {{prop::angle, dialAngle(n, dials[static_cast<std::size_t>(n - 1)])}}));
  ops.push_back(frameEnd(kLever));
  ops.push_back(input(kLeverArea, false));
  return ops;
}

}  // namespace

kit::RoomDecl oldCarriageWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  // The booth's gate goes here only once the diadem is out of the booth; otherwise the
  // diadem's take ends that zone, and deleting it now would leave the diadem out of reach.
  std::vector<Op> ops = {del(kOldcarriageGate),
                         when(ifDone({"get_ancientdiadem"}), del("gzz_subway_booth")),
                         showWithInput("grm_subway_guardsroom"), frameEnd(kCarriage),
                         gateGlow("grm_subway_guardsroom_focus")};
  // The panel is drawn only while it is played, so a game resumed after the departure would
  // otherwise find it as the layout starts it rather than as its win left it.
  for (Op& op : wonPanel()) ops.push_back(std::move(op));
  d.events = {win(kOldcarriageWin,
                  HintRecord{.type = "win", .zz = kOldcarriage, .zzGate = kOldcarriageGate},
                  std::move(ops))};
  return d;
}

// The base class gets the win declaration as a function, along with the event and zone names it
// works with.
OldCarriage::OldCarriage(Context& ctx)
    : ZonePuzzle(ctx, {.event = kOldcarriageWin,
                       .zone = kOldcarriage,
                       .room = "rm_subway",
                       .resetAndSkip = true,
                       .winDecl = oldCarriageWinDecl}) {}

void OldCarriage::installControls(const rt::Binder& op) {
  op("ClickSwitch", [this](rt::Whole num) { clickSwitch(num); });
  op("StartDragButton", [this](rt::Whole num) { startDragButton(num); });
  op("OnDragButton", [this] { onDragButton(); });
  op("StopDragButton", [this] { stopDragButton(); });
  op("ClickArrow", [this](rt::Whole num) { clickArrow(num); });
  op("ClickItem", [this](rt::Whole num, const rt::Value&) { clickItem(num); });
}

void OldCarriage::init() {
  // Zero means that no slider is held; onDragButton() and stopDragButton() do nothing in that
  // state.
  currentItem_ = 0;
  currentPos_ = startPos_ = {0, 0};
}

// Used for a first start, for a board that cannot be kept and for reset(), so each of them also
// clears the skipped mark.
void OldCarriage::startConditions() {
  markSkipped(false);
  storeBoard(stateList(stageStart(1), 1));
}

// Damage is handled at two levels. Without a whole stage number from 1 to 4 and a value list,
// nothing can be kept and the panel starts at stage 1. With both present, a wrong count or a value
// outside its control's range costs only the current stage.
void OldCarriage::repairBoard() {
  auto t = board();
  if (savedBoardUnreadable())
    ctx_.pf.log.write("[warning] the old carriage's saved panel is unreadable; it starts again");
  if (!t || t->list().empty()) return startConditions();
  const rt::Value s = t->get(2);
  auto list = t->get(1).table();
  const bool stageOk =
      s.isNumber() && s.num() >= 1 && s.num() <= kStages && s.num() == std::floor(s.num());
  if (!stageOk || !list) {
    ctx_.pf.log.write("[warning] the old carriage's saved panel is damaged; it starts again");
    return startConditions();
  }
  const int stage = static_cast<int>(s.num());
  const std::size_t count = stageStart(stage).size();
  bool valid = list->list().size() == count;
  for (std::size_t i = 0; valid && i < count; ++i) valid = fits(stage, i, list->get(double(i + 1)));
  if (valid) return;
  // The stages already solved stay solved: only the current one starts over.
  ctx_.pf.log.write("[warning] the old carriage's saved stage " + std::to_string(stage) +
                    " is damaged; that stage starts again");
  t->set(1, valueList(stageStart(stage)));
}

int OldCarriage::stage() const {
  auto t = board();
  return t ? static_cast<int>(t->get(2).num(1)) : 1;
}

// The result has the stage's full count even when the list is missing or short, because it begins
// as the start values and is overwritten item by item. The handlers index it without a check on
// that ground.
Values OldCarriage::values() const {
  Values v = stageStart(stage());
  auto t = board();
  auto list = t ? t->get(1).table() : nullptr;
  if (list)
    for (std::size_t i = 0; i < v.size(); ++i)
      v[i] = static_cast<int>(list->get(double(i + 1)).num(v[i]));
  return v;
}

// Writes straight into the board's own list, before the move is animated. The index counts from 1,
// unlike the positions in Values.
void OldCarriage::setValue(int index, int value) {
  auto t = board();
  if (auto list = t ? t->get(1).table() : nullptr) list->set(index, value);
}

bool OldCarriage::live() const {
  return !won() && calls::cmn::isEventDone(ctx_, "use_fuel") &&
         calls::cmn::isEventDone(ctx_, "use_enginepart");
}

// Guards each control: a click meant for another stage, or one that comes after the win, changes
// nothing.
bool OldCarriage::playing(int s) const {
  return board() && !won() && stage() == s;
}

void OldCarriage::lock(bool on) {
  calls::cmn::lockInput(ctx_, on, calls::cmn::LockReach::Plain);
}

// Stage 4 has no branch, so the lever is not drawn from here.
void OldCarriage::drawStage(int s, const Values& v) {
  auto& scene = ctx_.pf.scene;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    if (s == 1) restSwitch(ctx_, n, v[i]);
    if (s == 2) {
      const pf::Vec2 at = slot(n, v[i]);
      scene.set(slider(n), rt::Table{{prop::x, at.x}, {prop::y, at.y}});
    }
    if (s == 3) scene.set(dial(n), rt::Table{{prop::angle, dialAngle(n, v[i])}});
  }
}

// Solved stages are drawn from their solved lists because the board keeps only the current stage's
// values. Later stages are not touched apart from their input and lamps.
void OldCarriage::drawScene() {
  auto& scene = ctx_.pf.scene;
  const int s = stage();
  for (int i = 1; i <= kStages; ++i) {
    scene.set(holder(i), rt::Table{{prop::input, i == s}});
    scene.set(lamp(i), rt::Table{{prop::opacity, i < s ? 1 : 0}});
    if (i < s) drawStage(i, stageSolved(i));
  }
  drawStage(s, values());
}

void OldCarriage::preOpen() {
  if (live()) drawScene();
}

void OldCarriage::open() {
  if (!live()) return;
  calls::cmn::miniGameShow(ctx_);
  // The board may already hold a solved stage, for instance when the game was closed after the
  // last switch was turned but before the lamp had lit. This call then resumes the advance or the
  // win; otherwise it releases the input.
  checkWin();
}

void OldCarriage::preClose() {
  // After the win live() is false, so the panel is not hidden a second time; checkWin() has done
  // that by then.
  if (live()) calls::cmn::miniGameHide(ctx_, kName);
}

void OldCarriage::close() {
  calls::cmn::closeNote(ctx_, false);
  if (!won()) return;
  playSfx(ctx_, "aud_rm_subway_move_train");
  ctx_.pf.scene.set(kOldcarriageGate, rt::Table{{prop::active, false}, {prop::visible, false}});
  auto self = this->self<OldCarriage>();
  // The departure runs from wherever the layout left the carriage's sequence.
  const kit::Step depart = [](Context& ctx, std::function<void()> next) {
    // If the carriage is absent or its sequence does not start, the step calls next itself.
    // Without that the chain would stop here, the win would not be raised and the lock taken in
    // win() would stay on.
    const std::string seq = ctx.pf.scene.getProp(kCarriage, prop::sequence).toString();
    if (!ctx.pf.scene.exists(kCarriage) ||
        !ctx.pf.anim.playSequence(kCarriage, seq,
                                  rt::trigger("rm_subway.oldcarriage.depart", next)))
      next();
  };
  kit::chain(ctx_, {depart}, [self] {
    Context& ctx = self->ctx_;
    // Raised only after the departure, because the event's operations put the carriage on its last
    // frame and show the guards' room.
    calls::cmn::callEventHandler(ctx, kOldcarriageWin);
    self->lock(false);
    calls::common_impl::pauseAchiev(ctx, false);
    calls::cmn::showBbt(ctx, "oldcarriage_after_win");
  });
}

void OldCarriage::clickSwitch(int num) {
  if (num < 1 || num > 4 || !playing(1)) return;
  lock(true);
  // A switch holds 0 or 1, so 1 - was flips it.
  const int was = values()[static_cast<std::size_t>(num - 1)], now = 1 - was;
  setValue(num, now);
  playSfx(ctx_, "aud_mmg_zz_oldcarriage_1st_stage_click_" + std::to_string(now ? 2 : 1));
  // The line's fade runs beside the switch's sequence; only the sequence is waited for before the
  // check.
  start(ctx_, kit::fade(switchLine(num), was, now, kMove));
  auto self = this->self<OldCarriage>();
  // Once turned the switch is at rest again, as the panel draws it.
  kit::chain(ctx_, {kit::play(switchAnim(num), now ? kSwitchOn : kSwitchOff)}, [self, num, now] {
    restSwitch(self->ctx_, num, now);
    self->checkWin();
  });
}

void OldCarriage::startDragButton(int num) {
  if (num < 1 || num > 4 || !playing(2)) return;
  setCursor(ctx_, "CURSOR_DEFAULT");
  const pf::Vec2 p = ctx_.pf.pointer.position();
  const pf::Vec2 pointer{std::floor(p.x) - kZoneCentre.x, std::floor(p.y) - kZoneCentre.y};
  currentItem_ = num;
  currentPos_ = slot(num, values()[static_cast<std::size_t>(num - 1)]);
  // Keeps the distance between slider and pointer so the slider does not jump when seized. Slider
  // 1 rests at (-69, 5); a press at (445, 354) is (-67, 4) in the zone, which gives an offset of
  // (-2, 1).
  startPos_ = {currentPos_.x - pointer.x, currentPos_.y - pointer.y};
  playSfx(ctx_, "aud_mmg_zz_oldcarriage_2nd_stage_click_1");
  ctx_.pf.pointer.startDrag(kDrag);
}

// Only the pointer's x counts; y follows from the track. With an offset of -2, a pointer at x =
// 460 gives -52 - 2 = -54, and the track puts the slider at (-54, -8). Beyond either end the
// slider stays at its last valid point.
void OldCarriage::onDragButton() {
  if (currentItem_ == 0) return;
  const int x =
      static_cast<int>(std::floor(ctx_.pf.pointer.position().x) - kZoneCentre.x + startPos_.x);
  const auto at = onTrack(currentItem_, x);
  if (!at) return;
  currentPos_ = *at;
  ctx_.pf.scene.set(slider(currentItem_), rt::Table{{prop::x, at->x}, {prop::y, at->y}});
}

void OldCarriage::stopDragButton() {
  if (currentItem_ == 0) return;
  // The held slider is cleared before the drag is stopped, so a further drag or release call finds
  // nothing to move.
  const int n = std::exchange(currentItem_, 0);
  // The drag is the game's own: the release does not end it by itself.
  ctx_.pf.pointer.stopDrag();
  lock(true);
  // Measured from the slider's own last point, not from the pointer. Released at (-54, -8), slider
  // 1 is about 7 units from slot 2 and 20 from slot 1, so it slides to slot 2.
  const int to = nearestSlot(n, currentPos_);
  setValue(n, to);
  playSfx(ctx_, "aud_mmg_zz_oldcarriage_2nd_stage_click_2");
  auto self = this->self<OldCarriage>();
  kit::chain(ctx_, {kit::slide(slider(n), currentPos_, slot(n, to), kMove)},
             [self] { self->checkWin(); });
}

void OldCarriage::clickArrow(int num) {
  if (num < 1 || num > 3 || !playing(3)) return;
  lock(true);
  for (const DialMove& m : arrowMoves(num)) {
    const int was = values()[static_cast<std::size_t>(m.dial - 1)];
    const double from = dialAngle(m.dial, was);
    setValue(m.dial, turnDial(m.dial, was, m.by));
    // The end angle is the start plus the step, not the angle of the new value. Dial 2 going from
    // 1 by -2 is stored as 11 (330 degrees) but turns from 30 to -30; aiming at 330 would send it
    // almost all the way round the other way.
    start(ctx_, turn(dial(m.dial), from, from + m.by * kPi / dialSteps(m.dial)));
  }
  playSfx(ctx_,
          "aud_mmg_zz_oldcarriage_3d_stage_click_" + std::to_string(ctx_.rt.random().range(1, 3)));
  auto self = this->self<OldCarriage>();
  // The turns start together and last as long as this wait, so one check covers them all.
  kit::chain(ctx_, {kit::wait(kTimer, kMove)}, [self] { self->checkWin(); });
}

void OldCarriage::clickItem(int num) {
  if (num != 1 || !playing(4)) return;
  lock(true);
  setValue(1, 1);
  playSfx(ctx_, "aud_mmg_zz_oldcarriage_3d_stage_lever");
  ctx_.pf.scene.set(kLeverArea, rt::Table{{prop::input, false}});
  auto self = this->self<OldCarriage>();
  kit::chain(ctx_, {kit::play(kLever)}, [self] { self->checkWin(); });
}

// The one place that decides what follows a move. Handlers leave the input locked and rely on it:
// an unsolved stage unlocks at once, a solved one stays locked until advance() has switched stages
// or, for the last stage, until close() has finished.
void OldCarriage::checkWin() {
  if (!board() || won()) return;
  const int s = stage();
  if (!stageSolves(s, values())) return lock(false);
  lock(true);
  if (s < kStages) return advance(s);
  // Stays paused through the lamp, the closing and the departure; close() lifts it.
  calls::common_impl::pauseAchiev(ctx_, true);
  calls::cmn::miniGameHide(ctx_, kName);
  auto self = this->self<OldCarriage>();
  kit::chain(ctx_, {kit::fade(lamp(4), 0, 1, kMove), kit::wait(kTimer, 1)},
             [self] { self->win(); });
}

void OldCarriage::advance(int s) {
  std::vector<kit::Step> steps;
  if (s == 3) {
    // Dials 1 and 2 may have solved the stage a step away from the drawn solution, so they are
    // turned onto it: {2, 7, 5} settles at {1, 8, 5}. Dial 3 is already exact. The saved values
    // need no update, as the next stage's replace them below.
    const Values v = values(), solved = stageSolved(3);
    bool turned = false;
    for (int d = 1; d <= 2; ++d) {
      const int at = v[static_cast<std::size_t>(d - 1)],
                to = solved[static_cast<std::size_t>(d - 1)];
      if (at == to) continue;
      turned = true;
      start(ctx_, turn(dial(d), dialAngle(d, at), dialAngle(d, to), 2));
    }
    if (turned) steps.push_back(kit::wait(kTimer, kMove));
  }
  steps.push_back(kit::run([](Context& ctx) { playSfx(ctx, "aud_mmg_zz_oldcarriage_light"); }));
  steps.push_back(kit::fade(lamp(s), 0, 1, kMove));
  auto self = this->self<OldCarriage>();
  kit::chain(ctx_, std::move(steps), [self, s] {
    // The next stage and its start values are written together, so a game closed during the
    // lamp's fade never keeps one stage's values under the next stage's number.
    if (auto t = self->board()) {
      t->set(1, valueList(stageStart(s + 1)));
      t->set(2, s + 1);
    }
    auto& scene = self->ctx_.pf.scene;
    scene.set(holder(s), rt::Table{{prop::input, false}});
    scene.set(holder(s + 1), rt::Table{{prop::input, true}});
    self->lock(false);
  });
}

void OldCarriage::win() {
  lock(true);
  // Must come before the zone is closed, since close() runs the departure only when won() holds.
  calls::cmn::setEventDone(ctx_, kOldcarriageWin);
  if (entry()) countNoSkipWin();
  // The lock and the held pop-ups stay until the zone's close has driven the carriage off.
  calls::common::closeSubRoom(ctx_);
}

void OldCarriage::reset() {
  if (!board() || won()) return;
  calls::cmn::closeNote(ctx_, true);
  // Stage and values are read before startConditions() overwrites the board; the way back is
  // animated from these copies.
  const int s = stage();
  const Values v = values();
  startConditions();
  auto& scene = ctx_.pf.scene;
  // Winds one stage back to its start. Any stage after the first also loses its input, and the
  // lamp of the stage before it goes out. The lever needs no movement, because an unsolved last
  // stage has it unpulled.
  const auto back = [this, &scene](int st, const Values& from) {
    const Values to = stageStart(st);
    if (st == 1)
      for (int i = 1; i <= 4; ++i) {
        const int a = from[static_cast<std::size_t>(i - 1)],
                  b = to[static_cast<std::size_t>(i - 1)];
        if (a == b) continue;
        start(ctx_, kit::fade(switchLine(i), a, b, kMove));
        start(ctx_, kit::play(switchAnim(i), b ? kSwitchOn : kSwitchOff));
      }
    if (st > 1) {
      scene.set(holder(st), rt::Table{{prop::input, false}});
      start(ctx_, kit::fade(lamp(st - 1), 1, 0, kMove));
    }
    for (std::size_t i = 0; st == 2 && i < 4; ++i)
      if (from[i] != to[i]) {
        const int n = static_cast<int>(i + 1);
        start(ctx_, kit::slide(slider(n), slot(n, from[i]), slot(n, to[i]), kMove));
      }
    for (std::size_t i = 0; st == 3 && i < 3; ++i)
      if (from[i] != to[i]) {
        const int d = static_cast<int>(i + 1);
        start(ctx_, shortTurn(dial(d), dialAngle(d, from[i]), dialAngle(d, to[i])));
      }
  };
  double wait = 0;
  if (s > 1) {
    // Earlier stages go back from their solved positions, the current one from where the player
    // left it.
    for (int st = 1; st <= s; ++st) back(st, st == s ? v : stageSolved(st));
    wait = 0.5;
  } else if (v != stageStart(1)) {
    back(1, v);
    wait = kMove;
  }
  // A first stage still at its start values has nothing to move, so the input is never locked.
  if (wait == 0) return;
  lock(true);
  auto self = this->self<OldCarriage>();
  kit::chain(ctx_, {kit::wait(kTimer, wait)}, [self] {
    // Replaces the animations' end state with the exact resting one: switches return to frame 0
    // and the first stage takes input again.
    self->drawScene();
    self->lock(false);
  });
}

void OldCarriage::skip() {
  if (!board() || won()) return;
  lock(true);
  calls::cmn::closeNote(ctx_, true);
  const int s = stage();
  const Values v = values();
  markSkipped(true);
  // Saves the last stage with its lever already pulled, which counts as solved. If the game is
  // closed during the animation, the next opening goes straight on to the win.
  storeBoard(stateList({1}, 4));
  for (int st = s; st <= kStages; ++st) {
    if (st == 1)
      for (int i = 1; i <= 4; ++i) {
        const int a = v[static_cast<std::size_t>(i - 1)];
        // Switches already on stay as they are; from the untouched start {0, 1, 0, 0} only 1, 3
        // and 4 turn.
        if (a == 1) continue;
        start(ctx_, kit::fade(switchLine(i), a, 1, kMove));
        start(ctx_, kit::play(switchAnim(i), kSwitchOn));
      }
    const Values from = stageStart(st), to = stageSolved(st);
    for (std::size_t i = 0; st == 2 && i < 4; ++i) {
      const int n = static_cast<int>(i + 1);
      start(ctx_, kit::slide(slider(n), slot(n, from[i]), slot(n, to[i]), kMove));
    }
    for (std::size_t i = 0; st == 3 && i < 3; ++i) {
      const int d = static_cast<int>(i + 1);
      start(ctx_, shortTurn(dial(d), dialAngle(d, from[i]), dialAngle(d, to[i])));
    }
    // Lamps up to the third light here. The fourth is left to checkWin(), which fades it in on the
    // way to the win.
    if (st < kStages)
      start(ctx_, kit::fade(lamp(st), 0, 1, kMove));
    else
      start(ctx_, kit::play(kLever));
  }
  auto self = this->self<OldCarriage>();
  kit::chain(ctx_, {kit::wait(kTimer, 0.6)}, [self] { self->checkWin(); });
}

}  // namespace qv::level1::subway
