// The tablet photo's lights and notes. The saved board is {found marks, note positions, note
// steps}; the light that is on and the note being dragged are the module's memory, which a level
// load starts again.
#include "levels/level2/mod_inventory2/tabletphoto.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "levels/level2/chapter_assets.h"
#include "levels/level2/tablet_vision.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv::level2::inventory2 {

namespace {

constexpr const char* kCard = "inv_complex_tabletphoto";
constexpr const char* kHandle = "obj_complex_tabletphoto_isaacnote_drag";
constexpr const char* kEffect = "anm_complex_tabletphoto_p_light";
constexpr const char* kTimer = "tmr_complex_tabletphoto_timer";
// Notes are stored relative to this point, while the pointer reports plain screen coordinates, so
// a drag subtracts it: pointer (512, 384) is place (0, 0).
constexpr pf::Vec2 kFieldCentre = {512, 384};
// The corners of the area a note may lie in, relative to the field centre. A drag clamps to them
// and mend() rejects saved places outside them.
constexpr pf::Vec2 kLow = {-500, -350}, kHigh = {500, 110};
constexpr double kStepAngle = std::numbers::pi / 3;
constexpr double kFade = 0.3;
// The opacity of a light that is on, and also of its glows and of a found mark's picture. Fades
// out start from it and fades in end at it, so the three must agree.
constexpr double kLit = 0.5;

std::string light(int c) {
  return "spr_complex_tabletphoto_light_" + std::to_string(c);
}
std::string markPicture(int i) {
  return "spr_complex_tabletphoto_item_" + std::to_string(i);
}
std::string glow(int i) {
  return markPicture(i) + "_1";
}
std::string arrow(int k, int n) {
  return "spr_complex_tabletphoto_" + std::to_string(k) + "_arrow_" + std::to_string(n);
}
// Light c with the glows of its marks.
std::vector<std::string> lit(int c) {
  // The light itself must stay the first entry: callers skip it with begin() + 1 to fade the glows
  // apart from the light. Light 2, for example, gives its own picture and then the glows of marks
  // 2 and 3.
  std::vector<std::string> out = {light(c)};
  for (int i = 1; i <= kMarks; ++i)
    if (kMarkTable[i - 1].light == c) out.push_back(glow(i));
  return out;
}

// True only for a number without a fraction inside lo..hi. A missing value or a string fails on
// isNumber(), and a NaN fails the range comparisons.
bool isWhole(const rt::Value& v, int lo, int hi) {
  const double n = v.num(0);
  return v.isNumber() && n >= lo && n <= hi && n == std::floor(n);
}

// The win as a one-event room. The photo leaves the inventory through an instant part that is
// conditional on the win event itself, so that event has to be marked done before its handler
// runs, as win() does.
kit::RoomDecl winDecl() {
  using namespace kit;
  RoomDecl d{.room = kCard, .closeUp = true};
  EventDecl e{.name = kTabletWin, .family = Family::Plain};
  e.record = HintRecord{.type = "win", .zz = kCard, .zzGate = "inv_tabletphoto"};
  e.parts = {PartDecl{.kind = PartKind::Inv,
                      .place = kInstant,
                      .ops = {when(ifDone({kTabletWin}), invRemove("inv_tabletphoto"))}}};
  d.events = {e};
  return d;
}

// Input handlers change the saved board at once and let the pictures follow in timed chains.
// Locked chains end in judge() or an explicit unlock, and their callbacks hold a shared pointer so
// that the object outlives them.
class TabletPhoto : public CardPuzzle, public std::enable_shared_from_this<TabletPhoto> {
 public:
  explicit TabletPhoto(Context& ctx) : ctx_(ctx), state_(ctx, kTabletWin) {}

  void declare() override {
    light_ = 0;
    dragged_ = 0;
    offset_ = {};
    win_ = std::make_shared<kit::Room>(ctx_, kit::sharedView<winDecl>());
    win_->declare();
  }

