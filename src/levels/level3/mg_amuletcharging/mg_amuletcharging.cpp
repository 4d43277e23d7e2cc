// The amulet charging on the minigame frame: the sides drawn from the saved board, the turns,
// the climb to the top with its 15 s stay and shrinking bar, the arrow flips with the side check,
// the way down (the stay over, the gate pressed or the side matched), the amulet's charge at the
// win, the reset that keeps the side in view, the skip that writes the patterns, and the take
// of the charged amulet.
#include "levels/level3/mg_amuletcharging/mg_amuletcharging.h"

#include <memory>
#include <utility>
#include <vector>

#include "levels/level3/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv {

namespace level3::amuletcharging {

namespace {

// Runs a puzzle of three sides whose sixteen arrows each must match a pattern, with the saved
// board as the one record of arrow states and of the side in view. A click locks input, writes any
// change to the board and then animates it; the end of the animation unlocks or starts the next
// step. The flow is turn or climb, flips at the top, then the way down, which a match, the timer
// and the gate all reach through endStay and downFromTop. Only onTop_ is held outside the board.
// Reset and skip first note the side in view, then rewrite the board and take that same way down
// if the view is at the top.
constexpr const char* kModule = "mg_amuletcharging";
constexpr const char* kMapRoom = "rm_catacombs";
constexpr const char* kEntryGate = "gmg_catacombs_amuletcharging";
constexpr const char* kTake = "get_chargedmagicamulet";
constexpr const char* kAmulet = "obj_amuletcharging_magicamulet";
constexpr const char* kGlint = "gfx_amuletcharging_chargedmagicamulet";
constexpr double kAmuletDown = 330;
constexpr double kAmuletDepth = 10;

std::string n(int i) {
  return std::to_string(i);
}

// A whole number of the saved board within [lo, hi], or `fallback`.
int savedWhole(const rt::Value& v, int lo, int hi, int fallback) {
  // Anything unfit gives the fallback instead of an error: with a range of 0 to 1 and fallback 0,
  // a stored 1 comes back as 1, while a stored 2 or a text comes back as 0.
  if (!v.isNumber()) return fallback;
  const auto w = rt::wholeNumber(v.num());
  return w && *w >= lo && *w <= hi ? *w : fallback;
}

// Lays the board out as a list counted from 1: rows 1 to 3 hold sixteen states each, and entry 4
// holds the side in view. Board reads and writes by these positions, so the order of the pushes is
// the save format.
rt::TablePtr board(const std::array<Pattern, kSides>& sides, int inView) {
  auto t = rt::newList({});
  for (const auto& p : sides) {
    auto row = rt::newList({});
    for (int v : p) row->push(v);
    t->push(row);
  }
  t->push(inView);
  return t;
}

}  // namespace

std::string side(int s) {
  return "obj_amuletcharging_side_" + n(s);
}
// Both numbers count from 1, as on the board: arrow(2, 7) is "spr_amuletcharging_side_2_arrow_7".
// The position and pattern arrays count from 0, hence the -1 wherever they are read.
std::string arrow(int s, int j) {
  return "spr_amuletcharging_side_" + n(s) + "_arrow_" + n(j);
}
std::string interfaceArrow(int a) {
  return "obj_amuletcharging_arrow_" + n(a);
}

// Every read of an arrow comes through here, so callers get 0 or 1 whatever the save holds and may
// use the result as an index into kArrowsPos.
int Board::state(int s, int j) const {
  const rt::Value row = t_ ? t_->get(s) : rt::Value();
  return savedWhole(row.get(j), 0, 1, 0);
}

// Changes the saved table in place; an existing row is edited and not put back, so the flip relies
// on the row being shared with the board.
void Board::flip(int s, int j) {
  if (!t_) return;
  auto row = t_->get(s).table();
  // A missing row is rebuilt as sixteen zeros before the flip: flip(2, 5) on a board without row 2
  // leaves that row with a 1 in fifth place only.
  if (!row) {
    row = rt::newList({});
    for (int k = 0; k < kArrows; ++k) row->push(0);
    t_->set(s, row);
  }
  // Going through state() keeps the result at 0 or 1 even from a damaged entry: a stored 7 reads
  // as 0 and becomes 1.
  row->set(j, 1 - state(s, j));
}

int Board::inView() const {
  return t_ ? savedWhole(t_->get(kSides + 1), 1, kSides, 1) : 1;
}

// Stores the number unchecked, so the caller must pass 1 to kSides; turn() passes what turned()
// gives and reset() what inView() gave, both in that range.
void Board::setInView(int s) {
  if (t_) t_->set(kSides + 1, s);
}

// The side must be 1 to kSides, since it picks a row of kPatterns without a check. One arrow off
// the pattern is enough to fail, set or unset.
bool Board::matches(int s) const {
  for (int j = 1; j <= kArrows; ++j)
    if (state(s, j) != kPatterns[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(j - 1)])
      return false;
  return true;
}

bool Board::allMatch() const {
  for (int s = 1; s <= kSides; ++s)
    if (!matches(s)) return false;
  return true;
}

// The empty braces make an array of zeros, so every arrow starts in state 0 and only the side in
// view is chosen by the caller.
rt::TablePtr Board::fresh(int inView) {
  return board({}, inView);
}

rt::TablePtr Board::solved(int inView) {
  return board(kPatterns, inView);
}

mgframe::Config config() {
  kit::EventDecl take =
      kit::take(kTake, kAmulet, kModule, kEntryGate,
                {kit::invAdd("inv_chargedmagicamulet", kAmulet)}, {kit::del(kGlint)});
  // A second part of the same take, placed in the catacombs: it deletes the gate that leads here,
  // in a room other than the one where the amulet is picked up.
  take.parts.push_back(
      {.kind = kit::PartKind::Loc, .place = kMapRoom, .ops = {kit::del(kEntryGate)}});
  // The won board puts the amulet at the height and depth where afterWin leaves it, so a later
  // opening shows the same picture as the end of the win. If one changes, the other must follow.
  return {
      .game = "amuletcharging",
      .exitRoom = kMapRoom,
      .ambience = level3::env("aud_mg_amuletcharging_env"),
      .music = common_audio::path("aud_talk_1_loop_mus"),
      .wonBoard = {kit::set(
                       kAmulet,
                       {{prop::input, true}, {prop::y, kAmuletDown}, {prop::depth, kAmuletDepth}}),
                   kit::activate(kGlint),
                   kit::set(interfaceArrow(1), {{prop::opacity, 0}, {prop::input, false}}),
                   kit::input(interfaceArrow(2), false), kit::input(interfaceArrow(3), false)},
      .pickups = {std::move(take)},
      .takes = {{.event = kTake,
                 .after = [](Context& ctx) { calls::common::gotoRoom(ctx, kMapRoom); }}},
  };
}

namespace {

constexpr const char* kBack = "obj_amuletcharging_back";
constexpr const char* kInterface = "obj_amuletcharging_interface";
constexpr const char* kUpOff = "spr_amuletcharging_arrow_1_off";
constexpr const char* kBar = "spr_amuletcharging_timebar_timeline";
constexpr const char* kStayTimer = "tmr_amuletcharging_timebar_timer";
constexpr const char* kAmuletAnim = "anm_amuletcharging_magicamulet";
constexpr const char* kGate = "grm_amuletcharging_catacombs";
constexpr const char* kGateStem = "'amuletcharging_catacombs'";
constexpr const char* kInfoButton = "int_button_info_impl";
constexpr const char* kResetButton = "int_button_reset_impl";
// The height of the back layer when the view is at the top. The solver compares the layer's y with
// its own constant of 722 to tell whether it may flip arrows, so the two must stay equal.
constexpr double kTop = 722;
constexpr double kClimb = 1;
// The timer is armed as the climb starts, so 1 s of the 15 goes on the climb. The 14 s left hold
// 35 bar steps of 0.4 s, which take 35 x 6 = 210 of the 220, and the bar still shows 10 at the
// end. Keep that sum under kBarFull when changing these numbers: the bar stops on onTop_, not on
// its width.
constexpr double kStay = 15;
constexpr double kBarFull = 220;
constexpr double kBarStep = 6;
constexpr double kBarStepTime = 0.4;
constexpr double kFlip = 0.3;
constexpr double kMark = 0.3;
constexpr double kTurnOut = 0.5;
// Hold and in are points on one time line, not lengths: the new side stays clear until 0.5 s, when
// the old one has faded out, and is full at 1 s.
constexpr double kTurnHold = 0.5;
constexpr double kTurnIn = 1;
constexpr double kHover = 0.3;
constexpr double kAmuletUp = -15;
constexpr double kInfoY = 440, kResetY = 520, kButtonsLower = 40;

std::string doneMark(int s) {
  return "spr_amuletcharging_side_" + n(s) + "_win";
}
// Arrow 2 turns the obelisk one way, arrow 3 the other.
int turned(int from, int a) {
  // Sides count from 1, so the wrap is done on 0 to 2 and shifted back. Arrow 2 takes side 1 to (1
  // + 1) % 3 + 1 = 3 and side 3 to 2; arrow 3 takes side 1 to 2 and side 3 to 3 % 3 + 1 = 1.
  return a == 2 ? (from + kSides - 2) % kSides + 1 : from % kSides + 1;
}

class MgAmuletcharging : public mgframe::Game {
 public:
  explicit MgAmuletcharging(Context& ctx) : Game(ctx, level3::amuletcharging::config()) {}

 protected:
  void installGame(const rt::Binder& op) override;
  void initGame() override { onTop_ = false; }
  rt::TablePtr startingBoard() override { return Board::fresh(1); }
  // Keeps the side the player is looking at, as the scene is not redrawn around another one.
  rt::TablePtr solvedBoard() override { return Board::solved(boardNow().inView()); }
  bool solved() override { return boardNow().allMatch(); }
  void drawScene() override;
  void resetForReplay() override;
  void onPreOpen() override;
  // Puts the info and reset buttons back at the heights from which onPreOpen lowered them by 40,
  // so the two must be changed as a pair.
  void onPreClose() override {
    put(kInfoButton, {{prop::y, kInfoY}});
    put(kResetButton, {{prop::y, kResetY}});
  }
  // In a replay the whole minigame stops taking input at the win; resetForReplay gives it back for
  // the next round.
  void onWin() override {
    if (replay()) put("mg_amuletcharging", {{prop::input, false}});
  }
  void afterWin(std::function<void()> winEnd) override;
  void reset() override;
  void skip() override;

 private:
  // A thin wrapper made anew on each call round the same saved table, so a change made through one
  // Board is seen by the next.
  Board boardNow() const { return Board(state()); }
  void place(int s, int j, int st) {
    const auto& at = kArrowsPos[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(st)];
    put(arrow(s, j), {{prop::x, at.x}, {prop::y, at.y}});
  }
  void upArrowFor(int s);
  // The bar's clip rectangle as the layout gives it (its width is the time left).
  pf::Rect barClip() const {
    const pf::ObjectProps* p = ctx_.pf.scene.get(kBar);
    // Without a clip rectangle the bar counts as full, with no height.
    return p && p->clip ? *p->clip : pf::Rect{0, 0, kBarFull, 0};
  }
  void hover(const std::string& focus, bool enter, const char* cursor);
  void bindGate();
  void bindGateForStay();
  // The stay's end: no more bar steps, the timer stopped, the gate bound as before.
  void endStay();
  // The back layer down from the top; the bar is full again at its end, then `then`.
  void downFromTop(std::function<void()> then);