  void install(rt::Table& module) override {
    auto t = rt::newTable();
    module.set("complex_tabletphoto", t);
    // The binder receives a shared pointer to this object, so the object must already have a
    // shared owner, which makeTabletPhoto() provides. Without one, shared_from_this() throws.
    const rt::Binder op(*t, "inventory2.complex_tabletphoto", shared_from_this());
    op("FocusButton", [this](rt::Whole num, rt::Numeric inout) {
      if (num < 1 || num > kLights) return;
      setCursor(ctx_, inout.value == 1 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
      kit::hoverFade(ctx_, lightButton(num) + "_focus", inout.value == 1);
    });
    op("FocusNote", [this](rt::Whole num, rt::Numeric inout) {
      if (num < 1 || num > kNotes) return;
      setCursor(ctx_, inout.value == 1 ? "CURSOR_GET" : "CURSOR_DEFAULT");
      for (int n : {1, 2}) kit::hoverFade(ctx_, arrow(num, n), inout.value == 1);
    });
    op("PressButton", [this](rt::Whole num) { press(num); });
    op("StartDrag", [this](rt::Whole num) { startDrag(num); });
    op("OnDrag", [this] { onDrag(); });
    op("StopDrag", [this] { stopDrag(); });
    op("ClickTurn", [this](rt::Whole num) { turn(num); });
    op("Reset", [this] { reset(); });
    op("Skip", [this] { skip(); });
  }

  // Writes a new board and clears the skip mark that win() reads later. The entry may not exist,
  // in which case only the board is filled.
  void startConditions(rt::Table& state) override {
    fill(state, {0, 0, 0, 0, 0}, {kNoteStarts[0], kNoteStarts[1]},
         {kNoteStartSteps[0], kNoteStartSteps[1]});
    if (auto e = entry()) e->set("skip", 0);
  }

  void drawScene(rt::Table& state) override {
    // Mending comes first because found(), position() and step() turn unreadable values into 0,
    // which would draw a damaged note at the centre instead of at its start.
    mend(state);
    auto& scene = ctx_.pf.scene;
    for (int i = 1; i <= kMarks; ++i)
      if (found(state, i)) scene.set(markPicture(i), rt::Table{{prop::opacity, kLit}});
    for (int k = 1; k <= kNotes; ++k) {
      const pf::Vec2 at = position(state, k);
      scene.set(note(k),
                rt::Table{{"x", at.x}, {"y", at.y}, {"angle", step(state, k) * kStepAngle}});
    }
  }

  // Serves as the common end of the locked chains: one mark still missing releases the input,
  // while five found marks pass the lock on to the win sequence, which keeps it until win().
  void checkWin(rt::Table& state) override {
    for (int i = 1; i <= kMarks; ++i)
      if (!found(state, i)) return calls::cmn::lockInput(ctx_, false);
    winSequence(state);
  }

 private:
  // Builds the board's three fields as new tables, so a table already held elsewhere is not
  // overwritten. The script lists count from 1 and the C++ tables from 0, hence the i - 1 and k -
  // 1 throughout.
  static void fill(rt::Table& state, std::vector<int> found, std::vector<pf::Vec2> at,
                   std::vector<int> steps) {
    auto flags = rt::newTable();
    for (int f : found) flags->push(f);
    auto places = rt::newTable();
    for (const pf::Vec2& p : at) places->push(rt::newList({p.x, p.y}));
    auto turns = rt::newTable();
    for (int s : steps) turns->push(s);
    state.set(1, flags);
    state.set(2, places);
    state.set(3, turns);
  }
  static bool found(const rt::Table& state, int i) {
    auto flags = state.get(1).table();
    return flags && flags->get(i).num(0) == 1;
  }
  static pf::Vec2 position(const rt::Table& state, int k) {
    const rt::Value p = rt::getPath(state.get(2), {k});
    return {p.get(1).num(0), p.get(2).num(0)};
  }
  static int step(const rt::Table& state, int k) {
    return static_cast<int>(rt::getPath(state.get(3), {k}).num(0));
  }
  rt::TablePtr entry() {
    auto track = currentTrack(savedState(ctx_));
    return track ? track->get(kTabletWin).table() : nullptr;
  }
  // Gives the current board, with the start conditions handed over as the way to fill one. The
  // result can be null, and callers check it before use.
  rt::TablePtr board() {
    state_.load([this](rt::Table& t) { startConditions(t); });
    return state_.table();
  }
  std::shared_ptr<TabletPhoto> self() { return shared_from_this(); }

  // A damaged profile keeps what it can still read; a field it cannot read starts again.
  void mend(rt::Table& state) {
    bool damaged = false;
    auto flags = state.get(1).table();
    if (!flags) {
      flags = rt::newList({0, 0, 0, 0, 0});
      state.set(1, flags);
      damaged = true;
    }
    for (int i = 1; i <= kMarks; ++i)
      if (!isWhole(flags->get(i), 0, 1)) {
        flags->set(i, 0);
        damaged = true;
      }
    auto places = state.get(2).table();
    // No damage is noted here, because each note of an empty table fails the range test below and
    // is reported there.
    if (!places) {
      places = rt::newTable();
      state.set(2, places);
    }
    for (int k = 1; k <= kNotes; ++k) {
      const rt::Value p = places->get(k);
      // The fallback lies one unit outside the area, -501 for x and -351 for y, so a missing or
      // non-numeric coordinate fails the same test as one out of range. Either bad coordinate
      // sends the whole note back to its start.
      const double x = p.get(1).num(kLow.x - 1), y = p.get(2).num(kLow.y - 1);
      if (x >= kLow.x && x <= kHigh.x && y >= kLow.y && y <= kHigh.y) continue;
      places->set(k, rt::newList({kNoteStarts[k - 1].x, kNoteStarts[k - 1].y}));
      damaged = true;
    }
    auto turns = state.get(3).table();
    if (!turns) {
      turns = rt::newTable();
      state.set(3, turns);
    }
    for (int k = 1; k <= kNotes; ++k)
      if (!isWhole(turns->get(k), 0, kSteps - 1)) {
        turns->set(k, kNoteStartSteps[k - 1]);
        damaged = true;
      }
    if (damaged)
      ctx_.pf.log.write(
          "[warning] puzzle 'win_tabletphoto': unreadable saved marks or notes reset");
  }

  void fadeAll(const std::vector<std::string>& objects, std::vector<pf::Key> keys) {
    for (const auto& o : objects) kit::start(ctx_, kit::track(o, prop::opacity, keys));
  }
  // The light that is on goes off; `then` at the end of its fade.
  void lightOff(std::function<void()> then) {
    // The light counts as off from this moment, before its fade has run. Code that switches
    // another light on must therefore set light_ after calling this, not before.
    const int c = std::exchange(light_, 0);
    if (c == 0) return then();
    auto objects = lit(c);
    // The glows fade on their own tracks; the light's fade is the one chained, because `then` must
    // wait for its end.
    fadeAll({objects.begin() + 1, objects.end()}, {{0, 0, {kLit}}, {kFade, 0, {0}}});
    kit::chain(ctx_, {kit::fade(light(c), kLit, 0, kFade)}, std::move(then));
  }

  // The mark test of note k under the light that is on: the mark found, or 0.
  int markTest(int k) {
    auto state = board();
    // With no light on, light_ is 0, which matches no table entry, so the test ends here. A mark
    // already found also returns 0 and is not celebrated twice.
    const int m = markOf(k, light_);
    if (m == 0 || !state || found(*state, m)) return 0;
    const Mark& mark = kMarkTable[m - 1];
    const pf::Vec2 at = position(*state, k);
    // Both axes must be strictly within the tolerance and the step must match exactly. For mark 1,
    // target (85, -297) at step 3, a note at x 94 passes and one at x 95 fails.
    if (std::abs(at.x - mark.target.x) >= kMarkTolerance ||
        std::abs(at.y - mark.target.y) >= kMarkTolerance || step(*state, k) != mark.step)
      return 0;
    // The find is saved before its picture fades in, so leaving the close-up during the fade does
    // not lose it: drawScene() draws the mark from the flag.
    if (auto flags = state->get(1).table()) flags->set(m, 1);
    playSfx(ctx_, "aud_mmg_inv_tabletphoto_find");
    // The effect is placed in other coordinates than the mark's picture, hence the added offsets:
    // mark 1's picture at (136, -279) puts it at (819, 105).
    ctx_.pf.scene.set(kEffect, rt::Table{{"x", 683 + mark.picture.x}, {"y", 384 + mark.picture.y}});
    kit::playFree(ctx_, kEffect);
    return m;
  }
  kit::Step revealed(int m) { return kit::fade(markPicture(m), 0, kLit, kFade); }
  void judge() {
    if (auto s = board()) checkWin(*s);
  }

  // Pressing the lit light switches it off, and pressing another replaces it. The input stays
  // locked until the fades end, so a second press cannot start a competing fade.
  void press(int c) {
    if (c < 1 || c > kLights) return;
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_inv_tabletphoto_click_color_" + std::to_string(c));
    if (light_ == c) return lightOff([this, keep = self()] { calls::cmn::lockInput(ctx_, false); });
    auto objects = lit(c);
    if (light_ != 0) {
      // The order matters: lightOff() reads the old light and sets light_ to 0, and only then may
      // the new one be stored.
      lightOff([] {});
      light_ = c;
      // The new light stays dark for 0.3 seconds while the old one fades, then rises until 0.6.
      // The notes are tested only after that, when the new light is fully on.
      fadeAll({objects.begin() + 1, objects.end()}, {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {kLit}}});
      kit::chain(
          ctx_,
          {kit::track(light(c), prop::opacity, {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {kLit}}})},
          [this, keep = self()] { testNotes(); });
      return;
    }
    light_ = c;
    fadeAll({objects.begin() + 1, objects.end()}, {{0, 0, {0}}, {kFade, 0, {kLit}}});
    kit::chain(ctx_, {kit::fade(light(c), 0, kLit, kFade)}, [this, keep = self()] { testNotes(); });
  }