  void clickArrow(int a);
  void turn(int a);
  void climb();
  void animTimeBar(double width);
  void clickMgArrow(int j);
  void checkWinStage(int s);
  void scrollDown();

  // True from the end of the climb until endStay, so it is false while the view is still moving up
  // and while it moves down. The bar steps, reset and skip all go by it.
  bool onTop_ = false;
};

void MgAmuletcharging::installGame(const rt::Binder& op) {
  // Numbers come from calls written in the layout and are used as indexes and in object names, so
  // they are tested first: ClickMgArrow(17) writes a warning and does nothing.
  auto inRange = [this](const char* what, int k, int hi) {
    if (k >= 1 && k <= hi) return true;
    ctx_.pf.log.write(std::string("[warning] mg_amuletcharging.") + what + ": no number " + n(k) +
                      " (1 to " + n(hi) + ")");
    return false;
  };
  op("FocusArrow", [this, inRange](rt::Whole a, double inout) {
    if (inRange("FocusArrow", a.value, 3))
      hover("spr_amuletcharging_arrow_" + n(a.value) + "_focus", inout != 0, "CURSOR_HAND");
  });
  op("ClickArrow", [this, inRange](rt::Whole a) {
    if (inRange("ClickArrow", a.value, 3)) clickArrow(a.value);
  });
  // The layout names only the arrow's number; the side is added from the board, which lets one set
  // of click areas serve all three sides.
  op("FocusMgArrow", [this, inRange](rt::Whole j, double inout) {
    if (inRange("FocusMgArrow", j.value, kArrows))
      hover(arrow(boardNow().inView(), j.value) + "_focus", inout != 0, "CURSOR_HAND");
  });
  op("ClickMgArrow", [this, inRange](rt::Whole j) {
    if (inRange("ClickMgArrow", j.value, kArrows)) clickMgArrow(j.value);
  });
  op("FocusGateDown", [this](double inout) {
    hover("grm_amuletcharging_catacombs_focus", inout != 0, "CURSOR_DOWN");
  });
  op("ScrollDown", [this] { scrollDown(); });
}

// ---- drawing ----

void MgAmuletcharging::drawScene() {
  const Board b = boardNow();
  const int s = b.inView();
  // Only the side in view hangs on the back layer and carries the interface. The others are
  // detached, so a turn has to attach the side it brings in.
  for (int k = 1; k <= kSides; ++k)
    if (k != s && scene().exists(side(k))) scene().detach(side(k));
  if (scene().exists(side(s)) && scene().exists(kBack)) scene().attach(side(s), kBack);
  put(side(s), {{prop::opacity, 1}, {prop::input, true}});
  if (scene().exists(kInterface) && scene().exists(side(s))) scene().attach(kInterface, side(s));
  upArrowFor(s);
  // Detached sides are drawn too, so that a later turn finds their arrows and done marks in place
  // and only has to fade the side in.
  for (int k = 1; k <= kSides; ++k) {
    for (int j = 1; j <= kArrows; ++j) place(k, j, b.state(k, j));
    put(doneMark(k), {{prop::opacity, b.matches(k) ? 1 : 0}});
  }
}

// A finished side cannot be climbed again: its up arrow loses input and the "off" picture covers
// it. Called whenever another side comes into view.
void MgAmuletcharging::upArrowFor(int s) {
  const bool matched = boardNow().matches(s);
  put(interfaceArrow(1), {{prop::input, !matched}});
  put(kUpOff, {{prop::opacity, matched ? 1 : 0}});
}

void MgAmuletcharging::resetForReplay() {
  put("mg_amuletcharging", {{prop::input, true}});
  // Undoes what the last win left: the amulet goes from its lowered place back up to -15 and can
  // no longer be picked.
  put(kAmulet, {{prop::y, kAmuletUp}, {prop::depth, 0}, {prop::input, false}});
  kit::playFree(ctx_, kAmuletAnim, "func_amulet_anm");
}

void MgAmuletcharging::onPreOpen() {
  if (calls::cmn::isEventDone(ctx_, event()))
    kit::playFree(ctx_, kAmuletAnim, "func_activatedamulet_anm");
  put(kInfoButton, {{prop::y, kInfoY + kButtonsLower}});
  put(kResetButton, {{prop::y, kResetY + kButtonsLower}});
}

void MgAmuletcharging::hover(const std::string& focus, bool enter, const char* cursor) {
  if (!scene().exists(focus)) return;
  setCursor(ctx_, enter ? rt::Value(cursor) : rt::Value());
  // The time follows the way still to go, so the speed stays the same when the pointer turns back
  // midway: at opacity 0.4, entering takes 0.6 x 0.3 = 0.18 s and leaving 0.12 s.
  const double now = scene().getProp(focus, prop::opacity).num(0);
  const double time = enter ? (1 - now) * kHover : now * kHover;
  ctx_.pf.anim.animate(focus, pf::Channel::Opacity, {{0, 2, {now}}, {time, 2, {enter ? 1.0 : 0.0}}},
                       false, {});
}

// ---- the exit gate ----

void MgAmuletcharging::bindGate() {
  // A replay leaves through its own exit and must not get the story's room change. This also
  // undoes bindGateForStay, so both have to set the same four pointer events.
  if (replay()) {
    kit::bindReplayExitGate(ctx_, kGate, "amuletcharging_catacombs");
    return;
  }
  if (!scene().exists(kGate)) return;
  const std::string stem = kGateStem;
  scene().setHandler(kGate, pf::PointerEvent::Down, rt::Value("cmn.GotoRoomMDown(" + stem + ")"));
  scene().setHandler(kGate, pf::PointerEvent::Up,
                     rt::Value("cmn.GotoRoomMUp(" + stem + ",'rm_catacombs')"));
  scene().setHandler(kGate, pf::PointerEvent::Enter,
                     rt::Value("common_impl.GateMouseEnter(" + stem + ",CURSOR_DOWN)"));
  scene().setHandler(kGate, pf::PointerEvent::Leave,
                     rt::Value("common_impl.GateMouseLeave(" + stem + ")"));
}

// During a stay the gate brings the view down, with no caption on its hover.
void MgAmuletcharging::bindGateForStay() {
  if (!scene().exists(kGate)) return;
  // The press handler is emptied as well, or the gate would still begin the room change while its
  // release brings the view down.
  scene().setHandler(kGate, pf::PointerEvent::Down, rt::Value());
  scene().setHandler(kGate, pf::PointerEvent::Up, rt::Value("mg_amuletcharging.ScrollDown()"));
  scene().setHandler(kGate, pf::PointerEvent::Enter,
                     rt::Value("mg_amuletcharging.FocusGateDown(1)"));
  scene().setHandler(kGate, pf::PointerEvent::Leave,
                     rt::Value("mg_amuletcharging.FocusGateDown(0)"));
}

// ---- the turns and the stay at the top ----

void MgAmuletcharging::clickArrow(int a) {
  if (a == 1)
    climb();
  else
    turn(a);
}

void MgAmuletcharging::turn(int a) {
  lock(true);
  Board b = boardNow();
  const int from = b.inView(), to = turned(from, a);
  // The board turns before the pictures do, so whatever reads it during the fade already gets the
  // new side.
  b.setInView(to);
  put(side(from), {{prop::input, false}});
  put(side(to), {{prop::input, true}, {prop::opacity, 0}});
  if (scene().exists(side(to)) && scene().exists(kBack)) scene().attach(side(to), kBack);
  playSfx(ctx_, "aud_mg_amuletcharging_switchside");
  auto me = self<MgAmuletcharging>();
  // The interface moves over only when the old side has faded, at 0.5 s; until then it hangs on
  // the side that is leaving.
  kit::chain(ctx_, {kit::fade(side(from), 1, 0, kTurnOut)}, [me, from, to] {
    me->upArrowFor(to);
    if (me->scene().exists(side(from))) me->scene().detach(side(from));
    if (me->scene().exists(kInterface) && me->scene().exists(side(to)))
      me->scene().attach(kInterface, side(to));
  });
  // Runs beside the fade above and ends later, at 1 s. Unlocking here, rather than after the
  // shorter chain, means that the interface is already on the new side when clicks count again.
  kit::chain(
      ctx_,
      {kit::track(side(to), prop::opacity, {{0, 0, {0}}, {kTurnHold, 0, {0}}, {kTurnIn, 0, {1}}})},
      [me] { me->lock(false); });
}

void MgAmuletcharging::climb() {
  // The layout takes the up arrow's input on a matched side; a call by name is refused too.
  if (boardNow().matches(boardNow().inView())) {
    ctx_.pf.log.write("[warning] mg_amuletcharging.ClickArrow: the side in view is done already");
    return;
  }
  lock(true);
  // The stay's clock starts with the climb, not at the top, and calls the same ScrollDown that the
  // gate calls.
  widget::kit::armTimer(ctx_, kStayTimer, kStay, rt::Value("mg_amuletcharging.ScrollDown()"),
                        "mg_amuletcharging.ClickArrow");
  bindGateForStay();
  playSfx(ctx_, "aud_mg_amuletcharging_top");
  auto me = self<MgAmuletcharging>();
  // onTop_ has to be set before the bar is started, because animTimeBar returns at once without
  // it.
  kit::chain(ctx_, {kit::track(kBack, prop::y, {{0, 0, {0}}, {kClimb, 0, {kTop}}})}, [me] {
    me->onTop_ = true;
    me->animTimeBar(kBarFull);
    me->lock(false);
  });
}

void MgAmuletcharging::animTimeBar(double width) {
  // Each step starts the next from its own end, 220 to 214 to 208 and so on, and this test is what
  // ends the run after endStay.
  if (!onTop_) return;
  auto me = self<MgAmuletcharging>();
  const double next = width - kBarStep;
  const pf::Rect r = barClip();
  kit::chain(
      ctx_,
      {kit::track(kBar, "clip",
                  {{0, 0, {r.x, r.y, width, r.h}}, {kBarStepTime, 0, {r.x, r.y, next, r.h}}})},
      [me, next] { me->animTimeBar(next); });
}

// Must come before downFromTop: it clears onTop_, which stops further bar steps, and stops the
// timer, which would otherwise bring the view down a second time.
void MgAmuletcharging::endStay() {
  bindGate();
  onTop_ = false;
  ctx_.pf.timers.stop(kStayTimer);
}

void MgAmuletcharging::downFromTop(std::function<void()> then) {
  auto me = self<MgAmuletcharging>();
  kit::chain(ctx_, {kit::track(kBack, prop::y, {{0, 0, {kTop}}, {kClimb, 0, {0}}})},
             [me, then = std::move(then)] {
               // The running clip track is stopped first, as it would go on writing its own width
               // over the full one set here.
               me->ctx_.pf.anim.stop(kBar, pf::Channel::Clip);
               const pf::Rect r = me->barClip();
               me->scene().setProp(
                   kBar, "clip",
                   rt::newTable({{prop::x, r.x}, {prop::y, r.y}, {"w", kBarFull}, {"h", r.h}}));
               then();
             });
}

void MgAmuletcharging::scrollDown() {
  // Reached from the stay timer and from the gate; the lock keeps arrows from being clicked while
  // the view moves.
  lock(true);
  endStay();
  playSfx(ctx_, "aud_mg_amuletcharging_wrong");
  auto me = self<MgAmuletcharging>();
  downFromTop([me] { me->lock(false); });
}

// ---- the arrows ----

void MgAmuletcharging::clickMgArrow(int j) {
  lock(true);
  Board b = boardNow();
  const int s = b.inView();
  // Read before the flip, since it picks both the sound and the starting place. Arrow 4 going from
  // 0 to 1 moves from (1, 18) to (107, 125) in 0.3 s.
  const int was = b.state(s, j);
  b.flip(s, j);
  playSfx(ctx_, was == 0 ? "aud_mg_amuletcharging_arrow" : "aud_mg_amuletcharging_arrow_2");
  const auto& from = kArrowsPos[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(was)];
  const auto& to = kArrowsPos[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(1 - was)];
  auto me = self<MgAmuletcharging>();
  kit::chain(
      ctx_,
      {kit::track(arrow(s, j), "position", {{0, 0, {from.x, from.y}}, {kFlip, 0, {to.x, to.y}}})},
      [me, s] { me->checkWinStage(s); });
}

void MgAmuletcharging::checkWinStage(int s) {
  // No match yet: the player stays at the top with the timer still running and may flip the next
  // arrow.
  if (!boardNow().matches(s)) {
    lock(false);
    return;
  }
  endStay();
  playSfx(ctx_, "aud_mg_amuletcharging_right_2");
  for (const std::string& o : {std::string(kUpOff), doneMark(s)})
    kit::start(ctx_, kit::fade(o, 0, 1, kMark));
  auto me = self<MgAmuletcharging>();
  // The win is tested only when the view is down again. It is tested after every finished side,
  // and solved() lets it through only when all three match.
  downFromTop([me] {
    me->put(interfaceArrow(1), {{prop::input, false}});
    me->checkWin();
  });
}

// ---- the win ----

void MgAmuletcharging::afterWin(std::function<void()> winEnd) {
  // The depth changes before the amulet comes down from -15 to 330; the looping animation is then
  // started freely, and winEnd follows without waiting for the loop to finish.
  put(kAmulet, {{prop::depth, kAmuletDepth}});
  playSfx(ctx_, "aud_mg_amuletcharging_win");
  kit::chain(ctx_,
             {kit::track(kAmulet, prop::y, {{0, 0, {kAmuletUp}}, {1, 0, {kAmuletDown}}}),
              kit::play(kAmuletAnim, "func_amulet_activated"), kit::run([](Context& c) {
                kit::playFree(c, kAmuletAnim, "func_activatedamulet_anm");
              })},
             std::move(winEnd));
}

// ---- reset and skip ----

void MgAmuletcharging::reset() {
  lock(true);
  // Both are read before startConditions puts in a fresh board, which has side 1 in view and no
  // side matched; the side is then written back, so that board and picture agree.
  const int s = boardNow().inView();
  const bool wasMatched = boardNow().matches(s);
  startConditions();
  boardNow().setInView(s);
  auto me = self<MgAmuletcharging>();
  // Brings the pictures in line with the cleared board once the view is down. The "off" picture
  // needs a fade only if the side had been done, and input returns after it.
  auto clear = [me, wasMatched] {
    for (int k = 1; k <= kSides; ++k) {
      for (int j = 1; j <= kArrows; ++j) me->place(k, j, 0);
      me->put(doneMark(k), {{prop::opacity, 0}});
    }
    me->put(interfaceArrow(1), {{prop::input, true}});
    if (wasMatched)
      kit::chain(me->ctx_, {kit::fade(kUpOff, 1, 0, kMark)}, [me] { me->lock(false); });
    else
      me->lock(false);
  };
  // Three cases: from the top the view comes down first, a finished side below loses its mark
  // first, and anything else is cleared at once.
  if (onTop_) {
    endStay();
    playSfx(ctx_, "aud_mg_amuletcharging_wrong");
    downFromTop(clear);
  } else if (wasMatched) {
    kit::chain(ctx_, {kit::fade(doneMark(s), 1, 0, kMark)}, clear);
  } else {
    clear();
  }
}

void MgAmuletcharging::skip() {
  lock(true);
  // Has to be known before the solved board is stored, because after that every side matches and
  // the done mark would not be faded in.
  const int s = boardNow().inView();
  const bool wasMatched = boardNow().matches(s);
  if (auto e = entry()) e->set("skip", 1);
  // The patterns are written; the pictures stay where the player left them.
  storeBoard(Board::solved(s));
  auto me = self<MgAmuletcharging>();
  auto win = [me] { me->checkWin(); };
  // The win always comes after the last visible change: after the way down, after the mark's fade,
  // or at once when the side was done already.
  if (onTop_) {
    endStay();
    playSfx(ctx_, "aud_mg_amuletcharging_right_2");
    kit::start(ctx_, kit::fade(doneMark(s), 0, 1, kMark));
    downFromTop(win);
  } else if (!wasMatched) {
    kit::chain(ctx_, {kit::fade(doneMark(s), 0, 1, kMark)}, win);
  } else {
    win();
  }
}

}  // namespace

}  // namespace level3::amuletcharging

void registerMgAmuletcharging(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::amuletcharging::MgAmuletcharging>(ctx, assetPath, name);
}

}  // namespace qv