  // Both notes tested after a light change; both may find their marks at once.
  void testNotes() {
    // Under light 3, for instance, note 1 can find mark 5 and note 2 mark 4 in the same change.
    // The reveals are started side by side, and one wait as long as their fade leads to a single
    // judge().
    bool any = false;
    for (int k = 1; k <= kNotes; ++k)
      if (const int m = markTest(k)) {
        kit::start(ctx_, revealed(m));
        any = true;
      }
    if (!any) return calls::cmn::lockInput(ctx_, false);
    kit::chain(ctx_, {kit::wait(kTimer, 0.3)}, [this, keep = self()] { judge(); });
  }

  void startDrag(int k) {
    auto state = board();
    if (k < 1 || k > kNotes || !state) return;
    setCursor(ctx_, "CURSOR_DEFAULT");
    dragged_ = k;
    dragFrom_ = ctx_.pf.pointer.position();
    const pf::Vec2 at = position(*state, k);
    // The grip is kept so that the note does not jump to the pointer. Note 1 at x -360, taken at
    // pointer x 160.4, gives 160 - 512 = -352 and an offset of -8; moving to 161 then places it at
    // -359.
    offset_ = {at.x - (std::floor(dragFrom_.x) - kFieldCentre.x),
               at.y - (std::floor(dragFrom_.y) - kFieldCentre.y)};
    playSfx(ctx_, "aud_inv_tabletphoto_take");
    ctx_.pf.pointer.startDrag(kHandle);
  }

  void onDrag() {
    auto state = board();
    if (dragged_ == 0 || !state) return;
    const pf::Vec2 ptr = ctx_.pf.pointer.position();
    const pf::Vec2 p = {std::floor(ptr.x) - kFieldCentre.x + offset_.x,
                        std::floor(ptr.y) - kFieldCentre.y + offset_.y};
    // Past a limit the note is drawn at the limit and keeps its last place inside.
    auto place = rt::getPath(state->get(2), {dragged_}).table();
    if (!place) return;
    // The axes are treated apart. A drag to (520, -50) draws the note at (500, -50) and stores the
    // new y, but leaves the stored x as it was.
    const double x = std::clamp(p.x, kLow.x, kHigh.x), y = std::clamp(p.y, kLow.y, kHigh.y);
    if (x == p.x) place->set(1, x);
    if (y == p.y) place->set(2, y);
    ctx_.pf.scene.set(note(dragged_), rt::Table{{"x", x}, {"y", y}});
  }

  void stopDrag() {
    // Clearing dragged_ first ends the drag for onDrag() too, and a second stop without a start
    // does nothing.
    const int k = std::exchange(dragged_, 0);
    if (k == 0) return;
    ctx_.pf.pointer.stopDrag();
    const pf::Vec2 at = ctx_.pf.pointer.position();
    // A release less than 10 from the start on both axes counts as a click and turns the note
    // instead of putting it down, so no put sound plays and the mark test waits for the end of the
    // turn.
    if (std::abs(at.x - dragFrom_.x) < 10 && std::abs(at.y - dragFrom_.y) < 10) return turn(k);
    playSfx(ctx_, "aud_inv_tabletphoto_put");
    if (light_ == 0) return;
    // A drop that finds nothing leaves the input as it was: the drag never locks it.
    if (const int m = markTest(k)) {
      calls::cmn::lockInput(ctx_, true);
      kit::chain(ctx_, {revealed(m)}, [this, keep = self()] { judge(); });
    }
  }

  void turn(int k) {
    auto state = board();
    auto turns = state ? state->get(3).table() : nullptr;
    if (k < 1 || k > kNotes || !turns) return;
    calls::cmn::lockInput(ctx_, true);
    const int s = step(*state, k);
    // The stored step wraps while the drawn angle does not: from step 5 the board gets 0, but the
    // animation runs on from 300 to 360 degrees, so the note keeps turning forwards.
    turns->set(k, (s + 1) % kSteps);
    playSfx(ctx_, "aud_inv_tabletphoto_turn");
    kit::chain(ctx_,
               {kit::track(note(k), "angle",
                           {{0, 0, {s * kStepAngle}}, {kFade, 0, {(s + 1) * kStepAngle}}})},
               [this, k, keep = self()] {
                 // The test waits for the turn to finish, though the new step is already saved. A
                 // find keeps the lock through its reveal and on to judge(); otherwise the lock is
                 // released here.
                 if (const int m = light_ == 0 ? 0 : markTest(k))
                   return kit::chain(ctx_, {revealed(m)}, [this, keep] { judge(); });
                 calls::cmn::lockInput(ctx_, false);
               });
  }

  void reset() {
    // The earlier board stays at hand after the new one is stored, because the animations below
    // start from its places, steps and marks.
    auto old = board();
    if (!old) return;
    calls::cmn::lockInput(ctx_, true);
    auto fresh = rt::newTable();
    fill(*fresh, {0, 0, 0, 0, 0}, {kNoteStarts[0], kNoteStarts[1]},
         {kNoteStartSteps[0], kNoteStartSteps[1]});
    state_.store(fresh);
    std::vector<int> foundBefore;
    for (int i = 1; i <= kMarks; ++i)
      if (found(*old, i)) foundBefore.push_back(i);
    bool moved = false;
    for (int k = 1; k <= kNotes; ++k) {
      const int from = step(*old, k), to = kNoteStartSteps[k - 1];
      const pf::Vec2 at = position(*old, k), home = kNoteStarts[k - 1];
      if (from != to) {
        // The shorter way round.
        double angle = from * kStepAngle;
        // Note 2 at step 5 goes home to 0 by starting from -60 degrees instead of 300. Note 1 at
        // step 0 goes home to 4 by starting from 360 and turning back 120. A difference of exactly
        // 3 is half a turn and needs no change.
        if (from - to > 3) angle -= 2 * std::numbers::pi;
        if (to - from > 3) angle += 2 * std::numbers::pi;
        kit::start(ctx_,
                   kit::track(note(k), "angle", {{0, 0, {angle}}, {kFade, 0, {to * kStepAngle}}}));
        moved = true;
      }
      if (at.x != home.x || at.y != home.y) {
        kit::start(ctx_, kit::track(note(k), "position",
                                    {{0, 0, {at.x, at.y}}, {kFade, 0, {home.x, home.y}}}));
        moved = true;
      }
    }
    // The wait is as long as the fades and moves above, so the input returns once they have ended.
    // Each way out of reset() releases the lock exactly once.
    auto unlockLater = [this, keep = self()] {
      kit::chain(ctx_, {kit::wait(kTimer, 0.3)},
                 [this, keep] { calls::cmn::lockInput(ctx_, false); });
    };
    if (!foundBefore.empty()) {
      lightOff([] {});
      for (int i : foundBefore) kit::start(ctx_, kit::fade(markPicture(i), kLit, 0, kFade));
      return unlockLater();
    }
    if (light_ != 0) return lightOff([this, keep = self()] { calls::cmn::lockInput(ctx_, false); });
    if (moved) return unlockLater();
    calls::cmn::lockInput(ctx_, false);
  }

  void skip() {
    auto old = board();
    if (!old) return;
    calls::cmn::lockInput(ctx_, true);
    // The mark is set before the win so that win() gives no credit for a game without skips.
    if (auto e = entry()) e->set("skip", 1);
    auto fresh = rt::newTable();
    // All marks count as found while the notes keep their places and steps, so nothing jumps
    // before the win sequence slides them off. The old board still tells which pictures have to
    // fade in.
    fill(*fresh, {1, 1, 1, 1, 1}, {position(*old, 1), position(*old, 2)},
         {step(*old, 1), step(*old, 2)});
    if (auto e = entry()) e->set("state", fresh);
    lightOff([] {});
    bool any = false;
    for (int i = 1; i <= kMarks; ++i)
      if (!found(*old, i)) {
        kit::start(ctx_, revealed(i));
        any = true;
      }
    if (any) playSfx(ctx_, "aud_mmg_inv_tabletphoto_find");
    kit::chain(ctx_, {kit::wait(kTimer, 0.3)}, [this, keep = self()] { judge(); });
  }

  void winSequence(rt::Table& state) {
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_mmg_inv_tabletphoto_win");
    calls::common_impl::pauseAchiev(ctx_, true);
    calls::cmn::miniGameHide(ctx_, "tabletphoto");
    lightOff([] {});
    for (int k = 1; k <= kNotes; ++k) {
      const pf::Vec2 at = position(state, k);
      // A note leaves by the side it is on: x below 0 slides to -500, and 0 or more to 500. The
      // places on the board are not changed.
      kit::start(ctx_, kit::track(note(k), "x",
                                  {{0, 0, {at.x}}, {kFade, 0, {at.x < 0 ? -500.0 : 500.0}}}));
    }
    // Small offsets from each mark's own place, one every 0.3 seconds. Mark 1, at (136, -279),
    // stands at (138, -279) at 0.6 seconds.
    constexpr pf::Vec2 kShake[8] = {{0, 0}, {0, 0},  {2, 0}, {0, 2},
                                    {0, 0}, {-2, 0}, {0, 0}, {2, 2}};
    for (int i = 1; i <= kMarks; ++i) {
      const pf::Vec2 p = kMarkTable[i - 1].picture;
      std::vector<pf::Key> keys;
      for (int t = 0; t < 8; ++t)
        keys.push_back({t * 0.3, 0, {p.x + kShake[t].x, p.y + kShake[t].y}});
      kit::start(ctx_, kit::track(markPicture(i), "position", keys));
    }
    kit::chain(ctx_, {kit::wait(kTimer, 2)}, [this, keep = self()] { win(); });
  }

  void win() {
    // Done first, handler second: the part that removes the photo from the inventory is
    // conditional on this event.
    calls::cmn::setEventDone(ctx_, kTabletWin);
    calls::cmn::callEventHandler(ctx_, kTabletWin, kCard);
    auto e = entry();
    auto noSkip = noSkipGames(savedState(ctx_));
    // Credit is given only for a win that was not skipped and is not yet in the list, so the
    // achievement check does not repeat for the same puzzle.
    if (noSkip && e && e->get("skip").num(0) == 0 && !noSkip->has(kTabletWin)) {
      noSkip->set(kTabletWin, 1);
      calls::common_impl::checkAchiev(ctx_, "mg");
    }
    calls::cmn::lockInput(ctx_, false);
    calls::common_impl::hideComplexItem(ctx_);
    ctx_.pf.mobile.request("drag_mode", {1});
    calls::cmn::stopAllEnv(ctx_);
    playTabletVision(ctx_, true);
  }

  Context& ctx_;
  kit::PuzzleState state_;
  std::shared_ptr<kit::Room> win_;
  int light_ = 0;        // the light that is on, or 0
  int dragged_ = 0;      // the note being dragged, or 0
  pf::Vec2 offset_{};    // from the pointer to the dragged note
  pf::Vec2 dragFrom_{};  // the pointer where the drag began
};

}  // namespace

// A note and a light together name at most one mark, so the first match is the only one. Note 1
// has none under light 1, and light 0, meaning no light, gives 0 for both notes.
int markOf(int k, int c) {
  for (int i = 1; i <= kMarks; ++i)
    if (kMarkTable[i - 1].note == k && kMarkTable[i - 1].light == c) return i;
  return 0;
}

std::string note(int k) {
  return "spr_complex_tabletphoto_isaacnote_" + std::to_string(k);
}

std::string lightButton(int c) {
  return "spr_complex_tabletphoto_button_" + std::to_string(c);
}

std::shared_ptr<CardPuzzle> makeTabletPhoto(Context& ctx) {
  return std::make_shared<TabletPhoto>(ctx);
}

}  // namespace qv::level2::inventory2
